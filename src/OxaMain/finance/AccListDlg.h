// CAccListDlg: the money-flow book 资金流水 (dialog 139, a page of the main
// window's tab area): one settlement account over a period, its opening line,
// each movement with the running balance, and the totals. One class over files:
// the page, its grid, layout, period and account, the reload, keys and painting
// (AccListDlg.cpp); the income, expense and transfer entry panel
// (AccListDlgEntry.cpp); printing, export and the report link
// (AccListDlgOutput.cpp); the bills behind the rows and the grid's events
// (AccListDlgRows.cpp). The plain rules are in MoneyFlowRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "framework/SelectedRecord.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <map>

class CCompSelectDlg;
class CDateListDlg;
class CMainHost;
class CProjectTypeSelDlg;

class CAccListDlg : public CDialog, public ISelectedFlow {
  public:
    enum { IDD = 139 };

    // ---- controls of dialog 139: the page ----
    static constexpr int IDC_CAPTION = 1587;
    static constexpr int IDC_BOOK_ACCOUNT = 2406;
    static constexpr int IDC_BOOK_ACCOUNT_DROP = 2407;
    static constexpr int IDC_PERIOD = 1493;
    static constexpr int IDC_PERIOD_DROP = 1492;
    static constexpr int IDC_START_DATE = 1052;
    static constexpr int IDC_TO_LABEL = 1059;
    static constexpr int IDC_END_DATE = 1053;
    static constexpr int IDC_STATISTICS = 1051;
    static constexpr int IDC_INCOME = 1046;
    static constexpr int IDC_EXPENSE = 2004;
    static constexpr int IDC_TRANSFER = 1050;
    static constexpr int IDC_EXPORT = 1909;
    static constexpr int IDC_PRINT = 1049;
    static constexpr int IDC_PREVIEW = 1530;
    static constexpr int IDC_GRID = 1055;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;
    static constexpr int IDC_REPORT_ICON = 1934;
    static constexpr int IDC_REPORT_LINK = 1935;
    static constexpr int IDC_ITEMS_ICON = 2003;
    static constexpr int IDC_ITEMS_LINK = 2005;
    // ---- controls of dialog 139: the entry panel ----
    static constexpr int IDC_ITEM_LABEL = 2128;
    static constexpr int IDC_ITEM = 2129;
    static constexpr int IDC_ITEM_DROP = 2130;
    static constexpr int IDC_AMOUNT_LABEL = 2126;
    static constexpr int IDC_AMOUNT = 2127;
    static constexpr int IDC_PARTNER_LABEL = 2131;
    static constexpr int IDC_PARTNER = 2132;
    static constexpr int IDC_PARTNER_DROP = 2133;
    static constexpr int IDC_DATE_LABEL = 2125;
    static constexpr int IDC_DATE = 1054;
    static constexpr int IDC_TIME = 1056; // "业务时间：", hidden, no part in the entry
    static constexpr int IDC_ACCOUNT_LABEL = 2140;
    static constexpr int IDC_ACCOUNT = 2138;
    static constexpr int IDC_ACCOUNT_DROP = 2139;
    static constexpr int IDC_REMARK_LABEL = 2134;
    static constexpr int IDC_REMARK = 2135;
    static constexpr int IDC_OUT_LABEL = 2151;
    static constexpr int IDC_OUT_ACCOUNT = 2152;
    static constexpr int IDC_OUT_DROP = 2153;
    static constexpr int IDC_IN_LABEL = 2148;
    static constexpr int IDC_IN_ACCOUNT = 2149;
    static constexpr int IDC_IN_DROP = 2150;
    static constexpr int IDC_TRANSFER_AMOUNT_LABEL = 2154;
    static constexpr int IDC_TRANSFER_AMOUNT = 2155;
    static constexpr int IDC_TRANSFER_REMARK_LABEL = 2156;
    static constexpr int IDC_TRANSFER_REMARK = 2157;
    static constexpr int IDC_SAVE = 2136;
    static constexpr int IDC_CANCEL_ENTRY = 2137;
    static constexpr int IDC_HIDDEN_FIRST = 2141; // 2141 to 2147: hidden, no part in the entry
    static constexpr int IDC_HIDDEN_LAST = 2147;

    static constexpr UINT WM_START_ENTRY = 2364; // wParam 1 income, 2 expense
    static constexpr UINT WM_BILL_PAGE = 2326;   // to the bill pages
    static constexpr UINT WM_PAGE_LINK = 2062;   // to the receipt and payment pages

    explicit CAccListDlg(CWnd* pParent = nullptr);
    ~CAccListDlg() override;

    // ISelectedFlow: the row 修改 last handed to the receipt or payment page.
    void GetSelectedFlow(int& nFlowId, CString& strBillNumber, CString& strPartner, CString& strAmount,
                         CString& strAccount) const override;

    HWND FlowGrid() const;
    CMainHost* MainDlg() const;

    // ---- the page (AccListDlg.cpp) ----
    CTime m_tmStart;
    CTime m_tmEnd;
    CString m_strPeriod;      // "本月", "自定义" or a chosen period's name
    CString m_strBookAccount; // bound to 2406
    CString m_strDefaultAccount = u"现金";
    CString m_strPickedAccountId; // from the account drop-downs (2331) or an account just made
    int m_nEntryMode = 0;         // 0 none, 1 income, 2 expense, 3 transfer
    int m_nVisibleRows = 15;
    int m_nColumnCount = 14;
    int m_nGridRows = 0;
    int m_nGridTop = 0;
    int m_nCurRow = 1;
    int m_nCurCol = 1;
    int m_nMovementRows = 0; // movement rows the last reload wrote (rows 3 …)
    COLORREF m_crActiveBack = 0xFFEBE1, m_crActiveText = 0x3C3C3C;
    COLORREF m_crLineBack = 0xFFFFFF, m_crLineText = 0x3C3C3C;
    // the selected flow record (filled by 修改 on a receipt or payment row)
    int m_nSelFlowId = 0;
    CString m_strSelBillCode, m_strSelPartner, m_strSelAmount, m_strSelAccount;
    int m_nPrintPages = 1;
    HBITMAP m_hTitleSkin = nullptr;
    HBITMAP m_hBandSkin = nullptr;
    CDateListDlg* m_pPeriodList = nullptr;
    CCompSelectDlg* m_pBookAccountDrop = nullptr;
    CPPToolTip m_balloon;
    CVantorWTS m_wts;

    CSkinBtn m_btnCaption, m_btnBookAccountDrop, m_btnPeriodDrop;
    CSkinBtn m_btnBarUp, m_btnBar, m_btnBarDown;
    CSkinBtn m_btnReportIcon, m_btnReportLink, m_btnItemsIcon, m_btnItemsLink;
    CSkinEdit m_edBookAccount, m_edPeriod;
    CDateTimeCtrl m_dtStart, m_dtEnd;
    CMyStatic m_lblTo;
    CSkinButton m_btnStatistics, m_btnIncome, m_btnExpense, m_btnTransfer, m_btnExport, m_btnPrint, m_btnPreview;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void InitFlowGrid();
    void SetFlowCellTypes();
    void LayoutPanel();
    void ShowPanelAndRights(int nShow);
    void QueryFlows(const CTime& tmStart, const CTime& tmEnd);
    void ShowCellBalloon(const CString& strText, long nCol, long nRow);
    void PlaceGridBar(); // the drawn bar along the grid, shown while every row fits
    afx_msg void OnStatistics();
    afx_msg void OnPeriodList();
    afx_msg void OnStartDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPeriodSetFocus();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();

    // ---- the entry panel (AccListDlgEntry.cpp) ----
    CString m_strKind; // "收入", "支出" or "资金转款"
    int m_nChangeId = 0;
    CTime m_tmBusinessDate = CTime::GetCurrentTime();
    CString m_strPickedPartnerId;
    CString m_strPickedItemId;
    CString m_strPartnerCue = u"请直接输入客户或者供应商名称";
    CString m_strItemCue;
    CString m_strTransferNumber;
    CString m_strMonthSeen;
    CCompSelectDlg* m_pPartnerDrop = nullptr;
    CProjectTypeSelDlg* m_pItemDrop = nullptr;
    CCompSelectDlg* m_pAccountDrop = nullptr;
    bool m_bEntryOwnWrite = false; // the panel writing its own boxes: no drop-down opens, no id is dropped

    CMyStatic m_lblItem, m_lblAmount, m_lblPartner, m_lblDate, m_lblAccount, m_lblRemark;
    CMyStatic m_lblOut, m_lblIn, m_lblTransferAmount, m_lblTransferRemark;
    CSkinEdit m_edItem, m_edPartner, m_edAccount, m_edRemark, m_edOutAccount, m_edInAccount, m_edTransferRemark;
    CNumberEdit m_edAmount, m_edTransferAmount;
    CSkinBtn m_btnItemDrop, m_btnPartnerDrop, m_btnAccountDrop, m_btnOutDrop, m_btnInDrop;
    CDateTimeCtrl m_dtBusiness, m_dtTime;
    CSkinButton m_btnSave, m_btnCancelEntry;

    void DoEntryExchange(CDataExchange* pDX); // the panel's controls, from DoDataExchange
    void LoadEntryPanel(const CTime& tmDate, const CString& strAmount, const CString& strItem,
                        const CString& strPartner, const CString& strRemark, const CString& strAccount);
    void LoadTransferPanel(const CTime& tmDate, const CString& strAmount, const CString& strInAccount,
                           const CString& strOutAccount, const CString& strRemark);
    void ApplyEntryTexts();
    void ShowTransferControls(BOOL bShow);
    BOOL CheckOrCreateAccount(const CString& strName);
    void ShowBalloon(const CString& strText, CPoint ptScreen);
    void SaveTransfer();
    void OpenItemList();
    // The visible drop-down of the edit that has the focus: Enter commits it,
    // the arrows move its selection (the page's keys ask these first).
    BOOL CommitEntryDropDown();
    BOOL MoveEntryDropDown(bool bDown);
    // The list of the item, partner or entry-account drop-down shown (the wheel goes to it).
    CWnd* VisibleEntryDropDown() const;
    void HideEntryDropDowns();
    void FreeEntryDropDowns();
    afx_msg void OnRecordIncome();
    afx_msg void OnRecordExpense();
    afx_msg void OnTransfer();
    afx_msg void OnSave();
    afx_msg void OnCancelEntry();
    afx_msg void OnBusinessDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnStartEntryMessage(WPARAM wParam, LPARAM lParam); // 2364
    afx_msg void OnItemPicker();
    afx_msg void OnItemTextChange();
    afx_msg LRESULT OnItemPicked(WPARAM wParam, LPARAM lParam); // 2340
    afx_msg void OnPartnerPicker();
    afx_msg void OnPartnerTextChange();
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam); // 2327
    afx_msg void OnAccountPicker();      // 2139
    afx_msg void OnInAccountPicker();    // 2150
    afx_msg void OnOutAccountPicker();   // 2153
    afx_msg void OnAccountTextChange();  // 2138
    afx_msg void OnInAccountTextChange();  // 2149
    afx_msg void OnOutAccountTextChange(); // 2152
    afx_msg LRESULT OnAccountPicked(WPARAM wParam, LPARAM lParam); // 2331
    // The focus leaving one of the picker edits (item, partner, the three accounts): that edit's drop-down hides.
    afx_msg void OnPickerEditKillFocus(UINT nId);
    afx_msg void OnBookAccountPicker();   // 2407
    afx_msg void OnBookAccountSetFocus(); // focus entering 2406
    afx_msg void OnItemsLink();           // 2003, 2005

    // ---- printing, export, the report link (AccListDlgOutput.cpp) ----
    void PrintBook(int nAction); // 2 print, 4 preview
    BOOL FillPrintVariables(const CString& strStart, const CString& strEnd, PrintVariableMap& vars, int& nLines);
    void OpenStatisticsReport();
    afx_msg void OnPrint();
    afx_msg void OnPreview();
    afx_msg void OnExport();
    afx_msg void OnReportLink(); // 1934, 1935

    // ---- the bills behind the rows, the grid's events (AccListDlgRows.cpp) ----
    void OnModifyRow();
    void OnDeleteRow();
    BOOL CountSalesOfOrder(const CString& strOrderId);
    void HighlightRow(long nRow); // the ordinary colours everywhere, the highlight on nRow
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // SSM_DBLCLK
    afx_msg LRESULT OnGridCellChange(WPARAM wParam, LPARAM lParam);  // SSM_CLICK
    afx_msg LRESULT OnGridKey(WPARAM wParam, LPARAM lParam);         // SSM_KEYDOWN
    afx_msg void OnGridButton();                                     // SSN_BUTTONCLICKED of 1055
    afx_msg void OnGridKillFocus();                                  // SSN_KILLFOCUS of 1055

    DECLARE_MESSAGE_MAP()
};
