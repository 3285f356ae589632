// CVantorWTS: percent coding of query strings and Base64 of wide texts.
#include <Widgetry/VantorWTS.h>

#include <Widgetry/Base64.h>

#include "Utf8Sequence.h"

#include <platform/CodePage.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Converts between texts and their percent-encoded or Base64 forms, going through byte strings in
// between. The encoders share PercentEncode and differ in the bytes they feed it: UrlEncode takes
// them as given, EncodeURL uses the OEM code page and URLEncode uses UTF-8. The two decoders are
// not interchangeable, as they treat "+", broken escapes and the resulting characters differently.
// The Base64 pair works on OEM bytes with a count given by the caller.
constexpr char kUpperHex[] = "0123456789ABCDEF";

bool IsAsciiAlnum(unsigned char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// -1 for anything that is not a hex digit of either case.
int HexValue(unsigned char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

// Writes two upper-case digits, high half first: byte 0xE9 becomes "%E9".
void AppendPercent(std::string& out, unsigned char ch)
{
    out += '%';
    out += kUpperHex[ch >> 4];
    out += kUpperHex[ch & 0x0F];
}

// Only ASCII letters and digits pass unchanged, so "-", "_", "." and "~" are escaped as well. With
// the flag set, tab to carriage return (9 to 13) become "+" like a space; without it a tab becomes
// "%09".
std::string PercentEncode(std::string_view bytes, bool everyWhiteSpaceIsPlus)
{
    std::string out;
    // Three characters for one byte is the worst case, so the string does not grow again while it
    // is filled.
    out.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto ch = static_cast<unsigned char>(c);
        const bool plus = ch == ' ' || (everyWhiteSpaceIsPlus && ch >= '\t' && ch <= '\r');
        if (IsAsciiAlnum(ch))
            out += c;
        else if (plus)
            out += '+';
        else
            AppendPercent(out, ch);
    }
    return out;
}

// A null pointer counts as an empty text, because building a string_view from null is not allowed.
std::string_view View(const char* bytes)
{
    return bytes ? std::string_view(bytes) : std::string_view();
}

std::string OemBytes(std::u16string_view text)
{
    return platform::ToBytes(text, CP_OEMCP);
}

} // namespace

CString CVantorWTS::EncodeUrl(const char* bytes)
{
    return CString(UrlEncode(bytes));
}

CString CVantorWTS::EncodeURL(CString text)
{
    // The bytes end at their first zero, as in the byte form.
    return CString(UrlEncode(OemBytes(text.str()).c_str()));
}

CStringA CVantorWTS::UrlEncode(const char* bytes)
{
    return CStringA(PercentEncode(View(bytes), false));
}

// Works in two passes: escapes and "+" are first turned into raw bytes, then those bytes are read
// as UTF-8. "%C3%A9" gives the bytes C3 A9, which are the code point U+00E9 and come out as the
// single byte E9.
CStringA CVantorWTS::UrlDecode(const char* bytes)
{
    const std::string_view in = View(bytes);
    std::string raw;
    raw.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '+') {
            raw += ' ';
        } else if (c == '%') {
            // A "%" without two hex digits after it is dropped on its own.
            const int high = i + 1 < in.size() ? HexValue(static_cast<unsigned char>(in[i + 1])) : -1;
            const int low = i + 2 < in.size() ? HexValue(static_cast<unsigned char>(in[i + 2])) : -1;
            if (high >= 0 && low >= 0) {
                raw += static_cast<char>(high * 16 + low);
                // Skips the two digits; the loop's own step then passes the "%".
                i += 2;
            }
        } else {
            raw += c;
        }
    }
    // Each code point keeps only its low byte: Latin-1 text comes out as Latin-1.
    std::string out;
    out.reserve(raw.size());
    const auto* data = reinterpret_cast<const unsigned char*>(raw.data());
    // The loop has no step of its own: pos is moved on by the decoding call.
    for (std::size_t pos = 0; pos < raw.size();)
        out += static_cast<char>(widgetry::DecodeUtf8Sequence(data, raw.size(), pos) & 0xFF);
    return CStringA(std::move(out));
}

// Unlike UrlDecode, this leaves "+" as it is and keeps a "%" that has no two hex digits after it:
// "a%zz" stays "a%zz" here but becomes "azz" there. The bytes are then read as UTF-8 into wide
// text, so characters beyond Latin-1 survive.
CString CVantorWTS::URLDecode(const char16_t* text)
{
    const std::string in = platform::ToBytes(text ? std::u16string_view(text) : std::u16string_view(),
                                             CP_THREAD_ACP);
    std::string raw;
    raw.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size()) {
            const int high = HexValue(static_cast<unsigned char>(in[i + 1]));
            const int low = HexValue(static_cast<unsigned char>(in[i + 2]));
            if (high >= 0 && low >= 0) {
                raw += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        raw += in[i];
    }
    return CString(platform::Utf8ToWide(raw));
}

// Escapes the UTF-8 bytes, so U+00E9 becomes "%C3%A9".
CString CVantorWTS::URLEncode(CString text)
{
    return CString(CStringA(PercentEncode(platform::WideToUtf8(text.str()), true)));
}

CString CVantorWTS::EncodeBase64(const char16_t* text, int byteCount)
{
    if (byteCount <= 0)
        return CString();
    // Bytes past the text's own are zero, as a caller counting characters expects.
    std::string bytes = OemBytes(text ? std::u16string_view(text) : std::u16string_view());
    // Also cuts: a byteCount of 2 encodes only "ab" of "abc".
    bytes.resize(static_cast<std::size_t>(byteCount), '\0');
    CBase64 codec;
    codec.Encode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    return CString(reinterpret_cast<const char*>(codec.EncodedMessage()));
}

CString CVantorWTS::DecodeBase64(const char16_t* text, int charCount)
{
    if (charCount <= 0)
        return CString();
    const std::string bytes = OemBytes(text ? std::u16string_view(text) : std::u16string_view());
    // A charCount larger than the text is brought down to the bytes there are.
    const std::size_t length = std::min(bytes.size(), static_cast<std::size_t>(charCount));
    CBase64 codec;
    codec.Decode(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(length));
    // Taken as a zero-terminated string, so decoded data is returned only up to its first zero
    // byte.
    return CString(reinterpret_cast<const char*>(codec.DecodedMessage()));
}
