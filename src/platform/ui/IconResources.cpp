// Icon resources: the numbers the program names with a picture file of its own.
#include "NumberedImages.h"

#include <platform/mfc/DialogTemplate.h>
#include <platform/ui/IconResources.h>
#include <platform/ui/ImageFiles.h>

#include <map>
#include <mutex>

namespace {

std::mutex& TableLock()
{
    static std::mutex lock;
    return lock;
}

// Filled by static registrars, so made on first use.
std::map<UINT, std::u16string>& Table()
{
    static std::map<UINT, std::u16string> table;
    return table;
}

} // namespace

namespace platform {

void RegisterIconResource(UINT id, std::u16string file)
{
    std::lock_guard<std::mutex> lock(TableLock());
    Table()[id] = std::move(file);
}

} // namespace platform

namespace platform::ui {

std::optional<std::u16string> RegisteredIconFile(UINT id)
{
    std::lock_guard<std::mutex> lock(TableLock());
    const auto found = Table().find(id);
    if (found == Table().end())
        return std::nullopt;
    return found->second;
}

} // namespace platform::ui

HICON LoadIconW(HINSTANCE, LPCWSTR name)
{
    if (name == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    const UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(name));
    return static_cast<HICON>(platform::ui::LoadNumberedImage(id, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}
