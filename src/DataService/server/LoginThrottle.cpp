/*
 * Counts failed and running checks per key. Try either admits a check, handing out an Attempt that
 * occupies a place, or returns an empty one with a wait. The Attempt settles exactly once, by
 * Succeeded or on destruction, and that frees the place and updates the failures. The table is
 * guarded by one mutex.
 */
#include "server/LoginThrottle.h"

#include <algorithm>
#include <utility>

namespace msbd {

namespace {
constexpr std::size_t kMaxEntries = 10000;
}

LoginThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : m_throttle(std::exchange(other.m_throttle, nullptr)), m_key(std::move(other.m_key))
{
}

LoginThrottle::Attempt& LoginThrottle::Attempt::operator=(Attempt&& other) noexcept
{
    if (this != &other) {
        // The attempt held so far is given up as a failure before the new one is taken over.
        Settle(false);
        m_throttle = std::exchange(other.m_throttle, nullptr);
        m_key = std::move(other.m_key);
    }
    return *this;
}

LoginThrottle::Attempt::~Attempt()
{
    Settle(false);
}

void LoginThrottle::Attempt::Succeeded()
{
    Settle(true);
}

void LoginThrottle::Attempt::Settle(bool ok)
{
    // The pointer is cleared first, so the destructor after Succeeded does nothing. The throttle
    // must outlive its attempts.
    if (m_throttle)
        std::exchange(m_throttle, nullptr)->Settle(m_key, ok);
}

// 1, 2, 4 ... seconds from the fifth failure on, at most kMaxPauseSeconds.
int LoginThrottle::PauseSeconds(int failures)
{
    // 5 failures give 1 s, 8 give 8 s, and 14 give 512, cut to 300. The clamp keeps the shift
    // within int.
    int shift = std::clamp(failures - kFreeFailures, 0, 16);
    return std::min(1 << shift, kMaxPauseSeconds);
}

LoginThrottle::Attempt LoginThrottle::Try(const std::string& key, int* waitSeconds)
{
    std::lock_guard lock(m_mutex);
    const auto now = Now();
    if (m_entries.size() >= kMaxEntries) {
        // Names neither held nor being checked carry little; keep the table small.
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.checking == 0 && it->second.pausedUntil <= now ? m_entries.erase(it) : std::next(it);
    }
    Entry& e = m_entries[key];
    int wait = 0;
    if (now < e.pausedUntil) {
        auto left = std::chrono::duration_cast<std::chrono::seconds>(e.pausedUntil - now).count();
        // The cast drops fractions, so one is added: 2.4 s left is told as 3.
        wait = static_cast<int>(std::max<long long>(1, left + 1));
    } else {
        // Before the first pause the free failures, after each pause one more try.
        const int free = std::max(kFreeFailures - e.failures, 1);
        if (e.checking < free) {
            ++e.checking;
            return Attempt(this, key);
        }
        // Every place is being checked: if they all fail, this pause follows.
        wait = PauseSeconds(e.failures + e.checking);
    }
    if (waitSeconds)
        *waitSeconds = wait;
    return Attempt();
}

void LoginThrottle::Settle(const std::string& key, bool ok)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return;
    Entry& e = it->second;
    e.checking = std::max(e.checking - 1, 0);
    if (ok) {
        e.failures = 0;
        e.pausedUntil = {};
    } else if (++e.failures >= kFreeFailures) {
        e.pausedUntil = Now() + std::chrono::seconds(PauseSeconds(e.failures));
    }
    // A success while other checks run keeps the entry, since they still have to settle.
    if (e.failures == 0 && e.checking == 0)
        m_entries.erase(it);
}

}  // namespace msbd
