// Mutex handles: in-process ownership, names shared with the user's other processes.
#include "MutexObject.h"
#include "NameTable.h"

#include <platform/LastError.h>
#include <platform/Sync.h>

using namespace platform::detail;

namespace {

// A new mutex, owned by the calling thread when asked; nobody else sees it yet.
MutexObject* NewMutex(bool owned)
{
    auto* mutex = new MutexObject(ObjectKind::Mutex);
    if (owned) {
        std::lock_guard lock(SyncLock());
        mutex->Acquire(CurrentThreadId());
    }
    return mutex;
}

// Makes a named mutex for this process; `existed` when another process has the name.
// As on Windows, the initial ownership is ignored for a name that existed.
KernelObject* NewNamedMutex(const std::u16string& name, bool mustExist, bool owned, bool& existed)
{
    bool elsewhere = false;
    auto lockFile = NameLockFile::Join(name, mustExist, elsewhere);
    existed = elsewhere;
    if (mustExist && !lockFile) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    // Without a usable lock folder the name still works within this process.
    MutexObject* mutex = NewMutex(owned && !existed);
    mutex->lockFile = std::move(lockFile);
    return mutex;
}

} // namespace

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL initialOwner, LPCWSTR name)
{
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
    KernelObject* object = nullptr;
    if (!name || !*name) {
        object = NewMutex(initialOwner != FALSE);
    } else {
        object = NameTable::FindOrCreate(
            name, ObjectKind::Mutex,
            [&](bool& elsewhere) { return NewNamedMutex(name, false, initialOwner != FALSE, elsewhere); }, existed,
            error);
    }
    if (!object) {
        SetLastError(error);
        return nullptr;
    }
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return MakeHandle(object);
}

HANDLE OpenMutexW(DWORD, BOOL, LPCWSTR name)
{
    if (!name || !*name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
    KernelObject* object = NameTable::FindOrCreate(
        name, ObjectKind::Mutex, [&](bool& elsewhere) { return NewNamedMutex(name, true, false, elsewhere); }, existed,
        error);
    SetLastError(object ? ERROR_SUCCESS : error);
    return MakeHandle(object);
}

BOOL ReleaseMutex(HANDLE handle)
{
    auto* mutex = static_cast<MutexObject*>(LookupHandle(handle, ObjectKind::Mutex));
    if (!mutex) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    bool owned = false;
    bool dropOwnerRef = false;
    {
        std::lock_guard lock(SyncLock());
        owned = mutex->ReleaseLocked(CurrentThreadId(), dropOwnerRef);
    }
    if (dropOwnerRef)
        mutex->Release();
    mutex->Release();
    if (!owned)
        SetLastError(ERROR_NOT_OWNER);
    return owned ? TRUE : FALSE;
}
