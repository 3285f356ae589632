// strftime-style formatting of broken-down time into UTF-16 text.
#include "TimeFormat.h"

#include <clocale>
#include <locale.h>
#include <string_view>

namespace platform::detail {

namespace {

constexpr std::u16string_view kConversions = u"aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";
// Numeric conversions whose leading zeros "%#" removes.
constexpr std::u16string_view kNumeric = u"dHIjmMSUwWyY";

void AppendConversion(std::u16string& out, const std::tm& tm, char16_t conversion, bool noPadding)
{
    char spec[4] = {'%', 0, 0, 0};
    if (noPadding && kNumeric.find(conversion) != std::u16string_view::npos) {
        spec[1] = '-';
        spec[2] = static_cast<char>(conversion);
    } else {
        spec[1] = static_cast<char>(conversion);
    }
    // A Qt application switches the process to the user's locale; names of days
    // and months stay those of the C locale, as in a Windows program by default.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    char buffer[128];
    const std::size_t n = strftime_l(buffer, sizeof buffer, spec, &tm, cLocale);
    for (std::size_t i = 0; i < n; ++i)
        out += static_cast<char16_t>(static_cast<unsigned char>(buffer[i]));
}

} // namespace

CString FormatTm(const std::tm& tm, LPCTSTR format)
{
    std::u16string out;
    if (!format)
        return CString();
    for (const char16_t* p = format; *p; ++p) {
        if (*p != u'%') {
            out += *p;
            continue;
        }
        const char16_t* start = p;
        const bool noPadding = p[1] == u'#';
        const char16_t conversion = noPadding ? p[2] : p[1];
        if (conversion == 0 || kConversions.find(conversion) == std::u16string_view::npos) {
            out += *start;  // a lone or unknown '%' stands for itself
            continue;
        }
        AppendConversion(out, tm, conversion, noPadding);
        p += noPadding ? 2 : 1;
    }
    return CString(std::move(out));
}

} // namespace platform::detail
