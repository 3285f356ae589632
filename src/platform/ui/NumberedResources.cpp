// Numbered picture resources as files in "Skin2\res" below the program's folder.
#include "GdiHandles.h"
#include "NumberedImages.h"

#include <platform/Paths.h>
#include <platform/ui/ImageFiles.h>
#include <platform/ui/NumberedResources.h>

#include <map>
#include <mutex>
#include <string>
#include <tuple>

namespace {

const char16_t* ExtensionOf(UINT type)
{
    switch (type) {
    case IMAGE_BITMAP: return u"bmp";
    case IMAGE_ICON: return u"ico";
    case IMAGE_CURSOR: return u"cur";
    default: return nullptr;
    }
}

// The file a number stands for; a registered icon comes before the "res" folder.
std::u16string FileOf(UINT id, UINT type)
{
    if (type == IMAGE_ICON) {
        if (std::optional<std::u16string> file = platform::ui::RegisteredIconFile(id)) {
            if (!file->empty() && file->front() != u'\\')
                file->insert(file->begin(), u'\\');
            return platform::ui::ProgramFolder() + *file;
        }
    }
    const char16_t* ext = ExtensionOf(type);
    return ext ? std::u16string(static_cast<const char16_t*>(platform::NumberedResourceFile(id, ext)))
               : std::u16string();
}

// Shared pictures by file, type and asked size: the file, not the number, is the
// key, so that a number registered again loads its new file.
using SharedKey = std::tuple<std::u16string, UINT, int, int, bool>;

std::mutex& SharedLock()
{
    static std::mutex lock;
    return lock;
}

std::map<SharedKey, HANDLE>& Shared()
{
    static std::map<SharedKey, HANDLE> shared;
    return shared;
}

} // namespace

namespace platform::ui {

std::u16string ProgramFolder()
{
    char16_t path[1024] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, 1024);
    if (length == 0 || length >= 1024)
        return {};
    const std::u16string file(path, length);
    const std::size_t slash = file.find_last_of(u'\\');
    return slash == std::u16string::npos ? std::u16string() : file.substr(0, slash);
}

HANDLE LoadNumberedImage(UINT id, UINT type, int cx, int cy, UINT flags)
{
    const std::u16string file = FileOf(id, type);
    if (file.empty())
        return nullptr;
    const UINT fileFlags = (flags & ~LR_SHARED) | LR_LOADFROMFILE;
    if (type == IMAGE_BITMAP || !(flags & LR_SHARED))
        return LoadImageW(nullptr, file.c_str(), type, cx, cy, fileFlags);
    std::lock_guard<std::mutex> lock(SharedLock());
    const SharedKey key{file, type, cx, cy, (flags & LR_DEFAULTSIZE) != 0};
    const auto found = Shared().find(key);
    if (found != Shared().end())
        return found->second;
    HANDLE picture = LoadImageW(nullptr, file.c_str(), type, cx, cy, fileFlags);
    if (picture) {
        gdi::MakeStockObject(picture);
        Shared().emplace(key, picture);
    }
    return picture;
}

} // namespace platform::ui

namespace platform {

CString NumberedResourceFile(UINT id, const char16_t* ext)
{
    const std::u16string folder = ui::ProgramFolder();
    if (folder.empty() || !ext)
        return {};
    CString file;
    file.Format(u"\\Skin2\\res\\%u.%s", id, ext);
    return CString(folder.c_str()) + file;
}

} // namespace platform
