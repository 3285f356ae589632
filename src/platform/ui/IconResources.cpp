// Icon resources as picture files below the program's folder.
#include <platform/Paths.h>
#include <platform/mfc/DialogTemplate.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/ImageFiles.h>

#include <map>
#include <mutex>

namespace {

struct IconResource {
    std::u16string file;
    HICON icon = nullptr;
};

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

// Filled by static registrars, so made on first use.
std::map<UINT, IconResource>& Table()
{
    static std::map<UINT, IconResource> table;
    return table;
}

std::u16string ProgramFolder()
{
    char16_t path[1024] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    const std::u16string file(path, length);
    const std::size_t slash = file.find_last_of(u'\\');
    return slash == std::u16string::npos ? std::u16string() : file.substr(0, slash);
}

} // namespace

namespace platform {

void RegisterIconResource(UINT id, std::u16string file)
{
    std::lock_guard<std::mutex> lock(TableLock());
    Table()[id] = IconResource{std::move(file), nullptr};
}

} // namespace platform

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    if (name == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    std::lock_guard<std::mutex> lock(TableLock());
    const auto found = Table().find(id);
    if (found == Table().end())
        return nullptr;
    IconResource& resource = found->second;
    if (resource.icon == nullptr) {
        std::u16string file = resource.file;
        if (!file.empty() && file.front() != u'\\')
            file.insert(file.begin(), u'\\');
        const std::u16string path = ProgramFolder() + file;
        resource.icon =
            static_cast<HICON>(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    }
    return resource.icon;
}
