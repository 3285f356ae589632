// The private per-user folder where the user's processes meet.
#include <platform/Paths.h>

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder is usable only when it is ours and nobody else can write into it.
bool IsPrivateFolder(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 022) == 0;
}

} // namespace

namespace platform {

std::string PrivateRuntimeFolder(std::string_view name)
{
    try {
        std::string folder;
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime))
            folder = std::string(runtime) + "/" + std::string(name);
        else
            folder = "/tmp/" + std::string(name) + "-" + std::to_string(::getuid());
        ::mkdir(folder.c_str(), 0700);
        return IsPrivateFolder(folder) ? folder : std::string();
    } catch (...) {
        return {};
    }
}

} // namespace platform
