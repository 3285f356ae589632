// CloseHandle, the wait functions, Sleep, thread ids and the interlocked operations.
#include "KernelObject.h"

#include <platform/GuiThread.h>
#include <platform/LastError.h>
#include <platform/Sync.h>

#include <chrono>
#include <thread>

using namespace platform::detail;

// Resolves handles to kernel objects, hands the waiting to WaitObjects and reports failures
// through the last error. A single wait is a multiple wait with a count of one. Looked-up objects
// stay referenced until the wait is over, so closing a handle meanwhile does not destroy its
// object.
BOOL CloseHandle(HANDLE handle)
{
    if (CloseObjectHandle(handle))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    KernelObject* objects[MAXIMUM_WAIT_OBJECTS] = {};
    DWORD found = 0;
    DWORD error = ERROR_SUCCESS;
    // found ends as the number of references to release. A bad handle at index 2 leaves it at 2; a
    // duplicate at index 2 was looked up and holds a reference, so it is counted and found becomes
    // 3.
    for (; found < count; ++found) {
        objects[found] = LookupHandle(handles[found]);
        if (!objects[found]) {
            error = ERROR_INVALID_HANDLE;
            break;
        }
        // Windows refuses to wait for all of a list that names one object twice.
        for (DWORD j = 0; waitAll && j < found; ++j)
            if (objects[j] == objects[found])
                error = ERROR_INVALID_PARAMETER;
        if (error != ERROR_SUCCESS) {
            ++found;
            break;
        }
    }
    const DWORD result = error == ERROR_SUCCESS ? WaitObjects(objects, count, waitAll != FALSE, milliseconds)
                                                : WAIT_FAILED;
    for (DWORD i = 0; i < found; ++i)
        objects[i]->Release();
    if (result == WAIT_FAILED)
        SetLastError(error);
    return result;
}

void Sleep(DWORD milliseconds)
{
    // The empty list is accepted by WaitObjects, whereas WaitForMultipleObjects refuses a count of
    // 0.
    if (platform::IsGuiThread() && milliseconds != 0)
        WaitObjects(nullptr, 0, false, milliseconds);
    else if (milliseconds == 0)
        std::this_thread::yield();
    else if (milliseconds == INFINITE)
        for (;;)
            std::this_thread::sleep_for(std::chrono::hours(24));
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetCurrentThreadId() { return CurrentThreadId(); }

LONG InterlockedIncrement(LONG volatile* target) { return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedDecrement(LONG volatile* target) { return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST); }

LONG InterlockedExchange(LONG volatile* target, LONG value)
{
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand)
{
    // On a mismatch the builtin stores the current value in comparand; on a match they are equal
    // already. Either way the old value is returned: with 5 in target and comparand 3, the result
    // is 5 and target stays 5.
    __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return comparand;
}
