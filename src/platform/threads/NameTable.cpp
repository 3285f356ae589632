// The process's named kernel objects.
#include "NameTable.h"

#include <platform/LastError.h>

#include <unordered_map>

namespace platform::detail {
namespace {

// Keeps one object per name within the process, so opening a name again yields the same object.
// The map holds plain pointers and no reference of its own: an entry lasts until ReleaseNamed
// drops the last reference and removes it. One lock covers lookup, creation and that final drop,
// so a found object still has a reference to build on.
struct Table {
    std::mutex lock;
    std::unordered_map<std::u16string, KernelObject*> objects;
};

// Leaked on purpose: threads still running at exit may close handles.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

} // namespace

KernelObject* NameTable::FindOrCreate(const std::u16string& name, ObjectKind kind,
                                      const std::function<KernelObject*(bool& existed)>& create,
                                      bool& existed, DWORD& error)
{
    existed = false;
    error = ERROR_SUCCESS;
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    if (auto it = t.objects.find(name); it != t.objects.end()) {
        if (it->second->Kind() != kind) {
            error = ERROR_INVALID_HANDLE;
            return nullptr;
        }
        existed = true;
        it->second->AddRef();
        return it->second;
    }
    KernelObject* object = create(existed);
    if (!object) {
        // `create` leaves its reason in the thread's last error, so it must set one before
        // returning nullptr.
        error = GetLastError();
        return nullptr;
    }
    // From here on Release takes the ReleaseNamed path, because the name is no longer empty.
    object->SetName(name);
    t.objects.emplace(name, object);
    return object;
}

KernelObject* NameTable::Find(const std::u16string& name, ObjectKind kind)
{
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    auto it = t.objects.find(name);
    if (it == t.objects.end() || it->second->Kind() != kind)
        return nullptr;
    it->second->AddRef();
    return it->second;
}

void NameTable::ReleaseNamed(KernelObject* object)
{
    Table& t = TheTable();
    std::lock_guard guard(t.lock);
    if (object->m_refs.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    auto it = t.objects.find(object->Name());
    if (it != t.objects.end() && it->second == object)
        t.objects.erase(it);
    delete object;
}

} // namespace platform::detail
