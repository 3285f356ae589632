// A page's dialog template item whose place its OnSize sets: the template only
// makes the control. Also the page's own frame and the usual control styles.
#pragma once

#include <platform/afxwin.h>
#include <platform/mfc/DialogTemplate.h>

namespace pagetemplate {

// Controls a page's template makes (shown; Hidden for a panel the page opens later).
inline constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
inline constexpr DWORD kButton = kShown | WS_TABSTOP | BS_OWNERDRAW;
inline constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
inline constexpr DWORD kLabel = kShown | SS_LEFT | SS_CENTERIMAGE;
inline constexpr DWORD Hidden(DWORD style)
{
    return style & ~WS_VISIBLE;
}

// A tab page: a child clipping its children, in 宋体 9; the layout gives it its size.
// Page(cx, cy): the same of that size (dialog units).
inline platform::DialogTemplate Page(int cx = 640, int cy = 420)
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    return dialog;
}

// A skinned popup window without a caption bar, in 宋体 9, of its size in dialog units.
inline platform::DialogTemplate Popup(int cx, int cy, const char16_t* caption)
{
    platform::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.caption = caption;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    return dialog;
}

inline platform::DialogItem Item(int id, const char16_t* cls, const char16_t* text, DWORD style)
{
    return {id, cls, text, style, 0, 0, 0, 40, 12};
}

} // namespace pagetemplate
