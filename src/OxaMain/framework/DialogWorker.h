// One job at a time off a window's thread: the window never waits on the
// network, and the job's result reaches it as a posted message. The owner
// joins in its destructor (the worker must not outlive the window's data).
#pragma once

#include <platform/afxwin.h>

#include <functional>
#include <mutex>
#include <thread>
#include <utility>

template <class Result>
class CDialogWorker {
  public:
    CDialogWorker() = default;
    CDialogWorker(const CDialogWorker&) = delete;
    CDialogWorker& operator=(const CDialogWorker&) = delete;
    ~CDialogWorker() { Join(); }

    // Runs job on a worker, then posts nMsg to hWnd; a job that throws gives
    // fallback. A job still running is waited for first.
    void Start(HWND hWnd, UINT nMsg, std::function<Result()> job, Result fallback = Result())
    {
        Join();
        m_thread = std::thread([this, hWnd, nMsg, job = std::move(job), fallback = std::move(fallback)] {
            Result result = fallback;
            try {
                result = job();
            } catch (...) {
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_result = std::move(result);
            }
            ::PostMessage(hWnd, nMsg, 0, 0);
        });
    }

    // The finished job's result (on the message); joins the worker.
    Result Take()
    {
        Join();
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::exchange(m_result, Result());
    }

    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

  private:
    std::thread m_thread;
    std::mutex m_mutex;
    Result m_result{};
};
