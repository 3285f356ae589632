#pragma once
// The guard of SQL pass-through: statements a caller writes may read and change the
// store's rows with the core SQL functions, nothing more (no ATTACH/DETACH, extensions,
// PRAGMA writes, schema changes, functions off the list).
#include "store/Database.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace msbd {

// Which tables the caller may write. Without a judge only the operators' table is
// refused.
struct PassThroughRules {
    // Why the caller may not write the table, or nothing when it may.
    std::function<std::optional<std::string>(std::string_view table)> writeRefusal;
};

// Installs the guard on the connection until the returned scope ends. Outside the
// writer's transaction (a read connection) the guarded statements may not write at all.
class PassThroughGuard {
public:
    // Longer statements are stopped ("interrupted").
    static constexpr std::chrono::milliseconds kTimeLimit{30000};
    // Longest text or blob a guarded statement may make or read.
    static constexpr int kValueLimit = 64 * 1024 * 1024;

    explicit PassThroughGuard(Database& db, std::chrono::milliseconds limit = kTimeLimit, PassThroughRules rules = {});
    PassThroughGuard(Database& db, PassThroughRules rules) : PassThroughGuard(db, kTimeLimit, rules) {}
    ~PassThroughGuard();
    PassThroughGuard(const PassThroughGuard&) = delete;
    PassThroughGuard& operator=(const PassThroughGuard&) = delete;

    // A statement was let write the operators' table.
    bool WroteOperators() const { return m_state.wroteOperators; }
    // Why the guard refused a statement, fit to show; "" when it refused nothing it can name.
    const std::string& Refusal() const { return m_state.refusal; }

    struct State {
        PassThroughRules rules;
        bool writable = false;
        bool wroteOperators = false;
        std::string refusal;
        std::chrono::steady_clock::time_point deadline{};
    };

private:
    Database& m_db;
    State m_state;
    int m_lengthBefore = -1;
};

// Settings of every connection the service opens: no extension loading, no tokenizer
// pointers through SQL, the schema's code not trusted, defensive mode.
void ApplySafeConnectionFlags(sqlite3* db);

}  // namespace msbd
