// Run-time modules over the dynamic loader. The handles handed out are the
// loader's own, kept in a table with their load counts, so a stale or foreign
// handle is refused instead of reaching dlclose.
#include <platform/Library.h>

#include <platform/LastError.h>
#include <platform/Paths.h>

#include <dlfcn.h>

#include <map>
#include <mutex>

namespace {

struct Modules {
    std::mutex mutex;
    std::map<void*, int> counts;
};

Modules& Loaded()
{
    static Modules modules;
    return modules;
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR path)
{
    if (path == nullptr || *path == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The mapped path always names a file (a bare name the current folder's), so
    // the loader never searches its library path for it.
    std::string native = platform::NativePath(CString(path));
    if (native.find('/') == std::string::npos)
        native = "./" + native;
    Modules& modules = Loaded();
    std::lock_guard<std::mutex> hold(modules.mutex);
    void* handle = ::dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    ++modules.counts[handle];
    SetLastError(ERROR_SUCCESS);
    return handle;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
    Modules& modules = Loaded();
    std::lock_guard<std::mutex> hold(modules.mutex);
    if (module == nullptr || modules.counts.count(module) == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    if (name == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    ::dlerror();
    void* symbol = ::dlsym(module, name);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
    Modules& modules = Loaded();
    std::lock_guard<std::mutex> hold(modules.mutex);
    const auto found = modules.counts.find(module);
    if (module == nullptr || found == modules.counts.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--found->second == 0)
        modules.counts.erase(found);
    ::dlclose(module);
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
