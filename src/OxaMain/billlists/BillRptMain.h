// CBillRptMain: the tab page of the sales or purchase statistics report
// (dialog 331). It holds the summary page and the detail page, shows one at a
// time and switches on message 2326 from the summary page (1, a detail
// request) and the detail page's back button (2). Both pages are owned here
// and freed with the window.
#pragma once

#include <platform/CString.h>
#include <platform/afxwin.h>

class CBillRptDlg;
class CBillRptDetail;

class CBillRptMain : public CDialog {
  public:
    enum { IDD = 331 };
    static constexpr UINT WM_PAGE_SWITCH = 2326;
    static constexpr int kDetailPage = 1;
    static constexpr int kSummaryPage = 2;

    explicit CBillRptMain(CString strMode, CWnd* pParent = nullptr);
    ~CBillRptMain() override;

    void CreatePages();
    void LayoutPages();
    void SwitchPage(int nPage);

    CBillRptDlg* SummaryPage() const { return m_pSummary; }
    CBillRptDetail* DetailPage() const { return m_pDetail; }

    CString m_strMode;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg LRESULT OnPageSwitch(WPARAM wParam, LPARAM lParam);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    CBillRptDlg* m_pSummary = nullptr;
    CBillRptDetail* m_pDetail = nullptr;
};
