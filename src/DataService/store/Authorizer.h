#pragma once
// The guard of SQL pass-through: statements a caller writes may read and change the
// store's rows, nothing more (no ATTACH/DETACH, extensions, PRAGMA writes, schema changes).
#include "store/Database.h"

#include <chrono>

namespace msbd {

// Installs the guard on the connection until the returned scope ends.
class PassThroughGuard {
public:
    // Longer statements are stopped ("interrupted").
    static constexpr std::chrono::milliseconds kTimeLimit{30000};

    explicit PassThroughGuard(Database& db, std::chrono::milliseconds limit = kTimeLimit);
    ~PassThroughGuard();
    PassThroughGuard(const PassThroughGuard&) = delete;
    PassThroughGuard& operator=(const PassThroughGuard&) = delete;

private:
    Database& m_db;
    std::chrono::steady_clock::time_point m_deadline{};
};

}  // namespace msbd
