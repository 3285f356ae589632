// The "ColorPalette" window of the colour button: one window procedure and
// one process-wide state, so one palette at a time.
#pragma once

#include <platform/afxwin.h>

inline constexpr const char16_t* kColorPaletteClass = u"ColorPalette";

LRESULT ColorPaletteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// What the palette shows now: the preview colour, the colour it opened with
// and the highlighted cell (-1 for none; kept from one opening to the next).
struct ColorPaletteView {
    COLORREF current;
    COLORREF starting;
    int highlighted;
};
ColorPaletteView GetColorPaletteView();
