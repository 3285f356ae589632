// CRecPayAdd: the screen on which one receipt (收款单, numbered SKD) or one
// payment (付款单, FKD) is written over one or more settlement accounts
// (dialog 165, a page of the main window's tab area). The creator sets the
// receipt flag, the title, the partner label and the date before the window is
// made. One class over files: the screen, its fields, layout, keys and buttons
// (RecPayAdd.cpp), the page link (…Link.cpp), the account rows' events
// (…Accounts.cpp), the row operations and the total (…Rows.cpp), loading and
// saving (…Save.cpp), printing (…Print.cpp); the plain rules in RecPayRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "client/TextRowTable.h"
#include "receivables/RecPayRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/mfc/DateTimeCtrl.h>

#include <json/value.h>

class CCompSelectDlg;
class CMainHost;

class CRecPayAdd : public CDialog {
  public:
    enum { IDD = 165 };

    // ---- controls of dialog 165 ----
    static constexpr int IDC_TITLE = 2419;
    static constexpr int IDC_VIEW_STATE = 2553;
    static constexpr int IDC_PARTNER_LABEL = 1361;
    static constexpr int IDC_PARTNER = 1906;
    static constexpr int IDC_PARTNER_PICK = 1905;
    static constexpr int IDC_BALANCE = 2478;
    static constexpr int IDC_DATE_LABEL = 1022;
    static constexpr int IDC_DATE = 1545;
    static constexpr int IDC_BILL_NUMBER = 2416;
    static constexpr int IDC_ACCOUNT_GRID = 2417;
    static constexpr int IDC_TOTAL_GRID = 2418;
    static constexpr int IDC_OVERLAY = 2441;
    static constexpr int IDC_SCROLL_UP = 1587;
    static constexpr int IDC_SCROLL_BAR = 1589;
    static constexpr int IDC_SCROLL_DOWN = 1588;
    static constexpr int IDC_REMARK_LABEL = 1360;
    static constexpr int IDC_REMARK = 1290;
    static constexpr int IDC_SAVE_NEW = 1;
    static constexpr int IDC_CLEAR = 2;
    static constexpr int IDC_PRINT = 1530;
    static constexpr int IDC_PREVIEW = 1192;
    static constexpr int IDC_TEMPLATES = 2690;
    static constexpr int IDC_HISTORY = 2592;
    static constexpr int IDC_ROW_INSERT = 2306;
    static constexpr int IDC_ROW_COPY = 2307;
    static constexpr int IDC_ROW_DELETE = 2308;
    static constexpr int IDC_ROW_CLEAR = 2309;
    static constexpr UINT WM_PAGE_LINK = 2062;

    explicit CRecPayAdd(CWnd* pParent = nullptr);
    ~CRecPayAdd() override;

    // ---- set by the creator before the window is made ----
    bool m_bReceipt = true;
    CString m_strTitle;        // "收款单" / "付款单"
    CString m_strPartnerLabel; // "客户名称：" / "供应商名称："
    CTime m_tmBillDate;

    // ---- the screen's fields ----
    CString m_strBillNumber;
    CString m_strBillMark;      // the service's key ("md") of a saved bill; empty for a new one
    CString m_strPartnerPreset; // a name handed over by a page link or kept by the save
    CString m_strPartnerId;
    CString m_strPrevDate;
    CString m_strLoadedDate;
    CString m_strLoadedNumber;
    CString m_strRemark;
    int m_nFlowId = 0;
    int m_nRowCount = 13;
    int m_nMinVisibleRows = 10;
    int m_nVisibleRows = 10;
    int m_nMarkedRow = 1;
    int m_nMenuRow = -1;
    int m_nOverlayRow = -1;
    bool m_bPrintAfterSave = false;
    bool m_bPreviewAfterSave = false;
    CCompSelectDlg* m_pPartnerPicker = nullptr;
    CCompSelectDlg* m_pAccountPicker = nullptr;

    HWND AccountGrid() const;
    HWND TotalGrid() const;

    // ---- the screen, fields, layout, keys, buttons (RecPayAdd.cpp) ----
    BOOL PreTranslateMessage(MSG* pMsg) override;
    CString m_strAmountLabel; // "收款金额：" / "付款金额：", kept for the creator; no control shows it
    CSkinBtn m_btnTitle, m_btnViewState, m_btnPartnerPick, m_btnBalance, m_btnTemplates;
    CSkinBtn m_btnScrollUp, m_btnScrollBar, m_btnScrollDown;
    CSkinButton m_btnSaveNew, m_btnClear, m_btnPrint, m_btnPreview, m_btnHistory;
    CButton m_btnRowInsert, m_btnRowCopy, m_btnRowDelete, m_btnRowClear; // hidden: the row menu's commands
    CMyStatic m_lblPartner, m_lblDate, m_lblRemark;
    CStatic m_lblBillNumber;
    CSkinEdit m_edPartner, m_edRemark, m_edOverlay;
    CDateTimeCtrl m_dtDate;
    CPPToolTip m_helpTip; // the help balloon (its link message 1005 is not handled)
    CVantorWTS m_wts;
    HBITMAP m_hTitleBitmap = nullptr; // "\Skin2\childtitle.bmp", this screen's own
    int m_nGridTop = 77;
    int m_nGridWidth = 0;
    CString m_strBalancePartner; // the name the shown balance and m_strPartnerId belong to
    bool m_bOwnWrite = false;    // the screen writes the partner edit itself: no typing
    CMainHost* MainDlg() const;
    CString KindCode() const;       // "SKD" / "FKD"
    CString PartnerCue() const;     // the partner edit's cue text
    CString PartnerText() const;    // the partner edit's text; the cue counts as empty
    CString ShownPartner() const;   // cleaned, the cue empty: what the bill is for
    // The partner id and the preset hold only while the partner edit shows their name.
    void ForgetPartnerUnlessShown();
    void RefreshHeader();
    void SetPartnerCue();
    void RefreshBalance(const CString& strId); // the balance button from "rec.r"
    BOOL AskBillNumber(const CTime& tmDate);     // "bill.prep.code" for the kind and day
    void ShowBillNumber(bool bTrailingBlank);
    void ApplyDateChange();
    void ClearBill();
    void ArrangeControls();
    void SizeGridColumns();
    void ShowPartnerPicker(const CString& strFilter);
    void HidePartnerPicker();
    void FreePickers();
    void SaveAndNew();
    void SaveThenPrint(bool bPreview);
    void OpenHistory();
    void OpenStatement();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnGetHotKey(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPartnerChange();
    afx_msg void OnPartnerKillFocus();
    afx_msg void OnPartnerPickClicked();
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam); // 2327
    afx_msg void OnBalanceClicked();
    afx_msg void OnDateChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSaveNewClicked();
    afx_msg void OnClearClicked();
    afx_msg void OnPrintClicked();
    afx_msg void OnPreviewClicked();
    afx_msg void OnTemplatesClicked();
    afx_msg void OnHistoryClicked();

    // ---- the page link (RecPayAddLink.cpp) ----
    afx_msg LRESULT OnPageLink(WPARAM wParam, LPARAM lParam); // 2062

    // ---- the account rows' events (RecPayAddAccounts.cpp) ----
    // The grids' notices (wParam the grid's id); the message map routes them here.
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);       // SSM_CLICK
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // SSM_DBLCLK
    afx_msg LRESULT OnGridLeaveCell(WPARAM wParam, LPARAM lParam);   // SSM_LEAVECELL
    afx_msg LRESULT OnGridEditChange(WPARAM wParam, LPARAM lParam);  // SSM_EDITCHANGE
    afx_msg LRESULT OnGridKeyDown(WPARAM wParam, LPARAM lParam);     // SSM_KEYUP
    afx_msg LRESULT OnGridRightButton(WPARAM wParam, LPARAM lParam); // SSM_RBUTTONDOWN: the menu's row
    afx_msg LRESULT OnGridRightClick(WPARAM wParam, LPARAM lParam);  // SSM_RBUTTONUP: the row menu
    afx_msg void OnAccountGridKillFocus();                           // SSN_KILLFOCUS of 2417
    afx_msg void OnOverlayChange();                                  // EN_CHANGE of 2441
    afx_msg void OnOverlaySetFocus();                                // EN_SETFOCUS of 2441
    afx_msg void OnOverlayKillFocus();                               // EN_KILLFOCUS of 2441
    afx_msg LRESULT OnAccountsPicked(WPARAM wParam, LPARAM lParam);  // 2331 from the account picker
    // Enter and Down in the overlay edit and the accounts grid; the screen's
    // PreTranslateMessage asks this first and stops when it answers TRUE
    // (consumed). *pbPassOn: FALSE when the key was not one of these.
    BOOL PreTranslateAccountKey(MSG* pMsg, BOOL* pbPassOn = nullptr);
    BOOL IsAccountListed(const CString& strName) const;
    void OpenOverlay(long nRow);
    void ShowAccountPicker(const CString& strFilter);
    void HideAccountPicker();
    BOOL LookUpAccountRow(long nRow); // FALSE when the request failed
    // The screen's own moves of the active cell: the grid tells nothing of them, so they
    // leave the cell as a key would (lookup, total, growth) before moving.
    void MoveAccountCell(long nCol, long nRow);
    // The accounts grid's rows as values, every row of the grid, and back.
    recpay::AccountRows ReadAccountRows() const;
    void WriteAccountRows(const recpay::AccountRows& rows);
    // The rows the total and the save walk: the grid may hold more than the row count.
    int AccountRowsShown() const;

    // ---- row operations and the total (RecPayAddRows.cpp) ----
    void MarkCurrentRow();
    void UpdateTotal();
    BOOL EditGridRow(int nRow, int nKind); // 1 insert, 2 copy, 3 delete, 4 clear
    afx_msg void OnRowInsert(); // command 2306
    afx_msg void OnRowCopy();   // 2307
    afx_msg void OnRowDelete(); // 2308
    afx_msg void OnRowClear();  // 2309
    void RunRowCommand(int nKind);
    void ShowRowMenu();

    // ---- loading and saving (RecPayAddSave.cpp) ----
    BOOL LoadBill();
    BOOL SaveBill();
    // The bill as the change would send it, for comparison with the stored one (never sent).
    Json::Value BuildChangeSnapshot(CString strDate, int nProjectId, CString strCode, CString strRemark,
                                    CString strPartnerId, const TextRowTable& rows, int nRows);
    // 1 the snapshot equals the stored bill, 0 it differs, -1 either is missing.
    int IsBillUnchanged(const Json::Value& snapshot, const Json::Value& stored);
    void ApplyEditRights();
    void ShowFieldTip(CString strText, CString strKey, int nCtrlId, POINT pt);
    void RepaintBillNumber();
    // The grid's rows as the save books them, accounts found or made; FALSE after a refusal.
    BOOL CollectSaveRows(TextRowTable& items);
    int m_nAccessState = 0; // 0 undecided, 3 a saved bill for viewing only, 4 a new bill without the add right
    CPPToolTip m_tooltip;   // the field-message balloon of a refused entry, made at the end of set-up

    // ---- printing (RecPayAddPrint.cpp) ----
    void PrintBill(int nAction); // 2 print, 4 preview
    BOOL FillPrintVariables(int nPartnerType, CString strPartnerName, PrintVariableMap& vars, int& nRows);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // The message map is in RecPayAdd.cpp; it routes to the handlers each file defines.
    DECLARE_MESSAGE_MAP()
};
