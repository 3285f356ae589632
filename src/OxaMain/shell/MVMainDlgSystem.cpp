// Settings of the system that the program puts right before it starts.
#include "shell/MVMainDlg.h"

#include <platform/Registry.h>

void CMVMainDlg::ClearOfflineMode()
{
    HKEY key = nullptr;
    // Write access is asked for at once because the same handle puts the value back.
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings", 0,
                        KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS)
        return;
    DWORD value = 0;
    DWORD size = sizeof value;
    DWORD type = 0;
    // Only an existing REG_DWORD of 1 is rewritten to 0; a missing value, another type or 0 stays
    // as it is.
    if (::RegQueryValueExW(key, u"GlobalUserOffline", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && value == 1) {
        value = 0;
        ::RegSetValueExW(key, u"GlobalUserOffline", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    ::RegCloseKey(key);
}
