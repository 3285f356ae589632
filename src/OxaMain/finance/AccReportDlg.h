// CAccReportDlg: the fund statistics report 资金统计报告 (dialog 243, a page of
// the main window's tab area). Income and expense per item over a period, for
// one kind and one item or all; a total line drills into the item's records;
// for one kind the totals show as a bar or pie chart of the largest items;
// export and print of either view. The report frame (framework/ReportFrame.h)
// gives the query bar, the grid, the chart, the keys and the print flow. One
// class over files:
//   AccReportDlg.cpp        the template, the message map, the opening, the kind and item filters, keys, painting
//   AccReportDlgQuery.cpp   the query, the rows of both views, the drill-down and the way back
//   AccReportDlgChart.cpp   the chart and its switches
//   AccReportDlgOutput.cpp  printing, preview and export
// The plain rules are in AccReportRules.h.
#pragma once

#include "framework/ReportFrame.h"

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <json/value.h>

class CMVGetJsonData;
class CProjectTypeSelDlg;
namespace accreport {
struct DetailView;
}

class CAccReportDlg : public CDialog {
  public:
    enum { IDD = 243 };

    // ---- controls of dialog 243 ----
    static constexpr int IDC_TITLE = 1192;
    static constexpr int IDC_BACK = 1914;
    static constexpr int IDC_KIND = 1915;
    static constexpr int IDC_KIND_DROP = 1916;
    static constexpr int IDC_ITEM = 1917;
    static constexpr int IDC_ITEM_DROP = 1918;
    static constexpr int IDC_PERIOD = 1919;
    static constexpr int IDC_PERIOD_DROP = 1920;
    static constexpr int IDC_START_DATE = 1921;
    static constexpr int IDC_TO_LABEL = 1922;
    static constexpr int IDC_END_DATE = 1923;
    static constexpr int IDC_GRID = 1924;
    static constexpr int IDC_PRINT = 1925;
    static constexpr int IDC_PREVIEW = 1926;
    static constexpr int IDC_EXPORT = 1927;
    static constexpr int IDC_CHART_MODE = 1928;
    static constexpr int IDC_QUERY = 1929;
    static constexpr int IDC_TOP = 1930;
    static constexpr int IDC_TOP_DROP = 1931;
    static constexpr int IDC_TOP_LABEL = 1932;
    static constexpr int IDC_TOP_UNIT = 1933;
    static constexpr int IDC_CHART = 1445;
    static constexpr int IDC_LIST_MODE = 1530;
    static constexpr int IDC_BAR = 1544;
    static constexpr int IDC_PIE = 1633;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR_MID = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;

    // The grid's columns: the totals view's and the detail view's.
    static constexpr long kColItem = 1, kColIn = 2, kColOut = 3, kColBalance = 4, kColKind = 5, kColItemId = 7;
    static constexpr long kColAction = 10, kColumnCount = 10;
    static constexpr long kColDate = 1, kColCode = 2, kColRemark = 3, kColCompany = 4, kColDetailItem = 5;
    static constexpr long kColAmount = 6, kColDetailKind = 7;

    static constexpr UINT WM_LIST_CHOICE = 1500;

    explicit CAccReportDlg(CWnd* pParent = nullptr);
    ~CAccReportDlg() override;

    HWND Grid() const;

    // ---- the page (AccReportDlg.cpp) ----
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The opening and every kind choice: the operator's switch [QUERYALLACC] SHOWACCGROUPDATA of
    // "\UserCfg\SysSetting.ini" read ("1" alone sets the group-data flag, which nothing clears while the
    // page lives), then the query.
    void ApplyGroupDataSwitch();
    // The kind list (kind 3, or 4 in the detail view and in chart mode), the item edit emptied first.
    void OpenKindList();
    // The item picker under the item edit for the current kind.
    void OpenItemPicker();
    afx_msg void OnKindDrop();
    afx_msg void OnKindFocus();
    afx_msg void OnKindChange();
    afx_msg void OnItemDrop();
    afx_msg void OnItemFocus();
    afx_msg LRESULT OnItemPicked(WPARAM wParam, LPARAM lParam); // 2340
    afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam); // 1500
    afx_msg void OnPeriodDrop();
    afx_msg void OnPeriodFocus();
    afx_msg void OnTopDrop();
    afx_msg void OnTopFocus();
    afx_msg void OnStartChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDateSetFocus(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    // ---- the query, the rows, the drill-down (AccReportDlgQuery.cpp) ----
    // 统计: the filters and the period as the controls hold them, then the load of the current view.
    void QueryReport();
    // Clears and sets up the grid for the view, asks the service and fills the rows; false when a request
    // failed (the grid stays cleared).
    bool LoadReport(const CString& strKind, const CString& strItem);
    // The detail's records are counted by nDetailKind (accreport::DetailKind).
    void FillRows(const Json::Value& reply, int nDetailKind);
    // The detail view's lines from row 2 and its total in row 1 of the frame's grid, its rows made first;
    // a kind text, when given, goes beside every line (column 7). The number of lines.
    static long ShowDetailLines(CReportFrame& frame, const accreport::DetailView& view,
                                const CString& strKind = CString());
    // The item named strItem ("rec.r" of "projects", the picked id asked first when above 0): its id and
    // kind, -1 and 0 when none is named or the service holds none. False when the request failed.
    static bool LookUpItem(CMVGetJsonData& client, int nPickedId, const CString& strItem, int& nId, int& nKind);
    void SetUpView();
    // The active row's item in the detail view; a row without an item shows the hint.
    void OnDrillDown();
    // 返回: the totals of every kind and item, the drilled row active again.
    void OnBack();
    afx_msg void OnQuery();
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam); // 1281
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);   // 1290
    afx_msg void OnGridButton();                                  // the 明细 button cells

    // ---- the chart (AccReportDlgChart.cpp) ----
    // The largest items of the kind, asked of the service again; hidden when there is nothing to draw.
    void DrawChart();
    afx_msg void OnChartMode();
    afx_msg void OnListMode();
    afx_msg void OnBarChart();
    afx_msg void OnPieChart();

    // ---- printing and export (AccReportDlgOutput.cpp) ----
    // The job of the current view; false (nothing printed) when a request failed or no row came.
    bool PreparePrint(int nAction, ReportPrintJob& job);
    void PrintReport(int nAction); // 2 print, 4 preview
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();

    // ---- state ----
    CReportFrame m_frame;
    int m_nMode = 1;                    // 1 the totals per item, 2 the detail of one item
    CString m_strKind = u"全部";        // the kind edit at the last query
    CString m_strItem = u"全部项目";    // the item edit at the last query
    CString m_strPickedItemId;          // the picker's choice or the drilled line's item
    int m_nSummaryRows = 0;             // data rows of the last load (limits the chart)
    long m_nDrillRow = 0;               // the active row after the next load
    // Held for the detail's sizing by three rows a record; the detail is sized as without it.
    BOOL m_bGroupData = FALSE;
    CProjectTypeSelDlg* m_pItemPicker = nullptr;

    CSkinEdit m_edKind;
    CSkinBtn m_btnKindDrop;
    CSkinEdit m_edItem;
    CSkinBtn m_btnItemDrop;

    DECLARE_MESSAGE_MAP()

  private:
    CString KindText() const; // the kind edit, its placeholder as none
    CString ItemText() const; // the item edit, its placeholder as none
    void ShowModeButtonsForKind();
};
