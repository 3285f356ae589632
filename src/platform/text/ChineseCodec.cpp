// Code pages 936 and 54936 through glibc iconv ("GBK" is the same table as "CP936"
// there), with Windows' private-use codes of 936 added from a table.
#include "Codecs.h"

#include <iconv.h>

#include <bit>
#include <cerrno>

namespace platform::codec {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// iconv descriptors keep state and must not be shared between threads, so every
// thread opens its own on first use and keeps them until it ends.
class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    // Leaves the slots usable: a later destructor of the same thread that still
    // converts text opens a descriptor again instead of using a closed one.
    ~ConverterCache()
    {
        for (iconv_t& cd : m_converters) {
            if (cd != kNoConverter)
                iconv_close(cd);
            cd = kNoConverter;
        }
    }

    iconv_t Get(Chinese page, bool decode)
    {
        const int index = (page == Chinese::Gb18030 ? 2 : 0) + (decode ? 1 : 0);
        iconv_t& cd = m_converters[index];
        if (cd == kNoConverter && !m_failed[index]) {
            const char* name = page == Chinese::Gb18030 ? "GB18030" : "GBK";
            cd = decode ? iconv_open(kUtf16, name) : iconv_open(name, kUtf16);
            m_failed[index] = cd == kNoConverter;
        } else if (cd != kNoConverter) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        return cd;
    }

private:
    iconv_t m_converters[4] = {kNoConverter, kNoConverter, kNoConverter, kNoConverter};
    bool m_failed[4] = {};
};

thread_local ConverterCache t_converters;

bool IsLead(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool IsTrail(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE); }
bool IsFourByteDigit(unsigned char b) { return b >= 0x30 && b <= 0x39; }

// The codes of 936 that Windows maps to the private use area and glibc's GBK
// leaves out: the three user-defined areas, then the gaps of GBK, numbered in
// this order from U+E000 (U+E000-U+E765 and U+E766-U+E864).
struct PrivateArea {
    unsigned char leadFirst, leadLast, trailFirst, trailLast;
};
constexpr PrivateArea kPrivateAreas[] = {
    {0xAA, 0xAF, 0xA1, 0xFE}, {0xF8, 0xFE, 0xA1, 0xFE}, {0xA1, 0xA7, 0x40, 0xA0},
    {0xA2, 0xA2, 0xAB, 0xB0}, {0xA2, 0xA2, 0xE3, 0xE4}, {0xA2, 0xA2, 0xEF, 0xF0}, {0xA2, 0xA2, 0xFD, 0xFE},
    {0xA4, 0xA4, 0xF4, 0xFE}, {0xA5, 0xA5, 0xF7, 0xFE}, {0xA6, 0xA6, 0xB9, 0xC0}, {0xA6, 0xA6, 0xD9, 0xDF},
    {0xA6, 0xA6, 0xEC, 0xED}, {0xA6, 0xA6, 0xF3, 0xF3}, {0xA6, 0xA6, 0xF6, 0xFE}, {0xA7, 0xA7, 0xC2, 0xD0},
    {0xA7, 0xA7, 0xF2, 0xFE}, {0xA8, 0xA8, 0x96, 0xA0}, {0xA8, 0xA8, 0xBC, 0xBC}, {0xA8, 0xA8, 0xBF, 0xBF},
    {0xA8, 0xA8, 0xC1, 0xC4}, {0xA8, 0xA8, 0xEA, 0xFE}, {0xA9, 0xA9, 0x58, 0x58}, {0xA9, 0xA9, 0x5B, 0x5B},
    {0xA9, 0xA9, 0x5D, 0x5F}, {0xA9, 0xA9, 0x89, 0x95}, {0xA9, 0xA9, 0x97, 0xA3}, {0xA9, 0xA9, 0xF0, 0xFE},
    {0xD7, 0xD7, 0xFA, 0xFE}, {0xFE, 0xFE, 0x50, 0xA0},
};
constexpr char16_t kPrivateFirst = 0xE000;

// Trail bytes never include 0x7F.
int TrailCount(const PrivateArea& a) { return a.trailLast - a.trailFirst + 1 - (a.trailFirst <= 0x7F && a.trailLast >= 0x7F); }
int TrailIndex(const PrivateArea& a, unsigned char t) { return t - a.trailFirst - (a.trailFirst < 0x7F && t > 0x7F); }
int AreaSize(const PrivateArea& a) { return (a.leadLast - a.leadFirst + 1) * TrailCount(a); }

char16_t PrivateToWide(unsigned char lead, unsigned char trail)
{
    int base = kPrivateFirst;
    for (const PrivateArea& a : kPrivateAreas) {
        if (lead >= a.leadFirst && lead <= a.leadLast && trail >= a.trailFirst && trail <= a.trailLast && trail != 0x7F)
            return static_cast<char16_t>(base + (lead - a.leadFirst) * TrailCount(a) + TrailIndex(a, trail));
        base += AreaSize(a);
    }
    return 0;
}

bool WideToPrivate(char16_t c, std::string& out)
{
    int base = kPrivateFirst;
    for (const PrivateArea& a : kPrivateAreas) {
        const int size = AreaSize(a);
        if (c >= base && c < base + size) {
            const int offset = c - base;
            const int count = TrailCount(a);
            int trail = a.trailFirst + offset % count;
            if (a.trailFirst <= 0x7F && trail >= 0x7F)
                ++trail;
            out.push_back(static_cast<char>(a.leadFirst + offset / count));
            out.push_back(static_cast<char>(trail));
            return true;
        }
        base += size;
    }
    return false;
}

// How many bytes the undecodable character at p spans: a lead byte takes a
// well-formed trail with it; anything else is one byte.
std::size_t BadLength(Chinese page, const unsigned char* p, std::size_t left)
{
    if (!IsLead(p[0]) || left < 2)
        return 1;
    if (IsTrail(p[1]))
        return 2;
    if (page == Chinese::Gb18030 && left >= 4 && IsFourByteDigit(p[1]) && IsLead(p[2]) && IsFourByteDigit(p[3]))
        return 4;
    return 1;
}

} // namespace

bool DecodeChinese(Chinese page, std::string_view in, std::u16string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    std::size_t left = in.size();
    out.reserve(out.size() + left);
    bool clean = true;
    while (left > 0) {
        if (*p < 0x80) {
            out.push_back(*p);
            ++p;
            --left;
            continue;
        }
        // Every byte gives at most one UTF-16 unit (a four-byte form at most two).
        const std::size_t before = out.size();
        out.resize(before + left);
        char* inPtr = reinterpret_cast<char*>(const_cast<unsigned char*>(p));
        std::size_t inLeft = left;
        char* outPtr = reinterpret_cast<char*>(out.data() + before);
        std::size_t outLeft = left * sizeof(char16_t);
        const iconv_t cd = t_converters.Get(page, true);
        const bool done = cd != kNoConverter && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        out.resize(before + (left * sizeof(char16_t) - outLeft) / sizeof(char16_t));
        p = reinterpret_cast<const unsigned char*>(inPtr);
        left = inLeft;
        if (done)
            break;
        const std::size_t bad = BadLength(page, p, left);
        const char16_t privateUse = page == Chinese::Gbk936 && bad == 2 ? PrivateToWide(p[0], p[1]) : 0;
        if (privateUse) {
            out.push_back(privateUse);
        } else {
            out.push_back(kReplacement);
            clean = false;
        }
        p += bad;
        left -= bad;
    }
    return clean;
}

void EncodeChinese(Chinese page, std::u16string_view in, std::string& out, std::string_view defaultChar,
                   bool& usedDefault)
{
    const char16_t* p = in.data();
    std::size_t left = in.size();
    out.reserve(out.size() + left * 2);
    while (left > 0) {
        if (*p < 0x80) {
            out.push_back(static_cast<char>(*p));
            ++p;
            --left;
            continue;
        }
        // At most four bytes per UTF-16 unit (54936 writes four bytes for many BMP characters).
        const std::size_t before = out.size();
        out.resize(before + left * 4);
        char* inPtr = reinterpret_cast<char*>(const_cast<char16_t*>(p));
        std::size_t inLeft = left * sizeof(char16_t);
        char* outPtr = out.data() + before;
        std::size_t outLeft = left * 4;
        const iconv_t cd = t_converters.Get(page, false);
        const bool done = cd != kNoConverter && iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
        out.resize(before + left * 4 - outLeft);
        p = reinterpret_cast<const char16_t*>(inPtr);
        left = inLeft / sizeof(char16_t);
        if (done)
            break;
        // The unit at p has no form in the page; a surrogate pair gives two default characters.
        if (!(page == Chinese::Gbk936 && WideToPrivate(*p, out))) {
            out.append(defaultChar);
            usedDefault = true;
        }
        ++p;
        --left;
    }
}

} // namespace platform::codec
