// Type-safe printf-style formatting behind CString::Format and CStringA::Format.
#pragma once

#include <platform/Types.h>

#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// One argument of a format call, captured by type; the conversion in the
// format text decides how it is written (the argument type never causes UB).
struct FormatArg {
    enum class Kind { Int, UInt, Double, WideText, NarrowText, Char, Pointer };
    Kind kind = Kind::Int;
    long long i = 0;
    unsigned long long u = 0;
    double d = 0;
    const char16_t* w = nullptr;  // WideText: not necessarily zero-terminated
    const char* n = nullptr;      // NarrowText: bytes in the ANSI code page
    std::size_t len = 0;          // length of w or n
    const void* p = nullptr;
};

// Conversions: %d %i %u %ld %lu %lld %llu %I64d %I64u %x %X %o %c %C %s %S %f %e %E %g %G
// %p %%, with flags (- + space 0 #), width and precision (also '*').
// Narrow text in a wide format, and wide text in a narrow one, is converted
// through the ANSI code page (936), as the Windows runtime does.
std::u16string FormatWide(std::u16string_view fmt, const FormatArg* args, std::size_t count);
std::string FormatNarrow(std::string_view fmt, const FormatArg* args, std::size_t count);

inline FormatArg MakeFormatArg(bool v) { FormatArg a; a.kind = FormatArg::Kind::Int; a.i = v; return a; }
inline FormatArg MakeFormatArg(char16_t v) { FormatArg a; a.kind = FormatArg::Kind::Char; a.u = v; a.i = v; return a; }
inline FormatArg MakeFormatArg(char v) { FormatArg a; a.kind = FormatArg::Kind::Char; a.u = static_cast<unsigned char>(v); a.i = static_cast<unsigned char>(v); return a; }
inline FormatArg MakeFormatArg(wchar_t v) { FormatArg a; a.kind = FormatArg::Kind::Char; a.u = static_cast<unsigned long long>(v); a.i = static_cast<long long>(v); return a; }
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
inline FormatArg MakeFormatArg(std::nullptr_t) { FormatArg a; a.kind = FormatArg::Kind::Pointer; return a; }

template <typename T>
    requires std::is_integral_v<T>
FormatArg MakeFormatArg(T v)
{
    FormatArg a;
    if constexpr (std::is_signed_v<T>) {
        a.kind = FormatArg::Kind::Int; a.i = v; a.u = static_cast<unsigned long long>(v);
    } else {
        a.kind = FormatArg::Kind::UInt; a.u = v; a.i = static_cast<long long>(v);
    }
    return a;
}

template <typename T>
    requires std::is_enum_v<T>
FormatArg MakeFormatArg(T v) { return MakeFormatArg(static_cast<std::underlying_type_t<T>>(v)); }

template <typename T>
    requires(std::is_pointer_v<T> && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>
             && !std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char16_t>)
FormatArg MakeFormatArg(T v) { FormatArg a; a.kind = FormatArg::Kind::Pointer; a.p = v; a.u = reinterpret_cast<std::uintptr_t>(v); return a; }

} // namespace platform
