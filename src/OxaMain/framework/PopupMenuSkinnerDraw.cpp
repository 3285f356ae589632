// The skinner's owner-drawn items: measuring, and drawing from the four skin
// bitmaps with the 宋体 menu font.
#include "PopupMenuSkinner.h"

#include "framework/BitmapDC.h"

#include <algorithm>
#include <string>

namespace {

// Measures and paints the owner-drawn items that OwnerProc passes on. MeasureItem and DrawItem
// both look the item up with RecordOf first: without a record it gets a fixed width and is not
// painted. MeasureItem builds the menu's width up in m_runningWidth from item to item. DrawItem
// paints in layers whose order matters: the hot strip or the background slice, then the glyph in
// the left column, the label, and last the submenu arrow. The strips are stretched only across
// their middle, so their ends keep their shape.
constexpr int kWideItem = 300; // an item without a record, or past position 200
constexpr int kTextGap = 11;   // after the text
constexpr int kTextLeft = 29;
constexpr int kTextRight = 4;
constexpr int kLongText = 260;
// The hot item's look when its bitmap is missing.
constexpr COLORREF kPlainHot = RGB(0xD6, 0xE8, 0xFA);

// A pen (and, when asked, a solid brush) of one colour selected for a scope.
class Ink {
  public:
    Ink(HDC dc, COLORREF colour, int width, bool brush)
        : m_dc(dc), m_pen(CreatePen(PS_SOLID, width, colour)), m_brush(brush ? CreateSolidBrush(colour) : nullptr)
    {
        m_oldPen = SelectObject(dc, m_pen);
        if (m_brush)
            m_oldBrush = SelectObject(dc, m_brush);
    }
    ~Ink()
    {
        // The old objects go back first, because a pen or brush must not be deleted while it is
        // selected in a DC. The DC therefore has to outlive the Ink.
        SelectObject(m_dc, m_oldPen);
        if (m_brush)
            SelectObject(m_dc, m_oldBrush);
        DeleteObject(m_pen);
        if (m_brush)
            DeleteObject(m_brush);
    }
    Ink(const Ink&) = delete;
    Ink& operator=(const Ink&) = delete;

  private:
    HDC m_dc;
    HPEN m_pen;
    HBRUSH m_brush;
    HGDIOBJ m_oldPen = nullptr;
    HGDIOBJ m_oldBrush = nullptr;
};

void Line(HDC dc, int x1, int y1, int x2, int y2)
{
    // LineTo leaves out its end point: with a pen one pixel wide, 8 to 15 paints the seven pixels
    // 8 to 14.
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// A path of strokes, each point joined to the one before.
void Path(HDC dc, std::initializer_list<POINT> points)
{
    // The list must not be empty, as the first point is read without a test. The last point is not
    // painted itself, so a closed shape names its first point again.
    auto it = points.begin();
    MoveToEx(dc, it->x, it->y, nullptr);
    for (++it; it != points.end(); ++it)
        LineTo(dc, it->x, it->y);
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return SIZE{0, 0};
    return SIZE{info.bmWidth, std::abs(info.bmHeight)};
}

void DrawKeyed(HDC dc, HBITMAP bitmap, int x, int y, COLORREF key)
{
    const SIZE size = BitmapSize(bitmap);
    if (size.cx <= 0 || size.cy <= 0)
        return;
    BitmapDC source(dc, bitmap);
    TransparentBlt(dc, x, y, size.cx, size.cy, source, 0, 0, size.cx, size.cy, key);
}

} // namespace

void CPopupMenuSkinner::MeasureItem(MEASUREITEMSTRUCT* measure)
{
    if (!measure)
        return;
    const MenuItemRecord* record = RecordOf(measure->itemData);
    const UINT itemHeight = static_cast<UINT>(m_hotItem.height);
    if (!record || record->position > 200) {
        m_runningWidth = kWideItem;
        measure->itemWidth = kWideItem;
        measure->itemHeight = itemHeight;
        return;
    }
    if (record->type & MFT_SEPARATOR) {
        // Zero leaves the width to the other items, since a menu is as wide as its widest one.
        measure->itemWidth = 0;
        measure->itemHeight = static_cast<UINT>(m_separator.height);
        return;
    }
    if (record->text[0] == 0) {
        measure->itemWidth = static_cast<UINT>(m_runningWidth);
        measure->itemHeight = itemHeight;
        return;
    }
    // The desktop's DC as it comes, with its own font: the widths the system's code has always had.
    HDC dc = GetDC(GetDesktopWindow());
    SIZE text{};
    GetTextExtentPoint32W(dc, record->text, static_cast<int>(std::char_traits<char16_t>::length(record->text)), &text);
    ReleaseDC(GetDesktopWindow(), dc);
    // A text 60 pixels wide gives 26 + 60 + 11 = 97, plus the arrow's width when the item opens a
    // submenu. The whole string is measured, with its tab and accelerator.
    int width = m_metrics.contentMargins.left + text.cx + kTextGap;
    if (OpensSubmenu(m_currentMenu, record->position) && m_arrow.handle)
        width += m_arrow.width;
    // Each text item reports the widest so far: after 97, an item needing 80 reports 97 too.
    // PrepareMenu sets the value back to 0.
    m_runningWidth = std::max(m_runningWidth, width);
    measure->itemWidth = static_cast<UINT>(m_runningWidth);
    measure->itemHeight = itemHeight;
}

void CPopupMenuSkinner::DrawItem(DRAWITEMSTRUCT* draw)
{
    const MenuItemRecord* record = draw ? RecordOf(draw->itemData) : nullptr;
    if (!record)
        return;
    HDC dc = draw->hDC;
    const RECT item = draw->rcItem;
    // For a menu item hwndItem holds the HMENU, not a window. An item that opens a submenu gets
    // the id -1 below, which matches no system glyph.
    const auto menu = reinterpret_cast<HMENU>(draw->hwndItem);
    const UINT id = GetMenuItemID(menu, record->position);
    const UINT state = draw->itemState;
    if (record->type & MFT_SEPARATOR) {
        if (m_separator.handle) {
            DrawThreePieces(dc, item, m_separator);
        } else {
            const int y = (item.top + item.bottom) / 2;
            Ink ink(dc, m_metrics.disabledTextColour, 1, false);
            Line(dc, item.left + m_metrics.contentMargins.left, y, item.right - 1, y);
        }
        return;
    }
    if (state & ODS_SELECTED) {
        if (m_hotItem.handle) {
            DrawThreePieces(dc, item, m_hotItem);
        } else {
            HBRUSH brush = CreateSolidBrush(kPlainHot);
            FillRect(dc, &item, brush);
            DeleteObject(brush);
        }
    } else if (m_background.handle) {
        DrawBackgroundSlice(dc, item);
    }
    const COLORREF colour = StateColour(state);
    const bool submenu = OpensSubmenu(menu, record->position);
    DrawGlyph(dc, item, *record, id, state, colour);
    DrawLabel(dc, item, menu, *record, submenu, colour);
    if (submenu && m_arrow.handle) {
        DrawArrow(dc, item, (state & ODS_GRAYED) != 0);
        // Windows draws its own submenu arrow after WM_DRAWITEM returns. Taking the item out of
        // the clip region keeps that arrow off the skinned one; it comes last because nothing more
        // can be drawn in the item afterwards.
        ExcludeClipRect(dc, item.left, item.top, item.right, item.bottom);
    }
}

COLORREF CPopupMenuSkinner::StateColour(UINT itemState) const
{
    // Tested first, so a disabled item keeps its disabled colour while it is selected.
    if (itemState & ODS_GRAYED)
        return m_metrics.disabledTextColour;
    if (itemState & ODS_SELECTED)
        return m_metrics.selectedTextColour;
    return m_metrics.textColour;
}

void CPopupMenuSkinner::DrawThreePieces(HDC dc, const RECT& item, const SkinBitmap& bitmap) const
{
    const int cap = m_metrics.capWidth;
    const int width = item.right - item.left;
    const int h = std::min<int>(item.bottom - item.top, bitmap.height);
    const COLORREF key = m_metrics.transparentColour;
    BitmapDC source(dc, bitmap.handle);
    TransparentBlt(dc, item.left, item.top, cap, h, source, 0, 0, cap, h, key);
    // For an item 200 wide with caps of 5, the middle is 190 wide, stretched from the two columns
    // starting at x = 5. It is copied with no key colour left out, and skipped when the caps
    // already fill the item.
    if (width - 2 * cap > 0)
        StretchBlt(dc, item.left + cap, item.top, width - 2 * cap, h, source, cap, 0, 2, h, SRCCOPY);
    TransparentBlt(dc, item.right - cap, item.top, cap, h, source, bitmap.width - cap, 0, cap, h, key);
}

void CPopupMenuSkinner::DrawBackgroundSlice(HDC dc, const RECT& item) const
{
    const int column = m_metrics.contentMargins.left;
    const int right = m_metrics.contentMargins.right;
    const int inset = m_metrics.frameInset.left;
    const int top = m_metrics.contentMargins.top;
    const int width = item.right - item.left;
    // The slice starts under the top margin; an item taller than what is left takes what there is.
    const int h = std::min<int>(item.bottom - item.top, m_background.height - top);
    if (h <= 0)
        return;
    const COLORREF key = m_metrics.transparentColour;
    BitmapDC source(dc, m_background.handle);
    // The source columns are shifted by the frame inset so that the window's frame is not painted
    // into the items. Every item takes the same rows, wherever it stands in the menu.
    TransparentBlt(dc, item.left, item.top, column, h, source, inset, top, column, h, key);
    if (width - column - right > 0)
        StretchBlt(dc, item.left + column, item.top, width - column - right, h, source, inset + column, top, 2, h,
                   SRCCOPY);
    TransparentBlt(dc, item.right - right, item.top, right, h, source, m_background.width - inset - right, top, right,
                   h, key);
}

void CPopupMenuSkinner::DrawGlyph(HDC dc, const RECT& item, const MenuItemRecord& record, UINT id, UINT state,
                                  COLORREF colour) const
{
    const int x0 = item.left;
    const int height = item.bottom - item.top;
    const int ym = item.top + height / 2;
    // The first case that fits wins. In a system menu an id without a glyph draws nothing and does
    // not fall back to the check marks or bitmaps below.
    if (m_systemMenu) {
        DrawSystemGlyph(dc, x0, ym, id, colour);
    } else if ((record.type & MFT_RADIOCHECK) && (state & ODS_CHECKED)) {
        Ink ink(dc, colour, 2, true);
        const int cx = x0 + 5;
        Line(dc, cx, ym - 2, cx, ym + 2);
        for (int i = 1; i <= 4; ++i)
            Line(dc, cx + i, ym - 3, cx + i, ym + 3);
        Line(dc, cx + 5, ym - 2, cx + 5, ym + 2);
    } else if (state & ODS_CHECKED) {
        Ink ink(dc, colour, 1, false);
        Path(dc, {{x0 + 5, ym}, {x0 + 7, ym + 2}, {x0 + 13, ym - 4}});
    } else if (record.itemBitmap) {
        DrawKeyed(dc, record.itemBitmap, x0 + 3, item.top, m_metrics.transparentColour);
    } else {
        // Each is centred in the icon column: one 16 pixels wide starts (26 - 16) / 2 = 5 from the
        // item's left. A null bitmap has size 0 and draws nothing.
        for (HBITMAP mark : {record.checkedBitmap, record.uncheckedBitmap}) {
            const SIZE size = BitmapSize(mark);
            DrawKeyed(dc, mark, x0 + (m_metrics.contentMargins.left - size.cx) / 2, item.top + (height - size.cy) / 2,
                      m_metrics.transparentColour);
        }
    }
}

void CPopupMenuSkinner::DrawSystemGlyph(HDC dc, int x0, int ym, UINT id, COLORREF colour) const
{
    switch (id) {
    case SC_MINIMIZE: {
        Ink ink(dc, colour, 1, false);
        Line(dc, x0 + 8, ym, x0 + 15, ym);
        Line(dc, x0 + 8, ym + 1, x0 + 15, ym + 1);
        break;
    }
    case SC_MAXIMIZE: {
        Ink ink(dc, colour, 1, false);
        Path(dc, {{x0 + 7, ym - 5}, {x0 + 16, ym - 5}, {x0 + 16, ym + 3}, {x0 + 7, ym + 3}, {x0 + 7, ym - 5}});
        Line(dc, x0 + 7, ym - 6, x0 + 17, ym - 6);
        break;
    }
    case SC_RESTORE: {
        Ink ink(dc, colour, 1, false);
        Path(dc, {{x0 + 7, ym}, {x0 + 15, ym}, {x0 + 15, ym + 5}, {x0 + 7, ym + 5}, {x0 + 7, ym}});
        Line(dc, x0 + 7, ym - 1, x0 + 16, ym - 1);
        // The window behind: its outline starts and ends at the front one's edges, so only the
        // part that shows is drawn.
        Path(dc, {{x0 + 9, ym - 1}, {x0 + 9, ym - 4}, {x0 + 17, ym - 4}, {x0 + 17, ym + 2}, {x0 + 14, ym + 2}});
        Line(dc, x0 + 9, ym - 2, x0 + 9, ym - 5);
        break;
    }
    case SC_CLOSE: {
        Ink ink(dc, colour, 2, false);
        Line(dc, x0 + 7, ym - 5, x0 + 15, ym + 3);
        Line(dc, x0 + 7, ym + 3, x0 + 15, ym - 5);
        break;
    }
    default:
        break;
    }
}

void CPopupMenuSkinner::DrawLabel(HDC dc, const RECT& item, HMENU menu, const MenuItemRecord& record, bool submenu,
                                  COLORREF colour) const
{
    char16_t buffer[kLongText] = {};
    // Read from the menu on each draw, up to 259 characters, and not from the record, whose copy
    // stops at 199.
    GetMenuStringW(menu, static_cast<UINT>(record.position), buffer, kLongText, MF_BYPOSITION);
    const std::u16string text(buffer);
    if (text.empty())
        return;
    const std::size_t tab = text.find(u'\t');
    // Without a tab, find gives npos and substr takes the whole text. Open, a tab and Ctrl+O give
    // the label Open on the left and Ctrl+O right-aligned in the same rectangle.
    const std::u16string label = text.substr(0, tab);
    const std::u16string accelerator = tab == std::u16string::npos ? std::u16string() : text.substr(tab + 1);
    RECT area{item.left + kTextLeft, item.top - 1, item.right - kTextRight, item.bottom - 1};
    if (submenu && m_arrow.handle)
        area.right -= m_arrow.width;
    HGDIOBJ oldFont = SelectObject(dc, m_menuFont);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = SetTextColor(dc, colour);
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &area, DT_VCENTER | DT_SINGLELINE);
    if (!accelerator.empty())
        DrawTextW(dc, accelerator.c_str(), static_cast<int>(accelerator.size()), &area,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
}

void CPopupMenuSkinner::DrawArrow(HDC dc, const RECT& item, bool grayed) const
{
    const int w = m_arrow.width;
    const int h = m_arrow.height;
    const int x = item.right - w;
    const int y = item.top + (item.bottom - item.top - h) / 2;
    // Inverted in, the arrow drawn, inverted out: its black pixels take the colour, the rest stays.
    HBITMAP tint = CreateCompatibleBitmap(dc, w, h);
    {
        // The inner block ends both BitmapDC objects before DeleteObject, as GDI does not delete a
        // bitmap that is still selected in a DC.
        BitmapDC tintDc(dc, tint);
        const RECT all{0, 0, w, h};
        FillRect(tintDc, &all, GetSysColorBrush(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        // In one colour channel, background F0 and tint 6D give 9D here. Where the arrow has its
        // key colour, the last BitBlt turns 9D back into F0; where it is black, 0 becomes 6D.
        BitBlt(dc, x, y, w, h, tintDc, 0, 0, SRCINVERT);
        BitmapDC arrow(dc, m_arrow.handle);
        TransparentBlt(dc, x, y, w, h, arrow, 0, 0, w, h, m_metrics.transparentColour);
        BitBlt(dc, x, y, w, h, tintDc, 0, 0, SRCINVERT);
    }
    DeleteObject(tint);
}
