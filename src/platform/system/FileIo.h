// File descriptors with Windows' rules, whole-file reads and safe replacement.
// Failures set the last error.
#pragma once

#include <platform/Types.h>

#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform::detail {

// Windows refuses to write to or delete a read-only file, whoever asks.
inline bool IsReadOnly(const struct stat& st) { return !S_ISDIR(st.st_mode) && (st.st_mode & S_IWUSR) == 0; }

// The Windows attributes of a file called name (its last path component).
DWORD AttributesFromStat(const struct stat& st, std::string_view name);
// Since 1601 in 100 ns, as FILETIME counts.
ULONGLONG FileTimeTicks(const struct timespec& time);

// open(2) that refuses folders (ERROR_ACCESS_DENIED) and read-only files when
// flags ask for writing; -1 on failure.
int OpenFile(const std::string& native, int flags, mode_t mode = 0666);
bool WriteAll(int fd, const char* data, std::size_t size);
bool ReadAll(int fd, std::string& bytes);
bool ReadWholeFile(const std::string& native, std::string& bytes);

// A new file beside prefix, "<prefix>.<random>", created exclusively; -1 on failure.
int CreateUniqueFile(const std::string& prefix, mode_t mode, std::string& path);
// Writes bytes to a new file in the same folder and renames it over native,
// so that readers see the old or the new content, never a part. An existing
// file keeps its mode; a new one gets newMode (less the umask).
bool ReplaceFile(const std::string& native, const std::string& bytes, mode_t newMode = 0666);

} // namespace platform::detail
