// The workers of the online-shop window and its pages, with their manual-reset
// stop event. A worker talks to its window only by messages sent to it, which run
// on the window's thread while the worker waits; so joining waits the layer's way
// (a GUI thread's wait keeps serving those calls) and never deadlocks.
#pragma once

#include <platform/Sync.h>
#include <platform/Types.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CShopWorker {
  public:
    CShopWorker();
    ~CShopWorker();
    CShopWorker(const CShopWorker&) = delete;
    CShopWorker& operator=(const CShopWorker&) = delete;

    // Runs job on a thread of its own; jobs may overlap (Running() tells).
    void Start(std::function<void()> job);
    bool Running() const { return m_running.load() > 0; }

    // The stop event: set by a confirmed cancel and by the window's end, reset
    // before each read. Stopped() also ends a running gateway exchange.
    void Stop();
    void ResetStop();
    bool Stopped() const { return m_stop.load(); }
    const std::atomic<bool>* StopFlag() const { return &m_stop; }
    // The read's test before each gateway page: waits at most ms for the event.
    bool WaitStop(DWORD ms) const;

    // Waits until every job has ended.
    void Join();

  private:
    void JoinEnded();

    HANDLE m_hStop = nullptr;
    HANDLE m_hIdle = nullptr; // set while no job runs
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_running{0};
    std::mutex m_lock;
    std::vector<std::thread> m_threads;
};
