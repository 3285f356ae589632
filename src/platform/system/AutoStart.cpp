/*
 * Keeps a program in the desktop's autostart by writing, finding and deleting one .desktop file
 * per name. The public functions turn the name into a path through EntryFile, which yields an
 * empty string for an unusable name or an unknown home folder; they then report failure or an
 * empty path without touching the disk. Nothing is cached, so a changed environment shows at the
 * next call.
 */
#include <platform/AutoStart.h>

#include "ConfigFolder.h"
#include "FileIo.h"

#include <platform/CodePage.h>
#include <platform/Paths.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

std::string EntryFolder()
{
    const char* base = std::getenv("XDG_CONFIG_HOME");
    if (base && *base == '/')
        return std::string(base) + "/autostart";
    const std::string home = detail::HomeFolderOfUser();
    return home.empty() ? std::string() : home + "/.config/autostart";
}

// A file name of the entry: the name's own characters, never a folder.
bool UsableName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// For the name Foo and the home folder /home/u, without XDG_CONFIG_HOME, this gives
// /home/u/.config/autostart/Foo.desktop.
std::string EntryFile(const CString& name)
{
    const std::string utf8 = WideToUtf8(name.str());
    const std::string folder = EntryFolder();
    return folder.empty() || !UsableName(utf8) ? std::string() : folder + "/" + utf8 + ".desktop";
}

// The program as one argument of the Exec key: quoted, with the characters the
// desktop's quoting reserves escaped, then the value's own escapes ("\\") and
// the field codes ("%%").
std::string ExecArgument(const std::string& program)
{
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    // The two passes must keep this order, since the second doubles the backslashes the first one
    // added: a$b becomes "a\$b" and then "a\\$b".
    std::string value;
    for (char c : quoted) {
        if (c == '\\')
            value += "\\\\";
        else if (c == '%')
            value += "%%";
        else
            value += c;
    }
    return value;
}

} // namespace

CString AutoStartEntryPath(const CString& name)
{
    const std::string file = EntryFile(name);
    return file.empty() ? CString() : FromNativePath(file);
}

bool HasAutoStartEntry(const CString& name)
{
    const std::string file = EntryFile(name);
    std::error_code error;
    return !file.empty() && std::filesystem::is_regular_file(file, error);
}

bool WriteAutoStartEntry(const CString& name, const CString& program)
{
    const std::string file = EntryFile(name);
    const std::string path = NativePath(program);
    // The entry is read line by line, so a line break in the program's path would end the Exec
    // value early.
    if (file.empty() || path.empty() || path.find_first_of("\r\n") != std::string::npos)
        return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), error);
    // A folder that already exists makes create_directories return false without an error, so the
    // error is what counts.
    if (error)
        return false;
    const std::string title = WideToUtf8(name.str());
    const std::string text = "[Desktop Entry]\nType=Application\nName=" + title + "\nExec=" + ExecArgument(path) +
                             "\nTerminal=false\nX-GNOME-Autostart-enabled=true\n";
    return detail::ReplaceFile(file, text, 0644);
}

bool RemoveAutoStartEntry(const CString& name)
{
    const std::string file = EntryFile(name);
    if (file.empty())
        return false;
    // A missing entry counts as removed, so a second call succeeds too.
    return ::unlink(file.c_str()) == 0 || errno == ENOENT;
}

} // namespace platform
