// CProfitListDlg: the profit report 利润统计报告 (dialog 232, a page of the main
// window's tab area). Sales, cost, profit and profit rate over a period by
// partner or by product, as a summary (with a bar or pie chart of the largest
// profits) or as a detail grouped per partner or product; export and print of
// the four reports. The main window also builds it once at start-up as the
// probe of the chart control. The report frame (framework/ReportFrame.h) holds
// the period, the top-N box, the chart and the print flow; the page lays them
// out itself. One class over files:
//   ProfitListDlg.cpp        the template, the message map, the opening, the boxes and their pickers, keys
//   ProfitListDlgLayout.cpp  the grid's set-up and columns, the layout, grid or chart
//   ProfitListDlgQuery.cpp   统计, the report run with its look-ups and requests, the summary fill
//   ProfitListDlgDetail.cpp  the detail fill, the two levels, the drill-down and the row change
//   ProfitListDlgChart.cpp   the chart of the largest profits and its switches
//   ProfitListDlgPrint.cpp   printing, preview and export
// The plain rules are in ProfitRules.h.
#pragma once

#include "framework/ReportFrame.h"
#include "receivables/ProfitRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <json/value.h>

class CCompSelectDlg;
class CMVGetJsonData;
class CProdTypeSelDlg;
class CSelectDlg;

class CProfitListDlg : public CDialog {
  public:
    enum { IDD = 232 };

    // ---- controls of dialog 232 ----
    static constexpr int IDC_QUERY = 1003;
    static constexpr int IDC_PRINT = 1192;
    static constexpr int IDC_START_DATE = 1288;
    static constexpr int IDC_TOP = 1292;
    static constexpr int IDC_CHART = 1445;
    static constexpr int IDC_PIE = 1448;
    static constexpr int IDC_BAR = 1517;
    static constexpr int IDC_PREVIEW = 1530;
    static constexpr int IDC_TO_LABEL = 1532;
    static constexpr int IDC_END_DATE = 1545;
    static constexpr int IDC_CHART_MODE = 1587;
    static constexpr int IDC_TOP_LABEL = 1856;
    static constexpr int IDC_TOP_UNIT = 1857;
    static constexpr int IDC_TOP_DROP = 1858;
    static constexpr int IDC_NAME = 1859;
    static constexpr int IDC_NAME_DROP = 1860;
    static constexpr int IDC_PERIOD = 1861;
    static constexpr int IDC_PERIOD_DROP = 1862;
    static constexpr int IDC_LEVEL = 1863;
    static constexpr int IDC_GRID = 1864;
    static constexpr int IDC_SPARE_CATEGORY = 1865; // never shown
    static constexpr int IDC_SPARE_CATEGORY_DROP = 1866;
    static constexpr int IDC_VIEW_COMBO = 1867;
    static constexpr int IDC_VIEW = 1868;
    static constexpr int IDC_VIEW_DROP = 1869;
    static constexpr int IDC_TITLE = 1870;
    static constexpr int IDC_CATEGORY = 1871;
    static constexpr int IDC_BACK = 1872;
    static constexpr int IDC_EXPORT = 1873;
    static constexpr int IDC_CATEGORY_DROP = 1874;
    static constexpr int IDC_SPARE_GRID = 1912;
    static constexpr int IDC_MODE_LABEL = 2089;
    static constexpr int IDC_LIST_MODE = 2190;
    static constexpr int IDC_BAR_UP = 2206;
    static constexpr int IDC_BAR_MID = 2207;
    static constexpr int IDC_BAR_DOWN = 2208;

    static constexpr UINT WM_LIST_CHOICE = 1500;
    static constexpr UINT WM_OPEN_PERIOD = 2326; // wParam 1, lParam -1: the period texts were handed over

    static constexpr int kGridTop = 70;

    explicit CProfitListDlg(CWnd* pParent = nullptr);
    ~CProfitListDlg() override;

    // ---- the start-up probe ----
    // Set before DoModal: the window closes itself as soon as it came up.
    int m_probeOnly = 0;
    // 1 once the window and its chart exist (read after DoModal).
    int m_initialised = 0;

    // The period the main window hands over before it sends 2326 (CSysBLL::CString2LongCTime texts).
    CString m_strOpenStart;
    CString m_strOpenEnd;

    HWND Grid() const;

    // Modal (the probe): the page's template as a popup window.
    INT_PTR DoModal() override;

    // ---- the page (ProfitListDlg.cpp) ----
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The view box's text takes effect: view, category box, cue, chart label, an empty grid for the
    // current level and mode.
    void ApplyView();
    afx_msg void OnViewDrop();
    afx_msg void OnViewFocus();
    afx_msg void OnCategoryDrop();
    afx_msg void OnCategoryFocus();
    afx_msg void OnNameChange();
    afx_msg void OnNameDrop();
    afx_msg void OnNameKillFocus();
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);  // 2327
    afx_msg LRESULT OnProductsPicked(WPARAM wParam, LPARAM lParam); // 2328
    afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam);     // 1500
    afx_msg LRESULT OnOpenPeriod(WPARAM wParam, LPARAM lParam);     // 2326
    afx_msg void OnPeriodDrop();
    afx_msg void OnPeriodFocus();
    afx_msg void OnTopDrop();
    afx_msg void OnTopFocus();
    afx_msg void OnStartChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    // ---- the grid and the layout (ProfitListDlgLayout.cpp) ----
    // The standard look, the cell types, the rows, 合计, the headers, the joined totals cells and the
    // shares of the current view and level, the row numbers.
    void SetupGrid();
    void SetColumnTypes();
    // Every cell from column 1, row 1 on emptied, with the looks of a detail's group rows.
    void ClearGrid();
    // The grid sized to the page (grid top 70), or of no height with the chart.
    void LayoutGrid();
    void LayoutPage();
    void ShowGridOrChart(bool bChart);

    // ---- the report run (ProfitListDlgQuery.cpp) ----
    // 统计: the name box read, the run, product typed off.
    void Statistics();
    // The run of the current view and level; false when a look-up or request failed or the name
    // named nothing.
    bool RunStatistics();
    void FillSummary(const Json::Value& reply);
    // The rate cell red when its text starts with "-".
    void MarkNegativeRate(long nCol, long nRow);
    afx_msg void OnQuery();

    // ---- the detail (ProfitListDlgDetail.cpp) ----
    bool FillDetailGrid(const Json::Value& reply);
    void ToggleLevel();
    afx_msg void OnLevel();
    afx_msg void OnBack();
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam); // 1281
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);   // 1290
    // The row change: the row's name and its id become the name text and the key.
    void OnRowChange();

    // ---- the chart (ProfitListDlgChart.cpp) ----
    void ShowTopChart(int nTop, int nChartType);
    afx_msg void OnChartMode();
    afx_msg void OnListMode();
    afx_msg void OnBarChart();
    afx_msg void OnPieChart();
    // 0 bar, 1 pie: the radios set and the report run again.
    void ChooseChartType(int nType);

    // ---- printing and export (ProfitListDlgPrint.cpp) ----
    void PrintReport(int nAction); // 2 print, 4 preview
    BOOL BuildSummaryPrintData(int nView, const CString& strName, const CString& strStart, const CString& strEnd,
                               PrintVariableMap& vars, int& nRows);
    BOOL BuildDetailPrintData(int nView, const CString& strName, const CString& strStart, const CString& strEnd,
                              PrintVariableMap& vars, int& nRows);
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();

    // ---- state ----
    CReportFrame m_frame; // the period, top N, chart mode and type, visible rows, copies
    int m_nView = profit::kPartnerView;
    int m_nLevel = profit::kSummaryLevel;
    CString m_strName;     // the partner or product the report is limited to; empty for all
    CString m_strCategory; // the category the product view is limited to; empty for all
    CString m_strViewText = profit::kByPartner;
    // The partner and product keys: the picker's answer or a summary row's id, each kept with the
    // name it came with; a look-up sends the key only for that name.
    CString m_strPartnerKey;
    CString m_strPartnerKeyName;
    CString m_strProductKey;
    CString m_strProductKeyName;
    bool m_bProductTyped = false;
    bool m_bHasRows = false;
    long m_nUsedRows = 0;
    int m_nSummaryRows = 0;
    bool m_bExtraRowOnce = false; // the next layout may add a row (after a view change)
    bool m_bGroupLooks = false;   // the grid holds a detail's header and subtotal looks
    CCompSelectDlg* m_pPartnerPicker = nullptr;
    CSelectDlg* m_pProductPicker = nullptr;
    CProdTypeSelDlg* m_pCategoryPicker = nullptr;

    CSkinEdit m_edView;
    CSkinBtn m_btnViewDrop;
    CSkinEdit m_edCategory;
    CSkinBtn m_btnCategoryDrop;
    CSkinEdit m_edName;
    CSkinBtn m_btnNameDrop;
    CSkinButton m_btnLevel;
    CMyStatic m_lblMode;

    DECLARE_MESSAGE_MAP()

  private:
    CString BoxText(const CWnd& box) const;
    // The name box's text as the name text (its placeholders as none).
    void ReadNameBox();
    void ShowNamePicker(const CString& strKeyword);
    void ShowCategoryPicker();
    bool NamePickerShown() const;
    void HideNamePicker();
    void FreeNamePickers();
    // The look-ups of a run: the partner or product id, stopping (false) when a request failed or
    // the name names nothing.
    bool LookUpName(CMVGetJsonData& client, int& nPartnerId, int& nProductId);
    // The partner's id by name ("rec.r" on "companies", with the kept key when it came with that
    // name); 0 without a name or a record, false when the request failed.
    bool PartnerIdFor(CMVGetJsonData& client, const CString& strName, int& nPartnerId) const;
    // A print's builder of either level: the header, the look-ups, the request, the variables.
    BOOL BuildPrintData(bool bDetail, int nView, const CString& strName, const CString& strStart, const CString& strEnd,
                        PrintVariableMap& vars, int& nRows);
    // The category's id by name ("rec.r" on "ptypes"); 0 without a record, false when it failed.
    static bool LookUpCategory(CMVGetJsonData& client, const CString& strCategory, int& nCategoryId);
    // The detail of a category's products, one request per product in the order their ids came,
    // gathered into one reply (the last reply's "flds"); false when a request failed. Also the print's.
    static bool CategoryDetail(CMVGetJsonData& client, int nCategoryId, const CString& strStart, const CString& strEnd,
                               Json::Value& reply);
    // The main window's decimals and options, and the right "0100".
    profit::GridFormats Formats() const;
    void EnableOutput(bool bEnable);
    void ShowModeButtons(bool bShow);
    void SetModeLabel(const CString& strText);
    void WriteName(const CString& strText);
    // A sheet into the grid from row 2 (its totals into row 1), the rows sized once first: the
    // group rows' looks, the red rates.
    void WriteSheet(const profit::Sheet& sheet);
    bool m_bOwnWrite = false; // the page writes a box: no typing
};
