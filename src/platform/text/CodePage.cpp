// The Windows code page functions over the codecs of this module.
#include <platform/CodePage.h>
#include <platform/LastError.h>

#include "Codecs.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Connects Windows code page numbers to the UTF-8 and Chinese codecs and applies the Windows rules
// for sizes and errors. Resolve turns the number into a Page, the codec converts the full input
// into a temporary string, and Deliver copies that to the caller's buffer and returns the count. A
// failed conversion call returns 0 and sets the last error. ToWide and ToBytes use the same codecs
// but return the string itself and report no error.
enum class Page { Gbk936, Gb18030, Utf8, Unknown };

Page Resolve(UINT codePage)
{
    switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_THREAD_ACP:
    case CP_GBK:
        return Page::Gbk936;
    case CP_GB18030:
        return Page::Gb18030;
    case CP_UTF8:
        return Page::Utf8;
    default:
        return Page::Unknown;
    }
}

// Any page but Gb18030 comes out as Gbk936, so callers deal with Utf8 and Unknown first.
platform::codec::Chinese ChineseOf(Page page)
{
    return page == Page::Gb18030 ? platform::codec::Chinese::Gb18030 : platform::codec::Chinese::Gbk936;
}

bool Decode(Page page, std::string_view in, std::u16string& out)
{
    if (page == Page::Utf8)
        return platform::codec::DecodeUtf8(in, out);
    return platform::codec::DecodeChinese(ChineseOf(page), in, out);
}

// The caller's default character: its first character in the page (one byte, or a
// lead byte with its trail), '?' when none is given.
std::string_view DefaultCharOf(const char* given)
{
    if (!given || !*given)
        return "?";
    if (IsDBCSLeadByte(static_cast<BYTE>(given[0])) && given[1])
        return std::string_view(given, 2);
    return std::string_view(given, 1);
}

// Windows' output rules: size 0 asks for the size; a short buffer gets what fits and fails.
template <typename C>
int Deliver(const std::basic_string<C>& text, C* dst, int capacity)
{
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const int need = static_cast<int>(text.size());
    // A size query ends here, before dst is used, because dst may be null then.
    if (capacity == 0)
        return need;
    // The copy comes before the size check: with need 5 and capacity 3, three units are written
    // and the call then returns 0. No terminator is added.
    std::copy_n(text.data(), std::min(need, capacity), dst);
    if (need > capacity) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return need;
}

} // namespace

// Has to agree with Resolve, which sends CP_ACP to the same page as CP_GBK.
UINT GetACP() { return CP_GBK; }
UINT GetOEMCP() { return CP_GBK; }

BOOL IsDBCSLeadByte(BYTE value) { return value >= 0x81 && value <= 0xFE; }

// UTF-8 and unknown pages answer FALSE, and no error is set.
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE value)
{
    const Page page = Resolve(codePage);
    return (page == Page::Gbk936 || page == Page::Gb18030) && IsDBCSLeadByte(value);
}

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int cbMultiByte, char16_t* dst,
                        int cchWideChar)
{
    const Page page = Resolve(codePage);
    if (page == Page::Unknown || !src || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0
        || (cchWideChar > 0 && !dst)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With -1 the terminator is converted and counted too, so "AB" gives length 3. With an
    // explicit length the output ends in a zero only if the input did.
    const std::size_t length = cbMultiByte == -1 ? std::strlen(src) + 1 : static_cast<std::size_t>(cbMultiByte);
    std::u16string text;
    // Decode stands first in the test because it has to fill text even when the flag is off; bad
    // bytes then stay in the result as U+FFFD.
    if (!Decode(page, std::string_view(src, length), text) && (flags & MB_ERR_INVALID_CHARS)) {
        SetLastError(ERROR_NO_UNICODE_TRANSLATION);
        return 0;
    }
    return Deliver(text, dst, cchWideChar);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const char16_t* src, int cchWideChar, char* dst,
                        int cbMultiByte, const char* defaultChar, BOOL* usedDefaultChar)
{
    const Page page = Resolve(codePage);
    if (page == Page::Unknown || !src || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0
        || (cbMultiByte > 0 && !dst)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::size_t length = cchWideChar == -1 ? std::char_traits<char16_t>::length(src) + 1
                                                 : static_cast<std::size_t>(cchWideChar);
    const std::u16string_view in(src, length);
    std::string bytes;
    bool usedDefault = false;
    if (page == Page::Utf8) {
        if (!platform::codec::EncodeUtf8(in, bytes) && (flags & WC_ERR_INVALID_CHARS)) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    } else {
        platform::codec::EncodeChinese(ChineseOf(page), in, bytes, DefaultCharOf(defaultChar), usedDefault);
    }
    // Written before Deliver, so a size query or a short buffer reports it as well. UTF-8 gives
    // FALSE here, since only EncodeChinese sets usedDefault.
    if (usedDefaultChar)
        *usedDefaultChar = usedDefault ? TRUE : FALSE;
    return Deliver(bytes, dst, cbMultiByte);
}

namespace platform {

std::u16string ToWide(std::string_view bytes, UINT codePage)
{
    std::u16string out;
    const Page page = Resolve(codePage);
    // An unknown page gives an empty string, which the caller cannot tell from the result of empty
    // input.
    if (page != Page::Unknown)
        Decode(page, bytes, out);
    return out;
}

std::string ToBytes(std::u16string_view text, UINT codePage)
{
    std::string out;
    const Page page = Resolve(codePage);
    if (page == Page::Utf8) {
        codec::EncodeUtf8(text, out);
    } else if (page != Page::Unknown) {
        bool usedDefault = false;
        codec::EncodeChinese(ChineseOf(page), text, out, "?", usedDefault);
    }
    return out;
}

} // namespace platform
