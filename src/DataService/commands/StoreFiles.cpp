/*
 * Copies, checks and swaps whole SQLite database files. WriteDatabaseCopy is the core: it runs the
 * SQLite backup API into a uniquely named temporary file, turns that into a single plain file,
 * syncs it and renames it over the target. IsStoreFile opens a candidate and refuses it unless
 * header, integrity, object types and table names fit. ReplaceStoreFile first saves the current
 * store through WriteDatabaseCopy and only then renames the replacement over it, so it expects a
 * candidate that has already passed the check. Failures come back as false with a message in
 * *error.
 */
#include "commands/StoreFiles.h"

#include "server/ServiceConfig.h"
#include "store/Authorizer.h"
#include "store/SqlText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <thread>

namespace msbd {
namespace {

// The tables without which a file is no store of ours (the program marks the current
// layout by vers).
constexpr const char* kStoreTables[] = {"vers", "users", "products", "companies", "accts", "sales", "funds", "stocks"};

// Reads errno, so it has to be called before another library call can overwrite the failed call's
// code.
std::string SystemError()
{
    return std::strerror(errno);
}

bool SyncPath(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Gives the folder whose entry RenameDurably must sync: "/data/a.db" gives "/data", "/a.db" gives
// "/" and a bare "a.db" gives ".".
std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

// A rename is durable only once the folder entry is on disk.
bool RenameDurably(const std::string& from, const std::string& to, std::string* error)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        *error = "无法替换文件：" + SystemError();
        return false;
    }
    // The new name is already in effect here, so the outcome of this sync does not change the
    // result.
    SyncPath(FolderOf(to), O_RDONLY | O_DIRECTORY);
    return true;
}

bool Exec(sqlite3* db, const char* sql, std::string* error)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        *error = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Opens an existing database file (never creates one) with the service's safe settings.
sqlite3* OpenExisting(const std::string& path, std::string* error)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
    // NOMUTEX leaves out SQLite's own locking of the connection, so one thread at a time may use
    // the handle.
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // A failed open can still hand back a handle, which carries the message and must be
        // closed.
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 10000);
    ApplySafeConnectionFlags(db);
    return db;
}

bool Backup(sqlite3* source, sqlite3* dest, std::string* error)
{
    sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main");
    if (!backup) {
        *error = sqlite3_errmsg(dest);
        return false;
    }
    int rc = SQLITE_OK;
    for (int tries = 0; tries < 100; ++tries) {
        // -1 asks for all remaining pages in one step. Busy or locked is not final, so the step is
        // repeated up to 100 times with 100 ms between, about 10 seconds of sleeping in the worst
        // case; other codes end the loop.
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const int finished = sqlite3_backup_finish(backup);
    // sqlite3_backup_finish does not report a step that stayed busy, so rc is tested too: only
    // SQLITE_DONE means that the copy is complete.
    if (rc != SQLITE_DONE || finished != SQLITE_OK) {
        *error = sqlite3_errstr(rc != SQLITE_DONE ? rc : finished);
        return false;
    }
    return true;
}

bool HasSqliteHeader(const std::string& path)
{
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char head[sizeof kMagic] = {};
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0;
}

// Our layout has no triggers, views or virtual tables: a file that brings one brings
// code of its own (a trigger that runs on our writes, a module reached through it).
bool HasForeignObjects(sqlite3* db, std::string* error)
{
    sqlite3_stmt* st = nullptr;
    // Virtual tables own no b-tree, which is why rootpage = 0 singles them out among the tables.
    // LIMIT 1 is enough, since one such object is reason to refuse.
    if (sqlite3_prepare_v2(db,
                           "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')"
                           " OR (type = 'table' AND rootpage = 0) ORDER BY type, name LIMIT 1",
                           -1, &st, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        // A schema that cannot be queried counts as foreign, so IsStoreFile refuses the file with
        // SQLite's message.
        return true;
    }
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    if (found) {
        const std::string_view type(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        *error = type == "trigger" ? "含有未知的触发器" : type == "view" ? "含有未知的视图" : "含有未知的虚拟表";
        if (name && std::strlen(name) <= 64)
            *error += std::string(" ") + name;
    }
    sqlite3_finalize(st);
    return found;
}

bool IsOk(const unsigned char* text)
{
    return text && std::string_view(reinterpret_cast<const char*>(text)) == "ok";
}

}  // namespace

void RemoveDatabaseFiles(const std::string& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        ::unlink((path + suffix).c_str());
}

std::string InBackupFolder(const ServiceConfig& config, const char* name)
{
    ::mkdir(config.BackupFolder().c_str(), 0700);
    return config.BackupFolder() + "/" + name;
}

// The temporary file sits beside the target, which keeps the final rename within one folder. Each
// step runs only if the one before succeeded; after a failure the temporary file is removed and an
// existing target stays as it was.
bool WriteDatabaseCopy(sqlite3* source, const std::string& target, std::string* error)
{
    const std::string temp = target + "." + NewGuid() + ".tmp";
    sqlite3* dest = nullptr;
    bool ok = sqlite3_open_v2(temp.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
    if (!ok)
        *error = dest ? sqlite3_errmsg(dest) : "无法创建备份文件";
    // The pages come from a store in WAL mode; the copy becomes one plain file.
    ok = ok && Backup(source, dest, error) && Exec(dest, "PRAGMA journal_mode=DELETE", error);
    // Closed before the sync, so that SQLite has finished with the file; closing a null handle
    // does nothing.
    sqlite3_close_v2(dest);
    if (ok && !SyncPath(temp, O_RDONLY)) {
        *error = "无法写入备份文件：" + SystemError();
        ok = false;
    }
    ok = ok && RenameDurably(temp, target, error);
    if (!ok)
        RemoveDatabaseFiles(temp);
    return ok;
}

bool CopyRegularFile(const std::string& source, const std::string& target, std::string* error)
{
    struct stat named {};
    if (::lstat(source.c_str(), &named) != 0) {
        *error = errno == ENOENT ? "文件不存在" : "无法读取文件：" + SystemError();
        return false;
    }
    if (S_ISLNK(named.st_mode)) {
        *error = "不能使用符号链接";
        return false;
    }
    if (!S_ISREG(named.st_mode)) {
        *error = "不是普通文件";
        return false;
    }
    // O_NOFOLLOW and the identity check close the gap between lstat and open.
    const int in = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) {
        *error = "无法打开文件：" + SystemError();
        return false;
    }
    struct stat opened {};
    // The same device and inode show that the opened file is the one lstat judged. O_NONBLOCK
    // above keeps open from hanging if a pipe has taken its place meanwhile.
    if (::fstat(in, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        ::close(in);
        *error = "文件在读取时被替换";
        return false;
    }
    // O_EXCL refuses an existing target. That return comes before the unlink below, so a file that
    // was already there is not deleted.
    const int out = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        *error = "无法创建临时文件：" + SystemError();
        return false;
    }
    bool ok = true;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        // write may take less than asked: with n = 65536 and a first write of 40000, the next one
        // sends 25536 bytes from offset 40000. EINTR repeats the write without moving done; zero
        // bytes written counts as failure.
        for (ssize_t done = 0; ok && done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            ok = w > 0;
            done += w > 0 ? w : 0;
        }
        if (!ok)
            break;
    }
    if (!ok)
        *error = "复制文件失败：" + SystemError();
    ok = ok && ::fsync(out) == 0;
    ::close(out);
    ::close(in);
    if (!ok) {
        if (error->empty())
            *error = "复制文件失败：" + SystemError();
        ::unlink(target.c_str());
    }
    return ok;
}

bool IsStoreFile(const std::string& path, std::string* error)
{
    // The header is tested first, because SQLite would open an empty file as a valid empty
    // database.
    if (!HasSqliteHeader(path)) {
        *error = "不是数据库文件";
        return false;
    }
    sqlite3* db = OpenExisting(path, error);
    if (!db)
        return false;
    bool ok = true;
    sqlite3_stmt* st = nullptr;
    // quick_check answers a single row "ok" for a sound file and otherwise rows that describe
    // problems, so the first row decides.
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW
        || !IsOk(sqlite3_column_text(st, 0))) {
        *error = "数据库文件已损坏";
        ok = false;
    }
    sqlite3_finalize(st);
    // Cleared so that the finalize at the end does not free the same statement twice when the
    // table lookup is never prepared.
    st = nullptr;
    if (ok && HasForeignObjects(db, error))
        ok = false;
    if (ok && sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
                                 -1, &st, nullptr) != SQLITE_OK) {
        *error = sqlite3_errmsg(db);
        ok = false;
    }
    for (const char* table : kStoreTables) {
        if (!ok)
            break;
        // One statement serves all the names; it must be reset before a new value can be bound.
        // SQLITE_STATIC holds because the names are literals that outlive it.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        if (sqlite3_step(st) != SQLITE_ROW) {
            *error = std::string("缺少数据表 ") + table;
            ok = false;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    return ok;
}

// The order matters: the old store is copied to keepPath and its connection closed before anything
// is removed, so a failed copy returns with the store still in place. The replacement must be on
// the same file system, since rename cannot cross to another.
bool ReplaceStoreFile(const std::string& storePath, const std::string& replacement, const std::string& keepPath,
                      std::string* error)
{
    sqlite3* store = OpenExisting(storePath, error);
    if (!store)
        return false;
    std::string ignored;
    // The result is dropped because the copy does not depend on it: the backup reads through this
    // connection and so includes pages still in the -wal.
    Exec(store, "PRAGMA wal_checkpoint(TRUNCATE)", &ignored);
    const bool kept = WriteDatabaseCopy(store, keepPath, error);
    sqlite3_close_v2(store);
    if (!kept)
        return false;
    // A -wal left beside the store would be replayed onto the new file.
    ::unlink((storePath + "-wal").c_str());
    ::unlink((storePath + "-shm").c_str());
    return RenameDurably(replacement, storePath, error);
}

}  // namespace msbd
