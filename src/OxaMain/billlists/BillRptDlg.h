// CBillRptDlg: the summary page of the sales or purchase statistics report
// (dialog 329), a page of CBillRptMain. For a period and optionally one partner
// it totals every product's quantity and amount, shows the period's bill
// discounts as one line and the net total on top, and hands a product, or the
// whole report, to the detail page. Split by concern: the window, its set-up,
// layout, painting, filters and keys (BillRptDlg.cpp), the query and the grid
// (BillRptDlgQuery.cpp), printing and the export (BillRptDlgOutput.cpp).
#pragma once

#include "billlists/BillRptRules.h"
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

class CBillRptDlg : public CDialog {
  public:
    enum { IDD = 329 };

    static constexpr int IDC_TITLE = 2510;
    static constexpr int IDC_PARTNER_LABEL = 2484;
    static constexpr int IDC_PARTNER = 2485;
    static constexpr int IDC_PARTNER_PICK = 2498;
    static constexpr int IDC_DATE_LABEL = 2499;
    static constexpr int IDC_PERIOD = 2488;
    static constexpr int IDC_PERIOD_PICK = 2500;
    static constexpr int IDC_FROM_LABEL = 2505;
    static constexpr int IDC_FROM = 2504;
    static constexpr int IDC_TO_LABEL = 2492;
    static constexpr int IDC_TO = 2506;
    static constexpr int IDC_RUN = 2483;
    static constexpr int IDC_PRINT = 2507;
    static constexpr int IDC_PREVIEW = 2508;
    static constexpr int IDC_EXPORT = 2482;
    static constexpr int IDC_EXPAND = 2519;
    static constexpr int IDC_SCROLL_UP = 2511;
    static constexpr int IDC_SCROLL_BAR = 2512;
    static constexpr int IDC_SCROLL_DOWN = 2513;
    static constexpr int IDC_GRID = 2479;

    static constexpr UINT WM_PAGE_SWITCH = 2326;
    static constexpr UINT WM_GRID_ACTIVATE = 1281; // a double click
    static constexpr UINT WM_GRID_SELECT = 1290;   // a click
    static constexpr UINT WM_TIP_LINK = 1005;

    static constexpr int kHeaderHeight = 26;
    static constexpr int kRowHeight = 23;

    explicit CBillRptDlg(CWnd* pParent = nullptr);
    ~CBillRptDlg() override;

    bool IsSaleMode() const { return m_strMode == u"销售"; }
    bool IsPurchaseMode() const { return m_strMode == u"进货"; }
    HWND Grid() const;
    const billrpt::Columns& Cols() const { return m_columns; }

    // ---- the query and the grid (BillRptDlgQuery.cpp) ----
    void RunReport();
    void FillGrid(const Json::Value& reply);
    void HighlightActiveRow();
    void LayoutColumns();
    void ShowPartnerPicker(const CString& strFilter);
    void HidePopups();
    void ShowCellTip(const CString& strText, long nCol, long nRow);

    // ---- printing and the export (BillRptDlgOutput.cpp) ----
    // nAction 2 prints, 4 previews.
    void PrintReport(int nAction);
    // nKind 1 purchases, 2 sales; false when a request failed.
    BOOL FillPrintVariables(int nKind, const CString& strPartner, const CString& strFrom, const CString& strTo,
                            PrintVariableMap& vars, int& nRows);
    afx_msg void OnExport();
    // The title the export proposes (the saving is the grid helper's).
    CString ExportTitle() const;

    // ---- state ----
    CString m_strPartnerId; // picked in the partner popup; emptied by every edit of the partner text
    CTime m_tmFrom;
    CTime m_tmTo;
    CString m_strMode;
    CCompSelectDlg* m_pCompSelect = nullptr;
    CDateListDlg* m_pDateList = nullptr;
    SS_CELLTYPE m_cellType;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;
    long m_nHighlightRow = 0;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    CPPToolTip m_cellTip;
    CPPToolTip m_hintTip;
    int m_nGridTop = 80;
    int m_nBottomMargin = 10;
    int m_nVisibleRows = 16;
    int m_nMinRows = 16;
    int m_nColumnCount = 5; // the last column's index
    int m_nWidthBase = 0;
    CString m_strReportPartner;
    CString m_strReportFrom;
    CString m_strReportTo;
    CSysBLL m_sysBll;
    CString m_strCue;
    long m_nDiscountRow = 0;
    bool m_bHasRows = false;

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
    CSkinButton m_btnRun;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinButton m_btnExport;
    CSkinButton m_btnExpand;
    CSkinBtn m_btnScrollUp;
    CSkinBtn m_btnScrollBar;
    CSkinBtn m_btnScrollDown;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Handlers, public for the tests that drive the page without a mouse.
    afx_msg void OnPartnerChange();
    afx_msg void OnRun();
    afx_msg void OnExpandDetail();
    afx_msg void OnGridButton();
    afx_msg LRESULT OnGridSelect(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridActivate(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFromDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToDateChange(NMHDR* pNMHDR, LRESULT* pResult);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPartnerKillFocus();
    afx_msg void OnPartnerPick();
    afx_msg void OnPeriodSetFocus();
    afx_msg void OnPeriodPick();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    DECLARE_MESSAGE_MAP()

  private:
    // BillRptDlg.cpp
    void InitTitle();
    void InitSkins();
    void InitGrid();
    void ShowPeriodList();
    void OnDateChange(bool bFrom);
    void ShowStartHint();
    // BillRptDlgQuery.cpp
    void ClearReport();
    void EnableOutput(bool bEnable);
    void SendDetailRequest(const CString& strRequest);
    bool PartnerExists(const CString& strPartner, bool& bFound);
    billrpt::StatQuery ReportQuery() const;

    billrpt::Columns m_columns;
};
