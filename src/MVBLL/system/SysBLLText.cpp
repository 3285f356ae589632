// Text helpers: cleaning operator input, splitting lists, the program folder, money words.
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/Files.h>
#include <platform/MoneyWords.h>

#include <algorithm>
#include <utility>

void CSysBLL::GetSafeString(CString& text)
{
    text.TrimRight();
    text.TrimLeft();
    text.Remove(u'\u3000');

    // The order matters: the pairs of ellipses and dashes become one "*" each.
    static constexpr std::pair<const char16_t*, const char16_t*> kReplacements[] = {
        {u"'", u"*"},
        {u"\u2018", u"*"},
        {u"|", u"\uFF5C"},
        {u"~", u"*"},
        {u"%", u"\uFF05"},
        {u"^", u"*"},
        {u"\u2026\u2026", u"*"},
        {u"\u2014\u2014", u"*"},
        {u",", u"\uFF0C"},
    };
    for (const auto& [from, to] : kReplacements)
        text.Replace(from, to);
}

int CSysBLL::splitString(CString text, char separator, CStringArray& parts)
{
    parts.RemoveAll();
    const auto mark = static_cast<char16_t>(static_cast<unsigned char>(separator));
    int at = text.Find(mark);
    while (at >= 0) {
        parts.Add(text.Left(at));
        text = text.Mid(at + 1);
        at = text.Find(mark);
    }
    parts.Add(text);
    return static_cast<int>(parts.GetSize());
}

void CSysBLL::GetCurrentDirectoryW(CString& folder)
{
    // The whole path, not one cut at a fixed length: a cut path would name the wrong folder.
    constexpr DWORD kLongestPath = 32768;
    CString path;
    for (DWORD size = MAX_PATH;; size *= 2) {
        char16_t* buffer = path.GetBuffer(static_cast<int>(size));
        const DWORD got = ::GetModuleFileNameW(nullptr, buffer, size);
        if (got < size || size >= kLongestPath) {
            path.ReleaseBuffer(static_cast<int>(std::min(got, size - 1)));
            break;
        }
        path.ReleaseBuffer(0);
    }
    // The layer hands paths back with "\" separators, as the callers join them.
    const int cut = std::max(path.ReverseFind(u'\\'), path.ReverseFind(u'/'));
    folder = path.Left(cut + 1);
}

CString CSysBLL::Double2RMB(double amount)
{
    return platform::CapitalMoneyWords(amount);
}
