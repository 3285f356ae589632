/*
 * Finds the user's folders from the environment and the password database, and creates the
 * configuration folder on demand. ConfigFolder chooses and creates, and UserConfigFolder converts
 * its result for callers; the backup root is looked up apart from that, as an override or else the
 * home folder. The override is shared state behind g_backupRootLock. An empty result means that no
 * folder could be had.
 */
#include "ConfigFolder.h"

#include <platform/Paths.h>

#include <cerrno>
#include <mutex>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::detail {

namespace {

// The XDG rules ignore relative folders; our own override takes any.
std::string FromEnvironment(const char* name, bool absoluteOnly = true)
{
    const char* value = std::getenv(name);
    return value && *value && (!absoluteOnly || *value == '/') ? std::string(value) : std::string();
}

} // namespace

std::string HomeFolderOfUser()
{
    std::string home = FromEnvironment("HOME");
    if (home.empty())
        if (const passwd* user = ::getpwuid(::geteuid()); user && user->pw_dir)
            home = user->pw_dir;
    return home;
}

namespace {

bool MakeFolders(const std::string& path)
{
    // The search starts at 1 to skip a leading slash: /a/b makes /a, then /a/b, where slash is
    // npos and substr takes the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    // mkdir also gives EEXIST for a plain file of that name, so the result is checked to be a
    // folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string ConfigFolder()
{
    std::string folder = FromEnvironment("OXA_CONFIG_DIR", false);
    if (folder.empty()) {
        const std::string base = FromEnvironment("XDG_CONFIG_HOME");
        if (!base.empty())
            folder = base + "/OxaMain";
        else if (const std::string home = HomeFolderOfUser(); !home.empty())
            folder = home + "/.config/OxaMain";
    }
    // /x// becomes /x, while a lone / stays as it is.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return !folder.empty() && MakeFolders(folder) ? folder : std::string();
}

} // namespace platform::detail

CString platform::UserConfigFolder()
{
    const std::string folder = detail::ConfigFolder();
    return folder.empty() ? CString() : FromNativePath(folder);
}

namespace {

std::mutex g_backupRootLock;
CString g_backupRootOverride;

CString WithTrailingSeparator(CString folder)
{
    if (!folder.IsEmpty() && folder.Right(1) != u"\\" && folder.Right(1) != u"/")
        folder += u"\\";
    return folder;
}

} // namespace

CString platform::BackupRootFolder()
{
    {
        // Guards against SetBackupRootOverride changing the string while it is copied out.
        std::lock_guard<std::mutex> lock(g_backupRootLock);
        if (!g_backupRootOverride.IsEmpty())
            return g_backupRootOverride;
    }
    const std::string home = detail::HomeFolderOfUser();
    return home.empty() ? CString() : WithTrailingSeparator(FromNativePath(home));
}

void platform::SetBackupRootOverride(const char16_t* path)
{
    std::lock_guard<std::mutex> lock(g_backupRootLock);
    // Null or an empty path clears the override, which brings back the home folder.
    g_backupRootOverride = path != nullptr && *path != 0 ? WithTrailingSeparator(CString(path)) : CString();
}
