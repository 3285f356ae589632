// UTF-8 by hand: Windows' replacement rules, no iconv round trip for the most common page.
#include "Codecs.h"

namespace platform::codec {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Above U+FFFF the value is split into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose top
// ten bits give D83D and low ten bits DE00.
void AppendCodePoint(std::u16string& out, char32_t cp)
{
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
    } else {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    }
}

} // namespace

// Appends to out and carries on past bad bytes; false means at least one U+FFFD was put in for
// them.
bool DecodeUtf8(std::string_view in, std::u16string& out)
{
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const std::size_t n = in.size();
    // Enough for the whole input, since no sequence yields more UTF-16 units than it has bytes
    // (four bytes give two).
    out.reserve(out.size() + n);
    bool clean = true;
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            // A run of ASCII in one step: most of a long reply is.
            std::size_t end = i + 1;
            while (end < n && p[end] < 0x80)
                ++end;
            const std::size_t at = out.size();
            out.resize(at + (end - i));
            for (std::size_t k = i; k < end; ++k)
                out[at + (k - i)] = p[k];
            i = end;
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
        int need = 0;
        char32_t cp = 0;
        // Bounds for the next continuation byte. A lead byte may narrow them for the second byte
        // only; the loop then restores 80 to BF. Bytes 80 to C1 and F5 to FF match no branch,
        // leave need at 0 and are rejected as leads.
        unsigned char lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            need = 2;
            cp = b & 0x0F;
            lo = b == 0xE0 ? 0xA0 : 0x80;
            hi = b == 0xED ? 0x9F : 0xBF;
        } else if (b >= 0xF0 && b <= 0xF4) {
            need = 3;
            cp = b & 0x07;
            lo = b == 0xF0 ? 0x90 : 0x80;
            hi = b == 0xF4 ? 0x8F : 0xBF;
        }
        std::size_t j = i + 1;
        bool ok = need > 0;
        for (int k = 0; ok && k < need; ++k) {
            if (j < n && p[j] >= lo && p[j] <= hi) {
                // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
                cp = (cp << 6) | (p[j] & 0x3F);
                ++j;
                lo = 0x80;
                hi = 0xBF;
            } else {
                ok = false;
            }
        }
        // One U+FFFD per maximal ill-formed subsequence, as Windows does.
        if (ok) {
            AppendCodePoint(out, cp);
        } else {
            out.push_back(kReplacement);
            clean = false;
        }
        // On failure j still points at the byte that didn't fit, so that byte is decoded afresh.
        // E2 82 41 gives one U+FFFD and then "A", while ED A0 80 gives three U+FFFD.
        i = j;
    }
    return clean;
}

// Appends to out; an unpaired surrogate becomes U+FFFD (EF BF BD) and makes the result false, but
// encoding continues.
bool EncodeUtf8(std::u16string_view in, std::string& out)
{
    out.reserve(out.size() + in.size());
    bool clean = true;
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && i + 1 < in.size() && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
                // Joins the pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The extra
                // step of i keeps the low half from being read again as unpaired.
                c = 0x10000 + ((c - 0xD800) << 10) + (in[i + 1] - 0xDC00);
                ++i;
            } else {
                c = kReplacement;
                clean = false;
            }
        }
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return clean;
}

} // namespace platform::codec
