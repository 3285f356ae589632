// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/LastError.h>
#include <platform/afxwin.h>
#include <platform/collections/ObList.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/Resources.h>
#include <platform/ui/Version.h>

inline constexpr DWORD MIM_MAXHEIGHT = 0x00000001;
inline constexpr DWORD MIM_BACKGROUND = 0x00000002;
inline constexpr DWORD MIM_HELPID = 0x00000004;
inline constexpr DWORD MIM_MENUDATA = 0x00000008;
inline constexpr DWORD MIM_STYLE = 0x00000010;
struct MENUINFO {
    DWORD cbSize = sizeof(MENUINFO);
    DWORD fMask = 0;
    DWORD dwStyle = 0;
    UINT cyMax = 0;
    HBRUSH hbrBack = nullptr;
    DWORD dwContextHelpID = 0;
    ULONG_PTR dwMenuData = 0;
};
using LPMENUINFO = MENUINFO*;
using LPCMENUINFO = const MENUINFO*;
inline BOOL GetMenuInfo(HMENU, LPMENUINFO) { return FALSE; }
inline BOOL SetMenuInfo(HMENU, LPCMENUINFO) { return FALSE; }

