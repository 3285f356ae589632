/*
 * Formats numbers for display, strips currency signs and thousands commas from typed amounts, and
 * tests texts for being numbers. The tests accept ASCII digits only, so full-width digits fail
 * them.
 */
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool IsAsciiDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

} // namespace

CString CUtils::FormatNumber(double dValue, int nDecimals)
{
    // The text of "%0.<n>f" without printf's machinery: a report's grid formats hundreds
    // of thousands of numbers. Other values keep the format's own road.
    if (nDecimals >= 0 && nDecimals <= 15 && std::isfinite(dValue)) {
        // Room for the longest case: a double has up to 309 digits before the point, and sign,
        // point and 15 decimals make 326.
        char digits[400];
        const char* end = std::to_chars(digits, digits + sizeof digits, dValue, std::chars_format::fixed, nDecimals).ptr;
        return CString(std::u16string(static_cast<const char*>(digits), end));
    }
    CString format;
    // Builds the format first: 16 decimals give "%0.16f", which the second call then applies to
    // the value.
    format.Format(u"%%0.%df", nDecimals);
    CString text;
    text.Format(format, dValue);
    return text;
}

BOOL CUtils::ParseMoney(CString& strText, double& dValue)
{
    dValue = 0;
    if (strText.IsEmpty())
        return TRUE;
    // The caller's own text is changed. Without this wcstod would stop at the sign or comma;
    // "￥1,234.5" now reads as 1234.5.
    strText.Remove(u'$');
    strText.Remove(u'￥');
    strText.Remove(u',');
    dValue = wcstod(strText, nullptr);
    return TRUE;
}

void CUtils::StripMoneySymbols(CString& strText)
{
    strText.Remove(u',');
    strText.Remove(u'$');
    strText.Remove(u'￥');
}

BOOL CUtils::IsNumber(CString strText)
{
    if (strText.IsEmpty())
        return FALSE;
    // One leading minus is skipped; a plus sign or a later minus fails as a non-digit.
    const int start = strText[0] == u'-' ? 1 : 0;
    int dots = 0;
    for (int i = start; i < strText.GetLength(); ++i) {
        const char16_t ch = strText[i];
        if (ch == u'.')
            ++dots;
        else if (!IsAsciiDigit(ch))
            return FALSE;
    }
    return dots <= 1;
}

BOOL CUtils::IsMobileNumber(CString strText)
{
    // The length is tested first, so index 0 exists when it is read.
    if (strText.GetLength() != 11 || strText[0] != u'1')
        return FALSE;
    for (int i = 0; i < strText.GetLength(); ++i)
        if (!IsAsciiDigit(strText[i]))
            return FALSE;
    return TRUE;
}
