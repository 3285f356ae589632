// The tree view's geometry and painting: dotted lines between the levels,
// square buttons with plus and minus, the state pictures (check boxes), the
// items' pictures of the normal list, the labels and the caret's highlight.
#include "ItemControls.h"
#include "TreeViewState.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/SysMetrics.h>

#include <algorithm>

namespace platform::ui {

// Flattens the expanded items into a list of rows and derives every rectangle from a row's depth,
// its position in that list and the scroll position `top`. PaintTreeView walks the rows from `top`
// down and draws lines and button, state picture, normal picture and label. The rectangle
// functions add up the same widths from Column, StateWidth and NormalPictureSize, so a change to
// one of them moves everything to its right. The `index` they take counts rows as Rows() returns
// them, not siblings, and all of them scale it by TreeItemHeight.
TreeNode* TreeViewState::Node(TreeId id)
{
    auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : &it->second;
}

const TreeNode* TreeViewState::Node(TreeId id) const
{
    auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : &it->second;
}

// An unknown handle yields one shared empty vector, so the returned reference is valid in that
// case too. Otherwise it points into the state itself and must not be held while items are added
// or removed.
const std::vector<TreeId>& TreeViewState::ChildrenOf(TreeId id) const
{
    static const std::vector<TreeId> none;
    if (id == 0)
        return roots;
    const TreeNode* n = Node(id);
    return n ? n->children : none;
}

bool TreeViewState::HasChildren(TreeId id) const
{
    const TreeNode* n = Node(id);
    return n && (!n->children.empty() || n->childrenFlag > 0);
}

std::vector<TreeRow> TreeViewState::Rows() const
{
    std::vector<TreeRow> rows;
    // Depth first without recursion, so a deep tree cannot exhaust the stack.
    std::vector<std::pair<TreeId, int>> pending;
    // The stack pops its last entry first, so siblings are pushed in reverse. With roots A and B,
    // and A expanded over C and D, the rows come out as A, C, D, B.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        pending.emplace_back(*it, 0);
    while (!pending.empty()) {
        const auto [id, depth] = pending.back();
        pending.pop_back();
        const TreeNode* n = Node(id);
        if (!n)
            continue;
        rows.push_back({id, depth});
        // Only an expanded item queues its children, so collapsing one hides its whole subtree
        // while the descendants keep their own expanded bits for later.
        if (n->state & TVIS_EXPANDED)
            for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
                pending.emplace_back(*it, depth + 1);
    }
    return rows;
}

namespace {

int TextHeight(const TreeViewState& s)
{
    return ControlTextHeight(s.hwnd, s);
}

int TextWidth(const TreeViewState& s, const std::u16string& text)
{
    return ControlTextWidth(s.hwnd, s, text);
}

DWORD StyleOf(HWND hwnd)
{
    const WindowRecord* r = Record(hwnd);
    return r ? r->style : 0;
}

// The level a row's label starts at: the top-level items get a column of
// their own for lines and buttons only with TVS_LINESATROOT.
int Column(const TreeViewState& s, const TreeRow& row)
{
    // At the default indent of 19 a top-level label area starts at x 0 without the style and at 19
    // with it.
    return row.depth + ((StyleOf(s.hwnd) & TVS_LINESATROOT) ? 1 : 0);
}

// Every other pixel, as the tree's lines are drawn.
void DottedV(HDC dc, int x, int y0, int y1, COLORREF colour)
{
    // The start moves to where x + y is even, so pieces drawn for neighbouring rows join in one
    // unbroken pattern. With x 9 and y0 16 the sum is odd and the first dot falls on 17. The end
    // is exclusive.
    for (int y = y0 + ((y0 + x) & 1); y < y1; y += 2)
        SetPixelV(dc, x, y, colour);
}

void DottedH(HDC dc, int x0, int x1, int y, COLORREF colour)
{
    for (int x = x0 + ((x0 + y) & 1); x < x1; x += 2)
        SetPixelV(dc, x, y, colour);
}

bool HasNextSibling(const TreeViewState& s, TreeId id)
{
    const TreeNode* n = s.Node(id);
    if (!n)
        return false;
    // A top-level item has parent 0, for which ChildrenOf returns the roots, so both cases share
    // the comparison with the last sibling.
    const std::vector<TreeId>& siblings = s.ChildrenOf(n->parent);
    return !siblings.empty() && siblings.back() != id;
}

void DrawButton(HDC dc, int cx, int cy, bool expanded)
{
    // Right and bottom are exclusive, which makes a box of 9 by 9 pixels with (cx, cy) exactly in
    // its middle.
    const RECT box{cx - 4, cy - 4, cx + 5, cy + 5};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &box, frame);
    DeleteObject(frame);
    const COLORREF sign = GetSysColor(COLOR_WINDOWTEXT);
    for (int x = cx - 2; x <= cx + 2; ++x)
        SetPixelV(dc, x, cy, sign);
    // The horizontal stroke alone is the minus; a collapsed item gets the vertical one as well,
    // making a plus.
    if (!expanded)
        for (int y = cy - 2; y <= cy + 2; ++y)
            SetPixelV(dc, cx, y, sign);
}

void DrawLines(const TreeViewState& s, HDC dc, const TreeRow& row, const RECT& rowRect, DWORD style)
{
    const COLORREF grey = RGB(128, 128, 128);
    const int cy = (rowRect.top + rowRect.bottom) / 2;
    const int column = Column(s, row);
    // Column 0 leaves no room left of the label, and TreeButtonCentre would return -1 here.
    if (column <= 0)
        return;
    const int cx = TreeButtonCentre(s, row);
    if (style & TVS_HASLINES) {
        const TreeNode* n = s.Node(row.id);
        const bool topLevel = n && n->parent == 0;
        const bool firstRoot = topLevel && !s.roots.empty() && s.roots.front() == row.id;
        // The first root has nothing above it, so its line starts at the centre. A last sibling's
        // line stops there: in a row from 32 to 48 it covers 32 to 40, the + 1 making up for the
        // exclusive end.
        DottedV(dc, cx, firstRoot ? cy : rowRect.top, HasNextSibling(s, row.id) ? rowRect.bottom : cy + 1, grey);
        DottedH(dc, cx, column * s.indent, cy, grey);
        // The lines of the ancestors that have siblings still to come.
        TreeId up = n ? n->parent : 0;
        // Each step up the parents moves one column left. At depth 2 with TVS_LINESATROOT and
        // indent 19 the row's own line is at x 47, its parent's at 28 and its grandparent's at 9.
        // Without that style the loop ends at level 0, before the root, which has no column.
        int level = column - 1;
        while (up != 0 && level > 0) {
            --level;
            if (HasNextSibling(s, up))
                DottedV(dc, (level)*s.indent + s.indent / 2, rowRect.top, rowRect.bottom, grey);
            const TreeNode* p = s.Node(up);
            up = p ? p->parent : 0;
        }
    }
    // Drawn after the lines, because the button's fill has to cover the dots that run through its
    // centre.
    if ((style & TVS_HASBUTTONS) && s.HasChildren(row.id)) {
        const TreeNode* n = s.Node(row.id);
        DrawButton(dc, cx, cy, n && (n->state & TVIS_EXPANDED));
    }
}

// The box drawn for TVS_CHECKBOXES while no state list is set.
constexpr int kDefaultBox = 13;

SIZE StatePictureSize(const TreeViewState& s)
{
    int cx = kDefaultBox;
    int cy = kDefaultBox;
    if (s.stateImages)
        ImageList_GetIconSize(s.stateImages, &cx, &cy);
    return SIZE{cx, cy};
}

// Only an item with a state index shows a picture, and only then takes its room.
int StateWidth(const TreeViewState& s, const TreeNode* n)
{
    if (!n || TreeStateIndex(*n) == 0)
        return 0;
    if (!s.stateImages && !(StyleOf(s.hwnd) & TVS_CHECKBOXES))
        return 0;
    return StatePictureSize(s).cx;
}

void DrawDefaultBox(HDC dc, int x, int y, int index)
{
    const RECT box{x, y, x + kDefaultBox, y + kDefaultBox};
    FillSolid(dc, box, GetSysColor(COLOR_WINDOW));
    HBRUSH frame = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &box, frame);
    DeleteObject(frame);
    // Index 1 is the empty box; 2 and above get the tick.
    if (index < 2)
        return;
    // A tick of two strokes, three pixels thick.
    const COLORREF tick = GetSysColor(COLOR_WINDOWTEXT);
    // The centre of the stroke goes down through y + 5, 6, 7, reaches 8 at the fourth column and
    // climbs back to 5 at the seventh. The inner loop adds one pixel above and one below.
    for (int i = 0; i < 7; ++i) {
        const int px = x + 3 + i;
        const int py = i < 3 ? y + 5 + i : y + 9 - (i - 2);
        for (int t = 0; t < 3; ++t)
            SetPixelV(dc, px, py + t - 1, tick);
    }
}

// While a normal list is set every row keeps its column, whatever its index.
SIZE NormalPictureSize(const TreeViewState& s)
{
    int cx = 0;
    int cy = 0;
    // A failed size query counts as no list, so labels move left instead of leaving a column of
    // unknown width.
    if (s.normalImages && !ImageList_GetIconSize(s.normalImages, &cx, &cy))
        cx = cy = 0;
    return SIZE{cx, cy};
}

// The caret shows its selected picture; an index outside the list draws nothing.
void DrawNormalPicture(const TreeViewState& s, HDC dc, TreeId id, const TreeNode& n, const RECT& at)
{
    // When the index is out of range only the drawing is skipped; the label stays where it is
    // because TreeImageRect does not look at the index.
    const int index = id == s.caret ? n.selectedImage : n.image;
    if (index < 0 || index >= ImageList_GetImageCount(s.normalImages))
        return;
    const SIZE size = NormalPictureSize(s);
    ImageList_Draw(s.normalImages, index, dc, at.left, at.top + (at.bottom - at.top - size.cy) / 2, ILD_TRANSPARENT);
}

void DrawStatePicture(const TreeViewState& s, HDC dc, const TreeNode& n, const RECT& at)
{
    const SIZE size = StatePictureSize(s);
    const int y = at.top + (at.bottom - at.top - size.cy) / 2;
    if (s.stateImages)
        ImageList_Draw(s.stateImages, TreeStateIndex(n), dc, at.left, y, ILD_TRANSPARENT);
    else
        DrawDefaultBox(dc, at.left, y, TreeStateIndex(n));
}

} // namespace

// The rectangle is as tall as the row, and the picture is centred in it when drawn. Rows scrolled
// off above get a negative top. The all-zero result for no picture is what PaintTreeView tests
// with right > left.
RECT TreeStateIconRect(const TreeViewState& s, const TreeRow& row, int index)
{
    const int h = TreeItemHeight(s);
    const int width = StateWidth(s, s.Node(row.id));
    RECT rc{};
    if (width == 0)
        return rc;
    rc.left = Column(s, row) * s.indent;
    rc.top = (index - s.top) * h;
    rc.right = rc.left + width;
    rc.bottom = rc.top + h;
    return rc;
}

RECT TreeImageRect(const TreeViewState& s, const TreeRow& row, int index)
{
    const int width = NormalPictureSize(s).cx;
    RECT rc{};
    if (width <= 0)
        return rc;
    const int h = TreeItemHeight(s);
    rc.left = Column(s, row) * s.indent + StateWidth(s, s.Node(row.id));
    rc.top = (index - s.top) * h;
    rc.right = rc.left + width;
    rc.bottom = rc.top + h;
    return rc;
}

// A height that was set wins even over taller pictures. Otherwise the largest need decides: text
// of 13 asks for 17, and a normal list 32 pixels high raises every row to 32. The default check
// box is left out since its 13 pixels fit the minimum of 16.
int TreeItemHeight(const TreeViewState& s)
{
    if (s.itemHeight > 0)
        return s.itemHeight;
    const int pictures = s.stateImages ? static_cast<int>(StatePictureSize(s).cy) : 0;
    return std::max({TextHeight(s) + 4, 16, pictures, static_cast<int>(NormalPictureSize(s).cy)});
}

// The scroll bar is a window of its own lying over the client area, so its width is taken off only
// while it is visible, and never below zero.
RECT TreeRowsArea(const TreeViewState& s)
{
    RECT rc{};
    GetClientRect(s.hwnd, &rc);
    if (s.scrollBar && IsWindowVisible(s.scrollBar))
        rc.right = std::max(0, static_cast<int>(rc.right) - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// Division drops a partly visible row: an area of 100 with rows of 16 gives 6.
int TreeVisibleRows(const TreeViewState& s)
{
    const RECT area = TreeRowsArea(s);
    return std::max(0, static_cast<int>(area.bottom - area.top) / std::max(TreeItemHeight(s), 1));
}

RECT TreeLabelRect(const TreeViewState& s, const TreeRow& row, int index)
{
    const int h = TreeItemHeight(s);
    const TreeNode* n = s.Node(row.id);
    RECT rc{};
    // With indent 19, column 1, a state picture of 13 and a normal one of 16, the label starts at
    // 19 + 13 + 16 + 1 = 49; text 40 wide then ends it at 93.
    rc.left = Column(s, row) * s.indent + StateWidth(s, n) + static_cast<int>(NormalPictureSize(s).cx) + 1;
    rc.top = (index - s.top) * h;
    rc.right = rc.left + (n ? TextWidth(s, n->text) : 0) + 4;
    rc.bottom = rc.top + h;
    return rc;
}

int TreeButtonCentre(const TreeViewState& s, const TreeRow& row)
{
    const int column = Column(s, row);
    // With indent 19, column 1 has its centre at 9 and column 2 at 28.
    return column > 0 ? (column - 1) * s.indent + s.indent / 2 : -1;
}

void PaintTreeView(HWND hwnd, TreeViewState& s, WPARAM givenDc)
{
    ControlPaintDc paint(hwnd, givenDc);
    HDC dc = paint.dc();
    if (!dc)
        return;
    const RECT area = TreeRowsArea(s);
    // The background is exactly the window colour (or the one set), so that a
    // caller composing the tree over a picture can tell it from the items. A
    // caller's DC gets no scroll bar drawn over it: the whole client is filled.
    RECT fill = area;
    if (paint.given())
        GetClientRect(hwnd, &fill);
    FillSolid(dc, fill, ColourOr(s.back, COLOR_WINDOW));
    const DWORD style = StyleOf(hwnd);
    const bool focused = GetFocus() == hwnd;
    // Font, background mode, clip and text colour are all put back by RestoreDC below, which
    // matters when the DC belongs to the caller.
    const int save = SaveDC(dc);
    SelectControlFont(dc, s);
    SetBkMode(dc, TRANSPARENT);
    // Clipping comes after the fill, which may cover the whole client, and keeps the rows out of
    // the scroll bar's strip.
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const std::vector<TreeRow> rows = s.Rows();
    const int h = TreeItemHeight(s);
    // The extra row is the one cut off at the bottom edge. With top 10, 6 whole rows and 12 items
    // the loop stops at 12.
    const int last = std::min(static_cast<int>(rows.size()), s.top + TreeVisibleRows(s) + 1);
    for (int i = s.top; i < last; ++i) {
        const TreeRow& row = rows[i];
        const TreeNode* n = s.Node(row.id);
        if (!n)
            continue;
        const RECT rowRect{area.left, (i - s.top) * h, area.right, (i - s.top + 1) * h};
        DrawLines(s, dc, row, rowRect, style);
        const RECT box = TreeStateIconRect(s, row, i);
        if (box.right > box.left)
            DrawStatePicture(s, dc, *n, box);
        const RECT picture = TreeImageRect(s, row, i);
        if (picture.right > picture.left)
            DrawNormalPicture(s, dc, row.id, *n, picture);
        RECT label = TreeLabelRect(s, row, i);
        if (style & TVS_FULLROWSELECT)
            label.right = area.right;
        const bool isCaret = row.id == s.caret;
        // Without the focus the caret is marked only under TVS_SHOWSELALWAYS, in the button colour
        // and with the normal text colour.
        const bool highlight = isCaret && (focused || (style & TVS_SHOWSELALWAYS));
        if (highlight)
            FillSolid(dc, label, focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, highlight && focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                              : ColourOr(s.textColour, COLOR_WINDOWTEXT));
        RECT text = label;
        text.left += 2;
        DrawControlText(dc, n->text, text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // DrawFocusRect inverts pixels, so it has to come after the fill and the text.
        if (isCaret && focused)
            DrawFocusRect(dc, &label);
    }
    RestoreDC(dc, save);
}

} // namespace platform::ui
