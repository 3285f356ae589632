// Numbered resources read as the program reads a module's resources.
//
// A program here carries no resources: menu templates and toolbar tables are
// registered by number when a library loads (as dialog templates are, see
// DialogTemplate.h), and a bitmap resource n is the file
// "<program folder>\Skin2\res\<n>.bmp" (NumberedResources.h). The one resource
// table serves every module handle; a name is a number (MAKEINTRESOURCE or
// "#n"), other names are not found.
#pragma once

#include <platform/Types.h>

#include <cstdint>
#include <string>
#include <vector>

using HINSTANCE = void*;
using HMODULE = HINSTANCE;
using HMENU = void*;
struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;

// Resource numbers passed where a name is expected.
#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCEW(i) (reinterpret_cast<const char16_t*>(static_cast<std::uintptr_t>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(p) ((reinterpret_cast<std::uintptr_t>(p) >> 16) == 0)
#endif

#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// RT_MENU: the standard menu template (a version and offset WORD, then per item
// its flags WORD with MF_POPUP and MF_END, its id WORD unless a popup, and its
// text, NUL-ended; a popup's items follow it). RT_TOOLBAR: WORD version (1),
// width, height, count, then count command ids (0 = separator). RT_BITMAP: the
// file without its file header, so a BITMAPINFOHEADER and its colour table.
// Null, with ERROR_RESOURCE_NAME_NOT_FOUND or ERROR_RESOURCE_TYPE_NOT_FOUND,
// when there is no such resource. A resource stays readable for the process.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data); // nothing to free: FALSE, as on the desktop
#define FindResource FindResourceW
#define FindResourceEx FindResourceExW

// A popup tree from a menu template: the top level is a menu made with
// CreateMenu, each MF_POPUP item a sub-menu made with CreatePopupMenu; an item
// with id 0, no text and no popup is a separator. Null for a missing resource or
// a template that does not read (the menus made so far are destroyed).
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
// The template is read as far as its MF_END marks reach; one from LockResource
// is read no further than the resource's size.
HMENU LoadMenuIndirectW(const void* menuTemplate);
#define LoadMenu LoadMenuW
#define LoadMenuIndirect LoadMenuIndirectW

namespace platform {

// One item of a menu template: MF_* flags (MF_POPUP comes from items being
// there; MF_SEPARATOR makes a separator), its command id and text.
struct MenuTemplateItem {
    UINT flags = 0;
    UINT id = 0;
    std::u16string text;
    std::vector<MenuTemplateItem> items; // a sub-menu's items
};

struct MenuTemplate {
    std::vector<MenuTemplateItem> items;
};

// A toolbar's picture size and its buttons' command ids, 0 for a separator.
struct ToolBarTable {
    WORD width = 16;
    WORD height = 15;
    std::vector<WORD> ids;
};

// A later registration of the same number replaces the earlier one.
void RegisterMenuTemplate(UINT id, const MenuTemplate& menu);
void RegisterToolBarTable(UINT id, const ToolBarTable& toolBar);
// The bytes of the standard template for menu (see RT_MENU above).
std::vector<BYTE> MenuTemplateBytes(const MenuTemplate& menu);

struct MenuTemplateRegistrar {
    MenuTemplateRegistrar(UINT id, const MenuTemplate& menu) { RegisterMenuTemplate(id, menu); }
};
struct ToolBarTableRegistrar {
    ToolBarTableRegistrar(UINT id, const ToolBarTable& toolBar) { RegisterToolBarTable(id, toolBar); }
};

} // namespace platform
