#include "server/LoginThrottle.h"

#include <algorithm>

namespace msbd {

bool LoginThrottle::Allowed(const std::string& key, int* waitSeconds)
{
    std::lock_guard lock(m_mutex);
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return true;
    auto now = Now();
    if (now >= it->second.pausedUntil)
        return true;
    if (waitSeconds) {
        auto left = std::chrono::duration_cast<std::chrono::seconds>(it->second.pausedUntil - now).count();
        *waitSeconds = static_cast<int>(std::max<long long>(1, left + 1));
    }
    return false;
}

void LoginThrottle::Failed(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    if (m_entries.size() > 10000) {
        // Names that are not paused carry little; keep the table small.
        auto now = Now();
        for (auto it = m_entries.begin(); it != m_entries.end();)
            it = it->second.pausedUntil <= now ? m_entries.erase(it) : std::next(it);
    }
    Entry& e = m_entries[key];
    ++e.failures;
    if (e.failures >= kFreeFailures) {
        // 1, 2, 4 ... seconds, at most kMaxPauseSeconds.
        int shift = std::min(e.failures - kFreeFailures, 16);
        int pause = std::min(1 << shift, kMaxPauseSeconds);
        e.pausedUntil = Now() + std::chrono::seconds(pause);
    }
}

void LoginThrottle::Succeeded(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    m_entries.erase(key);
}

}  // namespace msbd
