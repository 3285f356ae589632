// CProjectTypeSelDlg: the drop-down of income and expense items under an edit
// box (dialog 272). The owner makes it once and keeps it hidden between uses;
// each ShowBelow reads the items of a kind again and filters them by the typed
// text. A choice goes into the edit box and to the edit box's parent as
// messages 1500 and 2340.
#pragma once

#include <platform/afxwin.h>
#include <platform/mfc/Dialog.h>

#include <json/value.h>

#include "framework/PopupSupport.h"

class CMainHost;

class CProjectTypeSelDlg : public CDialog {
  public:
    enum { IDD = 272, IDC_LIST = 1557 };
    static constexpr UINT WM_ITEM_PICKED = 2340; // wParam: the id text, lParam: the name

    // pMainDlg gives the list's font (none: the usual one); bCloseOnFocusLoss hides the picker when its list
    // loses the focus.
    CProjectTypeSelDlg(CWnd* pParent, CMainHost* pMainDlg, int bCloseOnFocusLoss);
    ~CProjectTypeSelDlg() override;

    // Loads the items of the kind ("收入", "支出", anything else both) whose name or search code holds strText
    // and shows them under hAnchor, or hides when none does. The focus stays where it is.
    void ShowBelow(HWND hAnchor, CString strText, CString strKind);
    // One row down (nDown set) or up, wrapping round.
    void MoveSelection(int nDown);
    // Hands back the highlighted row as Enter does: an empty id and the row's name.
    void CommitSelection();

    // Reads "project.q" and fills the list; a failed read keeps the list as it was.
    void LoadItems(const CString& strText, const CString& strKind);
    // Writes the name into the anchor, tells its parent (1500, then 2340) and hides.
    void SendChoice(const CString& strId, const CString& strName);

    // Whether a row of "project.q" is offered for the typed text (the columns located by name).
    static bool IsOffered(const CString& strName, const CString& strPinyin, int nSubKind, int nStopped,
                          int nDeleted, const CString& strText);
    // "tye" of a kind text: 1 income, 2 expense, 0 both.
    static int KindOfText(const CString& strKind);

    CListCtrl m_list;
    int m_nCount = 0;    // rows in the list
    int m_nCurRow = -1;  // the highlighted row
    HWND m_hAnchor = nullptr;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Escape and focus loss end the modeless popup: it hides.
    void OnCancel() override;
    void OnOK() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClickList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusList(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    void Highlight(int nRow);
    void LayOut();

    CMainHost* m_pMainDlg = nullptr;
    int m_bCloseOnFocusLoss = 0;
    CImageList m_rowImages;
    popups::PopupFrame m_frame;
};
