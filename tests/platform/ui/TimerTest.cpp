// SetTimer / KillTimer.
#include "CoreTestSupport.h"

using namespace coretest;

namespace {

// Adds nothing to WindowTest; it gives these tests a suite name of their own.
class Timers : public WindowTest {};

// A timer callback is a plain function pointer and cannot capture, so it reports through these
// globals. Tests set the count back to 0 before starting a timer that uses it.
int g_procCalls = 0;
UINT_PTR g_procId = 0;
void CountingProc(HWND, UINT msg, UINT_PTR id, DWORD)
{
    if (msg == WM_TIMER) {
        ++g_procCalls;
        g_procId = id;
    }
}

// Counts the ticks of one timer, told apart by the id that WM_TIMER carries in wParam.
int TimerCount(const Probe& probe, WPARAM id)
{
    return static_cast<int>(std::count_if(probe.seen.begin(), probe.seen.end(),
                                          [&](const Seen& s) { return s.msg == WM_TIMER && s.wParam == id; }));
}

} // namespace

TEST_F(Timers, ATimerSendsItsIdUntilKilled)
{
    Probe& probe = NewProbe();
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetTimer(hwnd, 7, 10, nullptr), 7u);
    // Waits for a second tick, because one alone would not show that the timer repeats.
    ASSERT_TRUE(RunUntil([&] { return TimerCount(probe, 7) >= 2; }));
    EXPECT_TRUE(KillTimer(hwnd, 7));
    const int fired = TimerCount(probe, 7);
    // The condition never holds, so this runs out its limit of 100, long enough for a live 10 ms
    // timer to tick again.
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(TimerCount(probe, 7), fired);
    EXPECT_FALSE(KillTimer(hwnd, 7));  // already gone
}

TEST_F(Timers, TheSameIdReplacesTheTimer)
{
    Probe& probe = NewProbe();
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    SetTimer(hwnd, 1, 10, nullptr);
    SetTimer(hwnd, 1, 60000, nullptr);  // one timer, now slow
    SetTimer(hwnd, 2, 10, nullptr);
    // Timer 2 serves as the clock: in the time of its three ticks, timer 1 would have fired too
    // had it kept its first interval of 10.
    ASSERT_TRUE(RunUntil([&] { return TimerCount(probe, 2) >= 3; }));
    EXPECT_EQ(TimerCount(probe, 1), 0);
}

TEST_F(Timers, ACallbackTakesThePlaceOfTheMessage)
{
    Probe& probe = NewProbe();
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    g_procCalls = 0;
    SetTimer(hwnd, 3, 10, &CountingProc);
    ASSERT_TRUE(RunUntil([] { return g_procCalls >= 1; }));
    KillTimer(hwnd, 3);
    EXPECT_EQ(g_procId, 3u);
    EXPECT_EQ(probe.Count(WM_TIMER), 0);

    // A timer without a window gets an id of its own.
    g_procCalls = 0;
    // Without a window the id passed in is not used, so the returned one is needed to recognise
    // the ticks and to kill the timer.
    const UINT_PTR id = SetTimer(nullptr, 0, 10, &CountingProc);
    EXPECT_NE(id, 0u);
    ASSERT_TRUE(RunUntil([] { return g_procCalls >= 1; }));
    EXPECT_EQ(g_procId, id);
    EXPECT_TRUE(KillTimer(nullptr, id));
}

TEST_F(Timers, AWindowsTimersGoWithIt)
{
    Probe& probe = NewProbe();
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10);
    probe.handle = [](HWND h, UINT msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_TIMER)
            KillTimer(h, 5);  // killed from its own tick
        // The message counts as unhandled, so the probe only looks in and the usual handling goes
        // on.
        return false;
    };
    SetTimer(hwnd, 5, 10, nullptr);
    SetTimer(hwnd, 6, 10, nullptr);
    ASSERT_TRUE(RunUntil([&] { return TimerCount(probe, 5) == 1; }));
    // Timer 6 is still running here, so the count below stays still only if destroying the window
    // stops it.
    DestroyWindow(hwnd);
    const int fired = probe.Count(WM_TIMER);
    RunUntil([] { return false; }, 100);
    EXPECT_EQ(probe.Count(WM_TIMER), fired);
    EXPECT_EQ(TimerCount(probe, 5), 1);
}
