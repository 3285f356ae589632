// Program names in the system's form to the file that is run.
#include "ProgramPath.h"

#include <platform/Paths.h>

#include <sys/stat.h>

namespace platform::detail {
namespace {

// Leaves a name without separators alone and turns anything else into a native path, whose ".exe"
// is dropped when only the file without it exists.
bool IsFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool EndsWithExe(const std::string& path)
{
    if (path.size() < 4)
        return false;
    std::string tail = path.substr(path.size() - 4);
    for (char& c : tail)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return tail == ".exe";
}

} // namespace

std::string ProgramPath(const CString& executable)
{
    if (executable.Find(u'/') < 0 && executable.Find(u'\\') < 0)
        return platform::WideToUtf8(executable.str());
    std::string path = platform::NativePath(executable);
    // An existing "a/x.exe" is kept even if "a/x" exists too. When neither is a regular file, the
    // path comes back unchanged, and starting it is left to fail.
    if (!IsFile(path) && EndsWithExe(path) && IsFile(path.substr(0, path.size() - 4)))
        path.resize(path.size() - 4);
    return path;
}

} // namespace platform::detail
