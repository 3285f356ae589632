/*
 * Text helpers for checking, folding, splitting and ordering strings. SplitString is the base of
 * the record sort: SortRecordsByFields has RankOf cut each record at "~", turns the chosen fields
 * into a rank and reorders the list by it. The list helpers change the caller's array in place.
 */
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

bool IsAsciiLetterOrDigit(char16_t ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9');
}

// The rank of a search record: first-field matches by position and length,
// then second-field matches by position, then the rest.
struct RecordRank {
    int group = 0;
    int position = 0;
    int length = 0;

    bool operator<(const RecordRank& other) const
    {
        if (group != other.group)
            return group < other.group;
        if (position != other.position)
            return position < other.position;
        return length < other.length;
    }
};

// A field counts as a match when its number is not negative. Values 3, -1, 5 rank as group 0,
// position 3, length 5; values -1, 2, 5 as group 1, position 2; two negatives land in group 2. A
// field that is missing or not a number reads as 0, which is a match at the start.
RecordRank RankOf(const CString& record, int first, int second, int third)
{
    CStringArray fields;
    CUtils::SplitString(record, u'~', fields);
    auto field = [&fields](int index) {
        return index >= 0 && index < fields.GetSize() ? _wtoi(fields[index]) : 0;
    };
    const int a = field(first);
    const int b = field(second);
    const int c = field(third);
    if (a >= 0)
        return {0, a, c};
    return {b >= 0 ? 1 : 2, b, c};
}

} // namespace

BOOL CUtils::IsEmailChar(char16_t ch)
{
    return IsAsciiLetterOrDigit(ch) || ch == u'-' || ch == u'.' || ch == u'@' || ch == u'_';
}

BOOL CUtils::IsValidEmail(CString strText)
{
    if (strText.GetLength() <= 4 || !IsAsciiLetterOrDigit(strText[0]))
        return FALSE;
    int ats = 0;
    int dotsAfterAt = 0;
    for (int i = 1; i < strText.GetLength(); ++i) {
        const char16_t ch = strText[i];
        if (!IsEmailChar(ch))
            return FALSE;
        if (ch == u'@')
            ++ats;
        else if (ch == u'.' && ats > 0)
            ++dotsAfterAt;
    }
    // Exactly one "@" with one to three dots after it, none of them last or touching the "@"; dots
    // before the "@" are not counted.
    return strText[strText.GetLength() - 1] != u'.' && ats == 1 && dotsAfterAt >= 1 && dotsAfterAt <= 3
        && strText.Find(u"@.") < 0 && strText.Find(u".@") < 0;
}

CString CUtils::ToHalfWidth(CString strText)
{
    for (char16_t& ch : strText.str()) {
        // The ideographic space lies outside the block shifted below, so it needs its own case.
        // The others sit 0xFEE0 above their ASCII forms: U+FF11 becomes U+0031, the digit 1.
        if (ch == u'\u3000')
            ch = u' ';
        else if (ch >= u'\uFF01' && ch <= u'\uFF5E')
            ch = static_cast<char16_t>(ch - 0xFEE0);
    }
    return strText;
}

// Empty parts are kept: "a||b" split at "|" gives "a", "" and "b". An empty text gives one empty
// part, so the count is at least 1 and field positions stay fixed.
int CUtils::SplitString(CString strText, char16_t chSeparator, CStringArray& list)
{
    list.RemoveAll();
    int start = 0;
    for (int at = strText.Find(chSeparator); at >= 0; at = strText.Find(chSeparator, start)) {
        list.Add(strText.Mid(start, at - start));
        start = at + 1;
    }
    list.Add(strText.Mid(start));
    return static_cast<int>(list.GetSize());
}

void CUtils::RemoveDuplicates(CStringArray& list)
{
    std::unordered_set<CString> seen;
    CStringArray kept;
    // The insert succeeds only for a text not seen before, so the first of several equals stays
    // and the order is kept.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (seen.insert(list[i]).second)
            kept.Add(list[i]);
    list.Copy(kept);
}

void CUtils::SortRecordsByFields(CStringArray& list, int nFirst, int nSecond, int nThird)
{
    if (list.GetSize() < 2)
        return;
    struct Entry {
        RecordRank rank;
        CString record;
    };
    // Ranks are worked out once per record here, because splitting inside the comparison would
    // repeat it many times.
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(list.GetSize()));
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        entries.push_back({RankOf(list[i], nFirst, nSecond, nThird), list[i]});
    // Stable: records of equal rank keep their order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& x, const Entry& y) { return x.rank < y.rank; });
    for (std::size_t i = 0; i < entries.size(); ++i)
        list[static_cast<INT_PTR>(i)] = entries[i].record;
}
