// CProdTypeSelDlg: the category tree picker under an edit box or a grid cell;
// in grid mode the choice comes back as message 2342.
#pragma once

#include "framework/PopupSupport.h"

#include <platform/mfc/Dialog.h>

#include <json/value.h>

#include <set>

class CProdTypeSelDlg : public CDialog {
  public:
    enum { IDD = 230, IDC_TREE = 1830 };
    static constexpr UINT WM_CATEGORY_PICKED = 2342; // wParam: const char16_t* with the name

    explicit CProdTypeSelDlg(CWnd* pParent = nullptr);
    ~CProdTypeSelDlg() override;

    void LoadTypeTree(CWnd* pTarget);
    int ShowAtGridCell(CString strText, HWND hGrid, int nColumn, int nMode);

    CTreeCtrl m_tree;
    HTREEITEM m_hRoot = nullptr;
    CWnd* m_pTarget = nullptr; // the edit box of edit mode
    HWND m_hGrid = nullptr;
    int m_nMode = 0; // nonzero: grid mode

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDblclkTree(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnKillfocusTree(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

  private:
    // Empties the tree, puts the root back and fills it from the service; FALSE
    // when the request failed (the root then stands alone).
    BOOL LoadTree();
    // Inserts the rows whose parent is nParentId below hParent, each followed by
    // its own children. path holds the ids from the root down to nParentId, so a
    // loop among the rows' parents is not walked again.
    void FillProductType(int nParentId, HTREEITEM hParent, const Json::Value& reply, std::set<int>& path);
    void Choose();
    void ReturnToEdit();
    void ReturnToGrid();
    CString ChosenName() const; // the selected node's text; the root as empty text

    popups::PopupFrame m_frame;
};
