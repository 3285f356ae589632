// COpearteData: the change files, written from the older-layout change log and
// recorded in OperateFile, and their uploads.
#include "cloud/OpearteData.h"

#include "client/Marlow.h"
#include "cloud/PhoneSyncRules.h"

#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/FileSystem.h>
#include <platform/SuperLog.h>
#include <platform/Paths.h>
#include <platform/Sync.h>
#include <platform/Time.h>

#include <json/value.h>

#include <fstream>
#include <vector>

using namespace phonesync;

namespace {

// The most change rows one file takes. With 250 rows waiting, three runs take 100, 100 and 50.
constexpr int kRowsPerFile = 100;
// An earlier installation's file may lack the table; its columns as the statements name them.
constexpr const char16_t* kCreateFileTable =
    u"CREATE TABLE IF NOT EXISTS OperateFile (ID INTEGER PRIMARY KEY AUTOINCREMENT, CreateTime TEXT, "
    u"FileName TEXT, DBVersion TEXT, UpTime TEXT, Status INTEGER DEFAULT 0)";

// The service's compact form, UTF-8.
std::string Compact(const Json::Value& value)
{
    return platform::WideToUtf8(CMarlow::Utf8JsonText(value).str());
}

// Gives the text as a JSON string with its quotes and escapes, so it can be joined into the
// document that BuildChangeDocument puts together by hand.
std::string Quoted(const CString& strText)
{
    return Compact(Json::Value(platform::WideToUtf8(strText.str())));
}

// Makes an SQL text literal: O'Neil becomes 'O''Neil'. Values joined into a statement need this,
// or a quote in the data would end the literal early.
CString Literal(CString strText)
{
    strText.Replace(u"'", u"''");
    return u"'" + strText + u"'";
}

// The same for table and column names, which SQL puts in double quotes. The key column's name
// comes from the change log, so it is data here too.
CString Identifier(CString strName)
{
    strName.Replace(u"\"", u"\"\"");
    return u"\"" + strName + u"\"";
}

// The item records of one bill, every column as text.
Json::Value ItemRecords(CppSQLite3DB& db, const CString& strTable, const CString& strKey, const CString& strValue)
{
    // Starts as an array, so a bill without items gives [] and not null.
    Json::Value records(Json::arrayValue);
    CppSQLite3Query rows =
        db.execQuery(u"SELECT * FROM " + Identifier(strTable) + u" WHERE " + Identifier(strKey) + u" = " +
                     Literal(strValue) + u" ORDER BY rowid");
    for (; !rows.eof(); rows.nextRow()) {
        Json::Value record(Json::objectValue);
        // The columns are taken from the result itself, so a column added to the table is sent
        // without a change here.
        for (int col = 0; col < rows.numFields(); ++col)
            record[platform::WideToUtf8(std::u16string_view(rows.fieldName(col)))] =
                platform::WideToUtf8(std::u16string_view(rows.getStringField(col)));
        records.append(record);
    }
    return records;
}

// Writes to a ".part" file and renames it when complete, so a failed write never leaves half a
// document under the final name. Each failure removes the part file and leaves an existing target
// as it was.
bool WriteWhole(const CString& strPath, const std::string& strText)
{
    const CString strPart = strPath + u".part";
    {
        std::ofstream out(platform::NativePath(strPart), std::ios::binary | std::ios::trunc);
        out.write(strText.data(), static_cast<std::streamsize>(strText.size()));
        // Closed before the stream is tested, because the last buffered bytes are written only now
        // and may still fail. A file that could not be opened shows up in the same test.
        out.close();
        if (!out) {
            DeleteFile(strPart);
            return false;
        }
    }
    // The rename happens only once all the text has been written and the stream is closed.
    if (!MoveFileEx(strPart, strPath, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(strPart);
        return false;
    }
    return true;
}

} // namespace

// Reads the oldest change rows and adds the current items of each bill to the document.
// strTakenIds is appended to, so the caller passes it empty. Database errors leave as exceptions
// for WriteUpdateFiles to handle.
bool COpearteData::BuildChangeDocument(CppSQLite3DB& db, std::string& strDocument, CString& strTakenIds) const
{
    CString strSql;
    strSql.Format(u"SELECT * FROM OperateData ORDER BY ID ASC  LIMIT %d", kRowsPerFile);
    struct ChangeRow {
        CString id, table, key, value, type;
    };
    // The rows are held in memory so that the query on the change log is closed before ItemRecords
    // runs its own queries on the same connection.
    std::vector<ChangeRow> rows;
    CppSQLite3Query query = db.execQuery(strSql);
    for (; !query.eof(); query.nextRow())
        rows.push_back({query.getStringField(u"ID"), query.getStringField(u"TName"), query.getStringField(u"CName"),
                        query.getStringField(u"CValue"), query.getStringField(u"OType")});
    query.finalize();

    std::string contents;
    for (const ChangeRow& row : rows) {
        // Noted before the table is looked at, so rows that send nothing are taken as well. Left
        // in the log, a hundred of them would fill every later run and hold back the bills behind
        // them. Ids 4 and 7 give "4,7".
        strTakenIds += (strTakenIds.IsEmpty() ? u"" : u",") + row.id;
        const CString strItems = ItemTableFor(row.table);
        if (strItems.IsEmpty())
            continue; // only the bills reach the phone as changes
        // A row of type "D" sends an empty list without reading the items. For other types the
        // items are read as they are now, not as they were when the change was logged.
        const Json::Value records =
            row.type == u"D" ? Json::Value(Json::arrayValue) : ItemRecords(db, strItems, row.key, row.value);
        // Depends on what was written and not on the row's position, since skipped rows add
        // nothing and must leave no stray comma.
        if (!contents.empty())
            contents += ',';
        contents += "{\"Items\":{\"TableName\":" + Quoted(strItems) + ",\"KeyName\":" + Quoted(row.key) +
                    ",\"KeyVal\":" + Quoted(row.value) + ",\"OperateType\":" + Quoted(row.type) +
                    ",\"DBVer\":" + Quoted(m_strBaseVersion) + ",\"Records\":" + Compact(records) + "}}";
    }
    // With no change rows "Contents" is an empty array; WriteUpdateFiles still writes and records
    // that file.
    strDocument = "{\"UserName\":" + Quoted(m_strUserName) + ",\"Contents\":[" + contents + "]}";
    return true;
}

// Writes the file first and then records it and clears its rows in one transaction. If the program
// stops in between, the rows are still in the log and a later run takes them again.
BOOL COpearteData::WriteUpdateFiles()
{
    // Marks the following uploads as incremental; it is stored with the file's record and also
    // goes into the upload address.
    m_strCurVersion = u"1";
    const CString strStore = StorePath();
    // Opening would make an empty store where none is.
    if (GetFileAttributes(strStore) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    const CTime tmNow = CTime::GetCurrentTime();
    const CString strName = ChangeFileName(tmNow, 1);
    const CString strPath = Folder() + strName;
    bool bWritten = false;
    try {
        CppSQLite3DB db;
        db.open(strStore);
        // Runs before the document is built, so the INSERT below can rely on the table being
        // there.
        db.execDML(kCreateFileTable);
        std::string strDocument;
        CString strTaken;
        BuildChangeDocument(db, strDocument, strTaken);
        if (!EnsureFolder() || !WriteWhole(strPath, strDocument))
            return FALSE;
        // From here on a database error must also remove the file, which the outer handler does by
        // this flag.
        bWritten = true;
        // The record and the rows it took change together: a row is in exactly one file.
        db.execDML(u"BEGIN");
        // The inner handler only undoes the transaction. It passes the exception on to the outer
        // one, which logs it and deletes the file, so the rows stay in the log and no orphan file
        // is left.
        try {
            db.execDML(u"INSERT INTO  OperateFile (CreateTime,FileName,DBVersion)VALUES(" +
                       Literal(tmNow.Format(u"%Y-%m-%d %H:%M:%S")) + u"," + Literal(strName) + u"," +
                       Literal(m_strCurVersion) + u")");
            // The ids are those collected by BuildChangeDocument, so a row logged after that read
            // is not deleted.
            if (!strTaken.IsEmpty())
                db.execDML(u"DELETE FROM OperateData WHERE ID IN (" + strTaken + u")");
            db.execDML(u"COMMIT");
        } catch (const CppSQLite3Exception&) {
            db.execDML(u"ROLLBACK");
            throw;
        }
        return TRUE;
    } catch (const CppSQLite3Exception& e) {
        CString strLine;
        strLine.Format(u"WriteUpdateFiles Error:%s", e.errorMessage());
        CSuperLog::WriteLog(strLine, enLogError, true);
        if (bWritten)
            DeleteFile(strPath); // unrecorded, it would never be sent
        return FALSE;
    }
}

// Reads the list of waiting files completely and then uploads them one by one. A failed file
// doesn't stop the ones after it, but it makes the whole run return FALSE.
BOOL COpearteData::SendUpdateFiles()
{
    const CString strStore = StorePath();
    struct Waiting {
        CString name;
        CString version;
    };
    std::vector<Waiting> waiting;
    CppSQLite3DB db;
    bool bAllSent = true;
    try {
        // Opening would create an empty store. Without a store nothing waits, so the run succeeds
        // and still writes LASTTIME.
        if (GetFileAttributes(strStore) != INVALID_FILE_ATTRIBUTES) {
            db.open(strStore);
            if (db.tableExists(u"OperateFile")) {
                // Status 0 or NULL means waiting. The loop below sets 1 for an accepted file and 2
                // for one that can't be sent, and neither is selected again.
                CppSQLite3Query rows = db.execQuery(
                    u"SELECT FileName, DBVersion FROM OperateFile WHERE Status IS NULL OR Status = 0 ORDER BY rowid");
                for (; !rows.eof(); rows.nextRow())
                    waiting.push_back({rows.getStringField(0), rows.getStringField(1)});
            }
        }
    } catch (const CppSQLite3Exception& e) {
        CString strLine;
        strLine.Format(u"SendUpdateFiles Error:%s", e.errorMessage());
        CSuperLog::WriteLog(strLine, enLogError, true);
        return FALSE;
    }

    for (const Waiting& file : waiting) {
        const CString strPath = Folder() + file.name;
        try {
            // The name comes from the database and is joined to the folder's path, so it must be a
            // bare file name as well as an existing file.
            if (!IsPlainFileName(file.name) || GetFileAttributes(strPath) == INVALID_FILE_ATTRIBUTES) {
                // Gone or outside the folder: it can never be sent, so it stops waiting.
                CSuperLog::WriteLog(u"SendUpdateFiles Error" + strPath, enLogError, true);
                db.execDML(u"UPDATE OperateFile SET Status=2 WHERE FileName=" + Literal(file.name));
                // Fails this run only: with status 2 the file is no longer selected, so it doesn't
                // hold up the next run.
                bAllSent = false;
                continue;
            }
            CString strReply;
            const CString strUrl = BuildUploadUrl(u"0");
            // Only a result of 1 is an acceptance. Otherwise the record isn't touched and the file
            // is tried again in the next run.
            if (strUrl.IsEmpty() || CVantorWTS().HttpUpLoadFile(strUrl + u"&upload=1", strPath, strReply, CString()) != 1) {
                CSuperLog::WriteLog(u"SendUpdateFiles Error" + strPath, enLogError, true);
                bAllSent = false;
                continue;
            }
            Sleep(100);
            CString strSql;
            // Literal already adds the quotes around the file name, so its %s stands bare while
            // the time's is quoted in the format.
            strSql.Format(u"UPDATE OperateFile SET UpTime='%s',Status=1 WHERE FileName=%s ", NowText().GetString(),
                          Literal(file.name).GetString());
            db.execDML(strSql);
            CSuperLog::WriteLog(u"SendUpdateFiles OK" + strPath, enLogError, true);
        } catch (const std::exception&) {
            CSuperLog::WriteLog(u"SendUpdateFiles Error:" + strPath, enLogError, true);
            bAllSent = false;
        }
    }
    // LASTTIME moves only when no file failed, so a partly successful run keeps the earlier time.
    if (!bAllSent)
        return FALSE;
    WriteLastSyncTime(NowText());
    return TRUE;
}
