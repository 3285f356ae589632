// Where cells are on the screen, the grid's own scroll bar, and painting of
// the cells that are visible (never the whole grid: it may hold 100,000 rows).
#include "GridState.h"

#include "../../ui/HostAccess.h"
#include "../../ui/WindowInternals.h"

#include <platform/ui/Gdi.h>
#include <platform/ui/ScrollBars.h>

#include <QPalette>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <string>

namespace platform::kits::grid {

namespace {

constexpr COLORREF kGridLine = 0xD8D8D8;
constexpr int kScrollBarId = 2;

// The width left for cells. The bar's strip is taken off only while the bar shows: 400 pixels
// become 384.
int ClientWidth(HWND grid, const GridState& s)
{
    RECT rc{};
    GetClientRect(grid, &rc);
    const bool bar = s.scrollBar && IsWindowVisible(s.scrollBar);
    return rc.right - (bar ? kScrollBarWidth : 0);
}

int ClientHeight(HWND grid)
{
    RECT rc{};
    GetClientRect(grid, &rc);
    return rc.bottom;
}

// Adds up the widths before the column, so hidden columns (width 0) take no room. Cols() + 1 is a
// valid argument too and gives the right edge of the last column, which PaintRow uses for merged
// cells.
int ColLeft(const GridModel& m, long col)
{
    int x = 0;
    for (long c = 0; c < col; ++c)
        x += m.ColWidth(c);
    return x;
}

// The top of a row index, or -1 when it is scrolled away.
int RowTop(const GridState& s, long index)
{
    const GridModel& m = s.model;
    // The two header rows do not scroll, so topRow plays no part in their place.
    if (index <= 1)
        return index == 0 ? 0 : m.RowHeight(0);
    const long row = index - 1;
    if (row < s.topRow)
        return -1;
    // Rows from topRow on are stacked below the headers. With headers 20 high in all, rows of 20
    // and topRow 3, data row 5 (index 6) starts at 20 + 20 + 20 = 60.
    int y = HeaderHeight(s);
    for (long r = s.topRow; r < row; ++r)
        y += m.RowHeight(r + 1);
    return y;
}

// The caller owns the brush and has to delete it.
HBRUSH Brush(COLORREF c)
{
    return CreateSolidBrush(c);
}

void Fill(HDC dc, const RECT& rc, COLORREF c)
{
    HBRUSH b = Brush(c);
    FillRect(dc, &rc, b);
    DeleteObject(b);
}

// LineTo leaves out the end point, so callers pass one past the last pixel, such as rc.right for a
// line that reaches rc.right - 1. The old pen is selected back first because a pen still selected
// in a DC cannot be deleted.
void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF c)
{
    HPEN pen = CreatePen(PS_SOLID, 1, c);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Turns a cell's style bits into DrawText flags. Headers are centred on one line whatever their
// style. Otherwise centring wins over right alignment, and a number goes right unless it asks for
// the left without SSS_RIGHT_NUMBER.
UINT TextFormat(const Cell& cell, bool header)
{
    if (header)
        return DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const long style = cell.type ? cell.type->spec.style : 0;
    const bool numeric = cell.type && cell.type->IsNumeric();
    UINT f = DT_NOPREFIX;
    if (style & SSS_ALIGN_CENTER)
        f |= DT_CENTER;
    else if ((style & SSS_ALIGN_RIGHT) || (numeric && (style & SSS_RIGHT_NUMBER || !(style & SSS_ALIGN_LEFT))))
        f |= DT_RIGHT;
    // DrawText honours DT_VCENTER and DT_BOTTOM only together with DT_SINGLELINE, so wrapped text
    // gets neither here and PlaceWrappedText moves it instead.
    if (style & SSS_WORDWRAP) {
        f |= DT_WORDBREAK;
    } else {
        f |= DT_SINGLELINE;
        if (style & SSS_ALIGN_BOTTOM)
            f |= DT_BOTTOM;
        else
            f |= DT_VCENTER; // cells are vertically centred unless they say otherwise
    }
    if (style & SSS_ELLIPSIS)
        f |= DT_END_ELLIPSIS;
    return f;
}

// Wrapped lines are drawn from the top; a block that fits is moved down as its
// single-line cells are (centred unless it asks for the bottom). One that does
// not fit stays at the top, so its first line shows whole.
void PlaceWrappedText(HDC dc, const std::u16string& text, const Cell& cell, UINT format, RECT& inner)
{
    // DT_CALCRECT draws nothing and overwrites the rectangle with the text's size, hence the copy.
    RECT measured = inner;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    // With 38 pixels inside the cell and 26 of text, 12 are spare: the text moves down by 6, or by
    // 12 when it asks for the bottom.
    const int spare = (inner.bottom - inner.top) - (measured.bottom - measured.top);
    if (spare <= 0)
        return;
    const long style = cell.type ? cell.type->spec.style : 0;
    inner.top += (style & SSS_ALIGN_BOTTOM) ? spare : spare / 2;
}

// rc is a copy that shrinks as the parts are drawn from the outside in. A flat button has just its
// face and caption; the others get a border and, inside it, a lit edge at the top and left and a
// shadow at the bottom and right. The lit lines stop one pixel short, so the shadow owns the
// corners they would share.
void PaintButton(HDC dc, RECT rc, const CellType& t)
{
    InflateRect(&rc, -2, -2);
    Fill(dc, rc, t.spec.face);
    if (!(t.spec.style & SSB_FLAT)) {
        HBRUSH border = Brush(t.spec.border);
        FrameRect(dc, &rc, border);
        DeleteObject(border);
        InflateRect(&rc, -1, -1);
        Line(dc, rc.left, rc.top, rc.right - 1, rc.top, t.spec.highlight);
        Line(dc, rc.left, rc.top, rc.left, rc.bottom - 1, t.spec.highlight);
        Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, t.spec.shadow);
        Line(dc, rc.right - 1, rc.top, rc.right - 1, rc.bottom, t.spec.shadow);
    }
    SetTextColor(dc, t.spec.text);
    DrawTextW(dc, t.caption.c_str(), static_cast<int>(t.caption.size()), &rc,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintCheck(HDC dc, const RECT& rc, bool checked, COLORREF fore)
{
    const int size = 13;
    const int x = (rc.left + rc.right - size) / 2;
    const int y = (rc.top + rc.bottom - size) / 2;
    RECT box{x, y, x + size, y + size};
    Fill(dc, box, 0xFFFFFF);
    HBRUSH frame = Brush(0x808080);
    FrameRect(dc, &box, frame);
    DeleteObject(frame);
    if (checked) {
        // The tick is a short stroke down and a long one up, drawn again one pixel lower to make
        // it thicker.
        Line(dc, x + 3, y + 6, x + 5, y + 9, fore);
        Line(dc, x + 5, y + 9, x + 10, y + 3, fore);
        Line(dc, x + 3, y + 7, x + 5, y + 10, fore);
        Line(dc, x + 5, y + 10, x + 10, y + 4, fore);
    }
}

// The bitmap is only borrowed from the cell type, which keeps it alive. Without a bitmap, or with
// a handle GDI does not know, just the cell's background stays.
void PaintPicture(HDC dc, const RECT& rc, const CellType& t)
{
    BITMAP info{};
    auto bitmap = static_cast<HBITMAP>(t.picture.get());
    if (!bitmap || !GetObjectW(bitmap, sizeof info, &info))
        return;
    // 24 x 24, smaller only where the cell is: a picture never covers its neighbours.
    const int size = std::min({24, static_cast<int>(rc.right - rc.left), static_cast<int>(rc.bottom - rc.top)});
    if (size <= 0)
        return;
    const int x = (rc.left + rc.right - size) / 2;
    const int y = (rc.top + rc.bottom - size) / 2;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetStretchBltMode(dc, HALFTONE);
    StretchBlt(dc, x, y, size, size, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The bitmap has to leave the memory DC, because a bitmap can be selected into only one DC at
    // a time.
    SelectObject(memory, old);
    DeleteDC(memory);
}

// Paints in layers, each over the one before: background, grid lines, content, the cell's own
// borders, the focus frame. PaintRow also passes header as true for column 0 of the data rows, so
// those cells take the header colours and show text whatever their type.
void PaintCell(HDC dc, GridState& s, const Cell& cell, RECT rc, bool header, bool selectedRow, bool active)
{
    const GridModel& m = s.model;
    COLORREF back = cell.back != kUnset ? cell.back : (header ? s.shadowFace : m.defaultBack);
    COLORREF fore = cell.fore != kUnset ? cell.fore : (header ? s.shadowText : m.defaultFore);
    // A selected row overrides even the colours a cell has of its own.
    if (selectedRow) {
        back = s.selBack;
        fore = s.selFore;
    }
    Fill(dc, rc, back);
    if (header) {
        Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, s.shadowDark);
        Line(dc, rc.right - 1, rc.top, rc.right - 1, rc.bottom, s.shadowDark);
        Line(dc, rc.left, rc.top, rc.right - 1, rc.top, s.shadowLight);
    } else {
        Line(dc, rc.left, rc.bottom - 1, rc.right, rc.bottom - 1, kGridLine);
        Line(dc, rc.right - 1, rc.top, rc.right - 1, rc.bottom, kGridLine);
    }
    const FontPtr& font = cell.Font() ? cell.Font() : m.defaultFont;
    HGDIOBJ oldFont = font ? SelectObject(dc, font->Handle()) : ui::SelectControlFont(dc, s);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    // A cell without a type is drawn as an Edit cell. The branches below can therefore use
    // *cell.type, as the kinds they test for come only from a type.
    const SSCellKind kind = cell.type ? cell.type->spec.kind : SSCellKind::Edit;
    if (kind == SSCellKind::Button && !header) {
        PaintButton(dc, rc, *cell.type);
    } else if (kind == SSCellKind::CheckBox && !header) {
        PaintCheck(dc, rc, cell.text == u"1", fore);
    } else if (kind == SSCellKind::Picture && !header) {
        PaintPicture(dc, rc, *cell.type);
    } else {
        const std::u16string text = GridModel::TextOf(cell);
        RECT inner = rc;
        // Overflows in the tips counts on these 3 pixels at each side; change both together.
        InflateRect(&inner, -3, -1);
        const UINT format = TextFormat(cell, header);
        if (format & DT_WORDBREAK)
            PlaceWrappedText(dc, text, cell, format, inner);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inner, format);
    }
    SelectObject(dc, oldFont);
    // Borders of their own, per side.
    const POINT ends[4][2] = {{{rc.left, rc.top}, {rc.left, rc.bottom}},
                              {{rc.left, rc.top}, {rc.right, rc.top}},
                              {{rc.right - 1, rc.top}, {rc.right - 1, rc.bottom}},
                              {{rc.left, rc.bottom - 1}, {rc.right, rc.bottom - 1}}};
    // The sides run left, top, right, bottom, as in CellRare::borders and in ends above. The right
    // and bottom lines lie one pixel inside because a RECT's far edges are exclusive.
    for (int side = 0; side < 4; ++side) {
        const Border& b = cell.BorderAt(side);
        if (b.style == SS_BORDERSTYLE_NONE)
            continue;
        // A blank border takes the background colour and so wipes out the grid line at that side.
        const COLORREF c = b.style == SS_BORDERSTYLE_BLANK ? back : b.colour;
        Line(dc, ends[side][0].x, ends[side][0].y, ends[side][1].x, ends[side][1].y, c);
    }
    if (active) {
        HBRUSH frame = Brush(0x000000);
        RECT focus = rc;
        InflateRect(&focus, -1, -1);
        FrameRect(dc, &focus, frame);
        DeleteObject(frame);
    }
}

// The user sort's mark: a small triangle at the right of the header text.
void PaintSortMark(HDC dc, const RECT& rc, bool ascending, COLORREF colour)
{
    const int x = rc.right - 12;
    const int y = (rc.top + rc.bottom) / 2;
    // Four lines of 1, 3, 5 and 7 pixels. Ascending puts the shortest at y - 2 and grows
    // downwards, so the tip points up; descending starts at y + 1 and grows upwards.
    for (int i = 0; i < 4; ++i) {
        const int row = ascending ? y - 2 + i : y + 1 - i;
        Line(dc, x + 3 - i, row, x + 4 + i, row, colour);
    }
}

// The header row that names the columns: the second when it shows. The first
// may join several columns under one title.
long LastHeaderIndex(const GridModel& m)
{
    return m.HeaderRows() >= 2 && m.RowHeight(1) > 0 ? 1 : 0;
}

// Draws one row from left to right and decides which cells draw at all: a span or a run of merged
// columns is drawn once, by one of its columns, and the others are skipped. The row index must be
// one that is on the screen, since CellRect refuses the rest.
void PaintRow(HDC dc, HWND grid, GridState& s, long index, int width)
{
    GridModel& m = s.model;
    const bool header = index <= 1;
    const long row = m.RowOfIndex(index);
    const bool selectedRow = s.ReadOnly() && !header && row == s.activeRow;
    for (long col = 0; col <= m.Cols(); ++col) {
        if (m.ColWidth(col) == 0)
            continue;
        if (ColLeft(m, col) >= width)
            break;
        // A span is drawn with its first shown column: its own first one, or the
        // one after the columns hidden at its start.
        const Span* span = m.SpanAtIndex(col, index);
        if (span && (span->index != index || col != m.FirstShownCol(*span)))
            continue;
        RECT rc{};
        // Asked for the span's own first column, even a hidden one, because CellRect widens only
        // the anchor to the whole block.
        if (!CellRect(grid, s, span ? span->col : col, index, &rc))
            continue;
        long shownCol = span ? span->col : col;
        if (!span) {
            // If columns 2 to 4 are merged, column 2 draws up to the left edge of column 5, and 3
            // and 4 are passed over.
            const auto [first, last] = m.MergedCols(col, index);
            if (first < col)
                continue;
            rc.right = ColLeft(m, last + 1);
            shownCol = first;
        }
        const Cell& stored = m.AtIndex(shownCol, index);
        // A data row's header without a text of its own shows the row's number.
        Cell numbered;
        // The number goes into a copy, so the model's text stays empty and the number follows the
        // row's position after a sort or an insertion.
        const bool number = col == 0 && !header && row > 0 && GridModel::TextOf(stored).empty();
        if (number) {
            numbered = stored;
            const std::string digits = std::to_string(row);
            GridModel::SetText(numbered, std::u16string(digits.begin(), digits.end()));
        }
        const Cell& cell = number ? numbered : stored;
        // A read-only grid marks the whole active row instead of one cell. The frame is also left
        // out while the focus is elsewhere, as in the cell editor, which is a window of its own.
        const bool active =
            !header && col != 0 && !s.ReadOnly() && col == s.activeCol && row == s.activeRow && GetFocus() == grid;
        PaintCell(dc, s, cell, rc, header || col == 0, selectedRow && col != 0, active);
        // A column sorted by the user takes precedence over the one set as indicator; the latter
        // has no direction here and gets the upward mark.
        const long markCol = s.sortedCol ? s.sortedCol : s.sortIndicatorCol;
        if (index == LastHeaderIndex(m) && s.sortIndicator && s.userColAction == 1 && col == markCol)
            PaintSortMark(dc, rc, s.sortedCol ? s.sortedAscending : true, s.shadowText);
    }
}

} // namespace

// Comparing the window procedure proves that the record belongs to a grid. Without it, another
// control's state would be read as a GridState.
GridState* GridOf(HWND grid)
{
    ui::WindowRecord* r = ui::Record(grid);
    if (!r || !r->cls || r->cls->proc != &GridProc)
        return nullptr;
    return &ui::ControlOf<GridState>(*r);
}

int HeaderHeight(const GridState& s)
{
    return s.model.RowHeight(0) + s.model.RowHeight(1);
}

// Counts only rows that fit whole, from topRow on. With a client height of 100, headers of 20 and
// rows of 30, the bottoms lie at 50, 80 and 110, so the answer is 2. Rows of height 0 count as
// well.
int VisibleDataRows(const GridState& s, int clientHeight)
{
    int y = HeaderHeight(s);
    int count = 0;
    for (long r = s.topRow; r <= s.model.Rows(); ++r) {
        y += s.model.RowHeight(r + 1);
        if (y > clientHeight)
            break;
        ++count;
    }
    return count;
}

// Gives the cell's place in client coordinates, not cut off at the window's edge. It fails for a
// cell that is outside the grid, hidden, scrolled away or below the client area. Only a span's
// anchor gets the size of the block; another cell of the span gets its own.
bool CellRect(HWND grid, const GridState& s, long col, long index, RECT* rect)
{
    const GridModel& m = s.model;
    if (!m.ValidCol(col) || index < 0 || index >= m.RowIndexCount() || !m.IsRowShown(index))
        return false;
    const int top = RowTop(s, index);
    if (top < 0 || top >= ClientHeight(grid))
        return false;
    long cols = 1, rows = 1;
    if (const Span* span = m.SpanAtIndex(col, index); span && span->col == col && span->index == index) {
        cols = span->cols;
        rows = span->rows;
    }
    int width = 0;
    for (long c = col; c < col + cols && c <= m.Cols(); ++c)
        width += m.ColWidth(c);
    int height = 0;
    for (long i = index; i < index + rows && i < m.RowIndexCount(); ++i)
        height += m.RowHeight(i);
    const int left = ColLeft(m, col);
    *rect = RECT{left, top, left + width, top + height};
    return width > 0 && height > 0;
}

// Walks the widths and then the heights until the point lies before a border. The comparison is
// strict, so a point on a border belongs to the next cell and hidden rows and columns are never
// hit: with widths 30 and 80, x = 30 is column 1. The outputs are written only on success.
bool HitCell(HWND grid, const GridState& s, POINT pt, long* col, long* row)
{
    const GridModel& m = s.model;
    if (pt.x < 0 || pt.y < 0 || pt.x >= ClientWidth(grid, s))
        return false;
    long c = 0;
    int x = 0;
    for (; c <= m.Cols(); ++c) {
        x += m.ColWidth(c);
        if (pt.x < x)
            break;
    }
    if (c > m.Cols())
        return false;
    long index = -1;
    int y = 0;
    for (long i = 0; i <= 1 && index < 0; ++i) {
        y += m.RowHeight(i);
        if (pt.y < y)
            index = i;
    }
    // y goes on from below the headers, and the rows between them and topRow are left out, just as
    // they are painted.
    for (long r = s.topRow; index < 0 && r <= m.Rows(); ++r) {
        y += m.RowHeight(r + 1);
        if (pt.y < y)
            index = r + 1;
    }
    if (index < 0)
        return false;
    // Anywhere in a span counts as its anchor, so callers see the block as one cell.
    if (const Span* span = m.SpanAtIndex(c, index)) {
        c = span->col;
        index = span->index;
    }
    const long hitRow = m.RowOfIndex(index);
    *col = c;
    *row = hitRow;
    return true;
}

// How far, in pixels, the mouse may be from a border on either side and still catch it.
constexpr int kBorderGrip = 3;

int ColLeftOf(const GridModel& m, long col)
{
    return ColLeft(m, col);
}

int RowTopOf(const GridState& s, long index)
{
    return RowTop(s, index);
}

long ResizableColAt(HWND, const GridState& s, POINT pt)
{
    const GridModel& m = s.model;
    if (pt.y < 0 || pt.y >= HeaderHeight(s) || s.resizeCols == SS_RESIZE_OFF)
        return -1;
    int right = 0;
    for (long c = 0; c <= m.Cols(); ++c) {
        right += m.ColWidth(c);
        // A hidden column is passed over because its border coincides with that of the column
        // before it. The first border within reach decides, even if it may not be dragged: with
        // widths 40 and 60, x from 97 to 103 means column 1.
        if (m.ColWidth(c) > 0 && std::abs(pt.x - right) <= kBorderGrip)
            return m.ColResize()[static_cast<std::size_t>(c)] == SS_RESIZE_OFF ? -1 : c;
    }
    return -1;
}

long ResizableRowAt(HWND grid, const GridState& s, POINT pt)
{
    const GridModel& m = s.model;
    if (pt.x < 0 || pt.x >= m.ColWidth(0) || s.resizeRows == SS_RESIZE_OFF)
        return -1;
    const int height = ClientHeight(grid);
    for (long index = 0; index < m.RowIndexCount(); ++index) {
        // After the two header rows the walk jumps to the first row shown: topRow 50 continues at
        // index 51. The rows in between have no top (RowTop gives -1) and would end the loop.
        if (index == 2)
            index = s.topRow + 1;
        const int top = RowTop(s, index);
        if (top < 0 || top >= height)
            break;
        const int bottom = top + m.RowHeight(index);
        if (m.RowHeight(index) > 0 && std::abs(pt.y - bottom) <= kBorderGrip)
            return m.RowResize()[static_cast<std::size_t>(index)] == SS_RESIZE_OFF ? -1 : index;
    }
    return -1;
}

// The bar is the layer's own "ScrollBar"; its Qt bar takes the grid's colours.
void ColourScrollBar(const GridState& s)
{
    QWidget* host = ui::WidgetOfWindow(s.scrollBar);
    if (!host)
        return;
    const QColor track(GetRValue(s.scrollTrack), GetGValue(s.scrollTrack), GetBValue(s.scrollTrack));
    const QColor face(GetRValue(s.scrollFace), GetGValue(s.scrollFace), GetBValue(s.scrollFace));
    for (QScrollBar* bar : host->findChildren<QScrollBar*>()) {
        QPalette palette = bar->palette();
        // UpdateScrollBar comes here at each scroll into view, so a bar that already has the
        // colours is left alone.
        if (palette.color(QPalette::Window) == track && palette.color(QPalette::Button) == face)
            continue;
        palette.setColor(QPalette::Window, track);
        palette.setColor(QPalette::Base, track);
        palette.setColor(QPalette::Button, face);
        bar->setPalette(palette);
    }
}

// Brings the bar in line with the row count, the row heights and the window size, and corrects
// topRow to a row the bar can reach. It has to run after a change to any of these.
void UpdateScrollBar(HWND grid, GridState& s)
{
    RECT rc{};
    GetClientRect(grid, &rc);
    const long rows = s.model.Rows();
    // How many rows fit from the first one on decides whether the bar shows.
    const long savedTop = s.topRow;
    // VisibleDataRows counts from topRow, and near the end of the list it would find fewer rows
    // than fit. topRow is therefore 1 for the count and then put back.
    s.topRow = 1;
    const int fitting = VisibleDataRows(s, rc.bottom);
    s.topRow = savedTop;
    const bool needed = rows > fitting;
    if (!needed) {
        // With the bar gone, rows scrolled away above could not be reached, so the view returns to
        // the first one.
        s.topRow = 1;
        if (s.scrollBar)
            ShowWindow(s.scrollBar, SW_HIDE);
        return;
    }
    // The bar is created the first time it is needed, and from then on only shown and hidden.
    if (!s.scrollBar)
        s.scrollBar =
            CreateWindowExW(0, u"ScrollBar", u"", WS_CHILD | SBS_VERT, 0, 0, kScrollBarWidth, rc.bottom, grid,
                            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kScrollBarId)), nullptr, nullptr);
    // At least 1, even when not a single whole row fits, so the range below stays valid.
    const int page = std::max(1, VisibleDataRows(s, rc.bottom));
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 1;
    info.nMax = static_cast<int>(rows);
    info.nPage = static_cast<UINT>(page);
    // 100 rows with a page of 10 allow topRow up to 91, which is also the highest position a
    // scroll bar with this range and page takes.
    s.topRow = std::clamp(s.topRow, 1L, std::max(1L, rows - page + 1));
    info.nPos = static_cast<int>(s.topRow);
    SetScrollInfo(s.scrollBar, SB_CTL, &info, TRUE);
    MoveWindow(s.scrollBar, rc.right - kScrollBarWidth, 0, kScrollBarWidth, rc.bottom, TRUE);
    ColourScrollBar(s);
    ShowWindow(s.scrollBar, SW_SHOWNA);
}

// Scrolls no further than needed. A row above the view becomes the first one; for a row below,
// topRow advances one at a time, since heights differ. With ten rows showing from 1, row 12 gives
// topRow 3. The loop stops at the row itself, even if it is taller than the window.
void EnsureVisible(HWND grid, GridState& s, long row)
{
    if (row < s.topRow) {
        s.topRow = row;
    } else {
        const int height = ClientHeight(grid);
        while (s.topRow < row && row >= s.topRow + VisibleDataRows(s, height))
            ++s.topRow;
    }
    UpdateScrollBar(grid, s);
}

void Repaint(HWND grid)
{
    // Filling a grid makes one call per cell: the whole grid is invalidated once until it paints.
    GridState* s = GridOf(grid);
    if (s && s->paintPending)
        return;
    if (s)
        s->paintPending = true;
    // No erasing is asked for, because PaintGrid fills the whole client area itself.
    InvalidateRect(grid, nullptr, FALSE);
}

void PaintGrid(HWND grid, GridState& s)
{
    // Cleared before anything else, so that a Repaint from now on invalidates the grid again; left
    // set, it would block every later one.
    s.paintPending = false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(grid, &ps);
    if (!dc)
        return;
    RECT client{};
    GetClientRect(grid, &client);
    // This colour stays visible to the right of the last column and below the last row.
    Fill(dc, client, s.grayBack);
    const int width = ClientWidth(grid, s);
    const int height = client.bottom;
    for (long index = 0; index <= 1; ++index)
        if (s.model.IsRowShown(index) && s.model.RowHeight(index) > 0)
            PaintRow(dc, grid, s, index, width);
    int y = HeaderHeight(s);
    // Starts at topRow and ends at the lower edge, so the cost depends on the rows in view and not
    // on the length of the list. The last row may be cut off.
    for (long row = s.topRow; row <= s.model.Rows() && y < height; ++row) {
        if (s.model.RowHeight(row + 1) > 0)
            PaintRow(dc, grid, s, row + 1, width);
        y += s.model.RowHeight(row + 1);
    }
    EndPaint(grid, &ps);
}

} // namespace platform::kits::grid
