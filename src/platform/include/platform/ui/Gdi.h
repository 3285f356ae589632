// The Win32 drawing vocabulary: handles, objects, device contexts, drawing,
// text, pictures from files, system colours and metrics, and the owner-draw
// records that controls hand to their parents.
#pragma once

#include <platform/ui/DeviceContext.h>
#include <platform/ui/GdiDraw.h>
#include <platform/ui/GdiObjects.h>
#include <platform/ui/GdiText.h>
#include <platform/ui/GdiTypes.h>
#include <platform/ui/ImageFiles.h>
#include <platform/ui/ImageList.h>
#include <platform/ui/SysMetrics.h>

// Owner-draw controls (WM_DRAWITEM, WM_MEASUREITEM)
inline constexpr UINT ODT_MENU = 1;
inline constexpr UINT ODT_LISTBOX = 2;
inline constexpr UINT ODT_COMBOBOX = 3;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODT_STATIC = 5;
// Bits of itemAction, to be tested with &; the ODT_ values above are plain numbers, compared
// whole.
inline constexpr UINT ODA_DRAWENTIRE = 0x0001;
inline constexpr UINT ODA_SELECT = 0x0002;
inline constexpr UINT ODA_FOCUS = 0x0004;
// Bits of itemState that combine: a selected item with the focus carries 0x0001 | 0x0010 = 0x0011,
// so an == test against ODS_SELECTED misses it.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_GRAYED = 0x0002;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_CHECKED = 0x0008;
inline constexpr UINT ODS_FOCUS = 0x0010;
inline constexpr UINT ODS_DEFAULT = 0x0020;
inline constexpr UINT ODS_HOTLIGHT = 0x0040;
inline constexpr UINT ODS_INACTIVE = 0x0080;
inline constexpr UINT ODS_NOACCEL = 0x0100;
inline constexpr UINT ODS_NOFOCUSRECT = 0x0200;
inline constexpr UINT ODS_COMBOBOXEDIT = 0x1000;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    // Unsigned, so the Win32 "no item" value of -1 for an empty list arrives as 0xFFFFFFFF; check
    // for it before using this as an index.
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = nullptr;
    HDC hDC = nullptr;
    RECT rcItem{};
    ULONG_PTR itemData = 0;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    // By the Win32 contract the parent writes the size here while handling WM_MEASUREITEM; the
    // other fields tell it which item is meant.
    UINT itemWidth = 0;
    UINT itemHeight = 0;
    ULONG_PTR itemData = 0;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;
