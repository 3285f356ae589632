// Kernel-object handles, waits, events, mutexes and critical sections, with the
// MFC wrappers CEvent, CMutex, CCriticalSection and CSingleLock.
//
// A HANDLE is an opaque reference to a reference-counted object of this layer;
// CloseHandle drops it. Every wait made on the GUI thread (see GuiThread.h) keeps
// serving calls carried to that thread while it waits.
#pragma once

#include <platform/Types.h>

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;
using LPDWORD = DWORD*;

inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000u;
inline constexpr DWORD WAIT_ABANDONED = 0x00000080u;
inline constexpr DWORD WAIT_ABANDONED_0 = WAIT_ABANDONED;
inline constexpr DWORD WAIT_TIMEOUT = 258u;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
inline constexpr DWORD STILL_ACTIVE = 259;
inline constexpr DWORD ERROR_NOT_OWNER = 288;

inline constexpr DWORD SYNCHRONIZE = 0x00100000u;
inline constexpr DWORD MUTEX_ALL_ACCESS = 0x001F0001u;
inline constexpr DWORD EVENT_ALL_ACCESS = 0x001F0003u;

BOOL CloseHandle(HANDLE handle);
// WAIT_OBJECT_0 (+ index), WAIT_ABANDONED_0 (+ index) for a mutex whose owning
// thread ended without releasing it, WAIT_TIMEOUT, or WAIT_FAILED (bad handle).
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds);

// Events. Objects with the same name share one object within the process; a
// second CreateEvent of a name reports ERROR_ALREADY_EXISTS and ignores the
// reset mode and state it is given.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCWSTR name);
inline HANDLE CreateEvent(LPSECURITY_ATTRIBUTES sa, BOOL manualReset, BOOL initialState, LPCWSTR name)
{
    return CreateEventW(sa, manualReset, initialState, name);
}
HANDLE OpenEventW(DWORD access, BOOL inheritHandle, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// Mutexes: owned by a thread, recursive. A name is also seen by other processes
// of the same user (through a lock file), so CreateMutex reports
// ERROR_ALREADY_EXISTS when another copy of the program holds the name; owning
// and waiting work within this process only.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES sa, BOOL initialOwner, LPCWSTR name);
inline HANDLE CreateMutex(LPSECURITY_ATTRIBUTES sa, BOOL initialOwner, LPCWSTR name)
{
    return CreateMutexW(sa, initialOwner, name);
}
HANDLE OpenMutexW(DWORD access, BOOL inheritHandle, LPCWSTR name);
inline HANDLE OpenMutex(DWORD access, BOOL inheritHandle, LPCWSTR name)
{
    return OpenMutexW(access, inheritHandle, name);
}
BOOL ReleaseMutex(HANDLE mutex);

// Critical sections: recursive locks of one process. Zero-initialised storage is
// set up on first use, so a forgotten InitializeCriticalSection does not crash.
struct CRITICAL_SECTION {
    void* impl = nullptr;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

// Sleep on the GUI thread keeps serving GUI calls; Sleep(0) yields.
void Sleep(DWORD milliseconds);
DWORD GetCurrentThreadId();

LONG InterlockedIncrement(LONG volatile* target);
LONG InterlockedDecrement(LONG volatile* target);
LONG InterlockedExchange(LONG volatile* target, LONG value);
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);

// MFC synchronisation objects.
class CSyncObject {
public:
    CSyncObject() = default;
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;
    virtual ~CSyncObject();

    virtual BOOL Lock(DWORD timeout = INFINITE);
    virtual BOOL Unlock() = 0;
    operator HANDLE() const { return m_hObject; }

    HANDLE m_hObject = nullptr;
};

class CEvent : public CSyncObject {
public:
    // initiallyOwn: created signalled.
    explicit CEvent(BOOL initiallyOwn = FALSE, BOOL manualReset = FALSE, LPCWSTR name = nullptr,
                    LPSECURITY_ATTRIBUTES sa = nullptr);
    BOOL SetEvent();
    BOOL ResetEvent();
    BOOL Unlock() override { return TRUE; }
};

class CMutex : public CSyncObject {
public:
    explicit CMutex(BOOL initiallyOwn = FALSE, LPCWSTR name = nullptr, LPSECURITY_ATTRIBUTES sa = nullptr);
    BOOL Unlock() override;
};

class CCriticalSection : public CSyncObject {
public:
    CCriticalSection();
    ~CCriticalSection() override;
    operator CRITICAL_SECTION*() { return &m_sect; }

    BOOL Lock() { return Lock(INFINITE); }
    BOOL Lock(DWORD timeout) override;
    BOOL Unlock() override;

    CRITICAL_SECTION m_sect;
};

// Takes the object for a scope; the destructor unlocks it when it is held.
class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    ~CSingleLock();

    BOOL Lock(DWORD timeout = INFINITE);
    BOOL Unlock();
    BOOL IsLocked() const { return m_bAcquired; }

private:
    CSyncObject* m_pObject;
    BOOL m_bAcquired = FALSE;
};
