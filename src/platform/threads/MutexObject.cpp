// Ownership of mutexes and critical sections; abandonment when an owner thread ends.
#include "MutexObject.h"

#include <algorithm>
#include <vector>

namespace platform::detail {
namespace {

// The mutexes the current thread owns, each with a reference, abandoned at thread end.
struct OwnedMutexes {
    std::vector<MutexObject*> list;
    ~OwnedMutexes() { AbandonOwnedMutexes(); }
};

thread_local OwnedMutexes t_owned;

} // namespace

void AbandonOwnedMutexes()
{
    std::vector<MutexObject*> owned;
    {
        std::lock_guard lock(SyncLock());
        owned.swap(t_owned.list);
        for (MutexObject* m : owned)
            m->AbandonLocked();
    }
    for (MutexObject* m : owned)
        m->Release();
}

bool MutexObject::Acquire(DWORD tid)
{
    if (m_count++ > 0)
        return false;
    m_owner = tid;
    if (Kind() == ObjectKind::Mutex) {
        AddRef();
        t_owned.list.push_back(this);
    }
    const bool abandoned = m_abandoned;
    m_abandoned = false;
    return abandoned;
}

bool MutexObject::ReleaseLocked(DWORD tid, bool& dropOwnerRef)
{
    dropOwnerRef = false;
    if (m_owner != tid || m_count == 0)
        return false;
    if (--m_count > 0)
        return true;
    m_owner = 0;
    if (Kind() == ObjectKind::Mutex) {
        auto& list = t_owned.list;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        dropOwnerRef = true;
    }
    WakeWaiters();
    return true;
}

void MutexObject::AbandonLocked()
{
    m_owner = 0;
    m_count = 0;
    m_abandoned = true;
    WakeWaiters();
}

} // namespace platform::detail
