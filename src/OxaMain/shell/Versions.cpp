// Version comparison and the order of the upgrade scripts.
#include "shell/Versions.h"

#include "shell/MVMainDlg.h"

#include <climits>
#include <vector>

namespace {

// Leading blanks, a sign and digits count; anything else reads as 0. Clamped
// where atoi would overflow.
long long LeadingInt(const CString& text)
{
    int i = 0;
    const int n = text.GetLength();
    while (i < n && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - u'0'), static_cast<long long>(INT_MAX) + 1);
    return negative ? -value : value;
}

// The text cut at its own first (count - 1) dots; the last part is the rest.
// Missing parts are empty.
std::vector<CString> CutAtDots(const CString& text, int count)
{
    std::vector<CString> parts;
    int start = 0;
    for (int k = 0; k < count - 1; ++k) {
        const int dot = text.Find(u'.', start);
        if (dot < 0)
            break;
        parts.push_back(text.Mid(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(text.Mid(start));
    parts.resize(static_cast<size_t>(count));
    return parts;
}

// The first differing part decides: -1 or 1; 0 when all are equal.
int CompareParts(const CString& a, const CString& b, int count)
{
    const std::vector<CString> pa = CutAtDots(a, count);
    const std::vector<CString> pb = CutAtDots(b, count);
    for (int k = 0; k < count; ++k) {
        const long long x = LeadingInt(pa[static_cast<size_t>(k)]);
        const long long y = LeadingInt(pb[static_cast<size_t>(k)]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

// A script name's sort key: its completed form without ".sql".
CString ScriptKey(const CString& name)
{
    const CString completed = CMVMainDlg::NormalizeScriptName(name);
    return completed.Left(std::max(0, completed.GetLength() - 4));
}

} // namespace

int CompareVersion(CString a, CString b)
{
    if (a.GetLength() < 3 || b.GetLength() < 3)
        return -99;
    return CompareParts(a, b, 4);
}

int CMVMainDlg::CompareScriptVersion(CString strFirst, CString strSecond)
{
    // Equal versions count as higher, so a later name of the same version goes after.
    return CompareParts(strFirst, strSecond, 5) < 0 ? -1 : 1;
}

CString CMVMainDlg::NormalizeScriptName(CString strName)
{
    if (strName.IsEmpty())
        return CString();
    int dots = 0;
    for (int i = 0; i < strName.GetLength(); ++i)
        dots += strName[i] == u'.' ? 1 : 0;
    // Exactly five pieces: four version parts and the extension get a fifth part 0.
    if (dots != 4)
        return strName;
    const std::vector<CString> parts = CutAtDots(strName, 5);
    CString strOut;
    strOut.Format(u"%s.%s.%s.%s.0.sql", parts[0].GetString(), parts[1].GetString(), parts[2].GetString(),
                  parts[3].GetString());
    return strOut;
}

void CMVMainDlg::InsertByVersion(CStringArray& arrSorted, CString strName)
{
    const CString strKey = ScriptKey(strName);
    for (INT_PTR i = 0; i < arrSorted.GetSize(); ++i) {
        if (CompareScriptVersion(strKey, ScriptKey(arrSorted[i])) == -1) {
            arrSorted.InsertAt(i, strName);
            return;
        }
    }
    arrSorted.Add(strName);
}

void CMVMainDlg::SortVersionNames(const CStringArray& arrNames, CStringArray& arrSorted)
{
    for (INT_PTR i = 0; i < arrNames.GetSize(); ++i)
        InsertByVersion(arrSorted, arrNames[i]);
}
