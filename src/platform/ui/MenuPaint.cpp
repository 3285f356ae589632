// The menu's own look for items that are not owner-drawn: text with its
// accelerator after a TAB, check marks, item bitmaps, separators and submenu
// arrows, in the system's menu colours; and the default frame.
#include "MenuWindow.h"
#include "WindowInternals.h"

#include <platform/ui/Gdi.h>

#include <algorithm>

namespace platform::ui {
namespace {

// Each item is laid out in three parts: a left column of kCheckColumn pixels, the content, and a
// right column of kArrowColumn pixels. MeasureOwnItem adds both columns to the content's width and
// DrawOwnItem takes them off again, so both must keep the same constants, font and text flags or
// text is cut. A label 60 wide with an accelerator 40 wide measures 20 + 60 + 24 + 40 + 20 = 164.
constexpr int kCheckColumn = 20; // check marks and item bitmaps
constexpr int kArrowColumn = 20; // the submenu arrow
constexpr int kAcceleratorGap = 24;
constexpr int kSeparatorHeight = 8;
constexpr int kMinItemHeight = 20;
// DT_NOPREFIX is missing on purpose for labels: an & marks the underlined letter and takes no
// width. Accelerators add the flag, so an & there shows as itself.
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

struct TextParts {
    std::u16string label;
    std::u16string accelerator; // after the first TAB
};

// Only the first TAB splits; later ones stay in the accelerator. Text without a TAB is all label.
TextParts Split(const std::u16string& text)
{
    const std::size_t tab = text.find(u'\t');
    if (tab == std::u16string::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

// A null or unreadable handle gives the default QSize, -1 by -1: isEmpty() reports it, and its
// height loses the std::max in MeasureOwnItem.
QSize BitmapSize(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info))
        return {};
    return QSize(info.bmWidth, std::abs(info.bmHeight));
}

QSize TextSize(HDC dc, const std::u16string& text, UINT format)
{
    if (text.empty())
        return {};
    RECT rc{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rc, format | DT_CALCRECT);
    return QSize(rc.right - rc.left, rc.bottom - rc.top);
}

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y)
{
    const QSize size = BitmapSize(bitmap);
    if (size.isEmpty())
        return;
    HDC memory = CreateCompatibleDC(dc);
    // A bitmap can be selected into only one DC at a time, so it is taken out again before the
    // memory DC goes.
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(dc, x, y, size.width(), size.height(), memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void Stroke(HDC dc, COLORREF colour, int width, std::initializer_list<POINT> points)
{
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    Polyline(dc, points.begin(), static_cast<int>(points.size()));
    // The pen must leave the DC before it is deleted.
    SelectObject(dc, old);
    DeleteObject(pen);
}

// The first match wins: the item's own bitmap for its current state, then the radio dot, then the
// tick, then item.bitmap. A checked item therefore does not show item.bitmap.
void DrawMark(HDC dc, const QRect& box, const MenuItem& item, COLORREF colour)
{
    const bool checked = (item.state & MFS_CHECKED) != 0;
    const int cx = box.left() + kCheckColumn / 2;
    const int cy = box.top() + box.height() / 2;
    if (HBITMAP own = checked ? item.checked : item.unchecked) {
        const QSize size = BitmapSize(own);
        DrawBitmap(dc, own, cx - size.width() / 2, cy - size.height() / 2);
        return;
    }
    if (checked && (item.type & MFT_RADIOCHECK)) {
        HBRUSH brush = CreateSolidBrush(colour);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        // The null pen keeps the DC's current pen from outlining the dot.
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
        Ellipse(dc, cx - 3, cy - 3, cx + 4, cy + 4);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    } else if (checked) {
        Stroke(dc, colour, 2, {{cx - 4, cy}, {cx - 1, cy + 3}, {cx + 5, cy - 3}});
    } else if (item.bitmap) {
        const QSize size = BitmapSize(item.bitmap);
        DrawBitmap(dc, item.bitmap, cx - size.width() / 2, cy - size.height() / 2);
    }
}

void DrawSeparator(HDC dc, const QRect& box)
{
    // A box with top 0 and height 8 gives y = 3, so the dark line fills row 3 and the light one
    // row 4. One pixel stays free at either side, as a RECT's right edge is exclusive.
    const int y = box.top() + box.height() / 2 - 1;
    RECT shadow{box.left() + 1, y, box.right(), y + 1};
    RECT light{box.left() + 1, y + 1, box.right(), y + 2};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

} // namespace

void DrawSubmenuArrow(HDC dc, const QRect& box, COLORREF colour)
{
    // QRect::right() is the last pixel inside, hence the + 1. A box 100 wide at 0 has its arrow
    // column at 80 to 99; x is 88 and the tip lies at 92.
    const int x = box.right() + 1 - kArrowColumn / 2 - 2;
    const int cy = box.top() + box.height() / 2;
    const POINT arrow[] = {{x, cy - 4}, {x + 4, cy}, {x, cy + 4}};
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, arrow, 3);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
}

// A separator asks for no width and takes that of its column. A default MenuItem has no text and
// so gives the plain row height, which MeasureMenuWindow offers to owners as the default.
QSize MeasureOwnItem(const MenuItem& item)
{
    if (item.IsSeparator())
        return QSize(0, kSeparatorHeight);
    // The screen's DC serves here, so no menu window is needed; the font must be selected out
    // before the release.
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    QSize content;
    if (item.type & MFT_BITMAP) {
        content = BitmapSize(reinterpret_cast<HBITMAP>(item.typeValue));
    } else {
        const TextParts parts = Split(item.text);
        const QSize label = TextSize(dc, parts.label, kTextFormat);
        const QSize accelerator = TextSize(dc, parts.accelerator, kTextFormat | DT_NOPREFIX);
        // The height comes from the font, not from the text, so an item with empty text is as high
        // as its neighbours.
        content = QSize(label.width() + (parts.accelerator.empty() ? 0 : kAcceleratorGap + accelerator.width()),
                        metrics.tmHeight);
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    // With a 16-pixel font a row is 16 + 8 = 24 high; an item bitmap 32 high raises it to 32.
    const int height = std::max({content.height() + 8, kMinItemHeight, BitmapSize(item.bitmap).height()});
    return QSize(kCheckColumn + content.width() + kArrowColumn, height);
}

void DrawOwnItem(HDC dc, const QRect& box, const MenuItem& item, bool selected)
{
    RECT rc = ToRECT(box);
    if (item.IsSeparator()) {
        FillRect(dc, &rc, GetSysColorBrush(COLOR_MENU));
        DrawSeparator(dc, box);
        return;
    }
    // The whole box is filled first, so a change of selection needs no separate erasing.
    FillRect(dc, &rc, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    // Grayed is tested before selected, so a grayed item keeps its gray text on the highlight.
    const COLORREF colour = GetSysColor(item.IsGrayed() ? COLOR_GRAYTEXT
                                        : selected      ? COLOR_HIGHLIGHTTEXT
                                                        : COLOR_MENUTEXT);
    DrawMark(dc, box, item, colour);
    if (item.type & MFT_BITMAP) {
        const HBITMAP bitmap = reinterpret_cast<HBITMAP>(item.typeValue);
        DrawBitmap(dc, bitmap, box.left() + kCheckColumn, box.top() + (box.height() - BitmapSize(bitmap).height()) / 2);
    } else {
        const TextParts parts = Split(item.text);
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, colour);
        // For the 164-pixel item this runs from 20 to 144, which is 124 pixels: just the label,
        // gap and accelerator that were measured.
        RECT text{box.left() + kCheckColumn, box.top(), box.right() + 1 - kArrowColumn, box.bottom() + 1};
        DrawTextW(dc, parts.label.c_str(), static_cast<int>(parts.label.size()), &text, kTextFormat | DT_LEFT);
        // Drawn right-aligned in the label's own rectangle, so accelerators line up across a
        // column, whose boxes share one width.
        if (!parts.accelerator.empty())
            DrawTextW(dc, parts.accelerator.c_str(), static_cast<int>(parts.accelerator.size()), &text,
                      kTextFormat | DT_RIGHT | DT_NOPREFIX);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
        SelectObject(dc, oldFont);
    }
    // SubMenuOf looks the handle up, so an item whose submenu is already destroyed gets no arrow.
    if (SubMenuOf(item))
        DrawSubmenuArrow(dc, box, colour);
}

void DrawDefaultFrame(HDC dc, const QRect& window, const QMargins& frame)
{
    const RECT whole = ToRECT(window);
    const RECT content = ToRECT(window.marginsRemoved(frame));
    const int saved = SaveDC(dc);
    // Clipping out the content keeps the fill off items already painted; RestoreDC brings the old
    // clip region back.
    ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
    FillRect(dc, &whole, GetSysColorBrush(COLOR_MENU));
    FrameRect(dc, &whole, GetSysColorBrush(COLOR_BTNSHADOW));
    RestoreDC(dc, saved);
}

} // namespace platform::ui
