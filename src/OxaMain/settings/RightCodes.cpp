// Right codes and rights lists.
#include "settings/RightCodes.h"

namespace rights {

// Converts right codes between text and number, and builds or searches comma-separated lists of
// them. ParseCode takes at most nine digits, which keeps the value within an int. Its 0 for other
// text becomes an empty text in FormatCode, and JoinCodes skips empty texts.
int ParseCode(const CString& strText)
{
    if (strText.IsEmpty() || strText.GetLength() > 9)
        return 0;
    int value = 0;
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char16_t c = strText[i];
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + (c - u'0');
    }
    return value;
}

CString FormatCode(int nCode)
{
    CString text;
    if (nCode <= 0)
        return text;
    text.Format(nCode >= 1000 ? u"%d" : u"0%d", nCode);
    return text;
}

CString JoinCodes(const std::set<CString>& codes)
{
    CString list;
    for (const CString& code : codes) {
        if (code.IsEmpty())
            continue;
        if (!list.IsEmpty())
            list += u",";
        list += code;
    }
    return list;
}

bool ListHolds(const CString& strList, const CString& strCode)
{
    if (strCode.IsEmpty())
        return false;
    int start = 0;
    // Comparing whole parts keeps "280" from matching "2801". In "0301,0302" the second part runs
    // from 5 to 9.
    while (start <= strList.GetLength()) {
        int end = strList.Find(u',', start);
        if (end < 0)
            end = strList.GetLength();
        if (strList.Mid(start, end - start) == strCode)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace rights
