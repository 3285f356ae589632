// Internal: the waitable objects behind HANDLE values, and the one wait routine.
#pragma once

#include <platform/Types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace platform::detail {

// The one lock over the state of every waitable object and the GUI call queue.
// Nothing that can free an object runs while it is held.
std::mutex& SyncLock();

DWORD CurrentThreadId();

// One blocked wait. Its condition variable is woken when an object it waits on
// changes state, or (on the GUI thread) when a call for that thread is queued.
struct Waiter {
    std::condition_variable cv;
    bool notified = false;
};

enum class ObjectKind { Event, Mutex, Thread, Process, CriticalSection };

class KernelObject {
public:
    explicit KernelObject(ObjectKind kind) : m_kind(kind) {}
    KernelObject(const KernelObject&) = delete;
    KernelObject& operator=(const KernelObject&) = delete;
    virtual ~KernelObject() = default;

    ObjectKind Kind() const { return m_kind; }

    // Whoever holds a reference may add one; the last Release frees the object.
    // Release must not be called with SyncLock held.
    void AddRef() { m_refs.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    // Under SyncLock: may the thread tid's wait be satisfied now, and take it.
    virtual bool IsSignalledFor(DWORD tid) const = 0;
    // Returns true when the object was an abandoned mutex.
    virtual bool Acquire(DWORD tid) { return false; }

    // Under SyncLock.
    void AddWaiter(Waiter* w) { m_waiters.push_back(w); }
    void RemoveWaiter(Waiter* w);
    void WakeWaiters();

    // Named objects share one object per name within the process.
    const std::u16string& Name() const { return m_name; }
    void SetName(std::u16string name) { m_name = std::move(name); }

private:
    friend class NameTable;
    ObjectKind m_kind;
    std::atomic<int> m_refs{1};
    std::u16string m_name;
    std::vector<Waiter*> m_waiters;
};

// Handles: each Create/Open gives a distinct handle value that refers to one
// reference of the object. Lookup returns a new reference (or nullptr).
HANDLE MakeHandle(KernelObject* object);  // takes over the caller's reference
KernelObject* LookupHandle(HANDLE handle);
KernelObject* LookupHandle(HANDLE handle, ObjectKind kind);  // nullptr when of another kind
bool CloseObjectHandle(HANDLE handle);

// Waits until one (or all) of the objects is signalled for this thread, the time
// runs out, or the time is 0 (a poll). On the GUI thread it serves queued GUI calls
// meanwhile. Returns WAIT_OBJECT_0 + i, WAIT_ABANDONED_0 + i or WAIT_TIMEOUT.
DWORD WaitObjects(KernelObject* const* objects, DWORD count, bool waitAll, DWORD milliseconds);

// GUI call queue hooks used by the wait routine (SyncLock held).
bool SentCallsPendingLocked();
int ServeSentCalls();  // GUI thread only, without the lock
bool IsGuiThreadLocked(DWORD tid);
Waiter* ExchangeGuiWaiterLocked(Waiter* waiter);

} // namespace platform::detail
