// The "SysListView32" class in report view: columns, rows with sub-items,
// states (selected, focused), the selection mark, scrolling by whole rows with
// a scroll bar child, hit tests, and the mouse, key and focus notifications
// to the parent (NM_CLICK on the release, NM_DBLCLK, NM_RCLICK, NM_RETURN,
// NM_SETFOCUS / NM_KILLFOCUS, LVN_ITEMCHANGED for every state change, calls
// included, LVN_KEYDOWN, LVN_COLUMNCLICK); with LVS_OWNERDATA the rows are
// made by LVM_SETITEMCOUNT and their texts asked of the parent (LVN_GETDISPINFO).
#include "ItemControls.h"
#include "ListViewState.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/ScrollBars.h>
#include <platform/ui/SysMetrics.h>

#include <algorithm>
#include <optional>

namespace platform::ui {
namespace {

// The header is the first member of each notification record passed here, so the parent can reach
// the whole record from the header's address.
void Notify(const ListViewState& s, NMHDR& hdr, int code)
{
    NotifyItemParent(s.hwnd, hdr, code);
}

// Only the top and bottom of the row's bounds are used. The strip spans the whole rows area, so a
// highlight that reaches past the columns is repainted too.
void InvalidateRow(const ListViewState& s, int row)
{
    RECT rc = ListRowBounds(s, row);
    rc.left = 0;
    rc.right = ListRowsArea(s).right;
    InvalidateRect(s.hwnd, &rc, TRUE);
}

// One row's state bits under the mask; LVN_ITEMCHANGED when they change.
void SetRowState(ListViewState& s, int row, UINT state, UINT mask)
{
    if (!s.Valid(row))
        return;
    const UINT old = s.rows[row].state;
    // Bits outside the mask survive: a focused row (1) given state 2 under mask 2 becomes 3,
    // focused and selected.
    const UINT now = (old & ~mask) | (state & mask);
    // A row that already has the wanted bits costs no repaint and sends nothing, which lets
    // callers sweep all rows freely.
    if (now == old)
        return;
    // The new state is stored before the parent hears of it, so a handler that asks for the row's
    // state gets the new one.
    s.rows[row].state = now;
    InvalidateRow(s, row);
    NMLISTVIEW nm{};
    nm.iItem = row;
    nm.uNewState = now;
    nm.uOldState = old;
    nm.uChanged = LVIF_STATE;
    nm.lParam = s.rows[row].param;
    // Sent last, as the handler may call back into the list; nothing of the row is read after
    // this.
    Notify(s, nm.hdr, LVN_ITEMCHANGED);
}

// The state call: -1 means every row; one focused row and, with
// LVS_SINGLESEL, one selected row at a time.
void ApplyState(ListViewState& s, int row, UINT state, UINT mask)
{
    // Any negative row takes this path. Press uses it with state 0 and mask LVIS_SELECTED to drop
    // the whole selection.
    if (row < 0) {
        for (int i = 0; i < s.Count(); ++i)
            SetRowState(s, i, state, mask);
        return;
    }
    if (!s.Valid(row))
        return;
    const WindowRecord* r = Record(s.hwnd);
    const bool single = r && (r->style & LVS_SINGLESEL);
    // The other rows give up the focus or selection before the target row takes it, so the parent
    // hears of the losses first. A bit is cleared elsewhere only when the call sets it, not when
    // it removes it.
    for (int i = 0; i < s.Count(); ++i) {
        if (i == row)
            continue;
        UINT clear = 0;
        if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
            clear |= LVIS_FOCUSED;
        if (single && (mask & LVIS_SELECTED) && (state & LVIS_SELECTED))
            clear |= LVIS_SELECTED;
        if (clear)
            SetRowState(s, i, 0, clear);
    }
    SetRowState(s, row, state, mask);
}

// The largest top row that still fills the page: 100 rows with 20 visible give 80, and 5 rows with
// 20 visible give 0. A view too low for one row counts as a page of one, so the last row can still
// be reached.
int MaxTop(const ListViewState& s)
{
    return std::max(0, s.Count() - std::max(ListVisibleRows(s), 1));
}

// Declared ahead because ScrollTo needs it to pass the new top row to the scroll bar.
void Layout(ListViewState& s);

// Scroll bar, wheel, LVM_SCROLL and EnsureVisible all come through here, so callers may pass a top
// row out of range and leave the clamping to this.
void ScrollTo(ListViewState& s, int top)
{
    top = std::clamp(top, 0, MaxTop(s));
    if (top == s.top)
        return;
    s.top = top;
    Layout(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Header across the top, the scroll bar down the right while rows overflow.
void Layout(ListViewState& s)
{
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const WindowRecord* r = Record(s.hwnd);
    const bool headerShown = r && !(r->style & LVS_NOCOLUMNHEADER);
    if (s.header) {
        // The header window is sized even when the style hides it, so it is ready when a style
        // change shows it again.
        const int h = ListTextHeight(s) + 8;
        SetWindowPos(s.header, nullptr, 0, 0, client.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(s.header, headerShown ? SW_SHOWNA : SW_HIDE);
    }
    // Both children are made in WM_CREATE; the tests let a layout run while either is still
    // absent.
    if (!s.scrollBar)
        return;
    const int rowsHigh = client.bottom - ListHeaderHeight(s);
    // Only whole rows count: 310 pixels at 20 a row give 15. The inner limit prevents a division
    // by zero, the outer one a negative page when the header is taller than the client area.
    const int perPage = std::max(0, rowsHigh / std::max(ListRowHeight(s), 1));
    LayoutRowScrollBar(s.scrollBar, client, ListHeaderHeight(s), s.Count(), perPage, r && !(r->style & LVS_NOSCROLL),
                       s.top);
}

// For changes to rows, columns, images, font or style: each can move the scroll range or the
// header, so a repaint alone would not do.
void Changed(ListViewState& s)
{
    Layout(s);
    InvalidateRect(s.hwnd, nullptr, TRUE);
}

// Scrolls by the least that shows the row: one above the view becomes the top row, one below it
// becomes the last whole row.
void EnsureVisible(ListViewState& s, int row, bool partialOk)
{
    if (!s.Valid(row))
        return;
    const int perPage = std::max(ListVisibleRows(s), 1);
    if (row < s.top)
        ScrollTo(s, row);
    else if (row >= s.top + perPage) {
        const RECT area = ListRowsArea(s);
        const RECT rc = ListRowBounds(s, row);
        // With partialOk a row cut off by the lower edge counts as visible, as long as its top
        // edge lies inside the rows area.
        if (partialOk && rc.top < area.bottom)
            return;
        // With 10 rows a page and row 12 wanted the top becomes 3, so rows 3 to 12 show.
        ScrollTo(s, row - perPage + 1);
    }
}

// Fills the caller's record and returns the row, or -1 with iItem at -1. With subItems every
// column counts as part of the row; without it, only column 0 does unless full-row select is on.
int HitTest(const ListViewState& s, LVHITTESTINFO& info, bool subItems)
{
    info.flags = 0;
    info.iItem = -1;
    info.iSubItem = 0;
    RECT client{};
    GetClientRect(s.hwnd, &client);
    const POINT pt = info.pt;
    // The outside flags add up: a point above and to the left of the client area gets both.
    if (pt.y < 0)
        info.flags |= LVHT_ABOVE;
    if (pt.y >= client.bottom)
        info.flags |= LVHT_BELOW;
    if (pt.x < 0)
        info.flags |= LVHT_TOLEFT;
    if (pt.x >= client.right)
        info.flags |= LVHT_TORIGHT;
    if (info.flags)
        return -1;
    const RECT area = ListRowsArea(s);
    const int rowHeight = std::max(ListRowHeight(s), 1);
    // The header band lies inside the client area but belongs to no row.
    if (pt.y < area.top) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    // With the rows starting at y 24, rows 20 high and top row 5, a point at y 70 gives 46 / 20 =
    // 2, so row 7.
    const int row = s.top + (pt.y - area.top) / rowHeight;
    // Stays -1 to the right of the last column, and also when the list has no columns, so such a
    // point hits no row. Columns of zero width cannot be hit.
    int column = -1;
    for (int c = 0; c < static_cast<int>(s.columns.size()); ++c) {
        const int left = ListColumnLeft(s, c);
        if (s.columns[c].width > 0 && pt.x >= left && pt.x < left + s.columns[c].width)
            column = c;
    }
    const bool fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) || subItems;
    if (!s.Valid(row) || column < 0 || (!fullRow && column != 0)) {
        info.flags = LVHT_NOWHERE;
        return -1;
    }
    int iconWidth = 0;
    int iconHeight = 0;
    if (s.smallImages)
        ImageList_GetIconSize(s.smallImages, &iconWidth, &iconHeight);
    // Without a small image list the icon width is 0, so the whole of column 0 counts as label.
    info.flags = (column == 0 && pt.x < ListColumnLeft(s, 0) + iconWidth) ? LVHT_ONITEMICON : LVHT_ONITEMLABEL;
    info.iItem = row;
    info.iSubItem = column;
    return row;
}

// Finds the nearest row after start, or before it with LVNI_ABOVE; start itself is not looked at.
// A start of -1 therefore searches from row 0, which is how the focused row is found elsewhere.
int NextItem(const ListViewState& s, int start, UINT flags)
{
    const UINT wanted = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    // Every requested bit must be set. With neither flag given wanted is 0 and every row matches,
    // so the call steps to the neighbouring row.
    auto matches = [&](int i) { return (s.rows[i].state & wanted) == wanted; };
    if (flags & LVNI_ABOVE) {
        for (int i = start - 1; i >= 0; --i)
            if (i < s.Count() && matches(i))
                return i;
        return -1;
    }
    for (int i = std::max(start + 1, 0); i < s.Count(); ++i)
        if (matches(i))
            return i;
    return -1;
}

LRESULT CopyText(const std::u16string& text, LVITEMW* item)
{
    return item ? CopyToBuffer(text, item->pszText, item->cchTextMax) : 0;
}

// The text of a get call: an owner-data list asks with the caller's capacity.
LRESULT CopyCellText(const ListViewState& s, int row, LVITEMW* item)
{
    // Without room for text nothing is looked up, so the parent of an owner-data list is not asked
    // in vain.
    if (!item || item->cchTextMax <= 0)
        return 0;
    return CopyText(ListCellText(s, row, item->iSubItem, item->cchTextMax), item);
}

// An owner-data list: the count alone makes the rows; states of the rows that
// stay are kept, the selection mark and the scroll position stay in range.
void SetOwnerDataCount(ListViewState& s, int count, DWORD flags)
{
    // The rows of an owner-data list hold no texts; each entry is there for its state bits. Rows
    // added by a larger count start with the defaults.
    s.rows.resize(static_cast<std::size_t>(std::max(count, 0)));
    if (!s.Valid(s.selectionMark))
        s.selectionMark = -1;
    // The limit here is the last row, not a full page: a top of 50 with 30 rows left becomes 29.
    // With LVSICF_NOSCROLL the top row is left as it was.
    if (!(flags & LVSICF_NOSCROLL))
        s.top = std::clamp(s.top, 0, std::max(0, s.Count() - 1));
    Changed(s);
}

bool SetCellText(ListViewState& s, int row, int sub, LPCWSTR text)
{
    // Column 0 is accepted even before any column exists, so items can be filled first and columns
    // added later. Owner-data lists store no text, so they refuse.
    if (ListOwnerData(s) || !s.Valid(row) || sub < 0 || sub >= std::max<int>(1, static_cast<int>(s.columns.size())))
        return false;
    auto& texts = s.rows[row].texts;
    // A row may hold fewer texts than there are columns; it grows when a later cell is first set,
    // and ListCellText reads the missing ones as empty.
    if (static_cast<int>(texts.size()) <= sub)
        texts.resize(sub + 1);
    texts[sub] = text ? std::u16string(text) : std::u16string();
    InvalidateRow(s, row);
    return true;
}

bool SetItem(ListViewState& s, const LVITEMW* item)
{
    if (!item || !s.Valid(item->iItem))
        return false;
    // The text goes first, so a refused text leaves parameter, image and state untouched.
    if ((item->mask & LVIF_TEXT) && !SetCellText(s, item->iItem, item->iSubItem, item->pszText))
        return false;
    // Parameter, image and state belong to the row as a whole; for a later sub-item these mask
    // bits are ignored and the call still succeeds.
    if (item->iSubItem == 0) {
        if (item->mask & LVIF_PARAM)
            s.rows[item->iItem].param = item->lParam;
        if (item->mask & LVIF_IMAGE)
            s.rows[item->iItem].image = item->iImage;
        if (item->mask & LVIF_STATE)
            ApplyState(s, item->iItem, item->state, item->stateMask);
    }
    return true;
}

// Only the fields named in the mask are written, and the state is cut down to the bits in
// stateMask.
LRESULT GetItem(const ListViewState& s, LVITEMW* item)
{
    if (!item || !s.Valid(item->iItem))
        return FALSE;
    const ListRow& row = s.rows[item->iItem];
    if (item->mask & LVIF_TEXT)
        CopyCellText(s, item->iItem, item);
    if (item->mask & LVIF_STATE)
        item->state = row.state & item->stateMask;
    if (item->mask & LVIF_PARAM)
        item->lParam = row.param;
    if (item->mask & LVIF_IMAGE)
        item->iImage = row.image;
    return TRUE;
}

int InsertItem(ListViewState& s, const LVITEMW* item)
{
    if (!item || item->iSubItem != 0 || ListOwnerData(s))
        return -1;
    // An index past the end appends: 1000 in a list of 3 rows becomes 3. The caller learns the
    // real place from the return value.
    const int at = std::clamp(item->iItem, 0, s.Count());
    ListRow row;
    row.texts.resize(std::max<std::size_t>(1, s.columns.size()));
    if ((item->mask & LVIF_TEXT) && item->pszText)
        row.texts[0] = item->pszText;
    if (item->mask & LVIF_PARAM)
        row.param = item->lParam;
    if (item->mask & LVIF_IMAGE)
        row.image = item->iImage;
    s.rows.insert(s.rows.begin() + at, std::move(row));
    // The mark names a row by index, so it moves along when its row is pushed down.
    if (s.selectionMark >= at)
        ++s.selectionMark;
    // The state is applied only once the row is in the list, because ApplyState works by index,
    // may have to clear other rows and notifies the parent.
    if (item->mask & LVIF_STATE)
        ApplyState(s, at, item->state, item->stateMask);
    Changed(s);
    return at;
}

bool DeleteItem(ListViewState& s, int row)
{
    if (!s.Valid(row))
        return false;
    s.rows.erase(s.rows.begin() + row);
    // The mark stays with its row: a mark at 5 becomes 4 when row 2 goes, and -1 when row 5 itself
    // goes.
    if (s.selectionMark == row)
        s.selectionMark = -1;
    else if (s.selectionMark > row)
        --s.selectionMark;
    Changed(s);
    return true;
}

int InsertColumn(ListViewState& s, int at, const LVCOLUMNW* column)
{
    if (!column)
        return -1;
    at = std::clamp(at, 0, static_cast<int>(s.columns.size()));
    ListColumn c;
    if ((column->mask & LVCF_TEXT) && column->pszText)
        c.text = column->pszText;
    if (column->mask & LVCF_WIDTH)
        c.width = std::max(column->cx, 0);
    if (column->mask & LVCF_FMT)
        c.format = column->fmt;
    // Read before the insertion, since afterwards the columns are never empty.
    const bool first = s.columns.empty();
    s.columns.insert(s.columns.begin() + at, std::move(c));
    if (!first) // the first column takes the item texts already there
        for (ListRow& row : s.rows)
            if (static_cast<int>(row.texts.size()) >= at)
                row.texts.insert(row.texts.begin() + at, std::u16string());
    Changed(s);
    return at;
}

int TextWidth(const ListViewState& s, const std::u16string& text)
{
    return ControlTextWidth(s.hwnd, s, text);
}

bool SetColumnWidth(ListViewState& s, int column, int width)
{
    if (column < 0 || column >= static_cast<int>(s.columns.size()))
        return false;
    // The two automatic widths are negative constants, so they must be recognised before the clamp
    // to 0 at the end.
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        const bool useHeader = width == LVSCW_AUTOSIZE_USEHEADER;
        int widest = useHeader ? TextWidth(s, s.columns[column].text) : 0;
        // Measures every row, not just the visible ones. In an owner-data list each cell is asked
        // of the parent, so the cost grows with the row count.
        for (int i = 0; i < s.Count(); ++i)
            widest = std::max(widest, TextWidth(s, ListCellText(s, i, column)));
        width = widest + 12;
        // The last column then fills the rest of the view.
        if (useHeader && column + 1 == static_cast<int>(s.columns.size()))
            width = std::max(width, static_cast<int>(ListRowsArea(s).right) - ListColumnLeft(s, column));
    }
    s.columns[column].width = std::max(width, 0);
    Changed(s);
    return true;
}

LRESULT GetColumn(const ListViewState& s, int column, LVCOLUMNW* out)
{
    if (!out || column < 0 || column >= static_cast<int>(s.columns.size()))
        return FALSE;
    const ListColumn& c = s.columns[column];
    if (out->mask & LVCF_WIDTH)
        out->cx = c.width;
    if (out->mask & LVCF_FMT)
        out->fmt = c.format;
    // No sub-item number is stored with a column; its index is reported instead.
    if (out->mask & LVCF_SUBITEM)
        out->iSubItem = column;
    if ((out->mask & LVCF_TEXT) && out->pszText && out->cchTextMax > 0) {
        // One place is kept for the terminator: a title of 10 characters in a buffer of 5 yields 4
        // characters and the null.
        const int n = std::min(static_cast<int>(c.text.size()), out->cchTextMax - 1);
        std::copy_n(c.text.begin(), n, out->pszText);
        out->pszText[n] = u'\0';
    }
    return TRUE;
}

// Column 0 answers for the item as a whole and honours the part asked for; later columns give
// their cell. On failure the caller's rectangle stays unchanged.
bool ItemRect(const ListViewState& s, int row, int column, int part, RECT* out)
{
    if (!out || !s.Valid(row))
        return false;
    RECT rc = ListRowBounds(s, row);
    int iconWidth = 0;
    int iconHeight = 0;
    if (s.smallImages)
        ImageList_GetIconSize(s.smallImages, &iconWidth, &iconHeight);
    if (column > 0) {
        if (column >= static_cast<int>(s.columns.size()))
            return false;
        rc.left = ListColumnLeft(s, column);
        rc.right = rc.left + s.columns[column].width;
        // Sub-items have no icon, so their icon part is an empty rectangle at the left edge of the
        // cell.
        if (part == LVIR_ICON)
            rc.right = rc.left;
        *out = rc;
        return true;
    }
    const int left0 = ListColumnLeft(s, 0);
    // Without columns the label runs to the right end of the row.
    const int right0 = s.columns.empty() ? rc.right : left0 + s.columns[0].width;
    switch (part) {
    case LVIR_ICON:
        rc.left = left0;
        rc.right = left0 + iconWidth;
        break;
    case LVIR_LABEL:
        rc.left = left0 + iconWidth;
        // A column narrower than the icon gives an empty label, not one with its right edge before
        // its left.
        rc.right = std::max(rc.left, right0);
        break;
    case LVIR_SELECTBOUNDS:
        if (!(s.exStyle & LVS_EX_FULLROWSELECT))
            rc.right = right0;
        break;
    // Any other part, LVIR_BOUNDS among them, gets the full row.
    default:
        break;
    }
    *out = rc;
    return true;
}

// A press on the rows: the row becomes the focused one and, by the keys held,
// the only selected one, toggles or extends from the selection mark.
void Press(ListViewState& s, POINT pt, WPARAM keys)
{
    LVHITTESTINFO info{};
    info.pt = pt;
    const int row = HitTest(s, info, false);
    const WindowRecord* r = Record(s.hwnd);
    const bool single = r && (r->style & LVS_SINGLESEL);
    if (row < 0) {
        // A press on empty ground drops the selection but keeps the focused row; with Ctrl or
        // Shift held it changes nothing.
        if (!(keys & (MK_CONTROL | MK_SHIFT)))
            ApplyState(s, -1, 0, LVIS_SELECTED);
        return;
    }
    if (!single && (keys & MK_CONTROL)) {
        // The mask names both bits while the state leaves out the selection of a row that has it,
        // so a selected row is deselected and an unselected one selected; either way it takes the
        // focus.
        ApplyState(s, row, (s.rows[row].state & LVIS_SELECTED) ? LVIS_FOCUSED : LVIS_FOCUSED | LVIS_SELECTED,
                   LVIS_FOCUSED | LVIS_SELECTED);
        s.selectionMark = row;
        return;
    }
    // The mark is not moved here, so later Shift presses extend from the same row: with the mark
    // at 3, a press on 7 selects 3 to 7 and a following press on 1 selects 1 to 3. Without a valid
    // mark the press counts as a plain one.
    if (!single && (keys & MK_SHIFT) && s.Valid(s.selectionMark)) {
        const int from = std::min(row, s.selectionMark);
        const int to = std::max(row, s.selectionMark);
        for (int i = 0; i < s.Count(); ++i)
            SetRowState(s, i, (i >= from && i <= to) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        ApplyState(s, row, LVIS_FOCUSED, LVIS_FOCUSED);
        return;
    }
    // ApplyState clears the selection of other rows only under LVS_SINGLESEL, so a plain press has
    // to do it itself.
    for (int i = 0; i < s.Count(); ++i)
        if (i != row)
            SetRowState(s, i, 0, LVIS_SELECTED);
    ApplyState(s, row, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    s.selectionMark = row;
}

// Tests with sub-items on, so the parent learns which column was hit even without full-row select.
// A point on no row is still reported, with iItem at -1.
void SendActivate(const ListViewState& s, int code, POINT pt)
{
    LVHITTESTINFO info{};
    info.pt = pt;
    HitTest(s, info, true);
    NMITEMACTIVATE nm{};
    nm.iItem = info.iItem;
    nm.iSubItem = info.iSubItem;
    nm.ptAction = pt;
    if (s.Valid(info.iItem))
        nm.lParam = s.rows[info.iItem].param;
    Notify(s, nm.hdr, code);
}

// Up, Down, Home, End and the page keys move the focused row and select it alone.
bool MoveByKey(ListViewState& s, UINT vk)
{
    if (s.rows.empty())
        return false;
    // The focused row is -1 when there is none. A page step is one row less than fits, so with 10
    // visible rows it moves 9 and one row stays in view as a guide. Other keys give no target and
    // leave the list alone.
    const std::optional<int> next =
        KeyRowTarget(vk, NextItem(s, -1, LVNI_FOCUSED), s.Count(), std::max(ListVisibleRows(s) - 1, 1));
    if (!next)
        return false;
    const int target = *next;
    for (int i = 0; i < s.Count(); ++i)
        if (i != target)
            SetRowState(s, i, 0, LVIS_SELECTED);
    ApplyState(s, target, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    s.selectionMark = target;
    // False asks for the whole row: a row cut off at the lower edge is scrolled fully into view.
    EnsureVisible(s, target, false);
    return true;
}

void OnVScroll(ListViewState& s, WPARAM wParam)
{
    if (const std::optional<int> top = ScrollRequest(wParam, s.top, std::max(ListVisibleRows(s), 1), MaxTop(s)))
        ScrollTo(s, *top);
}

// Answers the LVM_ messages; an empty result marks one that is not handled here.
std::optional<LRESULT> ListMessage(ListViewState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only meaningful for the messages that carry an item; the others read lParam in their own way
    // and must not touch this.
    const auto item = reinterpret_cast<LVITEMW*>(lParam);
    switch (msg) {
    case LVM_GETBKCOLOR:
        // CLR_DEFAULT is kept as such and resolved on each call, so the answer follows a change of
        // the system colours.
        return s.back == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : s.back;
    case LVM_SETBKCOLOR:
        s.back = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTCOLOR:
        return s.textColour == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : s.textColour;
    case LVM_SETTEXTCOLOR:
        s.textColour = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTEXTBKCOLOR:
        return s.textBack;
    case LVM_SETTEXTBKCOLOR:
        s.textBack = static_cast<COLORREF>(lParam);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == LVSIL_SMALL   ? s.smallImages
                                         : wParam == LVSIL_STATE ? s.stateImages
                                                                 : s.normalImages);
    case LVM_SETIMAGELIST: {
        // Bound to the member itself, so the assignment below replaces the list in use. The
        // previous one is handed back to the caller and not destroyed here.
        HIMAGELIST& slot = wParam == LVSIL_SMALL   ? s.smallImages
                           : wParam == LVSIL_STATE ? s.stateImages
                                                   : s.normalImages;
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        Changed(s);
        return reinterpret_cast<LRESULT>(old);
    }
    case LVM_GETITEMCOUNT:
        return s.Count();
    case LVM_SETITEMCOUNT:
        if (ListOwnerData(s)) {
            // Limited while still unsigned and wide, so the conversion to int cannot turn a huge
            // count negative.
            SetOwnerDataCount(s, static_cast<int>(std::min<WPARAM>(wParam, 100000000)), static_cast<DWORD>(lParam));
            return TRUE;
        }
        // For an ordinary list the count is only a hint: memory is set aside and no row appears.
        s.rows.reserve(static_cast<std::size_t>(std::max<WPARAM>(wParam, 0)));
        return TRUE;
    case LVM_INSERTITEMW:
        return InsertItem(s, item);
    case LVM_DELETEITEM:
        return DeleteItem(s, static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
        s.rows.clear();
        s.top = 0;
        s.selectionMark = -1;
        Changed(s);
        return TRUE;
    case LVM_SETITEMW:
        return SetItem(s, item);
    case LVM_GETITEMW:
        return GetItem(s, item);
    case LVM_SETITEMTEXTW:
        return item && SetCellText(s, static_cast<int>(wParam), item->iSubItem, item->pszText);
    case LVM_GETITEMTEXTW:
        return CopyCellText(s, static_cast<int>(wParam), item);
    case LVM_SETITEMSTATE:
        // A negative row passes, as ApplyState takes it to mean all rows; an index past the end
        // fails.
        if (!item || (static_cast<int>(wParam) >= 0 && !s.Valid(static_cast<int>(wParam))))
            return FALSE;
        ApplyState(s, static_cast<int>(wParam), item->state, item->stateMask);
        return TRUE;
    case LVM_GETITEMSTATE:
        return s.Valid(static_cast<int>(wParam)) ? (s.rows[wParam].state & static_cast<UINT>(lParam)) : 0;
    case LVM_GETNEXTITEM:
        return NextItem(s, static_cast<int>(wParam), static_cast<UINT>(LOWORD(lParam)));
    case LVM_GETSELECTEDCOUNT:
        // Counted afresh on each call; there is no stored total to keep in step with SetRowState.
        return std::count_if(s.rows.begin(), s.rows.end(), [](const ListRow& r) { return r.state & LVIS_SELECTED; });
    case LVM_GETSELECTIONMARK:
        return s.selectionMark;
    case LVM_SETSELECTIONMARK: {
        const int old = s.selectionMark;
        s.selectionMark = s.Valid(static_cast<int>(lParam)) ? static_cast<int>(lParam) : -1;
        return old;
    }
    case LVM_ENSUREVISIBLE:
        if (!s.Valid(static_cast<int>(wParam)))
            return FALSE;
        EnsureVisible(s, static_cast<int>(wParam), lParam != 0);
        return TRUE;
    case LVM_SCROLL:
        // The distance comes in pixels and is cut to whole rows: with rows 20 high, 50 moves two
        // rows and 15 none.
        ScrollTo(s, s.top + static_cast<int>(lParam) / std::max(ListRowHeight(s), 1));
        return TRUE;
    case LVM_REDRAWITEMS:
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return TRUE;
    case LVM_GETTOPINDEX:
        return s.top;
    case LVM_GETCOUNTPERPAGE:
        return ListVisibleRows(s);
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* info = reinterpret_cast<LVHITTESTINFO*>(lParam);
        return info ? HitTest(s, *info, msg == LVM_SUBITEMHITTEST) : -1;
    }
    case LVM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        // On entry the rectangle's left field holds the part wanted. It is passed by value, so it
        // is read before the rectangle is overwritten.
        return rc && ItemRect(s, static_cast<int>(wParam), 0, rc->left, rc);
    }
    case LVM_GETSUBITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        // Here top carries the column and left the part, both read before the result replaces
        // them.
        return rc && ItemRect(s, static_cast<int>(wParam), rc->top, rc->left, rc);
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD old = s.exStyle;
        // A mask of 0 means all bits, so the given style then replaces the old one entirely.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        s.exStyle = (s.exStyle & ~mask) | (static_cast<DWORD>(lParam) & mask);
        InvalidateRect(s.hwnd, nullptr, TRUE);
        return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return s.exStyle;
    case LVM_GETHEADER:
        return reinterpret_cast<LRESULT>(s.header);
    case LVM_INSERTCOLUMNW:
        return InsertColumn(s, static_cast<int>(wParam), reinterpret_cast<const LVCOLUMNW*>(lParam));
    case LVM_DELETECOLUMN: {
        const int column = static_cast<int>(wParam);
        if (column < 0 || column >= static_cast<int>(s.columns.size()))
            return FALSE;
        s.columns.erase(s.columns.begin() + column);
        for (ListRow& row : s.rows)
            if (column < static_cast<int>(row.texts.size()) && row.texts.size() > 1)
                row.texts.erase(row.texts.begin() + column);
        Changed(s);
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        // wParam is unsigned, so a negative index arrives as a huge number and fails the same
        // test.
        return wParam < s.columns.size() ? s.columns[wParam].width : 0;
    case LVM_SETCOLUMNWIDTH:
        // The width is read as a signed 16-bit value, so that the negative automatic widths reach
        // SetColumnWidth intact.
        return SetColumnWidth(s, static_cast<int>(wParam), static_cast<short>(LOWORD(lParam)));
    case LVM_GETCOLUMNW:
        return GetColumn(s, static_cast<int>(wParam), reinterpret_cast<LVCOLUMNW*>(lParam));
    case LVM_SETCOLUMNW: {
        const auto* c = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!c || wParam >= s.columns.size())
            return FALSE;
        if ((c->mask & LVCF_TEXT) && c->pszText)
            s.columns[wParam].text = c->pszText;
        if (c->mask & LVCF_FMT)
            s.columns[wParam].format = c->fmt;
        if (c->mask & LVCF_WIDTH)
            s.columns[wParam].width = std::max(c->cx, 0);
        Changed(s);
        return TRUE;
    }
    default:
        return std::nullopt;
    }
}

} // namespace

// Read from the window's style on each call, so there is no copy of the flag to keep up to date.
bool ListOwnerData(const ListViewState& s)
{
    const WindowRecord* r = Record(s.hwnd);
    return r && (r->style & LVS_OWNERDATA);
}

// An ordinary list returns the stored text. An owner-data list sends the parent a notification on
// every call, so the text is only as lasting as the parent's answer. Cells that do not exist read
// as empty.
std::u16string ListCellText(const ListViewState& s, int row, int sub, int capacity)
{
    if (!s.Valid(row) || sub < 0)
        return {};
    if (!ListOwnerData(s)) {
        if (sub >= static_cast<int>(s.rows[row].texts.size()))
            return {};
        return s.rows[row].texts[sub];
    }
    if (sub >= std::max<int>(1, static_cast<int>(s.columns.size())) || capacity <= 0)
        return {};
    // Filled with nulls, so a parent that does not answer leaves an empty text.
    std::u16string buffer(static_cast<std::size_t>(capacity), u'\0');
    NMLVDISPINFOW info{};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = row;
    info.item.iSubItem = sub;
    info.item.pszText = buffer.data();
    info.item.cchTextMax = capacity;
    Notify(s, info.hdr, LVN_GETDISPINFOW);
    // The parent may have pointed the record at text of its own.
    const char16_t* text = info.item.pszText ? info.item.pszText : u"";
    std::size_t n = 0;
    // The bound holds for the parent's own text as well: with a capacity of 10 at most 9
    // characters are taken, and the reading stops at the first null.
    while (n < static_cast<std::size_t>(capacity - 1) && text[n])
        ++n;
    return std::u16string(text, n);
}

ListViewState* ListViewOf(HWND hwnd)
{
    return ItemControlOf<ListViewState>(hwnd, WC_LISTVIEWW);
}

LRESULT ListViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    ListViewState& s = ControlOf<ListViewState>(*r);
    s.hwnd = hwnd;
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, s, msg, wParam, lParam, &result)) {
        // Row and header heights depend on the font, so the header gets the same one and the
        // layout is done again.
        if (msg == WM_SETFONT) {
            if (s.header)
                SendMessageW(s.header, WM_SETFONT, wParam, lParam);
            Changed(s);
        }
        return result;
    }
    // Messages in the control's own range end here; an unknown one gets 0 and does not go on to
    // DefWindowProcW.
    if (msg >= LVM_FIRST && msg < LVM_FIRST + 0x100) {
        const std::optional<LRESULT> answer = ListMessage(s, msg, wParam, lParam);
        return answer ? *answer : 0;
    }
    switch (msg) {
    case WM_CREATE:
        // Made without size and without WS_VISIBLE; the Layout call below places it and shows it
        // if the style allows.
        s.header = CreateWindowExW(0, WC_HEADERW, nullptr, WS_CHILD, 0, 0, 0, 0, hwnd, nullptr, nullptr, nullptr);
        s.scrollBar = CreateRowScrollBar(hwnd);
        Layout(s);
        return 0;
    case WM_SIZE:
    // The styles decide whether header and scroll bar are shown, so a style change needs the same
    // new layout as a new size.
    case WM_STYLECHANGED:
        Changed(s);
        return 0;
    case WM_GETDLGCODE:
        // Inside a dialog this keeps the arrow keys for the list; otherwise the dialog would use
        // them to move between controls.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_PAINT:
        PaintListView(hwnd, s);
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
        if (pt.y < ListHeaderHeight(s))
            return 0;
        if (!TakeFocusOnPress(hwnd))
            return 0;
        Press(s, pt, wParam);
        if (msg == WM_LBUTTONDBLCLK) {
            // Leaves no press pending, as the double click is reported at once and the capture is
            // not taken.
            s.pressed = false;
            SendActivate(s, NM_DBLCLK, pt);
        } else {
            s.pressed = true;
            // With the capture the release arrives here even if the mouse has left the window by
            // then.
            SetCapture(hwnd);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        if (!EndPress(hwnd, s.pressed))
            return 0;
        SendActivate(s, NM_CLICK, PointOf(lParam));
        return 0;
    case WM_RBUTTONDOWN: {
        const POINT pt = PointOf(lParam);
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        LVHITTESTINFO info{};
        info.pt = pt;
        const int row = HitTest(s, info, false);
        // A right press on a selected row keeps a multiple selection, so that a menu can act on
        // all of it. Elsewhere it works as a plain left press, with the held keys ignored.
        if (!s.Valid(row) || !(s.rows[row].state & LVIS_SELECTED))
            Press(s, pt, 0);
        s.rightPressed = true;
        return 0;
    }
    case WM_RBUTTONUP:
        if (s.rightPressed) {
            s.rightPressed = false;
            SendActivate(s, NM_RCLICK, PointOf(lParam));
        }
        // DefWindowProcW makes WM_CONTEXTMENU out of this message, so it must be passed on after
        // the notification.
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Once another window takes the capture the press is given up.
        s.pressed = false;
        return 0;
    case WM_MOUSEWHEEL:
        ScrollTo(s, WheelTop(s.top, wParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(s, wParam);
        return 0;
    case WM_KEYDOWN: {
        // The parent is told first; when this returns true the key has no further effect in the
        // list.
        if (NotifyKeyDown<NMLVKEYDOWN>(hwnd, wParam, LVN_KEYDOWN))
            return 0;
        if (wParam == VK_SPACE) {
            const int focused = NextItem(s, -1, LVNI_FOCUSED);
            // Space only adds the selection to the focused row and does not toggle it; other rows
            // lose theirs only under LVS_SINGLESEL.
            if (focused >= 0)
                ApplyState(s, focused, LVIS_SELECTED, LVIS_SELECTED);
            return 0;
        }
        MoveByKey(s, static_cast<UINT>(wParam));
        return 0;
    }
    // Notifications from the child windows stop here. A column click reaches the parent through
    // NotifyColumnClick instead.
    case WM_NOTIFY:
        return 0;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// Sends the click in the list's own name, with the column in iSubItem. A handle that yields no
// list view state is ignored.
void NotifyColumnClick(HWND list, int column)
{
    ListViewState* s = ListViewOf(list);
    if (!s)
        return;
    NMLISTVIEW nm{};
    nm.iSubItem = column;
    Notify(*s, nm.hdr, LVN_COLUMNCLICK);
}

} // namespace platform::ui
