// Helpers shared by the built-in controls.
#include "ControlSupport.h"

#include "GdiObjectsImpl.h"
#include "WindowInternals.h"

#include <QPalette>
#include <QWidget>

namespace platform::ui {

void NotifyParent(HWND control, UINT code)
{
    const WindowRecord* r = Record(control);
    // Notifications go only to the parent of a child window; a control that is not a child stays
    // silent.
    if (!r || !r->IsChild())
        return;
    SendMessageW(r->parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(r->id), code),
                 reinterpret_cast<LPARAM>(control));
}

namespace {

bool IsLiveDc(HDC dc)
{
    const DWORD type = dc ? GetObjectType(dc) : 0;
    return type == OBJ_DC || type == OBJ_MEMDC;
}

} // namespace

// A wParam that is no live DC is ignored: the window paints as usual, so its
// update region still empties and no paint is asked for again and again.
ControlPaintDc::ControlPaintDc(HWND hwnd, WPARAM wParam) : hwnd_(hwnd)
{
    if (HDC given = reinterpret_cast<HDC>(wParam); IsLiveDc(given)) {
        given_ = true;
        dc_ = given;
        // The caller's DC is saved here and restored in the destructor, so fonts, colours and
        // modes set while painting do not leak into it. BeginPaint and EndPaint are paired only
        // when no DC was given.
        saved_ = SaveDC(dc_);
        return;
    }
    dc_ = BeginPaint(hwnd, &ps_);
}

ControlPaintDc::~ControlPaintDc()
{
    if (given_) {
        if (saved_)
            RestoreDC(dc_, saved_);
        return;
    }
    EndPaint(hwnd_, &ps_);
}

// Returns true when the message was handled and *result holds the answer. Only the font's handle
// is stored, so the font must outlive its use by the control.
bool HandleFontMessage(HWND hwnd, ControlBase& state, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (msg == WM_GETFONT) {
        *result = reinterpret_cast<LRESULT>(state.font);
        return true;
    }
    if (msg != WM_SETFONT)
        return false;
    state.font = reinterpret_cast<HFONT>(wParam);
    // The low word of lParam is the sender's redraw flag.
    if (LOWORD(lParam))
        InvalidateRect(hwnd, nullptr, TRUE);
    *result = 0;
    return true;
}

bool HandleRepaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // The default procedure stores the text before the repaint is requested, so the next paint
    // finds the new text.
    if (msg == WM_SETTEXT)
        *result = DefWindowProcW(hwnd, msg, wParam, lParam);
    else if (msg == WM_ENABLE)
        *result = 0;
    else
        return false;
    InvalidateRect(hwnd, nullptr, TRUE);
    return true;
}

// Asks the parent first and falls back to the default procedure when it returns no brush. The
// parent may also set colours in dc while answering.
HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage)
{
    const WindowRecord* r = Record(control);
    HWND parent = r && r->IsChild() ? r->parent : nullptr;
    auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(parent, ctlColorMessage, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(control, ctlColorMessage, reinterpret_cast<WPARAM>(dc),
                                                        reinterpret_cast<LPARAM>(control)));
    return brush;
}

QColor ToQColor(COLORREF colour) { return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)); }

QColor BrushColour(HBRUSH brush)
{
    LOGBRUSH log{};
    // A real brush is tried first; a null brush gives an invalid colour, which SetWidgetColours
    // turns into a transparent base.
    if (brush && GetObjectW(brush, sizeof(log), &log) == static_cast<int>(sizeof(log)))
        return log.lbStyle == BS_NULL ? QColor() : ToQColor(log.lbColor);
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // A small value is a system colour index plus one, not a handle: 6 means index 5.
    if (value > 0 && value <= 31)  // COLOR_xxx + 1
        return ToQColor(GetSysColor(static_cast<int>(value - 1)));
    return {};
}

void SetWidgetColours(QWidget* widget, const QColor& text, const QColor& base)
{
    QPalette palette = widget->palette();
    const QColor field = base.isValid() ? base : QColor(Qt::transparent);
    // Returning early spares the widget a palette change and repaint when the colours are already
    // set.
    if (palette.color(QPalette::Text) == text && palette.color(QPalette::Base) == field)
        return;
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, field);
    widget->setPalette(palette);
}

QFont QtFontOf(HFONT font)
{
    auto object = gdi::FindAs<gdi::FontObject>(font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
    return object ? object->face.font : QFont();
}

// Returns the font that was selected before; the caller has to select it back when done, as the
// combo box's Paint does.
HGDIOBJ SelectControlFont(HDC dc, const ControlBase& state)
{
    HGDIOBJ font = state.font ? static_cast<HGDIOBJ>(state.font) : GetStockObject(DEFAULT_GUI_FONT);
    return SelectObject(dc, font);
}

std::u16string WindowText(HWND hwnd)
{
    const int length = GetWindowTextLengthW(hwnd);
    if (length <= 0)
        return {};
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int copied = GetWindowTextW(hwnd, text.data(), length + 1);
    // Fewer characters may be copied than were announced, so the result is cut to the copied
    // count, which also drops the terminating null.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return text;
}

// The rectangle is taken by value, so changes DrawTextW makes to it do not reach the caller.
int DrawControlText(HDC dc, const std::u16string& text, RECT rect, UINT format)
{
    return DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

} // namespace platform::ui
