// Our SQLite wrapper: the database, query, table and compiled-statement classes
// the system's code calls, with UTF-16 text in and out and UTF-8 in the file.
//
// Every database error, and every misuse the wrapper detects (an unknown column
// name, a column index out of range, no open database), is thrown as
// CppSQLite3Exception. The system's code is written around that exception, so
// this wrapper and the internet classes are the only parts of the layer that throw.
#pragma once

#include <platform/CString.h>

#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {
struct PreparedStatement;  // a compiled statement shared by a statement object and its queries
}

// Error code of the errors the wrapper raises itself (SQLite's own codes are below 1000).
inline constexpr int CPPSQLITE_ERROR = 1000;

class CppSQLite3Exception : public std::exception {
public:
    CppSQLite3Exception(int errorCode, const CString& message);

    int errorCode() const noexcept { return m_code; }
    const char16_t* errorMessage() const noexcept { return m_message.GetString(); }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    int m_code;
    CString m_message;
    std::string m_utf8;
};

// A result being read row by row. Text pointers stay valid until the next
// nextRow() or finalize(). A NULL reads as empty text (fieldIsNull tells it
// apart); with no current row (eof) every existing column reads as NULL.
//
// Copying hands the rows over, as the classic wrapper's copy does: the copy
// owns the statement and the source is left empty (eof, isNull). Moving does
// the same; either way the statement is finalized exactly once.
class CppSQLite3Query {
public:
    CppSQLite3Query();
    CppSQLite3Query(const CppSQLite3Query& other);
    CppSQLite3Query(CppSQLite3Query&& other) noexcept;
    CppSQLite3Query& operator=(const CppSQLite3Query& other);
    CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
    ~CppSQLite3Query();

    int numFields() const;
    int fieldIndex(const char16_t* name) const;
    const char16_t* fieldName(int col) const;
    const char16_t* fieldDeclType(int col) const;
    int fieldDataType(int col) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL

    const char16_t* fieldValue(int col) const;
    const char16_t* fieldValue(const char16_t* name) const;
    int getIntField(int col, int nullValue = 0) const;
    int getIntField(const char16_t* name, int nullValue = 0) const;
    long long getInt64Field(int col, long long nullValue = 0) const;
    long long getInt64Field(const char16_t* name, long long nullValue = 0) const;
    double getFloatField(int col, double nullValue = 0.0) const;
    double getFloatField(const char16_t* name, double nullValue = 0.0) const;
    const char16_t* getStringField(int col, const char16_t* nullValue = u"") const;
    const char16_t* getStringField(const char16_t* name, const char16_t* nullValue = u"") const;
    // The bytes stay valid until the next nextRow() or finalize(); null for NULL.
    const unsigned char* getBlobField(int col, int& length) const;
    const unsigned char* getBlobField(const char16_t* name, int& length) const;
    bool fieldIsNull(int col) const;
    bool fieldIsNull(const char16_t* name) const;

    bool eof() const;
    void nextRow();
    void finalize();
    // True when the query holds no statement (default-constructed, finalized or handed over).
    bool isNull() const;

private:
    friend class CppSQLite3DB;
    friend class CppSQLite3Statement;
    struct State;

    // ownsStatement false: the statement belongs to a CppSQLite3Statement and
    // is only reset when the query ends.
    CppSQLite3Query(std::shared_ptr<platform::sqlite::PreparedStatement> stmt, bool ownsStatement);
    // Checked column numbers: unknown names and indexes out of range throw.
    int column(int col) const;
    int column(const char16_t* name) const;

    mutable std::unique_ptr<State> m_state;
};

// A whole result held in memory; a row is chosen with setRow (the first by default).
class CppSQLite3Table {
public:
    CppSQLite3Table() = default;

    int numFields() const { return static_cast<int>(m_names.size()); }
    int numRows() const { return m_rows; }
    const char16_t* fieldName(int col) const;

    const char16_t* fieldValue(int col) const;
    const char16_t* fieldValue(const char16_t* name) const;
    int getIntField(int col, int nullValue = 0) const;
    int getIntField(const char16_t* name, int nullValue = 0) const;
    double getFloatField(int col, double nullValue = 0.0) const;
    double getFloatField(const char16_t* name, double nullValue = 0.0) const;
    const char16_t* getStringField(int col, const char16_t* nullValue = u"") const;
    const char16_t* getStringField(const char16_t* name, const char16_t* nullValue = u"") const;
    bool fieldIsNull(int col) const;
    bool fieldIsNull(const char16_t* name) const;

    void setRow(int row);
    void finalize();

private:
    friend class CppSQLite3DB;
    static CppSQLite3Table read(sqlite3_stmt* stmt);

    struct Cell {
        bool null = true;
        long long integer = 0;
        double real = 0;
        std::u16string text;
    };
    // The cell of the current row; nullptr when there is no row.
    const Cell* cell(int col) const;

    std::vector<std::u16string> m_names;
    std::vector<Cell> m_cells;  // row after row
    int m_rows = 0;
    int m_row = 0;
};

// A compiled statement with parameters bound by position from 1. Values are
// bound, never spliced into the text. Not copyable; movable.
class CppSQLite3Statement {
public:
    CppSQLite3Statement() = default;
    CppSQLite3Statement(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement& operator=(const CppSQLite3Statement&) = delete;
    CppSQLite3Statement(CppSQLite3Statement&&) noexcept = default;
    CppSQLite3Statement& operator=(CppSQLite3Statement&&) noexcept = default;
    ~CppSQLite3Statement() = default;

    // Both start the statement afresh; bound values stay until changed. Binding
    // again needs a statement at rest: after execDML, or once its query has
    // ended (finalize, destruction) or reset() was called.
    int execDML();
    // The query reads this statement, so it holds rows only until the statement
    // is run or reset again; it may outlive the statement object.
    CppSQLite3Query execQuery();

    void bind(int param, const char16_t* value);  // a null pointer binds NULL
    void bind(int param, const CString& value);
    void bind(int param, int value);
    void bind(int param, long long value);
    void bind(int param, double value);
    void bind(int param, const unsigned char* blob, int length);
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, int> && !std::is_same_v<T, long long>)
    void bind(int param, T value)
    {
        bind(param, static_cast<long long>(value));
    }
    void bindNull(int param);

    void reset();
    void finalize();

private:
    friend class CppSQLite3DB;
    explicit CppSQLite3Statement(std::shared_ptr<platform::sqlite::PreparedStatement> stmt);
    // The statement, started afresh for a new run when asked; throws when finalized.
    sqlite3_stmt* checked(bool newRun = false) const;
    void bindText(int param, std::u16string_view value);
    void check(int rc) const;

    std::shared_ptr<platform::sqlite::PreparedStatement> m_stmt;
};

// A connection. Not copyable; movable. Closing it while queries or statements
// are still alive is safe: the file is released when the last of them ends.
class CppSQLite3DB {
public:
    CppSQLite3DB() = default;
    ~CppSQLite3DB();
    CppSQLite3DB(const CppSQLite3DB&) = delete;
    CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
    CppSQLite3DB(CppSQLite3DB&& other) noexcept;
    CppSQLite3DB& operator=(CppSQLite3DB&& other) noexcept;

    // Creates the file when it is missing; an open connection is closed first.
    void open(const char16_t* file);
    void close();

    bool tableExists(const char16_t* table);
    // Runs every statement of the text; returns the rows they inserted, changed or deleted.
    int execDML(const char16_t* sql);
    // Runs the first statement of the text.
    CppSQLite3Query execQuery(const char16_t* sql);
    // The first column of the first row (0 for NULL); a result with no row throws.
    int execScalar(const char16_t* sql);
    CString execScalarStr(const char16_t* sql);
    CppSQLite3Table getTable(const char16_t* sql);
    CppSQLite3Statement compileStatement(const char16_t* sql);

    long long lastRowId() const;
    // Waits up to this long for another connection's lock (60 s unless set).
    void setBusyTimeout(int milliseconds);
    // Safe from another thread: the running statement stops with an error.
    void interrupt();
    static const char16_t* SQLiteVersion();

    // For the layer's own needs (backup, pragmas); null when closed.
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* checked() const;

    sqlite3* m_db = nullptr;
    int m_busyTimeoutMs = 60000;
};
