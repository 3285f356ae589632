#include "store/StoreCheck.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace msbd {
namespace {

constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

bool Later(const struct stat& a, const struct stat& b)
{
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

StoreFileCheck Refused(int code, std::string message)
{
    return {code, false, std::move(message)};
}

// The store file exists: it must be a regular file we can read and write, holding a database.
StoreFileCheck CheckPresent(const std::string& path, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return Refused(kExitStoreUnusable, "the store " + path + " is not a regular file");
    if (st.st_size == 0)
        return Refused(kExitStoreUnusable, "the store " + path + " is empty (0 bytes)");
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Refused(kExitStoreUnusable, "cannot read the store " + path + ": " + std::strerror(errno));
    char head[sizeof kSqliteMagic] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof head) || std::memcmp(head, kSqliteMagic, sizeof head) != 0)
        return Refused(kExitStoreUnusable, "the store " + path + " is not a database file");
    return {};
}

}  // namespace

std::string NewestRegularFile(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return {};
    std::string newest;
    struct stat newestStat {};
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        if (newest.empty() || Later(st, newestStat)) {
            newest = path;
            newestStat = st;
        }
    }
    return newest;
}

StoreFileCheck CheckStoreFile(const std::string& storePath, const std::string& backupFolder)
{
    struct stat st {};
    if (::lstat(storePath.c_str(), &st) == 0) {
        // A link is followed; one that leads nowhere is no missing store.
        if (S_ISLNK(st.st_mode) && ::stat(storePath.c_str(), &st) != 0)
            return Refused(kExitStoreUnusable, "cannot read the store " + storePath + ": " + std::strerror(errno));
        return CheckPresent(storePath, st);
    }
    if (errno != ENOENT)
        return Refused(kExitStoreUnusable, "cannot read the store " + storePath + ": " + std::strerror(errno));
    const std::string backup = NewestRegularFile(backupFolder);
    if (!backup.empty())
        return Refused(kExitStoreMissing, "the store " + storePath + " is missing; the newest backup is " + backup);
    // A log without its store holds only the last changes: the store was there.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string log = storePath + suffix;
        if (::lstat(log.c_str(), &st) == 0)
            return Refused(kExitStoreUnusable,
                           "the store " + storePath + " is missing but its log " + log + " remains");
    }
    return {0, true, {}};
}

}  // namespace msbd
