// Windows-form path texts to the OS's bytes and back.
#include <platform/Paths.h>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

bool Exists(const std::string& native)
{
    // lstat looks at the entry itself, so a symbolic link whose target is gone still counts as
    // existing.
    struct stat st {};
    return ::lstat(native.c_str(), &st) == 0;
}

std::string Join(const std::string& folder, const std::string& name)
{
    // An empty folder stands for the current one; putting a slash before the name would turn it
    // into an absolute path.
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// The entry of folder whose name equals name but for letter case; the first
// in byte order when several do, so the answer does not depend on readdir.
bool FindNoCase(const std::string& folder, const std::string& name, std::string& found)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()), ::closedir);
    if (!dir)
        return false;
    const CString wanted(Utf8ToWide(name));
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string candidate = entry->d_name;
        if (wanted.CompareNoCase(CString(Utf8ToWide(candidate))) == 0)
            matches.push_back(candidate);
    }
    if (matches.empty())
        return false;
    found = *std::min_element(matches.begin(), matches.end());
    return true;
}

} // namespace

// Tries the path as written first, then walks it level by level and takes the spelling on disk
// where just the letter case differs. With "Data/Maps" on disk, "data\maps\new.txt" becomes
// "Data/Maps/new.txt": the missing last part keeps its own spelling, so new files can be named
// too.
std::string NativePath(const CString& path)
{
    std::string text = WideToUtf8(path.str());
    std::replace(text.begin(), text.end(), '\\', '/');
    // Runs of slashes shrink to one, also at the front: "\\a\\\\b" ends up as "/a/b".
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == '/' && b == '/'; }), text.end());
    if (text.empty() || Exists(text))
        return text;

    const bool absolute = text.front() == '/';
    const bool trailing = text.size() > 1 && text.back() == '/';
    std::vector<std::string> parts;
    // A trailing slash adds no empty part: for "/a/b/" start goes 1, 3, 5 and stops at the size,
    // leaving "a" and "b".
    for (std::size_t start = absolute ? 1 : 0; start < text.size();) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }

    std::string resolved = absolute ? "/" : "";
    bool missing = false;  // once a component is missing, the rest is taken as written
    for (const std::string& part : parts) {
        std::string next = Join(resolved, part);
        // "." and ".." are passed through and not looked up by case.
        if (!missing && part != "." && part != ".." && !Exists(next)) {
            std::string found;
            if (FindNoCase(resolved, part, found))
                next = Join(resolved, found);
            else
                missing = true;
        }
        resolved = std::move(next);
    }
    // The split dropped the closing slash, so it is put back here.
    if (trailing)
        resolved += '/';
    return resolved;
}

CString FromNativePath(std::string_view native)
{
    std::u16string text = Utf8ToWide(native);
    std::replace(text.begin(), text.end(), u'/', u'\\');
    return CString(std::move(text));
}

CString PathForPeople(const CString& path)
{
    std::u16string text;
    const std::u16string_view given(path.GetString(), static_cast<std::size_t>(path.GetLength()));
    for (char16_t c : given) {
        const bool separator = c == u'\\' || c == u'/';
        // Compares with the last character written, not the last one read, so mixed runs such as
        // "\/" also become one slash.
        if (separator && !text.empty() && text.back() == u'/')
            continue;
        text += separator ? u'/' : c;
    }
    return CString(std::move(text));
}

CString PathFromPeople(const CString& text)
{
    std::u16string path(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return CString(std::move(path));
}

} // namespace platform
