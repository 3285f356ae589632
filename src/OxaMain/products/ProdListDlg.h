// CProdListDlg: the screen "货品库存" (dialog 151): the category tree on the
// left, the paged product grid on the right, the edit panel above the grid, the
// button bar, the search box and the paging bar. Split by concern:
//   ProdListDlg.cpp         the frame: set-up, rights, columns, keys, messages, picture worker, closing
//   ProdListDlgLayout.cpp   placing the controls on every resize, the panel's show and hide, painting
//   ProdListDlgGrid.cpp     loading, paging and searching the grid, the zero-stock switch
//   ProdListDlgActions.cpp  actions on grid rows: edit, stop/enable, delete, batch delete, change category
//   ProdListDlgPanel.cpp    the edit panel: showing a product, the checks and saving, balloons, category pickers
//   ProdListDlgUnits.cpp    the panel's units: the auxiliary-unit lock, unit and ratio edits, the drop-down
//   ProdListDlgTypes.cpp    the category tree: building, selection, add, modify, delete, its menu
//   ProdListDlgOutput.cpp   export, printing and preview, the stock report
//   ProdListDlgImport.cpp   the import from a workbook
//   ProdListDlgPictures.cpp the panel's picture: showing, choosing, removing, storing it at the save
// Construction does no window work: other screens build one only to call SetProductPicture.
#pragma once

#include "client/PrintVariableMap.h"
#include "products/PictureQueue.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/Threads.h>
#include <platform/mfc/TreeCtrl.h>

#include <json/value.h>

#include <atomic>
#include <functional>

class CPrintDlg;
class CSelectDlg;
class CProdUnitDlg;
class CProdTypeSelDlg;

class CProdListDlg : public CDialog {
  public:
    enum { IDD = 151 };

    // ---- controls of dialog 151 ----
    // Title and search bar.
    static constexpr int IDC_TITLE = 1587;
    static constexpr int IDC_SEARCH_LABEL = 1994;
    static constexpr int IDC_SEARCH = 1328;
    static constexpr int IDC_SEARCH_DROP = 1993;
    static constexpr int IDC_FIND = 1327;
    // Button bar.
    static constexpr int IDC_NEW_PRODUCT = 1182;
    static constexpr int IDC_BATCH_DELETE = 2673;
    static constexpr int IDC_IMPORT = 1192;
    static constexpr int IDC_EXPORT = 1193;
    static constexpr int IDC_PRINT = 1990;
    static constexpr int IDC_PREVIEW = 1991;
    static constexpr int IDC_ZERO_STOCK = 1588;
    static constexpr int IDC_CHANGE_CATEGORY = 1531;
    static constexpr int IDC_TARGET_CATEGORY = 2674;
    static constexpr int IDC_TARGET_CATEGORY_DROP = 1530;
    static constexpr int IDC_SELECT_ALL = 2626;
    static constexpr int IDC_PROGRESS_LABEL = 2092;
    // Edit panel: labels, edits and buttons.
    static constexpr int IDC_NAME_LABEL = 2062;
    static constexpr int IDC_NAME = 2064;
    static constexpr int IDC_CODE_LABEL = 2187;
    static constexpr int IDC_CODE = 2188;
    static constexpr int IDC_PICTURE = 2253;
    static constexpr int IDC_PICTURE_FRAME = 2558;
    static constexpr int IDC_PICTURE_IMPORT = 2556;
    static constexpr int IDC_PICTURE_DELETE = 2557;
    static constexpr int IDC_CATEGORY_LABEL = 2067;
    static constexpr int IDC_CATEGORY = 2069;
    static constexpr int IDC_CATEGORY_DROP = 2078;
    static constexpr int IDC_INIT_STOCK_LABEL = 2063;
    static constexpr int IDC_INIT_STOCK = 2066;
    static constexpr int IDC_INIT_STOCK_MASK = 2302;
    static constexpr int IDC_INIT_PRICE_LABEL = 2090;
    static constexpr int IDC_INIT_PRICE = 2091;
    static constexpr int IDC_INIT_PRICE_MASK = 2298;
    static constexpr int IDC_UNIT_LABEL = 2072;
    static constexpr int IDC_UNIT = 2074;
    static constexpr int IDC_UNIT_DROP = 2079;
    static constexpr int IDC_STOCK_LABEL = 1543;
    static constexpr int IDC_STOCK = 2071;
    static constexpr int IDC_PUR_PRICE_LABEL = 2061;
    static constexpr int IDC_PUR_PRICE = 2065;
    static constexpr int IDC_PUR_PRICE_MASK = 2297;
    static constexpr int IDC_UNIT2_LABEL = 2081;
    static constexpr int IDC_UNIT2 = 2077;
    static constexpr int IDC_UNIT2_DROP = 2088;
    static constexpr int IDC_MAX_STOCK_LABEL = 2085;
    static constexpr int IDC_MAX_STOCK = 2084;
    static constexpr int IDC_SALE_PRICE_LABEL = 2068;
    static constexpr int IDC_SALE_PRICE = 2070;
    static constexpr int IDC_RATIO_LABEL = 2083;
    static constexpr int IDC_RATIO_HINT = 2089;
    static constexpr int IDC_RATIO = 2082;
    static constexpr int IDC_MIN_STOCK_LABEL = 2087;
    static constexpr int IDC_MIN_STOCK = 2086;
    static constexpr int IDC_TRADE_PRICE_LABEL = 2075;
    static constexpr int IDC_TRADE_PRICE = 2073;
    static constexpr int IDC_SAVE = 2080;
    static constexpr int IDC_CANCEL_EDIT = 1890;
    static constexpr int IDC_REMARK_LABEL = 1360;
    static constexpr int IDC_REMARK = 2076;
    // Tree area, grid, paging and bottom bar, decorative scroll bar.
    static constexpr int IDC_TYPE_TREE = 1576;
    static constexpr int IDC_ADD_TYPE = 1187;
    static constexpr int IDC_GRID = 1185;
    static constexpr int IDC_STOCK_REPORT_ICON = 1992;
    static constexpr int IDC_STOCK_REPORT = 2184;
    static constexpr int IDC_FIRST_PAGE = 2714;
    static constexpr int IDC_PREV_PAGE = 2715;
    static constexpr int IDC_NEXT_PAGE = 1732;
    static constexpr int IDC_LAST_PAGE = 1583;
    static constexpr int IDC_PAGE_NUMBER = 2717;
    static constexpr int IDC_PAGE_TEXT = 2716;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;

    // Commands of the tree's right-click menu.
    static constexpr UINT ID_TYPE_ADD = 1031;
    static constexpr UINT ID_TYPE_MODIFY = 1032;
    static constexpr UINT ID_TYPE_DELETE = 1033;

    // Private messages.
    static constexpr UINT WM_GRID_DBLCLK = 0x501;
    static constexpr UINT WM_GRID_CELL_CHANGED = 0x50A;
    static constexpr UINT WM_START_NEW_PRODUCT = 0x93C;
    static constexpr UINT WM_UNIT_WRITTEN = 0x927;
    static constexpr UINT WM_FOCUS_TITLE = 0x523;
    static constexpr UINT WM_SHOW_STOCK_REPORT = 0x93E;

    // Grid columns (column 0 is the row-header column).
    enum Column {
        COL_HEADER = 0,
        COL_ROW = 1,
        COL_CHECK = 2,
        COL_PICTURE = 3,
        COL_CODE = 4,
        COL_NAME = 5,
        COL_PINYIN = 6,
        COL_CATEGORY = 7,
        COL_UNIT = 8,
        COL_STOCK = 9,
        COL_PUR_PRICE = 10,
        COL_SALE_PRICE = 11,
        COL_TRADE_PRICE = 12,
        COL_BIG_PRICE = 13,
        COL_ID = 14,
        COL_UNIT2 = 15,
        COL_RATIO = 16,
        COL_MAX_STOCK = 17,
        COL_MIN_STOCK = 18,
        COL_DELETE = 19,
        COL_EDIT = 20,
        COL_STOP = 21,
        COL_INIT_STOCK = 22,
        COL_REMARK = 23,
        COL_COUNT = 23 // data columns; the header column comes on top
    };

    explicit CProdListDlg(CWnd* pParent = nullptr);
    ~CProdListDlg() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the frame (ProdListDlg.cpp) ----
    void ApplyRights();
    void SetColumnWidths();
    void SetupGridCellTypes();
    void SelectRow(long nRow);
    void OnGridCellChanged();
    HWND Grid() const;
    // Starts the picture worker when pictures were queued and none runs.
    void StartPictureWorker();
    // Whether the picture worker is still walking what it took (the loads queue nothing then).
    bool PictureWorkerRunning() const;
    // The hand over the grid's acting cells (stock, operation links).
    void UpdateGridCursor(const MSG* pMsg);
    // Enter on the focused control or field: its action.
    void RunEnterAction(const MSG* pMsg);
    BOOL MoveHighlight(int nStep);
    void WaitForPictureWorker();

    // ---- layout and painting (ProdListDlgLayout.cpp) ----
    void LayoutControls();
    void ShowEditPanel(BOOL bShow);

    // ---- the grid (ProdListDlgGrid.cpp) ----
    // Counts, then fills page m_nCurPage of the category (name) with the search text.
    void LoadProductPage(CString strCategory);
    void ShowSearchPicker();
    void ShowSearchPicker(const CString& strKeyword);
    // The search text, or empty when it is the hint or "全部货品".
    CString SearchTextOrEmpty() const;
    // Enter in the page box 2717: that page is loaded (0 or no number loads nothing).
    void OnPageNumberEnter();

    // ---- row actions (ProdListDlgActions.cpp) ----
    BOOL DeleteActiveProduct(long nRow);
    BOOL DeleteCheckedProduct(long nRow);
    void ShowRowTip(const CString& strText);
    // A balloon at the top-right corner of a grid cell (row 0: the header).
    void ShowCellTip(const CString& strText, long nCol, long nRow);
    // Stops or re-enables the product of a row (its "停用"/"启用" cell).
    void ToggleProductStop(long nRow);

    // ---- the edit panel (ProdListDlgPanel.cpp) ----
    // Opens the product of a grid row in the panel (its record read afresh).
    void ShowProductInPanel(long nRow);
    // The texts the panel shows for one product, numbers already formatted.
    struct PanelTexts {
        CString strName, strCode, strCategory, strUnit, strSalePrice, strPurPrice, strTradePrice, strInitStock,
            strStock, strRemark, strUnit2, strRatio, strMinStock, strMaxStock, strInitPrice;
    };
    // Fills the panel and opens it; nId -1 for a new product.
    void ShowPanelTexts(int nId, const PanelTexts& texts);
    BOOL SaveProduct();
    // The id of the category of that name (0 when none); FALSE when the request failed.
    BOOL FindCategoryId(const CString& strName, int& nId);
    // A stock that reads 0 at the count decimals.
    BOOL IsStockZero(double dStock) const;
    int PriceDecimals() const;
    int CountDecimals() const;
    void SetProductsChanged();
    // Disables (bLock) or enables the controls that must wait while a product is in the panel.
    void LockForPanel(BOOL bLock);
    void OpenCategoryPicker(int nEditId);
    // A refused entry: the balloon at the control (when its "SHOWTOOLTIP" key reads 1), the focus there.
    void ShowCheckBalloon(int nControlId, const CString& strText, const CString& strKey);

    // ---- units of the panel (ProdListDlgUnits.cpp) ----
    void RefreshAuxUnitLock();
    // nWhich 0 the main unit edit, 1 the auxiliary unit edit.
    void OpenUnitDropDown(int nWhich, BOOL bFocus);
    // "1%s=%s%s" of the auxiliary unit, the held ratio value and the main unit;
    // "1辅=()主" with nothing entered. The frame's 0x927 answer shows it too.
    CString RatioText() const;
    // The text of a unit edit (nWhich as above), its hint counting as empty.
    CString UnitText(int nWhich) const;
    // The product the panel is about: by the edited id, else by the typed name;
    // 0 for none, -1 when the lookup failed.
    int LookUpPanelProductId();
    // Whether live bill lines use the panel product's auxiliary unit: 1 yes, 0 no,
    // -1 a request failed.
    int AuxUnitInUse();
    // Destroys the drop-down unless the drop-down is active or the focus is on
    // a unit edit or a unit button.
    void DestroyUnitDropDownUnlessKept();
    void HideUnitDropDown();
    // Whether a unit edit's change or focus is the operator's: only while that
    // edit holds the focus (a click, Tab, typing), and not while the program
    // moves the focus or fills the panel, nor while the drop-down writes back.
    BOOL IsOperatorsUnitEdit(int nWhich) const;

    // ---- the category tree (ProdListDlgTypes.cpp) ----
    void InitTypeTree();
    // FALSE when the category request failed: the tree then holds the root alone.
    BOOL RebuildTypeTree();
    void FillProductType(HTREEITEM hParent, int nParentId);
    void ShowHelpTip(const CString& strText);
    // The fill from a category reply already read; a loop among the parent links ends at the path's ids.
    void FillProductType(HTREEITEM hParent, int nParentId, const Json::Value& reply);
    // After a rebuild: the nodes of the remembered category names, selected without reloading the grid.
    void FindTypeSelection();
    HTREEITEM FindTypeNode(HTREEITEM hFrom, const CString& strName) const;

    // ---- export, printing, the stock report (ProdListDlgOutput.cpp) ----
    // The search text counts as none when it is the hint or "全部货品": it is cleared.
    void ApplySearchTextRule();
    // nMode 2 prints at once, 4 previews; nothing without a shop record or a row.
    void PrintList(int nMode);
    // The designer set up for the print of the grid's rows; FALSE when nothing is to be printed.
    BOOL PreparePrint(int nMode, CPrintDlg& dlg);
    // The store and the grid's rows up to the first without a name; FALSE when
    // the shop record cannot be read.
    BOOL FillPrintVariables(PrintVariableMap& vars, int& nRows);
    // Opens "库存统计报告" and tells the page the product (0x93E).
    void OpenStockReportFor(const CString& strName);

    // ---- the import (ProdListDlgImport.cpp) ----
    // Imports the workbook at the path as 导入 does once it is chosen; FALSE when
    // it was refused whole or the import ended before its summary.
    BOOL ImportProductsFrom(const CString& strPath);
    // Shows (with its text) or hides the progress label 2092.
    void ShowImportProgress(BOOL bShow);
    CString m_strImportFile; // the workbook last chosen in the import dialog

    // ---- the panel's picture (ProdListDlgPictures.cpp) ----
    // The worker's fetch of one queued picture: the pictures' EnsureLocalPicture.
    static BOOL EnsureLocalPicture(int nProductId, const CString& strFolderId, const CString& strFileId,
                                   const CString& strCloudPath, const CString& strLocalPath);
    BOOL LoadPanelPicture(int nProductId);
    BOOL SaveProductPicture(int nProductId);
    BOOL DeleteProductPicture(int nProductId);
    // For windowless callers: the pictures' SetProductPicture.
    BOOL SetProductPicture(int nProductId, const CString& strFile);
    // The picture button shows the panel picture path, or "图片" with 2557 disabled.
    void ShowPanelPicture();
    CString m_strPanelPicture; // the picture file the panel shows, empty for none

    // ---- state shared by the parts ----
    CString m_strSearch;
    CString m_strDefaultCategory = u"其他类别";
    CString m_strSearchHint = u"货品代码或品名规格或拼音首字母";
    CString m_strCategoryHint = u"请选择货品类别";
    CString m_strUnitHint = u"请直接输入货品单位";
    CString m_strUnit2Hint = u"请直接输入货品辅单位";
    CString m_strCategoryFilter;
    BOOL m_bShowAll = TRUE;
    int m_nRowsPerPage = 13;
    int m_nBottomReserve = 57;
    int m_nGridTop = 0;
    int m_nGridWidth = 0;
    long m_nLoadedRows = 0;
    long m_nHighlightRow = 1;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    long m_nLastClickCol = 0;
    long m_nLastClickRow = 0;
    int m_nCurPage = 1;
    int m_nPageCount = 0;
    BOOL m_bEditPanelRequested = FALSE;
    BOOL m_bEditPanelLaidOut = FALSE;
    BOOL m_bAddingNew = FALSE;
    int m_nEditedProductId = 0;
    BOOL m_bLoading = FALSE;
    CString m_strRatioValue; // the ratio the panel last wrote into its ratio text
    CSelectDlg* m_pProductPicker = nullptr;
    CProdUnitDlg* m_pUnitDropDown = nullptr;
    CProdTypeSelDlg* m_pCategoryPicker = nullptr;

    CPictureQueue m_pictureQueue;
    // What the worker does with each entry: EnsureLocalPicture. Set only while no worker runs.
    std::function<BOOL(int, const CPictureQueue::Record&)> m_fetchPicture = [](int nId,
                                                                              const CPictureQueue::Record& r) {
        return EnsureLocalPicture(nId, r.strFolderId, r.strFileId, r.strCloudPath, r.strLocalPath);
    };
    HANDLE m_hWorker = nullptr;
    CWinThread* m_pWorkerThread = nullptr; // kept (not self-deleting) so m_hWorker stays valid for the wait
    std::atomic<bool> m_bStopWorker{false};
    HBITMAP m_hTitleBitmap = nullptr;
    HBITMAP m_hPanelBitmap = nullptr;
    CPPToolTip m_tooltip;
    BOOL m_bTooltipShown = FALSE;

    // ---- state of the grid part ----
    // The category of the last load: a load of another category starts at its page 1.
    CString m_strLoadedCategory;
    long m_nWrittenRows = 0; // product rows the last load wrote

    // ---- state of the action part ----
    int m_nChangedProducts = 0; // products moved by one change of category

    // ---- state of the edit panel ----
    CString m_strGridProductName; // the product opened from the grid
    CString m_strGridProductCode;
    CString m_strShownStock; // the current stock the panel was filled with

    // ---- state of the units part ----
    // Set while the program itself fills the panel or moves the focus (to a
    // unit edit for the drop-down, to a refused field for its balloon): the
    // unit edits' handlers open and hide nothing meanwhile, so the two edits
    // cannot pull the focus back and forth nor take it from a refused field.
    BOOL m_bMovingUnitFocus = FALSE;
    // Marks a program move for as long as it lives; nests.
    class ProgramFocusMove {
      public:
        explicit ProgramFocusMove(CProdListDlg& dlg) : m_flag(dlg.m_bMovingUnitFocus), m_bBefore(m_flag)
        {
            m_flag = TRUE;
        }
        ~ProgramFocusMove() { m_flag = m_bBefore; }
        ProgramFocusMove(const ProgramFocusMove&) = delete;
        ProgramFocusMove& operator=(const ProgramFocusMove&) = delete;

      private:
        BOOL& m_flag;
        BOOL m_bBefore;
    };

    // ---- state of the tree part ----
    HTREEITEM m_hRootType = nullptr;
    // The selected category's name is m_strCategoryFilter.
    HTREEITEM m_hSelType = nullptr;
    HTREEITEM m_hParentType = nullptr;
    CString m_strParentType;
    CPoint m_ptTypeClick{0, 0}; // the last right click (screen), where the help tip shows
    CPPToolTip m_typeTip;
    BOOL m_bQuietTypeSelect = FALSE; // a selection made by the code, not by the operator

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CMyStatic m_lblSearch;
    CSkinEdit m_editSearch;
    CSkinBtn m_btnSearchDrop;
    CSkinButton m_btnFind;
    CSkinButton m_btnNewProduct;
    CSkinButton m_btnBatchDelete;
    CSkinButton m_btnImport;
    CSkinButton m_btnExport;
    CSkinButton m_btnPrint;
    CSkinButton m_btnPreview;
    CSkinButton m_btnZeroStock;
    CSkinButton m_btnChangeCategory;
    CSkinEdit m_editTargetCategory;
    CSkinBtn m_btnTargetCategoryDrop;
    CGrapChexBox m_chkSelectAll;
    CMyStatic m_lblProgress;

    CMyStatic m_lblName;
    CSkinEdit m_editName;
    CMyStatic m_lblCode;
    CSkinEdit m_editCode;
    CSkinBtn m_btnPicture;
    CSkinBtn m_btnPictureFrame;
    CSkinButton m_btnPictureImport;
    CSkinButton m_btnPictureDelete;
    CMyStatic m_lblCategory;
    CSkinEdit m_editCategory;
    CSkinBtn m_btnCategoryDrop;
    CMyStatic m_lblInitStock;
    CNumberEdit m_editInitStock;
    CEdit m_editInitStockMask;
    CMyStatic m_lblInitPrice;
    CNumberEdit m_editInitPrice;
    CEdit m_editInitPriceMask;
    CMyStatic m_lblUnit;
    CSkinEdit m_editUnit;
    CSkinBtn m_btnUnitDrop;
    CMyStatic m_lblStock;
    CNumberEdit m_editStock;
    CMyStatic m_lblPurPrice;
    CNumberEdit m_editPurPrice;
    CEdit m_editPurPriceMask;
    CMyStatic m_lblUnit2;
    CSkinEdit m_editUnit2;
    CSkinBtn m_btnUnit2Drop;
    CMyStatic m_lblMaxStock;
    CNumberEdit m_editMaxStock;
    CMyStatic m_lblSalePrice;
    CNumberEdit m_editSalePrice;
    CMyStatic m_lblRatio;
    CMyStatic m_lblRatioHint;
    CSkinEdit m_editRatio;
    CMyStatic m_lblMinStock;
    CNumberEdit m_editMinStock;
    CMyStatic m_lblTradePrice;
    CNumberEdit m_editTradePrice;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancelEdit;
    CMyStatic m_lblRemark;
    CSkinEdit m_editRemark;

    CTreeCtrl m_treeType;
    CSkinButton m_btnAddType;
    CSkinBtn m_btnStockReportIcon;
    CSkinButton m_btnStockReport;
    CSkinBtn m_btnFirstPage;
    CSkinBtn m_btnPrevPage;
    CSkinBtn m_btnNextPage;
    CSkinBtn m_btnLastPage;
    CNumberEdit m_editPageNumber;
    CSkinBtn m_btnPageText;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    // The frame (ProdListDlg.cpp).
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnGridCellChangedMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridDblClickMsg(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStartNewProduct(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUnitWritten(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusTitle(WPARAM wParam, LPARAM lParam);
    static UINT PictureWorker(LPVOID pParam);

    // Layout and painting (ProdListDlgLayout.cpp).
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);

    // The grid (ProdListDlgGrid.cpp).
    afx_msg void OnSearchChange();
    afx_msg void OnSearchKillFocus();
    afx_msg void OnSearchDropDown();
    afx_msg void OnFind();
    afx_msg void OnHideZeroStock();
    afx_msg void OnFirstPage();
    afx_msg void OnPrevPage();
    afx_msg void OnNextPage();
    afx_msg void OnLastPage();
    afx_msg void OnTreeKillFocus(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    // Row actions (ProdListDlgActions.cpp).
    afx_msg void OnGridButtonClick();
    afx_msg void OnGridDblClick();
    afx_msg void OnBatchDelete();
    afx_msg void OnChangeCategory();
    afx_msg void OnSelectAll();

    // The edit panel (ProdListDlgPanel.cpp).
    afx_msg void OnNewProduct();
    afx_msg void OnSaveProduct();
    afx_msg void OnCancelEdit();
    afx_msg void OnCategoryEditFocus();
    afx_msg void OnPickCategory();
    afx_msg void OnTargetCategoryEditFocus();
    afx_msg void OnPickTargetCategory();

    // Units (ProdListDlgUnits.cpp).
    afx_msg void OnMainUnitButton();
    afx_msg void OnAuxUnitButton();
    afx_msg void OnMainUnitChange();
    afx_msg void OnMainUnitSetFocus();
    afx_msg void OnMainUnitKillFocus();
    afx_msg void OnAuxUnitChange();
    afx_msg void OnAuxUnitSetFocus();
    afx_msg void OnAuxUnitKillFocus();
    afx_msg void OnRatioSetFocus();
    afx_msg void OnRatioChange();
    afx_msg void OnRatioKillFocus();

    // The category tree (ProdListDlgTypes.cpp).
    afx_msg void OnRclickTypeTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSelchangedTypeTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnAddType();
    afx_msg void OnModifyType();
    afx_msg void OnDeleteType();

    // Export, printing, the stock report (ProdListDlgOutput.cpp).
    afx_msg void OnExport();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnStockReport();

    // The import (ProdListDlgImport.cpp).
    afx_msg void OnImport();

    // The panel's picture (ProdListDlgPictures.cpp).
    afx_msg void OnImportPicture();
    afx_msg void OnDeletePicture();

    DECLARE_MESSAGE_MAP()
};
