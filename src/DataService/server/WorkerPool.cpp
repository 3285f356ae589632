/*
 * Runs queued jobs on a pool that starts with core threads and grows up to cap. enqueue adds a job
 * under the mutex and wakes a worker; Work takes jobs in order of arrival. After shutdown begins,
 * new jobs are dropped, but workers empty the queue before they are joined.
 */
#include "server/WorkerPool.h"

namespace msbd {

WorkerPool::WorkerPool(std::size_t core, std::size_t cap) : m_cap(cap < core ? core : cap)
{
    std::lock_guard lock(m_mutex);
    for (std::size_t i = 0; i < core; ++i)
        AddThread();
}

WorkerPool::~WorkerPool()
{
    shutdown();
}

void WorkerPool::AddThread()
{
    m_threads.emplace_back([this] { Work(); });
}

void WorkerPool::enqueue(std::function<void()> job)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping)
            return;
        m_jobs.push_back(std::move(job));
        // With two idle workers, a third waiting job starts another thread, if the cap allows.
        if (m_jobs.size() > m_idle && m_threads.size() < m_cap)
            AddThread();
    }
    m_wake.notify_one();
}

void WorkerPool::shutdown()
{
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        threads.swap(m_threads);
    }
    m_wake.notify_all();
    for (std::thread& t : threads)
        t.join();
}

void WorkerPool::Work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        --m_idle;
        if (m_jobs.empty())
            return;  // stopping, nothing left
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Unlocked while the job runs, so others can queue and take jobs.
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace msbd
