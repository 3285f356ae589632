// CSmsAppDlg: the older page "发送手机短信" (dialog 334) for SMS to one or more
// numbers, through the operator's channel of a network card (CNetCardSendSms)
// or the partner platform's portal. It shows the partner account's balance,
// counts characters and parts, appends an optional signature and takes numbers
// from the address book. No screen opens it: the send page CSmsAppDlg1 took
// its place.
//
// Files: SmsAppDlg.cpp (template, set-up, channels, counter, keys, paint),
// SmsAppDlgWork.cpp (sending, the balance, the address book, the account and
// the links). The balance and the platform send run on workers of their own
// and hand their results back by message, so every control changes on the
// window's thread.
#pragma once

#include "framework/DialogWorker.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <memory>

class CNetCardSendSms;

class CSmsAppDlg : public CDialog {
  public:
    enum { IDD = 334 };
    enum {
        IDC_RECIPIENTS = 1788,
        IDC_CONTENT = 1293,
        IDC_SIGNATURE = 2456,
        IDC_SIGN_CHECK = 2457,
        IDC_SIGNATURE_LABEL = 2460,
        IDC_RECIPIENTS_LABEL = 1020,
        IDC_CONTENT_LABEL = 1021,
        IDC_COUNT = 2461,
        IDC_SEND = 1787,
        IDC_ADDRESS_BOOK = 2459,
        IDC_ACCOUNT = 1196,
        IDC_BALANCE = 1201,
        IDC_GREETING = 1197,
        IDC_CARD = 1544,
        IDC_PLATFORM = 1545,
        IDC_PLATFORM_CHARGES = 2475,
        IDC_CARD_CHARGES = 2476,
        IDC_CARD_CHARGES2 = 2477,
        IDC_AGREEMENT = 2458,
        IDC_RECORDS = 2581,
        IDC_MINIMISE = 1192,
        IDC_CLOSE = 1194,
    };
    static constexpr UINT WM_BALANCE_DONE = WM_USER + 1108;
    static constexpr UINT WM_SEND_DONE = WM_USER + 1109;
    enum { kRegisterTipTimer = 0, kBalanceTimer = 3 };

    explicit CSmsAppDlg(CWnd* pParent = nullptr);
    ~CSmsAppDlg() override;

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A balance or platform-send worker runs.
    bool IsBusy() const { return m_bBalancing || m_bSending; }

    // Called by nothing: the number is 11 characters, begins with "1", all digits.
    BOOL IsMobileNumber(const CString& strNumber) const;
    // Called by nothing: the text to the numbers through the card; a failure is only logged.
    void SendByCard(const CString& strNumbers, const CString& strText);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnSend();
    afx_msg void OnAddressBook();
    afx_msg void OnAgreement();
    afx_msg void OnSignatureTicked();
    afx_msg void OnAccount();
    afx_msg void OnMinimise();
    afx_msg void OnCardChannel();
    afx_msg void OnPlatformChannel();
    afx_msg void OnRecords();
    afx_msg void OnTextChanged();
    afx_msg LRESULT OnBalanceDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Set-up and looks (SmsAppDlg.cpp).
    void SetUpAccount();
    void SelectChannel(bool bCard);
    void Recount();
    void ShowTip(CWnd& at, const CString& strText, CPoint offset = CPoint(10, 5));
    CString Recipients() const;
    CString Content() const;
    CString Signature() const;
    bool SignatureTicked();
    bool CardChannel();
    CString PartnerUser() const;
    CString PartnerPassword() const;

    // Workers (SmsAppDlgWork.cpp).
    void StartBalance();
    void SendThroughCard();
    void StartPlatformSend();
    struct SendResult {
        bool bOpened = false;
        bool bSent = false;
        CString strCode;
        float fBalance = 0;    // read before the send
        bool bNewBalance = false;
        float fNewBalance = 0; // read after a send that went
    };
    struct BalanceResult {
        bool bOk = false;
        float fBalance = 0;
    };

    CSkinEdit m_edtRecipients;
    CSkinEdit m_edtContent;
    CSkinEdit m_edtSignature;
    CGrapChexBox m_chkSignature;
    CGrapRadioBox m_rdoCard;
    CGrapRadioBox m_rdoPlatform;
    CMyStatic m_lblSignature;
    CMyStatic m_lblRecipients;
    CMyStatic m_lblContent;
    CSkinBtn m_btnCount;
    CSkinButton m_btnSend;
    CSkinButton m_btnAddressBook;
    CSkinBtn m_btnAccount;
    CSkinBtn m_btnBalance;
    CSkinBtn m_btnGreeting;
    CSkinBtn m_btnPlatformCharges;
    CSkinBtn m_btnCardCharges;
    CSkinBtn m_btnCardCharges2;
    CSkinBtn m_btnAgreement;
    CSkinBtn m_btnRecords;
    CSkinBtn m_btnMinimise;
    CSkinBtn m_btnClose;
    CPPToolTip m_tip;

    float m_fBalance = 0;
    bool m_bBalancing = false;
    bool m_bSending = false;
    bool m_bModal = false;
    bool m_bAddressBookFirst = false;
    bool m_bAddressBookChosen = false;
    CNetCardSendSms* m_pCard = nullptr;
    int m_bCardReady = 0;
    HBITMAP m_hBackground = nullptr;
    HBITMAP m_hIcon = nullptr;
    CDialogWorker<BalanceResult> m_balanceWorker;
    CDialogWorker<SendResult> m_sendWorker;
    // Expires with the page: a modal run started from it knows when it is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
