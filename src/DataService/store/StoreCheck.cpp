/*
 * Decides from the files on disk whether the store may be opened, must be refused, or may be made
 * new. CheckStoreFile looks at the store path first; a file found there is judged by CheckPresent
 * alone. Only when the path does not exist does it search for traces of an earlier store, from
 * complete backups through unfinished copies to leftover logs, and the first trace found refuses
 * the start. The naming rules for journals and temporaries are shared by the search for a backup
 * and the clearing of restore leftovers.
 */
#include "store/StoreCheck.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace msbd {
namespace {

constexpr char kSqliteMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

bool Later(const struct stat& a, const struct stat& b)
{
    // Nanoseconds count only within the same second. Equal times are not later, so
    // NewestRegularFile keeps the one it met first.
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool EndsWith(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// The file a journal name belongs to; the name itself when it is none.
std::string_view WithoutJournal(std::string_view name)
{
    // At most one suffix is cut: "a.db-wal" gives "a.db".
    for (std::string_view suffix : {"-journal", "-wal", "-shm"})
        if (EndsWith(name, suffix))
            return name.substr(0, name.size() - suffix.size());
    return name;
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    // A bare file name lies in ".", and a file directly under the root keeps "/" instead of an
    // empty folder name.
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The regular files of the folder whose names the test picks.
template <class Pick> std::vector<std::string> RegularFiles(const std::string& folder, Pick pick)
{
    std::vector<std::string> picked;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    // A folder that cannot be opened gives the same empty list as one without matches.
    if (!dir)
        return picked;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        struct stat st {};
        // lstat does not follow links, so a symbolic link is not picked even when it leads to a
        // regular file.
        if (pick(std::string_view(name)) && ::lstat((folder + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            picked.push_back(folder + "/" + name);
    }
    return picked;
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
    // Opening for writing as well makes a read-only store fail here rather than at its first
    // write. Closing a descriptor drops the process's POSIX locks on that file, so this check
    // belongs before any SQLite connection to the store is opened.
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return Refused(kExitStoreUnusable, "cannot read the store " + path + ": " + std::strerror(errno));
    char head[sizeof kSqliteMagic] = {};
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // A file shorter than the 16 header bytes gives a short read and is refused too. The
    // comparison includes the closing zero byte.
    if (got != static_cast<ssize_t>(sizeof head) || std::memcmp(head, kSqliteMagic, sizeof head) != 0)
        return Refused(kExitStoreUnusable, "the store " + path + " is not a database file");
    return {};
}

}  // namespace

bool IsWorkingCopyName(std::string_view name)
{
    // A name that changes when its journal suffix is cut is a journal, which also covers the
    // journal of a temporary, such as "a.tmp-wal".
    return WithoutJournal(name) != name || EndsWith(name, ".tmp") || EndsWith(name, ".clearing");
}

int RemoveRestoreLeftovers(const std::string& storePath, const std::string& backupFolder)
{
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the name.
    // For "/data/s.db" the prefix is "s.db.restore.", which also takes in the journals of such
    // copies.
    const std::string copyPrefix = storePath.substr(storePath.rfind('/') + 1) + kRestoreCopyInfix;
    const std::string keepPrefix = std::string(kBeforeRestoreFileName) + ".";
    std::vector<std::string> files =
        RegularFiles(FolderOf(storePath), [&](std::string_view name) { return StartsWith(name, copyPrefix); });
    for (std::string& path : RegularFiles(backupFolder, [&](std::string_view name) {
             // The dot at the end of the prefix spares before_restore.db itself.
             // "before_restore.db.1a.tmp-wal" matches, because its journal suffix is cut before
             // the ".tmp" test.
             return StartsWith(name, keepPrefix) && EndsWith(WithoutJournal(name), ".tmp");
         }))
        files.push_back(std::move(path));
    int removed = 0;
    // A file that cannot be removed is left out of the count and does not stop the others.
    for (const std::string& path : files)
        removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
    return removed;
}

std::string NewestRegularFile(const std::string& folder)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return {};
    std::string newest;
    struct stat newestStat {};
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || IsWorkingCopyName(name))
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        // The empty test lets the first candidate in whatever its time, since newestStat is still
        // zero then.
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
    // lstat tells a missing path from a link whose target is missing. For a link, the stat below
    // overwrites st, so CheckPresent judges the target.
    if (::lstat(storePath.c_str(), &st) == 0) {
        // A link is followed; one that leads nowhere is no missing store.
        if (S_ISLNK(st.st_mode) && ::stat(storePath.c_str(), &st) != 0)
            return Refused(kExitStoreUnusable, "cannot read the store " + storePath + ": " + std::strerror(errno));
        return CheckPresent(storePath, st);
    }
    // Only ENOENT proves that nothing is there. With any other error, such as a denied folder, a
    // store may exist, so it must not count as missing.
    if (errno != ENOENT)
        return Refused(kExitStoreUnusable, "cannot read the store " + storePath + ": " + std::strerror(errno));
    // This comes before the search for unfinished copies: a complete backup leads to
    // kExitStoreMissing, the code that offers the restore, even when temporaries lie beside it.
    const std::string backup = NewestRegularFile(backupFolder);
    if (!backup.empty())
        return Refused(kExitStoreMissing, "the store " + storePath + " is missing; the newest backup is " + backup);
    // Half-made copies are no backup to offer, yet a new store beside them would hide the loss.
    const std::vector<std::string> unfinished = RegularFiles(backupFolder, [](std::string_view) { return true; });
    if (!unfinished.empty())
        return Refused(kExitStoreUnusable, "the store " + storePath + " is missing and " + backupFolder +
                                               " holds no complete backup, only " + unfinished.front());
    // A log without its store holds only the last changes: the store was there.
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string log = storePath + suffix;
        if (::lstat(log.c_str(), &st) == 0)
            return Refused(kExitStoreUnusable,
                           "the store " + storePath + " is missing but its log " + log + " remains");
    }
    // The only result with fresh set, reached when the store, its backups and its logs have all
    // been looked for and not found.
    return {0, true, {}};
}

}  // namespace msbd
