// Files and folders by name: create, remove, copy, move, attributes.
// Paths go through platform::NativePath; failures set GetLastError.
#pragma once

#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/Types.h>

#include <cstdio>

// Read-only is the owner's write bit; hidden means a name starting with ".";
// a file with neither is NORMAL. Other attributes are accepted and ignored.
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x00000002;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x00000004;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x00000001;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x00000002;
inline constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x00000004;  // not supported: fails
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x00000008;

// security is ignored (pass null); the folder gets the default mode.
BOOL CreateDirectoryW(LPCWSTR path, const void* security);
inline BOOL CreateDirectory(LPCWSTR path, const void* security) { return CreateDirectoryW(path, security); }
// Creates every missing folder of the path. Answers ERROR_SUCCESS,
// ERROR_ALREADY_EXISTS when the folder was there, or the failure's code.
// Unlike the shell's, relative paths are accepted.
int SHCreateDirectoryExW(void* window, LPCWSTR path, const void* security);
inline int SHCreateDirectoryEx(void* window, LPCWSTR path, const void* security) { return SHCreateDirectoryExW(window, path, security); }
inline int SHCreateDirectory(void* window, LPCWSTR path) { return SHCreateDirectoryExW(window, path, nullptr); }
// Only an empty folder (ERROR_DIR_NOT_EMPTY otherwise).
BOOL RemoveDirectoryW(LPCWSTR path);
inline BOOL RemoveDirectory(LPCWSTR path) { return RemoveDirectoryW(path); }

// A read-only file is not deleted (ERROR_ACCESS_DENIED), as on Windows.
BOOL DeleteFileW(LPCWSTR path);
inline BOOL DeleteFile(LPCWSTR path) { return DeleteFileW(path); }
// Keeps the source's mode and last write time. An existing destination gives
// ERROR_FILE_EXISTS with failIfExists, ERROR_ACCESS_DENIED when it is read-only.
BOOL CopyFileW(LPCWSTR source, LPCWSTR target, BOOL failIfExists);
inline BOOL CopyFile(LPCWSTR source, LPCWSTR target, BOOL failIfExists) { return CopyFileW(source, target, failIfExists); }
// Copies into "<target>.part", syncs it to the disk and renames it over the
// target, so the target is either as it was or the whole copy: a kill or a full
// disk never leaves it cut. On failure the part is removed.
BOOL CopyFileWhole(LPCWSTR source, LPCWSTR target);
// Files and folders. Without MOVEFILE_REPLACE_EXISTING an existing target
// gives ERROR_ALREADY_EXISTS; a folder is never replaced. Across file systems
// only files move, and only with MOVEFILE_COPY_ALLOWED (MoveFile sets it).
BOOL MoveFileExW(LPCWSTR source, LPCWSTR target, DWORD flags);
inline BOOL MoveFileEx(LPCWSTR source, LPCWSTR target, DWORD flags) { return MoveFileExW(source, target, flags); }
inline BOOL MoveFileW(LPCWSTR source, LPCWSTR target) { return MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED); }
inline BOOL MoveFile(LPCWSTR source, LPCWSTR target) { return MoveFileExW(source, target, MOVEFILE_COPY_ALLOWED); }

DWORD GetFileAttributesW(LPCWSTR path);
inline DWORD GetFileAttributes(LPCWSTR path) { return GetFileAttributesW(path); }
// Only FILE_ATTRIBUTE_READONLY has an effect, and only on files: set, it
// clears every write bit; clear, it gives the owner the write bit.
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes);
inline BOOL SetFileAttributes(LPCWSTR path, DWORD attributes) { return SetFileAttributesW(path, attributes); }

BOOL PathFileExistsW(LPCWSTR path);
inline BOOL PathFileExists(LPCWSTR path) { return PathFileExistsW(path); }

// The C runtime's wide forms. _waccess: mode 0 exists, 2 writable, 4 readable,
// 6 both; 0 or -1 with errno. _wfopen: the C library's modes ("r", "wb+", "a"...);
// a read-only file does not open for writing.
int _waccess(LPCWSTR path, int mode);
std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode);
#ifndef _taccess
#define _taccess _waccess
#define _tfopen _wfopen
#endif
