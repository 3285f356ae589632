#pragma once
// Slows down guessing: after a few wrong passwords (or mail addresses) for one
// operator name, further checks for that name are refused for a growing pause.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace msbd {

class LoginThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr int kMaxPauseSeconds = 300;

    // False while the name is paused; waitSeconds then tells how long.
    bool Allowed(const std::string& key, int* waitSeconds = nullptr);
    void Failed(const std::string& key);
    void Succeeded(const std::string& key);

    // For tests: how the clock reads.
    using Clock = std::chrono::steady_clock;
    void SetNowForTest(Clock::time_point now) { m_testNow = now; m_useTestNow = true; }

private:
    struct Entry {
        int failures = 0;
        Clock::time_point pausedUntil{};
    };
    Clock::time_point Now() const { return m_useTestNow ? m_testNow : Clock::now(); }

    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    bool m_useTestNow = false;
    Clock::time_point m_testNow{};
};

}  // namespace msbd
