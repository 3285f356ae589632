// Finding processes by their executable's base name or full path, through /proc.
#include <platform/Paths.h>
#include <platform/Process.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string>

#include <dirent.h>
#include <unistd.h>

namespace {

// Lower-case letters, without a trailing ".exe": the form in which names compare.
std::string NameKey(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name;
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable's file name: from the exe link when we may read it, else from
// the first command-line word. Zombies and kernel threads have neither.
std::string ExecutableName(const std::string& procDir)
{
    char target[4096];
    const ssize_t n = ::readlink((procDir + "/exe").c_str(), target, sizeof target - 1);
    if (n > 0) {
        std::string path(target, static_cast<std::size_t>(n));
        const std::string deleted = " (deleted)";
        if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
            path.resize(path.size() - deleted.size());
        return BaseName(path);
    }
    std::ifstream cmdline(procDir + "/cmdline", std::ios::binary);
    std::string first;
    std::getline(cmdline, first, '\0');
    return BaseName(first);
}

// The path with links resolved, "" when it does not exist.
std::string ResolvedPath(const CString& path)
{
    char resolved[PATH_MAX];
    if (path.IsEmpty() || !::realpath(platform::NativePath(path).c_str(), resolved))
        return std::string();
    return resolved;
}

// The file the process was started from, links resolved; a second hard link of
// the same file is another path, so another program. "" for zombies and
// processes we may not look at.
std::string ExecutablePath(const std::string& procDir)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink((procDir + "/exe").c_str(), target, sizeof target - 1);
    return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

bool IsProcessDir(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c); });
}

} // namespace

namespace platform {

std::vector<DWORD> FindProcessesByName(std::u16string_view name)
{
    std::vector<DWORD> found;
    const std::string wanted = NameKey(WideToUtf8(name));
    if (wanted.empty())
        return found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string id = entry->d_name;
        if (!IsProcessDir(id))
            continue;
        const std::string exe = ExecutableName("/proc/" + id);
        if (!exe.empty() && NameKey(exe) == wanted)
            found.push_back(static_cast<DWORD>(std::stoul(id)));
    }
    ::closedir(proc);
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<DWORD> FindProcessesByPath(const CString& path)
{
    std::vector<DWORD> found;
    const std::string wanted = ResolvedPath(path);
    if (wanted.empty())
        return found;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return found;
    while (const dirent* entry = ::readdir(proc)) {
        const std::string id = entry->d_name;
        if (IsProcessDir(id) && ExecutablePath("/proc/" + id) == wanted)
            found.push_back(static_cast<DWORD>(std::stoul(id)));
    }
    ::closedir(proc);
    std::sort(found.begin(), found.end());
    return found;
}

bool ProcessRunsFrom(DWORD processId, const CString& path)
{
    const std::string wanted = ResolvedPath(path);
    return processId != 0 && !wanted.empty() && ExecutablePath("/proc/" + std::to_string(processId)) == wanted;
}

} // namespace platform
