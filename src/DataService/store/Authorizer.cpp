#include "store/Authorizer.h"

#include "store/SqlText.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <string_view>

namespace msbd {

namespace {


bool OneOf(const char* name, std::initializer_list<std::string_view> names)
{
    if (!name)
        return false;
    for (std::string_view n : names)
        if (SameIdentifier(name, n))
            return true;
    return false;
}

// The schema tables; sqlite_sequence is ordinary row data of AUTOINCREMENT tables.
bool IsSchemaTable(const char* table)
{
    if (!table)
        return false;
    std::string_view t(table);
    return t.size() >= 7 && SameIdentifier(t.substr(0, 7), "sqlite_") && !SameIdentifier(t, "sqlite_sequence");
}

// Everything but the store itself ("temp" and attached names).
bool IsMainDatabase(const char* database)
{
    return !database || SameIdentifier(database, "main");
}

// Pragmas whose argument names an object to describe, never a value to set.
bool IsDescribingPragma(const char* name)
{
    return OneOf(name, {"table_info", "table_xinfo", "index_list", "index_info", "index_xinfo", "foreign_key_list"});
}

// Pragmas that only report when they carry no argument.
bool IsReadablePragma(const char* name)
{
    return OneOf(name, {"user_version", "schema_version", "application_id", "data_version", "page_count", "page_size",
                        "freelist_count", "encoding", "journal_mode", "foreign_keys", "collation_list", "function_list",
                        "database_list"});
}

// Values that callers may never read back through their own SQL: operator password
// hashes and the online account's token.
bool IsSecretColumn(const char* table, const char* column)
{
    return (table && column) && ((SameIdentifier(table, "users") && SameIdentifier(column, "pwd")) ||
                                 (SameIdentifier(table, "sysinfo") && SameIdentifier(column, "token")));
}

int Authorize(void*, int action, const char* a3, const char* a4, const char* database, const char*)
{
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        if (IsSecretColumn(a3, a4))
            return SQLITE_IGNORE; // reads as NULL, so "select *" still works
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        return IsMainDatabase(database) && !IsSchemaTable(a3) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        return OneOf(a4, {"load_extension"}) ? SQLITE_DENY : SQLITE_OK;
    case SQLITE_PRAGMA:
        if (IsDescribingPragma(a3))
            return SQLITE_OK;
        if (IsReadablePragma(a3) && !a4)
            return SQLITE_OK;
        return SQLITE_DENY;
    default:
        // ATTACH/DETACH (VACUUM attaches too), schema changes of every kind, temporary
        // objects, transactions and savepoints (the dispatcher owns the transaction),
        // ANALYZE, REINDEX, virtual tables.
        return SQLITE_DENY;
    }
}

// A runaway statement (an endless recursive WITH) would hold the writer lock for good.
int StopWhenLate(void* deadline)
{
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline);
}

} // namespace

PassThroughGuard::PassThroughGuard(Database& db, std::chrono::milliseconds limit) : m_db(db)
{
    sqlite3* handle = m_db.Handle();
    if (!handle)
        return;
    m_deadline = std::chrono::steady_clock::now() + limit;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_set_authorizer(handle, Authorize, nullptr);
    sqlite3_progress_handler(handle, 10000, StopWhenLate, &m_deadline);
}

PassThroughGuard::~PassThroughGuard()
{
    if (sqlite3* handle = m_db.Handle()) {
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    }
}

} // namespace msbd
