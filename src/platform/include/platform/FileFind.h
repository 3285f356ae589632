// Listing a folder by pattern: FindFirstFile/FindNextFile and MFC's CFileFind.
// The last component of a pattern may hold "*" and "?", matched without regard
// to letter case; "*.*" matches every name, and a trailing ".*" also matches a
// name without a dot. Entries come in name order, "." and ".." first.
#pragma once

#include <platform/CString.h>
#include <platform/FileSystem.h>
#include <platform/LastError.h>
#include <platform/Types.h>

#include <memory>

namespace platform {

// FILETIME's layout and unit: 100 ns since 1601-01-01 UTC.
struct FileTime {
    DWORD dwLowDateTime = 0;
    DWORD dwHighDateTime = 0;
    ULONGLONG Ticks() const { return (static_cast<ULONGLONG>(dwHighDateTime) << 32) | dwLowDateTime; }
};

} // namespace platform

// The creation time is the time of the last status change, as Linux keeps no other.
struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes = 0;
    platform::FileTime ftCreationTime;
    platform::FileTime ftLastAccessTime;
    platform::FileTime ftLastWriteTime;
    DWORD nFileSizeHigh = 0;
    DWORD nFileSizeLow = 0;
    DWORD dwReserved0 = 0;
    DWORD dwReserved1 = 0;
    WCHAR cFileName[MAX_PATH] = {};
    WCHAR cAlternateFileName[14] = {};
};
using WIN32_FIND_DATA = WIN32_FIND_DATAW;
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;
using LPWIN32_FIND_DATA = WIN32_FIND_DATAW*;

// The folder is read once, at FindFirstFile. No match gives
// INVALID_HANDLE_VALUE with ERROR_FILE_NOT_FOUND (ERROR_PATH_NOT_FOUND when
// the folder is missing); as on Windows, a pattern ending in a separator finds nothing.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
inline HANDLE FindFirstFile(LPCWSTR pattern, WIN32_FIND_DATAW* data) { return FindFirstFileW(pattern, data); }
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data);
inline BOOL FindNextFile(HANDLE find, WIN32_FIND_DATAW* data) { return FindNextFileW(find, data); }
BOOL FindClose(HANDLE find);

// MFC's search object: FindFile starts, each FindNextFile steps to the next
// entry and answers FALSE when that entry is the last one (it is still valid).
// Before the first FindNextFile the getters answer empty values.
class CFileFind {
public:
    CFileFind();
    virtual ~CFileFind();
    CFileFind(const CFileFind&) = delete;
    CFileFind& operator=(const CFileFind&) = delete;

    // null means "*.*" in the current folder.
    virtual BOOL FindFile(LPCTSTR name = nullptr, DWORD unused = 0);
    virtual BOOL FindNextFile();
    void Close();

    // The folder of the pattern as a full path, without a trailing separator.
    virtual CString GetRoot() const;
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;
    virtual CString GetFileTitle() const;  // the name without its extension
    ULONGLONG GetLength() const;
    BOOL GetLastWriteTime(platform::FileTime& time) const;

    BOOL MatchesMask(DWORD mask) const;
    BOOL IsDots() const;
    BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
    BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
    BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
    BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

private:
    HANDLE m_find = INVALID_HANDLE_VALUE;
    std::unique_ptr<WIN32_FIND_DATAW> m_found;
    std::unique_ptr<WIN32_FIND_DATAW> m_next;
    CString m_root;
};
