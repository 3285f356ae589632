// CCostItemListDlg: the stock ledger of one product (dialog 175), a hidden child
// page of the stock host page beside the stock statistics report. The report
// hands over a product, its period and the ids of its rows; the page shows the
// opening line, the movements and a totals row, steps through the ids, reloads,
// recalculates, exports and prints. Split by concern:
//   CostItemListDlg.cpp        the frame: set-up, the template, messages, keys, painting
//   CostItemListDlgLayout.cpp  placing the controls on every resize, the grid's set-up
//   CostItemListDlgLoad.cpp    loading a ledger, stepping, reloading, recalculating, the period
//   CostItemListDlgOutput.cpp  the export and printing
// The rules without a window are in CostItemListRules.h.
#pragma once

#include "client/PrintVariableMap.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DateTimeCtrl.h>

class CDateListDlg;
class CPrintDlg;

class CCostItemListDlg : public CDialog {
  public:
    enum { IDD = 175 };

    static constexpr int IDC_BACK = 1073;
    static constexpr int IDC_FROM_LABEL = 1074;
    static constexpr int IDC_PREV_PRODUCT = 1076;
    static constexpr int IDC_NEXT_PRODUCT = 1077;
    static constexpr int IDC_PRINT = 1078;
    static constexpr int IDC_FROM = 1084;
    static constexpr int IDC_TO_LABEL = 1085;
    static constexpr int IDC_TO = 1086;
    static constexpr int IDC_GRID = 1087;
    static constexpr int IDC_QUERY = 1192;
    static constexpr int IDC_PERIOD_DROP = 1471;
    static constexpr int IDC_PERIOD = 1507;
    static constexpr int IDC_PREVIEW = 1530;
    static constexpr int IDC_RECALC = 1587;
    static constexpr int IDC_TITLE = 1623;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;

    static constexpr UINT WM_GRID_ACTIVATE = 1281;
    static constexpr UINT WM_GRID_SELECT = 1290;
    // To the host: lParam 0 back to the report.
    static constexpr UINT WM_SHOW_LEDGER = 1134;

    explicit CCostItemListDlg(CWnd* pParent = nullptr);
    ~CCostItemListDlg() override;

    // Loads and shows the ledger of one product for the period "%d-%02d-%02d"
    // to "%d-%02d-%02d". A non-empty pIds replaces the stepping list; the
    // category and product texts are only kept for the page's own reloads; the
    // two integers are not used (the report passes 0).
    void LoadLedger(CArray<int, int>* pIds, int nProductId, CString strFrom, CString strTo, CString strCategory,
                    CString strProduct, int nUnused1, int nUnused2);

    // ---- the operations (CostItemListDlgLoad.cpp) ----
    void UpdateProductButtons();
    void OnPrevProduct();
    void OnNextProduct();
    void OnQuery();
    void OnRecalc();
    void OnPeriodDropDown();
    void OnPeriodEditFocus();
    void OnFromDateChange();
    void OnToDateChange();
    // ---- output (CostItemListDlgOutput.cpp) ----
    void OnExport();
    void OnPrint();
    void OnPreview();
    // nAction 2 print, 4 preview.
    void PrintLedger(int nAction);
    // The designer set up for the action; FALSE when a request failed or a
    // print has nothing to print (after the notice).
    BOOL PreparePrint(int nAction, CPrintDlg& dlg);
    // The designer given the map; a print of no lines tells "没有打印内容！" and
    // answers FALSE, a preview goes on without lines.
    static BOOL SetUpDesigner(int nAction, const PrintVariableMap& vars, int nRows, CPrintDlg& dlg);
    // FALSE when a request failed; nRows 0 for a null ledger, else 1 + the movements.
    BOOL FillPrintVariables(PrintVariableMap& vars, int& nRows);
    void OnBack();
    // ---- the grid and layout (CostItemListDlgLayout.cpp) ----
    void InitGrid();
    void SetColumnTypes();
    void ShowControls();
    void OnGridCellNotify();
    HWND Grid() const;

    // ---- state ----
    CTime m_fromDate;
    CTime m_toDate;
    CString m_periodName;
    int m_productId = 0;
    CArray<int, int> m_productIds;
    CString m_categoryText;
    CString m_productText;
    CString m_productName;
    int m_minRows = 13;
    int m_visibleRows = 15;
    int m_usedRows = 15;
    CDateListDlg* m_periodPopup = nullptr;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CSkinEdit m_editPeriod;
    CSkinBtn m_btnPeriodDrop;
    CDateTimeCtrl m_dtFrom;
    CDateTimeCtrl m_dtTo;
    CMyStatic m_lblTo;
    CSkinButton m_btnQuery;
    CSkinButton m_btnPrev;
    CSkinButton m_btnNext;
    CSkinButton m_btnBack;
    CSkinButton m_btnExport;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinButton m_btnRecalc;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;

    // Esc and Enter never close the page; public for the host and tests.
    BOOL PreTranslateMessage(MSG* pMsg) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPeriodSetFocus();
    afx_msg void OnFromChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnToChange(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    void ReadControls();
    void WriteControls();
    void Layout(int cx, int cy);
    void ShowScrollBar();
    void NumberRows();
    void ClearDataCells();
    void StepTo(int nProductId);
    void DestroyPeriodPopup();

    SS_CELLTYPE m_cellType;
};
