#pragma once
// Slows down guessing: after a few wrong passwords (or mail addresses) for one
// operator name, further checks for that name are refused for a growing pause.
// An attempt takes its place before the check runs, so parallel attempts cannot
// get more checks than the free ones.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace msbd {

class LoginThrottle {
public:
    static constexpr int kFreeFailures = 5;
    static constexpr int kMaxPauseSeconds = 300;

    // One admitted check of a name. It counts as a failure unless Succeeded() is
    // called, so a check that ends early still uses its place.
    class Attempt {
    public:
        Attempt() = default;
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&& other) noexcept;
        ~Attempt();
        explicit operator bool() const { return m_throttle != nullptr; }
        void Succeeded();

    private:
        friend class LoginThrottle;
        Attempt(LoginThrottle* throttle, std::string key) : m_throttle(throttle), m_key(std::move(key)) {}
        void Settle(bool ok);

        LoginThrottle* m_throttle = nullptr;
        std::string m_key;
    };

    // An admitted attempt, or an empty one while the name is held or its remaining
    // attempts are all being checked; waitSeconds then tells how long to wait.
    Attempt Try(const std::string& key, int* waitSeconds = nullptr);

    // For tests: how the clock reads.
    using Clock = std::chrono::steady_clock;
    void SetNowForTest(Clock::time_point now) { m_testNow = now; m_useTestNow = true; }

private:
    struct Entry {
        int failures = 0;
        int checking = 0;  // admitted attempts not settled yet
        Clock::time_point pausedUntil{};
    };
    Clock::time_point Now() const { return m_useTestNow ? m_testNow : Clock::now(); }
    static int PauseSeconds(int failures);
    void Settle(const std::string& key, bool ok);

    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
    bool m_useTestNow = false;
    Clock::time_point m_testNow{};
};

}  // namespace msbd
