// The wide C runtime functions over char16_t text.
#include <platform/CRuntime.h>

#include "CLocale.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace platform {

// A null text counts as empty.
std::size_t StrLen16(const char16_t* text)
{
    return text ? std::char_traits<char16_t>::length(text) : 0;
}

// The terminator is not a space, so loops that skip spaces stop at the end of the text.
bool IsSpace16(char16_t c)
{
    if (c == ' ' || (c >= 9 && c <= 13))
        return true;
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029
           || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Copies at most count characters of src to dst + offset and terminates the result; size is the
// whole buffer in characters, terminator included. On failure dst is emptied from its start, not
// from offset, so a failed append also loses the text that was there.
template <typename T>
errno_t BoundedCopy(T* dst, std::size_t size, std::size_t offset, const T* src, std::size_t count, bool truncate)
{
    if (!dst || size == 0)
        return EINVAL;
    // Concatenate ends up here with offset equal to size when dst has no terminator.
    if (!src || offset >= size) {
        dst[0] = 0;
        return EINVAL;
    }
    std::size_t length = 0;
    // count is tested first, so src needs no terminator if it holds count characters.
    while (length < count && src[length])
        ++length;
    // One place is kept for the terminator: size 8 and offset 5 leave room for 2 characters.
    const std::size_t room = size - 1 - offset;
    if (length > room) {
        if (!truncate) {
            dst[0] = 0;
            return ERANGE;
        }
        // move, unlike copy, allows source and target to overlap.
        std::char_traits<T>::move(dst + offset, src, room);
        dst[size - 1] = 0;
        return STRUNCATE;
    }
    std::char_traits<T>::move(dst + offset, src, length);
    dst[offset + length] = 0;
    return 0;
}

// The template's body is in this source file, so other files can link only to the instances made
// here.
template errno_t BoundedCopy<char>(char*, std::size_t, std::size_t, const char*, std::size_t, bool);
template errno_t BoundedCopy<char16_t>(char16_t*, std::size_t, std::size_t, const char16_t*, std::size_t, bool);

} // namespace platform

namespace {

// 99 is above every base up to 36, so any other character, the terminator included, ends a run of
// digits.
int DigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'Z')
        return c - u'A' + 10;
    return 99;
}

// strtoull's reading: white space, sign, "0x" for base 16 or 0, digits. The
// magnitude saturates at ULLONG_MAX; the sign is returned apart.
struct ParsedInteger {
    unsigned long long magnitude = 0;
    bool negative = false;
    bool overflow = false;
};

ParsedInteger ParseInteger(const char16_t* text, char16_t** end, int base)
{
    ParsedInteger r;
    // Set before anything is parsed, so text without a number reports that nothing was consumed.
    if (end)
        *end = const_cast<char16_t*>(text);
    if (!text || base < 0 || base == 1 || base > 36)
        return r;
    const char16_t* p = text;
    while (platform::IsSpace16(*p))
        ++p;
    if (*p == u'+' || *p == u'-')
        r.negative = *p++ == u'-';
    // The prefix counts only when a hex digit follows: "0xg" reads as 0 and ends at the 'x'.
    if ((base == 0 || base == 16) && p[0] == u'0' && (p[1] == u'x' || p[1] == u'X') && DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = p[0] == u'0' ? 8 : 10;
    }
    const char16_t* digits = p;
    const unsigned long long limit = std::numeric_limits<unsigned long long>::max();
    for (int d; (d = DigitValue(*p)) < base; ++p) {
        // Tests before multiplying, so the product cannot wrap. In base 10, 1844674407370955161
        // can still take the digit 5 but not 6. After an overflow the remaining digits are still
        // passed over, so end lands behind the whole number; the callers then go by the flag, not
        // the magnitude.
        if (r.magnitude > (limit - static_cast<unsigned>(d)) / static_cast<unsigned>(base))
            r.overflow = true;
        else
            r.magnitude = r.magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(d);
    }
    // A sign alone is no number, so the fresh result also drops negative.
    if (p == digits)
        return ParsedInteger{};
    if (end)
        *end = const_cast<char16_t*>(p);
    return r;
}

// A signed result within [min, max], saturating as the runtime does.
long long ToSigned(const ParsedInteger& r, long long min, long long max)
{
    // The negative side reaches one further: for a 32-bit type, 2147483648 is allowed after '-'
    // but not without it.
    const unsigned long long maxMagnitude = r.negative ? static_cast<unsigned long long>(max) + 1
                                                       : static_cast<unsigned long long>(max);
    if (r.overflow || r.magnitude > maxMagnitude) {
        errno = ERANGE;
        return r.negative ? min : max;
    }
    // The negation is done unsigned because the smallest value has no positive counterpart.
    return r.negative ? static_cast<long long>(0 - r.magnitude) : static_cast<long long>(r.magnitude);
}

// An unsigned result: a '-' negates it (wrapping), as strtoul does.
unsigned long long ToUnsigned(const ParsedInteger& r, unsigned long long max)
{
    if (r.overflow || r.magnitude > max) {
        errno = ERANGE;
        return max;
    }
    // max has all its bits set, so the mask cuts to the type's width: "-1" with a 32-bit max gives
    // 4294967295.
    const unsigned long long v = r.negative ? 0 - r.magnitude : r.magnitude;
    return v & max;
}

// May accept more than a number needs, since strtod_l finds the real end. It accepts only ASCII,
// which lets wcstod narrow each character without loss.
bool IsNumberChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'.' || c == u'+'
           || c == u'-' || c == u'(' || c == u')' || c == u'_';
}

template <typename I>
long long SignedOf(const char16_t* text, char16_t** end, int base)
{
    return ToSigned(ParseInteger(text, end, base), std::numeric_limits<I>::min(), std::numeric_limits<I>::max());
}

template <typename I>
errno_t IntegerToText(I value, char16_t* buffer, std::size_t size, int radix)
{
    if (!buffer || size == 0)
        return EINVAL;
    // Leaves an empty string behind if the radix is bad or the number does not fit.
    buffer[0] = 0;
    if (radix < 2 || radix > 36)
        return EINVAL;
    // The runtime writes a sign only in radix 10; other radixes show the bits.
    const bool negative = std::is_signed_v<I> && radix == 10 && value < 0;
    using U = std::make_unsigned_t<I>;
    // Negated as unsigned, so the smallest value works too: -2147483648 becomes 2147483648.
    U v = negative ? static_cast<U>(0 - static_cast<U>(value)) : static_cast<U>(value);
    // The longest case is 64 binary digits of a 64-bit value; the sign appears only in radix 10,
    // which needs far fewer.
    char16_t digits[72];
    std::size_t n = 0;
    // Runs at least once, so 0 gives "0". The digits come out lowest first and are turned round
    // below.
    do {
        const unsigned d = static_cast<unsigned>(v % static_cast<U>(radix));
        digits[n++] = static_cast<char16_t>(d < 10 ? u'0' + d : u'a' + d - 10);
        v /= static_cast<U>(radix);
    } while (v);
    if (negative)
        digits[n++] = u'-';
    // "-12" needs a size of 4, terminator included.
    if (n + 1 > size)
        return ERANGE;
    for (std::size_t k = 0; k < n; ++k)
        buffer[k] = digits[n - 1 - k];
    buffer[n] = 0;
    return 0;
}

// Compares code units by value, without regard to language. Null counts as empty, and a count of 0
// makes any two texts equal. The result is -1, 0 or 1.
int CompareOrdinal(const char16_t* a, const char16_t* b, std::size_t count, bool foldCase)
{
    static const char16_t empty[1] = {0};
    a = a ? a : empty;
    b = b ? b : empty;
    for (std::size_t i = 0; i < count; ++i) {
        const int x = foldCase ? platform::ToLowerAscii16(a[i]) : a[i];
        const int y = foldCase ? platform::ToLowerAscii16(b[i]) : b[i];
        if (x != y)
            return x < y ? -1 : 1;
        // Both texts end here, as x equals y; going on would read past their terminators.
        if (x == 0)
            break;
    }
    return 0;
}

} // namespace

int _wtoi(const char16_t* text) { return static_cast<int>(SignedOf<int>(text, nullptr, 10)); }
LONG _wtol(const char16_t* text) { return static_cast<LONG>(SignedOf<LONG>(text, nullptr, 10)); }
long long _wtoi64(const char16_t* text) { return SignedOf<long long>(text, nullptr, 10); }
double _wtof(const char16_t* text) { return wcstod(text, nullptr); }

LONG wcstol(const char16_t* text, char16_t** end, int base) { return static_cast<LONG>(SignedOf<LONG>(text, end, base)); }
long long _wcstoi64(const char16_t* text, char16_t** end, int base) { return SignedOf<long long>(text, end, base); }

ULONG wcstoul(const char16_t* text, char16_t** end, int base)
{
    // Out of range gives the largest value and sets errno to ERANGE, even after a '-'.
    return static_cast<ULONG>(ToUnsigned(ParseInteger(text, end, base), std::numeric_limits<ULONG>::max()));
}

unsigned long long _wcstoui64(const char16_t* text, char16_t** end, int base)
{
    return ToUnsigned(ParseInteger(text, end, base), std::numeric_limits<unsigned long long>::max());
}

double wcstod(const char16_t* text, char16_t** end)
{
    if (end)
        *end = const_cast<char16_t*>(text);
    if (!text)
        return 0.0;
    const char16_t* p = text;
    while (platform::IsSpace16(*p))
        ++p;
    // Hand the characters a number can hold (digits, sign, point, exponent,
    // hex digits, "inf", "nan(...)") to strtod in the "C" locale.
    std::string ascii;
    for (const char16_t* q = p; IsNumberChar(*q); ++q)
        ascii += static_cast<char>(*q);
    char* stop = nullptr;
    const double v = strtod_l(ascii.c_str(), &stop, platform::CNumericLocale());
    // ascii holds one char for each character from p on, so the distance carries over: "1.5abc" is
    // handed over whole, strtod_l stops after 3, and end becomes p + 3.
    const std::size_t used = static_cast<std::size_t>(stop - ascii.c_str());
    // end still points at text here, before any white space that was skipped.
    if (used == 0)
        return 0.0;
    if (end)
        *end = const_cast<char16_t*>(p + used);
    return v;
}

errno_t _itow_s(int value, char16_t* buffer, std::size_t size, int radix) { return IntegerToText(value, buffer, size, radix); }
errno_t _ltow_s(LONG value, char16_t* buffer, std::size_t size, int radix) { return IntegerToText(value, buffer, size, radix); }
errno_t _i64tow_s(long long value, char16_t* buffer, std::size_t size, int radix) { return IntegerToText(value, buffer, size, radix); }
errno_t _ui64tow_s(unsigned long long value, char16_t* buffer, std::size_t size, int radix) { return IntegerToText(value, buffer, size, radix); }

std::size_t wcslen(const char16_t* text) { return platform::StrLen16(text); }
int wcscmp(const char16_t* a, const char16_t* b) { return CompareOrdinal(a, b, SIZE_MAX, false); }
int wcsncmp(const char16_t* a, const char16_t* b, std::size_t count) { return CompareOrdinal(a, b, count, false); }
int _wcsicmp(const char16_t* a, const char16_t* b) { return CompareOrdinal(a, b, SIZE_MAX, true); }
int _wcsnicmp(const char16_t* a, const char16_t* b, std::size_t count) { return CompareOrdinal(a, b, count, true); }

const char16_t* wcsstr(const char16_t* text, const char16_t* sub)
{
    if (!text || !sub)
        return nullptr;
    // An empty sub is found at position 0, so the result is then text itself.
    const std::u16string_view haystack(text);
    const auto pos = haystack.find(std::u16string_view(sub));
    return pos == haystack.npos ? nullptr : text + pos;
}

char16_t* wcsstr(char16_t* text, const char16_t* sub)
{
    // The cast picks the const overload; without it this function would call itself.
    return const_cast<char16_t*>(wcsstr(static_cast<const char16_t*>(text), sub));
}

// As in C, the terminator itself can be found.
const char16_t* wcschr(const char16_t* text, char16_t c)
{
    if (!text)
        return nullptr;
    for (;; ++text) {
        if (*text == c)
            return text;
        if (!*text)
            return nullptr;
    }
}

char16_t* wcschr(char16_t* text, char16_t c) { return const_cast<char16_t*>(wcschr(static_cast<const char16_t*>(text), c)); }

const char16_t* wcsrchr(const char16_t* text, char16_t c)
{
    if (!text)
        return nullptr;
    const char16_t* found = nullptr;
    for (;; ++text) {
        // Compared before the end test, so searching for 0 finds the terminator.
        if (*text == c)
            found = text;
        if (!*text)
            return found;
    }
}

char16_t* wcsrchr(char16_t* text, char16_t c) { return const_cast<char16_t*>(wcsrchr(static_cast<const char16_t*>(text), c)); }

// Text that does not fit is not cut: dst becomes empty and the result is ERANGE.
errno_t wcscpy_s(char16_t* dst, std::size_t size, const char16_t* src) { return platform::BoundedCopy(dst, size, 0, src, SIZE_MAX, false); }
errno_t strcpy_s(char* dst, std::size_t size, const char* src) { return platform::BoundedCopy(dst, size, 0, src, SIZE_MAX, false); }

errno_t wcsncpy_s(char16_t* dst, std::size_t size, const char16_t* src, std::size_t count)
{
    // Only _TRUNCATE allows cutting. For "hello" and size 4, it gives "hel" and STRUNCATE, a count
    // of 3 gives "hel" and 0, and a count of 4 gives ERANGE and an empty dst.
    return platform::BoundedCopy(dst, size, 0, src, count, count == _TRUNCATE);
}

errno_t strncpy_s(char* dst, std::size_t size, const char* src, std::size_t count)
{
    return platform::BoundedCopy(dst, size, 0, src, count, count == _TRUNCATE);
}

namespace {

template <typename T>
errno_t Concatenate(T* dst, std::size_t size, const T* src)
{
    if (!dst || size == 0)
        return EINVAL;
    std::size_t used = 0;
    // The search stays within size, so a dst without a terminator gives used equal to size, which
    // BoundedCopy rejects with EINVAL.
    while (used < size && dst[used])
        ++used;
    return platform::BoundedCopy(dst, size, used, src, SIZE_MAX, false);
}

} // namespace

errno_t wcscat_s(char16_t* dst, std::size_t size, const char16_t* src) { return Concatenate(dst, size, src); }
errno_t strcat_s(char* dst, std::size_t size, const char* src) { return Concatenate(dst, size, src); }
