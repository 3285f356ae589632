// The C runtime's text functions for char16_t text, with the Windows runtime's
// semantics in its "C" locale: number parsing, comparison, search, bounded
// copies and printf into buffers. The _t names map to the wide forms.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>

using errno_t = int;
inline constexpr std::size_t _TRUNCATE = static_cast<std::size_t>(-1);
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

namespace platform {

// Length of a zero-terminated text; 0 for null.
std::size_t StrLen16(const char16_t* text);
// The white space the wide runtime skips: ASCII 9-13 and 32, and the Unicode
// spaces (the ideographic space U+3000 among them).
bool IsSpace16(char16_t c);
inline bool IsDigit16(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool IsXDigit16(char16_t c) { return IsDigit16(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
// ASCII case only, as in the "C" locale.
inline char16_t ToLowerAscii16(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }
inline char16_t ToUpperAscii16(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The bounded copy behind the _s functions: copies at most count units of src
// to dst + offset, within size units, and always terminates. Returns 0; when src
// does not fit, STRUNCATE with what fits if truncate is set, else ERANGE with dst
// emptied; EINVAL (dst emptied where possible) for null or unterminated input.
template <typename T>
errno_t BoundedCopy(T* dst, std::size_t size, std::size_t offset, const T* src, std::size_t count, bool truncate);

// The shared end of the printf-into-buffer functions below.
template <typename T>
int PrintToBuffer(T* buffer, std::size_t size, std::size_t count, const CStringT<T>& text)
{
    const std::size_t length = static_cast<std::size_t>(text.GetLength());
    const bool truncate = count == _TRUNCATE;
    const std::size_t take = truncate ? length : std::min(count, length);
    const errno_t e = BoundedCopy(buffer, size, 0, text.GetString(), take, truncate);
    return e == 0 && take == length ? static_cast<int>(length) : -1;
}

} // namespace platform

// Numbers: leading white space, an optional sign, the longest numeric prefix; 0
// when there is none. Out-of-range integers saturate (errno ERANGE). Windows'
// long is 32 bits, so the long forms return LONG.
int _wtoi(const char16_t* text);
LONG _wtol(const char16_t* text);
long long _wtoi64(const char16_t* text);
double _wtof(const char16_t* text);
double wcstod(const char16_t* text, char16_t** end);
LONG wcstol(const char16_t* text, char16_t** end, int base);
ULONG wcstoul(const char16_t* text, char16_t** end, int base);
long long _wcstoi64(const char16_t* text, char16_t** end, int base);
unsigned long long _wcstoui64(const char16_t* text, char16_t** end, int base);

// Integers to text (radix 2-36, lower-case digits; a negative value has a sign
// only in radix 10). size is in units, terminator included.
errno_t _itow_s(int value, char16_t* buffer, std::size_t size, int radix);
errno_t _ltow_s(LONG value, char16_t* buffer, std::size_t size, int radix);
errno_t _i64tow_s(long long value, char16_t* buffer, std::size_t size, int radix);
errno_t _ui64tow_s(unsigned long long value, char16_t* buffer, std::size_t size, int radix);
template <std::size_t N>
char16_t* _itow(int value, char16_t (&buffer)[N], int radix) { _itow_s(value, buffer, N, radix); return buffer; }
template <std::size_t N>
char16_t* _ltow(LONG value, char16_t (&buffer)[N], int radix) { _ltow_s(value, buffer, N, radix); return buffer; }
template <std::size_t N>
char16_t* _i64tow(long long value, char16_t (&buffer)[N], int radix) { _i64tow_s(value, buffer, N, radix); return buffer; }

// Comparison and search; a null text counts as empty.
std::size_t wcslen(const char16_t* text);
int wcscmp(const char16_t* a, const char16_t* b);
int wcsncmp(const char16_t* a, const char16_t* b, std::size_t count);
int _wcsicmp(const char16_t* a, const char16_t* b);
int _wcsnicmp(const char16_t* a, const char16_t* b, std::size_t count);
const char16_t* wcsstr(const char16_t* text, const char16_t* sub);
char16_t* wcsstr(char16_t* text, const char16_t* sub);
const char16_t* wcschr(const char16_t* text, char16_t c);
char16_t* wcschr(char16_t* text, char16_t c);
const char16_t* wcsrchr(const char16_t* text, char16_t c);
char16_t* wcsrchr(char16_t* text, char16_t c);

// Bounded copies: never write past size units and always terminate. On failure
// (null arguments, text too long) dst is emptied and EINVAL / ERANGE returned;
// count _TRUNCATE cuts instead and returns STRUNCATE.
errno_t wcscpy_s(char16_t* dst, std::size_t size, const char16_t* src);
errno_t wcsncpy_s(char16_t* dst, std::size_t size, const char16_t* src, std::size_t count);
errno_t wcscat_s(char16_t* dst, std::size_t size, const char16_t* src);
errno_t strcpy_s(char* dst, std::size_t size, const char* src);
errno_t strncpy_s(char* dst, std::size_t size, const char* src, std::size_t count);
errno_t strcat_s(char* dst, std::size_t size, const char* src);
template <std::size_t N>
errno_t wcscpy_s(char16_t (&dst)[N], const char16_t* src) { return wcscpy_s(dst, N, src); }
template <std::size_t N>
errno_t wcsncpy_s(char16_t (&dst)[N], const char16_t* src, std::size_t count) { return wcsncpy_s(dst, N, src, count); }
template <std::size_t N>
errno_t wcscat_s(char16_t (&dst)[N], const char16_t* src) { return wcscat_s(dst, N, src); }
template <std::size_t N>
errno_t strcpy_s(char (&dst)[N], const char* src) { return strcpy_s(dst, N, src); }
template <std::size_t N>
errno_t strncpy_s(char (&dst)[N], const char* src, std::size_t count) { return strncpy_s(dst, N, src, count); }
template <std::size_t N>
errno_t strcat_s(char (&dst)[N], const char* src) { return strcat_s(dst, N, src); }

// printf into a buffer, with CString::Format's conversions. The _s forms empty
// the buffer and return -1 when the text does not fit; _snwprintf_s with count
// _TRUNCATE keeps what fits and returns -1. Otherwise the length is returned.
template <typename... Args>
int swprintf_s(char16_t* buffer, std::size_t size, const char16_t* format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return platform::PrintToBuffer(buffer, size, static_cast<std::size_t>(s.GetLength()), s);
}
template <std::size_t N, typename... Args>
int swprintf_s(char16_t (&buffer)[N], const char16_t* format, const Args&... args)
{
    return swprintf_s(buffer, N, format, args...);
}
template <typename... Args>
int _snwprintf_s(char16_t* buffer, std::size_t size, std::size_t count, const char16_t* format, const Args&... args)
{
    CString s;
    s.Format(format, args...);
    return platform::PrintToBuffer(buffer, size, count, s);
}
template <std::size_t N, typename... Args>
int _snwprintf_s(char16_t (&buffer)[N], std::size_t count, const char16_t* format, const Args&... args)
{
    return _snwprintf_s(buffer, N, count, format, args...);
}
template <typename... Args>
int sprintf_s(char* buffer, std::size_t size, const char* format, const Args&... args)
{
    CStringA s;
    s.Format(format, args...);
    return platform::PrintToBuffer(buffer, size, static_cast<std::size_t>(s.GetLength()), s);
}
template <std::size_t N, typename... Args>
int sprintf_s(char (&buffer)[N], const char* format, const Args&... args)
{
    return sprintf_s(buffer, N, format, args...);
}

// The tchar names: TCHAR is char16_t.
#define _ttoi _wtoi
#define _tstoi _wtoi
#define _ttol _wtol
#define _tstol _wtol
#define _ttoi64 _wtoi64
#define _tstoi64 _wtoi64
#define _ttof _wtof
#define _tstof _wtof
#define _tcstod wcstod
#define _tcstol wcstol
#define _tcstoul wcstoul
#define _tcstoi64 _wcstoi64
#define _tcstoui64 _wcstoui64
#define _itot _itow
#define _itot_s _itow_s
#define _ltot _ltow
#define _ltot_s _ltow_s
#define _i64tot _i64tow
#define _i64tot_s _i64tow_s
#define _ui64tot_s _ui64tow_s
#define _tcslen wcslen
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcsicmp _wcsicmp
#define _tcsnicmp _wcsnicmp
#define _tcsstr wcsstr
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcscpy_s wcscpy_s
#define _tcsncpy_s wcsncpy_s
#define _tcscat_s wcscat_s
#define _stprintf_s swprintf_s
#define _sntprintf_s _snwprintf_s
#define _istdigit platform::IsDigit16
#define _istxdigit platform::IsXDigit16
#define _istspace platform::IsSpace16
#define _totlower platform::ToLowerAscii16
#define _totupper platform::ToUpperAscii16
