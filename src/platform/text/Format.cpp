// The printf-style engine: parses the format, takes typed arguments, and lets the
// C library write the numbers (in the "C" locale, whatever Qt set).
#include <platform/CodePage.h>
#include <platform/Format.h>

#include "CLocale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

namespace {

using Kind = FormatArg::Kind;

// Widths and precisions beyond this are kept to it, so a wild '*' argument
// cannot ask for gigabytes.
constexpr int kMaxField = 1 << 16;

// Expands a format in one walk by FormatAny: literal text is copied, ParseSpec reads each
// conversion into a Spec, and AppendConversion writes it. One ArgReader hands out the arguments in
// order, so star widths and precisions must be taken before the value they belong to. Each
// argument carries its own kind, and values are read by that kind instead of by what the format
// claims. Numbers go to snprintf with a rebuilt specification, while characters, text and pointers
// are padded here.
enum class Length { None, Hh, H, L, Ll, I32, I64 };

// Starts fresh for each conversion. Precision -1 means none was given, which differs from 0: %f
// prints six decimals, %.0f prints none.
struct Spec {
    bool left = false, plus = false, space = false, zero = false, alt = false;
    int width = 0;
    int precision = -1;
    Length length = Length::None;
    bool wideModifier = false;   // l or w before c/s
    bool narrowModifier = false; // h before c/s
    char conversion = 0;
};

// The arguments in order; a missing one is null.
class ArgReader {
public:
    // Keeps a pointer to the caller's array, which must outlive the reader.
    ArgReader(const FormatArg* args, std::size_t count) : m_args(args), m_count(count) {}
    const FormatArg* Next() { return m_next < m_count ? &m_args[m_next++] : nullptr; }

private:
    const FormatArg* m_args;
    std::size_t m_count;
    std::size_t m_next = 0;
};

long long TruncateDouble(double d)
{
    if (std::isnan(d))
        return 0;
    // Casting an out-of-range double is undefined, so it is clamped first. As a double the
    // constant rounds to 2^63, one more than the largest long long, hence >= and not >.
    if (d >= 9223372036854775807.0)
        return std::numeric_limits<long long>::max();
    if (d <= -9223372036854775808.0)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(d);
}

// An argument read as an integer: its 64-bit pattern and how wide it is.
struct IntValue {
    unsigned long long bits = 0;
    int size = 4;
};

IntValue AsInteger(const FormatArg& a)
{
    switch (a.kind) {
    case Kind::Int:
    case Kind::UInt:
    case Kind::Char:
    case Kind::WideChar:
    case Kind::Pointer:
        return {a.u, a.size};
    case Kind::Double: {
        const long long v = TruncateDouble(a.d);
        // 3.9 becomes 3 with size 4, while 3e9 gets size 8. With size 4, WidenToConversion would
        // cut the larger value to 32 bits.
        const bool fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        return {static_cast<unsigned long long>(v), fits ? 4 : 8};
    }
    default:
        return {0, 4};
    }
}

double AsDouble(const FormatArg& a)
{
    switch (a.kind) {
    case Kind::Double:
        return a.d;
    case Kind::Int:
        // Reads the signed field, so -1 becomes -1.0 and not a huge positive number.
        return static_cast<double>(a.i);
    case Kind::UInt:
    case Kind::Char:
    case Kind::WideChar:
        return static_cast<double>(a.u);
    default:
        return 0.0;
    }
}

int TakeStarValue(ArgReader& reader)
{
    const FormatArg* a = reader.Next();
    if (!a)
        return 0;
    const long long v = static_cast<long long>(AsInteger(*a).bits);
    // Clamps the 64-bit value before it is narrowed to int. The limits are symmetric, so ParseSpec
    // can negate a negative width without overflow.
    return static_cast<int>(std::clamp<long long>(v, -kMaxField, kMaxField));
}

// The bits of the value at the width the conversion and the argument call for.
unsigned long long WidenToConversion(IntValue v, Length length, bool isSigned)
{
    // With no modifier, or with a single l, the size of the argument decides.
    int bits = v.size > 4 ? 64 : 32;
    switch (length) {
    case Length::Hh: bits = 8; break;
    case Length::H: bits = 16; break;
    case Length::I32: bits = 32; break;
    case Length::Ll:
    case Length::I64: bits = 64; break;
    default: break;
    }
    // Leaves before the mask is built, because shifting a 64-bit value by 64 is undefined.
    if (bits == 64)
        return v.bits;
    const unsigned long long mask = (1ull << bits) - 1;
    unsigned long long r = v.bits & mask;
    // Fills the upper bits with the sign: 0x1FF with hh keeps 0xFF, which becomes -1 for %d and
    // stays 255 for %u.
    if (isSigned && (r >> (bits - 1)))
        r |= ~mask;
    return r;
}

// "%-+ 0#<width>.<precision>" for the C library, without length and conversion.
std::string CSpecPrefix(const Spec& s, bool withPrecision)
{
    std::string out = "%";
    if (s.left) out += '-';
    if (s.plus) out += '+';
    if (s.space) out += ' ';
    if (s.zero) out += '0';
    if (s.alt) out += '#';
    // A width of 0 is left out, since after the flags it would be read as one more '0' flag.
    if (s.width > 0) out += std::to_string(s.width);
    if (withPrecision && s.precision >= 0) out += '.' + std::to_string(s.precision);
    return out;
}

template <typename V>
std::string CFormat(const std::string& spec, V value)
{
    // Has to live through both snprintf calls, so that the second writes the same text the first
    // one measured.
    CLocaleScope cLocale;
    char small[128];
    const int n = std::snprintf(small, sizeof small, spec.c_str(), value);
    if (n < 0)
        return {};
    // n does not count the terminator: 127 characters still fit in small, 128 do not. The second
    // pass gets n + 1 bytes, and the resize drops the zero again.
    if (static_cast<std::size_t>(n) < sizeof small)
        return std::string(small, static_cast<std::size_t>(n));
    std::string big(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), spec.c_str(), value);
    big.resize(static_cast<std::size_t>(n));
    return big;
}

std::string FormatInteger(const Spec& s, const FormatArg& a)
{
    const bool isSigned = s.conversion == 'd' || s.conversion == 'i';
    const unsigned long long bits = WidenToConversion(AsInteger(a), s.length, isSigned);
    // The value already has 64 bits, so the modifier is ll whatever the format said. %hd of 70000
    // is cut to 4464 before it gets here.
    const std::string spec = CSpecPrefix(s, true) + "ll" + s.conversion;
    if (isSigned)
        return CFormat(spec, static_cast<long long>(bits));
    return CFormat(spec, bits);
}

std::string FormatFloating(const Spec& s, const FormatArg& a)
{
    return CFormat(CSpecPrefix(s, true) + s.conversion, AsDouble(a));
}

std::string FormatPointer(const FormatArg& a)
{
    // Other kinds print as sixteen zeros. The caller applies the width through AppendPadded.
    const unsigned long long v = a.kind == Kind::Pointer || a.kind == Kind::Int || a.kind == Kind::UInt ? a.u : 0;
    return CFormat("%016llX", v);
}

template <typename C>
void AppendAscii(std::basic_string<C>& out, const std::string& text)
{
    // Copying byte by byte into UTF-16 works because the input is ASCII: number output in the "C"
    // locale, or "(null)".
    out.append(text.begin(), text.end());
}

void AppendCodePoint(std::u16string& out, unsigned long long cp)
{
    if (cp > 0xFFFF && cp <= 0x10FFFF) {
        // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
        // and 0xDE00.
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Text in the output's character type, converted through the ANSI page if need be.
template <typename C>
std::basic_string<C> ToOutput(std::u16string_view wide)
{
    if constexpr (std::is_same_v<C, char16_t>)
        return std::u16string(wide);
    else
        return ToBytes(wide, CP_ACP);
}

template <typename C>
std::basic_string<C> ToOutput(std::string_view narrow)
{
    if constexpr (std::is_same_v<C, char>)
        return std::string(narrow);
    else
        return ToWide(narrow, CP_ACP);
}

template <typename C>
std::basic_string<C> WideCharText(unsigned long long cp)
{
    std::u16string w;
    AppendCodePoint(w, cp);
    return ToOutput<C>(std::u16string_view(w));
}

template <typename C>
std::basic_string<C> NarrowCharText(unsigned long long byte)
{
    const char b = static_cast<char>(byte & 0xFF);
    return ToOutput<C>(std::string_view(&b, 1));
}

// %c: a character argument is what it is; an integer is a character of the
// format's own width unless the modifier says otherwise.
template <typename C>
bool CharText(const Spec& s, const FormatArg& a, std::basic_string<C>& text)
{
    switch (a.kind) {
    case Kind::WideChar:
        text = WideCharText<C>(a.u);
        return true;
    case Kind::Char:
        text = NarrowCharText<C>(a.u);
        return true;
    case Kind::Int:
    case Kind::UInt:
    case Kind::Double: {
        const unsigned long long v = AsInteger(a).bits;
        const bool ownWidth = s.conversion == 'c';
        // In a wide format an integer is wide for %c and narrow for %C; in a narrow format it is
        // the other way round. An l or w forces wide, and h forces narrow unless l or w is set.
        const bool wide = s.wideModifier || (!s.narrowModifier && (std::is_same_v<C, char16_t> == ownWidth));
        text = wide ? WideCharText<C>(v & 0xFFFF) : NarrowCharText<C>(v);
        return true;
    }
    default:
        return false;
    }
}

// %s and %S give the same result, since the kind of the argument tells how its text is stored.
// False tells the caller to print nothing.
template <typename C>
bool StringText(const FormatArg& a, std::basic_string<C>& text)
{
    switch (a.kind) {
    case Kind::WideText:
        text = ToOutput<C>(std::u16string_view(a.w, a.len));
        return true;
    case Kind::NarrowText:
        text = ToOutput<C>(std::string_view(a.n, a.len));
        return true;
    case Kind::WideChar:
        text = WideCharText<C>(a.u);
        return true;
    case Kind::Char:
        text = NarrowCharText<C>(a.u);
        return true;
    case Kind::Pointer:
    case Kind::Int:
    case Kind::UInt:
        // Covers a null passed as a pointer or as a plain zero. Other numbers are refused and not
        // followed as addresses.
        if (a.u == 0) {
            AppendAscii(text, "(null)");
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The longest prefix of at most `limit` units that ends on a character boundary.
std::size_t CutPoint(const std::u16string& text, std::size_t limit)
{
    if (limit >= text.size())
        return text.size();
    // Cutting after a high surrogate would split a pair, so the cut moves back by one: for 'a',
    // 0xD83D, 0xDE00 and limit 2 the result is 1.
    if (limit > 0 && text[limit - 1] >= 0xD800 && text[limit - 1] <= 0xDBFF)
        return limit - 1;
    return limit;
}

std::size_t CutPoint(const std::string& text, std::size_t limit)
{
    // Walks from the front, because a byte seen alone could be a lead or a trail. For 0x61 0xB0
    // 0xA1 and limit 2 the pair would end at 3, so the result is 1.
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (i + step > limit)
            break;
        i += step;
    }
    return i;
}

template <typename C>
void AppendPadded(std::basic_string<C>& out, const std::basic_string<C>& body, const Spec& s)
{
    // The width counts units of the output, so a double-byte character fills two places in narrow
    // text.
    const std::size_t width = static_cast<std::size_t>(std::max(s.width, 0));
    const std::size_t pad = body.size() < width ? width - body.size() : 0;
    if (s.left) {
        out += body;
        out.append(pad, C(' '));
    } else {
        out.append(pad, C(s.zero ? '0' : ' '));
        out += body;
    }
}

// ParseSpec takes flags before the width, so in %08d the 0 becomes the zero flag and 8 the width.
template <typename C>
bool ReadFlag(C c, Spec& s)
{
    switch (c) {
    case '-': s.left = true; return true;
    case '+': s.plus = true; return true;
    case ' ': s.space = true; return true;
    case '0': s.zero = true; return true;
    case '#': s.alt = true; return true;
    default: return false;
    }
}

template <typename C>
int ReadNumber(std::basic_string_view<C> fmt, std::size_t& i)
{
    long long v = 0;
    while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') {
        // Capping at each step keeps v from overflowing while i still passes all the digits.
        // Without digits the result is 0, so %.f asks for precision 0.
        v = std::min<long long>(v * 10 + (fmt[i] - '0'), kMaxField);
        ++i;
    }
    return static_cast<int>(v);
}

template <typename C>
bool Starts(std::basic_string_view<C> fmt, std::size_t i, const char* text)
{
    for (; *text; ++text, ++i)
        if (i >= fmt.size() || fmt[i] != C(*text))
            return false;
    return true;
}

template <typename C>
void ReadLength(std::basic_string_view<C> fmt, std::size_t& i, Spec& s)
{
    // Longer modifiers are tried first. If h came before hh, the second h would be taken for the
    // conversion.
    if (Starts(fmt, i, "I64")) { s.length = Length::I64; i += 3; }
    else if (Starts(fmt, i, "I32")) { s.length = Length::I32; i += 3; }
    else if (Starts(fmt, i, "hh")) { s.length = Length::Hh; i += 2; s.narrowModifier = true; }
    else if (Starts(fmt, i, "ll")) { s.length = Length::Ll; i += 2; }
    else if (i < fmt.size()) {
        switch (fmt[i]) {
        case 'I': case 'z': case 'j': case 't': case 'q': s.length = Length::I64; ++i; break;
        case 'h': s.length = Length::H; s.narrowModifier = true; ++i; break;
        // The conversion is not known yet, so l is noted both as a length for integers and as the
        // wide mark for characters.
        case 'l': s.length = Length::L; s.wideModifier = true; ++i; break;
        case 'w': s.wideModifier = true; ++i; break;
        case 'L': ++i; break;
        default: break;
        }
    }
}

// Reads flags, width, precision and length after the '%' at fmt[i - 1];
// false when the format ends first.
template <typename C>
bool ParseSpec(std::basic_string_view<C> fmt, std::size_t& i, ArgReader& reader, Spec& s)
{
    while (i < fmt.size() && ReadFlag(fmt[i], s))
        ++i;
    if (i < fmt.size() && fmt[i] == C('*')) {
        s.width = TakeStarValue(reader);
        // A star width of -8 means left alignment in 8 places.
        if (s.width < 0) {
            s.left = true;
            s.width = -s.width;
        }
        ++i;
    } else {
        s.width = ReadNumber(fmt, i);
    }
    if (i < fmt.size() && fmt[i] == C('.')) {
        ++i;
        if (i < fmt.size() && fmt[i] == C('*')) {
            // A negative star precision counts as none given.
            s.precision = std::max(TakeStarValue(reader), -1);
            ++i;
        } else {
            s.precision = ReadNumber(fmt, i);
        }
    }
    ReadLength(fmt, i, s);
    return i < fmt.size();
}

template <typename C>
void AppendConversion(std::basic_string<C>& out, const Spec& s, const FormatArg& a)
{
    std::basic_string<C> body;
    switch (s.conversion) {
    case 'd': case 'i': case 'u': case 'o': case 'x': case 'X':
        // Goes straight to out, because snprintf has already applied the width and flags.
        AppendAscii(out, FormatInteger(s, a));
        break;
    case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
        AppendAscii(out, FormatFloating(s, a));
        break;
    case 'p':
        AppendAscii(body, FormatPointer(a));
        AppendPadded(out, body, s);
        break;
    case 'c': case 'C':
        // An argument CharText refuses prints nothing, not even padding.
        if (CharText(s, a, body))
            AppendPadded(out, body, s);
        break;
    default: // s, S
        if (StringText(a, body)) {
            if (s.precision >= 0)
                body.resize(CutPoint(body, static_cast<std::size_t>(s.precision)));
            AppendPadded(out, body, s);
        }
        break;
    }
}

template <typename C>
std::basic_string<C> FormatAny(std::basic_string_view<C> fmt, const FormatArg* args, std::size_t count)
{
    static constexpr std::string_view kConversions = "diuoxXcCsSfFeEgGaAp";
    std::basic_string<C> out;
    out.reserve(fmt.size() + 8 * count);
    ArgReader reader(args, count);
    std::size_t i = 0;
    while (i < fmt.size()) {
        const std::size_t percent = fmt.find(C('%'), i);
        if (percent == fmt.npos) {
            out.append(fmt.substr(i));
            break;
        }
        out.append(fmt.substr(i, percent - i));
        i = percent + 1;
        // Tested before ParseSpec, so %% takes no argument.
        if (i < fmt.size() && fmt[i] == C('%')) {
            out += C('%');
            ++i;
            continue;
        }
        Spec s;
        if (!ParseSpec(fmt, i, reader, s)) {
            // A conversion cut off by the end of the format is copied as plain text from its '%'.
            out.append(fmt.substr(percent));
            break;
        }
        const C conversion = fmt[i++];
        // Narrowing U+0164 would give 0x64, the letter d, so wide units from 0x80 up become 0 and
        // count as unknown.
        s.conversion = conversion < 0x80 ? static_cast<char>(conversion) : 0;
        if (s.conversion == 0 || kConversions.find(s.conversion) == kConversions.npos) {
            // An unknown conversion is copied as written. It takes no value, though its stars have
            // already taken theirs.
            out.append(fmt.substr(percent, i - percent));
            continue;
        }
        // A conversion with no argument left prints nothing, and the rest of the format is still
        // processed.
        if (const FormatArg* a = reader.Next())
            AppendConversion(out, s, *a);
    }
    return out;
}

} // namespace

std::u16string FormatWide(std::u16string_view fmt, const FormatArg* args, std::size_t count)
{
    return FormatAny(fmt, args, count);
}

std::string FormatNarrow(std::string_view fmt, const FormatArg* args, std::size_t count)
{
    return FormatAny(fmt, args, count);
}

} // namespace platform
