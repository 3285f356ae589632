// One worker thread of a main-window timer: a tick starts it unless the last
// run still goes on, so a slow service never piles threads up, and the owner
// joins it before the objects the work uses are gone.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

namespace shell {

class TimerWorker {
  public:
    TimerWorker() = default;
    TimerWorker(const TimerWorker&) = delete;
    TimerWorker& operator=(const TimerWorker&) = delete;
    ~TimerWorker() { Join(); }

    // false, and nothing started, while the previous run goes on.
    bool Start(std::function<void()> work)
    {
        bool expected = false;
        if (!m_busy.compare_exchange_strong(expected, true))
            return false;
        Join(); // the last run has ended: only its thread is left
        m_started = true;
        m_thread = std::thread([this, work = std::move(work)] {
            try {
                work();
            } catch (...) {
                // The work logs its own failures; none may end the process.
            }
            m_busy = false;
        });
        return true;
    }
    bool Busy() const { return m_busy.load(); }
    // true once a run was started, even after it ended.
    bool Started() const { return m_started; }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

  private:
    std::atomic<bool> m_busy{false};
    bool m_started = false;
    std::thread m_thread;
};

} // namespace shell
