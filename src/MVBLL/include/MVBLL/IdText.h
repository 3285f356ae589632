// Ids that reach the library as text: a decimal integer or nothing.
#pragma once

#include <platform/CString.h>

#include <optional>
#include <vector>

namespace mvbll {

// A decimal integer, blanks around it allowed; nothing else is an id.
inline std::optional<long long> ParseId(CString text)
{
    text.Trim();
    const int length = text.GetLength();
    int at = 0;
    const bool negative = length > 0 && text[0] == u'-';
    if (negative)
        ++at;
    if (at >= length || length - at > 18)
        return std::nullopt;
    long long value = 0;
    for (; at < length; ++at) {
        const char16_t c = text[at];
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// The ids of a comma-separated list, in order; entries that are not ids are
// skipped, and *allIds (when given) tells whether there were any.
inline std::vector<long long> ParseIdList(const CString& list, bool* allIds = nullptr)
{
    std::vector<long long> ids;
    if (allIds)
        *allIds = true;
    int start = 0;
    while (start <= list.GetLength()) {
        int comma = list.Find(u',', start);
        if (comma < 0)
            comma = list.GetLength();
        if (const auto id = ParseId(list.Mid(start, comma - start)))
            ids.push_back(*id);
        else if (allIds)
            *allIds = false;
        start = comma + 1;
    }
    return ids;
}

// The ids joined with ",", for an IN list: integers, never a caller's text.
inline CString JoinIds(const std::vector<long long>& ids)
{
    CString text;
    for (const long long id : ids) {
        if (!text.IsEmpty())
            text += u",";
        CString one;
        one.Format(u"%lld", id);
        text += one;
    }
    return text;
}

} // namespace mvbll
