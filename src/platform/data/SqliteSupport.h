// Pieces shared by the wrapper's classes: errors, text conversion, column
// look-up and the compiled statement a statement object shares with its queries.
#pragma once

#include <platform/CppSQLite3.h>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::sqlite {

struct PreparedStatement {
    explicit PreparedStatement(sqlite3_stmt* s) : stmt(s) {}
    ~PreparedStatement() { sqlite3_finalize(stmt); }
    PreparedStatement(const PreparedStatement&) = delete;
    PreparedStatement& operator=(const PreparedStatement&) = delete;

    sqlite3_stmt* stmt;
    // Raised whenever the statement starts afresh, so that a query of an
    // earlier run does not reset the statement under a later one.
    unsigned run = 0;
};

[[noreturn]] void ThrowWrapperError(const CString& message);
// The connection's message for a failed call that returned rc.
[[noreturn]] void ThrowDbError(sqlite3* db, int rc);

std::string ToUtf8(const char16_t* text);
std::u16string FromUtf8(const char* text);
std::u16string ColumnText(sqlite3_stmt* stmt, int col);
std::vector<std::u16string> ColumnNames(sqlite3_stmt* stmt);

// The first statement of the text; null when the text holds none. *tail, when
// given, receives where the rest of the text starts.
std::shared_ptr<PreparedStatement> Prepare(sqlite3* db, std::string_view sql, const char** tail = nullptr);
// Steps until the statement is done; returns the rows it inserted, changed or deleted.
int StepToEnd(sqlite3_stmt* stmt);

void CheckColumn(int col, std::size_t count);
int FindColumn(const std::vector<std::u16string>& names, const char16_t* name);

} // namespace platform::sqlite
