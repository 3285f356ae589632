/*
 * Runs jobs on threads of their own and tracks their end by a counter and an idle event, while a
 * flag and an event, set together, carry the stop. Stop only asks; Join waits.
 */
#include "onlineshop/ShopWorker.h"

CShopWorker::CShopWorker()
    : m_hStop(::CreateEvent(nullptr, TRUE, FALSE, nullptr)), m_hIdle(::CreateEvent(nullptr, TRUE, TRUE, nullptr))
{
}

CShopWorker::~CShopWorker()
{
    Stop();
    Join();
    ::CloseHandle(m_hStop);
    ::CloseHandle(m_hIdle);
}

void CShopWorker::Start(std::function<void()> job)
{
    std::lock_guard<std::mutex> guard(m_lock);
    // With no job running, the finished threads are joined here, so the list does not grow with
    // each read.
    if (m_running.load() == 0)
        JoinEnded();
    ++m_running;
    ::ResetEvent(m_hIdle);
    m_threads.emplace_back([this, job = std::move(job)] {
        // An exception leaving a thread's function would end the program, so it is dropped here
        // and the countdown below still runs.
        try {
            job();
        } catch (...) {
        }
        if (--m_running == 0)
            ::SetEvent(m_hIdle);
    });
}

void CShopWorker::Stop()
{
    m_stop = true;
    ::SetEvent(m_hStop);
}

void CShopWorker::ResetStop()
{
    m_stop = false;
    ::ResetEvent(m_hStop);
}

bool CShopWorker::WaitStop(DWORD ms) const
{
    return ::WaitForSingleObject(m_hStop, ms) == WAIT_OBJECT_0;
}

void CShopWorker::Join()
{
    // The layer's wait: on the GUI thread it serves the calls the workers carry there.
    ::WaitForSingleObject(m_hIdle, INFINITE);
    std::lock_guard<std::mutex> guard(m_lock);
    JoinEnded();
}

void CShopWorker::JoinEnded()
{
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
    m_threads.clear();
}
