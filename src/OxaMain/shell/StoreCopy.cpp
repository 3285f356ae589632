#include "shell/StoreCopy.h"

#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/Sync.h>

#include <sqlite3.h>

#include <sys/stat.h>

#include <string>

namespace {

CString SqliteText(sqlite3* db)
{
    return CString(platform::Utf8ToWide(db ? sqlite3_errmsg(db) : "out of memory"));
}

// Closes the connection however the function is left.
struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

// -1 missing, else the size in bytes.
long long FileSize(const CString& path)
{
    struct stat st {};
    if (::stat(platform::NativePath(path).c_str(), &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}

// The whole source into dst in one pass; a writer of the source holding its lock
// briefly is waited for, a bounded number of times.
bool Backup(sqlite3* src, sqlite3* dst, CString& reason)
{
    sqlite3_backup* backup = sqlite3_backup_init(dst, "main", src, "main");
    if (!backup) {
        reason = SqliteText(dst);
        return false;
    }
    int rc = SQLITE_OK;
    for (int attempt = 0; attempt < 100; ++attempt) {
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED)
            break;
        ::Sleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        reason = CString(platform::Utf8ToWide(sqlite3_errstr(rc)));
        return false;
    }
    return true;
}

// The copy stands alone (no log of its own) and is whole.
bool SettleCopy(sqlite3* dst, CString& reason)
{
    char* error = nullptr;
    if (sqlite3_exec(dst, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &error) != SQLITE_OK) {
        reason = CString(platform::Utf8ToWide(error ? error : "journal_mode"));
        sqlite3_free(error);
        return false;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(dst, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
        reason = SqliteText(dst);
        return false;
    }
    const bool ok = sqlite3_step(st) == SQLITE_ROW
                    && std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
    if (!ok)
        reason = u"复制的数据库未通过检查";
    return ok;
}

// Our store's log files must be gone before another file takes its name: SQLite
// would replay a left-over log onto the new file. An empty one is dropped; a log
// still holding pages means the service did not stop cleanly, and the store stays.
bool ClearStoreLogs(const CString& target, CString& reason)
{
    const CString wal = target + u"-wal";
    const long long walSize = FileSize(wal);
    if (walSize > 0) {
        reason = u"本机数据库的日志尚未写回（数据服务未正常停止）";
        return false;
    }
    for (const CString& log : {wal, target + u"-shm"}) {
        if (FileSize(log) >= 0 && !::DeleteFileW(log)) {
            reason = u"无法删除本机数据库的日志文件 " + log;
            return false;
        }
    }
    return true;
}

} // namespace

BOOL CopyStoreOver(const CString& strSource, const CString& strTarget, CString& strReason)
{
    const CString temp = strTarget + u".takeover";
    ::DeleteFileW(temp);
    bool ok = false;
    {
        Connection src;
        Connection dst;
        if (sqlite3_open_v2(platform::NativePath(strSource).c_str(), &src.db, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            strReason = u"无法打开旧数据库：" + SqliteText(src.db);
        } else if (sqlite3_open_v2(platform::NativePath(temp).c_str(), &dst.db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                   != SQLITE_OK) {
            strReason = u"无法建立临时文件：" + SqliteText(dst.db);
        } else {
            CString reason;
            sqlite3_busy_timeout(src.db, 5000);
            if (!Backup(src.db, dst.db, reason))
                strReason = u"复制旧数据库失败：" + reason;
            else if (!SettleCopy(dst.db, reason))
                strReason = reason;
            else
                ok = true;
        }
    }
    if (ok && !ClearStoreLogs(strTarget, strReason))
        ok = false;
    if (ok && !::MoveFileExW(temp, strTarget, MOVEFILE_REPLACE_EXISTING)) {
        strReason = u"无法替换本机数据库 " + strTarget;
        ok = false;
    }
    if (!ok) {
        ::DeleteFileW(temp);
        ::DeleteFileW(temp + u"-journal");
    }
    return ok ? TRUE : FALSE;
}
