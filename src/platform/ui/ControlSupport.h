// What the built-in controls share: their font, the notification to the
// parent, the colours the parent hands out, and drawing text. Internal.
#pragma once

#include "WindowRecord.h"

#include <platform/ui/Gdi.h>

#include <QColor>
#include <QFont>

#include <string>

class QWidget;

namespace platform::ui {

struct ControlBase : ControlState {
    HFONT font = nullptr;  // WM_SETFONT; the control does not own it
};

// The state a built-in control keeps, made on first use.
template <typename State>
State& ControlOf(WindowRecord& r)
{
    if (!r.control)
        r.control = std::make_unique<State>();
    return static_cast<State&>(*r.control);
}

// WM_COMMAND (id, code) from the control to its parent.
void NotifyParent(HWND control, UINT code);

// WM_SETFONT / WM_GETFONT; true when msg was one of them (answer in *result).
bool HandleFontMessage(HWND hwnd, ControlBase& state, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// WM_SETTEXT / WM_ENABLE of a control that paints its text and state itself:
// answered, and the control repainted; true when msg was one of them.
bool HandleRepaintMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);

// The DC a control's WM_PAINT draws into. A DC in wParam is the caller's (a
// memory bitmap it composes in): drawn into as it is, its state given back
// and the update region left alone, since the caller's own paint validates.
// Without one, BeginPaint's, ended with the object.
class ControlPaintDc {
  public:
    ControlPaintDc(HWND hwnd, WPARAM wParam);
    ~ControlPaintDc();
    ControlPaintDc(const ControlPaintDc&) = delete;
    ControlPaintDc& operator=(const ControlPaintDc&) = delete;

    HDC dc() const { return dc_; } // null when there is nothing to draw into
    bool given() const { return given_; }

  private:
    HWND hwnd_;
    PAINTSTRUCT ps_{};
    HDC dc_ = nullptr;
    bool given_ = false;
    int saved_ = 0;
};

// WM_PAINT of a control that draws itself: draw(dc, record) into the paint DC
// (see ControlPaintDc), left out when the window or its DC is gone.
template <typename Draw>
void PaintControl(HWND hwnd, Draw&& draw, WPARAM wParam = 0)
{
    ControlPaintDc paint(hwnd, wParam);
    if (WindowRecord* r = Record(hwnd); r && paint.dc())
        draw(paint.dc(), *r);
}

// The brush for the control's background from its parent (WM_CTLCOLORxxx), which
// also sets the DC's text and background colours; the default ones when the
// parent gives none.
HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage);

// The colour a brush fills with; invalid for a hollow brush.
QColor BrushColour(HBRUSH brush);
QColor ToQColor(COLORREF colour);
// A Qt part of a control shows the parent's colours: text and field background
// (an invalid background leaves it transparent over the window's own pixels).
void SetWidgetColours(QWidget* widget, const QColor& text, const QColor& base);
// The Qt font of a font handle, or of the default GUI font for null.
QFont QtFontOf(HFONT font);

// Selects the control's font (or the default GUI font); answers the old one.
HGDIOBJ SelectControlFont(HDC dc, const ControlBase& state);

std::u16string WindowText(HWND hwnd);
int DrawControlText(HDC dc, const std::u16string& text, RECT rect, UINT format);

} // namespace platform::ui
