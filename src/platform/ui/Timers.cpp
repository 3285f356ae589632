// SetTimer / KillTimer over Qt timers on the GUI thread.
#include "GuiCall.h"
#include "WindowInternals.h"

#include <platform/LastError.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <map>

namespace platform::ui {
namespace {

// Keeps one Qt timer for each pair of window and id and turns its timeouts into timer procedure
// calls or WM_TIMER messages. SetTimer creates or restarts an entry in the shared map, Fire looks
// the entry up again at each timeout, and KillTimer and KillWindowTimers stop the Qt timer before
// erasing its entry. SetTimer and KillTimer do their map work on the GUI thread through
// OnGuiThread.
struct TimerEntry {
    // A plain pointer: erasing the entry does not delete the timer, so Stop has to come first.
    QTimer* timer = nullptr;
    TIMERPROC proc = nullptr;
};

using TimerKey = std::pair<HWND, UINT_PTR>;

std::map<TimerKey, TimerEntry>& Timers()
{
    static std::map<TimerKey, TimerEntry> timers;
    return timers;
}

DWORD TickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return static_cast<DWORD>(clock.elapsed());
}

void Stop(TimerEntry& entry)
{
    // The timer may be the one whose timeout is running: it goes later.
    entry.timer->stop();
    entry.timer->deleteLater();
}

void Fire(HWND hwnd, UINT_PTR id)
{
    auto it = Timers().find({hwnd, id});
    if (it == Timers().end())
        return;
    // Copied out first, since the procedure may kill this timer and so erase the entry behind the
    // iterator.
    const TIMERPROC proc = it->second.proc;
    if (hwnd && !Record(hwnd)) {
        Stop(it->second);
        Timers().erase(it);
        return;
    }
    if (proc)
        proc(hwnd, WM_TIMER, id, TickCount());
    else
        SendMessageW(hwnd, WM_TIMER, id, 0);
}

UINT_PTR FreeThreadTimerId()
{
    // The increment comes before the test, so the first id tried is 0x8000.
    static UINT_PTR next = 0x7FFF;
    do {
        ++next;
    } while (Timers().count({nullptr, next}));
    return next;
}

} // namespace

void KillWindowTimers(HWND hwnd)
{
    auto& timers = Timers();
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->first.first == hwnd) {
            Stop(it->second);
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace platform::ui

using namespace platform::ui;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc)
{
    return OnGuiThread([&]() -> UINT_PTR {
        if (hwnd && !Record(hwnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // A timer without a window gets a fresh id unless it names one of its own.
        if (!hwnd && !Timers().count({nullptr, id}))
            id = FreeThreadTimerId();
        // An elapse of 0 is raised to USER_TIMER_MINIMUM, and the upper bound keeps the cast to
        // int from going negative.
        const int period = static_cast<int>(std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, 0x7FFFFFFF));
        TimerEntry& entry = Timers()[{hwnd, id}];
        if (!entry.timer) {
            entry.timer = new QTimer;
            QObject::connect(entry.timer, &QTimer::timeout, [hwnd, id] { Fire(hwnd, id); });
        }
        entry.proc = proc;
        entry.timer->start(period);  // the same id again restarts it with the new period
        return hwnd ? (id ? id : 1) : id;
    });
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    return OnGuiThread([&]() -> BOOL {
        auto it = Timers().find({hwnd, id});
        if (it == Timers().end())
            return FALSE;
        Stop(it->second);
        Timers().erase(it);
        return TRUE;
    });
}
