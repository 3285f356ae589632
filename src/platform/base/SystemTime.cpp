// SYSTEMTIME readers of the wall clock and the tick counters.
#include "TimeParts.h"

#include <chrono>

namespace platform::detail {

// Fills SYSTEMTIME from broken-down time and reads the clocks. GetLocalTime and GetSystemTime
// differ only in the conversion function they hand to ReadClock, which ends in SystemTimeFromTm.
// The tick functions use the steady clock instead, so changes to the wall clock do not disturb
// them.
bool SystemTimeFromTm(const std::tm& tm, WORD milliseconds, SYSTEMTIME& st)
{
    const long long year = static_cast<long long>(tm.tm_year) + 1900;
    if (year < 1601 || year > 30827)
        return false;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = milliseconds;
    return true;
}

} // namespace platform::detail

namespace {

void ReadClock(SYSTEMTIME* st, std::tm* (*convert)(const std::time_t*, std::tm*))
{
    if (!st)
        return;
    const auto now = std::chrono::system_clock::now();
    // The clock is read once and then split, so seconds and milliseconds belong to the same
    // instant: 5123 ms gives 5 and 123.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (convert(&seconds, &tm))
        platform::detail::SystemTimeFromTm(tm, static_cast<WORD>(ms % 1000), *st);
}

} // namespace

void GetLocalTime(SYSTEMTIME* st) { ReadClock(st, &localtime_r); }

void GetSystemTime(SYSTEMTIME* st) { ReadClock(st, &gmtime_r); }

ULONGLONG GetTickCount64()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

// The cast keeps the low bits; a 32-bit DWORD wraps after 4294967296 ms, about 49.7 days, so
// compare ticks by unsigned subtraction.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }
