// CCompSelectDlg: the drop-down list picker for partners, settlement accounts,
// salesmen and short fixed lists, under an owner's edit box or grid cell.
#pragma once

#include "framework/PopupSupport.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>

#include <platform/mfc/Dialog.h>

#include <json/value.h>

class CMainHost;

class CCompSelectDlg : public CDialog {
  public:
    enum { IDD = 162, IDC_LIST = 1269, IDC_OK = 1270, IDC_CANCEL_BTN = 1271, IDC_HINT = 1793 };
    static constexpr UINT WM_PARTNER_PICKED = 2327;  // wParam: the name, lParam: the partner id (texts)
    static constexpr UINT WM_ACCOUNT_PICKED = 2331;  // wParam: the account id as text
    static constexpr UINT WM_SALESMAN_PICKED = 2341; // wParam: the operator id as text
    // The accounts kept for the payment terminals (拉卡拉, 杰博实, 新大陆): lists leave them out, a save never
    // creates one.
    static bool IsTerminalAccount(const CString& name);

    CCompSelectDlg(CWnd* pParent = nullptr, int nKind = 0);
    ~CCompSelectDlg() override;
    // A screen's picker made on first use (pParent and nKind as the constructor takes them), its window owned
    // by pOwner; false, pPicker left null, when it cannot be made.
    static bool MakeOnce(CCompSelectDlg*& pPicker, CWnd* pOwner, CWnd* pParent = nullptr, int nKind = 0);
    // A picker of MakeOnce gone: its window destroyed, the object deleted, pPicker null.
    static void Drop(CCompSelectDlg*& pPicker);
    // Made and on screen.
    static bool IsShown(const CCompSelectDlg* pPicker);
    // What a filter box's picker takes while it is shown: the wheel (its list gets the focus) and, with the
    // focus in the box, Up and Down (its highlight moves) and Enter on a highlighted row (the row is taken).
    // True when it took the message.
    static bool TakeBoxMessage(CCompSelectDlg* pPicker, const MSG& msg, bool bInBox);

    int ShowForPartner(CString strKeyword, int nPartnerKind, HWND hEdit, CMainHost* pMainDlg, int nAllRow,
                       int nUnused1, int nUnused2);
    int ShowForPartnerList(CString strKeyword, HWND hGrid, int nColumn, int nPartnerKind, int nAllRow, int nUnused1,
                           int nUnused2);
    int ShowForSettleAccount(CString strKeyword, int nSource, HWND hOwner, int nGrid, int nColumn, int nEditFocus,
                             int nIncludeTerminal);
    int ShowForSalesman(CString strKeyword, HWND hOwner, int nEditFocus);
    // The owner's texts ("~" between them) after a leading text when one is given; aligned right, the popup is
    // 120 pixels wide and ends 2 pixels right of the edit.
    int ShowForMemberLevel(HWND hEdit, CString strItems, CString strCurrent, CString strLeading = CString(),
                           BOOL bAlignRight = FALSE);
    int ShowForMemberLevelQuery(HWND hEdit, CMainHost* pMainDlg, CString strCurrent);
    void ShowForSmsBroadcast(HWND hAnchor, CMainHost* pMainDlg, int nUnused1, int nUnused2);
    int MoveSelection(int nDown);
    int ReturnSelection(int nSelectAll);
    void SendResult(CString strValue, CString strPickText);

    int m_nCurRow = -1; // the highlighted row; owners read it
    // Set by an owner that shares one handler between several popups; changes the form of 2327.
    int m_nOwnerTag = 0;
    CListCtrl m_list;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    // Escape ends the modeless popup: it hides.
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnOkButton();
    DECLARE_MESSAGE_MAP()

  private:
    // Filling (CompSelectDlgLists.cpp).
    int FillPartnerList(const CString& strKeyword, int nPartnerKind, bool bAllRow);
    int AddCompanyRows(const Json::Value& reply);
    int AddOperatorRows(const Json::Value& reply);
    int AddRow(std::initializer_list<CString> cells);
    void ClearRowStates();
    // The row where the texts of column 1 equal strText exactly, or -1.
    int RowOfText(const CString& strText) const;
    // After a fill of rows: the first row current and highlighted, in the
    // list's font; false, the popup hidden, when there are none.
    bool StartOnFirstRow(int nRows);
    // Shows the rows filled from a text list under hEdit (extraWidth wider
    // than it), the current row highlighted; answers the row count.
    int ShowTextRows(HWND hEdit, int nExtraWidth, bool bAlignRight = false);

    // Placing, in screen coordinates; false when there is no window to place
    // under, or it is not shown (the popup is then hidden).
    bool OwnerShown() const;
    bool RefuseHiddenOwner();
    bool PlaceByEditRule();
    bool PlaceByGridRule(int nColumn);
    bool PlaceByTextRule(HWND hAnchor, int nWidth, bool bAlignRight = false);
    void FocusAfterShowing();
    void LayOut();

    // The chosen value of a row, by the title of the list shown.
    CString ValueOfRow(int nRow) const;
    void ChooseRow(int nRow);
    void SendAnswer(const CString& strValue, const CString& strPickText);

    int m_nKind = 0;      // column 1's header: "项目名称" above 0, else "单位名称"
    int m_nMode = 0;      // 0 edit box, 1 grid cell, 2 no write-back
    int m_nMsgKind = 1;   // 1 message 2327, 3 by title with 2331 or 2341
    int m_nRecords = 0;   // the answer in records form
    int m_nEditFocus = 1; // the owner control keeps the focus while the popup is open
    int m_nRowCount = 0;
    HWND m_hOwner = nullptr;
    CString m_strTitle;
    // The last partner search.
    CString m_strKeyword;
    int m_nPartnerKind = 0;
    bool m_bAllRow = false;
    Json::Value m_firstList;
    Json::Value m_secondList;
    Json::Value m_operators;

    CMyStatic m_hint;
    CSkinBtn m_btnOk;
    CSkinBtn m_btnCancel;
    CImageList m_rowImages;
    popups::PopupFrame m_frame; // topMid and bottomLeft are the popup's own
};
