// The whole-exchange limit of one request to the maker's services: the network
// layer's own limits only measure silence, so a deadline closes the session when
// the exchange as a whole outlasts its limit, or at once when its owner stops
// (a closing window), which ends every wait under it.
#pragma once

#include <platform/WinInet.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace host {

class ExchangeDeadline {
  public:
    ExchangeDeadline(HINTERNET hSession, DWORD dwLimitMs, const std::atomic<bool>& stop)
        : m_thread([this, hSession, dwLimitMs, &stop] {
              const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(dwLimitMs);
              std::unique_lock lock(m_mutex);
              // Short slices: the stop flag is set from another thread without a notice.
              while (!m_done && !stop.load() && std::chrono::steady_clock::now() < end)
                  m_cv.wait_for(lock, std::min<std::chrono::steady_clock::duration>(
                                          end - std::chrono::steady_clock::now(), std::chrono::milliseconds(50)));
              if (!m_done) {
                  m_expired = !stop.load();
                  lock.unlock();
                  InternetCloseHandle(hSession);
              }
          })
    {
    }
    ~ExchangeDeadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_cv.notify_all();
        m_thread.join();
    }
    ExchangeDeadline(const ExchangeDeadline&) = delete;
    ExchangeDeadline& operator=(const ExchangeDeadline&) = delete;

    bool Expired()
    {
        std::lock_guard lock(m_mutex);
        return m_expired;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_done = false;
    bool m_expired = false;
    std::thread m_thread; // last: it starts once the rest is ready
};

} // namespace host
