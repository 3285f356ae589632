#include "NumberRules.h"

namespace numberrules {

bool OneMinus(const CString& t, UINT c, int s, bool positiveOnly)
{
    if (c != u'-')
        return true;
    if (positiveOnly)
        return false;
    if (s != 0 && !t.IsEmpty())
        return false;
    return t.IsEmpty() || t[0] != u'-';
}

bool OneDot(const CString& t, UINT c, int decimals)
{
    if (c != u'.')
        return true;
    return decimals != 0 && t.Find(u'.') < 0;
}

bool Number(const CString& t, UINT c, int s, int e, int decimals)
{
    const bool digit = c >= u'0' && c <= u'9';
    if (!digit && c != u'-' && c != u'.')
        return false;
    const int len = t.GetLength();
    const int dot = t.Find(u'.');
    if (dot >= 0) {
        if (len - dot - 1 >= decimals && dot < s && s == e)
            return false;
    } else if (c == u'.' && len - s > decimals) {
        return false;
    }
    return !(t.Find(u'-') >= 0 && s == 0);
}

bool BeforeDot(const CString& t, UINT c, int s, int integerDigits)
{
    if (c == u'-' && s != 0)
        return false;
    const int len = t.GetLength();
    if (len < integerDigits)
        return true;
    const int dot = t.Find(u'.');
    int integerLength = dot < 0 ? len : dot;
    if (dot >= 0 && c == u'.')
        return false;
    if (t.Find(u'-') >= 0) {
        --integerLength;
        if (c == u'-')
            return false;
    }
    if (integerLength > integerDigits)
        return false;
    if (integerLength == integerDigits) {
        if (dot >= 0)
            return c == u'-' || dot < s;
        return c == u'.' || c == u'-';
    }
    return true;
}

} // namespace numberrules
