// CDlgClearanceAccount: the settlement accounts page 结算账户 (dialog 310, a page of
// the main window's tab area): every account with its bank, bank account number
// and current balance, their total, the edit panel that adds an account or
// changes one, deleting, the search box that narrows the list by name, and the
// print. One class over files: the page, its grids, loading, search, layout, keys
// and painting (DlgClearanceAccount.cpp); the edit panel, saving, deleting and
// the grid's events (DlgClearanceAccountEdit.cpp); printing
// (DlgClearanceAccountOutput.cpp). The plain rules are in ClearanceAccountRules.h.
#pragma once

#include "client/PrintVariableMap.h"
#include "finance/ClearanceAccountRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <vector>

class CDlgforEdit;

class CDlgClearanceAccount : public CDialog {
  public:
    enum { IDD = 310 };

    // ---- controls of dialog 310 ----
    static constexpr int IDC_CAPTION = 2426;
    static constexpr int IDC_NEW = 2390;
    static constexpr int IDC_PRINT = 1530;
    static constexpr int IDC_PREVIEW = 1587;
    static constexpr int IDC_REFRESH = 2421;
    static constexpr int IDC_GRID = 2388;
    static constexpr int IDC_TOTALS = 2389;
    static constexpr int IDC_BAR_UP = 2189;
    static constexpr int IDC_BAR = 2190;
    static constexpr int IDC_BAR_DOWN = 2191;
    // the edit panel
    static constexpr int IDC_NAME_LABEL = 2401;
    static constexpr int IDC_NAME = 1295;
    static constexpr int IDC_BANK_NAME_LABEL = 2402;
    static constexpr int IDC_BANK_NAME = 1293;
    static constexpr int IDC_BANK_CODE_LABEL = 2403;
    static constexpr int IDC_BANK_CODE = 1296;
    static constexpr int IDC_INIT_LABEL = 2404;
    static constexpr int IDC_INIT_AMOUNT = 1294;
    static constexpr int IDC_BALANCE_LABEL = 2405;
    static constexpr int IDC_BALANCE = 1297;
    static constexpr int IDC_SAVE = 2398;
    static constexpr int IDC_CANCEL_EDIT = 2400;

    static constexpr UINT WM_TAB_ACTIVATED = 8104;
    static constexpr UINT WM_APPLY_SEARCH = WM_APP + 330; // to itself, posted: the search box has settled

    // grid columns
    static constexpr long kColName = 1, kColBankName = 2, kColBankCode = 3, kColBalance = 4;
    static constexpr long kColDelete = 5, kColChange = 6, kColId = 7, kColPinyin = 8, kColIsSys = 9, kColInit = 10;
    static constexpr long kLastCol = 10;

    static constexpr const char16_t* kSearchHint = u"请输入账户名称关键字查询";

    explicit CDlgClearanceAccount(CWnd* pParent = nullptr);
    ~CDlgClearanceAccount() override;

    HWND AccountGrid() const;
    HWND TotalsGrid() const;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the page (DlgClearanceAccount.cpp) ----
    void LoadAccounts(); // asks the store, then shows what the search box lets through
    void ShowAccounts(); // the loaded accounts the search keyword holds, into the grid
    void UpdateTotal();  // the balances of the rows shown, into the totals grid
    void LayoutPage();
    void HighlightRows(); // the active row's highlight and the red negative balances
    void ReloadPage();    // 刷 新(&R) and the tab's activation
    CString SearchKeyword() const;

    // ---- the edit panel (DlgClearanceAccountEdit.cpp) ----
    void NewAccount();
    void OpenAccountForEdit(long nRow);
    // false when nothing was stored (a refusal, or the store refused the write).
    bool SaveAccount();
    void CancelEdit();
    void DeleteAccountRow(long nRow);
    void ShowFieldBalloon(int nControlId, const CString& strText);

    // ---- printing (DlgClearanceAccountOutput.cpp) ----
    // FALSE when the shop record could not be read; nRows the accounts put.
    BOOL BuildPrintVariables(PrintVariableMap& vars, int& nRows);
    void PrintAccounts(int nAction); // 2 print, 4 preview

    // ---- state ----
    bool m_bPanelOpen = false;
    bool m_bExisting = false;  // the panel holds an account of the grid, not a new one
    bool m_bEditing = false;   // an account is in edit: it cannot be deleted
    bool m_bBankEmpty = false; // the bank account number was empty at its last focus or change
    int m_nEditId = -1;
    CString m_strEditName;
    long m_nHighlightRow = 1;
    int m_nRowsPerPage = 16;
    int m_nAccountRows = 0; // rows the last load wrote
    int m_nGridTop = 75;
    std::vector<clearanceaccount::Account> m_accounts; // the last load, before the search
    CString m_strShownKeyword;                         // the keyword of the rows shown
    bool m_bSearchPending = false;

    HBITMAP m_hTitleSkin = nullptr;
    CVantorWTS m_wts;
    CPPToolTip m_balloon;
    CDlgforEdit* m_pSearch = nullptr;

    CSkinBtn m_btnCaption, m_btnBarUp, m_btnBar, m_btnBarDown;
    CSkinButton m_btnNew, m_btnPrint, m_btnPreview, m_btnRefresh, m_btnSave, m_btnCancelEdit;
    CMyStatic m_lblName, m_lblBankName, m_lblBankCode, m_lblInit, m_lblBalance;
    CSkinEdit m_edName, m_edBankName;
    CNumberEdit m_edBankCode, m_edInitAmount, m_edBalance;

  protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    static bool HasRight(const char16_t* code);    // shows nothing
    bool ActiveCell(long& nCol, long& nRow) const; // false without a grid
    void InitGrids();
    void ClearRows();
    void SetColumnWidths();
    void PlaceDecorativeBar();
    void ShowPanelControls(bool bShow);
    void ResetPanelFields();
    void EnableAccountFields(BOOL bEnable);
    clearanceaccount::PanelInput ReadPanel() const;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnRefresh();
    afx_msg LRESULT OnTabActivated(WPARAM wParam, LPARAM lParam);  // 8104
    afx_msg LRESULT OnSearchChanged(WPARAM wParam, LPARAM lParam); // 2330
    afx_msg LRESULT OnApplySearch(WPARAM wParam, LPARAM lParam);

    afx_msg void OnNew();
    afx_msg void OnSave();
    afx_msg void OnCancelEdit();
    afx_msg void OnBankCodeSetFocus();
    afx_msg void OnBankCodeChange();
    afx_msg void OnBankCodeKillFocus();
    afx_msg LRESULT OnGridDoubleClick(WPARAM wParam, LPARAM lParam); // 1281
    afx_msg LRESULT OnGridCellChange(WPARAM wParam, LPARAM lParam);  // 1290
    afx_msg void OnGridButton();                                     // code 60 of 2388

    afx_msg void OnPrint();
    afx_msg void OnPreview();

    DECLARE_MESSAGE_MAP()
};
