#pragma once
// One SQLite connection of the service. Errors are sticky: the first failure of a
// command is kept until ClearError(), so a command body can run several statements
// and check once; the dispatcher rolls the transaction back when anything failed.
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace msbd {

class Database;

class Statement {
public:
    Statement() = default;
    Statement(Database* db, sqlite3_stmt* stmt, bool cached = false) : m_db(db), m_stmt(stmt), m_cached(cached) {}
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Valid() const { return m_stmt != nullptr; }
    sqlite3_stmt* Handle() const { return m_stmt; }

    // Parameters are 1-based, as in SQLite.
    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view value);
    Statement& Bind(int index, const std::string& value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, const char* value) { return Bind(index, std::string_view(value)); }
    Statement& Bind(int index, std::nullptr_t);

    template <class... A>
    Statement& BindAll(const A&... args)
    {
        int index = 0;
        (Bind(++index, args), ...);
        return *this;
    }

    // True while a row is available; false at the end or on an error (recorded in the database).
    bool Step();
    // Runs to the end; false on an error.
    bool Run();
    void Reset();

    int ColumnCount() const;
    std::string ColumnName(int column) const;
    int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB, SQLITE_NULL
    bool IsNull(int column) const;
    std::int64_t Int(int column) const;
    double Real(int column) const;
    std::string Text(int column) const;

private:
    void Release();

    Database* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    bool m_cached = false;  // goes back to its connection's cache, reset, when done
};

class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens (creating when missing) with WAL, synchronous=FULL and a busy time-out.
    bool Open(const std::string& path, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }
    const std::string& Path() const { return m_path; }

    // Runs one or more statements that give no rows.
    bool Exec(std::string_view sql);
    Statement Prepare(std::string_view sql);
    // A statement of the service's own text (values bound, never a caller's SQL: the
    // pass-through guard checks a statement when it is prepared), kept prepared on this
    // connection and handed out again once the previous user is done with it. The
    // Statement must not outlive this Database.
    Statement Cached(std::string_view sql);

    template <class... A>
    bool Run(std::string_view sql, const A&... args)
    {
        Statement st = Cached(sql);
        if (!st.Valid())
            return false;
        st.BindAll(args...);
        return st.Run();
    }

    // First column of the first row; nullopt when there is no row, the value is NULL, or on an error.
    template <class... A>
    std::optional<std::int64_t> QueryInt(std::string_view sql, const A&... args)
    {
        return QueryFirst(sql, &Statement::Int, args...);
    }
    template <class... A>
    std::optional<double> QueryReal(std::string_view sql, const A&... args)
    {
        return QueryFirst(sql, &Statement::Real, args...);
    }
    template <class... A>
    std::optional<std::string> QueryText(std::string_view sql, const A&... args)
    {
        return QueryFirst(sql, &Statement::Text, args...);
    }

    std::int64_t LastInsertId() const;
    int Changes() const;

    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Records a failure unless one is already recorded.
    void Fail(std::string message);
    void ClearError() { m_error.clear(); }
    // Records SQLite's current error text for the given code.
    void FailFromSqlite(int code);
    // Connections of the served store raise this flag when SQLite finds the file damaged.
    void ReportDamageTo(std::atomic<bool>* damaged) { m_damaged = damaged; }

private:
    // The service's own statements are kept prepared on their connection (Cached, and
    // Run and the Query helpers): a bill runs the same few dozen statements every time.
    friend class Statement;
    sqlite3_stmt* PrepareRaw(std::string_view sql, unsigned flags);
    // Takes back a cached statement (reset); finalizes it when its place is taken or
    // it belongs to an earlier opening of the file.
    void GiveBack(sqlite3_stmt* stmt);
    void FinalizeCached();

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Statements beyond this many distinct texts are prepared afresh each time.
    static constexpr std::size_t kMaxCached = 256;
    // Idle cached statements by their text; nullptr while the statement is handed out.
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> m_cached;

    template <class T, class... A>
    std::optional<T> QueryFirst(std::string_view sql, T (Statement::*read)(int) const, const A&... args)
    {
        Statement st = Cached(sql);
        if (!st.Valid())
            return std::nullopt;
        st.BindAll(args...);
        if (!st.Step() || st.IsNull(0))
            return std::nullopt;
        return (st.*read)(0);
    }

    void NoteDamage(int code);

    sqlite3* m_db = nullptr;
    std::string m_path;
    std::string m_error;
    std::atomic<bool>* m_damaged = nullptr;
};

}  // namespace msbd
