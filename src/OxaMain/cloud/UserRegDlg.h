// The online-account dialog: signs in to an online account or registers one,
// for the cloud platform (kind 0) or the SMS service (kind 1). Two pages in one
// window, switched by two radios; the registration page checks each field as it
// loses the focus. DoModal always ends with IDCANCEL: the opener reads
// m_bSucceeded and the members below, or the main window's session.
//
// No portal exchange blocks the window: each runs on a worker while the dialog
// shows the wait cursor and takes no input, and its result comes back by message.
#pragma once

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include "framework/DialogWorker.h"

#include <functional>
#include <map>

class CUserRegDlg : public CDialog {
  public:
    enum { IDD = 172 };
    static constexpr int IDC_SUBMIT = 1192;
    static constexpr int IDC_CANCEL_BUTTON = 1193;
    static constexpr int IDC_BANNER = 1587;
    static constexpr int IDC_LOGIN_RADIO = 1633;
    static constexpr int IDC_REGISTER_RADIO = 1544;
    static constexpr int IDC_HEADER = 1727;
    static constexpr int IDC_REG_ACCOUNT_LABEL = 1367;
    static constexpr int IDC_REG_PASSWORD_LABEL = 1368;
    static constexpr int IDC_REG_CONFIRM_LABEL = 1369;
    static constexpr int IDC_REG_EMAIL_LABEL = 1370;
    static constexpr int IDC_REG_ACCOUNT = 1394;
    static constexpr int IDC_REG_PASSWORD = 1395;
    static constexpr int IDC_REG_CONFIRM = 1396;
    static constexpr int IDC_REG_EMAIL = 1397;
    static constexpr int IDC_ACCOUNT_HINT = 1398;
    static constexpr int IDC_PASSWORD_HINT = 1399;
    static constexpr int IDC_CONFIRM_HINT = 1400;
    static constexpr int IDC_EMAIL_HINT = 1401;
    static constexpr int IDC_MARK_FIRST = 1615; // 1615..1618, the four "*"
    static constexpr int IDC_LOGIN_ACCOUNT_LABEL = 1723;
    static constexpr int IDC_LOGIN_ACCOUNT = 1724;
    static constexpr int IDC_LOGIN_PASSWORD_LABEL = 1725;
    static constexpr int IDC_LOGIN_PASSWORD = 1726;
    static constexpr int IDC_FIND_PASSWORD = 2708;
    // The worker's exchange ended; the dialog takes its result.
    static constexpr UINT WM_EXCHANGE_DONE = 0x0400 + 172;

    static constexpr COLORREF kHintColour = RGB(0, 0, 0);
    static constexpr COLORREF kRefusedColour = RGB(255, 0, 0);
    static constexpr COLORREF kPassedColour = RGB(0, 255, 0);
    static constexpr COLORREF kFreeNameColour = RGB(10, 255, 10);

    explicit CUserRegDlg(CWnd* pParent = nullptr);
    ~CUserRegDlg() override;

    int m_bSucceeded = 0;
    CString m_strAccount;
    CString m_strPassword;
    int m_nStartPage = 1;   // 1 the registration page, any other the login page
    int m_nAccountKind = 0; // 0 the cloud platform, 1 the SMS service

    BOOL IsAllValid();
    void OnSubmit();
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- for the tests ----
    bool IsBusy() const { return m_bBusy; }
    int AccountMark() const { return m_bAccountValid; }
    int PasswordMark() const { return m_bPasswordValid; }
    int EmailMark() const { return m_bEmailValid; }
    COLORREF LabelColour(int nId);
    // The last help tooltip's text and the control it pointed at.
    CString LastTip() const { return m_strLastTip; }
    int LastTipControl() const { return m_nLastTipControl; }
    // The field checks, as the focus leaving their edits runs them.
    afx_msg void OnKillFocusAccount();
    afx_msg void OnKillFocusPassword();
    afx_msg void OnKillFocusConfirm();
    afx_msg void OnKillFocusEmail();
    afx_msg void ShowRegisterPage();
    afx_msg void ShowLoginPage();
    afx_msg void OnFindPassword();

    // The stored entries (kv.r / kv.w); 1 written, -1 failed.
    int SaveCloudAccountRecord(CString strAccount, CString strPassword, CString strOperatorId,
                               CString strOperatorName);
    int SavePortalAccount(CString strAccount, CString strPassword);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- window and pages (UserRegDlg.cpp) ----
    void SetupTexts();
    void CreateToolTip();
    void LayoutButtons();
    void SetLabel(int nId, const CString& strText, COLORREF colour);
    void ShowTip(int nControl, const CString& strText);
    void FocusAndSelect(int nControl);
    CString FieldText(int nId);

    // ---- field checks (UserRegDlgChecks.cpp) ----
    afx_msg void OnChangeAccount();
    afx_msg void OnChangeEmail();
    afx_msg void OnChangePassword();
    afx_msg void OnChangeConfirm();
    // nStep 0 from the account check, 1 the password, 2 the e-mail, 3 the submission.
    void RunEnterChecks(int nStep);
    void TakeAccountCheck(int nResult);
    void TakeEmailCheck(int nResult);
    // The registration's first step: FALSE after reporting the first field without its mark.
    BOOL CheckRegistrationFields();

    // ---- flows (UserRegDlgFlows.cpp) ----
    void RegisterCloudAccount();
    void LoginCloudAccount();
    void SyncPortalAccount();
    BOOL CheckRegistrationLengths();
    BOOL CheckLoginFields();
    // The engine sign-in for a token after the portal accepted the password.
    void RunEngineLogin(const CString& strAccount, const CString& strPassword);
    // Codes "1" and "2" keep the dialog open; any other closes it without success.
    void TakeLoginRefusal(const CString& strCode, const CString& strAccount, const CString& strPassword);
    void SetSucceeded(const CString& strAccount, const CString& strPassword);
    CString OperatorId();
    CString OperatorName();

    // ---- the worker (UserRegDlgWorker.cpp) ----
    // Runs work on a worker; then() gets its answer on the window's thread.
    void RunExchange(std::function<CString()> work, std::function<void(CString)> then);
    afx_msg LRESULT OnExchangeDone(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

  private:
    int m_bAccountValid = 0;
    int m_bPasswordValid = 0;
    int m_bEmailValid = 0;
    int m_bSubmitting = 0;
    CPPToolTip m_tooltip;
    CVantorWTS m_wts;
    CString m_strLastTip;
    std::map<int, COLORREF> m_labelColours;
    int m_nLastTipControl = 0;

    bool m_bBusy = false;
    CDialogWorker<CString> m_worker;
    std::function<void(CString)> m_then;
    std::function<void()> m_afterExchange;

    CSkinBtn m_btnBanner;
    CGrapChexBox m_radioLogin{1};
    CGrapChexBox m_radioRegister{1};
    CSkinBtn m_btnHeader;
    CSkinEdit m_edtRegAccount;
    CSkinEdit m_edtRegPassword;
    CSkinEdit m_edtRegConfirm;
    CSkinEdit m_edtRegEmail;
    CMyStatic m_lblRegAccount, m_lblRegPassword, m_lblRegConfirm, m_lblRegEmail;
    CMyStatic m_lblAccountHint, m_lblPasswordHint, m_lblConfirmHint, m_lblEmailHint;
    CMyStatic m_lblMarks[4];
    CMyStatic m_lblLoginAccount, m_lblLoginPassword;
    CSkinEdit m_edtLoginAccount;
    CSkinEdit m_edtLoginPassword;
    CSkinBtn m_btnFindPassword;
    CSkinButton m_btnSubmit;
    CSkinButton m_btnCancel;
};
