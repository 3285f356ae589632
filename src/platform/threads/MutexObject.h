// Internal: the owned, recursive lock behind mutex handles and critical sections.
#pragma once

#include "KernelObject.h"
#include "NameLockFile.h"

#include <memory>

namespace platform::detail {

class MutexObject : public KernelObject {
public:
    // kind: ObjectKind::Mutex (abandoned when its owner thread ends) or
    // ObjectKind::CriticalSection (stays taken, as Windows leaves it).
    explicit MutexObject(ObjectKind kind) : KernelObject(kind) {}

    // Under SyncLock.
    bool IsSignalledFor(DWORD tid) const override { return m_owner == 0 || m_owner == tid; }
    bool Acquire(DWORD tid) override;
    // Gives one level back; false when tid does not own it. `dropOwnerRef`: a
    // mutex became free, and the caller drops the reference its owner held
    // (outside the lock).
    bool ReleaseLocked(DWORD tid, bool& dropOwnerRef);
    // The owner thread ended.
    void AbandonLocked();

    // The name as other processes see it (named mutexes only).
    std::unique_ptr<NameLockFile> lockFile;

private:
    DWORD m_owner = 0;
    int m_count = 0;
    bool m_abandoned = false;
};

// Abandons the mutexes the calling thread owns; runs when a thread ends.
void AbandonOwnedMutexes();

} // namespace platform::detail
