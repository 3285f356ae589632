// CDlgVipCarefor: member care (dialog 365, modal). The members of one mode
// (birthdays this week, silent members, all members) in the grid, ticked for
// a greeting; the member SMS panel on the right prepares the text, and this
// dialog sends it: the ordinary channel hands it to "短信群发", the dedicated
// one goes to the charged SMS service on a worker. Each opening also follows
// the custom template orders under review, on a worker of its own.
//
// Split: DlgVipCarefor.cpp the window, its grid, the ticks and the layout;
// DlgVipCareforSend.cpp the send, the hand-over and the template refresh.
// Statements and words in CareRules.h.
#pragma once

#include "framework/BaseDlg.h"
#include "framework/DialogWorker.h"
#include "sms/SmsSendJob.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/SkinBtn.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <memory>
#include <vector>

class CMsgDlg;

class CDlgVipCarefor : public CBaseDlg {
  public:
    enum { IDD = 365 };
    enum { IDC_SELECT_ALL = 2626, IDC_CLOSE = 1195, IDC_GRID = 2509, IDC_HIDDEN1 = 1193, IDC_HIDDEN2 = 1194 };
    enum { COL_ROW, COL_CHOICE, COL_ID, COL_NAME, COL_TYPE, COL_BIRTHDAY, COL_MOBILE, COL_LAST_VISIT };
    static constexpr int kColumns = 7;
    static constexpr int kMinRows = 5;
    static constexpr UINT WM_SEND_SMS = WM_USER + 1032;      // from the panel
    static constexpr UINT WM_SWITCH_SCREEN = WM_USER + 1031; // from the panel
    static constexpr UINT WM_SEND_DONE = WM_USER + 1365;
    static constexpr UINT WM_REFRESH_DONE = WM_USER + 1366;
    static constexpr UINT_PTR kCloseTimer = 1;
    static constexpr UINT_PTR kRefreshTimer = 110;

    explicit CDlgVipCarefor(int nMode, CWnd* pParent = nullptr);
    ~CDlgVipCarefor() override;

    // The channel requests; tests put their own before the window is made.
    smssend::ChannelOps m_ops;
    // The clock of the statements; tests set a day of their own.
    CTime m_tmNow = CTime::GetCurrentTime();

    int Mode() const { return m_nMode; }
    int MemberCount() const { return m_nMemberCount; }
    long TintedRow() const { return m_nTintedRow; }
    HWND Grid() const { return ::GetDlgItem(m_hWnd, IDC_GRID); }
    CMsgDlg* Panel() const { return m_pPanel.get(); }
    bool Sending() const { return m_bSending; }
    bool Refreshing() const { return m_bRefreshing; }

    void LoadCareList();
    void OnSelectAll();
    // The mobiles of the ticked rows of 11 characters or more, in row order.
    std::vector<CString> CollectCheckedMobiles() const;
    void TintRow(long nRow);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendSms(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSwitchScreen(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSendDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefreshDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // A message box with the product's caption.
    virtual void Tell(const CString& strText);

  private:
    void InitGrid();
    // The grid raised to nRows rows.
    void GrowRows(long nRows);
    void LayoutControls();
    void RefuseSend(const CString& strText);
    void StartTemplateRefresh();
    void UntickMembersReached(const std::vector<CString>& numbers, std::size_t nSent);

    int m_nMode = 1;
    int m_nMemberCount = 0;
    long m_nRowCapacity = kMinRows;
    long m_nTintedRow = 0;
    int m_nSeparatorY = 0;
    int m_nGridWidth = 0;
    std::unique_ptr<CMsgDlg> m_pPanel;
    CGrapChexBox m_chkSelectAll;
    CSkinBtn m_btnClose;

    bool m_bSending = false;
    bool m_bRefreshing = false;
    // The numbers of the running send, the owner's copy last.
    std::vector<CString> m_sendNumbers;
    CDialogWorker<smssend::SendOutcome> m_sendWorker;
    CDialogWorker<int> m_refreshWorker;
};
