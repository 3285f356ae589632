// The detail page of the sales or purchase statistics report (dialog 330): the
// bill lines behind one product of the summary, or behind all of them. The
// container hands it a StatDetailRequest text and asks it to load. Split by
// concern: the window, its set-up, layout and painting (BillRptDetail.cpp),
// the load and the grid (BillRptDetailLoad.cpp), printing, export and the back
// button (BillRptDetailOutput.cpp); the rules without a window in
// BillRptDetailRules.cpp.
#pragma once

#include "billlists/BillRptDetailRules.h"
#include "client/PrintVariableMap.h"
#include "client/ResultTable.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>

#include <MVBLL/SysBLL.h>

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <deque>
#include <set>
#include <vector>

class CPrintDlg;

class CBillRptDetail : public CDialog {
  public:
    enum { IDD = 330 };

    static constexpr int IDC_TITLE = 2521;
    static constexpr int IDC_BACK = 2522;
    static constexpr int IDC_PREVIEW = 2523;
    static constexpr int IDC_EXPORT = 2524;
    static constexpr int IDC_PRINT = 1587;
    static constexpr int IDC_DATE_LABEL = 2528;
    static constexpr int IDC_FROM = 2529;
    static constexpr int IDC_TO = 2530;
    static constexpr int IDC_TO_LABEL = 2531;
    static constexpr int IDC_GRID = 2509;

    static constexpr UINT WM_PAGE_SWITCH = 2326;
    static constexpr UINT WM_GRID_ACTIVATE = 1281;
    static constexpr UINT WM_GRID_SELECT = 1290;

    static constexpr COLORREF kSubtotalBack = 0xF0F0F0;
    static constexpr COLORREF kSubtotalText = 0xA50000;

    explicit CBillRptDetail(CWnd* pParent = nullptr);
    ~CBillRptDetail() override;

    bool IsSaleMode() const { return m_strMode == u"销售"; }
    bool IsPurchaseMode() const { return m_strMode == u"进货"; }
    HWND Grid() const;

    // ---- the load and the grid (BillRptDetailLoad.cpp) ----
    // Reloads from m_strRequest; the previous load's rows, spans and colours go first.
    void LoadDetail();
    // TRUE when the hand-over text had at least 5 fields; they are stored then.
    BOOL ParseHandover();
    void UpdateTitle();
    void SetupGrid();
    void SetColumnWidths();
    void HighlightActiveRow();

    // ---- output (BillRptDetailOutput.cpp) ----
    // nKind 2 sales, 1 purchases; FALSE when the shop, the product or the lines cannot be read.
    BOOL FillPrintVariables(const CString& strPartner, int nKind, const CString& strProduct, const CString& strFrom,
                            const CString& strTo, PrintVariableMap& vars, int& nLines);
    // nOperation 2 prints, 4 previews; nothing opens without a line.
    void PrintReport(int nOperation);
    // The designer set up for a print of the stored hand-over; FALSE when nothing is to print.
    bool PreparePrint(int nOperation, CPrintDlg& dlg);

    // Keys of the page.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- state ----
    CString m_strPartnerId;
    CString m_strProductId;
    CString m_strMode;    // "销售" or "进货", set before the window is created
    CString m_strRequest; // the last StatDetailRequest, written by the container
    CString m_strPartner;
    CString m_strProduct;
    CString m_strUnit;
    CString m_strFrom;
    CString m_strTo;
    HBITMAP m_hTitleBitmap = nullptr;
    CVantorWTS m_wts;
    long m_nHighlightRow = 0;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    int m_nGridTop = 70;
    int m_nBottomMargin = 10;
    int m_nFitRows = 16;
    int m_nMinRows = 16;
    int m_nDataCols = 10;
    int m_nGridWidth = 0;
    CSysBLL m_sysBll;
    // Rows of this load that keep colours of their own: the "小计" rows.
    std::set<long> m_subtotalRows;
    // Anchors (column, row) of this load's spans.
    std::set<std::pair<long, long>> m_spans;

    // ---- controls ----
    CDateTimeCtrl m_dtTo;
    CDateTimeCtrl m_dtFrom;
    CMyStatic m_lblTo;
    CMyStatic m_lblDate;
    CSkinButton m_btnBack;
    CSkinBtn m_btnTitle;
    CSkinButton m_btnPreview;
    CSkinButton m_btnPrint;
    CSkinButton m_btnExport;

    afx_msg void OnBack();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnGridNotify501(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridNotify50A(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void InitSkin();
    void OnGridCell();
    // BillRptDetailLoad.cpp
    void ClearPreviousLoad();
    // The details of a load read as tables, and the groups of their lines the grid lists in order.
    using Replies = std::deque<ResultTable>;
    using Groups = std::vector<rptdetail::TableGroup>;
    void LoadOneProduct(int nKind, Replies& replies, Groups& groups);
    // The summary, then one detail request for every product; product by product when
    // the service refuses that.
    void LoadAllProducts(int nKind, Replies& replies, Groups& groups);
    // The grid's rows are set once for the whole load, then the cells are written.
    void FillGrid(const Groups& groups, bool bHeaders);
    void WriteLine(HWND hGrid, long nRow, const rptdetail::Layout& layout, const rptdetail::LineView& line);
    void AddHeaderRow(long nRow, const CString& strProduct);
    void AddSubtotalRow(long nRow, const double sums[4]);
    void AddSpan(long nCol, long nRow, long nCols);
    // The product of the stored hand-over by its id (when above 0) and name; FALSE
    // when the lookup fails or finds none.
    bool LookUpProduct(const CString& strProduct, int& nProductId);
    // nKind 2 sales, 1 purchases; the stored partner id goes with it.
    BOOL RequestDetail(int nKind, int nProductId, const CString& strPartner, const CString& strFrom,
                       const CString& strTo, ResultTable& lines);

    SS_CELLTYPE m_cellType;
};
