// Events: manual or automatic reset, optionally named within the process.
#include "KernelObject.h"
#include "NameTable.h"

#include <platform/LastError.h>
#include <platform/Sync.h>

namespace platform::detail {
namespace {

// The signal is a flag, not a count: setting an automatic event twice before a wait takes it lets
// one wait through, not two. SetState changes it under the sync lock.
class EventObject : public KernelObject {
public:
    EventObject(bool manualReset, bool signalled)
        : KernelObject(ObjectKind::Event), m_manualReset(manualReset), m_signalled(signalled) {}

    bool IsSignalledFor(DWORD) const override { return m_signalled; }
    bool Acquire(DWORD) override
    {
        // An automatic event is used up by the wait that acquires it; a manual one stays signalled
        // until ResetEvent.
        if (!m_manualReset)
            m_signalled = false;
        return false;
    }
    void SetLocked(bool signalled)
    {
        m_signalled = signalled;
        // Only setting can let a waiter go on, so a reset wakes nobody.
        if (signalled)
            WakeWaiters();
    }

private:
    bool m_manualReset;
    bool m_signalled;
};

BOOL SetState(HANDLE handle, bool signalled)
{
    KernelObject* object = LookupHandle(handle, ObjectKind::Event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard lock(SyncLock());
        static_cast<EventObject*>(object)->SetLocked(signalled);
    }
    // Gives back the reference taken for this call, after the inner scope has let go of the sync
    // lock.
    object->Release();
    return TRUE;
}

} // namespace
} // namespace platform::detail

using namespace platform::detail;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    // A null or empty name makes an unnamed event that bypasses the name table, so OpenEventW
    // can't find it.
    if (!name || !*name) {
        SetLastError(ERROR_SUCCESS);
        return MakeHandle(new EventObject(manualReset != FALSE, initialState != FALSE));
    }
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
    KernelObject* object = NameTable::FindOrCreate(
        name, ObjectKind::Event,
        [&](bool&) -> KernelObject* { return new EventObject(manualReset != FALSE, initialState != FALSE); },
        existed, error);
    // An existing name still yields a handle; the caller tells it from a new event only by
    // ERROR_ALREADY_EXISTS.
    SetLastError(object ? (existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS) : error);
    return MakeHandle(object);
}

HANDLE OpenEventW(DWORD, BOOL, LPCWSTR name)
{
    // A null name is reported like an unknown one, as ERROR_FILE_NOT_FOUND.
    KernelObject* object = name ? NameTable::Find(name, ObjectKind::Event) : nullptr;
    SetLastError(object ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
    return MakeHandle(object);
}

BOOL SetEvent(HANDLE event) { return SetState(event, true); }

BOOL ResetEvent(HANDLE event) { return SetState(event, false); }
