// CPrivilegeDlg: the rights of one operator as a tree of check boxes (dialog 237).
// The opener sets m_strUserName and runs it modally.
#pragma once

#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <functional>
#include <set>

// Shows the rights of an operator as check boxes and writes the checked ones back as a list of
// codes. LoadPrivilegeTree fills m_tree for a user id; an item carries its numeric right code as
// item data and its check as a state picture. A click on a box goes through OnTreeClick, where
// SetSubtreeState, UpdateAncestors and ApplyViewRule settle the boxes around it. The boxes
// themselves hold the edits: SavePrivileges reads them afresh into m_checkedCodes, so a change
// that is not saved is lost.
class CPrivilegeDlg : public CDialog {
  public:
    enum { IDD = 237 };
    static constexpr int IDC_GRID = 1888;
    static constexpr int IDC_TREE = 1889;
    static constexpr int IDC_BAR_UP = 1890;
    static constexpr int IDC_BAR = 1891;
    static constexpr int IDC_BAR_DOWN = 1892;
    static constexpr int IDC_SELECT_ALL = 1897;
    static constexpr int IDC_EXPAND_ALL = 1898;
    static constexpr int IDC_SAVE = 1192;
    static constexpr int IDC_CANCEL = 1193;
    static constexpr UINT WM_GRID_CLICK = 1290;
    // State pictures: 1 unchecked, 2 checked.
    static constexpr int kUnchecked = 1;
    static constexpr int kChecked = 2;

    explicit CPrivilegeDlg(CWnd* pParent = nullptr);
    ~CPrivilegeDlg() override;

    CString m_strUserName; // the operator, without the "(管理员)" suffix

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Both overrides are empty so that the default handling of IDOK and IDCANCEL cannot end the
    // dialog.
    void OnOK() override {}
    void OnCancel() override {}

    void LoadOperators();
    void OnOperatorSelected();
    void LoadPrivilegeTree(const CString& strId);
    void OnSelectAll();
    void OnExpandAll();
    void SavePrivileges();

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnClose();
    afx_msg void OnTreeClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCancelButton();
    afx_msg LRESULT OnGridClick(WPARAM wParam, LPARAM lParam);

    // The tree rules (PrivilegeTree.cpp).
    int StateOf(HTREEITEM hItem) const;
    void SetState(HTREEITEM hItem, int nState);
    void SetSubtreeState(HTREEITEM hItem, int nState);
    void UpdateAncestors(HTREEITEM hItem, int nState);
    void ApplyViewRule(HTREEITEM hItem, int nNewState);
    void CollectCheckedCodes(HTREEITEM hItem, std::set<CString>& codes) const;
    void ForEachItem(HTREEITEM hFirst, const std::function<void(HTREEITEM)>& visit) const;
    void RefuseAdministrator();

    HWND Grid() const;
    void SetupGrid();
    void Layout();
    void LayoutBar();
    void LoadStatePictures();
    void PaintHeader(CDC& dc);

    CTreeCtrl m_tree;
    CImageList m_stateImages;
    CSkinButton m_btnSelectAll;
    CSkinButton m_btnExpandAll;
    CSkinButton m_btnSave;
    CSkinButton m_btnCancel;
    CSkinBtn m_btnBarUp;
    CSkinBtn m_btnBar;
    CSkinBtn m_btnBarDown;

    int m_nOperatorRows = 0; // rows that hold an operator
    int m_nVisibleRows = 15;
    long m_nSelectedRow = 0;
    // The id whose rights SavePrivileges writes; while it is empty a save returns without writing.
    CString m_strUserId;
    // Concerns the operator shown, not the one logged in: it locks the boxes, while
    // g_pMainDlg->m_bIsAdmin decides who may save.
    BOOL m_bIsAdmin = FALSE;
    // The last direction of the toggle; clicks on single boxes do not update it.
    BOOL m_bSelectAll = FALSE;
    BOOL m_bExpandAll = FALSE;
    std::set<CString> m_checkedCodes; // what the next save writes
};
