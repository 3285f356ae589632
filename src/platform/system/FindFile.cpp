// FindFirstFile/FindNextFile over a snapshot of one folder.
#include <platform/FileFind.h>

#include "FileIo.h"
#include "HandleTable.h"
#include "SystemError.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace {

// Holds the complete result of a search, gathered when it starts, so later changes in the folder
// do not show up. next is the index of the entry to hand out next.
struct FindState {
    std::vector<WIN32_FIND_DATAW> entries;
    std::size_t next = 0;
};

// The table is created on first use and shared by all searches in the process.
platform::detail::HandleTable<FindState>& Finds()
{
    static platform::detail::HandleTable<FindState> table;
    return table;
}

// "*" any run, "?" one character; text and pattern are already folded to one case.
bool Match(std::u16string_view text, std::u16string_view pattern)
{
    // starP and starT remember the last "*" and the text position where its run currently ends, so
    // a mismatch can go back there without recursion.
    std::size_t t = 0, p = 0, starP = std::u16string_view::npos, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (starP != std::u16string_view::npos) {
            // The last star takes one more character and matching resumes after it. For "aab" and
            // "*ab", the "b" fails at position 1, the star takes the first "a", and "ab" then
            // matches.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over at the end can match nothing; other leftover pattern characters mean a
    // mismatch.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

bool MatchName(const CString& name, const CString& pattern)
{
    // Match compares exact characters, so both sides are lowered first, on copies.
    CString text(name), mask(pattern);
    text.MakeLower();
    mask.MakeLower();
    if (Match(text.str(), mask.str()))
        return true;
    // As on Windows, "x.*" also matches "x": the ".*" may match nothing.
    return mask.GetLength() >= 2 && mask.Right(2) == u".*" && text.Find(u'.') < 0
           && Match(text.str(), std::u16string_view(mask.str()).substr(0, mask.GetLength() - 2));
}

// Turns one stat result into a find record. Assigning a fresh structure first clears the fields
// that are not set below and anything left from an earlier use.
void Fill(WIN32_FIND_DATAW& data, const std::string& name, const struct stat& st)
{
    data = WIN32_FIND_DATAW();
    data.dwFileAttributes = platform::detail::AttributesFromStat(st, name);
    const auto put = [](platform::FileTime& time, const struct timespec& ts) {
        const ULONGLONG ticks = platform::detail::FileTimeTicks(ts);
        time.dwLowDateTime = static_cast<DWORD>(ticks);
        time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    };
    // st_ctim is the time of the last status change; it fills the creation field, so that value
    // can move when a file's mode or name changes.
    put(data.ftCreationTime, st.st_ctim);
    put(data.ftLastAccessTime, st.st_atim);
    put(data.ftLastWriteTime, st.st_mtim);
    // Folders report a size of 0 whatever stat says about them.
    const ULONGLONG size = S_ISDIR(st.st_mode) ? 0 : static_cast<ULONGLONG>(st.st_size);
    data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(size);
    const std::u16string wide = platform::Utf8ToWide(name);
    // Longer names are cut to MAX_PATH - 1 UTF-16 units, which leaves room for the closing zero.
    const std::size_t n = std::min<std::size_t>(wide.size(), MAX_PATH - 1);
    std::copy_n(wide.begin(), n, data.cFileName);
    data.cFileName[n] = 0;
}

// Puts "." first and ".." second, then orders without regard to case. Names that differ only in
// case are settled by an exact comparison, so that their order does not vary between searches.
bool Before(const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b)
{
    const CString x(a.cFileName), y(b.cFileName);
    const auto rank = [](const CString& s) { return s == u"." ? 0 : s == u".." ? 1 : 2; };
    if (rank(x) != rank(y))
        return rank(x) < rank(y);
    const int folded = x.CompareNoCase(y);
    return folded != 0 ? folded < 0 : x.Compare(y) < 0;
}

bool HasWildcard(const CString& text) { return text.FindOneOf(u"*?") >= 0; }

} // namespace

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data)
{
    const CString text(pattern);
    const int cut = std::max(text.ReverseFind(u'\\'), text.ReverseFind(u'/'));
    const CString mask = text.Mid(cut + 1);
    // A pattern that ends in a separator names no entry and is reported as not found.
    if (!data || mask.IsEmpty()) {
        SetLastError(data ? ERROR_FILE_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // The folder goes through NativePath; so does a plain name, which finds its entry without regard to case.
    const std::string folder = cut < 0 ? std::string(".") : platform::NativePath(text.Left(cut + 1));
    auto state = std::make_shared<FindState>();
    // Without a wildcard the folder is not listed; the one entry is looked up directly.
    if (!HasWildcard(mask)) {
        const std::string native = platform::NativePath(text);
        struct stat st {};
        if (::stat(native.c_str(), &st) != 0 && ::lstat(native.c_str(), &st) != 0) {
            platform::detail::FailWithErrno(native);
            return INVALID_HANDLE_VALUE;
        }
        const std::size_t slash = native.rfind('/');
        state->entries.emplace_back();
        // The name comes from the resolved path, not from the caller's text, so the record carries
        // the spelling that NativePath settled on.
        Fill(state->entries.back(), slash == std::string::npos ? native : native.substr(slash + 1), st);
    } else {
        DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
        if (!dir) {
            platform::detail::Fail(ERROR_PATH_NOT_FOUND);
            return INVALID_HANDLE_VALUE;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            // The name is tested before stat, so entries that do not match cost no further system
            // call.
            if (!MatchName(CString(platform::Utf8ToWide(name)), mask))
                continue;
            const std::string path = folder.back() == '/' ? folder + name : folder + '/' + name;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
                continue;  // gone since readdir
            state->entries.emplace_back();
            Fill(state->entries.back(), name, st);
        }
        ::closedir(dir);
        // readdir promises no order, so sorting is what makes the results predictable.
        std::sort(state->entries.begin(), state->entries.end(), Before);
    }
    if (state->entries.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = state->entries[0];
    // Entry 0 has just been given to the caller, so FindNextFileW continues with entry 1.
    state->next = 1;
    SetLastError(ERROR_SUCCESS);
    // The table now keeps the state alive until FindClose; a handle that is never closed holds its
    // whole snapshot in memory.
    return Finds().Add(std::move(state));
}

BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data)
{
    // Get returns a shared pointer, so the state outlives this call even if another thread closes
    // the handle meanwhile.
    const auto state = Finds().Get(find);
    if (!state || !data)
        return platform::detail::Fail(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    // At the end nothing advances and data is not touched, so repeated calls give the same answer.
    if (state->next >= state->entries.size())
        return platform::detail::Fail(ERROR_NO_MORE_FILES);
    *data = state->entries[state->next++];
    return TRUE;
}

// Removing the handle drops the table's share of the state. A second close of the same handle
// finds nothing and fails with ERROR_INVALID_HANDLE.
BOOL FindClose(HANDLE find)
{
    if (!Finds().Remove(find))
        return platform::detail::Fail(ERROR_INVALID_HANDLE);
    return TRUE;
}
