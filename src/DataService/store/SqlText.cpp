/*
 * Builds and checks the text values that go into SQL: search patterns, local time stamps, random
 * ids and calendar days. NormalizeDay is the strict entry for a day typed or received as text: it
 * trims, reads the parts, checks them against the calendar and hands the rest to IsTimeOfDay.
 * DayAfter expects the form that NormalizeDay returns and shares DaysInMonth with it. Nothing is
 * kept between calls except one random generator per thread.
 */
#include "store/SqlText.h"

#include <cryptopp/osrng.h>

#include <cctype>
#include <cstdio>
#include <ctime>

namespace msbd {

std::string LikeContains(std::string_view text)
{
    std::string out = "%";
    for (char c : text) {
        // The backslash needs escaping too, or it would escape the character after it. "50%"
        // becomes "%50\%%"; an empty text becomes "%%", which matches any text.
        if (c == '%' || c == '_' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '%';
    return out;
}

namespace {
std::string LocalTime(const char* format)
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The longer stamp needs 20 bytes with its terminator. strftime leaves the buffer unspecified
    // when the result does not fit, so a longer format needs a larger buffer.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &tm);
    return buffer;
}
}  // namespace

std::string NowStamp()
{
    return LocalTime("%Y-%m-%d %H:%M:%S");
}

std::string Today()
{
    return LocalTime("%Y-%m-%d");
}

std::string NewGuid()
{
    static const char digits[] = "0123456789abcdef";
    unsigned char bytes[16];
    // One generator per thread avoids a lock, and it is seeded only on the thread's first call.
    thread_local CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(bytes, sizeof bytes);
    std::string out;
    for (unsigned char b : bytes) {
        // High half first: the byte 0x3f gives "3f", so 16 bytes give 32 digits without dashes.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool SameIdentifier(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

namespace {

bool LeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1 to 12, since it indexes the table unchecked; both callers test the month first.
int DaysInMonth(int y, int m)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// Reads 1 to 2 digits at t[*i]; false when there are none or more.
bool ReadTwoDigits(std::string_view t, std::size_t* i, int* out)
{
    int n = 0, digits = 0;
    while (*i < t.size() && t[*i] >= '0' && t[*i] <= '9') {
        if (++digits > 2)
            return false;
        n = n * 10 + (t[*i] - '0');
        ++*i;
    }
    *out = n;
    return digits > 0;
}

// A time of day after the date: H:MM, H:MM:SS or H:MM:SS.fff, each part in range.
bool IsTimeOfDay(std::string_view t)
{
    std::size_t i = 0;
    int h = 0, m = 0, s = 0;
    // The length test stands before t[i++], so "10" alone fails without reading past the end.
    if (!ReadTwoDigits(t, &i, &h) || h > 23 || i >= t.size() || t[i++] != ':')
        return false;
    if (!ReadTwoDigits(t, &i, &m) || m > 59)
        return false;
    if (i == t.size())
        return true;
    if (t[i++] != ':' || !ReadTwoDigits(t, &i, &s) || s > 59)
        return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (i == t.size())
            return false;
        for (; i < t.size(); ++i)
            if (t[i] < '0' || t[i] > '9')
                return false;
    }
    // Anything left over refuses the text, such as the "Z" of "10:30:00Z".
    return i == t.size();
}

}  // namespace

std::optional<std::string> NormalizeDay(std::string_view text)
{
    const std::string t = Trim(text);
    if (t.empty())
        return std::string();
    // "2026-2-5 9:05" gives the parts 2026, 2 and 5 and stops at the blank at i = 8; "9:05" then
    // passes as a time and the result is "2026-02-05".
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    size_t i = 0;
    for (; i < t.size() && part < 3; ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            // The digit limit also keeps the numbers far from overflow.
            if (++digits[part] > (part == 0 ? 4 : 2))
                return std::nullopt;
            parts[part] = parts[part] * 10 + (c - '0');
        } else if (c == '-' && part < 2 && digits[part] > 0) {
            ++part;
        } else {
            break;
        }
    }
    // digits[1] needs no test, because the second dash is accepted only after a month digit.
    if (part != 2 || digits[0] != 4 || digits[2] == 0 || (i < t.size() && t[i] != ' ' && t[i] != 'T'))
        return std::nullopt;
    // Real calendar days of the years the books can hold.
    if (parts[0] < kFirstYear || parts[0] > kLastYear || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 ||
        parts[2] > DaysInMonth(parts[0], parts[1]))
        return std::nullopt;
    // A separator with nothing behind it, as in "2026-12-05T", fails here because an empty time is
    // refused.
    if (i < t.size() && !IsTimeOfDay(std::string_view(t).substr(i + 1)))
        return std::nullopt;
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", parts[0], parts[1], parts[2]);
    return std::string(out);
}

std::string DayAfter(std::string_view day)
{
    int y = 0, m = 0, d = 0;
    // Text that does not parse comes back unchanged. The copy gives sscanf the terminator a
    // string_view may lack.
    if (std::sscanf(std::string(day).c_str(), "%4d-%2d-%2d", &y, &m, &d) != 3 || m < 1 || m > 12)
        return std::string(day);
    // "2023-12-31" makes d 32, so d becomes 1, m becomes 13 and then 1, and y becomes 2024.
    if (++d > DaysInMonth(y, m)) {
        d = 1;
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", y, m, d);
    return out;
}

std::string Trim(std::string_view text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r' || text[begin] == '\n'))
        ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace msbd
