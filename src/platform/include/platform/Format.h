// Type-safe printf-style formatting behind CString::Format and CStringA::Format,
// and the half-up rounding of decimal text.
#pragma once

#include <platform/Types.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One argument of a format call, captured by type; the conversion in the
// format text decides how it is written (the argument type never causes UB).
struct FormatArg {
    enum class Kind { Int, UInt, Double, WideText, NarrowText, Char, WideChar, Pointer };
    Kind kind = Kind::Int;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const char16_t* w = nullptr;  // WideText: not necessarily zero-terminated
    const char* n = nullptr;      // NarrowText: bytes in the ANSI code page
    std::size_t len = 0;          // length of w or n
    const void* p = nullptr;
    int size = 4;                 // bytes of an integer argument
};

// Conversions: %d %i %u %o %x %X (length h hh l ll I I32 I64 z j t), %c %C, %s %S,
// %f %F %e %E %g %G %a %A, %p, %%; flags - + space 0 #; width and precision,
// also '*' (taken from the next argument; a negative width means '-').
// printf semantics with these deliberate rules, since the arguments are typed:
// - %s and %S take any text (the argument decides whether it is wide or
//   narrow); narrow text in a wide format, and wide text in a narrow one, goes
//   through the ANSI code page (936). A precision cuts the text to that many
//   output units without splitting a character; '0' pads text with zeros (as
//   the Windows runtime does). %s of NULL (a null pointer or the integer 0)
//   writes "(null)"; of any other non-text argument nothing.
// - %c takes a character or an integer (for an integer: %c is a wide character
//   in a wide format and a byte in a narrow one, %C the other way round).
// - Integers are written at 32 bits without a length modifier (so %x of -1 is
//   "ffffffff") unless the argument is a 64-bit integer, which is written whole;
//   ll and I64 always take 64 bits, h 16 and hh 8.
// - An integer conversion given a floating argument truncates it toward zero;
//   %f and its sisters given an integer convert it; a number conversion given a
//   text writes 0.
// - %p writes 16 upper-case hex digits, as on 64-bit Windows.
// - A conversion without an argument writes nothing; extra arguments are
//   ignored; an unknown conversion (%n among them) is copied as it stands.
// - Floating-point text is the C library's (exact binary value, "C" locale):
//   Format("%.2f", 1.005) gives "1.00". For half-up rounding of the decimal
//   value use FormatFixedHalfUp / RoundHalfUp below.
std::u16string FormatWide(std::u16string_view fmt, const FormatArg* args, std::size_t count);
std::string FormatNarrow(std::string_view fmt, const FormatArg* args, std::size_t count);

// Rounds half away from zero on the decimal text of value as "%.15g" shows it,
// so 1.005 with 2 decimals gives 1.01 and 2.675 gives 2.68; a result of zero has
// no sign. FormatFixedHalfUp writes exactly `decimals` decimals (no point for 0);
// infinities and NaN come back as the C library writes them. decimals is kept
// within 0..100.
double RoundHalfUp(double value, int decimals);
std::u16string FormatFixedHalfUp(double value, int decimals);

inline FormatArg MakeFormatArg(bool v) { FormatArg a; a.kind = FormatArg::Kind::Int; a.i = v; a.u = v; return a; }
inline FormatArg MakeFormatArg(char16_t v) { FormatArg a; a.kind = FormatArg::Kind::WideChar; a.u = v; a.i = v; return a; }
inline FormatArg MakeFormatArg(char v) { FormatArg a; a.kind = FormatArg::Kind::Char; a.u = static_cast<unsigned char>(v); a.i = static_cast<unsigned char>(v); return a; }
inline FormatArg MakeFormatArg(wchar_t v) { FormatArg a; a.kind = FormatArg::Kind::WideChar; a.u = static_cast<unsigned long long>(v); a.i = static_cast<long long>(v); return a; }
inline FormatArg MakeFormatArg(double v) { FormatArg a; a.kind = FormatArg::Kind::Double; a.d = v; return a; }
inline FormatArg MakeFormatArg(float v) { return MakeFormatArg(static_cast<double>(v)); }
inline FormatArg MakeFormatArg(long double v) { return MakeFormatArg(static_cast<double>(v)); }
inline FormatArg MakeFormatArg(const char16_t* v)
{
    FormatArg a; a.kind = FormatArg::Kind::WideText; a.w = v ? v : u"(null)";
    a.len = std::char_traits<char16_t>::length(a.w); return a;
}
inline FormatArg MakeFormatArg(const char* v)
{
    FormatArg a; a.kind = FormatArg::Kind::NarrowText; a.n = v ? v : "(null)";
    a.len = std::char_traits<char>::length(a.n); return a;
}
inline FormatArg MakeFormatArg(char16_t* v) { return MakeFormatArg(static_cast<const char16_t*>(v)); }
inline FormatArg MakeFormatArg(char* v) { return MakeFormatArg(static_cast<const char*>(v)); }
inline FormatArg MakeFormatArg(std::u16string_view v) { FormatArg a; a.kind = FormatArg::Kind::WideText; a.w = v.data(); a.len = v.size(); return a; }
inline FormatArg MakeFormatArg(const std::u16string& v) { return MakeFormatArg(std::u16string_view(v)); }
inline FormatArg MakeFormatArg(std::string_view v) { FormatArg a; a.kind = FormatArg::Kind::NarrowText; a.n = v.data(); a.len = v.size(); return a; }
inline FormatArg MakeFormatArg(const std::string& v) { return MakeFormatArg(std::string_view(v)); }
inline FormatArg MakeFormatArg(std::nullptr_t) { FormatArg a; a.kind = FormatArg::Kind::Pointer; a.size = 8; return a; }

template <typename T>
    requires std::is_integral_v<T>
FormatArg MakeFormatArg(T v)
{
    FormatArg a;
    if constexpr (std::is_signed_v<T>) {
        a.kind = FormatArg::Kind::Int; a.i = v; a.u = static_cast<unsigned long long>(static_cast<long long>(v));
    } else {
        a.kind = FormatArg::Kind::UInt; a.u = v; a.i = static_cast<long long>(v);
    }
    a.size = sizeof(T) > 4 ? 8 : 4;
    return a;
}

template <typename T>
    requires std::is_enum_v<T>
FormatArg MakeFormatArg(T v) { return MakeFormatArg(static_cast<std::underlying_type_t<T>>(v)); }

template <typename T>
    requires(std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>
             && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char16_t>)
FormatArg MakeFormatArg(T v)
{
    FormatArg a; a.kind = FormatArg::Kind::Pointer; a.p = v; a.u = reinterpret_cast<std::uintptr_t>(v);
    a.i = static_cast<long long>(a.u); a.size = 8; return a;
}

} // namespace platform
