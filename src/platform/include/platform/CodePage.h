// Code pages: UTF-8, UTF-16 and the simplified-Chinese pages.
//
// 936 is Windows' code page 936: GBK (ASCII in 0x00-0x7F, 0x80 the euro sign,
// two bytes for everything else) with Windows' private-use codes (the
// user-defined areas AAA1-AFFE, F8A1-FEFE, A140-A7A0 and the gaps of GBK, as
// U+E000-U+E864), so every lead/trail pair is a character. On the shop's systems the
// ANSI and the OEM page are both 936, so CP_ACP, CP_OEMCP and CP_THREAD_ACP mean
// 936 here. 54936 is GB18030: the same bytes as 936 where 936 has the character,
// four-byte forms for the rest of Unicode.
//
// Decoding: bytes a page cannot decode become U+FFFD, one per malformed
// character (a lead byte takes a well-formed trail byte with it).
// Encoding: characters a page cannot hold become the default character ('?'),
// one per UTF-16 unit, as Windows does (an emoji gives "??" in 936).
#pragma once

#include <platform/Types.h>

#include <string>
#include <string_view>

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_GBK = 936;
inline constexpr UINT CP_GB18030 = 54936;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_PRECOMPOSED = 0x00000001;
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_ERR_INVALID_CHARS = 0x00000080;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

UINT GetACP();
UINT GetOEMCP();
// The lead bytes of 936 (and of 54936): 0x81-0xFE.
BOOL IsDBCSLeadByte(BYTE value);
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE value);

// Windows shapes: with cchWideChar/cbMultiByte 0 they return the size needed;
// a length of -1 takes the input up to and including its zero terminator; a
// too small output gets what fits, and the call returns 0 with
// ERROR_INSUFFICIENT_BUFFER. MB_ERR_INVALID_CHARS / WC_ERR_INVALID_CHARS make
// invalid input fail with ERROR_NO_UNICODE_TRANSLATION. Unknown code pages and
// bad arguments fail with ERROR_INVALID_PARAMETER.
// defaultChar (first character of the text, "?" when null) and
// *usedDefaultChar apply to 936 and 54936; for UTF-8 they are ignored and
// *usedDefaultChar is set FALSE (Windows would reject them).
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte,
                        char16_t* dst, int cchWideChar);
int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int cchWideChar,
                        char* dst, int cbMultiByte, const char* defaultChar, BOOL* usedDefaultChar);

namespace platform {

// The C++ forms the layer itself uses; an unknown code page gives an empty result.
std::u16string ToWide(std::string_view bytes, UINT codePage);
std::string ToBytes(std::u16string_view text, UINT codePage);

inline std::u16string Utf8ToWide(std::string_view bytes) { return ToWide(bytes, CP_UTF8); }
inline std::string WideToUtf8(std::u16string_view text) { return ToBytes(text, CP_UTF8); }

} // namespace platform
