/*
 * Decides whether a text is exactly one SELECT that writes nothing, by letting SQLite prepare it
 * without ever stepping it. The first statement must pass the checks on its effect and first word,
 * and the remainder must hold no further statement.
 */
#include <MVBLL/StoredSelect.h>

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <sqlite3.h>

#include <cctype>
#include <cstring>
#include <string>

namespace mvbll {
namespace {

// The first word of the statement, comments and blanks skipped, in upper case.
std::string FirstWord(const char* sql)
{
    const char* p = sql;
    for (;;) {
        while (*p != 0 && std::isspace(static_cast<unsigned char>(*p)))
            ++p;
        if (p[0] == '-' && p[1] == '-') {
            while (*p != 0 && *p != '\n')
                ++p;
        } else if (p[0] == '/' && p[1] == '*') {
            // An unclosed comment runs to the end of the text, which leaves an empty word.
            const char* end = std::strstr(p + 2, "*/");
            p = end == nullptr ? p + std::strlen(p) : end + 2;
        } else {
            break;
        }
    }
    std::string word;
    while (*p != 0 && std::isalpha(static_cast<unsigned char>(*p)))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(*p++)));
    return word;
}

} // namespace

bool IsOneReadOnlySelect(CppSQLite3DB& db, const CString& sql)
{
    sqlite3* handle = db.handle();
    if (handle == nullptr)
        return false;
    const std::string text = platform::WideToUtf8(sql.str());
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    // A syntax error or an unknown table fails here, and a text of only comments gives no
    // statement.
    if (sqlite3_prepare_v2(handle, text.c_str(), static_cast<int>(text.size()), &statement, &tail) != SQLITE_OK ||
        statement == nullptr) {
        sqlite3_finalize(statement);
        return false;
    }
    const bool reads = sqlite3_stmt_readonly(statement) != 0 && sqlite3_column_count(statement) > 0;
    const std::string word = FirstWord(text.c_str());
    sqlite3_finalize(statement);
    if (!reads || (word != "SELECT" && word != "WITH"))
        return false;
    // Whatever follows may only be blanks, semicolons and comments.
    sqlite3_stmt* next = nullptr;
    // After "SELECT 1; -- end" the rest prepares to no statement and passes; after "SELECT 1;
    // SELECT 2" it prepares to a second one and is refused.
    const char* rest = tail;
    while (rest != nullptr && *rest != 0) {
        const char* after = nullptr;
        if (sqlite3_prepare_v2(handle, rest, -1, &next, &after) != SQLITE_OK) {
            sqlite3_finalize(next);
            return false;
        }
        const bool another = next != nullptr;
        sqlite3_finalize(next);
        next = nullptr;
        if (another)
            return false;
        // Stops the loop if SQLite makes no progress through the text.
        if (after == rest)
            break;
        rest = after;
    }
    return true;
}

} // namespace mvbll
