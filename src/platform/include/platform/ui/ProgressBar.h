// Progress bars ("msctls_progress32"): a range, a position held inside it, and
// a step. The bar draws the part of the range done as a filled band from the
// left (from the bottom with PBS_VERTICAL); it takes no input.
#pragma once

#include <platform/ui/Window.h>

inline constexpr const char16_t* PROGRESS_CLASSW = u"msctls_progress32";

// Styles
inline constexpr DWORD PBS_SMOOTH = 0x01;
inline constexpr DWORD PBS_VERTICAL = 0x04;

// Messages; the SET messages answer the previous position (PBM_SETRANGE the
// previous range, MAKELPARAM(low, high)).
inline constexpr UINT PBM_SETRANGE = WM_USER + 1;   // lParam MAKELPARAM(low, high), 16 bits each
inline constexpr UINT PBM_SETPOS = WM_USER + 2;     // wParam the position
inline constexpr UINT PBM_DELTAPOS = WM_USER + 3;   // wParam the amount added
inline constexpr UINT PBM_SETSTEP = WM_USER + 4;    // wParam the step; answers the old step
inline constexpr UINT PBM_STEPIT = WM_USER + 5;     // one step, round to the low end past the high one
inline constexpr UINT PBM_SETRANGE32 = WM_USER + 6; // wParam low, lParam high
inline constexpr UINT PBM_GETRANGE = WM_USER + 7;   // wParam TRUE low, FALSE high; lParam PBRANGE* or null
inline constexpr UINT PBM_GETPOS = WM_USER + 8;

struct PBRANGE {
    int iLow;
    int iHigh;
};
