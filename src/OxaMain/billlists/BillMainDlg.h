// CBillMainDlg: the tab page of one kind of bill ("销售" or "进货"). It holds
// the bill entry page and the bill list, shows one of them at a time and
// switches on message 2326 from the pages, the sale-order screen and the main
// window. Both pages are owned here and freed in DestroyWindow.
#pragma once

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>

class CBillEditDlg;
class CBillListDlg;

class CBillMainDlg : public CDialog {
  public:
    enum { IDD = 273 };
    // wParam 1 list (lParam <= 0), 2 entry with a bill id, 3 entry filled from
    // the handed-over sale order; 0 with lParam > 0 opens that bill too.
    static constexpr UINT WM_PAGE_SWITCH = 2326;
    static constexpr int kListPage = 1;
    static constexpr int kEntryPage = 2;

    explicit CBillMainDlg(CString strMode, CWnd* pParent = nullptr);
    ~CBillMainDlg() override;

    BOOL DestroyWindow() override;
    void SwitchPage(int nPage);
    void LayoutPages();

    CBillEditDlg* EntryPage() const { return m_pEditDlg; }
    CBillListDlg* ListPage() const { return m_pListDlg; }

    CString m_strMode;
    // The filter an opener hands over before it asks for the list; once given it
    // is applied on every later request for the list.
    int m_bFilterHandedOver = 0;
    CTime m_tmFrom;
    CTime m_tmTo;
    CString m_strPartner;
    CString m_strPeriod;

    // Keys of the page; public for the tab strip and tests.
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnPageSwitch(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

  private:
    void CreateEntryPage();
    void ApplyHandedOverFilter();
    void SetEntryBillId(LPARAM lParam);

    CBillEditDlg* m_pEditDlg = nullptr;
    CBillListDlg* m_pListDlg = nullptr;
};
