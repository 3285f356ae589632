// CProdStockMainDlg: the page "库存统计报告" (dialog 279). It holds the stock
// statistics report and the stock ledger of one product on top of each other
// and shows one at a time (message 1134); the product list asks it for one
// product's statistics with message 0x93E. It belongs to the products'
// functions but creates the stock pages, so it lives beside them; the product
// list reaches it only through the main window and that message.
#pragma once

#include <platform/afxwin.h>

class CCostListDlg;
class CCostItemListDlg;

class CProdStockMainDlg : public CDialog {
  public:
    enum { IDD = 279 };
    static constexpr int IDC_MARKER = 1192;
    static constexpr UINT WM_SHOW_PAGE = 0x46E;          // lParam 0 the report, else the ledger
    static constexpr UINT WM_SHOW_PRODUCT_STOCK = 0x93E; // lParam: const char16_t* product name

    explicit CProdStockMainDlg(CWnd* pParent = nullptr);
    ~CProdStockMainDlg() override;

    CCostListDlg* ReportPage() const { return m_pReport; }
    CCostItemListDlg* LedgerPage() const { return m_pLedger; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg LRESULT OnShowPage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnShowProductStock(WPARAM wParam, LPARAM lParam);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

  private:
    void LayoutPages();
    CCostListDlg* m_pReport = nullptr;
    CCostItemListDlg* m_pLedger = nullptr;
};
