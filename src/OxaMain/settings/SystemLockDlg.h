// CSystemLockDlg: the lock page over the main window's page area (dialog 226).
// It stays until the signed-in operator's password is confirmed by the local
// data service; the main window creates it at the first lock and only hides it
// afterwards.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <functional>

class CSkinImage;

class CSystemLockDlg : public CDialog {
  public:
    enum { IDD = 226 };
    static constexpr int IDC_LOGO = 1798;
    static constexpr int IDC_TITLE = 1799;
    static constexpr int IDC_HINT = 1800;
    static constexpr int IDC_UNLOCK = 1587;
    static constexpr int IDC_PASSWORD = 1395;
    static constexpr int IDC_CONFIRM = 1192;
    static constexpr int IDC_CANCEL_UNLOCK = 1193;
    static constexpr int IDC_FORGOT = 2425;
    static constexpr int kMaxPasswordLength = 20;

    explicit CSystemLockDlg(CWnd* pParent = nullptr);

    static platform::DialogTemplate BuildTemplate();

    // The lost-password dialog, run modally without a parent for the signed-in
    // operator; it lives in a room above, so the main window installs it.
    using LostPasswordDialog = std::function<void(const CString& strUserName)>;
    static void SetLostPasswordDialog(LostPasswordDialog dialog);

    // The locked state: title, hint and "解锁"; the password field hidden and cleared.
    void ShowLockedState();
    // The prompt: the password field with its buttons, focused, its text selected.
    void ShowUnlockPrompt();
    // The balloon that the program is locked (commands refused while locked).
    void ShowLockedTip();
    // Asks the service whether the typed text is the operator's password; unlocks when it is.
    void CheckUnlockPassword();
    void OnCancelUnlock();
    void OnForgotPassword();

    BOOL IsPromptShown() const { return m_bPrompt; }
    // The text of the balloon shown now, empty when none shows.
    CString GetShownTip() const { return m_tip.GetShownText(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A child page: Enter and Esc never end it.
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnUnlockClicked();
    afx_msg void OnConfirmClicked();
    afx_msg void OnCancelClicked();
    afx_msg void OnForgotClicked();
    DECLARE_MESSAGE_MAP()

  private:
    void LayoutControls();
    void SetTitle(const CString& strTitle);
    void ShowBalloon(CPoint ptScreen, const CString& strText);
    CString SignedInUser() const;

    CSkinBtn m_btnLogo;
    CSkinBtn m_lblTitle;
    CSkinBtn m_lblHint;
    CSkinButton m_btnUnlock;
    CSkinEdit m_edtPassword;
    CSkinButton m_btnConfirm;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnForgot;
    CPPToolTip m_tip;
    CSkinImage* m_pImgBack = nullptr; // the skin image cache owns it
    BOOL m_bPrompt = FALSE;
};
