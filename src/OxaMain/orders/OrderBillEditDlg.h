// COrderBillEditDlg: the screen on which a sale order is written, changed or
// viewed (dialog 335), a child of the order page COrderBillMainDlg, which sets
// the bill type ("销售") before the window is made. One class over files by
// concern: set-up, layout, painting, timers (OrderBillEditDlg.cpp), keys and the
// grid's Enter walk (…Keys.cpp), loading, the date rule, clear and save-and-new
// (…Load.cpp), the lines grid's set-up and notices (…Grid.cpp), line arithmetic
// and the pickers (…Lines.cpp, plain rules in OrderLines.h), products and prices
// on a line (…Product.cpp), the save (…Save.cpp, rules in OrderSaveRules.h), the
// names a save resolves (…Names.cpp), printing (…Print.cpp), the import (…Import.cpp).
#pragma once

#include "billentry/BillProductRules.h"
#include "client/PrintVariableMap.h"
#include "client/TextRowTable.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <json/value.h>

class CSelectDlg;
class CCompSelectDlg;
class CProdUnitDlg;
class CMainHost;

// The lines grid's columns (0 is the row header).
namespace ordercol {
constexpr int kCode = 1;        // 货品代码
constexpr int kName = 2;        // 品名规格
constexpr int kNamePick = 3;    // the product picker's "…"
constexpr int kUnitCopy = 4;    // the unit as kept for the line
constexpr int kPickedId = 5;    // product id handed by the picker or found by name
constexpr int kMainQty = 10;    // quantity in the main unit
constexpr int kMainPrice = 11;  // price for the main unit
constexpr int kUnit = 12;       // 单位
constexpr int kUnitPick = 13;   // the unit picker's "…"
constexpr int kRatio = 14;      // 换算率
constexpr int kQty = 15;        // 数量
constexpr int kPrice = 16;      // 单价
constexpr int kAmount = 17;     // 金额
constexpr int kRemark = 18;     // 备注
constexpr int kProductId = 19;  // ID, empty for a product the save creates
constexpr int kStock = 20;      // CurStock
constexpr int kInPrice = 21;    // InPrice
constexpr int kShipped = 22;    // 发货数量
constexpr int kCount = 22;
} // namespace ordercol

class COrderBillEditDlg : public CDialog {
  public:
    enum { IDD = 335 };

    // ---- controls of dialog 335 ----
    static constexpr int IDC_TITLE = 2182;
    static constexpr int IDC_VIEW_STATE = 2553;
    static constexpr int IDC_CODE_LABEL = 2084;
    static constexpr int IDC_CODE = 2083;
    static constexpr int IDC_DATE_LABEL = 2088;
    static constexpr int IDC_DATE = 2089;
    static constexpr int IDC_PARTNER_LABEL = 2085;
    static constexpr int IDC_PARTNER = 2086;
    static constexpr int IDC_PARTNER_PICK = 2087;
    static constexpr int IDC_LINE_GRID = 2092;
    static constexpr int IDC_TOTAL_GRID = 2093;
    static constexpr int IDC_SCROLL_UP = 2201;
    static constexpr int IDC_SCROLL_BAR = 2202;
    static constexpr int IDC_SCROLL_DOWN = 2203;
    static constexpr int IDC_REMARK_LABEL = 2095;
    static constexpr int IDC_REMARK = 2094;
    static constexpr int IDC_DEPOSIT_LABEL = 2106;
    static constexpr int IDC_DEPOSIT = 2099;
    static constexpr int IDC_ACCOUNT_LABEL = 2105;
    static constexpr int IDC_ACCOUNT = 2406;
    static constexpr int IDC_ACCOUNT_PICK = 2407;
    static constexpr int IDC_DISCOUNT_RATE = 2101;
    static constexpr int IDC_DISCOUNT_AMOUNT = 2097;
    static constexpr int IDC_ALL_ORDERS = 1530;
    static constexpr int IDC_IMPORT = 2415;
    static constexpr int IDC_SAVE_NEW = 2102;
    static constexpr int IDC_PRINT = 2208;
    static constexpr int IDC_PREVIEW = 1587;
    static constexpr int IDC_TEMPLATES = 2689;
    static constexpr int IDC_CLEAR = 2103;

    explicit COrderBillEditDlg(CWnd* pParent = nullptr);
    ~COrderBillEditDlg() override;

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the screen's state (set-up, loading) ----
    CString m_strBillType;   // "销售", set by the page before the window is made
    CString m_strOrderId;    // empty or "0": a new order
    CString m_strBillCode;
    CString m_strBaseBillCode;
    CTime m_tmBillDate;
    CString m_strCodeDate;   // "%d-%02d-%02d" of the shown code
    CString m_strBaseDate;
    CString m_strPartnerId;
    CString m_strAccountId;
    int m_nOrderState = 0;   // 0 执行中, 1 已完成, 2 已关闭, 4 no right to save
    BYTE m_bLinesChanged = 0;
    BYTE m_bHeaderChanged = 0;
    int m_nPrintAfterSave = 0;
    int m_nPreviewAfterSave = 0;
    int m_nVisibleRows = 11;
    CString m_strPartnerCue;
    CString m_strAccountCue;
    CString m_strRemarkCue;

    CSelectDlg* m_pProductPicker = nullptr;
    CProdUnitDlg* m_pUnitPicker = nullptr;
    CCompSelectDlg* m_pPartnerPicker = nullptr;
    CCompSelectDlg* m_pAccountPicker = nullptr;

    HWND LineGrid() const;
    HWND TotalGrid() const;

    // ---- set-up, layout, painting, timers (OrderBillEditDlg.cpp) ----
    // The names the ids were picked for: an id counts only while its edit still
    // shows that name, so a retyped customer or account is resolved afresh.
    CString m_strPickedPartnerName;
    CString m_strPickedAccountName;
    CString PickedPartnerId() const;   // m_strPartnerId while the customer edit shows its name, else ""
    CString PickedAccountId() const;   // m_strAccountId while the account edit shows its name, else ""
    static constexpr UINT WM_PAGE_SWITCH = 2326; // to the page: wParam 1 the list
    static constexpr UINT WM_TOOLTIP_LINK = 1005;
    static constexpr UINT_PTR kAccountTimer = 2;    // every 100 ms: the account follows the deposit
    static constexpr UINT_PTR kFocusTimer = 3;      // once, 200 ms: the focus into the customer edit
    static constexpr UINT_PTR kSelectCellTimer = 9; // once, 100 ms: the grid focused (also after a pick), its cell's text selected
    static constexpr int kMinVisibleRows = 11;
    static constexpr int kGridTop = 80;
    static bool IsNewOrderId(const CString& strOrderId); // empty or "0"
    CMainHost* MainDlg() const;
    CString PartnerText() const; // cleaned; the cue counts as empty
    CString AccountText() const; // the cue counts as empty
    // The screen's own write into an edit: no change rule starts from it.
    void SetEditText(CWnd& edit, const CString& strText);
    bool m_bOwnWrite = false;
    CCompSelectDlg* EnsureCompPicker(CCompSelectDlg*& pPicker, int nKind);
    void FreePickers();
    bool m_bFocusWhenShown = false; // the first focus came while the screen was hidden

    // ---- keys and the grid's Enter walk (OrderBillEditDlgKeys.cpp) ----
    int FirstEntryColumn() const; // product code with "cfg.IsProdCode", else the name
    bool IsGridFocus(HWND hFocus) const;
    BOOL OnEnterKey(HWND hFocus);
    void GridEnterWalk();
    BOOL OnGridArrow(UINT nKey);
    void AddRowIfLast(long nRow);
    void FocusFirstVisiblePicker();

    // ---- loading, the date rule, clear, save-and-new (OrderBillEditDlgLoad.cpp) ----
    void LoadOrder();
    void ApplyOrderState();
    void RefreshBillCode(CTime tmDate);
    BOOL HasLines();
    BOOL SaveAndNew();
    void HidePickers();
    void ShowBillCode();
    void ClearOrder();       // 2103
    void ShowAllOrders();    // 1530
    void ApplyDateChange();  // the date rule, on 2089's change
    void ShowScrollButtons(); // only while the grid holds at least the visible rows
  private:
    void ResetToNewOrder();
    void ShowOrderReply(const Json::Value& reply); // a stored order's fields into the screen
  public:

    // ---- the lines grid (OrderBillEditDlgGrid.cpp, OrderBillEditDlgLines.cpp) ----
    void InitLinesGrid();
    void SizeLinesGridColumns();
    void RecalcLineTotals(bool bRederive);
    void HighlightActiveRow();
    bool DoRowCommand(int nRow, int nKind); // 1 insert, 2 copy, 3 delete, 4 clear
    void ReformatLineNumbers(int nCol, int nRow);
    int RecalcLineFromEdit();
    void ShowStockHint(int nCol, int nRow);
    void ShowProductPicker(CString strText);
    void ShowUnitPicker(CString strText);
    void ShowPartnerPicker(CString strText);
    static constexpr int IDC_ROW_INSERT = 2306; // the line menu's commands
    static constexpr int IDC_ROW_COPY = 2307;
    static constexpr int IDC_ROW_DELETE = 2308;
    static constexpr int IDC_ROW_CLEAR = 2309;
    CString m_strLastSearchKey;   // "%s_%d" of the name and row that opened the product picker, or a unit text
    CString m_strProductPickText; // the records of the last product pick
    CString m_strUnitPickText;    // the text of the last unit pick
    // The product id the picker handed for the line being filled from its pick;
    // 0 otherwise, so a product typed later is not filtered by an old pick.
    int m_nPickedProductId = 0;
    int m_nPrevActiveRow = 1;     // the line highlighted last
    bool IsLineFullyShipped(long nRow);
    void RunRowCommand(int nKind); // on the active line, then totals and the lines-changed flag
    void OfferUnitPicker(long nRow); // an empty unit opens the unit picker, a typed one closes it
    void HideLinePickers();          // the product and unit pickers

    // ---- products and prices on a line (OrderBillEditDlgProduct.cpp) ----
    bool FillLineFromProduct(bool bRecalc);
    bool LookUpLineCode();
    bool ApplyLineUnit(int nRow);
    bool CopyNewProductByCode(int nCol, int nRow);
    bool CopyNewProductByName(int nCol, int nRow);
    billrules::PartnerPricing LinePricing(); // N and K from the customer edit
    void MakeNewProductLine(long nRow, bool bRecalc);

    // ---- the save (OrderBillEditDlgSave.cpp) and its names (OrderBillEditDlgNames.cpp) ----
    BOOL SaveOrder(CString strDate);
    int CountFilledLines();
    BOOL CheckCodeNameMatch();
    BOOL CheckDuplicateLines();
    // Mode 1 marks one line after an edit; mode 2 asks before a save (1 go on, 0 check off, -1 stop).
    int CheckBelowCost(int nMode, int nRow);
    BOOL ResolveLineProduct(CString strName, CString strCode, CString strPrice, CString strRemark, CString strUnit,
                            CString& strProductId, CString& strUnitKind, CString& strMsg, CString& strRatio);
    BOOL EnsureUnit(CString strName);
    BOOL ResolvePartner(CString strName, CString& strPartnerId);
    BOOL ResolveAccount(CString strName, CString& strAccountId);
    Json::Value BuildUpdateRequest(CString strOrderId, CString strDate, double dTotal, double dDeposit,
                                   CString strRemark, int nPartnerId, int nAccountId, const TextRowTable& items);
    int SameOrderContent(const Json::Value& built, const Json::Value& stored);
    void EndSaveCommands();
    bool IsSaving() const { return m_bSaving; }
    bool m_bSaving = false;
  private:
    unsigned m_nSaveDisabled = 0; // the commands the running save disabled, one bit each
    BOOL RunSaveSteps(const CString& strDate);
    BOOL CollectItems(TextRowTable& items);
    BOOL StoreOrder(const CString& strDate, double dTotal, const CString& strDeposit, const CString& strRemark,
                    const CString& strPartnerId, const CString& strAccountId, const TextRowTable& items);
    void ShowSaveTip(POINT at, const CString& strText, DWORD nMs = 3000);
    void TipAtControl(int nId, const CString& strText, DWORD nMs = 3000);
    // A tip beside a grid cell: dx from the cell's left (or right, bFromRight), dy from its top.
    void TipAtCell(long nCol, long nRow, bool bFromRight, int dx, int dy, const CString& strText);
    void FocusAndSelect(int nId);
  public:

    // ---- printing (OrderBillEditDlgPrint.cpp) ----
    void PrintOrder(int nAction);
    // The order as printed; FALSE when a request failed. nLines: the printed lines.
    BOOL FillPrintVariables(PrintVariableMap& vars, int& nLines);
    BOOL PutCustomerVariables(PrintVariableMap& vars); // by the stored order's customer id
    void SaveThenPrint(int& nRequest);                 // 打印 / 预览: the request, then the save

    // ---- the import of lines (OrderBillEditDlgImport.cpp) ----
    void ImportLines();
    // nFileType 0 a workbook, 1 a text file. The file is read whole before the grid changes.
    void ImportLinesFrom(const CString& strPath, int nFileType);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The message map is in OrderBillEditDlg.cpp; it routes to the handlers each file defines.
    // ---- frame handlers (OrderBillEditDlg.cpp, …Keys.cpp, …Load.cpp) ----
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnPartnerChange();
    afx_msg void OnPartnerKillFocus();
    afx_msg void OnPartnerPickClicked();
    afx_msg void OnAccountChange();
    afx_msg void OnAccountKillFocus();
    afx_msg void OnAccountPickClicked();
    afx_msg void OnDepositChange();
    afx_msg void OnDepositSetFocus();
    afx_msg void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnClearClicked();
    afx_msg void OnAllOrdersClicked();
    afx_msg void OnSaveNewClicked();
    afx_msg LRESULT OnPartnerPickedMsg(WPARAM wParam, LPARAM lParam); // 2327
    afx_msg LRESULT OnAccountPickedMsg(WPARAM wParam, LPARAM lParam); // 2331
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // ---- the lines grid's notices and the pickers' answers (…Grid.cpp, …Lines.cpp) ----
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridRightClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnProductsPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUnitPicked(WPARAM wParam, LPARAM lParam);
    afx_msg void OnRowInsert();       // command 2306
    afx_msg void OnRowCopy();         // 2307
    afx_msg void OnRowDelete();       // 2308
    afx_msg void OnRowClear();        // 2309
    afx_msg void OnLineGridKillFocus(); // SSN_KILLFOCUS of 2092
    // ---- print, preview, templates, import buttons (…Print.cpp, …Import.cpp) ----
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnPrintTemplate();
    afx_msg void OnImportClicked();
    DECLARE_MESSAGE_MAP()

  public:
    // ---- controls ----
    CSkinBtn m_btnTitle, m_btnViewState, m_btnPartnerPick, m_btnAccountPick;
    CSkinBtn m_btnScrollUp, m_btnScrollBar, m_btnScrollDown, m_btnTemplates;
    CSkinButton m_btnAllOrders, m_btnImport, m_btnSaveNew, m_btnPrint, m_btnPreview, m_btnClear;
    CMyStatic m_lblCode, m_lblDate, m_lblPartner, m_lblRemark, m_lblDeposit, m_lblAccount;
    CStatic m_stCode;
    CDateTimeCtrl m_dtDate;
    CSkinEdit m_edPartner, m_edRemark, m_edAccount;
    CNumberEdit m_edDeposit, m_edDiscountRate, m_edDiscountAmount;
    CPPToolTip m_tooltip;
    HBITMAP m_hTitleBitmap = nullptr; // the skin cache's
    CSysBLL m_sysBll;
    CVantorWTS m_wts;
};
