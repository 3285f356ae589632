// GetVersion and GetVersionExW from the desktop's answers.
#include <platform/LastError.h>
#include <platform/ui/DesktopAnswers.h>
#include <platform/ui/Version.h>

// Reports the Windows version held in the desktop's answers, either packed into one number or
// written to the caller's structure. Each call fetches the answers anew, and ntLine selects the NT
// or the older form.
DWORD GetVersion()
{
    const platform::ui::DesktopAnswers answers = platform::ui::CurrentDesktopAnswers();
    const DWORD low = (answers.majorVersion & 0xFFu) | ((answers.minorVersion & 0xFFu) << 8);
    // NT 5.1 build 2600 gives 0x0A280105: build high, then minor, then major. Off the NT line the
    // top bit is set and no build is given.
    const DWORD high = answers.ntLine ? (answers.buildNumber & 0x7FFFu) : 0x8000u;
    return low | (high << 16);
}

BOOL GetVersionExW(OSVERSIONINFOW* info)
{
    if (!info || (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW) &&
                  info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const platform::ui::DesktopAnswers answers = platform::ui::CurrentDesktopAnswers();
    if (answers.versionFails) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD size = info->dwOSVersionInfoSize;
    // The size field tells which structure the caller owns; clearing the larger one otherwise
    // would write past its end.
    if (size == sizeof(OSVERSIONINFOEXW))
        *reinterpret_cast<OSVERSIONINFOEXW*>(info) = OSVERSIONINFOEXW{};
    else
        *info = OSVERSIONINFOW{};
    info->dwOSVersionInfoSize = size;
    info->dwMajorVersion = answers.majorVersion;
    info->dwMinorVersion = answers.minorVersion;
    info->dwBuildNumber = answers.ntLine ? answers.buildNumber : (answers.buildNumber & 0xFFFFu);
    info->dwPlatformId = answers.ntLine ? VER_PLATFORM_WIN32_NT : VER_PLATFORM_WIN32_WINDOWS;
    return TRUE;
}
