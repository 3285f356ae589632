// The table of live drawing objects.
#include "GdiHandles.h"

#include <mutex>
#include <unordered_map>

namespace platform::ui::gdi {
namespace {

// Keeps one process-wide map from number to shared object, and every function below takes its
// mutex before touching it. Registering picks the next number, finding hands out a further owner
// of the object, and unregistering removes the entry. The mutex is not recursive, so no function
// here may call another while holding it.
struct Entry {
    std::shared_ptr<GdiObject> object;
    bool stock = false;
};

struct Table {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, Entry> live;
    // Above the small numbers that stand for system colours in brush arguments.
    std::uintptr_t next = 0x10000;
};

Table& TheTable()
{
    static Table* table = new Table;  // outlives every static that may still delete objects
    return *table;
}

std::uintptr_t Key(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

} // namespace

void* RegisterObject(std::shared_ptr<GdiObject> object, bool stock)
{
    // Refusing null here means each entry holds an object, which UnregisterObject relies on when
    // it asks for the kind.
    if (!object)
        return nullptr;
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const std::uintptr_t key = table.next;
    // Numbers only go up, 0x10000, then 0x10004, so a dropped one is not reused.
    table.next += 4;
    table.live.emplace(key, Entry{std::move(object), stock});
    return reinterpret_cast<void*>(key);
}

std::shared_ptr<GdiObject> FindObject(const void* handle)
{
    if (!handle)
        return nullptr;
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.live.find(Key(handle));
    // The pointer is copied under the lock, so the object survives even if another thread drops
    // the handle right afterwards.
    return it == table.live.end() ? nullptr : it->second.object;
}

bool IsStockObject(const void* handle)
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.live.find(Key(handle));
    return it != table.live.end() && it->second.stock;
}

bool MakeStockObject(const void* handle)
{
    Table& table = TheTable();
    std::lock_guard lock(table.mutex);
    const auto it = table.live.find(Key(handle));
    if (it == table.live.end())
        return false;
    it->second.stock = true;
    return true;
}

bool UnregisterObject(const void* handle, Kind kind)
{
    // A destructor that came back to this table would deadlock if it ran under the mutex.
    std::shared_ptr<GdiObject> doomed;  // released after the lock
    Table& table = TheTable();
    {
        std::lock_guard lock(table.mutex);
        const auto it = table.live.find(Key(handle));
        if (it == table.live.end() || it->second.stock || it->second.object->GetKind() != kind)
            return false;
        doomed = std::move(it->second.object);
        table.live.erase(it);
    }
    return true;
}

} // namespace platform::ui::gdi
