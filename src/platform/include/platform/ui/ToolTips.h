// Tooltip controls ("tooltips_class32"): a hidden window that keeps a list of
// tools (a window, or a rectangle of a window under an id) with their texts,
// and shows the text of the tool under the mouse in the tooltip kit's plain
// popup after the initial delay. The owner relays its mouse messages
// (TTM_RELAYEVENT); the tip goes when the mouse leaves the tool, a button is
// pressed, a relayed WM_MOUSELEAVE comes, or after the auto-pop time.
#pragma once

#include <platform/ui/Window.h>

inline constexpr const char16_t* TOOLTIPS_CLASSW = u"tooltips_class32";

// Styles; accepted, the tip looks the same with any of them.
inline constexpr DWORD TTS_ALWAYSTIP = 0x01;
inline constexpr DWORD TTS_NOPREFIX = 0x02;

// Tool flags. TTF_IDISHWND: uId is the tool's window and the tool is all of it
// (rect is not used). TTF_SUBCLASS is accepted; the owner still relays.
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_SUBCLASS = 0x0010;

// The text of a tool asked of its owner: not offered, such a tool shows no tip.
#define LPSTR_TEXTCALLBACKW (reinterpret_cast<LPWSTR>(static_cast<std::intptr_t>(-1)))
#define LPSTR_TEXTCALLBACK LPSTR_TEXTCALLBACKW

struct TOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;    // the window the rectangle lies in
    UINT_PTR uId; // the tool's id, or its window with TTF_IDISHWND
    RECT rect;    // client coordinates of hwnd
    HINSTANCE hinst;
    LPWSTR lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using LPTOOLINFOW = TOOLINFOW*;
using TOOLINFO = TOOLINFOW;
using LPTOOLINFO = TOOLINFOW*;

// Messages (lParam a TOOLINFOW* unless said otherwise).
inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;   // wParam TRUE / FALSE; an inactive control shows nothing
inline constexpr UINT TTM_RELAYEVENT = WM_USER + 7; // lParam a MSG* of the tool's window
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
inline constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24; // lParam pixels, -1 for none; answers the old one
inline constexpr UINT TTM_GETMAXTIPWIDTH = WM_USER + 25;
inline constexpr UINT TTM_POP = WM_USER + 28;      // hides the tip
inline constexpr UINT TTM_ADDTOOLW = WM_USER + 50; // a tool added again takes the new text and rectangle
inline constexpr UINT TTM_DELTOOLW = WM_USER + 51;
inline constexpr UINT TTM_GETTEXTW = WM_USER + 56;        // copies the tool's text into lpszText (80 characters)
inline constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;  // a shown tip shows the new text
inline constexpr UINT TTM_GETCURRENTTOOLW = WM_USER + 59; // TRUE while a tip shows; lParam may be null
inline constexpr UINT TTM_ADDTOOL = TTM_ADDTOOLW;
inline constexpr UINT TTM_DELTOOL = TTM_DELTOOLW;
inline constexpr UINT TTM_GETTEXT = TTM_GETTEXTW;
inline constexpr UINT TTM_UPDATETIPTEXT = TTM_UPDATETIPTEXTW;
inline constexpr UINT TTM_GETCURRENTTOOL = TTM_GETCURRENTTOOLW;

// The size of the text buffer TTM_GETTEXT and TTM_GETCURRENTTOOL fill.
inline constexpr int TOOLTIP_TEXT_CHARS = 80;
