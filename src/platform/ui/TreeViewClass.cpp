// The "SysTreeView32" class: items inserted under a parent (first, last, after
// a sibling, sorted), deleted with their subtrees, expanded and collapsed; the
// caret (one selected item), scrolling by whole rows with a scroll bar child,
// hit tests, state pictures (TVS_CHECKBOXES: a click on the box the parent
// leaves unanswered moves it to the next picture), and the mouse, key and
// focus notifications to the parent
// (NM_CLICK on the release, NM_DBLCLK, NM_RCLICK, NM_RETURN, NM_SETFOCUS /
// NM_KILLFOCUS, TVN_SELCHANGED for every change of the caret, calls included,
// TVN_ITEMEXPANDING, which may refuse, and TVN_ITEMEXPANDED for the user's
// expanding, TVN_KEYDOWN).
#include "ItemControls.h"
#include "TreeViewState.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/ScrollBars.h>
#include <platform/ui/SysMetrics.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace platform::ui {
namespace {

// Keeps a tree's items, caret, expansion and scroll position in a TreeViewState and answers the
// control's messages from it. TreeViewProc handles the window messages and passes the TVM_ range
// to TreeMessage; both use the same helpers to select, expand and scroll. Items refer to each
// other by id, with 0 for the root level or no item, and screen positions come from the flat list
// that Rows() gives. Changes to the rows go through Changed, which lays out the scroll bar and
// repaints. Notifications run the parent's code inside these helpers, so the tree may differ when
// they return.
LRESULT Notify(const TreeViewState& s, NMHDR& hdr, int code)
{
    return NotifyItemParent(s.hwnd, hdr, code);
}

LRESULT NotifySimple(const TreeViewState& s, int code)
{
    return NotifyItemParent(s.hwnd, code);
}

// An unknown id, 0 included, leaves the item zeroed with an empty mask; that is how a change from
// or to no selection is reported. The selected bit is worked out from the caret, as the nodes do
// not store it.
void FillItem(const TreeViewState& s, TreeId id, TVITEMW& item)
{
    item = TVITEMW{};
    const TreeNode* n = s.Node(id);
    if (!n)
        return;
    item.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    item.hItem = ItemHandle(id);
    item.state = n->state | (id == s.caret ? TVIS_SELECTED : 0);
    item.lParam = n->param;
}

DWORD StyleOf(const TreeViewState& s)
{
    const WindowRecord* r = Record(s.hwnd);
    return r ? r->style : 0;
}

// Gives -1 for an item that has no row, such as one under a collapsed parent, so callers must test
// the result before using it as an index.
int IndexOf(const std::vector<TreeRow>& rows, TreeId id)
{
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        if (rows[i].id == id)
            return i;
    return -1;
}

// The highest first row that still fills the page: 30 rows with 10 visible give 20, and 5 rows
// with 10 visible give 0. A window lower than one row counts as showing one.
int MaxTop(const TreeViewState& s, int count)
{
    return std::max(0, count - std::max(TreeVisibleRows(s), 1));
}

// The scroll bar down the right edge while the rows overflow.
void Layout(TreeViewState& s)
{
    if (!s.scrollBar)
        return;
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const int count = static_cast<int>(s.Rows().size());
    // Only whole rows count: a client height of 105 with rows of 20 gives a page of 5.
    const int perPage = std::max(0, static_cast<int>(client.bottom) / std::max(TreeItemHeight(s), 1));
    LayoutRowScrollBar(s.scrollBar, client, 0, count, perPage, !(StyleOf(s) & TVS_NOSCROLL), s.top);
}

void Changed(TreeViewState& s)
{
    Layout(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Any row number may be passed, since it is clamped here. An unchanged position returns before the
// repaint, so a caller that changed the rows has to call Changed itself.
void ScrollTo(TreeViewState& s, int top)
{
    top = std::clamp(top, 0, MaxTop(s, static_cast<int>(s.Rows().size())));
    if (top == s.top)
        return;
    s.top = top;
    Changed(s);
}

// Expands the item's ancestors and scrolls its row into view.
void EnsureVisible(TreeViewState& s, TreeId id)
{
    const TreeNode* n = s.Node(id);
    if (!n)
        return;
    // The ancestors are opened directly, without TVN_ITEMEXPANDING or TVN_ITEMEXPANDED, so the
    // parent cannot refuse this.
    for (TreeId up = n->parent; up != 0;) {
        TreeNode* p = s.Node(up);
        if (!p)
            break;
        p->state |= TVIS_EXPANDED;
        up = p->parent;
    }
    Changed(s);
    // Looked up only now, because opening the ancestors may have added rows above the item. The
    // view moves as little as it can: with 10 rows a page and the top at 0, row 12 scrolls to 12 -
    // 10 + 1 = 3 and becomes the last row shown.
    const int index = IndexOf(s.Rows(), id);
    const int perPage = std::max(TreeVisibleRows(s), 1);
    if (index < s.top)
        ScrollTo(s, index);
    else if (index >= s.top + perPage)
        ScrollTo(s, index - perPage + 1);
}

// An item counts as inside itself, so Delete also catches a caret on the very item it removes. The
// walk ends at the root level because Insert only hangs new items under existing ones, which
// leaves no loops.
bool IsInside(const TreeViewState& s, TreeId id, TreeId ancestor)
{
    for (TreeId at = id; at != 0;) {
        if (at == ancestor)
            return true;
        const TreeNode* n = s.Node(at);
        at = n ? n->parent : 0;
    }
    return false;
}

// The one place that moves the caret; id 0 clears it and an unknown id is ignored. Choosing the
// present caret again only scrolls it into view and sends nothing.
void SelectCaret(TreeViewState& s, TreeId id, UINT action)
{
    if (id != 0 && !s.Node(id))
        return;
    if (id == s.caret) {
        if (id)
            EnsureVisible(s, id);
        return;
    }
    NMTREEVIEWW nm{};
    nm.action = action;
    // Filled before the caret moves, so that itemOld still carries the selected bit and the old
    // item's data.
    FillItem(s, s.caret, nm.itemOld);
    s.caret = id;
    if (id)
        EnsureVisible(s, id);
    InvalidateRect(s.hwnd, nullptr, TRUE);
    FillItem(s, id, nm.itemNew);
    // Sent last, when caret and scroll position are already the new ones, so a parent that queries
    // the tree from its handler sees the finished change.
    Notify(s, nm.hdr, TVN_SELCHANGEDW);
}

// The parent may refuse the user's opening or closing (a non-zero answer to
// TVN_ITEMEXPANDING); true when the item may change.
bool MayExpand(TreeViewState& s, TreeId id, bool open)
{
    NMTREEVIEWW nm{};
    nm.action = open ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(s, id, nm.itemNew);
    return Notify(s, nm.hdr, TVN_ITEMEXPANDINGW) == 0 && IsWindow(s.hwnd);
}

// Opens, closes or toggles an item and returns true also when it already was as wanted, in which
// case nothing is sent. Only with byUser is the parent asked beforehand and told afterwards;
// TVM_EXPAND passes false and works silently, apart from a caret change.
bool Expand(TreeViewState& s, TreeId id, UINT code, bool byUser)
{
    TreeNode* n = s.Node(id);
    if (!n)
        return false;
    const bool open = (n->state & TVIS_EXPANDED) != 0;
    // The two low bits choose the action: 1 collapses, 2 expands, 3 toggles. For a toggle the
    // wanted state is the opposite of the present one.
    const bool want = (code & 3) == TVE_TOGGLE ? !open : (code & 3) == TVE_EXPAND;
    if ((code & 3) == 0)
        return false;
    if (want == open)
        return true;
    if (byUser) {
        if (!MayExpand(s, id, want))
            return false;
        // The parent may have changed the tree while it was asked.
        n = s.Node(id);
        // If the parent deleted the item, the answer is false. If it already brought the item to
        // the wanted state, there is nothing left to do and the answer is true.
        if (!n || ((n->state & TVIS_EXPANDED) != 0) == want)
            return n != nullptr;
    }
    // The flag changes before the caret moves: EnsureVisible opens only the ancestors of the item
    // it is given, so the item just closed stays closed.
    if (want)
        n->state |= TVIS_EXPANDED;
    else
        n->state &= ~TVIS_EXPANDED;
    // A collapsed caret moves up to the item that hid it.
    if (!want && s.caret != id && s.caret != 0 && IsInside(s, s.caret, id))
        SelectCaret(s, id, byUser ? TVC_BYMOUSE : TVC_UNKNOWN);
    Changed(s);
    if (byUser) {
        NMTREEVIEWW nm{};
        nm.action = want ? TVE_EXPAND : TVE_COLLAPSE;
        FillItem(s, id, nm.itemNew);
        Notify(s, nm.hdr, TVN_ITEMEXPANDEDW);
    }
    return true;
}

// Takes over just the members named in the mask; a null text pointer leaves the text alone. It
// does not repaint for these, so the callers follow it with Changed.
void ApplyItem(TreeViewState& s, TreeId id, const TVITEMW& item)
{
    TreeNode* n = s.Node(id);
    if (!n)
        return;
    if ((item.mask & TVIF_TEXT) && item.pszText)
        n->text = item.pszText;
    if (item.mask & TVIF_PARAM)
        n->param = item.lParam;
    if (item.mask & TVIF_IMAGE)
        n->image = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        n->selectedImage = item.iSelectedImage;
    if (item.mask & TVIF_CHILDREN)
        n->childrenFlag = item.cChildren;
    if (item.mask & TVIF_STATE) {
        // Only these state bits are stored in the node. Selection is kept out and becomes a caret
        // change instead, and a request to clear the selected bit has no effect here.
        const UINT mask = item.stateMask & (TVIS_EXPANDED | TVIS_BOLD | TVIS_STATEIMAGEMASK);
        // Bits outside the mask survive: setting TVIS_BOLD with a mask of TVIS_BOLD keeps the item
        // expanded and its state picture unchanged.
        n->state = (n->state & ~mask) | (item.state & mask);
        if ((item.stateMask & TVIS_SELECTED) && (item.state & TVIS_SELECTED))
            SelectCaret(s, id, TVC_UNKNOWN);
    }
}

// Creates the node first, fills it, and only then links it among its siblings. The order matters:
// sorting needs the text in place, and selecting needs the item to have a row. A null or TVI_ROOT
// parent means the root level; an unknown parent fails with null.
HTREEITEM Insert(TreeViewState& s, const TVINSERTSTRUCTW* in)
{
    if (!in)
        return nullptr;
    const TreeId parent = (in->hParent == nullptr || in->hParent == TVI_ROOT) ? 0 : IdOf(in->hParent);
    if (parent != 0 && !s.Node(parent))
        return nullptr;
    // The counter only moves forward, and deleting every item does not reset it, so an old handle
    // is not taken over by a new item.
    const TreeId id = s.nextId++;
    TreeNode node;
    node.parent = parent;
    s.nodes.emplace(id, std::move(node));
    TVITEMW item = in->item;
    item.stateMask &= ~TVIS_SELECTED; // the caret is set below, after the item is placed
    // With check boxes a new item starts unchecked unless it names its picture.
    if ((StyleOf(s) & TVS_CHECKBOXES) && !((item.mask & TVIF_STATE) && (item.stateMask & TVIS_STATEIMAGEMASK)))
        s.Node(id)->state |= INDEXTOSTATEIMAGEMASK(1);
    ApplyItem(s, id, item);
    std::vector<TreeId>& siblings = parent == 0 ? s.roots : s.Node(parent)->children;
    // The end is the default, and it also serves TVI_LAST, a null hInsertAfter and a sibling that
    // is not in this list.
    auto at = siblings.end();
    if (in->hInsertAfter == TVI_FIRST) {
        at = siblings.begin();
    } else if (in->hInsertAfter == TVI_SORT) {
        const std::u16string& text = s.Node(id)->text;
        // Goes before the first sibling with a greater text, compared by code units, so case
        // matters. Among "a" and "c" a new "b" lands between them, and a second "a" lands after
        // the first. This relies on the siblings being in order already.
        at = std::find_if(siblings.begin(), siblings.end(), [&](TreeId other) { return s.Node(other)->text > text; });
    } else if (in->hInsertAfter != TVI_LAST && in->hInsertAfter != nullptr) {
        auto after = std::find(siblings.begin(), siblings.end(), IdOf(in->hInsertAfter));
        if (after != siblings.end())
            at = after + 1;
    }
    siblings.insert(at, id);
    if ((in->item.mask & TVIF_STATE) && (in->item.stateMask & TVIS_SELECTED) && (in->item.state & TVIS_SELECTED))
        SelectCaret(s, id, TVC_UNKNOWN);
    Changed(s);
    return ItemHandle(id);
}

// Removes the node and everything below it with a list of pending ids instead of recursion, so
// depth costs no stack. It leaves the parent's child list alone; Delete takes the id out of that.
void EraseSubtree(TreeViewState& s, TreeId id)
{
    std::vector<TreeId> pending{id};
    while (!pending.empty()) {
        const TreeId at = pending.back();
        pending.pop_back();
        auto it = s.nodes.find(at);
        if (it == s.nodes.end())
            continue;
        // The child ids are copied out before the erase destroys the list that holds them.
        pending.insert(pending.end(), it->second.children.begin(), it->second.children.end());
        s.nodes.erase(it);
    }
}

bool Delete(TreeViewState& s, HTREEITEM item)
{
    if (item == nullptr || item == TVI_ROOT) {
        // The caret is cleared while the nodes still exist, so TVN_SELCHANGED can describe the
        // item that loses it.
        if (s.caret != 0)
            SelectCaret(s, 0, TVC_UNKNOWN);
        s.nodes.clear();
        s.roots.clear();
        s.top = 0;
        Changed(s);
        return true;
    }
    const TreeId id = IdOf(item);
    const TreeNode* n = s.Node(id);
    if (!n)
        return false;
    // The caret goes with its item; the selection is then none.
    if (s.caret != 0 && IsInside(s, s.caret, id))
        SelectCaret(s, 0, TVC_UNKNOWN);
    std::vector<TreeId>& siblings = n->parent == 0 ? s.roots : s.Node(n->parent)->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    EraseSubtree(s, id);
    Changed(s);
    return true;
}

// Steps by the given distance within the parent's child list and gives 0 past either end or for an
// unknown item.
TreeId Sibling(const TreeViewState& s, TreeId id, int step)
{
    const TreeNode* n = s.Node(id);
    if (!n)
        return 0;
    const std::vector<TreeId>& siblings = s.ChildrenOf(n->parent);
    auto it = std::find(siblings.begin(), siblings.end(), id);
    if (it == siblings.end())
        return 0;
    const auto index = (it - siblings.begin()) + step;
    return index >= 0 && index < static_cast<long>(siblings.size()) ? siblings[index] : 0;
}

// Answers TVM_GETNEXTITEM, with 0 when there is no such item. The "visible" codes walk the row
// list, so they also reach rows scrolled out of the window; only TVGN_FIRSTVISIBLE depends on the
// scroll position.
TreeId NextItem(const TreeViewState& s, UINT code, TreeId id)
{
    switch (code) {
    case TVGN_ROOT:
        return s.roots.empty() ? 0 : s.roots.front();
    case TVGN_NEXT:
        return Sibling(s, id, 1);
    case TVGN_PREVIOUS:
        return Sibling(s, id, -1);
    case TVGN_PARENT: {
        const TreeNode* n = s.Node(id);
        return n ? n->parent : 0;
    }
    case TVGN_CHILD: {
        const std::vector<TreeId>& children = id == 0 ? s.roots : s.ChildrenOf(id);
        // Id 0 asks for the first root item; otherwise the item itself must exist.
        return (id == 0 || s.Node(id)) && !children.empty() ? children.front() : 0;
    }
    case TVGN_CARET:
        return s.caret;
    case TVGN_FIRSTVISIBLE: {
        const std::vector<TreeRow> rows = s.Rows();
        return s.top < static_cast<int>(rows.size()) ? rows[s.top].id : 0;
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const std::vector<TreeRow> rows = s.Rows();
        const int index = IndexOf(rows, id);
        if (index < 0)
            return 0;
        const int next = index + (code == TVGN_NEXTVISIBLE ? 1 : -1);
        return next >= 0 && next < static_cast<int>(rows.size()) ? rows[next].id : 0;
    }
    case TVGN_LASTVISIBLE: {
        const std::vector<TreeRow> rows = s.Rows();
        return rows.empty() ? 0 : rows.back().id;
    }
    default:
        return 0;
    }
}

// Fills in the flags and the item under the point and returns its id, or 0 outside the rows. Flags
// for a point outside the client area can combine, such as above and to the left; inside it
// exactly one is set.
TreeId HitTest(const TreeViewState& s, TVHITTESTINFO& info)
{
    info.flags = 0;
    info.hItem = nullptr;
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const POINT pt = info.pt;
    if (pt.y < 0)
        info.flags |= TVHT_ABOVE;
    if (pt.y >= client.bottom)
        info.flags |= TVHT_BELOW;
    if (pt.x < 0)
        info.flags |= TVHT_TOLEFT;
    if (pt.x >= client.right)
        info.flags |= TVHT_TORIGHT;
    if (info.flags)
        return 0;
    const std::vector<TreeRow> rows = s.Rows();
    // With the top at row 5 and rows 20 high, y = 45 gives 5 + 2 = 7.
    const int index = s.top + pt.y / std::max(TreeItemHeight(s), 1);
    if (index < 0 || index >= static_cast<int>(rows.size())) {
        info.flags = TVHT_NOWHERE;
        return 0;
    }
    const TreeRow& row = rows[index];
    const RECT label = TreeLabelRect(s, row, index);
    const RECT box = TreeStateIconRect(s, row, index);
    const RECT picture = TreeImageRect(s, row, index);
    const int cx = TreeButtonCentre(s, row);
    // Tested from the right edge of the label leftwards. A picture or box of no width is skipped,
    // and the button takes five pixels on either side of its centre, but only when the style and
    // the item call for one. What remains is indent.
    if (pt.x >= label.right)
        info.flags = TVHT_ONITEMRIGHT;
    else if (pt.x >= label.left)
        info.flags = TVHT_ONITEMLABEL;
    else if (picture.right > picture.left && pt.x >= picture.left && pt.x < picture.right)
        info.flags = TVHT_ONITEMICON;
    else if (box.right > box.left && pt.x >= box.left && pt.x < box.right)
        info.flags = TVHT_ONITEMSTATEICON;
    else if (cx >= 0 && (StyleOf(s) & TVS_HASBUTTONS) && s.HasChildren(row.id) && pt.x >= cx - 5 && pt.x <= cx + 5)
        info.flags = TVHT_ONITEMBUTTON;
    else
        info.flags = TVHT_ONITEMINDENT;
    info.hItem = ItemHandle(row.id);
    return row.id;
}

// Gives the label's rectangle, or the whole row's width when textOnly is false. An item without a
// row returns false and leaves the output untouched.
bool ItemRect(const TreeViewState& s, TreeId id, bool textOnly, RECT* out)
{
    const std::vector<TreeRow> rows = s.Rows();
    const int index = IndexOf(rows, id);
    if (index < 0)
        return false;
    RECT rc = TreeLabelRect(s, rows[index], index);
    if (!textOnly) {
        rc.left = 0;
        rc.right = TreeRowsArea(s).right;
    }
    *out = rc;
    return true;
}

// Up, Down, Home, End and the page keys move the caret among the rows; Left
// closes the item or goes to its parent, Right opens it or goes to its first child.
void MoveByKey(TreeViewState& s, UINT vk)
{
    const std::vector<TreeRow> rows = s.Rows();
    if (rows.empty())
        return;
    // This is -1 when there is no caret, and KeyRowTarget is then given that value.
    const int index = IndexOf(rows, s.caret);
    switch (vk) {
    case VK_LEFT: {
        const TreeNode* n = s.Node(s.caret);
        if (!n)
            return;
        // An open item with children is closed first, so it takes a second press of Left to reach
        // the parent. At the root level a closed item stays as it is.
        if ((n->state & TVIS_EXPANDED) && s.HasChildren(s.caret))
            Expand(s, s.caret, TVE_COLLAPSE, true);
        else if (n->parent)
            SelectCaret(s, n->parent, TVC_BYKEYBOARD);
        return;
    }
    case VK_RIGHT: {
        const TreeNode* n = s.Node(s.caret);
        if (!n || !s.HasChildren(s.caret))
            return;
        // An item can count as having children while its list is empty, so the list is checked
        // again before its first child is taken. These moves go through Expand as the user's, so
        // the parent may refuse them.
        if (!(n->state & TVIS_EXPANDED))
            Expand(s, s.caret, TVE_EXPAND, true);
        else if (!n->children.empty())
            SelectCaret(s, n->children.front(), TVC_BYKEYBOARD);
        return;
    }
    default:
        break;
    }
    // A page key moves one row less than the window shows, and at least one: with 10 visible rows
    // the step is 9.
    const std::optional<int> target =
        KeyRowTarget(vk, index, static_cast<int>(rows.size()), std::max(TreeVisibleRows(s) - 1, 1));
    if (target)
        SelectCaret(s, rows[*target].id, TVC_BYKEYBOARD);
}

void OnVScroll(TreeViewState& s, WPARAM wParam)
{
    const int maxTop = MaxTop(s, static_cast<int>(s.Rows().size()));
    if (const std::optional<int> top = ScrollRequest(wParam, s.top, std::max(TreeVisibleRows(s), 1), maxTop))
        ScrollTo(s, *top);
}

// A press: on a button it opens or closes the item, on a label (or anywhere
// on the row with TVS_FULLROWSELECT) the item becomes the caret; a press on
// the state picture is remembered for the release and selects nothing.
TreeId Press(TreeViewState& s, POINT pt)
{
    // Forgotten at every press, so a release cannot toggle a box left over from an earlier click.
    s.pressedBox = 0;
    TVHITTESTINFO info{};
    info.pt = pt;
    const TreeId id = HitTest(s, info);
    if (!id)
        return 0;
    // Has to come before the TVHT_ONITEM test, because that mask includes the state picture and
    // the press would otherwise select the item.
    if (info.flags & TVHT_ONITEMSTATEICON)
        s.pressedBox = id;
    else if (info.flags & TVHT_ONITEMBUTTON)
        Expand(s, id, TVE_TOGGLE, true);
    else if ((info.flags & TVHT_ONITEM) || (StyleOf(s) & TVS_FULLROWSELECT))
        SelectCaret(s, id, TVC_BYMOUSE);
    return id;
}

// The next state picture after a click on the box: 1, 2, ... and back to 1.
void ToggleBox(TreeViewState& s, TreeId id)
{
    TreeNode* n = s.Node(id);
    if (!n)
        return;
    // Without an image list three pictures are assumed. Picture 0 stands for none, so the cycle is
    // 1, 2, 1; a list of four gives 1, 2, 3, 1. A list with one picture or none always ends on 1.
    const int count = s.stateImages ? ImageList_GetImageCount(s.stateImages) : 3;
    const int last = std::max(count - 1, 1);
    const int next = TreeStateIndex(*n) >= last ? 1 : TreeStateIndex(*n) + 1;
    // The picture number shares the state word with flags such as TVIS_EXPANDED, so only its own
    // bits are replaced.
    n->state = (n->state & ~TVIS_STATEIMAGEMASK) | INDEXTOSTATEIMAGEMASK(next);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Answers the control's own messages; nullopt marks one that is not handled, which TreeViewProc
// turns into 0.
std::optional<LRESULT> TreeMessage(TreeViewState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case TVM_INSERTITEMW:
        return reinterpret_cast<LRESULT>(Insert(s, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM:
        return Delete(s, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        return Expand(s, IdOf(reinterpret_cast<HTREEITEM>(lParam)), static_cast<UINT>(wParam), false);
    case TVM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc)
            return FALSE;
        // The caller passes the item handle in the first bytes of the rectangle that receives the
        // answer. It is copied out before ItemRect writes over it.
        HTREEITEM item = nullptr;
        std::memcpy(&item, rc, sizeof item);
        return ItemRect(s, IdOf(item), wParam != 0, rc);
    }
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(s.nodes.size());
    case TVM_GETINDENT:
        return s.indent;
    case TVM_SETINDENT:
        s.indent = std::max(static_cast<int>(wParam), 4);
        Changed(s);
        return 0;
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(
            ItemHandle(NextItem(s, static_cast<UINT>(wParam), IdOf(reinterpret_cast<HTREEITEM>(lParam)))));
    case TVM_SELECTITEM: {
        const TreeId id = IdOf(reinterpret_cast<HTREEITEM>(lParam));
        // The low byte holds the action. TVGN_FIRSTVISIBLE scrolls without touching the caret, and
        // near the end the clamp in ScrollTo may leave the item below the top row.
        if ((wParam & 0xFF) == TVGN_FIRSTVISIBLE) {
            const int index = IndexOf(s.Rows(), id);
            if (index < 0)
                return FALSE;
            ScrollTo(s, index);
            return TRUE;
        }
        // A null item is allowed here and clears the selection, while an unknown one is refused.
        if ((wParam & 0xFF) != TVGN_CARET || (id != 0 && !s.Node(id)))
            return FALSE;
        SelectCaret(s, id, TVC_UNKNOWN);
        return TRUE;
    }
    case TVM_GETVISIBLECOUNT:
        return TreeVisibleRows(s);
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s.stateImages : s.normalImages);
    case TVM_SETIMAGELIST: {
        HIMAGELIST& slot = wParam == TVSIL_STATE ? s.stateImages : s.normalImages;
        // The former list is handed back to the caller and not destroyed here.
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(s);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        return info ? reinterpret_cast<LRESULT>(ItemHandle(HitTest(s, *info))) : 0;
    }
    case TVM_ENSUREVISIBLE:
        if (!s.Node(IdOf(reinterpret_cast<HTREEITEM>(lParam))))
            return FALSE;
        EnsureVisible(s, IdOf(reinterpret_cast<HTREEITEM>(lParam)));
        return TRUE;
    case TVM_SETITEMHEIGHT: {
        const int old = TreeItemHeight(s);
        // The low word is read as signed, so -1 arrives as 0xFFFF and is stored as 0, as any
        // height below 1 is. The old height was read before this, since TreeItemHeight depends on
        // the state.
        s.itemHeight = static_cast<short>(LOWORD(wParam)) > 0 ? static_cast<short>(LOWORD(wParam)) : 0;
        Changed(s);
        return old;
    }
    case TVM_GETITEMHEIGHT:
        return TreeItemHeight(s);
    case TVM_SETBKCOLOR: {
        const COLORREF old = s.back;
        s.back = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        // A colour that was never set is held as CLR_DEFAULT and reported as -1.
        return old == CLR_DEFAULT ? static_cast<LRESULT>(-1) : old;
    }
    case TVM_SETTEXTCOLOR: {
        const COLORREF old = s.textColour;
        s.textColour = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return old == CLR_DEFAULT ? static_cast<LRESULT>(-1) : old;
    }
    case TVM_GETBKCOLOR:
        return s.back == CLR_DEFAULT ? static_cast<LRESULT>(-1) : s.back;
    case TVM_GETTEXTCOLOR:
        return s.textColour == CLR_DEFAULT ? static_cast<LRESULT>(-1) : s.textColour;
    case TVM_GETITEMSTATE: {
        const TreeId id = IdOf(reinterpret_cast<HTREEITEM>(wParam));
        const TreeNode* n = s.Node(id);
        return n ? ((n->state | (id == s.caret ? TVIS_SELECTED : 0)) & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_GETITEMW: {
        auto* item = reinterpret_cast<TVITEMW*>(lParam);
        // The handle in the caller's structure names the item; the mask then chooses which members
        // are written, and the others keep what they held.
        const TreeNode* n = item ? s.Node(IdOf(item->hItem)) : nullptr;
        if (!n)
            return FALSE;
        if (item->mask & TVIF_TEXT)
            CopyToBuffer(n->text, item->pszText, item->cchTextMax);
        if (item->mask & TVIF_STATE)
            item->state = (n->state | (IdOf(item->hItem) == s.caret ? TVIS_SELECTED : 0)) & item->stateMask;
        if (item->mask & TVIF_PARAM)
            item->lParam = n->param;
        if (item->mask & TVIF_IMAGE)
            item->iImage = n->image;
        if (item->mask & TVIF_SELECTEDIMAGE)
            item->iSelectedImage = n->selectedImage;
        // Worked out by HasChildren, the same test the button and the keys use, and not read
        // straight from the node.
        if (item->mask & TVIF_CHILDREN)
            item->cChildren = s.HasChildren(IdOf(item->hItem)) ? 1 : 0;
        return TRUE;
    }
    case TVM_SETITEMW: {
        const auto* item = reinterpret_cast<const TVITEMW*>(lParam);
        if (!item || !s.Node(IdOf(item->hItem)))
            return FALSE;
        ApplyItem(s, IdOf(item->hItem), *item);
        Changed(s);
        return TRUE;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

TreeViewState* TreeViewOf(HWND hwnd)
{
    return ItemControlOf<TreeViewState>(hwnd, WC_TREEVIEWW);
}

// Font messages are offered to the shared helper first, then the TVM_ range goes to TreeMessage,
// and the rest is handled here. A window without a record gets 0.
LRESULT TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    TreeViewState& s = ControlOf<TreeViewState>(*r);
    s.hwnd = hwnd;
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, s, msg, wParam, lParam, &result)) {
        if (msg == WM_SETFONT)
            Changed(s);
        return result;
    }
    // Covers the 256 messages from TV_FIRST on. An unknown one in this range is answered with 0
    // and does not reach DefWindowProcW.
    if (msg >= TV_FIRST && msg < TV_FIRST + 0x100) {
        const std::optional<LRESULT> answer = TreeMessage(s, msg, wParam, lParam);
        return answer ? *answer : 0;
    }
    switch (msg) {
    case WM_CREATE:
        // Layout does nothing until this exists, so a size message that came earlier would be
        // harmless to it.
        s.scrollBar = CreateRowScrollBar(hwnd);
        Layout(s);
        return 0;
    case WM_SIZE:
    case WM_STYLECHANGED:
        Changed(s);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
        PaintTreeView(hwnd, s, wParam);
        return 0;
    case WM_ERASEBKGND:
        return 1; // the paint fills everything
    case WM_SETFOCUS:
        OnItemFocus(hwnd, NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        OnItemFocus(hwnd, NM_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        const POINT pt = PointOf(lParam);
        if (!TakeFocusOnPress(hwnd))
            return 0;
        // The press acts before any notification, so the caret has already moved when the parent
        // hears of the double click.
        const TreeId id = Press(s, pt);
        if (msg == WM_LBUTTONDBLCLK) {
            s.pressed = false;
            // Unless the parent answers it, a double click opens or closes the item.
            if (NotifySimple(s, NM_DBLCLK) == 0 && IsWindow(hwnd) && id) {
                // Tested again, as the press or the parent may have moved the rows. A double click
                // on the button does not get past the flag test: TVHT_ONITEM leaves the button
                // out, and the press has toggled the item already.
                TVHITTESTINFO info{};
                info.pt = pt;
                HitTest(s, info);
                if ((info.flags & TVHT_ONITEM) && s.HasChildren(id))
                    Expand(s, id, TVE_TOGGLE, true);
            }
        } else {
            s.pressed = true;
            SetCapture(hwnd);
        }
        return 0;
    }
    case WM_LBUTTONUP: {
        const TreeId box = s.pressedBox; // before the capture ends, which forgets it
        // The box toggles only after the parent has heard NM_CLICK, so a parent that reads the
        // state in its handler still sees the old picture.
        s.pressedBox = 0;
        if (!EndPress(hwnd, s.pressed))
            return 0;
        // The parent's answer decides: non-zero means it dealt with the click itself.
        if (NotifySimple(s, NM_CLICK) == 0 && IsWindow(hwnd) && box && (StyleOf(s) & TVS_CHECKBOXES))
            ToggleBox(s, box);
        return 0;
    }
    case WM_RBUTTONUP:
        NotifySimple(s, NM_RCLICK);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Losing the capture cancels the press, so neither a click nor a box toggle is left
        // waiting.
        s.pressed = false;
        s.pressedBox = 0;
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo(s, WheelTop(s.top, wParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(s, wParam);
        return 0;
    case WM_KEYDOWN:
        // The parent hears of each key first, and a non-zero answer keeps the caret where it is.
        if (!NotifyKeyDown<NMTVKEYDOWN>(hwnd, wParam, TVN_KEYDOWN))
            MoveByKey(s, static_cast<UINT>(wParam));
        return 0;
    case WM_NOTIFY:
        // Notifications sent to the tree itself stop here and are not passed on to its parent.
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::ui
