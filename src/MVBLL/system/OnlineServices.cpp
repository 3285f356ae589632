// The online services' addresses of the system settings file.
#include <MVBLL/OnlineServices.h>

#include <MVBLL/SysBLL.h>

#include <platform/Process.h>
#include <platform/Profile.h>

#include <mutex>
#include <string_view>
#include <vector>

namespace mvbll {

namespace {

std::mutex g_settingsMutex;
CString g_workPath;

CString SettingsFile()
{
    CString folder;
    {
        // The path is copied under the lock and used after it; an empty one falls back to the
        // current directory.
        std::lock_guard<std::mutex> hold(g_settingsMutex);
        folder = g_workPath;
    }
    if (folder.IsEmpty())
        CSysBLL().GetCurrentDirectoryW(folder);
    // Trailing separators go, so the join below adds exactly one.
    folder.TrimRight(u"\\/");
    return folder + u"\\SysCfg\\SysSetting.ini";
}

} // namespace

CString OnlineServiceAddress(const char16_t* key)
{
    constexpr DWORD kLongest = 1024;
    // The extra element stays zero, so the text is always terminated.
    std::vector<char16_t> buffer(kLongest + 1, 0);
    GetPrivateProfileString(u"OnlineServices", key, u"", buffer.data(), kLongest, SettingsFile());
    CString address(buffer.data());
    address.Trim();
    // A missing or unacceptable setting reads as an empty address.
    if (!platform::IsWebAddress(std::u16string_view(address.GetString(), static_cast<size_t>(address.GetLength()))))
        return CString();
    address.TrimRight(u'/');
    return address;
}

// Returns the former folder, so a caller can put it back.
CString SetSettingsWorkPath(const CString& folder)
{
    std::lock_guard<std::mutex> hold(g_settingsMutex);
    CString previous = g_workPath;
    g_workPath = folder;
    return previous;
}

} // namespace mvbll
