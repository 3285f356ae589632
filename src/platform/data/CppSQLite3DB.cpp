// A connection to one database file.
#include "SqliteSupport.h"

#include <platform/Paths.h>

#include <utility>

namespace {

// Owns one SQLite connection and runs SQL on it. Work on the database goes through checked(),
// which refuses a closed connection, and then through a prepared statement. PrepareOne serves the
// calls that need a statement to work with, while execDML runs a whole script. open() must come
// before any SQL, but the busy timeout may be set earlier.
std::shared_ptr<platform::sqlite::PreparedStatement> PrepareOne(sqlite3* db, const char16_t* sql)
{
    auto prepared = platform::sqlite::Prepare(db, platform::sqlite::ToUtf8(sql));
    if (!prepared)
        platform::sqlite::ThrowWrapperError(u"No SQL statement");
    return prepared;
}

} // namespace

CppSQLite3DB::~CppSQLite3DB() { close(); }

// The source is left with a null handle, so its destructor does not close the connection that
// moved here.
CppSQLite3DB::CppSQLite3DB(CppSQLite3DB&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr)), m_busyTimeoutMs(other.m_busyTimeoutMs)
{
}

CppSQLite3DB& CppSQLite3DB::operator=(CppSQLite3DB&& other) noexcept
{
    // Without this test a self-move would close the connection and lose the handle.
    if (this != &other) {
        close();
        m_db = std::exchange(other.m_db, nullptr);
        m_busyTimeoutMs = other.m_busyTimeoutMs;
    }
    return *this;
}

void CppSQLite3DB::open(const char16_t* file)
{
    // The old connection goes first, so a failed open leaves the object closed rather than on the
    // previous file.
    close();
    // SQLite's own names (a private temporary or an in-memory database) are no file paths.
    const CString name(file);
    const std::string path = name.IsEmpty() || name == u":memory:" ? platform::WideToUtf8(name.str())
                                                                  : platform::NativePath(name);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return a handle even when opening fails. The message is copied before the
        // close because it belongs to that handle; closing a null handle does nothing.
        const std::u16string message = platform::sqlite::FromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw CppSQLite3Exception(rc, CString(message));
    }
    m_db = db;
    // SQLite keeps the timeout per connection, so the remembered value is applied again after each
    // open.
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
}

void CppSQLite3DB::close()
{
    // The _v2 form lets statements still alive keep the connection until they end.
    if (m_db)
        sqlite3_close_v2(std::exchange(m_db, nullptr));
}

sqlite3* CppSQLite3DB::checked() const
{
    if (!m_db)
        platform::sqlite::ThrowWrapperError(u"Database not open");
    return m_db;
}

bool CppSQLite3DB::tableExists(const char16_t* table)
{
    CppSQLite3Statement stmt = compileStatement(
        u"select count(*) from sqlite_master where type = 'table' and name = ? collate nocase");
    // Binding the name keeps quotes in it from being read as SQL.
    stmt.bind(1, table ? table : u"");
    // count(*) without grouping yields one row even when nothing matches, so field 0 can be read
    // directly.
    return stmt.execQuery().getIntField(0) > 0;
}

// Runs the statements one after another and returns the sum of what StepToEnd reports. Each is
// prepared only after the one before it has run, so a script can create a table and then fill it.
// The local text must outlive the loop, as at and end point into it.
int CppSQLite3DB::execDML(const char16_t* sql)
{
    sqlite3* db = checked();
    const std::string text = platform::sqlite::ToUtf8(sql);
    const char* at = text.c_str();
    const char* const end = text.c_str() + text.size();
    int changed = 0;
    while (at < end) {
        // Starting at the end makes the loop finish if Prepare leaves tail alone.
        const char* tail = end;
        const auto prepared = platform::sqlite::Prepare(db, std::string_view(at, static_cast<std::size_t>(end - at)), &tail);
        if (!prepared)
            break;
        changed += platform::sqlite::StepToEnd(prepared->stmt);
        at = tail;
    }
    return changed;
}

CppSQLite3Query CppSQLite3DB::execQuery(const char16_t* sql)
{
    return CppSQLite3Query(PrepareOne(checked(), sql), true);
}

int CppSQLite3DB::execScalar(const char16_t* sql)
{
    const CppSQLite3Query query = execQuery(sql);
    if (query.eof() || query.numFields() < 1)
        platform::sqlite::ThrowWrapperError(u"Invalid scalar query");
    return query.getIntField(0, 0);
}

CString CppSQLite3DB::execScalarStr(const char16_t* sql)
{
    const CppSQLite3Query query = execQuery(sql);
    if (query.eof() || query.numFields() < 1)
        platform::sqlite::ThrowWrapperError(u"Invalid scalar query");
    return CString(query.fieldValue(0));
}

CppSQLite3Table CppSQLite3DB::getTable(const char16_t* sql)
{
    // The temporary statement lives until the end of this full expression, so the raw stmt stays
    // usable throughout read().
    return CppSQLite3Table::read(PrepareOne(checked(), sql)->stmt);
}

CppSQLite3Statement CppSQLite3DB::compileStatement(const char16_t* sql)
{
    return CppSQLite3Statement(PrepareOne(checked(), sql));
}

long long CppSQLite3DB::lastRowId() const { return sqlite3_last_insert_rowid(checked()); }

void CppSQLite3DB::setBusyTimeout(int milliseconds)
{
    // Stored even while closed, so that open() can apply it later.
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

// SQLite allows this call from another thread, provided the connection is not closed meanwhile.
void CppSQLite3DB::interrupt()
{
    if (m_db)
        sqlite3_interrupt(m_db);
}

const char16_t* CppSQLite3DB::SQLiteVersion()
{
    // Converted once and kept in a static, so the returned pointer stays valid after the call.
    static const std::u16string version = platform::sqlite::FromUtf8(sqlite3_libversion());
    return version.c_str();
}
