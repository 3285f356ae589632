// CBillEditDlg: the one screen on which a sales or purchase bill is entered,
// an out bill or a return. A child page (dialog 274) of the bill container
// CBillMainDlg, which sets the mode text ("销售" or "进货") before the window
// is made. The screen is split over files by concern: the set-up and the
// header fields (BillEditDlg.cpp), keys, layout and button states
// (BillEditDlgKeys.cpp), the bill number (BillEditDlgNumber.cpp), the lines in
// the grid (BillEditDlgLines.cpp, arithmetic in BillLines.h), products and
// units on a line (BillEditDlgProduct.cpp), partner, account and salesman
// (BillEditDlgPartner.cpp), row commands and price marks (BillEditDlgRows.cpp),
// loading a bill (BillEditDlgLoad.cpp), the import of lines
// (BillEditDlgImport.cpp, the reading in BillImportRules.h), and what the save
// brings later (BillEditDlgSave.cpp).
#pragma once

#include "billentry/BillSaveSnapshot.h"
#include "client/PrintVariableMap.h"

#include <Widgetry/GrapChexBox.h>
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

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CSelectDlg;
class CCompSelectDlg;
class CProdUnitDlg;
class CProdTypeSelDlg;
class CMainHost;
namespace billimport {
struct ImportTemplateRow;
}

class CBillEditDlg : public CDialog {
  public:
    enum { IDD = 274 };

    // ---- controls of dialog 274 ----
    static constexpr int IDC_TITLE = 2182;
    static constexpr int IDC_VIEW_STATE = 2553;
    static constexpr int IDC_CODE_LABEL = 2084;
    static constexpr int IDC_CODE = 2083;
    static constexpr int IDC_KIND_OUT = 1634;
    static constexpr int IDC_KIND_RETURN = 2384;
    static constexpr int IDC_DATE_LABEL = 2088;
    static constexpr int IDC_DATE = 2089;
    static constexpr int IDC_PARTNER_LABEL = 2085;
    static constexpr int IDC_PARTNER = 2086;
    static constexpr int IDC_PARTNER_PICK = 2087;
    static constexpr int IDC_STATEMENT = 2585;
    static constexpr int IDC_PARTNER_HINT = 2669;
    static constexpr int IDC_ITEM_GRID = 2092;
    static constexpr int IDC_TOTAL_GRID = 2093;
    static constexpr int IDC_SCROLL_UP = 2201;
    static constexpr int IDC_SCROLL_BAR = 2202;
    static constexpr int IDC_SCROLL_DOWN = 2203;
    static constexpr int IDC_REMARK_LABEL = 2095;
    static constexpr int IDC_REMARK = 2094;
    static constexpr int IDC_TRACKING_LABEL = 2106;
    static constexpr int IDC_TRACKING = 2300;
    static constexpr int IDC_COURIER_LABEL = 2107;
    static constexpr int IDC_COURIER = 2298;
    static constexpr int IDC_SALESMAN_CAPTION = 2613;
    static constexpr int IDC_SALESMAN = 2615;
    static constexpr int IDC_SALESMAN_PICK = 2614;
    static constexpr int IDC_DUE_LABEL = 2096;
    static constexpr int IDC_DUE = 2097;
    static constexpr int IDC_DUE_MASK = 2711;
    static constexpr int IDC_RATE_LABEL = 2100;
    static constexpr int IDC_RATE = 2101;
    static constexpr int IDC_RATE_PERCENT = 2104;
    static constexpr int IDC_PAY_FULL = 2098;
    static constexpr int IDC_PAID = 2099;
    static constexpr int IDC_PAID_MASK = 2297;
    static constexpr int IDC_ACCOUNT_LABEL = 2105;
    static constexpr int IDC_ACCOUNT = 2406;
    static constexpr int IDC_ACCOUNT_PICK = 2407;
    static constexpr int IDC_ORDER_CODE = 2550;
    static constexpr int IDC_HISTORY = 1530;
    static constexpr int IDC_IMPORT = 2415;
    static constexpr int IDC_PRINT_AFTER_SAVE = 2090;
    static constexpr int IDC_SAVE_NEW = 2102;
    static constexpr int IDC_PRINT = 2208;
    static constexpr int IDC_PREVIEW = 1587;
    static constexpr int IDC_TEMPLATES = 2688;
    static constexpr int IDC_CLEAR = 2103;
    static constexpr int IDC_ROW_INSERT = 2306;
    static constexpr int IDC_ROW_COPY = 2307;
    static constexpr int IDC_ROW_DELETE = 2308;
    static constexpr int IDC_ROW_CLEAR = 2309;

    // ---- messages ----
    static constexpr UINT WM_BILL_PAGE = 2326;       // to the container: wParam 1 shows the list
    static constexpr UINT WM_STATEMENT_QUERY = 2365; // to the statement page: wParam title, lParam partner name
    static constexpr UINT WM_TOOLTIP_LINK = 1005;

    // ---- timers ----
    static constexpr UINT_PTR kAccountTimer = 2;  // every 100 ms: the account follows the paid amount
    static constexpr UINT_PTR kFocusTimer = 3;    // once after 200 ms: the focus into the partner name
    static constexpr UINT_PTR kCourierTimer = 56; // the courier lookup after typing (later)

    // ---- colours ----
    static constexpr COLORREF kCurrentRowBack = 0xFFEBE1;
    static constexpr COLORREF kRowBack = 0xFFFFFF;
    static constexpr COLORREF kTotalsBack = 0xFFEBE1;

    // Grid columns by role (the members below hold them; these are the values the set-up gives).
    enum Column {
        kColRowNo = 0,
        kColCode = 1,
        kColName = 2,
        kColNamePick = 3,
        kColBaseUnit = 4,
        kColCustom1 = 5, // the picker's product id
        kColCustom4 = 6,
        kColCustom5 = 7,
        kColBaseQty = 8,
        kColBasePrice = 9,
        kColUnit = 10,
        kColUnitPick = 11,
        kColCategory = 12,
        kColCategoryPick = 13,
        kColRatio = 14,
        kColQty = 15,
        kColListPrice = 16,
        kColRate = 17,
        kColPrice = 18,
        kColAmount = 19,
        kColRemark = 20,
        kColProductId = 21,
        kColStock = 22,
        kColInPrice = 23,
        kColumnCount = 24
    };
    static constexpr int kMinRows = 11;

    explicit CBillEditDlg(CWnd* pParent = nullptr);
    ~CBillEditDlg() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL DestroyWindow() override;

    HWND ItemGrid() const;
    HWND TotalGrid() const;
    CMainHost* MainDlg() const;
    static bool IsNewBillId(const CString& strBillId); // empty or "0"
    bool IsSaleMode() const { return m_strMode == u"销售"; }
    bool IsPurchaseMode() const { return m_strMode == u"进货"; }

    // ---- the bill's state (every part of the screen reads these) ----
    CString m_strMode = u"单据类型"; // "销售" or "进货", set by the container
    CString m_strKind = u"1";       // "1" out bill, "2" return: the bill's tye
    CString m_strBillId;
    CString m_strBillCode;
    CString m_strOrderId;
    CString m_strOrderCode;
    CString m_strPartnerId;
    CString m_strSalesmanId;
    CString m_strAccountId;
    CString m_strCourierCode;
    int m_nPrintAfterSave = 0;
    int m_nPreviewAfterSave = 0;
    BYTE m_bLinesChanged = 0;
    BYTE m_bHeaderChanged = 0;
    CTime m_tmBillDate;
    CString m_strBillDate;       // "%Y-%m-%d" of the current bill number
    CString m_strLoadedBillDate; // as the screen got the bill
    CString m_strLoadedBillCode;
    CString m_strPartnerPrompt;
    CString m_strAccountPrompt = u"请输入账户名称";
    CString m_strRemarkPrompt = u"在此可录入订单号、货运单号及其他相关信息，以便查询";
    int m_nCol[kColumnCount] = {}; // the grid column of each role
    int m_nMinRows = kMinRows;
    int m_nVisibleRows = kMinRows;
    int m_nGridTop = 80;
    int m_nGridWidth = 0;
    int m_nPartnerPriceTerms = 0;     // set by the partner choice and the loading
    double m_dPartnerDiscount = 1.0;
    Json::Value m_orderHandOver; // what FillFromOrder was given

    // ---- the pickers: made on first use, destroyed with the screen ----
    CSelectDlg* m_pProductPicker = nullptr;
    CCompSelectDlg* m_pPartnerPicker = nullptr;
    CCompSelectDlg* m_pAccountPicker = nullptr;
    CCompSelectDlg* m_pSalesmanPicker = nullptr;
    CProdUnitDlg* m_pUnitPicker = nullptr;
    CProdTypeSelDlg* m_pCategoryPicker = nullptr;

    // ---- controls ----
    CSkinBtn m_btnTitle, m_btnViewState, m_btnPartnerPick, m_btnStatement, m_btnPartnerHint;
    CSkinBtn m_btnScrollUp, m_btnScrollBar, m_btnScrollDown;
    CSkinBtn m_btnSalesmanCaption, m_btnSalesmanPick, m_btnAccountPick, m_chkPrintAfterSave;
    CSkinButton m_btnPayFull, m_btnHistory, m_btnImport, m_btnSaveNew, m_btnPrint, m_btnPreview, m_btnTemplates,
        m_btnClear;
    CMyStatic m_lblCode, m_lblDate, m_lblPartner, m_lblRemark, m_lblTracking, m_lblCourier, m_lblDue, m_lblRate,
        m_lblRatePercent, m_lblAccount, m_lblOrderCode;
    CStatic m_stCode;
    CGrapRadioBox m_rdoOut, m_rdoReturn;
    CDateTimeCtrl m_dtDate;
    CSkinEdit m_edPartner, m_edRemark, m_edTracking, m_edSalesman, m_edDueMask, m_edPaidMask, m_edAccount;
    CNumberEdit m_edCourier, m_edDue, m_edRate, m_edPaid;
    CPPToolTip m_tooltip;
    HBITMAP m_hTitleBitmap = nullptr; // the skin cache's
    CSysBLL m_sysBll;
    CVantorWTS m_wts;

    // ---- screen set-up and header (BillEditDlg.cpp) ----
    BOOL HasLines();
    void InitGrids();
    void InitSkins();
    bool IsWalkInPartner(const CString& strPartner) const;
    double BillTotal(); // the totals row's amount

    // ---- keys, layout, button states (BillEditDlgKeys.cpp) ----
    void ApplyEditState();
    void RestoreButtons();

    // ---- bill number (BillEditDlgNumber.cpp) ----
    void RequestBillCode(CTime tmDate);

    // ---- lines (BillEditDlgLines.cpp) ----
    int RecalcActiveLine();
    void RecalcTotals(bool bFixPrices);
    void HighlightCurrentRow();
    void ShowStockHint(int nCol, int nRow);
    void HidePopups();
    void ApplyColumnWidths();

    // ---- products and units on a line (BillEditDlgProduct.cpp) ----
    bool FillLineProduct(bool bRecalcTotals);
    bool ApplyLineUnit(int nRow);
    bool LookupProductByCode();
    bool CopyLineBySameCode(int nCol, int nRow);
    bool CopyLineBySameName(int nCol, int nRow);
    void ShowProductPicker(CString strText);
    void ShowUnitPicker(CString strText);
    void ShowCategoryPicker(CString strText);
    void SkipToQuantity();
    bool CheckLineProducts();
    bool ConfirmNewProducts();

    // ---- partner, account, salesman (BillEditDlgPartner.cpp) ----
    void ShowPartnerPicker(CString strText);
    void OnPartnerPicked(CString strName = CString(), CString strPartnerId = CString());
    void OnAccountPicked(CString strAccountId);
    void OnSalesmanPicked(CString strOperatorId);

    // ---- row commands and price marks (BillEditDlgRows.cpp) ----
    BOOL RowCommand(int nRow, int nKind); // 1 insert, 2 copy, 3 delete, 4 clear
    void ApplyReturnSign(int nCol, int nRow);
    int CheckSalePrices(int nKind, int nRow);

    // ---- loading (BillEditDlgLoad.cpp) ----
    void LoadBill();
    void FillFromOrder(Json::Value handOver);

    // ---- the save (BillEditDlgSave*.cpp) ----
    BOOL OnSave();
    int CountBillLines();
    BOOL StartSave(CString strDate);
    int SaveBill(CString strDate);
    // The delivery record of a stored sale ("rec.r", "shop.r", "express.i"); FALSE when a step failed.
    BOOL WriteDeliveryRecord(const BillSaveSnapshot& snap, int nBillId);
    // Step 1 of a save and every read it makes of the controls and cells, on the window's thread.
    BillSaveSnapshot TakeSaveSnapshot(const CString& strDate);
    // The bill request of the snapshot: "sale.i"/"pur.i" for a new bill, "sale.u"/"pur.u" for a stored one;
    // strNewId the id the service gave.
    BOOL SendBillRequest(const BillSaveSnapshot& snap, CString& strNewId);
    // A new bill stored (the right, the request, a sale's delivery record); snap.strBillId takes its id.
    // 1 stored, 3 stored but its delivery record failed, 0 stopped.
    int StoreNewBill(BillSaveSnapshot& snap);
    // A save runs on this page (the page refuses to close) / on any page (the program's exit waits for it).
    bool IsSaving() const { return m_bSaving; }
    static bool AnySaveRunning();
    // A screen step of a running save, carried to the window's thread (lParam: a std::function<void()>*).
    static constexpr UINT WM_SAVE_STEP = 2462;

    // ---- changes to a saved bill (BillEditDlgChange.cpp) ----
    Json::Value BuildSaleState(const BillSaveSnapshot& snap);
    Json::Value BuildPurchaseState(const BillSaveSnapshot& snap);
    int CompareSaleBills(const Json::Value& stored, const Json::Value& now);     // 1 equal, 0 differ, -1 empty
    int ComparePurchaseBills(const Json::Value& stored, const Json::Value& now);
    // Step 16 of the save for a bill that is already stored: 1 stored (snap.strBillId holds its id), 2 unchanged
    // (nothing sent), 0 stopped. Also 0 when the bill was stored but its new delivery record was not: snap.strBillId
    // then holds the stored id, so saving again changes that bill. Works on the snapshot only (worker-safe).
    int SaveChangedBill(BillSaveSnapshot& snap);

    // ---- names resolved while saving (BillEditDlgNames.cpp) ----
    BOOL ResolvePartner(int nArrears, CString& strName, CString& strPartnerId, CString& strMsg);
    BOOL ResolveAccount(CString strName, CString& strAccountId);
    BOOL ResolveProduct(CString strPartner, CString strPartnerId, CString strName, CString strCode,
                        CString strListPrice, CString strRemark, CString strUnit, CString strCategory,
                        CString& strProductId, CString& strUnitKind, CString& strMsg, CString& strRate);
    BOOL EnsureCategory(CString strName, CString& strCategoryId);
    BOOL EnsureUnit(CString strName);
    BOOL ResolveSalesman(CString strName, CString& strOperatorId);

    // ---- printing (BillEditDlgPrint.cpp) ----
    void PrintBill(int nAction); // 2 print, 4 preview
    BOOL BuildPrintVariables(PrintVariableMap& vars, int& nLines);

    // ---- the import of lines (BillEditDlgImport.cpp) ----
    void OnImport(); // the chooser, then ImportLinesFrom
    // Imports a text file (nTextFormat 1) or a workbook (0) into the grid, with its messages.
    void ImportLinesFrom(const CString& strPath, int nTextFormat);

    // ---- the courier lookup (BillEditDlgCourier.cpp) ----
    void OnTrackingNumberChange();
    // A lookup was sent to the engine and its answer has not been taken yet.
    bool CourierLookupRunning() const;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

    // ---- handlers: set-up and header (BillEditDlg.cpp) ----
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnPartnerChange();
    afx_msg void OnPartnerKillFocus();
    afx_msg void OnAccountChange();
    afx_msg void OnAccountKillFocus();
    afx_msg void OnPartnerPickClicked();
    afx_msg void OnStatementClicked();
    afx_msg void OnKindOutClicked();
    afx_msg void OnKindReturnClicked();
    afx_msg void OnDueChange();
    afx_msg void OnDiscountRateChange();
    afx_msg void OnPaidChange();
    afx_msg void OnPayFullClicked();
    afx_msg void OnAccountPickClicked();
    afx_msg void OnSalesmanPickClicked();
    afx_msg void OnClearClicked();
    afx_msg void OnHistoryClicked();
    afx_msg void OnSaveNewClicked();
    afx_msg void OnPrintClicked();
    afx_msg void OnPreviewClicked();
    afx_msg void OnTemplatesClicked();
    afx_msg void OnPrintAfterSaveClicked();
    afx_msg void OnNothing(); // the set-focus and kill-focus handlers that do nothing

    // ---- handlers: keys and layout (BillEditDlgKeys.cpp) ----
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);

    // ---- handlers: the grid (BillEditDlgLines.cpp) ----
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam); // RecalcActiveLine
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridRightClick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnGridKeyDown(WPARAM wParam, LPARAM lParam);
    afx_msg void HideUnfocusedPopups();

    // ---- handlers: picker results (BillEditDlgProduct.cpp, BillEditDlgPartner.cpp) ----
    afx_msg LRESULT OnProductPicked(WPARAM wParam, LPARAM lParam);  // 2328
    afx_msg LRESULT OnUnitPicked(WPARAM wParam, LPARAM lParam);     // 2329
    afx_msg LRESULT OnCategoryPicked(WPARAM wParam, LPARAM lParam); // 2342
    afx_msg LRESULT OnPartnerPickedMsg(WPARAM wParam, LPARAM lParam);  // 2327
    afx_msg LRESULT OnAccountPickedMsg(WPARAM wParam, LPARAM lParam);  // 2331
    afx_msg LRESULT OnSalesmanPickedMsg(WPARAM wParam, LPARAM lParam); // 2341

    // ---- handlers: row commands (BillEditDlgRows.cpp) ----
    afx_msg void OnRowInsert();
    afx_msg void OnRowCopy();
    afx_msg void OnRowDelete();
    afx_msg void OnRowClear();

    // ---- handlers of what comes later (BillEditDlgSave.cpp) ----
    afx_msg void OnImportClicked();
    afx_msg void OnTrackingChange();

    DECLARE_MESSAGE_MAP()

    // ---- members of the set-up and header ----
    bool m_bInHeaderRule = false; // a rule's own write does not start the other rule
    // The paid amount is the bill's own (stored with it, or typed): the lines
    // no longer decide it. A new bill's follows the due until it is typed.
    bool m_bPaidKept = false;
    // The paid amount the bill carried or the operator typed: the field shows it cut
    // to the due, and it comes back when the due rises again.
    CString m_strKeptPaid;
    CString m_strPaidByScreen; // what the screen last wrote into 2099
    void WritePaidForDue(const CString& strDue); // a walk-in partner's paid amount after the due changed
    void ColumnShares(double* pShares); // the 24 width shares by the options and rights
    bool HidesPurchasePrices();         // purchase mode without "0100"
    CString PartnerText();              // the partner edit, cleaned; the prompt counts as empty
    CString AccountText();              // the account edit; the prompt counts as empty
    void SetEditText(CWnd& edit, const CString& strText);
    CCompSelectDlg* EnsureCompPicker(CCompSelectDlg*& pPicker, int nKind);
    virtual void SignRowsForReturn(); // every row through ApplyReturnSign
    void FreePickers(bool bKeepSalesman);
    void ShowReadError(const char16_t* pszFormat); // a reply that could not be read: "%d" the last error

    // ---- members of keys and layout ----
    static constexpr UINT_PTR kSelectCellTimer = 9; // once: the grid's focus, the active cell's text selected
    int FirstInputColumn();
    BOOL OnEnterKey(HWND hFocus);
    BOOL OnGridArrow(UINT nKey);
    void CopyDown();
    bool IsGridFocus(HWND hFocus);
    void AddRowIfLast(long nRow);
    void FocusFirstVisiblePicker();
    bool m_bFocusWhenShown = false; // the first focus came while the page was hidden

    // ---- members of the bill number ----
    void ShowBillCode();

    // ---- members of the lines ----
    CString m_strLastSearchKey;   // "%s_%d" of a name and its row
    // Product names typed into a line by hand, and the texts the product picker was shown for: a typed name
    // the picker never saw is asked about before the save makes a product of it.
    std::set<std::u16string> m_handTypedNames;
    std::set<std::u16string> m_pickerSawNames;
    CString m_strProductPickText; // the last records of 2328
    CString m_strUnitPickText;    // of 2329
    CString m_strCategoryPickText; // of 2342
    int m_nHighlightedRow = 0;
    void OfferUnitPicker(long nRow); // an empty unit opens the unit picker, a typed one closes it
    bool MayEditLines() const;       // the right to change this bill's lines

    // ---- members of products and units ----
    void ApplyPickedProducts(const CString& strRecords);
    void ApplyPickedUnits(const CString& strRecords);
    void ApplyPickedCategory(const CString& strName);
    // The partner edit's text, cleaned, and what a line is priced for by it.
    CString PricingPartnerText();
    void PricingTerms(CString& strNamedPartner, CString& strPriceClass);
    // The category name of a product ("" without one); FALSE when a read failed.
    bool ReadProductCategory(int nProductId, CString& strName);
    void ClearLineProduct(int nRow, bool bRecalcTotals);
    void EmptyLineForCode(int nRow);
    // A hint at a cell of the item grid, as the checks of the lines show them.
    void ShowLineHint(int nCol, int nRow, const CString& strText);
    void FocusLineCell(int nCol, int nRow);

    // ---- members of partner, account, salesman ----
    void ShowArrears(const CString& strCaption);
    // The name the partner picker handed over with its id: the edit showing it
    // again is the screen's or the picker's own write, which keeps the id.
    CString m_strPickedPartner;

    // ---- members of row commands ----
    void RunRowCommand(int nKind); // a row command on the active row, then the totals

    // ---- members of the save ----
    BillSaveSnapshot m_saveSnap; // the running save's
    bool m_bSaving = false;
    std::vector<HWND> m_saveLocked; // what the running save disabled
    static std::atomic<int> s_nSavesRunning;
    static UINT SaveBillThreadProc(LPVOID pParam);
    CString SaveDateText();
    void BeginSave(const CString& strDate); // buttons and header off, grid locked, the snapshot taken
    void LockForSave(bool bLock);
    int RunSave(BillSaveSnapshot& snap); // 1 stored, 2 unchanged, 3 stored without its delivery record, 0 stopped
    void EndSave(int nResult);
    void OnScreen(std::function<void()> step); // now on the window's thread, else posted there
    bool OnScreenWait(const std::function<bool()>& step); // run there and answered
    std::function<void()> m_saveStopStep;                  // what a stop shows, once the screen is free again
    void StopWith(std::function<void()> step);
    void ShowSaveTip(POINT at, const CString& strText, DWORD nMs = 3000);
    void TipAtControl(int nId, const CString& strText, DWORD nMs = 3000);
    void FocusAndSelect(int nId);
    afx_msg LRESULT OnSaveStep(WPARAM wParam, LPARAM lParam);

    // ---- members of changes to a saved bill ----

    // ---- members of the names ----

    // ---- members of printing ----
    CString ControlText(int nId);
    // The shop's variables ("shop.r"); FALSE when the request failed.
    BOOL PutShopVariables(PrintVariableMap& vars);
    // CompanyName and, for a partner on record, its variables and membership
    // ("rec.r", "sele_sql"). strCurAmount: the CurAmount text ("" without a
    // record); bMember and dYuan: the member level's yuan. FALSE when a request failed.
    BOOL PutPartnerVariables(PrintVariableMap& vars, CString& strCurAmount, bool& bMember, double& dYuan);
    // The lines with a product name as rows 1, 2, ...; the sums of their
    // quantities and (unmasked) amounts.
    void PutLineVariables(PrintVariableMap& vars, const CString& strMoneyType, const CString& strPriceType,
                          int& nLines, double& dCount, double& dAmount);

    // ---- members of the courier lookup ----
    static constexpr UINT WM_COURIER_ANSWER = WM_APP + 56; // the lookup's worker has answers waiting
    static constexpr UINT kCourierPauseMs = 1500;
    struct CourierLookup; // the worker and its hand-over, in BillEditDlgCourier.cpp
    std::shared_ptr<CourierLookup> m_pCourierLookup; // made by the first lookup; its end waits for the worker
    CString m_strTrackingShown;    // the tracking number as last cut
    unsigned m_nCourierNumber = 0; // counts changed numbers: an answer for an earlier one is dropped
    unsigned m_nCourierAsked = 0;  // the last lookup handed to the worker
    unsigned m_nCourierTaken = 0;  // the last lookup whose answer was taken
    bool m_bCuttingTracking = false; // the handler's own write to 2300
    void OnCourierTimer();
    afx_msg LRESULT OnCourierAnswer(WPARAM wParam, LPARAM lParam);

    // ---- members of the import ----
    using ProductNameTable = std::unordered_map<CString, int>; // name to product id
    void DisableImportButtons();
    ProductNameTable ReadProductNames(); // empty when the query fails
    void ImportTextLines(const CString& strPath, const ProductNameTable& names);
    void ImportWorkbookLines(const CString& strPath, const ProductNameTable& names, const CString& strCurrency);
    void WriteImportedLine(long nRow, const billimport::ImportTemplateRow& row, const ProductNameTable& names);

    // ---- members of the loading ----
    bool LoadStoredBill(); // FALSE when it stopped before the end
    void StartNewBill();
    void FinishLoad();
    void ShowScrollMarks();
    void ShowOrderLabel(const CString& strPrefix);
    void SetHeaderText(int nId, const CString& strText); // the screen's own write: no header rule starts
    void ShowKind(bool bOut);                            // the kind radios: out bill or return
};
