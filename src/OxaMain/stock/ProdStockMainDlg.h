// CProdStockMainDlg: the page "库存统计报告" (dialog 279). It holds the stock
// statistics report and the stock ledger of one product on top of each other
// and shows one at a time (message 1134, framework/ReportHostDlg.h); the product
// list asks it for one product's statistics with message 0x93E. It belongs to
// the products' functions but creates the stock pages, so it lives beside them;
// the product list reaches it only through the main window and that message.
#pragma once

#include "framework/ReportHostDlg.h"

class CCostListDlg;
class CCostItemListDlg;

class CProdStockMainDlg : public CReportHostDlg {
  public:
    enum { IDD = 279 };
    static constexpr UINT WM_SHOW_PRODUCT_STOCK = 0x93E; // lParam: const char16_t* product name

    explicit CProdStockMainDlg(CWnd* pParent = nullptr);

    CCostListDlg* ReportPage() const;
    CCostItemListDlg* LedgerPage() const;

    afx_msg LRESULT OnShowProductStock(WPARAM wParam, LPARAM lParam);

  protected:
    BOOL OnInitDialog() override;
    // The report shown again runs its statistics again; neither page takes the focus.
    void OnPageShown(bool bLedger) override;
    DECLARE_MESSAGE_MAP()
};
