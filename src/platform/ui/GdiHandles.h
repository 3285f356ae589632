// The table of live drawing objects behind the opaque handles.
//
// Handles are numbers that are never given out twice, so a deleted object's
// handle can never reach a newer object; a handle is followed only while the
// table holds it. Objects are shared: a DC that still has an object selected
// keeps it alive after its handle died.
#pragma once

#include <cstdint>
#include <memory>

namespace platform::ui::gdi {

enum class Kind { Pen, Brush, Font, Bitmap, Region, Icon, Palette, Dc, ImageList };

class GdiObject {
public:
    explicit GdiObject(Kind kind) : m_kind(kind) {}
    virtual ~GdiObject() = default;
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

// A stock object stays for the life of the process and DeleteObject leaves it.
void* RegisterObject(std::shared_ptr<GdiObject> object, bool stock = false);
std::shared_ptr<GdiObject> FindObject(const void* handle);
bool IsStockObject(const void* handle);
// Turns a live object into a stock one (shared pictures no caller may destroy).
bool MakeStockObject(const void* handle);
// Drops the handle; false for a stock, dead or foreign handle, or another kind.
bool UnregisterObject(const void* handle, Kind kind);

template <typename T>
std::shared_ptr<T> FindAs(const void* handle)
{
    std::shared_ptr<GdiObject> object = FindObject(handle);
    if (!object || object->GetKind() != T::kKind)
        return nullptr;
    return std::static_pointer_cast<T>(object);
}

template <typename H, typename T>
H Register(std::shared_ptr<T> object, bool stock = false)
{
    return static_cast<H>(RegisterObject(std::move(object), stock));
}

} // namespace platform::ui::gdi
