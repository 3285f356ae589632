#include "store/Authorizer.h"

#include "store/SqlText.h"

#include <sqlite3.h>

#include <cctype>
#include <chrono>
#include <string>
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

// The core functions the screens' statements use (scalar, aggregate, window, date and
// JSON). Everything else is refused: fts3_tokenizer hands out and takes code pointers,
// load_extension loads code, randomblob/zeroblob only make memory.
// clang-format off
constexpr std::string_view kAllowedFunctions[] = {
    // scalar
    "abs", "changes", "char", "coalesce", "concat", "concat_ws", "format", "glob", "hex", "ifnull", "iif", "instr",
    "last_insert_rowid", "length", "like", "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif",
    "octet_length", "printf", "quote", "random", "replace", "round", "rtrim", "sign", "soundex", "substr",
    "substring", "total_changes", "trim", "typeof", "unicode", "unlikely", "upper",
    // arithmetic
    "ceil", "ceiling", "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "sqrt", "trunc",
    // aggregate
    "avg", "count", "group_concat", "string_agg", "sum", "total",
    // window
    "row_number", "rank", "dense_rank", "percent_rank", "cume_dist", "ntile", "lag", "lead", "first_value",
    "last_value", "nth_value",
    // date and time
    "date", "time", "datetime", "julianday", "strftime", "unixepoch", "timediff",
    // JSON
    "json", "json_array", "json_array_length", "json_extract", "json_insert", "json_object", "json_patch",
    "json_quote", "json_remove", "json_replace", "json_set", "json_type", "json_valid", "json_group_array",
    "json_group_object", "->", "->>",
};
// clang-format on

bool IsAllowedFunction(const char* name)
{
    if (!name)
        return false;
    for (std::string_view allowed : kAllowedFunctions)
        if (SameIdentifier(name, allowed))
            return true;
    return false;
}

int Deny(PassThroughGuard::State& state, std::string reason)
{
    if (state.refusal.empty())
        state.refusal = std::move(reason);
    return SQLITE_DENY;
}

int AuthorizeWrite(PassThroughGuard::State& state, const char* table, const char* database)
{
    if (!IsMainDatabase(database) || IsSchemaTable(table))
        return SQLITE_DENY;
    if (!state.writable)
        return Deny(state, "查询语句不能修改数据");
    const std::string_view name = table ? table : "";
    const bool operators = SameIdentifier(name, "users");
    if (state.rules.writeRefusal) {
        if (auto refusal = state.rules.writeRefusal(name))
            return Deny(state, std::move(*refusal));
    } else if (operators) {
        return Deny(state, "只有管理员可以修改操作员资料");
    }
    if (operators)
        state.wroteOperators = true;
    return SQLITE_OK;
}

int Authorize(void* data, int action, const char* a3, const char* a4, const char* database, const char*)
{
    auto& state = *static_cast<PassThroughGuard::State*>(data);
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
        return AuthorizeWrite(state, a3, database);
    case SQLITE_FUNCTION:
        if (IsAllowedFunction(a4))
            return SQLITE_OK;
        return Deny(state, std::string("不允许使用函数 ") + (a4 ? a4 : ""));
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

// A runaway statement (an endless recursive WITH) would hold its connection for good.
int StopWhenLate(void* deadline)
{
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline);
}

} // namespace

PassThroughGuard::PassThroughGuard(Database& db, std::chrono::milliseconds limit, PassThroughRules rules) : m_db(db)
{
    sqlite3* handle = m_db.Handle();
    if (!handle)
        return;
    m_state.rules = rules;
    // Only the writer's transaction (BEGIN IMMEDIATE under the writer lock) may write; a
    // write begun on a read connection would take SQLite's lock behind the writer's back.
    m_state.writable = sqlite3_txn_state(handle, "main") == SQLITE_TXN_WRITE;
    m_state.deadline = std::chrono::steady_clock::now() + limit;
    m_lengthBefore = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kValueLimit);
    sqlite3_set_authorizer(handle, Authorize, &m_state);
    sqlite3_progress_handler(handle, 10000, StopWhenLate, &m_state.deadline);
}

PassThroughGuard::~PassThroughGuard()
{
    if (sqlite3* handle = m_db.Handle()) {
        sqlite3_set_authorizer(handle, nullptr, nullptr);
        sqlite3_progress_handler(handle, 0, nullptr, nullptr);
        if (m_lengthBefore >= 0)
            sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, m_lengthBefore);
    }
}

void ApplySafeConnectionFlags(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    // Builds with the tokenizer compiled in ignore this; the function list stops it there.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_FTS3_TOKENIZER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
}

} // namespace msbd
