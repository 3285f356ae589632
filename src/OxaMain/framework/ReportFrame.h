// CReportFrame: what the report pages share, held by each page as a member.
// The page names the controls that play the frame's roles (ReportFrameIds, 0
// for a role it has none of) and how it differs from the others
// (ReportFrameVariation); it keeps its own message map and calls the frame from
// its handlers: Exchange from DoDataExchange, Open from OnInitDialog, HandleKey
// from PreTranslateMessage, OnSize, Paint and Destroy from theirs, every 1500
// first to OnListChoice. The frame calls the page back only through the requery
// it was given (top N, the chart switches). Split by concern:
//   ReportFrame.cpp        controls, opening, the period and the drop lists, keys, painting
//   ReportFrameGrid.cpp    the grid's set-up, rows and sizing, the layout, the highlight and the hint
//   ReportFrameOutput.cpp  the chart, the rights, printing and export
// The rules without a window are in ReportFrameRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "framework/ReportFrameRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/MSChart.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <functional>
#include <initializer_list>
#include <vector>

class CDateListDlg;

// The control ids of a page's frame roles; 0 where the page has no such control.
struct ReportFrameIds {
    int title = 0;
    int periodEdit = 0;
    int periodDrop = 0;
    int startDate = 0;
    int toLabel = 0;
    int endDate = 0;
    int query = 0; // 统计(&S)
    int back = 0;  // 返回(&R)
    int exportButton = 0;
    int print = 0;
    int preview = 0;
    int chartMode = 0;
    int listMode = 0;
    int barRadio = 0;
    int pieRadio = 0;
    int topLabel = 0; // "金额前", "利润前"
    int topEdit = 0;
    int topDrop = 0;
    int topUnit = 0; // "名项目", ...
    int grid = 0;
    int chart = 0;
    int barUp = 0; // the drawn scroll bar
    int barMid = 0;
    int barDown = 0;
};

// The ids of a page with a chart whose controls go by the frame's names (Page::IDC_TITLE,
// IDC_PERIOD, ... IDC_BAR_DOWN): every role filled.
template <class Page> ReportFrameIds ChartPageIds()
{
    ReportFrameIds ids;
    ids.title = Page::IDC_TITLE;
    ids.periodEdit = Page::IDC_PERIOD;
    ids.periodDrop = Page::IDC_PERIOD_DROP;
    ids.startDate = Page::IDC_START_DATE;
    ids.toLabel = Page::IDC_TO_LABEL;
    ids.endDate = Page::IDC_END_DATE;
    ids.query = Page::IDC_QUERY;
    ids.back = Page::IDC_BACK;
    ids.exportButton = Page::IDC_EXPORT;
    ids.print = Page::IDC_PRINT;
    ids.preview = Page::IDC_PREVIEW;
    ids.chartMode = Page::IDC_CHART_MODE;
    ids.listMode = Page::IDC_LIST_MODE;
    ids.barRadio = Page::IDC_BAR;
    ids.pieRadio = Page::IDC_PIE;
    ids.topLabel = Page::IDC_TOP_LABEL;
    ids.topEdit = Page::IDC_TOP;
    ids.topDrop = Page::IDC_TOP_DROP;
    ids.topUnit = Page::IDC_TOP_UNIT;
    ids.grid = Page::IDC_GRID;
    ids.chart = Page::IDC_CHART;
    ids.barUp = Page::IDC_BAR_UP;
    ids.barMid = Page::IDC_BAR_MID;
    ids.barDown = Page::IDC_BAR_DOWN;
    return ids;
}

// What differs between the report pages.
struct ReportFrameVariation {
    CString title;                        // the title button's text at the opening
    int titleRight = 135;                 // the title button spans x 15 to this
    int gridTop = reportframe::kGridTop;  // the grey rule runs one pixel above
    bool hasChart = false;                // the chart, its bar and the list and chart mode buttons
    bool correctEndYear = false;          // an end before 2000 becomes 1999-12-31 too (the ledgers)
    bool highlightRows = true;            // the arrow keys move the row highlight (not the ledgers)
    CString periodStartName = u"BillSdt"; // the print's period variables
    CString periodEndName = u"BillEdt";
    bool keepCopies = false; // the designer's number of copies goes to the next print; else 1 every print
    CString exportRight;     // shows 导出(&E)
    CString printRight;      // shows 打印(&P) and 预览
};

// One of the page's own filter controls in the query bar, placed leftwards from the period edit.
struct ReportFilterPiece {
    CWnd* wnd = nullptr;
    int width = 0;
    int gapBefore = 0; // to the control on its right
};

// A grid column (column 0, the row headers, first): its header and its share of the grid's width
// (-1 takes the rest, 0 hides it).
struct ReportColumn {
    CString header;
    double share = 0;
};

// The cell types of a report view: read-only text in every column, money (two decimals, "." and ",", within
// plus or minus limit, the currency sign with symbol) from moneyFirst to moneyLast, and centred read-only text
// in centredCol (0: none), the column whose rows may be given a button.
struct ReportCellTypes {
    long moneyFirst = 0;
    long moneyLast = 0;
    double limit = 1e15;
    bool symbol = false;
    long centredCol = 0;
};

// What a page hands the print designer for one print or preview.
struct ReportPrintJob {
    PrintVariableMap vars;
    CString file;     // the template (*.ndf)
    CString noteType; // also names the designer's stored settings
    CString title;
    int rows = 0;
    int action = 2; // 2 print, 4 preview
};

class CReportFrame {
  public:
    CReportFrame(CDialog& page, const ReportFrameIds& ids, ReportFrameVariation variation,
                 std::function<void()> requery);
    ~CReportFrame();
    CReportFrame(const CReportFrame&) = delete;
    CReportFrame& operator=(const CReportFrame&) = delete;

    // ---- the page's steps (ReportFrame.cpp) ----
    // The frame's controls and values (the dates, the period and top-N texts); from DoDataExchange.
    void Exchange(CDataExchange* pDX);
    // The opening: fonts, skins, the title, the split print button, the period 本月 from the 1st to
    // now, top N 5 with the bar radio, the values into the controls, the hint balloon, output disabled.
    // From OnInitDialog; the grid's set-up and the first query are the page's.
    void Open();
    // The main window's standard font for the page's own filter controls.
    static void UseStandardFont(std::initializer_list<CWnd*> windows);
    // The page's filter controls in the query bar, right to left.
    void SetFilters(std::vector<ReportFilterPiece> pieces);
    // Escape and Enter never close the page; Enter clicks the focused one of m_enterButtons; Down and
    // Up in the grid move the active row round. True when the key was the frame's.
    bool HandleKey(const MSG* pMsg);
    void OnSize(UINT nType);
    void Paint();
    // The popup list goes with the page's window.
    void Destroy();

    // ---- the period and the drop lists (ReportFrame.cpp) ----
    void OnPeriodDrop();
    void OnTopDrop();
    // A selector edit got the focus: it passes to its drop button, which opens its list with open,
    // unless the focus is a list handing its choice back (after its 1500).
    void OnSelectorFocus(int nEditId, CWnd& dropButton, const std::function<void()>& open);
    void OnPeriodFocus();
    void OnTopFocus();
    void OnStartChange();
    void OnEndChange();
    // The shared list of the page (made on first use) in nKind under anchor; false when it cannot be made.
    bool DropList(CWnd& anchor, int nKind);
    bool ListShown() const;
    void HideList();
    // Every 1500 first comes here: true when it was the frame's (the top-N edit's: a new top N, queried).
    bool OnListChoice(int nCtrlId);
    // The period as the service and the print take it ("%d-%02d-%02d").
    CString StartText() const;
    CString EndText() const;

    // ---- the grid, the layout, the highlight and the hint (ReportFrameGrid.cpp) ----
    HWND Grid() const;
    // The standard look, the row heights, 合计 and the columns of the view.
    void SetUpGrid(const std::vector<ReportColumn>& columns);
    void SetCellTypes(const ReportCellTypes& types);
    // After a reply: the grid takes max(needed, visible) rows, numbered from row 2; the drawn bar follows.
    long PrepareRows(long nNeededRows);
    // After a load: the active row returns to nRemembered (clamped, row 1 without it), highlighted, the
    // grid takes the focus and the output buttons follow whether a data row came.
    void FinishLoad(long nDataRows, long nRemembered);
    // Message 1290: the active row highlighted and the active cell to column 0 of its row.
    void HighlightRow();
    // A button cell pressed: in column nButtonCol of a row above 0 open runs, and the active cell then goes to
    // column 0 of that row.
    void OnButtonCell(long nButtonCol, const std::function<void()>& open);
    void MoveRow(bool bDown);
    // The hint balloon at a refused row's cell; the active cell goes to column 1 of that row.
    void ShowCellHint(const CString& strText, long nCol, long nRow);
    void HideHint();
    // The query bar, the action row, the grid or the chart for the current mode; the active cell to (1, 2).
    void LayOut();
    void ShowBack(bool bShow); // 返回 shown and the action x 80, or hidden and 10
    // The drawn scroll bar (pages with a layout of their own place it by PlaceDecorativeBar).
    void ShowDrawnBar(bool bShow);
    void ShowModeButtons(bool bShow);
    void EnableOutput(bool bEnable);
    // 导出 with the export right, 打印 and 预览 with the print right.
    void ApplyRights();
    bool ExportShown() const;
    bool PrintShown() const;

    // ---- the chart, printing and export (ReportFrameOutput.cpp) ----
    void OnChartModeButton();
    void OnListModeButton();
    void OnBarRadio();
    void OnPieRadio();
    long ChartTypeCode() const; // CHART_TYPE_BAR_2D or CHART_TYPE_PIE_2D
    // Draws the entries as the chart type says, with the title, the category axis's title and labels
    // above the points in the money decimals; no entries hide the chart.
    void DrawChart(const ChartData& entries, const CString& strTitle, const CString& strAxisTitle);
    void ShowChart();
    void HideChart();
    // A value as the chart takes it: written with the money format and read back.
    double ChartValue(double dValue) const;
    // The shop's header ("shop.r") and the period under the page's names; false when the shop could not
    // be read (nothing is printed then).
    bool BeginPrint(PrintVariableMap& vars) const;
    // The same for a period given as the service's texts.
    bool BeginPrint(PrintVariableMap& vars, const CString& strFrom, const CString& strTo) const;
    // The type and text of a row's money ("cfg.IsUseSymbol", the main window's money format).
    const char16_t* RowMoneyType() const;
    CString Money(double dValue) const;
    // The main window's money format ("%.02f" without a main window).
    CString MoneyFormat() const;
    // The copies the next print hands the designer: the kept number, or 1 on pages that keep none.
    int CopiesForPrint() const;
    void KeepCopies(int nCopies);
    // The designer (print/PrintDlg.h: the print room is above the frame's) run for the job.
    template <class Designer> void RunPrint(const ReportPrintJob& job)
    {
        Designer dlg(nullptr);
        dlg.m_printVars = job.vars;
        dlg.m_noteFileName = job.file;
        dlg.m_noteTypeName = job.noteType;
        dlg.m_title = job.title;
        dlg.m_entryCount = job.rows;
        dlg.m_copies = CopiesForPrint();
        dlg.m_startMode = job.action;
        dlg.DoModal();
        KeepCopies(dlg.m_copies);
    }
    BOOL ExportGrid(const CString& strTitle);

    // ---- state ----
    bool m_bChartMode = false;
    int m_nChartType = 0; // 0 bar, 1 pie
    int m_nTopCount = 5;
    CString m_strTopCount = u"5";
    CTime m_tmStart;
    CTime m_tmEnd;
    CString m_strPeriod = u"本月";
    int m_nVisibleRows = reportframe::kMinVisibleRows;
    long m_nRowCount = 0; // rows the last load needed: data rows and the totals row
    long m_nActiveRow = 1;
    long m_nActiveCol = 1;
    // Rows in the totals row's look besides it (a page's group rows): the highlight gives it back to them;
    // the grid's set-up empties the list.
    std::vector<long> m_groupRows;
    COLORREF m_crActiveBack = RGB(225, 235, 255);
    COLORREF m_crActiveText = RGB(60, 60, 60);
    COLORREF m_crRowBack = RGB(255, 255, 255);
    COLORREF m_crRowText = RGB(60, 60, 60);
    int m_nPrintCopies = 1;
    int m_nActionX = 10;
    bool m_bModeButtons = true;
    CString m_strWorkPath;
    CDateListDlg* m_pList = nullptr;
    HBITMAP m_hTitleStrip = nullptr;
    // Enter on one of these clicks it: the frame's drop buttons, 统计, the output and mode buttons; the page
    // adds its own and may take some out.
    std::vector<int> m_enterButtons;
    const ReportFrameIds m_ids;
    const ReportFrameVariation m_variation;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CSkinEdit m_edPeriod;
    CSkinBtn m_btnPeriodDrop;
    CDateTimeCtrl m_dtStart;
    CMyStatic m_lblTo;
    CDateTimeCtrl m_dtEnd;
    CSkinButton m_btnQuery;
    CSkinButton m_btnBack;
    CSkinButton m_btnExport;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinBtn m_btnChartMode;
    CSkinBtn m_btnListMode;
    CGrapRadioBox m_rdBar;
    CGrapRadioBox m_rdPie;
    CMyStatic m_lblTop;
    CSkinEdit m_edTop;
    CSkinBtn m_btnTopDrop;
    CMyStatic m_lblTopUnit;
    CMSChart m_chart;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBarMid;
    CSkinBtn m_btnBarDown;
    CPPToolTip m_hint;

  private:
    void Correct(bool bStart);
    void Requery();
    void PlaceQueryBar(int nWidth);
    void PlaceActionRow(int nWidth);
    void LayOutGrid(int nWidth, int nHeight);
    void LayOutChart(int nWidth, int nHeight);
    void SetModeButtonStates();
    CWnd* Control(int nId) const;

    CDialog& m_page;
    std::function<void()> m_requery;
    std::vector<ReportFilterPiece> m_filters;
    std::vector<ReportColumn> m_columns;
    int m_nHandBackId = 0; // the selector whose list has just written into it
    bool m_bOpened = false; // Open has run: the controls are bound
    CVantorWTS m_wts;
};
