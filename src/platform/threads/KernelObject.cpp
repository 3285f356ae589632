// Kernel-object references, handles and the wait routine shared by every waitable object.
#include "KernelObject.h"
#include "NameTable.h"

#include <platform/GuiThread.h>
#include <platform/Sync.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_set>

#include <unistd.h>

namespace platform::detail {
namespace {

// Hands out opaque handle values for reference-counted objects and runs the wait loop that blocks
// a thread until they are signalled. A handle is the address of a small heap entry that owns one
// object reference, and the set of live entries decides whether a value is valid before it is
// followed. SyncLock guards object state and waiter lists; the handle set has its own lock. Waking
// only flags and notifies a waiter, which then rechecks its objects itself.
struct HandleEntry {
    KernelObject* object;
};

struct HandleTable {
    std::mutex lock;
    std::unordered_set<HandleEntry*> entries;
};

// Leaked on purpose, like every process-wide table of this module: detached
// threads may still use them while static objects are destroyed at exit.
HandleTable& Handles()
{
    static HandleTable* table = new HandleTable;
    return *table;
}

} // namespace

std::mutex& SyncLock()
{
    static std::mutex* lock = new std::mutex;
    return *lock;
}

DWORD CurrentThreadId()
{
    thread_local const DWORD id = static_cast<DWORD>(::gettid());
    return id;
}

void KernelObject::Release()
{
    if (!m_name.empty())
        NameTable::ReleaseNamed(this);
    else if (m_refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void KernelObject::RemoveWaiter(Waiter* w)
{
    // Erases every occurrence. An object listed twice in one wait was added twice, and the second
    // RemoveWaiter call then finds nothing.
    m_waiters.erase(std::remove(m_waiters.begin(), m_waiters.end(), w), m_waiters.end());
}

void KernelObject::WakeWaiters()
{
    for (Waiter* w : m_waiters) {
        // The flag keeps a wake that comes before the waiter blocks from being lost. Waiters stay
        // listed until they remove themselves.
        w->notified = true;
        w->cv.notify_one();
    }
}

HANDLE MakeHandle(KernelObject* object)
{
    if (!object)
        return nullptr;
    auto* entry = new HandleEntry{object};
    HandleTable& t = Handles();
    std::lock_guard guard(t.lock);
    t.entries.insert(entry);
    return entry;
}

KernelObject* LookupHandle(HANDLE handle)
{
    auto* entry = static_cast<HandleEntry*>(handle);
    HandleTable& t = Handles();
    std::lock_guard guard(t.lock);
    if (!entry || !t.entries.count(entry))
        return nullptr;
    // CloseObjectHandle must erase the entry under this same lock before dropping its reference,
    // so the object is still alive here.
    entry->object->AddRef();
    return entry->object;
}

KernelObject* LookupHandle(HANDLE handle, ObjectKind kind)
{
    KernelObject* object = LookupHandle(handle);
    if (object && object->Kind() != kind) {
        object->Release();
        return nullptr;
    }
    return object;
}

bool CloseObjectHandle(HANDLE handle)
{
    auto* entry = static_cast<HandleEntry*>(handle);
    {
        HandleTable& t = Handles();
        std::lock_guard guard(t.lock);
        if (!entry || !t.entries.erase(entry))
            return false;
    }
    // Only the thread whose erase succeeded gets here, so a second close of the handle cannot
    // release twice.
    entry->object->Release();
    delete entry;
    return true;
}

namespace {

// Under SyncLock: the result when the wait can be satisfied now (and takes the objects).
std::optional<DWORD> TrySatisfy(KernelObject* const* objects, DWORD count, bool waitAll, DWORD tid)
{
    if (waitAll) {
        // Everything is checked before anything is acquired, so a wait for all that fails takes
        // nothing.
        for (DWORD i = 0; i < count; ++i)
            if (!objects[i]->IsSignalledFor(tid))
                return std::nullopt;
        std::optional<DWORD> abandoned;
        for (DWORD i = 0; i < count; ++i)
            if (objects[i]->Acquire(tid) && !abandoned)
                abandoned = i;
        return abandoned ? WAIT_ABANDONED_0 + *abandoned : WAIT_OBJECT_0;
    }
    // The lowest signalled index wins: with objects 1 and 2 of three signalled, only object 1 is
    // acquired and the result is WAIT_OBJECT_0 + 1.
    for (DWORD i = 0; i < count; ++i)
        if (objects[i]->IsSignalledFor(tid))
            return (objects[i]->Acquire(tid) ? WAIT_ABANDONED_0 : WAIT_OBJECT_0) + i;
    return std::nullopt;
}

} // namespace

DWORD WaitObjects(KernelObject* const* objects, DWORD count, bool waitAll, DWORD milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const DWORD tid = CurrentThreadId();
    const bool forever = milliseconds == INFINITE;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(forever ? 0 : milliseconds);

    Waiter waiter;
    std::unique_lock lock(SyncLock());
    const bool gui = IsGuiThreadLocked(tid);
    for (DWORD i = 0; i < count; ++i)
        objects[i]->AddWaiter(&waiter);
    // A call served below may wait in turn, so the outer waiter is kept and put back at the end.
    Waiter* outerGuiWaiter = gui ? ExchangeGuiWaiterLocked(&waiter) : nullptr;

    DWORD result = WAIT_TIMEOUT;
    for (;;) {
        waiter.notified = false;
        if (auto done = TrySatisfy(objects, count, waitAll, tid)) {
            result = *done;
            break;
        }
        // Serving runs unlocked, so object states may change meanwhile and the loop starts over
        // with a new check.
        if (gui && milliseconds != 0 && SentCallsPendingLocked()) {
            lock.unlock();
            ServeSentCalls();
            lock.lock();
            continue;
        }
        // Tested after TrySatisfy, so a poll with 0 milliseconds can still take a free object.
        if (!forever && Clock::now() >= deadline)
            break;
        if (forever)
            waiter.cv.wait(lock, [&] { return waiter.notified; });
        else
            waiter.cv.wait_until(lock, deadline, [&] { return waiter.notified; });
    }

    if (gui)
        ExchangeGuiWaiterLocked(outerGuiWaiter);
    // The waiter lives on this stack frame and must leave each list before the function returns.
    for (DWORD i = 0; i < count; ++i)
        objects[i]->RemoveWaiter(&waiter);
    return result;
}

} // namespace platform::detail
