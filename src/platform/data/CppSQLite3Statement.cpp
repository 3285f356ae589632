// A compiled statement with bound parameters; its queries share the statement.
#include "SqliteSupport.h"

// Runs one compiled statement repeatedly with changing parameters. Every use passes through
// checked(), which refuses a null statement and, for a new run, raises the run number and resets.
// Bindings survive a reset, so a value stays until it is bound again, but SQLite refuses to bind
// while a run is still in progress; call reset() first if a query is open.
CppSQLite3Statement::CppSQLite3Statement(std::shared_ptr<platform::sqlite::PreparedStatement> stmt)
    : m_stmt(std::move(stmt))
{
}

sqlite3_stmt* CppSQLite3Statement::checked(bool newRun) const
{
    if (!m_stmt)
        platform::sqlite::ThrowWrapperError(u"Null statement");
    if (newRun) {
        // The new number disowns queries of earlier runs, whose destructors would otherwise reset
        // this one.
        ++m_stmt->run;
        sqlite3_reset(m_stmt->stmt);
    }
    return m_stmt->stmt;
}

void CppSQLite3Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        platform::sqlite::ThrowDbError(sqlite3_db_handle(m_stmt->stmt), rc);
}

int CppSQLite3Statement::execDML()
{
    sqlite3_stmt* stmt = checked(true);
    int changed = 0;
    try {
        changed = platform::sqlite::StepToEnd(stmt);
    } catch (...) {
        // The exception already carries its message, so resetting here cannot lose it.
        sqlite3_reset(stmt);
        throw;
    }
    // Reset at once, so the statement holds no lock between runs.
    sqlite3_reset(stmt);
    return changed;
}

CppSQLite3Query CppSQLite3Statement::execQuery()
{
    checked(true);
    // Passing false makes the query reset the statement when it ends, instead of leaving that to
    // finalization.
    return CppSQLite3Query(m_stmt, false);
}

void CppSQLite3Statement::bindText(int param, std::u16string_view value)
{
    const std::string bytes = platform::WideToUtf8(value);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the local string is
    // gone on return.
    check(sqlite3_bind_text(checked(), param, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
}

void CppSQLite3Statement::bind(int param, const char16_t* value)
{
    if (!value)
        bindNull(param);
    else
        bindText(param, value);
}

void CppSQLite3Statement::bind(int param, const CString& value) { bindText(param, value.str()); }
void CppSQLite3Statement::bind(int param, int value) { check(sqlite3_bind_int(checked(), param, value)); }
void CppSQLite3Statement::bind(int param, long long value) { check(sqlite3_bind_int64(checked(), param, value)); }
void CppSQLite3Statement::bind(int param, double value) { check(sqlite3_bind_double(checked(), param, value)); }

void CppSQLite3Statement::bind(int param, const unsigned char* blob, int length)
{
    if (!blob || length < 0)
        length = 0;
    // A blob of no bytes is still a blob, not NULL.
    static const unsigned char empty = 0;
    check(sqlite3_bind_blob(checked(), param, blob ? blob : &empty, length, SQLITE_TRANSIENT));
}

void CppSQLite3Statement::bindNull(int param) { check(sqlite3_bind_null(checked(), param)); }

void CppSQLite3Statement::reset() { checked(true); }

// Gives up this object's share only; a query still open keeps the statement alive.
void CppSQLite3Statement::finalize() { m_stmt.reset(); }
