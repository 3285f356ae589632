// CSellerList: the page "营业员销售统计" (dialog 359): per salesperson the sales
// amount, the discount and the amount sold over a period, with a totals row;
// "明细" opens the salesperson's bills in "销售单查询". Split by concern: the
// window, its set-up, layout, painting, pickers and keys (SellerList.cpp), the
// report and its grids (SellerListReport.cpp), printing and the export
// (SellerListPrint.cpp); the rules without a window are in SellerListRules.h.
#pragma once

#include "billlists/SellerListRules.h"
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

class CSellerList : public CDialog {
  public:
    enum { IDD = 359 };

    static constexpr int IDC_TITLE = 1587;
    static constexpr int IDC_SALESMAN_LABEL = 2432;
    static constexpr int IDC_SALESMAN = 2132;
    static constexpr int IDC_SALESMAN_PICK = 2133;
    static constexpr int IDC_PERIOD = 1493;
    static constexpr int IDC_PERIOD_PICK = 1492;
    static constexpr int IDC_FROM = 1052;
    static constexpr int IDC_TO = 1053;
    static constexpr int IDC_TO_LABEL = 1059;
    static constexpr int IDC_DATE_LABEL = 2088;
    static constexpr int IDC_STATISTICS = 1051;
    static constexpr int IDC_EXPORT = 1193;
    static constexpr int IDC_PRINT = 1990;
    static constexpr int IDC_PREVIEW = 1991;
    static constexpr int IDC_GRID = 2509;
    static constexpr int IDC_TOTAL_GRID = 2622;
    static constexpr int IDC_BAR_DOWN = 2201;
    static constexpr int IDC_BAR = 2202;
    static constexpr int IDC_BAR_UP = 2203;

    static constexpr UINT WM_GRID_ACTIVATE = 1281;
    static constexpr UINT WM_GRID_SELECT = 1290;
    static constexpr UINT WM_TIP_LINK = 1005;

    enum Column { COL_ROW = 0, COL_NAME, COL_BILL, COL_DISCOUNT, COL_SOLD, COL_DETAIL, COL_COUNT };

    explicit CSellerList(CWnd* pParent = nullptr);
    ~CSellerList() override;

    HWND Grid() const;
    HWND TotalGrid() const;

    // ---- the report (SellerListReport.cpp) ----
    void SetupGrids();
    void LoadReport();
    void HighlightActiveRow(HWND hGrid);
    void ParkActiveCell(HWND hGrid);
    // "明细" of the active row: that salesperson's bills in "销售单查询".
    void OpenSalespersonBills();
    // The salesperson edit's text turned into an operator id (bPrinting: the printing variant).
    sellerlist::Salesperson ResolveSalesperson(const CString& strName, bool bPrinting);
    void ShowUnknownSalesperson();

    // ---- printing and the export (SellerListPrint.cpp) ----
    // nStartMode 2 print, 4 preview.
    void PrintReport(int nStartMode);
    // FALSE when a request failed or the salesperson is unknown (after the notice).
    BOOL FillPrintVariables(const CString& strFrom, const CString& strTo, const CString& strName,
                            PrintVariableMap& vars, int& nRows);
    // The workbook of the reply at a path the user picks, then opened. 1 saved and
    // opened, 0 cancelled or not opened, -1 no path or not saved.
    int ExportToExcel(CString strTitle, const Json::Value& reply, CString strColumnTitles);

    // The period as the last read of the pickers left it, "%d-%02d-%02d".
    CString FromText();
    CString ToText();
    CString SalesmanText() const;

    // ---- state ----
    CString m_strPickedId; // chosen in the salesperson popup; emptied when the edit changes
    CTime m_tmFrom;
    CTime m_tmTo;
    int m_nVisibleRows = 7;
    int m_nMinRows = 7;
    long m_nHighlightRow = 1;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    int m_nGridTop = 0;
    int m_nGridWidth = 0;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;
    CSysBLL m_sysBll;
    CDateListDlg* m_pDateList = nullptr;
    CCompSelectDlg* m_pCompSelect = nullptr;
    CPPToolTip m_tooltip;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CMyStatic m_lblSalesman;
    CSkinEdit m_editSalesman;
    CSkinBtn m_btnSalesmanPick;
    CSkinEdit m_editPeriod;
    CSkinBtn m_btnPeriodPick;
    CDateTimeCtrl m_dtFrom;
    CDateTimeCtrl m_dtTo;
    CMyStatic m_lblTo;
    CMyStatic m_lblDate;
    CSkinButton m_btnStatistics;
    CSkinButton m_btnExport;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinBtn m_btnBarDown;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarUp;

    // Enter and Esc do nothing on the page; public for the tab strip and tests.
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnStatistics();
    afx_msg void OnPeriodDropDown();
    afx_msg void OnSalesmanDropDown();
    afx_msg void OnSalesmanChange();
    afx_msg void OnSalesmanKillFocus();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();
    afx_msg void OnGridButton();
    afx_msg LRESULT OnSalesmanPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridActivate(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    // SellerList.cpp
    void InitSkins();
    void Layout(int cx, int cy);
    void LayoutBar();
    void ShowSalesmanPicker(const CString& strText);
    // SellerListReport.cpp
    void ClearGrids();
    void NumberRows();

    SS_CELLTYPE m_cellType;
};
