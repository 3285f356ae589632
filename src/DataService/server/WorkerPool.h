#pragma once
// The server's worker threads. A connection holds its worker while it waits between
// requests, so a pool of a fixed size can be filled by idle connections; this one keeps
// a core of threads and adds one whenever a connection would otherwise wait, up to a cap.
// Added threads stay until the server stops (they cost little while they sleep).
#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace msbd {

class WorkerPool : public httplib::TaskQueue {
public:
    WorkerPool(std::size_t core, std::size_t cap);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> job) override;
    // Runs what is queued, then ends every thread.
    void shutdown() override;

private:
    void AddThread();  // with m_mutex held
    void Work();

    const std::size_t m_cap;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_stopping = false;
};

}  // namespace msbd
