/*
 * Checks the life of a CWinThread: its waitable handle, exit code, suspend count, self-deletion
 * and refusal of a null function. A Job carries the start signal and the answer into the worker
 * and brings the worker's thread id back. Threads that a test inspects after their end are created
 * suspended, so that automatic deletion can be switched off before they run; the test then waits
 * for them and deletes the object itself.
 */
#include <platform/LastError.h>
#include <platform/Threads.h>

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

// The event is manual-reset, so a signal given before the worker waits is not lost. seenThreadId
// stays 0 until the function has begun. A Job must outlive its worker, which uses the event
// through a bare pointer.
struct Job {
    HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    DWORD seenThreadId = 0;
    UINT result = 0;
    ~Job() { CloseHandle(go); }
};

// The id is stored before the wait, and the returned value becomes the thread's exit code. The
// wait is bounded, so a test that fails early does not leave the worker blocked for ever.
UINT WaitForGoThenAnswer(LPVOID param)
{
    auto* job = static_cast<Job*>(param);
    job->seenThreadId = GetCurrentThreadId();
    WaitForSingleObject(job->go, kHangMs);
    return job->result;
}

// Makes sure the GUI thread is inside its wait before the thread function ends.
UINT TouchGuiThenEnd(LPVOID)
{
    platform::SendToGuiThread([] {});
    return 0;
}

// Starting suspended closes a race: a running thread could end and delete its object before
// m_bAutoDelete is cleared. The caller must delete the returned object; a failed start is passed
// on as null.
CWinThread* StartKept(AFX_THREADPROC fn, LPVOID param)
{
    CWinThread* thread = AfxBeginThread(fn, param, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread) {
        thread->m_bAutoDelete = FALSE;
        thread->ResumeThread();
    }
    return thread;
}

} // namespace

TEST(Thread, HandleIsWaitableAndGivesTheFunctionsResult)
{
    Job job;
    job.result = 42;
    CWinThread* thread = StartKept(WaitForGoThenAnswer, &job);
    ASSERT_NE(thread, nullptr);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    // A timeout of 0 only polls, and the worker cannot have ended because its event is not yet
    // set.
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 0), WAIT_TIMEOUT);

    SetEvent(job.go);
    EXPECT_EQ(WaitForSingleObject(*thread, kHangMs), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeThread(thread->m_hThread, &code));
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(job.seenThreadId, thread->m_nThreadID);
    EXPECT_NE(thread->m_nThreadID, GetCurrentThreadId());
    delete thread;
}

TEST(Thread, SuspendedThreadRunsOnlyWhenResumed)
{
    Job job;
    // The event is set in advance, so the suspension alone can hold the worker back.
    SetEvent(job.go);
    CWinThread* thread = AfxBeginThread(WaitForGoThenAnswer, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(thread, nullptr);
    thread->m_bAutoDelete = FALSE;
    EXPECT_NE(thread->m_nThreadID, 0u);
    // Both calls answer the count before their change: it goes 1 to 2 here, then 2 to 1. The
    // thread is therefore still held during the 20 ms wait, and only the next resume, 1 to 0, lets
    // it run.
    EXPECT_EQ(thread->SuspendThread(), 1u);  // the count before: held once, now twice
    EXPECT_EQ(thread->ResumeThread(), 2u);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, 20), WAIT_TIMEOUT);
    EXPECT_EQ(job.seenThreadId, 0u);
    EXPECT_EQ(thread->ResumeThread(), 1u);
    EXPECT_EQ(WaitForSingleObject(thread->m_hThread, kHangMs), WAIT_OBJECT_0);
    EXPECT_EQ(job.seenThreadId, thread->m_nThreadID);
    EXPECT_EQ(thread->ResumeThread(), 0u);
    // A thread that has run cannot be held any more.
    EXPECT_EQ(thread->SuspendThread(), static_cast<DWORD>(-1));
    delete thread;
}

TEST(Thread, AutoDeleteClosesTheHandleWhenTheFunctionReturns)
{
    RunOnGuiThread([] {
        CWinThread* thread = AfxBeginThread(TouchGuiThenEnd, nullptr, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
        ASSERT_NE(thread, nullptr);
        EXPECT_TRUE(thread->m_bAutoDelete);
        // The handle is copied before the resume, because afterwards the object may be gone at any
        // moment.
        const HANDLE handle = thread->m_hThread;
        thread->ResumeThread();
        // The object deletes itself and closes its handle while this wait runs;
        // the wait still ends normally.
        EXPECT_EQ(WaitForSingleObject(handle, kHangMs), WAIT_OBJECT_0);
        // Closing fails because the object has already closed this handle.
        EXPECT_FALSE(CloseHandle(handle));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    });
}

TEST(Thread, MissingFunctionStartsNothing)
{
    EXPECT_EQ(AfxBeginThread(nullptr, nullptr), nullptr);
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeThread(nullptr, &code));
}
