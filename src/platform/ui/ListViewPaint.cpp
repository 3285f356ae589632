// The list view's geometry and painting, and its column header
// ("SysHeader32"), which draws the captions of its list's columns.
#include "ItemControls.h"
#include "ListViewState.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/SysMetrics.h>

#include <algorithm>

namespace platform::ui {

// Works out where a list view's header, rows and columns lie, and paints them. The sizes build on
// one another: the header's height and the scroll bar bound the rows area, and that area with the
// row height gives the visible rows and each row's rectangle. PaintListView fills the area, then
// draws the rows itself or has the parent draw them. HeaderProc keeps no columns of its own: it
// reads the parent list's state, so captions, click tests and cells share the same column edges.
int ListTextHeight(const ListViewState& s)
{
    return ControlTextHeight(s.hwnd, s);
}

// The small image list sets the rows' height when it is taller than the text.
int ListRowHeight(const ListViewState& s)
{
    int cx = 0;
    int cy = 0;
    if (s.smallImages)
        ImageList_GetIconSize(s.smallImages, &cx, &cy);
    // The 4 spare pixels go to the text only: a text height of 16 gives 20-pixel rows, while a
    // 32-pixel icon gives exactly 32.
    return std::max(ListTextHeight(s) + 4, cy);
}

int ListHeaderHeight(const ListViewState& s)
{
    if (!s.header || !IsWindowVisible(s.header))
        return 0;
    RECT rc{};
    GetClientRect(s.header, &rc);
    return rc.bottom;
}

RECT ListRowsArea(const ListViewState& s)
{
    RECT rc{};
    GetClientRect(s.hwnd, &rc);
    // A header taller than the window yields an empty area, not one with its top below its bottom.
    rc.top = std::min(ListHeaderHeight(s), static_cast<int>(rc.bottom));
    if (s.scrollBar && IsWindowVisible(s.scrollBar))
        rc.right = std::max(0, static_cast<int>(rc.right) - GetSystemMetrics(SM_CXVSCROLL));
    return rc;
}

// Counts whole rows only: an area 105 pixels high with 20-pixel rows gives 5. The divisor is at
// least 1, so a zero row height cannot divide by zero.
int ListVisibleRows(const ListViewState& s)
{
    const RECT area = ListRowsArea(s);
    return std::max(0, static_cast<int>(area.bottom - area.top) / std::max(ListRowHeight(s), 1));
}

// Adds up the widths before the column, so widths 50, 80 and 30 put column 2 at 130. An index
// equal to the column count gives the total width, which ListColumnsWidth and the right edge of
// the last column rely on.
int ListColumnLeft(const ListViewState& s, int column)
{
    int left = 0;
    for (int c = 0; c < column && c < static_cast<int>(s.columns.size()); ++c)
        left += s.columns[c].width;
    return left;
}

int ListColumnsWidth(const ListViewState& s)
{
    return ListColumnLeft(s, static_cast<int>(s.columns.size()));
}

RECT ListRowBounds(const ListViewState& s, int row)
{
    const RECT area = ListRowsArea(s);
    const int h = ListRowHeight(s);
    RECT rc{};
    rc.left = 0;
    // Rows count from the first one shown: with the area at 24, top 3 and 20-pixel rows, row 5
    // starts at 24 + 2 * 20 = 64.
    rc.top = area.top + (row - s.top) * h;
    rc.right = s.columns.empty() ? area.right : ListColumnsWidth(s);
    rc.bottom = rc.top + h;
    return rc;
}

namespace {

UINT AlignOf(int format)
{
    switch (format & 3) {
    case LVCFMT_RIGHT:
        return DT_RIGHT;
    case LVCFMT_CENTER:
        return DT_CENTER;
    default:
        return DT_LEFT;
    }
}

void DrawOwnerRow(HWND hwnd, const ListViewState& s, HDC dc, int row, bool focused)
{
    const WindowRecord* r = Record(hwnd);
    if (!r || !r->IsChild())
        return;
    DRAWITEMSTRUCT draw{};
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(r->id);
    draw.itemID = static_cast<UINT>(row);
    draw.itemAction = ODA_DRAWENTIRE;
    const UINT state = s.rows[row].state;
    draw.itemState =
        ((state & LVIS_SELECTED) ? ODS_SELECTED : 0) | ((focused && (state & LVIS_FOCUSED)) ? ODS_FOCUS : 0);
    draw.hwndItem = hwnd;
    draw.hDC = dc;
    draw.rcItem = ListRowBounds(s, row);
    draw.itemData = static_cast<ULONG_PTR>(s.rows[row].param);
    // The parent may change fonts, colours or clipping while it draws; the saved state keeps that
    // from reaching the next row.
    const int saved = SaveDC(dc);
    SendMessageW(r->parent, WM_DRAWITEM, static_cast<WPARAM>(r->id), reinterpret_cast<LPARAM>(&draw));
    RestoreDC(dc, saved);
}

void DrawRow(const ListViewState& s, HDC dc, int row, bool focused, bool showSelection, const RECT& area)
{
    const ListRow& data = s.rows[row];
    const RECT bounds = ListRowBounds(s, row);
    const bool selected = (data.state & LVIS_SELECTED) && showSelection;
    const COLORREF back = ColourOr(s.back, COLOR_WINDOW);
    const COLORREF rowBack = (s.textBack == CLR_DEFAULT || s.textBack == CLR_NONE) ? back : s.textBack;
    const COLORREF selBack = focused ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_BTNFACE);
    const COLORREF selText = focused ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    const bool fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
    int iconWidth = 0;
    int iconHeight = 0;
    if (s.smallImages)
        ImageList_GetIconSize(s.smallImages, &iconWidth, &iconHeight);
    // Without columns the loop still runs once, with one cell as wide as the rows area and the
    // text of column 0.
    for (int c = 0; c < std::max<int>(1, static_cast<int>(s.columns.size())); ++c) {
        const int width = s.columns.empty() ? area.right : s.columns[c].width;
        if (width <= 0)
            continue;
        RECT cell{ListColumnLeft(s, c), bounds.top, ListColumnLeft(s, c) + width, bounds.bottom};
        if (c == 0 && s.smallImages) {
            RECT icon = cell;
            icon.right = std::min(cell.right, cell.left + iconWidth);
            // The icon strip keeps the row's background even when the row is selected, and the
            // cell then starts right of it, so the highlight leaves the icon out.
            FillSolid(dc, icon, rowBack);
            ImageList_Draw(s.smallImages, data.image, dc, icon.left,
                           icon.top + (bounds.bottom - bounds.top - iconHeight) / 2, ILD_TRANSPARENT);
            cell.left = icon.right;
        }
        const bool highlight = selected && (fullRow || c == 0);
        FillSolid(dc, cell, highlight ? selBack : rowBack);
        SetTextColor(dc, highlight ? selText : ColourOr(s.textColour, COLOR_WINDOWTEXT));
        RECT text = cell;
        text.left += c == 0 ? 2 : 6;
        text.right -= 6;
        const std::u16string value = ListCellText(s, row, c);
        DrawControlText(dc, value, text,
                        AlignOf(s.columns.empty() ? 0 : s.columns[c].format) | DT_SINGLELINE | DT_VCENTER |
                            DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    // Drawn after the cells, whose fills would cover it. Unless full-row selection is on, it spans
    // only the first column.
    if (focused && (data.state & LVIS_FOCUSED)) {
        RECT rc = bounds;
        if (!fullRow && !s.columns.empty())
            rc.right = s.columns[0].width;
        DrawFocusRect(dc, &rc);
    }
}

void DrawGridLines(const ListViewState& s, HDC dc, const RECT& area)
{
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = SelectObject(dc, pen);
    const int h = std::max(ListRowHeight(s), 1);
    // Each line takes the last pixel row of a list row: area top 24 and height 20 give 43, 63 and
    // so on, past the last item down to the area's bottom.
    for (int y = area.top + h - 1; y < area.bottom; y += h) {
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, std::min(static_cast<int>(area.right), ListColumnsWidth(s)), y);
    }
    int x = 0;
    for (const ListColumn& c : s.columns) {
        x += c.width;
        if (c.width <= 0)
            continue;
        MoveToEx(dc, x - 1, area.top, nullptr);
        LineTo(dc, x - 1, area.bottom);
    }
    // The pen must leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

void PaintListView(HWND hwnd, ListViewState& s)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc)
        return;
    const RECT area = ListRowsArea(s);
    FillSolid(dc, area, ColourOr(s.back, COLOR_WINDOW));
    const WindowRecord* r = Record(hwnd);
    const DWORD style = r ? r->style : 0;
    const bool focused = GetFocus() == hwnd;
    const bool showSelection = focused || (style & LVS_SHOWSELALWAYS);
    HGDIOBJ oldFont = SelectControlFont(dc, s);
    SetBkMode(dc, TRANSPARENT);
    // Saved after the font is selected, so the restore drops the clip but keeps the font; the old
    // font goes back separately afterwards.
    const int save = SaveDC(dc);
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // One row more than fits whole, for the one cut off at the bottom: top 10 with 5 whole rows
    // draws rows 10 to 15, if the list has them.
    const int last = std::min(s.Count(), s.top + ListVisibleRows(s) + 1);
    for (int row = s.top; row < last; ++row) {
        if (style & LVS_OWNERDRAWFIXED)
            DrawOwnerRow(hwnd, s, dc, row, focused);
        else
            DrawRow(s, dc, row, focused, showSelection, area);
    }
    if (s.exStyle & LVS_EX_GRIDLINES)
        DrawGridLines(s, dc, area);
    RestoreDC(dc, save);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT HeaderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    WindowRecord* r = Record(hwnd);
    if (!r)
        return 0;
    ControlBase& own = ControlOf<ControlBase>(*r);
    LRESULT result = 0;
    if (HandleFontMessage(hwnd, own, msg, wParam, lParam, &result))
        return result;
    // Null when the header is no child or its parent has no list state; the cases below test it
    // before using the columns.
    ListViewState* list = r->IsChild() ? ListViewOf(r->parent) : nullptr;
    switch (msg) {
    case HDM_GETITEMCOUNT:
        return list ? static_cast<LRESULT>(list->columns.size()) : 0;
    case HDM_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!list || !rc || wParam >= list->columns.size())
            return FALSE;
        RECT client{};
        GetClientRect(hwnd, &client);
        *rc = RECT{ListColumnLeft(*list, static_cast<int>(wParam)), 0,
                   ListColumnLeft(*list, static_cast<int>(wParam) + 1), client.bottom};
        return TRUE;
    }
    case WM_LBUTTONUP:
        if (list) {
            const int x = GET_X_LPARAM(lParam);
            // Each range includes its left edge and excludes its right: with widths 50, 0 and 80,
            // x = 50 is column 2, and the zero-width column cannot be hit.
            for (int c = 0; c < static_cast<int>(list->columns.size()); ++c)
                if (x >= ListColumnLeft(*list, c) && x < ListColumnLeft(*list, c + 1))
                    NotifyColumnClick(r->parent, c);
        }
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client{};
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
        if (list) {
            HGDIOBJ oldFont = SelectControlFont(dc, *list);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
            for (int c = 0; c < static_cast<int>(list->columns.size()); ++c) {
                if (list->columns[c].width <= 0)
                    continue;
                RECT cell{ListColumnLeft(*list, c), 0, ListColumnLeft(*list, c + 1), client.bottom};
                DrawEdge(dc, &cell, BDR_RAISEDINNER, BF_RECT);
                cell.left += 6;
                cell.right -= 6;
                DrawControlText(dc, list->columns[c].text, cell,
                                AlignOf(list->columns[c].format) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
            }
            SelectObject(dc, oldFont);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_ERASEBKGND:
        // WM_PAINT fills the whole client area, so a separate erase would only add flicker.
        return 1;
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

} // namespace platform::ui
