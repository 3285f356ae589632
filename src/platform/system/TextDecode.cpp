/*
 * Turns bytes of unknown encoding into UTF-16, trying the surest signs first. A byte order mark
 * decides at once; without one, the whole text must pass as UTF-8 before GBK is assumed. Plain
 * ASCII and empty input pass as UTF-8.
 */
#include "TextDecode.h"

#include <platform/CodePage.h>

namespace platform::detail {

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t extra = 0;
        char32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // 0xC0 and 0xC1 are left out because they could only begin overlong forms.
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // The last continuation byte must lie inside the text, so a character cut off at the end
        // is invalid.
        if (i + extra >= bytes.size())
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            // Each byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
            code = (code << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::u16string DecodeText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return Utf8ToWide(bytes.substr(3));
    if (bytes.substr(0, 2) == "\xFF\xFE") {
        std::u16string text;
        text.reserve(bytes.size() / 2);
        // Low byte first, so 41 00 gives 'A'. An odd byte at the end is dropped.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }
    return IsValidUtf8(bytes) ? Utf8ToWide(bytes) : ToWide(bytes, CP_GBK);
}

} // namespace platform::detail
