/*
 * Wraps one SQLite connection and the prepared statements that run on it. Cached lends a statement
 * out of m_cached, and the Statement holding it gives it back through GiveBack when released;
 * uncached ones are finalized instead. SQLite failures pass through NoteDamage, which may raise
 * the shared damage flag, and Fail, which keeps the first message until it is cleared.
 */
#include "store/Database.h"

#include "store/Authorizer.h"

#include <sqlite3.h>

#include <cstdio>
#include <utility>

namespace msbd {

Statement::~Statement()
{
    Release();
}

// The source is left with null pointers, so its destructor releases nothing and the handle keeps a
// single owner.
Statement::Statement(Statement&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_cached(std::exchange(other.m_cached, false))
{
}

Statement& Statement::operator=(Statement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far goes back or is finalized before its pointer is overwritten.
        // The self check above keeps an assignment to itself from releasing the handle it should
        // keep.
        Release();
        m_db = std::exchange(other.m_db, nullptr);
        m_stmt = std::exchange(other.m_stmt, nullptr);
        m_cached = std::exchange(other.m_cached, false);
    }
    return *this;
}

void Statement::Release()
{
    if (!m_stmt)
        return;
    if (m_cached && m_db)
        m_db->GiveBack(m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
}

Statement& Statement::Bind(int index, std::int64_t value)
{
    // Binding on an empty Statement does nothing, so a chain after a failed prepare is harmless
    // and Step or Run then returns false.
    if (m_stmt)
        sqlite3_bind_int64(m_stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, double value)
{
    if (m_stmt)
        sqlite3_bind_double(m_stmt, index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view value)
{
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may go away
    // before the statement is stepped.
    if (m_stmt)
        sqlite3_bind_text(m_stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::Bind(int index, std::nullptr_t)
{
    if (m_stmt)
        sqlite3_bind_null(m_stmt, index);
    return *this;
}

bool Statement::Step()
{
    if (!m_stmt)
        return false;
    int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    // The end of the rows and an error both return false; callers tell them apart by the
    // database's Failed().
    if (rc != SQLITE_DONE && m_db)
        m_db->FailFromSqlite(rc);
    return false;
}

bool Statement::Run()
{
    if (!m_stmt)
        return false;
    int rc;
    // Rows are discarded, but stepping on to the end lets the statement finish its work.
    while ((rc = sqlite3_step(m_stmt)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        if (m_db)
            m_db->FailFromSqlite(rc);
        return false;
    }
    return true;
}

void Statement::Reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        // sqlite3_reset keeps bound values, so without this a parameter left unbound next time
        // would reuse the old one.
        sqlite3_clear_bindings(m_stmt);
    }
}

int Statement::ColumnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

std::string Statement::ColumnName(int column) const
{
    const char* name = m_stmt ? sqlite3_column_name(m_stmt, column) : nullptr;
    return name ? name : "";
}

int Statement::ColumnType(int column) const
{
    return m_stmt ? sqlite3_column_type(m_stmt, column) : SQLITE_NULL;
}

bool Statement::IsNull(int column) const
{
    return ColumnType(column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const
{
    return m_stmt ? sqlite3_column_int64(m_stmt, column) : 0;
}

double Statement::Real(int column) const
{
    return m_stmt ? sqlite3_column_double(m_stmt, column) : 0.0;
}

std::string Statement::Text(int column) const
{
    if (!m_stmt)
        return {};
    const unsigned char* text = sqlite3_column_text(m_stmt, column);
    // Asked after the text, because fetching the text may convert the value and change its byte
    // count. Using the size also keeps zero bytes inside the text.
    int size = sqlite3_column_bytes(m_stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size)) : std::string();
}

Database::~Database()
{
    Close();
}

bool Database::Open(const std::string& path, std::string* error)
{
    Close();
    // NOMUTEX drops SQLite's own lock on the connection, so two threads must not use it at the
    // same time.
    int rc = sqlite3_open_v2(path.c_str(), &m_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still yields a handle that carries the message; Close below has to
        // free it.
        if (error)
            *error = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        Close();
        return false;
    }
    m_path = path;
    sqlite3_busy_timeout(m_db, 10000);
    // NoteDamage needs the extended codes to tell a virtual table's complaint from a damaged file.
    sqlite3_extended_result_codes(m_db, 1);
    // Caller SQL may name functions, never load code or trust what a store file brings.
    ApplySafeConnectionFlags(m_db);
    char* message = nullptr;
    rc = sqlite3_exec(m_db,
                      "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;",
                      nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        if (error)
            *error = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        Close();
        return false;
    }
    m_error.clear();
    return true;
}

void Database::Close()
{
    // Idle statements must go first: sqlite3_close_v2 keeps a connection alive in the background
    // until its last statement is finalized.
    FinalizeCached();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool Database::Exec(std::string_view sql)
{
    if (!m_db) {
        Fail("数据库未打开");
        return false;
    }
    // sqlite3_exec needs zero-terminated text, which a string_view does not promise.
    std::string text(sql);
    char* message = nullptr;
    int rc = sqlite3_exec(m_db, text.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        NoteDamage(rc);
        Fail(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return false;
    }
    return true;
}

sqlite3_stmt* Database::PrepareRaw(std::string_view sql, unsigned flags)
{
    if (!m_db) {
        Fail("数据库未打开");
        return nullptr;
    }
    sqlite3_stmt* stmt = nullptr;
    // Only the first statement in the text is compiled. Empty text gives SQLITE_OK with a null
    // statement, so the caller gets an empty Statement and no error is recorded.
    int rc = sqlite3_prepare_v3(m_db, sql.data(), static_cast<int>(sql.size()), flags, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        FailFromSqlite(rc);
        if (stmt)
            sqlite3_finalize(stmt);
        return nullptr;
    }
    return stmt;
}

Statement Database::Prepare(std::string_view sql)
{
    sqlite3_stmt* stmt = PrepareRaw(sql, 0);
    return stmt ? Statement(this, stmt) : Statement();
}

Statement Database::Cached(std::string_view sql)
{
    auto found = m_cached.find(sql);
    // A null slot means the statement is lent out. A nested use of the same text then prepares a
    // second one; whichever comes back first takes the slot and GiveBack finalizes the other.
    if (found != m_cached.end() && found->second)
        return Statement(this, std::exchange(found->second, nullptr), true);
    // Texts that already have a slot stay cacheable when the map is full; with 256 slots taken, a
    // new text is prepared for one use.
    const bool keep = found != m_cached.end() || m_cached.size() < kMaxCached;
    sqlite3_stmt* stmt = PrepareRaw(sql, keep ? SQLITE_PREPARE_PERSISTENT : 0);
    if (!stmt)
        return {};
    // The slot is reserved empty so that GiveBack can find it by text. Doing this after the
    // prepare keeps SQL that fails to compile from using up a slot.
    if (found == m_cached.end() && keep)
        m_cached.emplace(std::string(sql), nullptr);
    return Statement(this, stmt, keep);
}

void Database::GiveBack(sqlite3_stmt* stmt)
{
    // A reset statement holds no read snapshot and no lock.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A statement lent out before a Close and a new Open belongs to the earlier connection and
    // must not enter the current cache.
    if (m_db && sqlite3_db_handle(stmt) == m_db) {
        const char* text = sqlite3_sql(stmt);
        auto found = text ? m_cached.find(std::string_view(text)) : m_cached.end();
        if (found != m_cached.end() && !found->second) {
            found->second = stmt;
            return;
        }
    }
    sqlite3_finalize(stmt);
}

void Database::FinalizeCached()
{
    for (auto& [text, stmt] : m_cached)
        if (stmt)
            sqlite3_finalize(stmt);
    m_cached.clear();
}

std::int64_t Database::LastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Database::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Database::Fail(std::string message)
{
    if (m_error.empty())
        m_error = message.empty() ? std::string("unknown error") : std::move(message);
}

void Database::FailFromSqlite(int code)
{
    // Done apart from Fail, so damage is noticed even when an earlier error is already kept.
    NoteDamage(code);
    const char* text = m_db ? sqlite3_errmsg(m_db) : nullptr;
    Fail(text && *text ? text : sqlite3_errstr(code));
}

void Database::NoteDamage(int code)
{
    // A virtual table's own complaint says nothing about the file.
    const int primary = code & 0xff;
    // The low byte is the primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, the same
    // as SQLITE_CORRUPT, so the full code has to be compared as well.
    const bool fileDamaged = (primary == SQLITE_CORRUPT && code != SQLITE_CORRUPT_VTAB) || primary == SQLITE_NOTADB;
    // exchange returns the old value, so among connections sharing the flag just the first to find
    // damage prints the line. With no flag set, nothing is reported here.
    if (m_damaged && fileDamaged && !m_damaged->exchange(true))
        std::fprintf(stderr, "msbd: the store %s is damaged (%s); only reads are served until a backup is restored\n",
                     m_path.c_str(), m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(code));
}

}  // namespace msbd
