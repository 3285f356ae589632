// What a tree view keeps: its items by handle, the top-level order, the caret
// (the selected item), scrolling by whole rows and the geometry the class and
// its painting share. Internal to the ui module.
#pragma once

#include "ControlSupport.h"

#include <platform/ui/TreeView.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform::ui {

using TreeId = std::uintptr_t; // 0: none (the invisible root)

struct TreeNode {
    TreeId parent = 0;
    std::vector<TreeId> children;
    std::u16string text;
    LPARAM param = 0;
    UINT state = 0; // TVIS_EXPANDED, TVIS_BOLD, TVIS_STATEIMAGEMASK; the caret carries TVIS_SELECTED
    int image = 0;
    int selectedImage = 0;
    int childrenFlag = 0; // TVIF_CHILDREN: 1 shows a button without children
};

struct TreeRow {
    TreeId id = 0;
    int depth = 0;
};

struct TreeViewState final : ControlBase {
    HWND hwnd = nullptr;
    HWND scrollBar = nullptr;
    std::unordered_map<TreeId, TreeNode> nodes;
    std::vector<TreeId> roots;
    TreeId nextId = 1;
    TreeId caret = 0;
    int top = 0;        // first visible row shown
    int indent = 19;    // pixels a level
    int itemHeight = 0; // 0: from the font
    COLORREF back = CLR_DEFAULT;
    COLORREF textColour = CLR_DEFAULT;
    bool pressed = false; // a left press began in the client area; its release clicks
    TreeId pressedBox = 0; // the item whose state picture the press hit
    HIMAGELIST normalImages = nullptr; // not owned
    HIMAGELIST stateImages = nullptr;  // not owned

    TreeNode* Node(TreeId id);
    const TreeNode* Node(TreeId id) const;
    const std::vector<TreeId>& ChildrenOf(TreeId id) const; // 0: the top-level items
    bool HasChildren(TreeId id) const;
    // The items shown as rows: each whose ancestors are all expanded, in order.
    std::vector<TreeRow> Rows() const;
};

TreeViewState* TreeViewOf(HWND hwnd);

inline TreeId IdOf(HTREEITEM item)
{
    return reinterpret_cast<TreeId>(item);
}
inline HTREEITEM ItemHandle(TreeId id)
{
    return reinterpret_cast<HTREEITEM>(id);
}

// Geometry in the tree's client coordinates.
int TreeItemHeight(const TreeViewState& s);
int TreeVisibleRows(const TreeViewState& s); // whole rows that fit
RECT TreeRowsArea(const TreeViewState& s);   // left of the scroll bar
// The label of a row (text plus 2 pixels a side) and the centre of its button column.
RECT TreeLabelRect(const TreeViewState& s, const TreeRow& row, int index);
int TreeButtonCentre(const TreeViewState& s, const TreeRow& row); // -1: the row has no button column
// Where a row's state picture stands, left of its label; empty when it shows none.
RECT TreeStateIconRect(const TreeViewState& s, const TreeRow& row, int index);
// Where a row's picture of the normal list stands, between the state picture
// and the label; empty while no normal list is set.
RECT TreeImageRect(const TreeViewState& s, const TreeRow& row, int index);
// The item's state picture index (0: none).
inline int TreeStateIndex(const TreeNode& n)
{
    return static_cast<int>((n.state & TVIS_STATEIMAGEMASK) >> 12);
}

// WM_PAINT; a DC in wParam is painted into without validating (ControlPaintDc).
void PaintTreeView(HWND hwnd, TreeViewState& s, WPARAM givenDc);

} // namespace platform::ui
