#include <platform/GuiThread.h>
#include <platform/Threads.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "TestSupport.h"

namespace {

struct SendJob {
    std::atomic<DWORD> ranOn{0};
    CCriticalSection* held = nullptr;  // taken by the worker around its call, when set
    CEvent holding{FALSE, TRUE};       // set once the worker holds it
};

UINT SendFromWorker(LPVOID param)
{
    auto* job = static_cast<SendJob*>(param);
    CSingleLock lock(job->held);
    if (job->held)
        lock.Lock();
    job->holding.SetEvent();
    platform::SendToGuiThread([job] { job->ranOn = GetCurrentThreadId(); });
    return 7;
}

CWinThread* StartKept(SendJob& job)
{
    CWinThread* thread = AfxBeginThread(SendFromWorker, &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (thread) {
        thread->m_bAutoDelete = FALSE;
        thread->ResumeThread();
    }
    return thread;
}

} // namespace

TEST(GuiThread, WaitOnAWorkerServesTheWorkersCall)
{
    RunOnGuiThread([] {
        SendJob job;
        CWinThread* worker = StartKept(job);
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(WaitForSingleObject(worker->m_hThread, kHangMs), WAIT_OBJECT_0);
        EXPECT_EQ(job.ranOn.load(), GetCurrentThreadId());
        DWORD code = 0;
        GetExitCodeThread(worker->m_hThread, &code);
        EXPECT_EQ(code, 7u);
        delete worker;
    });
}

TEST(GuiThread, EveryKindOfWaitServesCalls)
{
    struct Row {
        const char* what;
        void (*wait)(CCriticalSection& cs);
    } rows[] = {
        {"CSingleLock::Lock", [](CCriticalSection& cs) { CSingleLock lock(&cs, TRUE); }},
        {"EnterCriticalSection", [](CCriticalSection& cs) {
             EnterCriticalSection(cs);
             LeaveCriticalSection(cs);
         }},
        {"CCriticalSection::Lock with a bound", [](CCriticalSection& cs) {
             if (cs.Lock(kHangMs))
                 cs.Unlock();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RunOnGuiThread([&] {
            // The worker holds the lock while it waits for its GUI call, so the GUI
            // thread gets the lock only if it serves the call meanwhile.
            CCriticalSection cs;
            SendJob job;
            job.held = &cs;
            CWinThread* worker = StartKept(job);
            ASSERT_NE(worker, nullptr);
            // A satisfied wait returns before it serves anything, so the call is
            // still waiting for the wait under test.
            ASSERT_TRUE(job.holding.Lock(kHangMs));
            EXPECT_EQ(job.ranOn.load(), 0u);
            row.wait(cs);
            EXPECT_EQ(job.ranOn.load(), GetCurrentThreadId());
            WaitForSingleObject(worker->m_hThread, kHangMs);
            delete worker;
        });
    }
}

TEST(GuiThread, WaitsOnManyObjectsAndSleepServeCalls)
{
    RunOnGuiThread([] {
        SendJob job;
        CWinThread* worker = StartKept(job);
        ASSERT_NE(worker, nullptr);
        HANDLE never = CreateEvent(nullptr, TRUE, FALSE, nullptr);
        HANDLE both[2] = {never, worker->m_hThread};
        EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, kHangMs), WAIT_OBJECT_0 + 1);
        EXPECT_EQ(job.ranOn.load(), GetCurrentThreadId());
        CloseHandle(never);
        delete worker;

        // Sleep on the GUI thread serves too: a worker's call completes during it.
        SendJob second;
        CWinThread* next = StartKept(second);
        EXPECT_TRUE(EventuallyTrue([&] { return second.ranOn.load() != 0; }));
        EXPECT_EQ(second.ranOn.load(), GetCurrentThreadId());
        WaitForSingleObject(next->m_hThread, kHangMs);
        delete next;
    });
}

TEST(GuiThread, PostedCallsWaitForServingAndWakeTheLoop)
{
    RunOnGuiThread([] {
        std::atomic<int> wakeups{0};
        platform::SetGuiWakeup([&] { ++wakeups; });
        int ran = 0;
        std::thread poster([&] {
            platform::PostToGuiThread([&] { ++ran; });
            platform::PostToGuiThread([&] { ++ran; });
        });
        poster.join();
        EXPECT_EQ(ran, 0);  // queued, not run on the poster
        EXPECT_EQ(wakeups.load(), 2);
        EXPECT_EQ(platform::ServeGuiCalls(), 2);
        EXPECT_EQ(ran, 2);
        EXPECT_EQ(platform::ServeGuiCalls(), 0);
        platform::SetGuiWakeup(nullptr);

        // Serving from another thread runs nothing.
        platform::PostToGuiThread([&] { ++ran; });
        std::thread other([] { EXPECT_EQ(platform::ServeGuiCalls(), 0); });
        other.join();
        EXPECT_EQ(platform::ServeGuiCalls(), 1);
    });
}

// A wait on the GUI thread runs a worker's sent call but not a posted one: posted
// work (a person's input among it) comes from the event loop, never from inside
// a handler that waits, as posted messages do on Windows.
TEST(GuiThread, AWaitServesSentCallsButLeavesPostedOnesQueued)
{
    RunOnGuiThread([] {
        int posted = 0;
        std::thread poster([&] { platform::PostToGuiThread([&] { ++posted; }); });
        poster.join();
        SendJob job;
        CWinThread* worker = StartKept(job);
        ASSERT_NE(worker, nullptr);
        EXPECT_EQ(WaitForSingleObject(worker->m_hThread, kHangMs), WAIT_OBJECT_0);
        EXPECT_EQ(job.ranOn.load(), GetCurrentThreadId()) << "the sent call ran in the wait";
        EXPECT_EQ(posted, 0) << "the posted call waits for the loop";
        Sleep(20);
        EXPECT_EQ(posted, 0);
        EXPECT_EQ(platform::ServeGuiCalls(), 1);
        EXPECT_EQ(posted, 1);
        delete worker;
    });
}

TEST(GuiThread, SendRunsDirectlyOnTheGuiThreadOrWithoutOne)
{
    RunOnGuiThread([] {
        EXPECT_TRUE(platform::IsGuiThread());
        DWORD ranOn = 0;
        platform::SendToGuiThread([&] { ranOn = GetCurrentThreadId(); });
        EXPECT_EQ(ranOn, GetCurrentThreadId());
    });
    // The GUI thread has ended: its mark went with it.
    EXPECT_FALSE(platform::IsGuiThread());
    DWORD ranOn = 0;
    platform::SendToGuiThread([&] { ranOn = GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, GetCurrentThreadId());
}

TEST(GuiThread, ExceptionOfASentCallReachesTheSender)
{
    RunOnGuiThread([] {
        std::atomic<bool> caught{false};
        std::thread worker([&] {
            try {
                platform::SendToGuiThread([] { throw std::runtime_error("from the GUI thread"); });
            } catch (const std::runtime_error&) {
                caught = true;
            }
        });
        EXPECT_TRUE(EventuallyTrue([&] { return caught.load(); }));
        worker.join();
    });
}
