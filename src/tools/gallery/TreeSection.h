// The gallery's tree section: a shop's category tree on the skinned tree,
// over a background picture, with action icons, child markers and notes; one
// branch closed and one item selected. What the tree tells goes to the page's
// message line.
#pragma once

#include <Widgetry/VantorTreeCtrl.h>

#include <platform/afxwin.h>

namespace gallery {

class CTreeSection : public CDialog {
  public:
    enum { IDD = 33500, IDC_CAPTION = 33501, IDC_TREE = 33502 };

    explicit CTreeSection(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    // The first item with that text; null when none.
    HTREEITEM FindItem(const CString& strText) const;
    // An item's label (or its whole row), in this section's client pixels; empty when it is not shown.
    CRect ItemRect(HTREEITEM hItem, BOOL bTextOnly = TRUE) const;
    // The middle of an item's open/close button, in this section's client pixels;
    // (-1, -1) when the item shows no button.
    CPoint ExpandButtonPoint(HTREEITEM hItem) const;

    CVantorTreeCtrl m_tree;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

  private:
    void FillCategories();
    bool m_bFilling = false; // the selection made while filling is no message
    CPoint TreeOrigin() const;
};

} // namespace gallery
