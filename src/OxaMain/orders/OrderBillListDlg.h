// COrderBillListDlg: the list of sale orders (dialog 336) on the order page:
// the filters, the orders grid, the selected order's lines with their 本次发货
// column, and the row actions. One class over files: the grids, splitter, layout
// and painting (OrderBillListDlg.cpp), the query, the lines, filters and keys
// (…Query.cpp), the row buttons (…Actions.cpp), the hand-over of a shipment to
// the sales bill page (…Ship.cpp), the export and print of the list (…Output.cpp);
// the plain rules in OrderListRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "framework/SplitterControl.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <json/value.h>

class ResultTable;

class CViewSendCount;
class CCompSelectDlg;
class CDateListDlg;

// The orders grid's columns (0 is the row header).
namespace orderlistcol {
constexpr long kDate = 1;      // 单据日期
constexpr long kCode = 2;      // 单据编号
constexpr long kPartner = 3;   // 客户名称
constexpr long kAmount = 4;    // 金额
constexpr long kDeposit = 5;   // 定金
constexpr long kRemark = 6;    // 说明
constexpr long kStateText = 7; // 订单状态
constexpr long kPartnerId = 8; // hidden
constexpr long kId = 9;        // hidden order id
constexpr long kDelete = 10;   // 操作
constexpr long kChange = 11;
constexpr long kClose = 12;
constexpr long kState = 13;    // hidden state number
constexpr long kCount = 13;
} // namespace orderlistcol

// The selected order's lines (0 is the row header).
namespace orderlinecol {
constexpr long kCheck = 1;
constexpr long kDate = 2;
constexpr long kCode = 3;
constexpr long kProductCode = 4;
constexpr long kName = 5;
constexpr long kUnit = 6;
constexpr long kPrice = 7;
constexpr long kQty = 8;
constexpr long kAmount = 9;
constexpr long kRemark = 10;
constexpr long kShipped = 11;
constexpr long kUnshipped = 12;
constexpr long kShipNow = 13; // 本次发货
constexpr long kBillId = 14;
constexpr long kProductId = 15;
constexpr long kCount = 15;
} // namespace orderlinecol

class COrderBillListDlg : public CDialog {
  public:
    enum { IDD = 336 };

    static constexpr int IDC_TITLE = 2183;
    static constexpr int IDC_SEARCH = 2107;
    static constexpr int IDC_SEARCH_PICK = 2108;
    static constexpr int IDC_STATE_LABEL = 2494;
    static constexpr int IDC_STATE = 2495;
    static constexpr int IDC_STATE_PICK = 2547;
    static constexpr int IDC_DATE_LABEL = 2109;
    static constexpr int IDC_PERIOD = 2110;
    static constexpr int IDC_PERIOD_PICK = 2111;
    static constexpr int IDC_FROM_LABEL = 2112;
    static constexpr int IDC_FROM = 2113;
    static constexpr int IDC_TO_LABEL = 2114;
    static constexpr int IDC_TO = 2115;
    static constexpr int IDC_QUERY = 2116;
    static constexpr int IDC_BACK = 2117;
    static constexpr int IDC_PRINT = 1193;
    static constexpr int IDC_PREVIEW = 2193;
    static constexpr int IDC_EXPORT = 1194;
    static constexpr int IDC_EXECUTION = 2546;
    static constexpr int IDC_DETAIL_TITLE = 2184;
    static constexpr int IDC_MAKE_SALE = 2548;
    static constexpr int IDC_SHIP_ALL = 1666;
    static constexpr int IDC_SHIP_ALL_BUTTON = 2554; // never shown
    static constexpr int IDC_SPLITTER = 2555;
    static constexpr int IDC_LIST_GRID = 2118;
    static constexpr int IDC_TOTAL_GRID = 2119;
    static constexpr int IDC_DETAIL_GRID = 2120;
    static constexpr int IDC_LIST_UP = 2194;
    static constexpr int IDC_LIST_BAR = 1530;
    static constexpr int IDC_LIST_DOWN = 1587;
    static constexpr int IDC_DETAIL_UP = 2195;
    static constexpr int IDC_DETAIL_BAR = 1531;
    static constexpr int IDC_DETAIL_DOWN = 1588;

    // Grid notifications, each with the grid's control id in wParam.
    static constexpr UINT WM_GRID_DBLCLK = 0x501;
    static constexpr UINT WM_GRID_CLICK = 0x50A;
    static constexpr UINT WM_GRID_FOCUS = 0x523;
    static constexpr UINT WM_TAB_ACTIVATED = 8104;
    static constexpr UINT WM_BILL_PAGE = 2326;
    static constexpr UINT WM_PERIOD_CHOSEN = 1500;
    static constexpr UINT WM_TIP_LINK = 1005;

    explicit COrderBillListDlg(CWnd* pParent = nullptr);
    ~COrderBillListDlg() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strBillType; // "销售", set by the page before the window is made

    // ---- the query, the lines, filters and keys (OrderBillListDlgQuery.cpp) ----
    void QueryOrders();
    void LoadOrderLines(int nKeepShipping);
    // The controls' values into the filter fields below.
    void ReadFilters();
    // The active row of the list (or of the lines) painted as the highlighted one.
    void HighlightActiveRow();
    void HighlightDetailRow();
    void HidePopups();
    void ShowPartnerPicker(const CString& strText);
    void ShowPeriodList();
    void ShowStateList();
    HWND ListGrid() const;
    HWND TotalGrid() const;
    HWND DetailGrid() const;
    // The order id and state of the list's active row (0 and -1 without an order).
    int ActiveOrderId() const;
    int ActiveOrderState() const;

    // ---- row buttons (OrderBillListDlgActions.cpp) ----
    // nRow the list row, nId its order id.
    void DeleteOrder(long nRow, int nId);
    void ChangeOrder(long nRow, int nId);
    void CloseOrReopenOrder(long nRow, int nId);
    void OpenOrderOfActiveRow();
    void ShowExecution();
    // True when a live sales bill names the order; false also when it cannot be asked.
    bool CountSalesOfOrder(int nId);
    // The refusal balloon at the right edge of a list cell.
    void ShowRowTip(long nCol, long nRow, const CString& strText);

    // ---- the hand-over to the sales bill page (OrderBillListDlgShip.cpp) ----
    void ShipAll();
    void MakeSalesBill();
    // The shipment of the detail grid as the sales bill page reads it.
    Json::Value ShipmentItems(int nOrderId) const;

    // ---- the list's export and print (OrderBillListDlgOutput.cpp) ----
    void ExportOrders();
    void PrintList(int nAction);
    // The lines of every order of the query reply into a workbook at a path the
    // user picks, then opened: 1 saved and opened, 0 cancelled or not opened,
    // -1 no path, an order unreadable or the file not saved. nLayout 1 with
    // product codes, 2 without.
    int WriteOrdersToExcel(CString strBaseName, CString strHeader, int nLayout, const Json::Value& orders);
    // The print variables of the listed orders; FALSE when the shop cannot be read.
    BOOL FillPrintVariables(const CString& strFrom, const CString& strTo, PrintVariableMap& vars, int& nEntries);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The message map is in OrderBillListDlg.cpp.
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSearchChange();
    afx_msg void OnSearchKillFocus();
    afx_msg void OnSearchPick();
    afx_msg void OnStateSetFocus();
    afx_msg void OnStatePick();
    afx_msg void OnPeriodSetFocus();
    afx_msg void OnPeriodPick();
    afx_msg void OnFromDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSplitterMoved(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnQuery();
    afx_msg void OnBack();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();
    afx_msg void OnExecution();
    afx_msg void OnMakeSale();
    afx_msg void OnShipAll();
    afx_msg void OnListButton();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClk(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPeriodChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  public:
    // ---- controls and members ----
    CViewSendCount* m_pExecutionView = nullptr;

    // The filters as the last query, print or export read them.
    CString m_strSearch;
    CString m_strFrom; // "%Y-%m-%d"
    CString m_strTo;
    int m_nStateFilter = 3; // 3: every state
    CString m_strCue;
    CTime m_tmFrom;
    CTime m_tmTo;

    int m_nListRows = 6;   // list rows that fit
    int m_nDetailRows = 6; // detail rows that fit
    int m_nGridTop = 73;
    int m_nGridWidth = 0;
    double m_dDetailShare = 0.49;
    long m_nHighlightRow = 1;
    long m_nDetailHighlightRow = 1;
    int m_nShownOrderId = 0; // the order whose lines the detail grid holds
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;

    CSkinBtn m_btnTitle;
    CSkinEdit m_editSearch;
    CSkinBtn m_btnSearchPick;
    CMyStatic m_lblState;
    CSkinEdit m_editState;
    CSkinBtn m_btnStatePick;
    CMyStatic m_lblDate;
    CSkinEdit m_editPeriod;
    CSkinBtn m_btnPeriodPick;
    CMyStatic m_lblFrom;
    CDateTimeCtrl m_dtFrom;
    CMyStatic m_lblTo;
    CDateTimeCtrl m_dtTo;
    CSkinButton m_btnQuery;
    CSkinButton m_btnBack;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinButton m_btnExport;
    CSkinButton m_btnExecution;
    CSkinBtn m_btnDetailTitle;
    CSkinButton m_btnMakeSale;
    CGrapChexBox m_chkShipAll;
    CSkinButton m_btnShipAllHidden;
    CSplitterControl m_splitter;
    CSkinBtn m_btnListUp;
    CSkinBtn m_btnListBar;
    CSkinBtn m_btnListDown;
    CSkinBtn m_btnDetailUp;
    CSkinBtn m_btnDetailBar;
    CSkinBtn m_btnDetailDown;
    CPPToolTip m_tooltip;
    CCompSelectDlg* m_pCompSelect = nullptr;
    CDateListDlg* m_pPeriodList = nullptr;
    CDateListDlg* m_pStateList = nullptr;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;
    CSysBLL m_sysBll;

  private:
    // OrderBillListDlg.cpp
    void InitGrids();
    void InitSkins();
    void LayoutControls(int cx, int cy);
    void LayoutStrips();
    void ApplyColumnWidths();
    void SetGridRows(HWND hGrid, long nRows);
    // OrderBillListDlgQuery.cpp
    void OnDateChange(bool bFrom);
    // nFields: the reply's column of each name of kOrderFields (OrderBillListDlgQuery.cpp).
    void WriteOrderRow(long nRow, const ResultTable& orders, int nOrder, const int* nFields, double& dAmount,
                       double& dDeposit);
    void SetRowButtons(long nFirst, long nLast, int nState);
    void NumberRows(HWND hGrid);
    bool IsNoSearchText(const CString& strText) const;
    void OnListClick();
    void OnDetailClick();

    SS_CELLTYPE m_cellType;
};
