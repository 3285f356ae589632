// The GUI thread's call queue. It shares the sync lock with the waitable objects,
// so a wait on the GUI thread sees a queued call and an object's change alike.
#include "KernelObject.h"

#include <platform/GuiThread.h>
#include <platform/SuperLog.h>

#include <algorithm>
#include <deque>
#include <exception>

namespace platform {
namespace detail {
namespace {

// A call sent from another thread (its sender waits) or posted (nobody waits).
struct GuiCall {
    std::function<void()> run;
    bool sent = false;
};

struct GuiState {
    std::atomic<DWORD> thread{0};
    std::deque<GuiCall> calls;  // under SyncLock
    Waiter* waiter = nullptr;                 // the GUI thread's innermost wait, under SyncLock
    std::mutex wakeupLock;
    std::function<void()> wakeup;
};

GuiState& Gui()
{
    static GuiState* state = new GuiState;
    return *state;
}

void RunPosted(const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        CSuperLog::WriteLog(u"GUI call ended with an exception", enLogError);
    }
}

// Ends the GUI mark with the thread: calls still queued run first, so no
// sender waits for a thread that is gone.
struct GuiThreadExit {
    ~GuiThreadExit()
    {
        GuiState& g = Gui();
        std::deque<GuiCall> rest;
        {
            std::lock_guard lock(SyncLock());
            if (g.thread.load() != CurrentThreadId())
                return;
            g.thread.store(0);
            rest.swap(g.calls);
        }
        for (auto& call : rest)
            RunPosted(call.run);
    }
};

// A call may run a nested event loop (a modal dialog) and not return for a long
// time; the calls queued behind it were covered by the wakeup that brought this
// one, so the loop is woken again for them before it runs.
void WakeForTheRest(bool rest)
{
    if (!rest)
        return;
    GuiState& g = Gui();
    std::function<void()> wakeup;
    {
        std::lock_guard lock(g.wakeupLock);
        wakeup = g.wakeup;
    }
    if (wakeup)
        wakeup();
}

} // namespace

bool SentCallsPendingLocked()
{
    for (const GuiCall& call : Gui().calls)
        if (call.sent)
            return true;
    return false;
}

// A wait on the GUI thread runs what other threads send it, as a thread blocked on
// Windows still takes sent messages; posted calls wait for the event loop, as posted
// messages (and a person's input) do.
int ServeSentCalls()
{
    GuiState& g = Gui();
    int served = 0;
    for (;;) {
        std::function<void()> run;
        bool rest = false;
        {
            std::lock_guard lock(SyncLock());
            auto it = std::find_if(g.calls.begin(), g.calls.end(), [](const GuiCall& c) { return c.sent; });
            if (it == g.calls.end())
                break;
            run = std::move(it->run);
            g.calls.erase(it);
            rest = !g.calls.empty();
        }
        WakeForTheRest(rest);
        RunPosted(run);
        ++served;
    }
    return served;
}

bool IsGuiThreadLocked(DWORD tid) { return Gui().thread.load() == tid; }

Waiter* ExchangeGuiWaiterLocked(Waiter* waiter)
{
    Waiter* previous = Gui().waiter;
    Gui().waiter = waiter;
    return previous;
}

} // namespace detail

using detail::Gui;
using detail::GuiState;

void SetGuiThread()
{
    thread_local detail::GuiThreadExit exitHook;
    (void)exitHook;
    std::lock_guard lock(detail::SyncLock());
    Gui().thread.store(detail::CurrentThreadId());
}

bool IsGuiThread() { return Gui().thread.load() == detail::CurrentThreadId(); }

namespace {

void QueueGuiCall(std::function<void()> call, bool sent)
{
    if (!call)
        return;
    GuiState& g = Gui();
    bool queued = false;
    {
        std::lock_guard lock(detail::SyncLock());
        if (g.thread.load() != 0) {
            g.calls.push_back({std::move(call), sent});
            queued = true;
            if (g.waiter) {
                g.waiter->notified = true;
                g.waiter->cv.notify_one();
            }
        }
    }
    if (!queued) {  // no GUI thread: nothing would ever serve the queue
        detail::RunPosted(call);
        return;
    }
    std::function<void()> wakeup;
    {
        std::lock_guard lock(g.wakeupLock);
        wakeup = g.wakeup;
    }
    if (wakeup)
        wakeup();
}

} // namespace

void PostToGuiThread(std::function<void()> call) { QueueGuiCall(std::move(call), false); }

void SendToGuiThread(std::function<void()> call)
{
    if (!call)
        return;
    if (Gui().thread.load() == 0 || IsGuiThread()) {
        call();
        return;
    }
    struct Pending {
        std::mutex lock;
        std::condition_variable cv;
        bool done = false;
        std::exception_ptr error;
    };
    auto pending = std::make_shared<Pending>();
    QueueGuiCall([pending, call = std::move(call)] {
        try {
            call();
        } catch (...) {
            pending->error = std::current_exception();
        }
        std::lock_guard lock(pending->lock);
        pending->done = true;
        pending->cv.notify_one();
    }, true);
    std::unique_lock lock(pending->lock);
    pending->cv.wait(lock, [&] { return pending->done; });
    if (pending->error)
        std::rethrow_exception(pending->error);
}

int ServeGuiCalls()
{
    if (!IsGuiThread())
        return 0;
    GuiState& g = Gui();
    int served = 0;
    for (;;) {
        std::function<void()> call;
        bool rest = false;
        {
            std::lock_guard lock(detail::SyncLock());
            if (g.calls.empty())
                break;
            call = std::move(g.calls.front().run);
            g.calls.pop_front();
            rest = !g.calls.empty();
        }
        detail::WakeForTheRest(rest);
        detail::RunPosted(call);
        ++served;
    }
    return served;
}

void SetGuiWakeup(std::function<void()> wakeup)
{
    GuiState& g = Gui();
    std::lock_guard lock(g.wakeupLock);
    g.wakeup = std::move(wakeup);
}

} // namespace platform
