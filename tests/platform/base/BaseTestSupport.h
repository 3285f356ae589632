// Shared helpers of the base module's tests: a scoped time zone and readable CStrings.
#pragma once

#include <platform/CString.h>
#include <platform/CodePage.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

// Sets TZ for the scope (POSIX rules, so no zone files are needed) and restores it.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_old;
};

inline constexpr const char* kChinaZone = "CST-8";
inline constexpr const char* kNewYorkZone = "EST5EDT,M3.2.0,M11.1.0";

inline void PrintTo(const CString& s, std::ostream* os) { *os << '"' << platform::WideToUtf8(s.str()) << '"'; }
