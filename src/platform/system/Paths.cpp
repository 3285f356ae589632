// The program's file name, the current and the temporary folder.
#include <platform/LastError.h>
#include <platform/Paths.h>

#include "SystemError.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <limits.h>
#include <mutex>
#include <unistd.h>

namespace {

// GetModuleFileName's way with a short buffer: what fits, cut, and terminated.
DWORD CopyCut(const CString& text, char16_t* buffer, DWORD size)
{
    if (!buffer || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const DWORD length = static_cast<DWORD>(text.GetLength());
    // One place is kept for the closing zero: "abcd" with size 4 copies "abc" and answers 4, while
    // size 5 takes it whole and also answers 4. The last error tells the two apart.
    const DWORD copied = std::min(length, size - 1);
    std::copy_n(text.GetString(), copied, buffer);
    buffer[copied] = 0;
    if (copied < length) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    SetLastError(ERROR_SUCCESS);
    return length;
}

// GetCurrentDirectory's way: all or nothing, a short buffer learns the size needed.
DWORD CopyOrSize(const CString& text, char16_t* buffer, DWORD size)
{
    const DWORD length = static_cast<DWORD>(text.GetLength());
    // The size asked for counts the closing zero, the length answered on success does not: "\tmp\"
    // needs 6 but answers 5. A short buffer is left untouched.
    if (!buffer || size <= length)
        return length + 1;
    std::copy_n(text.GetString(), length, buffer);
    buffer[length] = 0;
    return length;
}

// The program's name set by a harness (empty: none).
struct ModuleOverride {
    std::mutex lock;
    std::string native;
};

ModuleOverride& Override()
{
    // Allocated once and never deleted, so the mutex stays usable while other static objects are
    // being destroyed at exit.
    static ModuleOverride* state = new ModuleOverride;
    return *state;
}

// A null module means the program itself: the override if one is set, else the running executable.
// Anything else is taken as an address inside a loaded object, which dladdr maps to that object's
// file.
bool ModulePath(const void* module, std::string& native)
{
    char path[PATH_MAX];
    if (!module) {
        {
            ModuleOverride& o = Override();
            std::lock_guard guard(o.lock);
            if (!o.native.empty()) {
                native = o.native;
                return true;
            }
        }
        // readlink writes no closing zero, so the string is built from the count it returns.
        const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
        if (n <= 0)
            return false;
        native.assign(path, static_cast<std::size_t>(n));
        return true;
    }
    Dl_info info {};
    // The loader may report a relative name; realpath makes it absolute and resolves links.
    if (::dladdr(module, &info) == 0 || !info.dli_fname || !::realpath(info.dli_fname, path))
        return false;
    native = path;
    return true;
}

} // namespace

DWORD GetModuleFileNameW(const void* module, char16_t* buffer, DWORD size)
{
    std::string native;
    if (!ModulePath(module, native)) {
        SetLastError(ERROR_INVALID_HANDLE);
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return CopyCut(platform::FromNativePath(native), buffer, size);
}

DWORD GetCurrentDirectoryW(DWORD size, char16_t* buffer)
{
    char path[PATH_MAX];
    if (!::getcwd(path, sizeof path)) {
        platform::detail::FailWithErrno(".");
        return 0;
    }
    return CopyOrSize(platform::FromNativePath(path), buffer, size);
}

BOOL SetCurrentDirectoryW(LPCWSTR path)
{
    // NativePath also settles letter case, so a folder written in another case can still be
    // entered.
    const std::string native = platform::NativePath(path);
    if (::chdir(native.c_str()) != 0)
        return platform::detail::FailWithErrno(native);
    return TRUE;
}

DWORD GetTempPathW(DWORD size, char16_t* buffer)
{
    const char* dir = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp, so back() below has a character to look
    // at.
    std::string native = dir && *dir ? dir : "/tmp";
    if (native.back() != '/')
        native += '/';
    return CopyOrSize(platform::FromNativePath(native), buffer, size);
}

void platform::SetModuleFileNameOverride(const char16_t* path)
{
    // The path is resolved before the lock is taken, which keeps disk access out of it. Null or
    // empty text clears the override.
    std::string native = path && *path ? platform::NativePath(path) : std::string();
    ModuleOverride& o = Override();
    std::lock_guard guard(o.lock);
    o.native = std::move(native);
}
