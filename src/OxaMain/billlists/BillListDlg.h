// CBillListDlg: the list of saved sales or purchase bills, the list page of
// CBillMainDlg (dialog 275). A filter bar (partner or search text, period), the
// bill grid with a totals line, row buttons to delete or change a bill, and
// printing of the list. Split by concern: the window, its set-up, layout and
// painting (BillListDlg.cpp), the query and the grid (BillListDlgGrid.cpp),
// the filter bar and keys (BillListDlgFilter.cpp), the row actions and
// printing (BillListDlgActions.cpp), the export of the bills' item lines
// (BillListDlgExport.cpp).
#pragma once

#include "client/PrintVariableMap.h"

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

class CCompSelectDlg;
class CDateListDlg;

class CBillListDlg : public CDialog {
  public:
    enum { IDD = 275 };

    static constexpr int IDC_TITLE = 2183;
    static constexpr int IDC_PARTNER_LABEL = 2106;
    static constexpr int IDC_PARTNER = 2107;
    static constexpr int IDC_PARTNER_PICK = 2108;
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
    static constexpr int IDC_GRID = 2118;
    static constexpr int IDC_TOTAL_GRID = 2119;
    static constexpr int IDC_SCROLL_UP = 2194;
    static constexpr int IDC_SCROLL_BAR = 1530;
    static constexpr int IDC_SCROLL_DOWN = 1587;

    // Grid notifications as this page takes them.
    static constexpr UINT WM_GRID_ACTIVATE = 1281; // a double click: open the bill
    static constexpr UINT WM_GRID_SELECT = 1290;   // a cell selected
    static constexpr UINT WM_GRID_FOCUS = 1315;
    static constexpr UINT WM_PERIOD_CHOSEN = 1500;
    static constexpr UINT WM_TIP_LINK = 1005;

    enum Column {
        COL_ROW = 0,
        COL_DATE,
        COL_CODE,
        COL_PARTNER,
        COL_BILL_AMT,
        COL_DISC_AMT,
        COL_PAY_AMT,
        COL_ACCOUNT,
        COL_REMARK,
        COL_MAKER,
        COL_ID,
        COL_ORDER_CODE,
        COL_SALESMAN,
        COL_DELETE,
        COL_CHANGE,
        COL_COUNT
    };

    explicit CBillListDlg(CWnd* pParent = nullptr);
    ~CBillListDlg() override;

    bool IsSaleMode() const { return m_strMode == u"销售"; }
    bool IsPurchaseMode() const { return m_strMode == u"进货"; }

    // ---- the query and the grid (BillListDlgGrid.cpp) ----
    void LoadList();
    void HighlightCurrentRow();
    // Purchase amounts are hidden in purchase mode without right "0100".
    bool AmountsHidden() const;
    HWND BillGrid() const;
    HWND TotalGrid() const;

    // ---- the filter bar (BillListDlgFilter.cpp) ----
    void ReadFilter();
    void Search();
    void ShowPartnerPicker(const CString& strText);
    void HidePartnerPicker();
    void ShowPeriodList();
    // A date changed by hand: out-of-range years corrected, the other date
    // moved when the period would run backwards.
    static void CorrectDates(CTime& changed, CTime& other, bool bChangedIsFrom);

    // ---- row actions and printing (BillListDlgActions.cpp) ----
    void OpenBillOfActiveRow();
    void DeleteBill(long nRow, int nId);
    void ChangeBill(long nRow, int nId);
    // nStartMode 2 print, 4 preview.
    void PrintList(int nStartMode);
    // The print variables of the list; FALSE when the shop cannot be read.
    BOOL FillPrintVariables(const CString& strFrom, const CString& strTo, PrintVariableMap& vars, int& nRows);

    // ---- the export (BillListDlgExport.cpp) ----
    // Queries the list again and exports it in the layout of the mode and options.
    void ExportBills();
    // The item lines of every bill of the result set into a workbook at a path the
    // user picks, then opened. 1 saved and opened, 0 cancelled or not opened, -1
    // no path, a bill or its sale order unreadable, or the file not saved.
    // nLayout 1 to 8, nBillKind 2 sales, 1 purchases.
    int ExportBillDetailsToExcel(CString strBaseName, Json::Value bills, CString strHeader, int nLayout,
                                 int nBillKind);

    // ---- state ----
    CString m_strPartnerId; // picked in the partner picker; emptied when the text changes
    CTime m_tmFrom;
    CTime m_tmTo;
    CString m_strMode = u"单据类型";
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;
    CCompSelectDlg* m_pCompSelect = nullptr;
    CDateListDlg* m_pDateList = nullptr;
    int m_nVisibleRows = 14;
    int m_nMinRows = 14;
    int m_nGridWidth = 0;
    int m_nBottomMargin = 36;
    int m_nGridTop = 73;
    CString m_strSearch;
    CString m_strFromText;
    CString m_strToText;
    CString m_strCue;
    CSysBLL m_sysBll;
    long m_nHighlightRow = 1;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    CPPToolTip m_tooltip;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CMyStatic m_lblPartner;
    CSkinEdit m_editPartner;
    CSkinBtn m_btnPartnerPick;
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
    CSkinBtn m_btnScrollUp;
    CSkinBtn m_btnScrollBar;
    CSkinBtn m_btnScrollDown;

    // Keys of the page; public for the tab strip and tests.
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPartnerChange();
    afx_msg void OnPartnerKillFocus();
    afx_msg void OnPartnerPick();
    afx_msg void OnPeriodSetFocus();
    afx_msg void OnPeriodPick();
    afx_msg void OnFromDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnQuery();
    afx_msg void OnBack();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();
    afx_msg void OnGridButton();
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridFocus(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPeriodChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // BillListDlg.cpp
    void InitGrids();
    void InitSkins();
    void InitPeriod();
    void LayoutControls(int cx, int cy);
    void LayoutScrollBar();
    void ApplyColumnWidths();
    // BillListDlgGrid.cpp
    void FillRow(long nRow, const Json::Value& row, const CString& strFields, double sums[3]);
    void ClearGrids();
    void NumberRows();
    void SetActiveRow(HWND hGrid, long nRow);
    // BillListDlgFilter.cpp
    void OnDateChange(bool bFrom);
    bool IsNoPartnerText(const CString& strText) const;
    // BillListDlgActions.cpp
    void ShowRightTip(long nCol, long nRow, const char16_t* text);
    bool IsLinkedToCashRegister(int nId);
    CString RightCode(const char16_t* sale, const char16_t* purchase) const;

    SS_CELLTYPE m_cellType;
};
