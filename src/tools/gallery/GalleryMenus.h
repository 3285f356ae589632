// The menus of the gallery's menu page: the test popup (pictures from a
// toolbar strip and single bitmaps, a checked item, a disabled one, the
// default, a separator, an accelerator, a title and a sub-menu), the popup of
// window commands, and the menu template whose bar the page draws. Their
// toolbar table and template are registered by number.
#pragma once

#include <Widgetry/SkinMenu.h>

namespace gallery {

// Numbered resources (bitmaps are Skin2\res\<n>.bmp).
inline constexpr UINT IDR_MENU_TOOLBAR = 34100; // toolbar table and its strip
inline constexpr UINT IDB_MENU_NEW = 34111;
inline constexpr UINT IDB_MENU_OPEN = 34112;
inline constexpr UINT IDB_MENU_SHEET = 34113;
inline constexpr UINT IDB_MENU_REFRESH = 34114;
inline constexpr UINT IDB_CHECK = 34121;
inline constexpr UINT IDB_CHECK_SELECTED = 34122;
inline constexpr UINT IDR_GALLERY_MENU = 34200; // the bar: 文件, 编辑, 帮助

// Commands of the test popup.
inline constexpr UINT ID_MENU_NEW = 34301;
inline constexpr UINT ID_MENU_OPEN = 34302;
inline constexpr UINT ID_MENU_SAVE = 34303;    // the default item
inline constexpr UINT ID_MENU_PREVIEW = 34304;
inline constexpr UINT ID_MENU_GRID = 34305;    // checked, no picture: the check-mark bitmap
inline constexpr UINT ID_MENU_BACKUP = 34306;  // checked, with a picture
inline constexpr UINT ID_MENU_MAIL = 34307;    // disabled
inline constexpr UINT ID_MENU_SHEET = 34311;   // in the sub-menu 导出
inline constexpr UINT ID_MENU_TEXT = 34312;
inline constexpr UINT ID_MENU_PICTURE = 34313;
inline constexpr UINT ID_MENU_REFRESH = 34321;
inline constexpr UINT ID_MENU_ABOUT = 34322;

// Builds the test popup into an empty menu object: a title strip across the
// top, or down the left side when vertical. FALSE when the menu cannot be made.
BOOL BuildTestPopup(CSkinMenu& menu, bool verticalTitle);

// The window commands restore, minimise and close (system-command glyphs).
BOOL BuildSystemPopup(CSkinMenu& menu);

} // namespace gallery
