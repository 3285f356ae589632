// CDlgBindTlx: signing in to, or registering, a sister-product account and binding the shop to it (dialog 400).
#pragma once

#include "maintenance/MigrationDialogRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

// Turns either a new registration or an existing account's credentials into one signed-in account
// for the shop. OnSubmit picks the path by RegisterMode, and a successful registration goes on
// into the same LoginCloudAccount that the sign-in path uses, so the token, the net id, the
// binding and the saved account come from one place. The caller sets the server id before DoModal,
// because the binding and the saving both read it, and takes the token after IDOK.
class CDlgBindTlx : public CDialog {
public:
    enum { IDD = 400 };
    static constexpr int IDC_NO_ACCOUNT = 1544;
    static constexpr int IDC_HAVE_ACCOUNT = 1633;
    static constexpr int IDC_NOTE = 1587;
    static constexpr int IDC_PHONE_LABEL = 1367;
    static constexpr int IDC_PHONE = 1394;
    static constexpr int IDC_PASSWORD_LABEL = 1368;
    static constexpr int IDC_PASSWORD = 1395;
    static constexpr int IDC_CONFIRM_LABEL = 1369;
    static constexpr int IDC_CONFIRM = 1396;
    static constexpr int IDC_CODE_LABEL = 1359;
    static constexpr int IDC_CODE = 2728;
    static constexpr int IDC_GET_CODE = 2729;
    static constexpr int IDC_ACCOUNT_LABEL = 1723;
    static constexpr int IDC_ACCOUNT = 1724;
    static constexpr int IDC_LOGIN_PASSWORD_LABEL = 1725;
    static constexpr int IDC_LOGIN_PASSWORD = 1726;
    static constexpr int IDC_SUBMIT = 1192;
    static constexpr int IDC_CANCEL = 1193;
    static constexpr int IDC_HIDDEN = 1403;
    static constexpr UINT WM_TIP_LINK = 1005;
    static constexpr UINT_PTR kCountdownTimer = 1;
    static constexpr UINT kCountdownMs = 1000;

    explicit CDlgBindTlx(CWnd* pParent = nullptr);
    ~CDlgBindTlx() override;

    // Before DoModal: the shop's net id.
    void SetServerId(const CString& strServerId) { m_strServerId = strServerId; }
    // After DoModal answered IDOK: the signed-in account's token.
    CString GetToken() const { return m_strToken; }

    // May be empty: the bind request sends it as it stands, while SaveBoundAccount falls back to
    // m_strNetId.
    CString m_strServerId;
    // Filled by LoginCloudAccount once the service has accepted the sign-in, then sent as mvtoken
    // when the shop is bound.
    CString m_strToken;
    CString m_strNetId;
    int m_nCountdown = migration_dialogs::kCountdownSeconds;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;  // the submit

    void OnNoAccount();
    void OnHaveAccount();
    void OnGetCode();
    void OnSubmit();
    // False after a tip on the current mode's password edit when the request or the service fails.
    // True means signed in, even if the binding or the saving after it failed. It leaves the
    // dialog open; both submit paths close it with IDOK on true.
    bool LoginCloudAccount(const CString& strAccount, const CString& strPassword);
    void BindShopToAccount();
    // False when no entry could be built or either write failed; LoginCloudAccount goes on
    // regardless of the answer.
    bool SaveBoundAccount(const CString& strAccount, const CString& strPassword);
    static bool HasWideChar(const CString& text) { return migration_dialogs::HasWideChar(text); }
    bool RegisterMode() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void ShowMode(bool bRegister);
    void SubmitRegistration();
    void SubmitSignIn();
    // The engine's cipher of a password under the account's key.
    static CString EncryptPassword(const CString& strAccount, const CString& strPassword);
    CWnd* FieldWindow(migration_dialogs::Field field);
    // A tip near the control's top-left corner (bBelow: its bottom-left corner).
    void ShowTip(CWnd* pControl, const CString& strText, bool bBelow = false);
    void FocusAndSelect(CWnd* pEdit);
    void Refuse(const migration_dialogs::Refusal& refusal);
    CString FieldText(int nId) const;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    void OnConfirmKillFocus();
    void OnLoginPasswordKillFocus();
    void OnCancelButton();
    DECLARE_MESSAGE_MAP()

    CGrapRadioBox m_radNoAccount;
    CGrapRadioBox m_radHaveAccount;
    CSkinBtn m_btnNote;
    CSkinEdit m_edtPhone;
    CSkinEdit m_edtPassword;
    CSkinEdit m_edtConfirm;
    CSkinEdit m_edtCode;
    CSkinEdit m_edtAccount;
    CSkinEdit m_edtLoginPassword;
    CSkinBtn m_btnGetCode;
    CSkinBtn m_btnSubmit;
    CSkinBtn m_btnCancel;
    CPPToolTip m_tip;
};
