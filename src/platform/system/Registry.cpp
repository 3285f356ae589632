// The registry functions over one INI file: a section per key
// ("HKEY_CURRENT_USER\Software\OxaMainData"), a line per value
// (path=sz:"text", count=dword:0000002a).
#include <platform/Registry.h>

#include <platform/CodePage.h>
#include <platform/CString.h>

#include "ConfigFolder.h"
#include "HandleTable.h"
#include "IniFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using platform::detail::IniDocument;

namespace {

// An open key is just its full section path. Nothing of the file is held in it, so each call reads
// the store afresh and a handle can outlive its section.
struct RegKey {
    std::u16string path;
};

platform::detail::HandleTable<RegKey>& Keys()
{
    static platform::detail::HandleTable<RegKey> table;
    return table;
}

constexpr std::u16string_view szPrefix = u"sz:";
constexpr std::u16string_view dwordPrefix = u"dword:";

// The predefined roots are compared by value and need no table entry; other handles must be in the
// table. False means that the handle is neither, which callers report as ERROR_INVALID_HANDLE.
bool PathOf(HKEY key, std::u16string& path)
{
    if (key == HKEY_CLASSES_ROOT)
        path = u"HKEY_CLASSES_ROOT";
    else if (key == HKEY_CURRENT_USER)
        path = u"HKEY_CURRENT_USER";
    else if (key == HKEY_LOCAL_MACHINE)
        path = u"HKEY_LOCAL_MACHINE";
    else if (key == HKEY_USERS)
        path = u"HKEY_USERS";
    else if (const auto open = Keys().Get(key))
        path = open->path;
    else
        return false;
    return true;
}

bool BadText(std::u16string_view text) { return text.find_first_of(u"\r\n") != std::u16string_view::npos; }

// The key's path below base, each level named once ("a\\\\b\\" is "a\b"). A
// name the store cannot hold as a section header is refused.
bool SubPath(const std::u16string& base, LPCWSTR subKey, std::u16string& path, std::vector<std::u16string>* levels = nullptr)
{
    path = base;
    const std::u16string_view rest = subKey ? std::u16string_view(subKey) : std::u16string_view();
    for (std::size_t start = 0; start < rest.size();) {
        // min turns "no more backslash" into the end of the text, so the last level is cut like
        // the others.
        const std::size_t cut = std::min(rest.find(u'\\', start), rest.size());
        const std::u16string_view name = rest.substr(start, cut - start);
        start = cut + 1;
        if (name.empty())
            continue;
        if (BadText(name) || name.find(u']') != std::u16string_view::npos
            || platform::detail::TrimIni(name).size() != name.size())
            return false;
        path += u'\\';
        path += name;
        // Parents come before children: "Software\A" below HKEY_CURRENT_USER gives
        // "HKEY_CURRENT_USER\Software" and then "HKEY_CURRENT_USER\Software\A". RegCreateKeyExW
        // creates them in this order.
        if (levels)
            levels->push_back(path);
    }
    return true;
}

// The INI key of a value name: "@" for the default value, as .reg files write it.
bool ValueKey(LPCWSTR name, std::u16string& key)
{
    key = name && *name ? std::u16string(name) : std::u16string(u"@");
    // The key is never empty here, as an empty name has become "@", so front() is valid. A leading
    // ";" or "[" would make the line look like a comment or a header, and outer blanks would be
    // lost to trimming.
    return !BadText(key) && key.find(u'=') == std::u16string::npos && key.front() != u';' && key.front() != u'['
           && platform::detail::TrimIni(key).size() == key.size();
}

std::string StoreFile()
{
    const std::string folder = platform::detail::ConfigFolder();
    // An empty name means that there is no config folder; LoadStore and UpdateStore both treat it
    // as failure.
    return folder.empty() ? std::string() : folder + "/registry.ini";
}

bool LoadStore(IniDocument& document)
{
    const std::string file = StoreFile();
    return !file.empty() && platform::detail::LoadIni(file, document);
}

// A missing folder, a failed read and a failed write all come back as ERROR_ACCESS_DENIED. An edit
// that changes nothing is still a success, so callers that must know keep a flag of their own.
LONG UpdateStore(const std::function<bool(IniDocument&)>& edit)
{
    const std::string file = StoreFile();
    if (file.empty() || !platform::detail::UpdateIni(file, edit))
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    return static_cast<LONG>(ERROR_SUCCESS);
}

// Paths start with a root's name and each level below adds a backslash, so a path without one is a
// root.
bool IsRoot(const std::u16string& path) { return path.find(u'\\') == std::u16string::npos; }

LONG Hand(const std::u16string& path, PHKEY result)
{
    *result = static_cast<HKEY>(Keys().Add(std::make_shared<RegKey>(RegKey{path})));
    return static_cast<LONG>(ERROR_SUCCESS);
}

// The value's type and bytes as RegQueryValueEx hands them out.
bool Decode(std::u16string_view stored, DWORD& type, std::string& bytes)
{
    if (stored.substr(0, szPrefix.size()) == szPrefix) {
        std::u16string_view text = stored.substr(szPrefix.size());
        // The length test comes first so that a single quote is not taken for both the opening and
        // the closing one. Quotes inside the text are not escaped; just the outer pair is removed.
        if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
            return false;
        text = text.substr(1, text.size() - 2);
        type = REG_SZ;
        bytes.clear();
        // Each character goes out low byte first, and the closing zero is part of the data: "A"
        // becomes the four bytes 41 00 00 00.
        for (const char16_t c : std::u16string(text) + u'\0') {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>(c >> 8);
        }
        return true;
    }
    if (stored.substr(0, dwordPrefix.size()) == dwordPrefix) {
        const std::string digits = platform::WideToUtf8(stored.substr(dwordPrefix.size()));
        char* end = nullptr;
        // end must reach the closing zero, so digits followed by other text are refused: "2a"
        // gives 42, "2g" fails.
        const unsigned long value = std::strtoul(digits.c_str(), &end, 16);
        if (digits.empty() || *end != 0)
            return false;
        type = REG_DWORD;
        bytes.assign(4, '\0');
        // Low byte first again: 42 is stored as 2a 00 00 00, whatever the byte order of the
        // machine.
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return true;
    }
    return false;
}

} // namespace

LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result)
{
    std::u16string base, path;
    if (!result)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    if (!PathOf(key, base))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    if (!SubPath(base, subKey, path))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    IniDocument document;
    // A root opens even when the store has no section for it or cannot be read; a key below it
    // must have its own section.
    if (!IsRoot(path) && (!LoadStore(document) || !document.HasSection(path)))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    return Hand(path, result);
}

// Creates the missing levels of the path, or opens the key when they are all there. UpdateIni runs
// the check and the creation under one lock, so two threads in this process cannot both report the
// same key as new.
LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, const void*, PHKEY result, LPDWORD disposition)
{
    std::u16string base, path;
    std::vector<std::u16string> levels;
    if (!result)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *result = nullptr;
    if (!PathOf(key, base))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    if (!SubPath(base, subKey, path, &levels))
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    bool created = false;
    const LONG status = UpdateStore([&](IniDocument& document) {
        for (const std::u16string& level : levels) {
            if (!document.HasSection(level)) {
                // An empty line list makes a section with a header alone, which is enough for
                // HasSection to find the key later.
                document.ReplaceSection(level, {});
                created = true;
            }
        }
        // When the levels all exist this is false, and the file is not rewritten just to open a
        // key.
        return created;
    });
    if (status != static_cast<LONG>(ERROR_SUCCESS))
        return status;
    if (disposition)
        *disposition = created && !levels.empty() ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return Hand(path, result);
}

// Callers may ask in two steps: with null data they learn type and size, then they pass a buffer
// of that size.
LONG RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size)
{
    std::u16string path, name;
    if (!PathOf(key, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    // A name that the store cannot hold cannot have been saved, so it is reported as not found and
    // not as a bad parameter.
    if ((data && !size) || !ValueKey(valueName, name))
        return static_cast<LONG>(data && !size ? ERROR_INVALID_PARAMETER : ERROR_FILE_NOT_FOUND);
    IniDocument document;
    DWORD storedType = REG_NONE;
    std::string bytes;
    const auto stored = LoadStore(document) ? document.Value(path, name) : std::nullopt;
    if (!stored || !Decode(*stored, storedType, bytes))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    if (type)
        *type = storedType;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    // A short buffer is left untouched, but type and the size needed are already known to the
    // caller: "ab" takes 6 bytes with its zero, so *size 4 becomes 6 with ERROR_MORE_DATA.
    if (data && *size < needed) {
        *size = needed;
        return static_cast<LONG>(ERROR_MORE_DATA);
    }
    if (data)
        std::memcpy(data, bytes.data(), needed);
    if (size)
        *size = needed;
    return static_cast<LONG>(ERROR_SUCCESS);
}

LONG RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size)
{
    std::u16string path, name, stored;
    if (!PathOf(key, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    if (!ValueKey(valueName, name) || (!data && size > 0))
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    if (type == REG_SZ) {
        std::u16string text;
        // Takes two bytes at a time and ignores an odd last one. The text ends at the first zero
        // or at size, so data without a closing zero is accepted too.
        for (DWORD i = 0; i + 1 < size; i += 2) {
            const char16_t c = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
            if (c == 0)
                break;
            text += c;
        }
        // A line break would split the value over two lines of the file.
        if (BadText(text))
            return static_cast<LONG>(ERROR_INVALID_PARAMETER);
        stored = std::u16string(szPrefix) + u'"' + text + u'"';
    } else if (type == REG_DWORD && size == 4) {
        // The top byte is widened to DWORD before the shift, because in a signed int it could
        // reach the sign bit.
        const DWORD value = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<DWORD>(data[3]) << 24);
        // Eight digits and the closing zero: 42 is kept as dword:0000002a, which Decode reads back
        // in base 16.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(value));
        stored = std::u16string(dwordPrefix) + platform::Utf8ToWide(hex);
    } else {
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    }
    return UpdateStore([&](IniDocument& document) { return document.Set(path, name, stored); });
}

LONG RegDeleteValueW(HKEY key, LPCWSTR valueName)
{
    std::u16string path, name;
    if (!PathOf(key, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    if (!ValueKey(valueName, name))
        return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    bool found = false;
    // The single = is meant: it keeps RemoveKey's answer in found and also hands it to UpdateIni,
    // so a missing value causes no write. UpdateStore still reports success then, and found
    // decides the final answer.
    const LONG status = UpdateStore([&](IniDocument& document) { return found = document.RemoveKey(path, name); });
    if (status != static_cast<LONG>(ERROR_SUCCESS))
        return status;
    return static_cast<LONG>(found ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
}

LONG RegCloseKey(HKEY key)
{
    std::u16string path;
    // PathOf serves as the validity test here, its path is not used. The roots pass it too, so
    // closing one succeeds.
    if (!PathOf(key, path))
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    Keys().Remove(key);  // the roots are not in the table and need no closing
    return static_cast<LONG>(ERROR_SUCCESS);
}
