// Path texts at the file-system boundary, the program's own file name, the
// current and the temporary folder.
//
// The system writes paths in Windows form ("\UserCfg\SysSetting.ini" joined to
// the work path). NativePath turns such a text into the bytes the OS takes:
// "\" and "/" both separate, doubled separators count once, a relative path is
// relative to the current folder, and a component that differs only in letter
// case from an existing file or folder finds it (a new name keeps its spelling).
// Paths the layer hands back (FromNativePath) use "\" so that the system's
// splitting at the last backslash works on them.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <string>
#include <string_view>

namespace platform {

std::string NativePath(const CString& path);  // UTF-8 bytes for the OS
CString FromNativePath(std::string_view native);
// A path as a person reads and types it, in this system's own form: the layer's
// "\tmp\x\data.bak" is shown as "/tmp/x/data.bak" (a run of separators as one).
// Stored settings and protocols keep the layer's form; only what a person sees
// or types goes through these two.
CString PathForPeople(const CString& path);
// What a person typed (either separator) back in the layer's form.
CString PathFromPeople(const CString& text);
// The user's configuration folder of the program (created when missing), in
// the layer's path form; empty when it cannot be had.
CString UserConfigFolder();
// A private per-user folder where this user's processes meet (lock files,
// sockets): $XDG_RUNTIME_DIR/<name>, else /tmp/<name>-<uid>, created mode 0700.
// Used only while it is a folder of this user closed to group and others;
// empty when none can be had. Native path, no trailing "/".
std::string PrivateRuntimeFolder(std::string_view name);
// What stands for the root of the program's drive (the backups made at exit
// live under it): the user's home folder, in the layer's path form with a
// trailing "\"; empty when there is none.
CString BackupRootFolder();
// For harnesses: BackupRootFolder answers `path` (a trailing "\" is added);
// null or empty restores the home folder.
void SetBackupRootOverride(const char16_t* path);

// For tests and harnesses: GetModuleFileName(nullptr, ...) answers `path` (in
// either path form) instead of the running program, so that a harness has a
// program folder of its own. Null or empty restores the real name.
void SetModuleFileNameOverride(const char16_t* path);

} // namespace platform

// module (any module handle type) null means the program (or the name set with
// platform::SetModuleFileNameOverride); another module is
// named by any address inside it. On a short buffer: size - 1 characters and a
// zero are written, the result is size and the error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(const void* module, char16_t* buffer, DWORD size);
inline DWORD GetModuleFileName(const void* module, char16_t* buffer, DWORD size) { return GetModuleFileNameW(module, buffer, size); }

// Both answer the length written without the zero, or, when the buffer is too
// short, the size needed with the zero (the buffer is then left alone).
DWORD GetCurrentDirectoryW(DWORD size, char16_t* buffer);
inline DWORD GetCurrentDirectory(DWORD size, char16_t* buffer) { return GetCurrentDirectoryW(size, buffer); }
// $TMPDIR or /tmp, ending in a backslash as on Windows.
DWORD GetTempPathW(DWORD size, char16_t* buffer);
inline DWORD GetTempPath(DWORD size, char16_t* buffer) { return GetTempPathW(size, buffer); }

BOOL SetCurrentDirectoryW(LPCWSTR path);
inline BOOL SetCurrentDirectory(LPCWSTR path) { return SetCurrentDirectoryW(path); }
