// What the built-in controls share: their font, the notification to the
// parent, the colours the parent hands out, and drawing text. Internal.
#pragma once

#include "WindowRecord.h"

#include <platform/ui/Gdi.h>

#include <string>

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

// The brush for the control's background from its parent (WM_CTLCOLORxxx), which
// also sets the DC's text and background colours; the default ones when the
// parent gives none.
HBRUSH ParentBrush(HWND control, HDC dc, UINT ctlColorMessage);

// Selects the control's font (or the default GUI font); answers the old one.
HGDIOBJ SelectControlFont(HDC dc, const ControlBase& state);

std::u16string WindowText(HWND hwnd);
int DrawControlText(HDC dc, const std::u16string& text, RECT rect, UINT format);

} // namespace platform::ui
