// CSmsAppDlg1: the SMS send page "发送手机短信", a modeless window beside the
// main window. The operator writes a text, gives the numbers (typed, or from
// the address book) and sends on the dedicated or the ordinary channel. The
// send, the balance and the template-order update each run on a worker of
// their own; their results come back by message, so every control changes on
// the window's thread, and the workers are joined before the window goes.
#pragma once

#include "sms/SmsSendJob.h"

#include "framework/DialogWorker.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <memory>

class CCompSelectDlg;

class CSmsAppDlg1 : public CDialog {
  public:
    enum { IDD = 105 };
    enum {
        IDC_RECIPIENTS = 1788,
        IDC_MESSAGE = 1293,
        IDC_SIGN_CHECK = 2457,
        IDC_SIGNATURE = 2456,
        IDC_SEND = 1787,
        IDC_COUNT = 2461,
        IDC_ADDRESS_BOOK = 2459,
        IDC_TEMPLATES = 2789,
        IDC_CUSTOM_TEMPLATES = 2795,
        IDC_DEDICATED = 2783,
        IDC_ORDINARY = 1634,
        IDC_CHANNEL_NOTE = 2474,
        IDC_RECIPIENTS_LABEL = 1020,
        IDC_MESSAGE_LABEL = 1021,
        IDC_ACCOUNT = 1196,
        IDC_BALANCE = 1201,
        IDC_GREETING = 1197,
        IDC_CHANGE_ACCOUNT = 2790,
        IDC_RECORDS = 2581,
        IDC_CLOSE = 1194,
        IDC_MINIMISE = 1192,
        // Never shown.
        IDC_TEMPLATE_EDIT = 2788,
        IDC_AGREEMENT = 2794,
        IDC_AGREEMENT2 = 2458,
        IDC_CARD_RADIO = 1544,
        IDC_NET_RADIO = 1545,
    };
    static constexpr UINT WM_TEMPLATE_PICKED = 2327; // wParam the title, lParam the text
    static constexpr UINT WM_PAGE_CLOSED = 2042;     // to the main window, wParam the page
    static constexpr UINT WM_SEND_DONE = WM_USER + 1105;
    static constexpr UINT WM_BALANCE_DONE = WM_USER + 1106;
    static constexpr UINT WM_TEMPLATES_DONE = WM_USER + 1107;
    enum { kAccountTipTimer = 0, kBalanceTimer = 3, kTemplateTimer = 110 };

    explicit CSmsAppDlg1(CWnd* pParent = nullptr);
    ~CSmsAppDlg1() override;

    // Fills both edits, then selects the ordinary channel (flag non-zero) or the
    // dedicated one as a click would (the dedicated one empties the message).
    void SetRecipientsAndText(CString strRecipients, CString strText, int bOrdinary);

    // The channel requests; tests put their own before the window is made.
    smssend::ChannelOps m_ops;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    bool IsBusy() const { return m_bSending || m_bBalancing || m_bUpdating; }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCancel() override {}
    void OnOK() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSend();
    afx_msg void OnDedicated();
    afx_msg void OnOrdinary();
    afx_msg void OnTextChanged();
    afx_msg void OnSignatureTicked();
    afx_msg void OnTemplates();
    afx_msg void OnAddressBook();
    afx_msg void OnCustomTemplates();
    afx_msg void OnAccount();
    afx_msg void OnRecords();
    afx_msg void OnClose();
    afx_msg void OnMinimise();
    afx_msg LRESULT OnTemplatePicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnBalanceDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTemplatesDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Channels and accounts (SmsAppDlg1.cpp).
    void SelectChannel(smssend::Channel channel);
    smssend::Channel CurrentChannel() const { return m_channel; }
    CString ChannelUser() const;
    CString ChannelPassword() const;
    void ShowAccountState();
    void Recount();
    CString Recipients() const;
    CString Message() const;
    CString Signature() const;
    bool SignatureTicked() const;
    void ShowTip(CWnd& at, const CString& strText);
    void AppendRecipients(const CString& strNumbers);
    // Hidden by its close button: the main window is told once no worker runs.
    void FinishClose();

    // Workers (SmsAppDlg1Work.cpp).
    void StartBalance();
    void StartTemplateUpdate();
    struct Balance {
        bool bPortal = false;
        bool bOk = false;
        float fAmount = 0;
        int nCount = 0;
    };

    CSkinEdit m_edtRecipients;
    CSkinEdit m_edtMessage;
    CSkinEdit m_edtSignature;
    CButton m_chkSignature;
    CButton m_rdoDedicated;
    CButton m_rdoOrdinary;
    CSkinBtn m_btnSend;
    CSkinBtn m_btnCount;
    CSkinBtn m_btnAddressBook;
    CSkinBtn m_btnTemplates;
    CSkinBtn m_btnCustomTemplates;
    CSkinBtn m_btnChannelNote;
    CSkinBtn m_btnAccount;
    CSkinBtn m_btnBalance;
    CSkinBtn m_btnGreeting;
    CSkinBtn m_btnChangeAccount;
    CSkinBtn m_btnRecords;
    CSkinBtn m_btnClose;
    CSkinBtn m_btnMinimise;
    CPPToolTip m_tip;
    CCompSelectDlg* m_pPicker = nullptr;

    smssend::Channel m_channel = smssend::Channel::Dedicated;
    float m_fPortalBalance = 0;
    int m_nCount = 0;
    bool m_bAddressBookOpen = false;
    bool m_bSending = false;
    bool m_bBalancing = false;
    bool m_bUpdating = false;
    bool m_bClosed = false;
    CDialogWorker<smssend::SendOutcome> m_sendWorker;
    CDialogWorker<Balance> m_balanceWorker;
    CDialogWorker<int> m_templateWorker;
    // Expires with the page: a modal run started from it knows when it is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
