// Code pages: UTF-8, UTF-16 and code page 936. On the shop's systems both the
// ANSI and the OEM page are 936, so CP_ACP and CP_OEMCP both mean 936 here.
#pragma once

#include <platform/Types.h>

#include <string>
#include <string_view>

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_GBK = 936;        // Windows' code page 936, '?' for what it cannot hold
inline constexpr UINT CP_GB18030 = 54936;  // covers all of Unicode, same bytes as 936 where 936 has them
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

// Windows shapes: with cchWideChar/cbMultiByte 0 they return the size needed;
// a length of -1 takes the input up to and including its zero terminator.
// Characters the target page cannot hold become its default character ('?'),
// and *lpUsedDefaultChar (when given) is set.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte,
                        char16_t* dst, int cchWideChar);
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int cchWideChar,
                        char* dst, int cbMultiByte, const char* defaultChar, BOOL* usedDefaultChar);

namespace platform {

// The C++ forms the layer itself uses.
std::u16string ToWide(std::string_view bytes, UINT codePage);
std::string ToBytes(std::u16string_view text, UINT codePage);

inline std::u16string Utf8ToWide(std::string_view bytes) { return ToWide(bytes, CP_UTF8); }
inline std::string WideToUtf8(std::u16string_view text) { return ToBytes(text, CP_UTF8); }

} // namespace platform
