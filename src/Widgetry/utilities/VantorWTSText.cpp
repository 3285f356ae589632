// CVantorWTS: conversions between wide texts, code-page bytes and hex, and the
// character-class tests. Out of a wide text the OEM page is used, back into one
// the ANSI page (both 936 here); UTF-8 is always named.
#include <Widgetry/VantorWTS.h>

#include "Utf8Sequence.h"

#include <platform/CodePage.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A null pointer becomes an empty view, so the methods below treat null and empty text alike.
std::u16string_view View(const char16_t* text)
{
    return text ? std::u16string_view(text) : std::u16string_view();
}

std::string_view View(const char* bytes)
{
    return bytes ? std::string_view(bytes) : std::string_view();
}

} // namespace

// Counts bytes, not characters, and leaves out the terminator: on page 936 a Chinese character
// counts as two. This is exactly the number of bytes UnicodeStringToAnsiString writes.
int CVantorWTS::GetStringLength(const char16_t* text)
{
    return static_cast<int>(platform::ToBytes(View(text), CP_OEMCP).size());
}

// Empty or null text gives 1, since no character fails the test.
int CVantorWTS::IsDigitalOrAscString(const char16_t* text)
{
    for (const char16_t ch : View(text)) {
        const bool digit = ch >= u'0' && ch <= u'9';
        const bool letter = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
        if (!digit && !letter)
            return 0;
    }
    return 1;
}

// 33 to 126 are the visible ASCII characters, so punctuation passes and a space does not. Empty
// text gives 1.
int CVantorWTS::IsDigitalOrAscStringEx(const char16_t* text)
{
    for (const char16_t ch : View(text)) {
        if (ch < 33 || ch > 126)
            return 0;
    }
    return 1;
}

CString CVantorWTS::AnsiStringToUnicodeString(const char* bytes)
{
    return CString(platform::ToWide(View(bytes), CP_ACP));
}

// out needs room for GetStringLength(text) bytes, plus one zero if it is to be read as a string.
void CVantorWTS::UnicodeStringToAnsiString(const char16_t* text, char* out)
{
    if (!out)
        return;
    // No terminator of our own: the caller's zero-filled buffer supplies it.
    const std::string bytes = platform::ToBytes(View(text), CP_OEMCP);
    std::memcpy(out, bytes.data(), bytes.size());
}

CStringA CVantorWTS::UnicodeStringToUtf8String(CString text, int)
{
    return CStringA(platform::WideToUtf8(text.str()));
}

// The result holds the UTF-8 bytes read as if they were ANSI characters, so it is a carrier and
// not readable text. The CString overload of Utf8StringToUnicodeString goes the other way.
CString CVantorWTS::UnicodeStringToUtf8String(const char16_t* text)
{
    return CString(platform::ToWide(platform::WideToUtf8(View(text)), CP_ACP));
}

CString CVantorWTS::Utf8StringToUnicodeString(CString text)
{
    return CString(platform::Utf8ToWide(platform::ToBytes(text.str(), CP_OEMCP)));
}

CString CVantorWTS::Utf8StringToUnicodeString(const char* bytes)
{
    return CString(platform::Utf8ToWide(View(bytes)));
}

// Turns hex digits into bytes, the reverse of what the name suggests. count is the number of
// output bytes, so hex must hold twice as many characters: "1f" gives 1 * 16 + 15 = 31.
void CVantorWTS::CharStr2HexStr(const unsigned char* hex, unsigned char* out, int count)
{
    if (!hex || !out)
        return;
    // A character char2num rejects counts as -1, as the formula has it.
    for (int i = 0; i < count; ++i) {
        const int high = char2num(static_cast<char>(hex[2 * i]));
        const int low = char2num(static_cast<char>(hex[2 * i + 1]));
        out[i] = static_cast<unsigned char>((high * 16 + low) & 0xFF);
    }
}

// Turns bytes into hex digits: 0x1F becomes "1f". out needs 2 * count + 1 bytes; null input writes
// only the terminator.
void CVantorWTS::HexStr2CharStr(const unsigned char* bytes, unsigned char* out, int count)
{
    if (!out)
        return;
    static constexpr char kDigits[] = "0123456789abcdef";
    int at = 0;
    for (int i = 0; bytes && i < count; ++i) {
        out[at++] = static_cast<unsigned char>(kDigits[bytes[i] >> 4]);
        out[at++] = static_cast<unsigned char>(kDigits[bytes[i] & 0x0F]);
    }
    out[at] = 0;
}

// Takes lower-case hex only: 'a' gives 10, while 'A' gives -1.
int CVantorWTS::char2num(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    return -1;
}

// Decodes one character at *pos and moves *pos past it. At the terminator it returns 0 but still
// steps over it, so a caller's loop must stop there.
unsigned CVantorWTS::utf8_decode(const char* bytes, unsigned* pos)
{
    if (!bytes || !pos)
        return 0;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes) + *pos;
    if (data[0] == 0) {
        ++*pos;
        return 0;
    }
    // The data ends at the terminator; a sequence is at most six bytes long.
    std::size_t available = 1;
    // Stops at the terminator, so the decoder is never offered bytes beyond the end of the string.
    while (available < 6 && data[available] != 0)
        ++available;
    std::size_t at = 0;
    const unsigned value = widgetry::DecodeUtf8Sequence(data, available, at);
    *pos += static_cast<unsigned>(at);
    return value;
}

// Converts one character and writes at most two bytes, with no terminator. For an ASCII character
// the second byte of out stays as it was.
void CVantorWTS::UnicodeToGB2312(const char16_t* in, char* out)
{
    if (!in || !out)
        return;
    const std::string bytes = platform::ToBytes(std::u16string_view(in, 1), CP_ACP);
    std::memcpy(out, bytes.data(), bytes.size() < 2 ? bytes.size() : 2);
}

// Two bytes are always read, so both must be readable, even for an ASCII character. Only the first
// decoded character is kept.
void CVantorWTS::Gb2312ToUnicode(const char* in, char16_t* out)
{
    if (!in || !out)
        return;
    const std::u16string text = platform::ToWide(std::string_view(in, 2), CP_ACP);
    *out = text.empty() ? u'\0' : text.front();
}
