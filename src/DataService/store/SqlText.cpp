#include "store/SqlText.h"

#include <cryptopp/osrng.h>

#include <cctype>
#include <ctime>

namespace msbd {

std::string LikeContains(std::string_view text)
{
    std::string out = "%";
    for (char c : text) {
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
    thread_local CryptoPP::AutoSeededRandomPool rng;
    rng.GenerateBlock(bytes, sizeof bytes);
    std::string out;
    for (unsigned char b : bytes) {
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
