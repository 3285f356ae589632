// SendMessage and PostMessage, on the GUI thread and from workers.
#include "CoreTestSupport.h"

#include <platform/Sync.h>
#include <platform/Threads.h>

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace coretest;

namespace {

constexpr UINT kWork = WM_APP + 10;

class Messaging : public WindowTest {};

} // namespace

TEST_F(Messaging, PostedMessagesArriveInTheOrderTheyWerePosted)
{
    Probe& probe = NewProbe();
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    for (WPARAM i = 0; i < 5; ++i)
        ASSERT_TRUE(PostMessageW(hwnd, kWork, i, 0));
    EXPECT_EQ(probe.Count(kWork), 0);  // nothing before the loop runs
    ASSERT_TRUE(RunUntil([&] { return probe.Count(kWork) == 5; }));
    std::vector<WPARAM> order;
    for (const Seen& s : probe.seen)
        if (s.msg == kWork)
            order.push_back(s.wParam);
    EXPECT_EQ(order, (std::vector<WPARAM>{0, 1, 2, 3, 4}));
}

TEST_F(Messaging, AMessagePostedToAWindowThatGoesIsDropped)
{
    Probe& gone = NewProbe();
    Probe& stays = NewProbe();
    HWND a = Make(&gone, WS_POPUP, 0, 0, 10, 10);
    HWND b = Make(&stays, WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(PostMessageW(a, kWork, 1, 0));
    ASSERT_TRUE(PostMessageW(b, kWork, 2, 0));
    DestroyWindow(a);
    ASSERT_TRUE(RunUntil([&] { return stays.Count(kWork) == 1; }));
    EXPECT_EQ(gone.Count(kWork), 0);
}

TEST_F(Messaging, AWorkerSendsWhileTheGuiThreadWaitsForIt)
{
    Probe& probe = NewProbe();
    std::atomic<DWORD> ranOn{0};
    probe.handle = [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT* result) {
        if (msg != kWork)
            return false;
        ranOn = GetCurrentThreadId();
        *result = static_cast<LRESULT>(wp * 2);
        return true;
    };
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    HWND gone = Make(nullptr, WS_POPUP, 0, 0, 10, 10);
    DestroyWindow(gone);

    struct Job {
        HWND hwnd;
        HWND gone;
        std::atomic<LRESULT> answer{0};
        std::atomic<LRESULT> answerOfGone{-1};
    } job{hwnd, gone};
    CWinThread* worker = AfxBeginThread(
        [](LPVOID param) -> UINT {
            auto* j = static_cast<Job*>(param);
            j->answer = SendMessageW(j->hwnd, kWork, 21, 0);
            j->answerOfGone = SendMessageW(j->gone, kWork, 1, 0);
            PostMessageW(j->hwnd, kWork, 5, 0);
            return 0;
        },
        &job, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    ASSERT_NE(worker, nullptr);
    worker->m_bAutoDelete = FALSE;
    worker->ResumeThread();
    // The GUI thread waits for the worker, which waits for the GUI thread: the
    // wait serves the worker's SendMessage, so there is no deadlock.
    EXPECT_EQ(WaitForSingleObject(worker->m_hThread, kGuardMs), WAIT_OBJECT_0);
    delete worker;
    const LRESULT answer = job.answer;
    const LRESULT answerOfGone = job.answerOfGone;
    EXPECT_EQ(answer, 42);
    EXPECT_EQ(answerOfGone, 0);
    EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
    ASSERT_TRUE(RunUntil([&] { return probe.Count(kWork) == 2; }));
    EXPECT_EQ(probe.Last(kWork)->wParam, 5u);
}

TEST_F(Messaging, CallsFromAWorkerRunOnTheGuiThread)
{
    HWND top = MakeTop(nullptr);
    std::atomic<HWND> made{nullptr};
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        made = CreateWindowExW(0, u"Static", u"from a worker", WS_CHILD | WS_VISIBLE, 1, 2, 30, 10, top, nullptr,
                               nullptr, nullptr);
        SetWindowTextW(made, u"changed");
        finished = true;
    });
    ASSERT_TRUE(RunUntil([&] { return finished.load(); }));
    worker.join();
    ASSERT_TRUE(IsWindow(made));
    EXPECT_EQ(GetParent(made), top);
    EXPECT_EQ(TextOf(made), u"changed");
}

// A posted call that runs a loop of its own (a modal dialog's): a call queued
// behind it before the first was taken, under the same wakeup, still runs in
// that loop, as a person's next input reaches an open dialog.
TEST_F(Messaging, ACallQueuedBehindOneThatRunsALoopRunsInThatLoop)
{
    bool ranInside = false;
    bool looping = false;
    QEventLoop* inner = nullptr;
    platform::PostToGuiThread([&] {
        QEventLoop loop;
        inner = &loop;
        looping = true;
        QTimer::singleShot(kGuardMs, &loop, &QEventLoop::quit);
        loop.exec();
        looping = false;
        inner = nullptr;
    });
    platform::PostToGuiThread([&] {
        ranInside = looping;
        if (inner != nullptr)
            inner->quit();
    });
    ASSERT_TRUE(RunUntil([&] { return !looping && inner == nullptr && ranInside; }, 2 * kGuardMs));
}
