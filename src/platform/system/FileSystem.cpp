// Files and folders by name.
#include <platform/FileSystem.h>

#include "FileIo.h"
#include "SystemError.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::NativePath;
using platform::detail::Fail;
using platform::detail::FailWithErrno;

namespace {

// Trailing slashes are dropped first, so "/a/b/" gives "b"; the root gives an empty text.
std::string LastComponent(const std::string& native)
{
    std::string path = native;
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An inode number is unique only within its device, so both have to agree.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The target of a rename spelled as the caller wrote its last component,
// for renames that only change letter case.
std::string LiteralTarget(const CString& target)
{
    CString text(target);
    // Without this, "dir\new\" would yield an empty last component. A lone separator is kept.
    while (text.GetLength() > 1 && (text.Right(1) == u"\\" || text.Right(1) == u"/"))
        text.Truncate(text.GetLength() - 1);
    const int cut = std::max(text.ReverseFind(u'\\'), text.ReverseFind(u'/'));
    const std::string name = platform::WideToUtf8(text.Mid(cut + 1).str());
    if (cut < 0)
        return name;
    // Only the folder part is resolved by NativePath; the last component is just converted to
    // UTF-8, which keeps the caller's letter case.
    const std::string folder = NativePath(text.Left(cut + 1));
    return folder.empty() || folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Copies from the current position of one descriptor to that of the other until the source ends.
// Neither is closed here, and a failure can leave part of the data written.
bool CopyBytes(int from, int to)
{
    std::string chunk(65536, '\0');
    for (;;) {
        const ssize_t n = ::read(from, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return FailWithErrno({});
        if (n == 0)
            return true;
        if (!platform::detail::WriteAll(to, chunk.data(), static_cast<std::size_t>(n)))
            return false;
    }
}

BOOL CopyNative(const std::string& from, const std::string& to, bool failIfExists)
{
    struct stat source {};
    if (::stat(from.c_str(), &source) != 0)
        return FailWithErrno(from);
    if (S_ISDIR(source.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    struct stat target {};
    if (::stat(to.c_str(), &target) == 0) {
        // This has to be settled before the target is opened: O_TRUNC on the source's own file
        // would empty it before a byte was read.
        if (SameFile(source, target))
            return Fail(ERROR_SHARING_VIOLATION);
        if (failIfExists)
            return Fail(ERROR_FILE_EXISTS);
    }
    const int in = platform::detail::OpenFile(from, O_RDONLY);
    if (in < 0)
        return FALSE;
    // O_EXCL covers a target that appears after the stat above; the open then fails instead of
    // overwriting it.
    const int out = platform::detail::OpenFile(to, O_WRONLY | O_CREAT | O_TRUNC | (failIfExists ? O_EXCL : 0),
                                               source.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return FALSE;
    }
    bool ok = CopyBytes(in, out);
    ::close(in);
    // The mode given to open is narrowed by the umask and ignored for an existing file, so it is
    // set again here. The times follow the data because each write would renew the modification
    // time.
    if (ok) {
        ::fchmod(out, source.st_mode & 07777);
        const struct timespec times[2] = {source.st_atim, source.st_mtim};
        ::futimens(out, times);
    }
    // Closing comes first in the condition so that it also happens after a failed copy; its own
    // error counts only if nothing failed before.
    if (::close(out) != 0 && ok)
        ok = FailWithErrno(to);
    if (!ok)
        ::unlink(to.c_str());  // a half copy is worth nothing
    return ok ? TRUE : FALSE;
}

} // namespace

// Creates the last component only. Missing parents and an existing entry are both failures;
// SHCreateDirectoryExW is the one that builds the whole chain.
BOOL CreateDirectoryW(LPCWSTR path, const void*)
{
    const std::string native = NativePath(path);
    if (::mkdir(native.c_str(), 0777) != 0)
        return FailWithErrno(native);
    return TRUE;
}

// Returns the error code itself, with ERROR_SUCCESS for success, and stores the same value as the
// last error. An existing folder is reported as ERROR_ALREADY_EXISTS, not as success.
int SHCreateDirectoryExW(void*, LPCWSTR path, const void*)
{
    const std::string native = NativePath(path);
    DWORD result = ERROR_SUCCESS;
    struct stat st {};
    if (native.empty())
        result = ERROR_PATH_NOT_FOUND;
    else if (::stat(native.c_str(), &st) == 0)
        result = S_ISDIR(st.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS;
    else {
        // Starts at 1 to pass over a leading slash. "/a/b/c" creates "/a", "/a/b" and then, with
        // slash at npos, the whole path; the break must come before npos + 1 wraps to 0 and
        // restarts the search.
        for (std::size_t slash = native.find('/', 1); result == ERROR_SUCCESS; slash = native.find('/', slash + 1)) {
            const std::string part = native.substr(0, slash);
            // EEXIST is normal for parents that are already there. If a plain file is in the way,
            // the mkdir below it fails and ends the loop.
            if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST)
                result = platform::detail::ErrorFromErrno(errno, part);
            if (slash == std::string::npos)
                break;
        }
    }
    SetLastError(result);
    return static_cast<int>(result);
}

// rmdir removes empty folders only, so a folder with content is left alone and reported as a
// failure.
BOOL RemoveDirectoryW(LPCWSTR path)
{
    const std::string native = NativePath(path);
    if (::rmdir(native.c_str()) != 0)
        return FailWithErrno(native);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path)
{
    const std::string native = NativePath(path);
    struct stat st {};
    // lstat looks at a link itself, so a link is judged and removed without regard to its target,
    // even when that target is gone.
    if (::lstat(native.c_str(), &st) != 0)
        return FailWithErrno(native);
    // unlink asks for permission on the folder, not on the file, so the read-only rule has to be
    // enforced before it.
    if (S_ISDIR(st.st_mode) || platform::detail::IsReadOnly(st))
        return Fail(ERROR_ACCESS_DENIED);
    if (::unlink(native.c_str()) != 0)
        return FailWithErrno(native);
    return TRUE;
}

BOOL CopyFileW(LPCWSTR source, LPCWSTR target, BOOL failIfExists)
{
    return CopyNative(NativePath(source), NativePath(target), failIfExists != FALSE);
}

// Copies into "<target>.part" and renames it once complete, so an existing target stays intact
// until then. Unlike CopyNative, it does not carry over the source's times, and a new file's
// permissions remain subject to the umask.
BOOL CopyFileWhole(LPCWSTR source, LPCWSTR target)
{
    const std::string from = NativePath(source);
    const std::string to = NativePath(target);
    const std::string part = to + ".part";
    struct stat st {};
    if (::stat(from.c_str(), &st) != 0)
        return FailWithErrno(from);
    if (S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    const int in = platform::detail::OpenFile(from, O_RDONLY);
    if (in < 0)
        return FALSE;
    // O_TRUNC clears whatever an interrupted earlier copy left under the ".part" name.
    const int out = platform::detail::OpenFile(part, O_WRONLY | O_CREAT | O_TRUNC, st.st_mode & 0777);
    if (out < 0) {
        ::close(in);
        return FALSE;
    }
    bool ok = CopyBytes(in, out);
    ::close(in);
    // Flushing before the rename keeps the target's name from pointing at data that a crash could
    // still lose.
    if (ok && ::fsync(out) != 0)
        ok = FailWithErrno(part);
    if (::close(out) != 0 && ok)
        ok = FailWithErrno(part);
    if (ok && ::rename(part.c_str(), to.c_str()) != 0)
        ok = FailWithErrno(to);
    if (!ok) {
        // The error is set aside during the clean-up and put back, so the caller learns why the
        // copy failed.
        const DWORD error = GetLastError();
        ::unlink(part.c_str());
        SetLastError(error);
    }
    return ok ? TRUE : FALSE;
}

// Tries a rename first and copies and deletes only when the two paths lie on different file
// systems, the flags allow it and the source is a regular file.
BOOL MoveFileExW(LPCWSTR source, LPCWSTR target, DWORD flags)
{
    if (flags & MOVEFILE_DELAY_UNTIL_REBOOT)
        return Fail(ERROR_INVALID_PARAMETER);
    const std::string from = NativePath(source);
    std::string to = NativePath(target);
    struct stat st {};
    // lstat is used so that a link is moved as a link instead of standing for its target.
    if (::lstat(from.c_str(), &st) != 0)
        return FailWithErrno(from);
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) {
        if (SameFile(st, existing)) {
            // The target names the source but for letter case: a rename to the new spelling.
            to = LiteralTarget(target);
            // With the same spelling there is nothing to rename, and the move counts as done.
            if (to == from)
                return TRUE;
        } else if (!replace) {
            return Fail(ERROR_ALREADY_EXISTS);
        } else if (S_ISDIR(existing.st_mode) || S_ISDIR(st.st_mode) || platform::detail::IsReadOnly(existing)) {
            // Even with MOVEFILE_REPLACE_EXISTING, a folder is neither replaced nor used as the
            // replacement, and a read-only target is kept.
            return Fail(ERROR_ACCESS_DENIED);
        }
    }
    // RENAME_NOREPLACE lets the kernel check and rename in one step, which covers a target created
    // after the lstat above.
    int result = replace ? ::rename(from.c_str(), to.c_str())
                         : ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    // In this fallback the earlier lstat is the only check for an existing target.
    if (result != 0 && !replace && (errno == EINVAL || errno == ENOSYS))  // file systems without no-replace
        result = ::rename(from.c_str(), to.c_str());
    if (result == 0)
        return TRUE;
    // EXDEV means that source and target are on different file systems, the one failure that a
    // copy can get around.
    if (errno != EXDEV)
        return FailWithErrno(to);
    if (!(flags & MOVEFILE_COPY_ALLOWED) || !S_ISREG(st.st_mode))
        return Fail(ERROR_NOT_SAME_DEVICE);
    // The source is removed only after the copy has fully succeeded. If that removal fails, both
    // files exist and the call reports failure.
    if (!CopyNative(from, to, !replace))
        return FALSE;
    if (::unlink(from.c_str()) != 0)
        return FailWithErrno(from);
    return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR path)
{
    const std::string native = NativePath(path);
    struct stat st {};
    // stat describes the target of a link; lstat is the second try, so a link whose target is gone
    // still has attributes.
    if (::stat(native.c_str(), &st) != 0 && ::lstat(native.c_str(), &st) != 0) {
        FailWithErrno(native);
        return INVALID_FILE_ATTRIBUTES;
    }
    return platform::detail::AttributesFromStat(st, LastComponent(native));
}

// Only FILE_ATTRIBUTE_READONLY has an effect here; the other bits are accepted and ignored.
BOOL SetFileAttributesW(LPCWSTR path, DWORD attributes)
{
    const std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return FailWithErrno(native);
    if (S_ISDIR(st.st_mode))
        return TRUE;  // Windows ignores read-only on folders
    // Setting read-only removes all three write bits, but clearing it gives back the owner's
    // alone: 0664 becomes 0444 and then 0644.
    const mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? (st.st_mode & ~mode_t(0222)) : (st.st_mode | S_IWUSR);
    if (::chmod(native.c_str(), mode & 07777) != 0)
        return FailWithErrno(native);
    return TRUE;
}

// A link whose target is missing still counts as existing, because lstat is tried after stat.
BOOL PathFileExistsW(LPCWSTR path)
{
    const std::string native = NativePath(path);
    struct stat st {};
    if (native.empty() || (::stat(native.c_str(), &st) != 0 && ::lstat(native.c_str(), &st) != 0))
        return FailWithErrno(native.empty() ? std::string(".") : native);
    return TRUE;
}

// Failure is reported through errno, not the last error. In mode, 2 asks for writing and 4 for
// reading; with neither, the successful stat is already the answer.
int _waccess(LPCWSTR path, int mode)
{
    const std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return -1;
    // access grants a privileged user writing whatever the mode bits say, so the owner's write bit
    // is tested separately.
    if ((mode & 2) && platform::detail::IsReadOnly(st)) {
        errno = EACCES;
        return -1;
    }
    return (mode & 6) == 0 ? 0 : ::access(native.c_str(), ((mode & 2) ? W_OK : 0) | ((mode & 4) ? R_OK : 0));
}

std::FILE* _wfopen(LPCWSTR path, LPCWSTR mode)
{
    const std::string how = mode ? platform::WideToUtf8(mode) : std::string();
    if (how.empty() || (how[0] != 'r' && how[0] != 'w' && how[0] != 'a')) {
        errno = EINVAL;
        return nullptr;
    }
    const bool update = how.find('+') != std::string::npos;
    // "r+" opens for both directions but does not create the file, while "w" empties it and "a"
    // sends each write to the end.
    int flags = update ? O_RDWR : (how[0] == 'r' ? O_RDONLY : O_WRONLY);
    if (how[0] == 'w')
        flags |= O_CREAT | O_TRUNC;
    else if (how[0] == 'a')
        flags |= O_CREAT | O_APPEND;
    // Going through OpenFile applies the folder and read-only refusals, which a plain fopen would
    // not. New files get its default mode, less the umask.
    const int fd = platform::detail::OpenFile(NativePath(path), flags);
    if (fd < 0)
        return nullptr;
    // On success the stream owns the descriptor and fclose closes it; on failure it still belongs
    // to this function.
    std::FILE* file = ::fdopen(fd, how.c_str());
    if (!file)
        ::close(fd);
    return file;
}
