// Critical sections and CCriticalSection: recursive in-process locks that wait
// through the common wait routine.
#include "MutexObject.h"

#include <platform/Sync.h>

using namespace platform::detail;

namespace {

// Zeroed storage gets its lock on first use; two threads racing keep one.
MutexObject* LockOf(LPCRITICAL_SECTION section)
{
    if (!section)
        return nullptr;
    void* current = __atomic_load_n(&section->impl, __ATOMIC_ACQUIRE);
    if (current)
        return static_cast<MutexObject*>(current);
    auto* fresh = new MutexObject(ObjectKind::CriticalSection);
    // When another thread installed its lock first, the exchange fails and loads that lock into
    // current. The fresh one was never published, so it can be deleted directly.
    if (__atomic_compare_exchange_n(&section->impl, &current, static_cast<void*>(fresh), false, __ATOMIC_ACQ_REL,
                                    __ATOMIC_ACQUIRE))
        return fresh;
    delete fresh;
    return static_cast<MutexObject*>(current);
}

} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
    if (section) {
        // Cleared first because the storage may hold leftover bytes, which LockOf would take for
        // an existing lock.
        section->impl = nullptr;
        LockOf(section);
    }
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    if (!section || !section->impl)
        return;
    static_cast<MutexObject*>(section->impl)->Release();
    // Makes a second delete do nothing; entering the section later would create a new lock.
    section->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section)
{
    KernelObject* lock = LockOf(section);
    if (lock)
        WaitObjects(&lock, 1, false, INFINITE);
}

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
    KernelObject* lock = LockOf(section);
    // A zero timeout makes this a poll: anything but WAIT_OBJECT_0 counts as not entered.
    return lock && WaitObjects(&lock, 1, false, 0) == WAIT_OBJECT_0;
}

void LeaveCriticalSection(LPCRITICAL_SECTION section)
{
    MutexObject* lock = LockOf(section);
    if (!lock)
        return;
    bool unused = false;
    // The release changes the lock's state under the sync lock shared with the other waitable
    // objects. It is done on behalf of the calling thread.
    std::lock_guard guard(SyncLock());
    lock->ReleaseLocked(CurrentThreadId(), unused);
}

CCriticalSection::CCriticalSection() { InitializeCriticalSection(&m_sect); }

CCriticalSection::~CCriticalSection() { DeleteCriticalSection(&m_sect); }

// Unlike EnterCriticalSection, this can give up: FALSE means the lock was not obtained within
// timeout, and Unlock must not follow.
BOOL CCriticalSection::Lock(DWORD timeout)
{
    KernelObject* lock = LockOf(&m_sect);
    return lock && WaitObjects(&lock, 1, false, timeout) == WAIT_OBJECT_0;
}

BOOL CCriticalSection::Unlock()
{
    LeaveCriticalSection(&m_sect);
    // LeaveCriticalSection reports nothing back, so the result is TRUE in every case.
    return TRUE;
}
