// CAccBillQeuryDlg: the receipt (mode 1) and payment (mode 0) bill lists
// 收款单查询 / 付款单查询 (dialog 354). One class over two files: the page, the
// grids, the query, the row buttons and the hand-over of 修改 to the entry page
// (AccBillQeuryDlg.cpp); the print, preview and export (…Output.cpp). The plain
// rules in AccBillQueryRules.h.
#pragma once

#include "client/PrintVariableMap.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

class CDateListDlg;

// The list grid's columns (0 is the row header).
namespace billquerycol {
constexpr long kDate = 1;    // 单据日期
constexpr long kCode = 2;    // 单据编号
constexpr long kPartner = 3; // 客户 / 供应商
constexpr long kAccount = 4; // 账户名称, not filled
constexpr long kBank = 5;    // 银行账号, not filled
constexpr long kAmount = 6;  // 收款金额 / 付款金额
constexpr long kRemark = 7;  // 说明
constexpr long kDelete = 8;  // 操作: 删除
constexpr long kChange = 9;  // 修改
constexpr long kMd = 10;     // the bill's id, hidden
constexpr long kCount = 10;
} // namespace billquerycol

class CAccBillQeuryDlg : public CDialog {
  public:
    enum { IDD = 354 };

    static constexpr int IDC_TITLE = 2602;
    static constexpr int IDC_SEARCH = 1002;
    static constexpr int IDC_PARTNER_LABEL = 2593;
    static constexpr int IDC_DATE_LABEL = 1022;
    static constexpr int IDC_PERIOD = 2594;
    static constexpr int IDC_PERIOD_PICK = 2595;
    static constexpr int IDC_FROM_LABEL = 2596;
    static constexpr int IDC_FROM = 2597;
    static constexpr int IDC_TO_LABEL = 2598;
    static constexpr int IDC_TO = 2599;
    static constexpr int IDC_QUERY = 1530;
    static constexpr int IDC_BACK = 2603;
    static constexpr int IDC_PRINT = 1440;
    static constexpr int IDC_PREVIEW = 2601;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_LIST_GRID = 1563;
    static constexpr int IDC_TOTAL_GRID = 1564;
    static constexpr int IDC_BAR_UP = 1587;
    static constexpr int IDC_BAR = 1589;
    static constexpr int IDC_BAR_DOWN = 1588;

    // Grid notifications, each with the grid's control id in wParam.
    static constexpr UINT WM_GRID_CLICK = SSM_CLICK;
    static constexpr UINT WM_GRID_ROW_CHANGE = SSM_LEAVECELL;
    static constexpr UINT WM_PERIOD_CHOSEN = 1500;
    // To the receipt and payment entry page: wParam 3, lParam "number|partner|md".
    static constexpr UINT WM_PAGE_LINK = 2062;

    explicit CAccBillQeuryDlg(int nMode, CWnd* pParent = nullptr);
    ~CAccBillQeuryDlg() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL DestroyWindow() override;

    int m_nMode = 1; // 1 receipts, 0 payments
    // "project_id" of the mode: 3 receipts, 4 payments.
    int KindValue() const;

    // ---- the list (AccBillQeuryDlg.cpp) ----
    void QueryBills();
    void SetupGrids();
    void SetupLook();
    // The refusal balloon beside a cell; the cell goes back to the row header.
    void ShowGridTip(const CString& strText, long nCol, long nRow);
    void DeleteBill(long nRow);
    void ChangeBill(long nRow);
    // The controls into the dates and the search text below.
    void ReadControls();
    HWND ListGrid() const;
    HWND TotalGrid() const;
    void HidePeriodPopup();

    // ---- printing and export (AccBillQeuryDlgOutput.cpp) ----
    // nAction 2 prints, 4 previews.
    void PrintBills(int nAction);
    BOOL FillPrintData(int nKind, const CString& strSearch, const CString& strFrom, const CString& strTo,
                       PrintVariableMap& vars, int& nRows);
    void ExportBills();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnQuery();
    afx_msg void OnBack();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();
    afx_msg void OnPeriodDropDown();
    afx_msg void OnStartDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridButton();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridRowChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPeriodChosen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  public:
    // ---- state ----
    CString m_strCue;
    CTime m_tmFrom;
    CTime m_tmTo;
    CString m_strSearch; // as the last ReadControls cleaned it
    CString m_strFrom;   // "%Y-%m-%d"
    CString m_strTo;
    long m_nCurrentRow = 1;
    int m_nVisibleRows = 10;
    static constexpr int kMinVisibleRows = 10;
    static constexpr int kInitialRows = 12;
    int m_nGridTop = 74;
    int m_nGridWidth = 0;
    // The rows the last answer filled; the rows below hold no bill.
    long m_nFilledRows = 0;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    COLORREF m_crCurrentBack = 0xFFEBE1;
    COLORREF m_crCurrentText = 0x3C3C3C;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CSkinEdit m_editSearch;
    CMyStatic m_lblPartner;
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
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;
    CPPToolTip m_tooltip;
    CDateListDlg* m_pPeriodList = nullptr;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;

  private:
    void LayoutControls(int cx, int cy);
    void ApplyColumnWidths();
    void NumberRows();
    void PaintCurrentRow();
    // The cells of one bill, its buttons with them.
    void SetBillButtons(long nFirst, long nLast);

    SS_CELLTYPE m_cellType;
};
