// Shared pieces of the SQLite wrapper.
#include "SqliteSupport.h"

namespace platform::sqlite {

// CPPSQLITE_ERROR marks errors raised by the wrapper itself; ThrowDbError passes on SQLite's own
// code.
void ThrowWrapperError(const CString& message)
{
    throw CppSQLite3Exception(CPPSQLITE_ERROR, message);
}

void ThrowDbError(sqlite3* db, int rc)
{
    // The connection keeps only its latest message, so call this before any other call on the same
    // connection. Without a connection the general text for rc is used.
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw CppSQLite3Exception(rc, CString(FromUtf8(text)));
}

std::string ToUtf8(const char16_t* text)
{
    return text ? platform::WideToUtf8(text) : std::string();
}

std::u16string FromUtf8(const char* text)
{
    return text ? platform::Utf8ToWide(text) : std::u16string();
}

std::u16string ColumnText(sqlite3_stmt* stmt, int col)
{
    // The text is fetched before the byte count, so that the count is that of the UTF-8 form.
    // Using the count rather than the terminator keeps zeros inside the text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    const int length = sqlite3_column_bytes(stmt, col);
    if (!bytes || length <= 0)
        return {};
    return platform::Utf8ToWide(std::string_view(bytes, static_cast<std::size_t>(length)));
}

std::vector<std::u16string> ColumnNames(sqlite3_stmt* stmt)
{
    std::vector<std::u16string> names;
    const int count = sqlite3_column_count(stmt);
    names.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        names.push_back(FromUtf8(sqlite3_column_name(stmt, i)));
    return names;
}

// For "; SELECT 1; SELECT 2" the first pass yields no statement, the second returns SELECT 1 and
// leaves *tail at " SELECT 2". Calling again from there walks through a script.
std::shared_ptr<PreparedStatement> Prepare(sqlite3* db, std::string_view sql, const char** tail)
{
    const char* at = sql.data();
    const char* const end = sql.data() + sql.size();
    // Empty statements (";", comments) prepare to nothing and are skipped.
    while (at < end) {
        sqlite3_stmt* stmt = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db, at, static_cast<int>(end - at), &stmt, &rest);
        if (rc != SQLITE_OK)
            ThrowDbError(db, rc);
        // If SQLite reports no progress the position jumps to the end, so the loop cannot spin on
        // the same text.
        const bool progressed = rest && rest > at;
        at = progressed ? rest : end;
        if (stmt) {
            if (tail)
                *tail = at;
            // The shared object now owns the handle and finalizes it when the last holder lets go.
            return std::make_shared<PreparedStatement>(stmt);
        }
    }
    if (tail)
        *tail = end;
    return nullptr;
}

int StepToEnd(sqlite3_stmt* stmt)
{
    sqlite3* db = sqlite3_db_handle(stmt);
    // sqlite3_changes keeps the count of the last change, so a statement that
    // changes nothing (DDL, begin, commit) would report an earlier one's rows.
    const sqlite3_int64 before = sqlite3_total_changes64(db);
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        ThrowDbError(db, rc);
    // After an UPDATE of 5 rows, a BEGIN leaves the total unchanged and returns 0, while a DELETE
    // of 3 rows moves it and returns 3.
    return sqlite3_total_changes64(db) != before ? sqlite3_changes(db) : 0;
}

void CheckColumn(int col, std::size_t count)
{
    if (col < 0 || static_cast<std::size_t>(col) >= count) {
        CString message;
        message.Format(u"Invalid field index requested: %d", col);
        ThrowWrapperError(message);
    }
}

int FindColumn(const std::vector<std::u16string>& names, const char16_t* name)
{
    if (name) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The match is exact, case included, and the first of several equal names wins.
            if (names[i] == name)
                return static_cast<int>(i);
        }
    }
    // A null name ends up here too; appending null adds nothing, so the message just stops after
    // the colon.
    ThrowWrapperError(CString(u"Invalid field name requested: ") + name);
}

} // namespace platform::sqlite
