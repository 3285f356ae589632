/*
 * Opens a file through a read-only, immutable SQLite connection and sorts it into one
 * BackupFileState. The order of the tests matters: existence, opening, the layout tables, then the
 * whole-file check, with the first failure deciding. A caller that trusts the current layout gets
 * its answer before the whole-file check. VerifyBackupFile always runs that check and turns every
 * state but Current into a message.
 */
#include "maintenance/BackupFileCheck.h"

#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/Paths.h>

#include <sqlite3.h>

#include <string>

namespace {

struct ReadOnlyFile {
    sqlite3* db = nullptr;
    // SQLite can hand out a handle even when opening fails, so it is closed on every return;
    // closing null does nothing.
    ~ReadOnlyFile() { sqlite3_close_v2(db); }
};

// The first column of the statement's first row, empty without one; false on an error.
bool FirstText(sqlite3* db, const char* sql, std::string& text)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(st);
    text.clear();
    // A NULL column leaves the text empty. The text is copied here because finalizing the
    // statement ends the life of SQLite's buffer.
    if (rc == SQLITE_ROW && sqlite3_column_text(st, 0) != nullptr)
        text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// A file URI of the path: the characters that end or escape a URI's path are escaped.
std::string FileUri(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        // "a#1.bak" becomes "file:a%231.bak?immutable=1"; unescaped, the "#" would cut off the
        // name and the option.
        if (c == '%' || c == '?' || c == '#') {
            static const char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

} // namespace

BackupFileState InspectBackupFile(const CString& strPath, bool bTrustCurrent)
{
    if (!::PathFileExistsW(strPath))
        return BackupFileState::Missing;
    ReadOnlyFile file;
    // immutable: no journal is looked for or left beside the file.
    const std::string uri = FileUri(platform::NativePath(strPath));
    if (sqlite3_open_v2(uri.c_str(), &file.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        return BackupFileState::Unopenable;
    // SQLite reads the header at the first query, not on opening, so a file that is no database is
    // noticed here. Call it directly after the failed query, since the next call on the connection
    // replaces the error code.
    auto failed = [&] {
        return sqlite3_errcode(file.db) == SQLITE_NOTADB ? BackupFileState::NotDatabase : BackupFileState::Damaged;
    };
    std::string vers, warehouse;
    if (!FirstText(file.db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='vers'", vers)
        || !FirstText(file.db, "SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND name='Warehouse'",
                      warehouse))
        return failed();
    if (vers == "1" && bTrustCurrent)
        return BackupFileState::Current;
    std::string check;
    if (!FirstText(file.db, "PRAGMA quick_check", check))
        return failed();
    // quick_check answers a single "ok" for a sound file, otherwise descriptions of what it found.
    if (check != "ok")
        return BackupFileState::Damaged;
    if (vers == "1")
        return BackupFileState::Current;
    // Reached only without a table "vers", so a file holding both tables counts as Current.
    return warehouse == "1" ? BackupFileState::Older : BackupFileState::Foreign;
}

BOOL VerifyBackupFile(const CString& strPath, CString& strReason)
{
    strReason.Empty();
    const CString shown = platform::PathForPeople(strPath);
    switch (InspectBackupFile(strPath)) {
    case BackupFileState::Current:
        return TRUE;
    case BackupFileState::Missing:
        strReason = u"备份文件不存在：" + shown;
        break;
    case BackupFileState::Unopenable:
        strReason = u"备份文件无法打开：" + shown;
        break;
    case BackupFileState::NotDatabase:
    case BackupFileState::Damaged:
        strReason = u"备份文件已损坏：" + shown;
        break;
    case BackupFileState::Older:
    case BackupFileState::Foreign:
        strReason = u"备份文件不是门市版数据：" + shown;
        break;
    }
    return FALSE;
}
