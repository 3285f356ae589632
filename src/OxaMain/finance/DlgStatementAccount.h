// CDlgStatementAccount: the statement of account (dialog 311), a page of the
// main window's tab area in two modes, 应收对账单 of one customer and 应付对账单
// of one supplier: for a period, the opening balance, every bill that moved the
// partner's balance with the product lines of its sales and purchase bills, the
// balance after each bill and the totals. Split by concern:
//   DlgStatementAccount.cpp        the window: template, set-up, grid, layout, period, keys, painting
//   DlgStatementAccountQuery.cpp   the partner box, the partner check and the build of the statement
//   DlgStatementAccountOutput.cpp  printing, preview and the export
// The report pages' frame (framework/ReportFrame.h) holds the title, the period
// with its pickers, 统计, the output buttons, the drawn scroll bar and the hint;
// the statement lays them out itself. The rules without a window are in
// StatementRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "finance/StatementRules.h"
#include "framework/ReportFrame.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

class CCompSelectDlg;

class CDlgStatementAccount : public CDialog {
  public:
    enum { IDD = 311 };

    static constexpr int IDC_CAPTION = 1587;
    static constexpr int IDC_PARTNER_LABEL = 2432;
    static constexpr int IDC_PARTNER = 2132;
    static constexpr int IDC_PARTNER_DROP = 2133;
    static constexpr int IDC_DATE_LABEL = 2088; // "日期：", hidden
    static constexpr int IDC_PERIOD = 1493;
    static constexpr int IDC_PERIOD_DROP = 1492;
    static constexpr int IDC_START_DATE = 1052;
    static constexpr int IDC_TO_LABEL = 1059;
    static constexpr int IDC_END_DATE = 1053;
    static constexpr int IDC_STATISTICS = 1051;
    static constexpr int IDC_EXPORT = 1193;
    static constexpr int IDC_PRINT = 1990;
    static constexpr int IDC_PREVIEW = 1991;
    static constexpr int IDC_GRID = 1055;
    static constexpr int IDC_BAR_UP = 2203;
    static constexpr int IDC_BAR = 2202;
    static constexpr int IDC_BAR_DOWN = 2201;

    // From the customer and supplier lists: wParam the page title, lParam a partner's name.
    static constexpr UINT WM_OPEN_STATEMENT = 2365;

    // strMode "应付" makes the payable statement, any other text the receivable one.
    explicit CDlgStatementAccount(const CString& strMode, CWnd* pParent = nullptr);
    ~CDlgStatementAccount() override;

    HWND StatementGrid() const;
    int Mode() const { return m_nMode; }
    const statement::ModeTexts& Texts() const { return statement::TextsOf(m_nMode); }

    // ---- the page's operations ----
    // The partner box checked, then BuildStatement; without a partner, the balloon.
    void QueryStatement();
    // The grid rebuilt from scratch for the partner and the period.
    void BuildStatement();
    // nAction 2 prints, 4 previews, what the grid holds.
    void PrintStatement(int nAction);
    // The variables of the grid's statement over the frame's period; FALSE when the shop's record
    // cannot be read. No entry (nEntries 0) when the grid holds no statement.
    BOOL BuildPrintVariables(const CString& strPartner, PrintVariableMap& vars, int& nEntries, int nMode);
    // The controls placed and the grid sized to the page.
    void LayoutPage();

    // ---- state ----
    int m_nMode = statement::kReceivable; // before the frame, which takes the mode's texts
    CReportFrame m_frame;                 // the period lives there (m_tmStart, m_tmEnd, m_strPeriod)
    CString m_strPartnerId;               // the picker's choice; emptied by a change of the partner box
    CCompSelectDlg* m_pPartnerPicker = nullptr;
    int m_nVisibleRows = 16; // grid rows that fit on the page
    int m_nDataRows = 0;     // grid rows the last build needs
    long m_nTotalsRow = 0;   // the row that carries the totals look; 0 none
    int m_nBuiltRows = 0;    // bill rows and lines the last build wrote, from row 2 on
    HBITMAP m_hBandSkin = nullptr;
    CPPToolTip m_partnerBalloon; // "请选择客户！" / "请选择供应商！"
    CVantorWTS m_wts;

    CSkinBtn m_btnPartnerDrop;
    CMyStatic m_lblPartner, m_lblDate;
    CSkinEdit m_edPartner;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the window (DlgStatementAccount.cpp) ----
    void SetUpGrid();
    // The grid's row count, every row header numbered from 1.
    void SetGridRows(long nRows);
    void PlaceGridBar();
    afx_msg void OnStatistics();
    afx_msg void OnPeriodList();
    afx_msg void OnPeriodSetFocus();
    afx_msg LRESULT OnListChoice(WPARAM wParam, LPARAM lParam); // 1500
    afx_msg void OnStartDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // 1281
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);       // 1290
    afx_msg LRESULT OnGridKey(WPARAM wParam, LPARAM lParam);         // 1302
    afx_msg void OnGridButton();
    afx_msg void OnGridKillFocus();

    // ---- the partner box and the build (DlgStatementAccountQuery.cpp) ----
    void ShowPartnerPicker(const CString& strFilter);
    bool PartnerPickerShown() const;
    void ShowPartnerBalloon();
    void ClearGrid();
    void WriteSheetRow(long nRow, const statement::SheetRow& row);
    void FinishBuild(long nTotalsRow, const statement::SheetRow& totals);
    afx_msg void OnPartnerDrop();
    afx_msg void OnPartnerChange();
    afx_msg void OnPartnerKillFocus();
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam); // 2327
    afx_msg LRESULT OnOpenStatement(WPARAM wParam, LPARAM lParam); // 2365

    // ---- printing and the export (DlgStatementAccountOutput.cpp) ----
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();

    DECLARE_MESSAGE_MAP()
};
