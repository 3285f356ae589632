/*
 * Maps POSIX file metadata to Windows attributes and times, and does descriptor-level input and
 * output that reports failure through the last error. OpenFile applies the folder and read-only
 * checks before open, and ReadWholeFile feeds its descriptor to ReadAll. ReplaceFile takes a fresh
 * file from CreateUniqueFile, fills it with WriteAll, flushes it, and only then renames it over
 * the target. The functions share no state of their own; a descriptor returned to a caller is the
 * caller's to close.
 */
#include "FileIo.h"

#include "SystemError.h"

#include <platform/FileSystem.h>
#include <platform/LastError.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace platform::detail {

DWORD AttributesFromStat(const struct stat& st, std::string_view name)
{
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    if (IsReadOnly(st))
        attributes |= FILE_ATTRIBUTE_READONLY;
    // The size test keeps "." from being hidden and the last test does the same for "..", while a
    // name such as ".cfg" is hidden.
    if (name.size() > 1 && name.front() == '.' && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL stands only for the absence of the others and is not combined with
    // them.
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

ULONGLONG FileTimeTicks(const struct timespec& time)
{
    constexpr long long secondsFrom1601To1970 = 11644473600LL;
    // Seconds become units of 100 ns, so 150 ns count as 1. The Unix epoch itself gives
    // 116444736000000000; a time before 1601 would be negative and is returned as 0.
    const long long ticks = (static_cast<long long>(time.tv_sec) + secondsFrom1601To1970) * 10000000LL + time.tv_nsec / 100;
    return ticks > 0 ? static_cast<ULONGLONG>(ticks) : 0;
}

int OpenFile(const std::string& native, int flags, mode_t mode)
{
    // O_TRUNC counts as writing even with O_RDONLY, because it would empty the file.
    const bool writing = (flags & O_ACCMODE) != O_RDONLY || (flags & O_TRUNC);
    struct stat st {};
    // A path that stat cannot reach is not refused here; open decides, since it may be about to
    // create the file.
    if (::stat(native.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode) || (writing && IsReadOnly(st))) {
            // errno is set beside the last error, as if open itself had refused, for callers that
            // report through errno.
            errno = S_ISDIR(st.st_mode) ? EISDIR : EACCES;
            SetLastError(ERROR_ACCESS_DENIED);
            return -1;
        }
    }
    const int fd = ::open(native.c_str(), flags | O_CLOEXEC, mode);
    if (fd < 0)
        FailWithErrno(native);
    return fd;
}

// Continues after partial writes until nothing is left; a size of 0 succeeds without a write.
bool WriteAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk instead of
            // being retried forever.
            SetLastError(ErrorFromErrno(n < 0 ? errno : ENOSPC, {}));
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads from the descriptor's current position to the end. After a failure, bytes holds what had
// arrived until then.
bool ReadAll(int fd, std::string& bytes)
{
    bytes.clear();
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetLastError(ErrorFromErrno(errno, {}));
            return false;
        }
        if (n == 0)
            return true;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

// If the file cannot be opened, bytes keeps its old content, because only ReadAll clears it.
bool ReadWholeFile(const std::string& native, std::string& bytes)
{
    const int fd = OpenFile(native, O_RDONLY);
    if (fd < 0)
        return false;
    const bool ok = ReadAll(fd, bytes);
    ::close(fd);
    return ok;
}

int CreateUniqueFile(const std::string& prefix, mode_t mode, std::string& path)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = prefix + '.';
        for (int i = 0; i < 10; ++i)
            path += digits[random() % 36];
        // O_EXCL makes the existence check and the creation one step, so a name already taken,
        // even by a link, gives EEXIST.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0)
            return fd;
        // Only a taken name is worth another draw; other errors, such as a missing folder, end the
        // loop at once.
        if (errno != EEXIST) {
            FailWithErrno(path);
            return -1;
        }
    }
    SetLastError(ERROR_ACCESS_DENIED);
    return -1;
}

bool ReplaceFile(const std::string& native, const std::string& bytes, mode_t newMode)
{
    // A link is followed, so that the file it names is the one replaced.
    std::string target = native;
    char real[PATH_MAX];
    // realpath fails for a file that does not exist yet, and the given name is then used as it is.
    if (::realpath(native.c_str(), real))
        target = real;

    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    // rename needs write permission on the folder, not on the file it replaces, so read-only files
    // have to be refused here.
    if (existed && (S_ISDIR(st.st_mode) || IsReadOnly(st))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }

    std::string temp;
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // For "/etc/app.ini" the prefix is "/etc/.app.ini". Staying in the target's folder keeps the
    // final rename within one file system.
    const int fd = CreateUniqueFile(folder + '.' + name, existed ? (st.st_mode & 07777) : newMode, temp);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (ok && existed)
        ::fchmod(fd, st.st_mode & 07777);  // the umask must not narrow an existing file's mode
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (ok && ::fsync(fd) != 0)
        ok = FailWithErrno(temp);
    // close stands first in the condition so that it also runs after an earlier failure, whose
    // error is then kept.
    if (::close(fd) != 0 && ok)
        ok = FailWithErrno(temp);
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0)
        ok = FailWithErrno(target);
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace platform::detail

