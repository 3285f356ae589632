// Stand-ins until the layer has these; removed on merge.
#pragma once

#include <platform/LastError.h>
#include <platform/afxwin.h>

#include <cstdlib>

using HMODULE = HINSTANCE;

// A list of CObject pointers with a block size, as the brush list needs it.
class CObList : public CList<CObject*, CObject*> {
public:
    using CList::CList;
};

inline int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = std::llabs(static_cast<long long>(denominator)) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(denominator));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// NT 6.1, build 7601.
struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    WCHAR szCSDVersion[128] = {};
};
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline DWORD GetVersion() { return 0x1DB10106; }
inline BOOL GetVersionExW(OSVERSIONINFOW* info)
{
    if (info == nullptr)
        return FALSE;
    info->dwMajorVersion = 6;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 7601;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    return TRUE;
}

inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;
inline constexpr UINT SPI_GETHIGHCONTRAST = 0x0042;
inline constexpr UINT SPI_GETFLATMENU = 0x1022;
inline constexpr UINT SPI_GETDROPSHADOW = 0x1024;
inline constexpr DWORD HCF_HIGHCONTRASTON = 0x00000001;
struct HIGHCONTRASTW {
    UINT cbSize = sizeof(HIGHCONTRASTW);
    DWORD dwFlags = 0;
    LPWSTR lpszDefaultScheme = nullptr;
};
struct NONCLIENTMETRICSW {
    UINT cbSize = 504;
    int iBorderWidth = 0;
    int iScrollWidth = 0;
    int iScrollHeight = 0;
    int iCaptionWidth = 0;
    int iCaptionHeight = 0;
    LOGFONTW lfCaptionFont{};
    int iSmCaptionWidth = 0;
    int iSmCaptionHeight = 0;
    LOGFONTW lfSmCaptionFont{};
    int iMenuWidth = 0;
    int iMenuHeight = 0;
    LOGFONTW lfMenuFont{};
    LOGFONTW lfStatusFont{};
    LOGFONTW lfMessageFont{};
    int iPaddedBorderWidth = 0;
};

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

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = void*;
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_TOOLBAR MAKEINTRESOURCE(241)
inline HRSRC FindResourceW(HMODULE, LPCWSTR, LPCWSTR) { return nullptr; }
inline HGLOBAL LoadResource(HMODULE, HRSRC) { return nullptr; }
inline LPVOID LockResource(HGLOBAL) { return nullptr; }
inline DWORD SizeofResource(HMODULE, HRSRC) { return 0; }
inline BOOL FreeResource(HGLOBAL) { return FALSE; }
inline HINSTANCE AfxFindResourceHandle(LPCWSTR, LPCWSTR) { return AfxGetResourceHandle(); }
inline HBITMAP AfxLoadSysColorBitmap(HINSTANCE, HRSRC, BOOL = FALSE) { return nullptr; }

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
inline DWORD FormatMessageW(DWORD, const void*, DWORD, DWORD, LPWSTR, DWORD, void*) { return 0; }

namespace platform::mfc {
int ShowMessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
}
inline int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    return platform::mfc::ShowMessageBox(owner, text, caption, type);
}
