// CCostListDlg: the stock statistics report (dialog 174), a child page of the
// stock host page beside the stock ledger. For a period, a category and a
// product it lists every product's opening, received, issued and closing stock
// under a totals row, hides rows without closing stock or movement, draws the
// largest closing amounts as a chart, exports, prints and hands a product to the
// ledger page. Split by concern:
//   CostListDlg.cpp        the window: template, set-up, messages, filters, keys, balloons, painting
//   CostListDlgLayout.cpp  placing the controls in both modes, the grid's set-up and columns
//   CostListDlgQuery.cpp   the statistics run, the grid's rows and totals, the grid events, the ledger
//   CostListDlgChart.cpp   the chart mode, its options and the drawing
//   CostListDlgPrint.cpp   printing, preview and the export
// The rules without a window are in CostListRules.h.
#pragma once

#include "stock/CostListRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/kits/MSChart.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

class CCostItemListDlg;
class CDateListDlg;
class CPrintDlg;
class CProdTypeSelDlg;
class CSelectDlg;

class CCostListDlg : public CDialog {
  public:
    enum { IDD = 174 };

    static constexpr int IDC_FROM = 1067;
    static constexpr int IDC_TO_LABEL = 1068;
    static constexpr int IDC_TO = 1069;
    static constexpr int IDC_GRID = 1070;
    static constexpr int IDC_PRINT = 1062;
    static constexpr int IDC_RUN = 1064;
    static constexpr int IDC_LEDGER = 1065;
    static constexpr int IDC_LIST_MODE = 1192;
    static constexpr int IDC_CHART_MODE = 1193;
    static constexpr int IDC_PRODUCT = 1375;
    static constexpr int IDC_CHART = 1445;
    static constexpr int IDC_PIE = 1448;
    static constexpr int IDC_PRODUCT_DROP = 1471;
    static constexpr int IDC_PERIOD_DROP = 1506;
    static constexpr int IDC_PERIOD = 1507;
    static constexpr int IDC_BAR = 1517;
    static constexpr int IDC_TOP_DROP = 1519;
    static constexpr int IDC_TOP_LABEL = 1520;
    static constexpr int IDC_TOP = 1521;
    static constexpr int IDC_TOP_UNIT = 1522;
    static constexpr int IDC_PREVIEW = 1530;
    static constexpr int IDC_CATEGORY_DROP = 1587;
    static constexpr int IDC_CATEGORY = 1601;
    static constexpr int IDC_TITLE = 1623;
    static constexpr int IDC_MODE_LABEL = 2089;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR_MID = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_ZERO_STOCK = 2515;
    static constexpr int IDC_ZERO_MOVEMENT = 2516;

    static constexpr UINT WM_GRID_DBLCLK = 1281;
    static constexpr UINT WM_GRID_SELECT = 1290;
    static constexpr UINT WM_GRID_HEADERS = 1295;
    static constexpr UINT WM_LIST_CHOICE = 1500;
    static constexpr UINT WM_SHOW_PAGE = 1134; // to the host: lParam 1 the ledger

    static constexpr int kHeaderHeight = 26;
    static constexpr int kRowHeight = 23;
    static constexpr int kGridTop = 80;

    CCostListDlg(CWnd* pParent, CCostItemListDlg* pLedgerPage);
    ~CCostListDlg() override;

    HWND Grid() const;

    // ---- offered to the host ----
    void Refresh();
    void Requery();

    // ---- the statistics (CostListDlgQuery.cpp) ----
    void RunStatistics();
    void QueryStockStat();
    void OpenLedger();
    void HighlightActiveRow();
    void RestoreGridHeaders();
    void ShowBalloon(const CString& strText, long nCol, long nRow);
    afx_msg void OnToggleZeroStock();
    afx_msg void OnToggleZeroMovement();
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridHeaders(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridClick();
    afx_msg void OnGridKillFocus();

    // ---- the grid and the layout (CostListDlgLayout.cpp) ----
    void SetUpGrid();
    void SetGridCellTypes();
    void SetColumnWidths();
    void LayoutControls();
    void LayoutGrid();
    void LayoutChart();
    void ShowFilterControls();

    // ---- the chart (CostListDlgChart.cpp) ----
    void ToggleChartMode();
    void CountChartRows();
    void DrawChart(int nCount, int nChartType);
    afx_msg void OnChartModeButton();
    afx_msg void OnListModeButton();
    afx_msg void OnBarChart();
    afx_msg void OnPieChart();
    afx_msg void OnTopCountDropDown();
    afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam);

    // ---- print, preview and export (CostListDlgPrint.cpp) ----
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    void PrintReport(int nAction);
    // Fills the designer for the action; false when it is not to open (a failed
    // request, or "没有打印内容！" for a print without rows).
    bool PreparePrint(int nAction, CPrintDlg& dlg);
    BOOL FillPrintVariables(CString strProduct, CString strFrom, CString strTo, PrintVariableMap& vars, int& nRows,
                            CString strCategory);
    afx_msg void OnExport();

    // ---- the filters (CostListDlg.cpp) ----
    afx_msg void OnProductEditChange();
    afx_msg void OnProductDropDown();
    afx_msg void OnProductEditKillFocus();
    afx_msg LRESULT OnProductPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCategoryDropDown();
    afx_msg void OnCategoryEditKillFocus();
    afx_msg void OnPeriodDropDown();
    afx_msg void OnFromDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDateSetFocus(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnProductEditSetFocus();
    void HideCategoryTree();
    void ShowSearchHint();
    void HideBalloons();
    void EnableOutput(bool bEnable);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- state ----
    CCostItemListDlg* m_ledgerPage = nullptr;
    CSelectDlg* m_productPopup = nullptr;
    CProdTypeSelDlg* m_categoryPopup = nullptr;
    CDateListDlg* m_listPopup = nullptr;
    CString m_pickedProductId;
    CString m_workPath;
    CTime m_fromDate;
    CTime m_toDate;
    CString m_productText;
    CString m_periodName = u"自定义";
    CString m_categoryText;
    CString m_allProductsText = u"全部货品";
    CString m_allCategoriesText = u"全部类别";
    CPPToolTip m_hintTip;
    CPPToolTip m_messageTip;
    CPPToolTip m_linkTip;
    int m_replyRowCount = 0;
    COLORREF m_rowBackColor = 0xFFFFFF;
    COLORREF m_rowTextColor = 0x3C3C3C;
    COLORREF m_selRowBackColor = 0xFFEBE1;
    COLORREF m_selRowTextColor = 0x3C3C3C;
    long m_activeRow = 1;
    long m_activeCol = 0;
    int m_visibleRows = 15;
    int m_gridWidth = 0;
    bool m_hasData = false;
    int m_hideZeroStock = 0;
    int m_hideZeroMovement = 0;
    bool m_chartMode = false;
    bool m_pieChart = false;
    int m_topCount = 5;
    CString m_topCountText = u"5";
    int m_chartRowCount = 0;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;
    CSysBLL m_sysBll;
    SS_CELLTYPE m_cellType;
    SS_CELLTYPE m_buttonType;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CSkinEdit m_editCategory;
    CSkinBtn m_btnCategoryDrop;
    CSkinEdit m_editProduct;
    CSkinBtn m_btnProductDrop;
    CSkinEdit m_editPeriod;
    CSkinBtn m_btnPeriodDrop;
    CDateTimeCtrl m_dtFrom;
    CMyStatic m_lblTo;
    CDateTimeCtrl m_dtTo;
    CSkinButton m_btnRun;
    CSkinButton m_btnExport;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinButton m_btnZeroStock;
    CSkinButton m_btnZeroMovement;
    CMyStatic m_lblMode;
    CSkinBtn m_btnListMode;
    CSkinBtn m_btnChartMode;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBarMid;
    CSkinBtn m_btnBarDown;
    CSkinButton m_btnLedger;
    CMSChart m_chart;
    CGrapRadioBox m_barRadio;
    CGrapRadioBox m_pieRadio;
    CMyStatic m_lblTop;
    CSkinEdit m_editTop;
    CSkinBtn m_btnTopDrop;
    CMyStatic m_lblTopUnit;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

  private:
    // The filters as a run sends them: the cleaned product text, the category text.
    void ReadFilterTexts(CString& strProduct, CString& strCategory);
    costlist::NumberFormat Formats() const;
    void MoveRow(int nStep);
    // The new row filters, the two buttons' captions, and the report again.
    void ApplyRowFilters(const costlist::RowFilters& filters);
    void ShowProductPicker(const CString& strKeyword);
    // UpdateData(FALSE) without the product edit's change handling; empty filters get their cues back.
    void PushControls();
    bool m_bPushing = false;
    void CorrectDate(bool bFrom);
    std::vector<costlist::StockRow> m_rows; // the last statistics reply
};
