// A bound statement as a log line or message shows it: the text with its
// values beside it, since the values are not spliced into the text.
//
//     StatementText(u"UPDATE Companies SET IsDisable = ? WHERE CompanyID = ?", 1, 7)
//         == u"UPDATE Companies SET IsDisable = ? WHERE CompanyID = ? [1, 7]"
#pragma once

#include <platform/CString.h>

#include <cstddef>

namespace mvbll {

// Quantities, prices and amounts as the layout stores them: "%.08lf" texts.
inline CString AmountText(double amount)
{
    CString text;
    text.Format(u"%.08lf", amount);
    return text;
}

inline CString ValueText(const CString& v) { return u"'" + v + u"'"; }
inline CString ValueText(const char16_t* v) { return ValueText(CString(v)); }
inline CString ValueText(long long v)
{
    CString s;
    s.Format(u"%lld", v);
    return s;
}
inline CString ValueText(int v) { return ValueText(static_cast<long long>(v)); }
inline CString ValueText(long v) { return ValueText(static_cast<long long>(v)); }
inline CString ValueText(bool v) { return ValueText(v ? 1LL : 0LL); }
inline CString ValueText(double v) { return AmountText(v); }
inline CString ValueText(std::nullptr_t) { return u"NULL"; }

template <typename... Args>
CString StatementText(const char16_t* sql, const Args&... args)
{
    CString text(sql);
    if constexpr (sizeof...(Args) > 0) {
        CString values;
        ((values += (values.IsEmpty() ? CString() : CString(u", ")) + ValueText(args)), ...);
        text += u" [" + values + u"]";
    }
    return text;
}

} // namespace mvbll
