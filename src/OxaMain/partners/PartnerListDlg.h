// CPartnerListDlg: what the customer list (CCustListDlg, dialog 152) and the
// supplier list (CSuppListDlg, dialog 153) share; everything that differs
// between them is read from their PartnerListKind. Split by concern:
//   PartnerListDlg.cpp          the frame: templates, set-up, rights, keys, messages
//   PartnerListDlgLayout.cpp    placing the controls, the card's show and hide, painting
//   PartnerListDlgGrid.cpp      loading and summing, the search and picker, zero balances, links
//   PartnerListDlgCard.cpp      the card: new, edit, load, fill, save, cancel
//   PartnerListDlgRows.cpp      grid clicks, double-clicks, stop, delete, receipt or payment
//   PartnerListDlgTransfer.cpp  import, export and printing (handed to PartnerTransfer)
#pragma once

#include "framework/SelectedRecord.h"
#include "partners/PartnerListKind.h"

#include "client/PrintVariableMap.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/NumberEdit.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>

#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>

#include <array>

class CCompSelectDlg;
struct PartnerListView;

class CPartnerListDlg : public CDialog, public ISelectedPartner {
  public:
    // Private messages.
    static constexpr UINT WM_GRID_DBLCLK = 0x501;
    static constexpr UINT WM_GRID_CLICK = 0x50A;
    static constexpr UINT WM_PARTNER_PICKED = 2327;
    static constexpr UINT WM_NEW_PARTNER_REQUEST = 2364;
    static constexpr UINT WM_STATEMENT_PARTNER = 2365;
    static constexpr UINT WM_BILL_TAKE_PARTNER = 2062;
    static constexpr UINT WM_FOCUS_SCREEN = 1315;
    static constexpr UINT WM_FOCUS_SCREEN_CUSTOMER = 1314;
    static constexpr UINT_PTR kRepaintTimer = 1;

    CPartnerListDlg(const PartnerListKind& kind, UINT nIDTemplate, CWnd* pParent);
    ~CPartnerListDlg() override;

    const PartnerListKind& Kind() const { return m_kind; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- the frame (PartnerListDlg.cpp) ----
    void ApplyRights();
    void OnRowChanged();
    HWND ListGrid() const;
    HWND TotalGrid() const;
    CWnd* Item(int nId) const { return GetDlgItem(nId); }
    void GetSelectedPartner(CString& strId, CString& strName, CString& strAmount) const override;

    // ---- layout (PartnerListDlgLayout.cpp) ----
    void LayoutControls(BOOL bCard);
    void ShowCardControls(int nShowCommand);
    void SetColumnWidths(int nWidth);
    void ShowScrollLook();

    // ---- the list (PartnerListDlgGrid.cpp) ----
    void LoadPartnerList();
    void SumBalances();
    void OnFind();
    void OnHideZeroBalance();
    void OnBalanceReport();
    void OnStatement();
    void OnSearchChange();
    void OnSearchKillFocus();
    void OnSearchDropDown();
    void ShowPicker(const CString& strText);
    void DropPicker();
    BOOL PickerShown() const;
    // The bill page of the kind ("收款单" / "付款单") for m_strSel*.
    void OpenBillEntry();

    // ---- the card (PartnerListDlgCard.cpp) ----
    void OnNewPartner();
    void EditSelectedPartner();
    BOOL GetSelectedPartnerId(CString& strId);
    BOOL LoadPartner(int nId);
    void FillCard();
    int SaveCard();
    void OnSaveCard();
    void OnCancelCard();
    void EnableListButtons(BOOL bEnable);
    void ClearCardEdits();
    void ShowNameTip(const CString& strText, BOOL bSelectAll);
    CWnd& CardEdit(PartnerCardField field) { return *m_cardEdits[field]; }

    // ---- row actions (PartnerListDlgRows.cpp) ----
    LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnGridDblClick(WPARAM wParam, LPARAM lParam);
    void OnGridStopNotify();
    void OnGridButtonNotify();
    void DeleteSelectedPartner(int nRow);
    // nMode 0 the toggle, 1 only its check (the supplier's notifications).
    void StopToggle(long nRow, int nMode, BOOL bFromClick);
    void TakeToBill(long nRow);
    void OpenStatementFor(const CString& strName);
    void ShowCellTip(const CString& strText, long nCol, long nRow);
    void PaintRow(long nRow, COLORREF back, COLORREF text);

    // ---- import, export, print (PartnerListDlgTransfer.cpp) ----
    PartnerListView MakeView() const;
    void OnImport();
    void OnExport();
    void OnPrint();
    void OnPreview();
    void PrintList(int nAction);
    BOOL FillPrintVariables(PrintVariableMap& vars, int& nEntryCount);

    // ---- state (names as the other parts read them) ----
    CString m_strSearch;
    CString m_strFilter;
    CString m_strSearchCue;
    CString m_strSelId, m_strSelName, m_strSelAmount;
    bool m_bShowZeroBalance = true;
    int m_nVisibleRows = 14;
    int m_nGridTop = 0;
    int m_nFooterHeight = 0;
    long m_nHighlightRow = 1;
    COLORREF m_crHighlightBack = 0xFFEBE1;
    COLORREF m_crHighlightText = 0x3C3C3C;
    COLORREF m_crNormalBack = 0xFFFFFF;
    COLORREF m_crNormalText = 0x3C3C3C;
    long m_nLastClickRow = 0;
    BOOL m_bHighlightOnly = FALSE; // a reload's re-highlight: the click's other rules stay still
    BOOL m_bCardWanted = FALSE;
    BOOL m_bCardShown = FALSE;
    BOOL m_bNewMode = FALSE;
    int m_nEditId = 0;
    CString m_strId;
    CString m_strLoadedName; // the name the card was opened with (a change is checked as a new name)
    std::array<CString, CARD_FIELD_COUNT> m_fields; // m_strName ... m_strRemark, in PartnerCardField order
    CString& m_strName = m_fields[CARD_NAME];
    CString& m_strCurAmt = m_fields[CARD_CUR_AMT];
    CString& m_strInitAmt = m_fields[CARD_INIT_AMT];
    HWND m_hListGrid = nullptr;
    HWND m_hTotalGrid = nullptr;
    CCompSelectDlg* m_pPicker = nullptr;
    HBITMAP m_hTitleBitmap = nullptr;
    HBITMAP m_hBackBitmap = nullptr;
    CPPToolTip m_tip;

    // ---- controls ----
    CSkinBtn m_btnTitle;
    CMyStatic m_lblSearch;
    CSkinEdit m_editSearch;
    CSkinBtn m_btnDrop;
    CSkinButton m_btnFind, m_btnNew, m_btnImport, m_btnExport, m_btnPrint, m_btnPreview, m_btnHideZero;
    CMyStatic m_lblProgress;
    CSkinBtn m_btnBarUp, m_btnBar, m_btnBarDown;
    CSkinBtn m_btnReportIcon, m_btnReportLink, m_btnStatementIcon, m_btnStatementLink;
    std::array<CMyStatic, CARD_FIELD_COUNT> m_cardLabels;
    std::array<CSkinEdit, CARD_FIELD_COUNT> m_cardTextEdits; // the amount slots stay unbound
    CNumberEdit m_editCurAmt, m_editInitAmt;
    std::array<CWnd*, CARD_FIELD_COUNT> m_cardEdits{};
    CSkinButton m_btnSave, m_btnCancel;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter: the focused control's action.
    void RunEnterAction(const MSG* pMsg);
    BOOL MoveHighlight(int nStep);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg LRESULT OnPartnerPicked(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNewPartnerRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFocusScreen(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    const PartnerListKind& m_kind;
};
