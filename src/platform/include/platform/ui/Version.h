// The system's version as the program asks for it (see DesktopAnswers.h).
#pragma once

#include <platform/Types.h>

inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    WCHAR szCSDVersion[128] = {};
};
using LPOSVERSIONINFOW = OSVERSIONINFOW*;

struct OSVERSIONINFOEXW {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    WCHAR szCSDVersion[128] = {};
    WORD wServicePackMajor = 0;
    WORD wServicePackMinor = 0;
    WORD wSuiteMask = 0;
    BYTE wProductType = 0;
    BYTE wReserved = 0;
};

// Low byte the major version, next the minor; the high word the build on the
// NT line, else the high bit set.
DWORD GetVersion();
// info->dwOSVersionInfoSize must be that of OSVERSIONINFOW or OSVERSIONINFOEXW
// (else FALSE, ERROR_INVALID_PARAMETER); the extended fields stay zero.
BOOL GetVersionExW(OSVERSIONINFOW* info);
inline BOOL GetVersionExW(OSVERSIONINFOEXW* info)
{
    return GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(info));
}
#define GetVersionEx GetVersionExW
#define OSVERSIONINFO OSVERSIONINFOW
#define OSVERSIONINFOEX OSVERSIONINFOEXW
