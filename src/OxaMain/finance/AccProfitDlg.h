// CAccProfitDlg: the business performance report 经营业绩报告 (dialog 358, a
// page of the main window's tab area). For a period: the sales revenue and the
// other income items, the cost of sales, the operating expense items and the
// net profit; an item row opens its entries (the detail view), the cost-of-sales
// row the profit report of the period; export and print of either view. The
// report frame (framework/ReportFrame.h) gives the query bar, the grid, the keys
// and the print flow. The page reads nothing until 统计 is pressed. One class
// over files:
//   AccProfitDlg.cpp        the template, the message map, the opening, the period, keys, painting
//   AccProfitDlgQuery.cpp   the grid of both views, the query and its rows, opening a row, the way back
//   AccProfitDlgOutput.cpp  printing, preview and export
// The plain rules are in AccProfitRules.h.
#pragma once

#include "framework/ReportFrame.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <json/value.h>

class CAccProfitDlg : public CDialog {
  public:
    enum { IDD = 358 };

    // ---- controls of dialog 358 ----
    static constexpr int IDC_TITLE = 1870;
    static constexpr int IDC_PERIOD = 2619;
    static constexpr int IDC_PERIOD_DROP = 2620;
    static constexpr int IDC_START_DATE = 1424;
    static constexpr int IDC_TO_LABEL = 2621;
    static constexpr int IDC_END_DATE = 1421;
    static constexpr int IDC_QUERY = 1587;
    static constexpr int IDC_BACK = 2603;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_PRINT = 2429;
    static constexpr int IDC_PREVIEW = 1192;
    static constexpr int IDC_GRID = 2509;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR_MID = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;

    // The summary's columns.
    static constexpr long kColGroup = 1, kColItem = 2, kColIn = 3, kColOut = 4, kColBalance = 5, kColCategory = 6;
    static constexpr long kColKey = 8, kColAction = 10, kColumnCount = 10;
    // The detail's columns.
    static constexpr long kColDate = 1, kColCode = 2, kColRemark = 3, kColCompany = 4, kColDetailItem = 5;
    static constexpr long kColAmount = 6, kColDetailCategory = 7; // as the fund statistics' detail

    explicit CAccProfitDlg(CWnd* pParent = nullptr);

    HWND Grid() const;

    // ---- the page (AccProfitDlg.cpp) ----
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The query bar, the button row (返回 and the rights' buttons from the button-row origin) and the grid.
    void LayoutGrid();
    afx_msg void OnPeriodDropDown();
    afx_msg void OnStartDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();

    // ---- the grid, the query, opening a row (AccProfitDlgQuery.cpp) ----
    // The headers, widths and cell types of the current view.
    void SetupGridColumns();
    void SetupCellTypes();
    // 统计: the dates as the pickers hold them, then the query of the current view.
    afx_msg void OnStatistics();
    // Fills the grid of the current view; a failed request leaves it cleared and set up, the buttons and
    // the active cell as they were.
    void QueryReport(const CString& strCategory, const CString& strItem, const CString& strFrom, const CString& strTo);
    // The item's entries, the profit report for the cost of sales, or the hint for a row without an item.
    void OpenRow();
    // 返回: the summary for the current dates.
    afx_msg void OnBack();
    afx_msg LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam); // 0x501
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);    // 0x50A
    afx_msg void OnGridButton();                                  // the 明细 button cells

    // ---- printing and export (AccProfitDlgOutput.cpp) ----
    void PrintReport(int nAction); // 2 print, 4 preview
    // The print variables of the view for the texts given, asked of the service again; FALSE when a
    // request failed. nLines counts the lines put.
    BOOL FillSummaryPrintData(const CString& strCategory, const CString& strItem, const CString& strFrom,
                              const CString& strTo, PrintVariableMap& vars, int& nLines);
    BOOL FillDetailPrintData(const CString& strCategory, const CString& strItem, const CString& strFrom,
                             const CString& strTo, PrintVariableMap& vars, int& nLines);
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();

    // ---- state ----
    CReportFrame m_frame;  // the dates, the period, the visible and needed rows, the print page count
    int m_nViewMode = 1;   // 1 the summary, 2 the entries of one item
    CString m_strCategory; // column 6 of the row last opened
    CString m_strItem;     // column 2 of the row last opened
    long m_nRememberedCol = 0;
    long m_nRememberedRow = 0;

    DECLARE_MESSAGE_MAP()

  private:
    void FillSummaryRows(const Json::Value& reply);
    void FillDetailRows(const Json::Value& reply, const CString& strCategory, const CString& strItem);
    void OpenProfitReportOfPeriod();
    void EnterDetailView();
};
