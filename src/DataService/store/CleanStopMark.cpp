/*
 * Decides whether the store file is still as the last clean stop left it, by comparing a line
 * saved in the mark file with one built afresh from the file's stat data. Write saves that line,
 * Matches compares it and Remove deletes it. Write has to follow the last change to the store,
 * since a new size or time makes the lines differ.
 */
#include "store/CleanStopMark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace msbd {
namespace {

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A new or removed name is durable only once its folder is on disk.
void SyncFolderOf(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A missing, unreadable or empty file and a symbolic link all give "". The buffer is larger than
// the longest line Identity can build, so a valid mark fits in one read.
std::string ReadSmallFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[256];
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    ::close(fd);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

}  // namespace

CleanStopMark::CleanStopMark(std::string markPath, std::string storePath)
    : m_markPath(std::move(markPath)), m_storePath(std::move(storePath))
{
}

std::string CleanStopMark::Identity() const
{
    struct stat st {};
    if (::stat(m_storePath.c_str(), &st) != 0)
        return {};
    char text[128];
    // Inode, size and modification time; the nanoseconds are padded to nine digits, so 5 ns after
    // second 100 reads "100.000000005".
    std::snprintf(text, sizeof text, "%llu %llu %lld.%09ld\n", static_cast<unsigned long long>(st.st_ino),
                  static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
                  static_cast<long>(st.st_mtim.tv_nsec));
    return text;
}

bool CleanStopMark::Matches() const
{
    struct stat wal {};
    // A log with bytes in it may hold pages not yet in the store file; a missing or empty log
    // passes.
    if (::stat((m_storePath + "-wal").c_str(), &wal) == 0 && wal.st_size > 0)
        return false;
    const std::string identity = Identity();
    // Without the empty check, a missing store and a missing mark would compare equal.
    return !identity.empty() && ReadSmallFile(m_markPath) == identity;
}

bool CleanStopMark::Write(std::string* error) const
{
    const std::string identity = Identity();
    if (identity.empty()) {
        *error = "the store file cannot be read";
        return false;
    }
    // The line goes to a temporary file that is synced and then renamed, so a crash cannot leave a
    // half-written mark under the real name.
    const std::string temp = m_markPath + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    const bool written =
        ::write(fd, identity.data(), identity.size()) == static_cast<ssize_t>(identity.size()) && ::fsync(fd) == 0;
    // Taken before close, which may change errno.
    if (!written)
        *error = std::strerror(errno);
    ::close(fd);
    if (!written || ::rename(temp.c_str(), m_markPath.c_str()) != 0) {
        // Here the rename failed; a failed write has already stored its own reason.
        if (written)
            *error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(m_markPath);
    return true;
}

bool CleanStopMark::Remove(std::string* error) const
{
    // No mark to remove counts as success, as on a first start.
    if (::unlink(m_markPath.c_str()) != 0 && errno != ENOENT) {
        *error = std::strerror(errno);
        return false;
    }
    SyncFolderOf(m_markPath);
    return true;
}

}  // namespace msbd
