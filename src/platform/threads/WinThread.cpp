// CWinThread and AfxBeginThread: each thread is a detached std::thread with a
// waitable thread object that records its id and result.
#include "KernelObject.h"
#include "MutexObject.h"

#include <platform/LastError.h>
#include <platform/SuperLog.h>
#include <platform/Threads.h>

#include <thread>

namespace platform::detail {
namespace {

// Runs each thread function on a detached std::thread, paired with a reference-counted object that
// the handle names. The new thread publishes its id and waits; AfxBeginThread copies the id and
// then resumes it, unless it was to start suspended. Afterwards the thread deletes an auto-delete
// CWinThread, abandons its mutexes, stores the result and wakes waiters. SyncLock guards the
// shared fields.
class ThreadObject : public KernelObject {
public:
    ThreadObject() : KernelObject(ObjectKind::Thread) {}
    bool IsSignalledFor(DWORD) const override { return finished; }

    // Under SyncLock.
    DWORD tid = 0;
    DWORD suspendCount = 1;  // released by AfxBeginThread unless started suspended
    // Set once the thread has passed its start gate; from then on SuspendThread refuses.
    bool running = false;
    bool finished = false;
    DWORD exitCode = STILL_ACTIVE;
    std::condition_variable changed;  // tid published, suspend count dropped to 0
};

UINT RunProc(CWinThread* thread)
{
    try {
        return thread->m_pfnThreadProc(thread->m_pThreadParams);
    } catch (...) {
        // An exception leaving a std::thread would terminate the whole program, so it becomes exit
        // code 0xFFFFFFFF.
        CSuperLog::WriteLog(u"Thread function ended with an exception", enLogError);
        return static_cast<UINT>(-1);
    }
}

void RunThread(CWinThread* thread, ThreadObject* object)
{
    {
        std::unique_lock lock(SyncLock());
        object->tid = CurrentThreadId();
        object->changed.notify_all();
        // The wait gives up SyncLock while it sleeps, so the creator can read tid and ResumeThread
        // can lower the count.
        object->changed.wait(lock, [&] { return object->suspendCount == 0; });
        object->running = true;
    }
    const DWORD code = RunProc(thread);
    // As on Windows, the object is gone and owned mutexes are abandoned before
    // the thread counts as ended.
    if (thread->m_bAutoDelete)
        thread->Delete();
    AbandonOwnedMutexes();
    {
        std::lock_guard lock(SyncLock());
        object->exitCode = code;
        object->finished = true;
        object->WakeWaiters();
    }
    // Drops the reference AfxBeginThread took for this thread; object may be gone afterwards.
    object->Release();
}

ThreadObject* ThreadOf(HANDLE handle)
{
    // The cast relies on the lookup accepting only objects of the Thread kind. The caller must
    // release the result.
    return static_cast<ThreadObject*>(LookupHandle(handle, ObjectKind::Thread));
}

} // namespace
} // namespace platform::detail

using namespace platform::detail;

CWinThread::~CWinThread()
{
    if (m_hThread)
        CloseHandle(m_hThread);
}

void CWinThread::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

DWORD CWinThread::SuspendThread() { return ::SuspendThread(m_hThread); }

BOOL CWinThread::SetThreadPriority(int priority)
{
    // The value is only recorded; the thread's scheduling does not change.
    m_nPriority = priority;
    return TRUE;
}

CWinThread* AfxBeginThread(AFX_THREADPROC fn, LPVOID param, int priority, UINT, DWORD flags, LPSECURITY_ATTRIBUTES)
{
    if (!fn) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto* object = new ThreadObject;
    auto* thread = new CWinThread(fn, param);
    thread->SetThreadPriority(priority);
    thread->m_hThread = MakeHandle(object);
    object->AddRef();  // the running thread's
    try {
        std::thread([thread, object] { RunThread(thread, object); }).detach();
    } catch (...) {
        // No thread will run to drop its reference, so it is dropped here; deleting the CWinThread
        // closes the handle.
        object->Release();
        delete thread;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    {
        std::unique_lock lock(SyncLock());
        // The id must be stored before the resume: once running, an auto-delete thread may delete
        // its CWinThread at any moment. For the same reason nothing after the resume may use its
        // members.
        object->changed.wait(lock, [&] { return object->tid != 0; });
        thread->m_nThreadID = object->tid;
    }
    if (!(flags & CREATE_SUSPENDED))
        thread->ResumeThread();
    return thread;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode)
{
    ThreadObject* object = ThreadOf(handle);
    if (!object || !exitCode) {
        if (object)
            object->Release();
        // After the release, object is only compared with null, to tell a missing exitCode from a
        // bad handle.
        SetLastError(object ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        std::lock_guard lock(SyncLock());
        *exitCode = object->exitCode;
    }
    object->Release();
    return TRUE;
}

DWORD ResumeThread(HANDLE handle)
{
    ThreadObject* object = ThreadOf(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous;
    {
        std::lock_guard lock(SyncLock());
        previous = object->suspendCount;
        // Returns the count before the call: 1 means this call let the thread start, 0 that it had
        // been released already.
        if (previous > 0 && --object->suspendCount == 0)
            object->changed.notify_all();
    }
    object->Release();
    return previous;
}

DWORD SuspendThread(HANDLE handle)
{
    ThreadObject* object = ThreadOf(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    DWORD previous = static_cast<DWORD>(-1);
    {
        std::lock_guard lock(SyncLock());
        // Only a thread still at its start gate can be held: the count goes from 1 to 2, and two
        // resumes are then needed. Testing the count as well covers the moment between the last
        // resume and running being set.
        if (!object->running && object->suspendCount > 0)
            previous = object->suspendCount++;
    }
    object->Release();
    if (previous == static_cast<DWORD>(-1))
        SetLastError(ERROR_INVALID_PARAMETER);
    return previous;
}
