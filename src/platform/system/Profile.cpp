// The profile functions over IniDocument.
#include <platform/Profile.h>

#include <platform/CString.h>
#include <platform/LastError.h>
#include <platform/Paths.h>

#include "IniFile.h"
#include "SystemError.h"

#include <algorithm>

using platform::detail::IniDocument;

namespace {

// Null becomes an empty view, so callers that treat null differently must test the pointer itself.
std::u16string_view View(LPCWSTR text) { return text ? std::u16string_view(text) : std::u16string_view(); }

// A value into the caller's buffer: what fits, cut to size - 1 characters.
DWORD CopyValue(std::u16string_view value, LPWSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(value.size(), size - 1);
    std::copy_n(value.begin(), n, buffer);
    buffer[n] = 0;
    return static_cast<DWORD>(n);
}

// Zero-ended items followed by one more zero; a cut list still ends in two
// zeros and answers size - 2.
DWORD CopyList(const std::vector<std::u16string>& items, LPWSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    std::u16string list;
    for (const std::u16string& item : items)
        list += item + u'\0';
    // The extra 1 is the list's final zero. "a" and "bc" make five characters with their zeros, so
    // they need size 6 and answer 5.
    if (list.size() + 1 <= size) {
        std::copy(list.begin(), list.end(), buffer);
        buffer[list.size()] = 0;
        // An empty list has no item zero of its own, so the second zero is written here where
        // there is room for it.
        if (list.empty() && size > 1)
            buffer[1] = 0;
        return static_cast<DWORD>(list.size());
    }
    if (size < 2) {
        buffer[0] = 0;
        return 0;
    }
    // With size 5, "a" and "bc" are cut to "a", zero, "b" and two zeros, and the answer is 3.
    std::copy_n(list.begin(), size - 2, buffer);
    buffer[size - 2] = 0;
    buffer[size - 1] = 0;
    return size - 2;
}

// Takes off one pair of equal quotes. A lone quote or a mixed pair such as "a' stays, and the size
// test keeps a single character from serving as both ends.
std::u16string_view Unquoted(std::u16string_view value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

bool HasLineBreak(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

IniDocument Load(LPCWSTR file)
{
    IniDocument document;
    // The result of LoadIni is not looked at: after a failed read the document is empty, so the
    // readers answer with their defaults or an empty list.
    if (file)
        platform::detail::LoadIni(platform::NativePath(file), document);
    return document;
}

BOOL Update(LPCWSTR file, const std::function<bool(IniDocument&)>& edit)
{
    if (!file)
        return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    return platform::detail::UpdateIni(platform::NativePath(file), edit) ? TRUE : FALSE;
}

} // namespace

// Three queries in one: a null app lists the sections, a null key lists the keys of app, and with
// both given the value is looked up.
DWORD GetPrivateProfileStringW(LPCWSTR app, LPCWSTR key, LPCWSTR def, LPWSTR buffer, DWORD size, LPCWSTR file)
{
    const IniDocument document = Load(file);
    if (!app)
        return CopyList(document.SectionNames(), buffer, size);
    if (!key) {
        std::vector<std::u16string> keys;
        for (const auto& entry : document.Entries(platform::detail::TrimIni(View(app))))
            keys.push_back(entry.first);
        return CopyList(keys, buffer, size);
    }
    if (const auto value = document.Value(platform::detail::TrimIni(View(app)), platform::detail::TrimIni(View(key))))
        return CopyValue(Unquoted(*value), buffer, size);
    // Just the default loses its trailing spaces, and unlike a stored value it keeps its quotes.
    std::u16string_view fallback = View(def);
    while (!fallback.empty() && fallback.back() == u' ')
        fallback.remove_suffix(1);
    return CopyValue(fallback, buffer, size);
}

// The default is used when the value is missing or empty. Text without leading digits, such as
// "abc", gives 0 instead, and "12abc" gives 12.
UINT GetPrivateProfileIntW(LPCWSTR app, LPCWSTR key, int def, LPCWSTR file)
{
    char16_t text[64];
    if (!app || !key || GetPrivateProfileStringW(app, key, u"", text, 64, file) == 0)
        return static_cast<UINT>(def);
    const char16_t* p = text;
    const bool negative = *p == u'-';
    if (*p == u'-' || *p == u'+')
        ++p;
    UINT value = 0;  // wraps as Windows' does
    for (; *p >= u'0' && *p <= u'9'; ++p)
        value = value * 10 + static_cast<UINT>(*p - u'0');
    // Negation is done unsigned, so "-12" answers 4294967284, which is -12 once the caller casts
    // it to int.
    return negative ? 0u - value : value;
}

namespace {

// One write of WritePrivateProfileString, checked; false when it would change other entries.
bool SoundWrite(const ProfileWrite& write)
{
    // The texts are trimmed before the checks, exactly as Apply trims them, so what is checked is
    // what gets written. A line break would start another line in the file, "]" would end the
    // header early and "=" in a name would move the border to the value. A null key or value
    // passes as empty text, since it asks for a removal.
    const std::u16string_view section = platform::detail::TrimIni(View(write.app));
    const std::u16string_view name = platform::detail::TrimIni(View(write.key));
    return write.app && !HasLineBreak(section) && section.find(u']') == std::u16string_view::npos
        && !HasLineBreak(name) && name.find(u'=') == std::u16string_view::npos
        && !HasLineBreak(platform::detail::TrimIni(View(write.value)));
}

bool Apply(IniDocument& document, const ProfileWrite& write)
{
    const std::u16string_view section = platform::detail::TrimIni(View(write.app));
    // The null tests use the raw pointers, because View would make a null key look like an empty
    // one. A null key drops the whole section, a null value drops one key.
    if (!write.key)
        return document.RemoveSection(section);
    const std::u16string_view name = platform::detail::TrimIni(View(write.key));
    if (!write.value)
        return document.RemoveKey(section, name);
    return document.Set(section, name, platform::detail::TrimIni(View(write.value)));
}

} // namespace

BOOL WritePrivateProfileStringW(LPCWSTR app, LPCWSTR key, LPCWSTR value, LPCWSTR file)
{
    if (!app && !key && !value)
        return TRUE;  // "flush the cache": there is none
    return WritePrivateProfileStrings({ProfileWrite{app, key, value}}, file);
}

BOOL WritePrivateProfileStrings(const std::vector<ProfileWrite>& writes, LPCWSTR file)
{
    // The whole batch is checked before the file is touched, so one refused write means none of
    // them is applied.
    for (const ProfileWrite& write : writes)
        if (!SoundWrite(write))
            return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    return Update(file, [&](IniDocument& document) {
        bool changed = false;
        for (const ProfileWrite& write : writes)
            changed = Apply(document, write) || changed;
        return changed;
    });
}

DWORD GetPrivateProfileSectionW(LPCWSTR app, LPWSTR buffer, DWORD size, LPCWSTR file)
{
    std::vector<std::u16string> lines;
    // Entries returns strings of its own, so the loop can go on after the temporary document is
    // gone.
    if (app)
        for (const auto& entry : Load(file).Entries(platform::detail::TrimIni(View(app))))
            lines.push_back(entry.first + u"=" + entry.second);
    return CopyList(lines, buffer, size);
}

BOOL WritePrivateProfileSectionW(LPCWSTR app, LPCWSTR lines, LPCWSTR file)
{
    const std::u16string_view section = platform::detail::TrimIni(View(app));
    if (!app || HasLineBreak(section) || section.find(u']') != std::u16string_view::npos)
        return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    std::vector<std::u16string> entries;
    // Each step skips the item just stored and its zero, and an empty item ends the list. For
    // "a=1", zero, "b=2", zero, zero, p stands at 0, 4 and then 8, where it stops.
    for (const char16_t* p = lines; p && *p; p += entries.back().size() + 1) {
        entries.emplace_back(p);
        if (HasLineBreak(entries.back()))
            return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    }
    return Update(file, [&](IniDocument& document) {
        // Null lines remove the section, while a list that is empty from the start replaces its
        // lines with none.
        return lines ? document.ReplaceSection(section, entries) : document.RemoveSection(section);
    });
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file)
{
    return CopyList(Load(file).SectionNames(), buffer, size);
}
