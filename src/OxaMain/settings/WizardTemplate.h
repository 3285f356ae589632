// The first-run wizard's dialog tables are laid out in pixels; the tables keep
// dialog units (x × 6 / 4, y × 13 / 8 back to pixels).
#pragma once

#include <platform/afxwin.h>

namespace wizard {

inline platform::DialogItem PixelItem(int id, const char16_t* cls, const char16_t* text, DWORD style, int x, int y,
                                      int cx, int cy, DWORD exStyle = 0)
{
    return {id, cls, text, style, exStyle, x * 4 / 6, y * 8 / 13, cx * 4 / 6, cy * 8 / 13};
}

// A child page of the frame: 548 x 219 pixels, the font of the program's screens.
inline platform::DialogTemplate PageTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT | WS_CLIPCHILDREN;
    dialog.cx = 548 * 4 / 6;
    dialog.cy = 219 * 8 / 13;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    return dialog;
}

inline constexpr COLORREF kPageColour = 0xF0F0F0;
inline constexpr DWORD kLabelStyle = BS_OWNERDRAW | WS_VISIBLE;
inline constexpr DWORD kRadioStyle = BS_OWNERDRAW | WS_VISIBLE | WS_TABSTOP;

} // namespace wizard
