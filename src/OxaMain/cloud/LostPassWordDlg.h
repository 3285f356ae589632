// The lost-password dialog: an operator who proves the recorded mail address gets
// a temporary password by mail. The opener sets m_strUserName and runs it
// modally; it always ends with IDCANCEL. The exchanges run on a worker while the
// dialog takes no input; the result comes back by message.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include "framework/DialogWorker.h"

#include <atomic>

class CSkinImage;

class CLostPassWordDlg : public CDialog {
  public:
    enum { IDD = 271 };
    static constexpr int IDC_PROMPT = 1727;
    static constexpr int IDC_MAIL = 1397;
    static constexpr int IDC_SEND = 1192;
    static constexpr int IDC_CANCEL = 1193;
    static constexpr UINT kCloseTimer = 2;
    static constexpr UINT kCloseDelayMs = 5000;
    // The worker's outcome is ready.
    static constexpr UINT WM_SEND_DONE = WM_USER + 271;
    enum Outcome { REFUSED, UNREADABLE, MAIL_FAILED, RESET_FAILED, SENT };

    explicit CLostPassWordDlg(CWnd* pParent = nullptr);
    ~CLostPassWordDlg() override;

    CString m_strUserName;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Posts one "sendEmail" to the portal API; TRUE when it answers "returnCode" 0.
    static BOOL SendPasswordMail(CString strTo, CString strSubject, CString strText, CString strCc);
    // The whole action (send button and Enter); nothing while the button is disabled or a run goes on.
    void OnSend();
    bool IsSending() const { return m_bSending.load(); }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnCancelClicked();
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The worker's body: the checks, the mail and the reset.
    static Outcome RunSend(const CString& strUserName, const CString& strTyped);
    void ShowTip(const CString& strText);

    CSkinBtn m_btnPrompt;
    CSkinEdit m_edtMail;
    CSkinButton m_btnSend;
    CSkinButton m_btnCancel;
    CPPToolTip m_tip;
    CSkinImage* m_pInfoIcon = nullptr;
    HCURSOR m_hOldCursor = nullptr;
    CDialogWorker<Outcome> m_worker;
    std::atomic<bool> m_bSending{false};
};
