// CDialogPosflowReport: the payment-flow report "收银统计报告" (dialog 395), the
// payments the shop's till took as the maker's cloud engine records them, one
// page of 50 at a time, with print, preview and export of the loaded page.
// Split by concern: the window, its set-up, layout and painting
// (DialogPosflowReport.cpp), the query, the grid and the keys
// (DialogPosflowReportQuery.cpp), printing and the export
// (DialogPosflowReportPrint.cpp); the rules without a window in PosflowRules.h.
#pragma once

#include "billlists/PosflowRules.h"
#include "client/PrintVariableMap.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <vector>

class CDateListDlg;

class CDialogPosflowReport : public CDialog {
  public:
    enum { IDD = 395 };

    static constexpr int IDC_TITLE = 1192;
    static constexpr int IDC_SEARCH = 1917;
    static constexpr int IDC_PERIOD = 1919;
    static constexpr int IDC_PERIOD_DROP = 1920;
    static constexpr int IDC_FROM = 1921;
    static constexpr int IDC_TO_LABEL = 1922;
    static constexpr int IDC_TO = 1923;
    static constexpr int IDC_GRID = 1924;
    static constexpr int IDC_PRINT = 1925;
    static constexpr int IDC_PREVIEW = 1926;
    static constexpr int IDC_EXPORT = 1927;
    static constexpr int IDC_QUERY = 1929;
    static constexpr int IDC_SCROLL_UP = 2189;
    static constexpr int IDC_SCROLL_BAR = 2190;
    static constexpr int IDC_SCROLL_DOWN = 2191;
    static constexpr int IDC_FIRST_PAGE = 2714;
    static constexpr int IDC_PREV_PAGE = 2715;
    static constexpr int IDC_NEXT_PAGE = 1732;
    static constexpr int IDC_LAST_PAGE = 1583;
    static constexpr int IDC_PAGE_INFO = 2716;
    static constexpr int IDC_PAGE_BOX = 2717;

    static constexpr UINT WM_GRID_ACTIVATE = 1281;
    static constexpr UINT WM_GRID_SELECT = 1290;
    static constexpr UINT WM_PERIOD_CHOSEN = 1500;
    static constexpr UINT WM_IGNORED = 2340;

    enum Column {
        COL_ROW = 0,
        COL_DATE,
        COL_FLOW,
        COL_DEVICE,
        COL_BILL,
        COL_TYPE,
        COL_SOURCE,
        COL_PAY_AMT,
        COL_CHARGE,
        COL_ACCOUNT_AMT,
        COL_COUNT
    };
    static constexpr long kTotalsRow = 1;
    static constexpr long kFirstPaymentRow = 2;

    explicit CDialogPosflowReport(CWnd* pParent = nullptr);
    ~CDialogPosflowReport() override;

    // ---- the query and the grid (DialogPosflowReportQuery.cpp) ----
    // Sends one page request and fills the grid from the reply.
    void QueryPage(CString strSearch, CString strFirstDay, CString strLastDay, int nPage);
    void RunQuery(posflow::PageAction action);
    void HighlightActiveRow();
    HWND Grid() const;
    // The trades the last query wrote, as the print and the export read them.
    std::vector<posflow::TradeRow> LoadedTrades() const;

    // ---- printing and the export (DialogPosflowReportPrint.cpp) ----
    // nMode 2 print, 4 preview.
    void PrintReport(int nMode);
    BOOL BuildPrintVariables(const CString& strFirst, const CString& strLast, PrintVariableMap& vars, int& nRows);
    // 1 saved and opened, 0 cancelled or not opened, -1 no path or not saved.
    int ExportGridToExcel(CString strTitle, CString strHeader);

    // ---- state ----
    CTime m_dateFrom = CTime(0);
    CTime m_dateTo = CTime(0);
    HWND m_grid = nullptr;
    CDateListDlg* m_periodPopup = nullptr;
    HBITMAP m_titleBitmap = nullptr;
    CVantorWTS m_wts;
    CSysBLL m_sysBll;
    COLORREF m_activeRowBack = 0xFFEBE1;
    COLORREF m_activeRowText = 0x3C3C3C;
    COLORREF m_rowBack = 0xFFFFFF;
    COLORREF m_rowText = 0x3C3C3C;
    int m_visibleRows = 16;
    int m_rowsNeeded = 0;
    int m_copies = 1;
    int m_rowCount = 0;
    // Payments the last query wrote into rows 2 onwards; what print and export read.
    int m_loadedRows = 0;
    CString m_workPath;
    CString m_searchTip = u"输入单据号、流水号、交易类型、来源";

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CSkinEdit m_editSearch;
    CSkinEdit m_editPeriod;
    CSkinBtn m_btnPeriodDrop;
    CDateTimeCtrl m_dtFrom;
    CMyStatic m_lblTo;
    CDateTimeCtrl m_dtTo;
    CSkinButton m_btnQuery;
    CSkinButton m_btnExport;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinBtn m_btnScrollUp;
    CSkinBtn m_btnScrollBar;
    CSkinBtn m_btnScrollDown;
    CSkinBtn m_btnFirstPage;
    CSkinBtn m_btnPrevPage;
    CSkinBtn m_btnNextPage;
    CSkinBtn m_btnLastPage;
    CNumberEdit m_editPage;
    CSkinBtn m_btnPageInfo;

    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnQuery();
    afx_msg void OnFirstPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNextPage();
    afx_msg void OnLastPage();
    afx_msg void OnPeriodDrop();
    afx_msg void OnPeriodEditFocus();
    afx_msg void OnDateFromChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDateToChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();
    afx_msg void OnGridNotify();
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPeriodChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // DialogPosflowReport.cpp
    void InitSkins();
    void LayoutControls(int cx, int cy);
    void LayoutScrollBar();
    // DialogPosflowReportQuery.cpp
    void SetupGrid();
    void SetColumnTypes();
    void LayoutGrid();
    void GridColumns(int nWidth);
    void SetGridRows(long nRows);
    void NumberRows();
    void EnableOutput(BOOL bEnable);
    void ActiveCellToColumn0();
    void MoveActiveRow(int nDelta);

    SS_CELLTYPE m_cellType;
};
