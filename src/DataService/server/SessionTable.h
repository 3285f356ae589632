#pragma once
// Sessions of signed-in operators: random 128-bit ids, several per operator, ending
// with sys.logout, when the operator is stopped or deleted by any path, or with the
// end of the process. A session ended so is still good for sys.quit for a short
// while, because the program sends the two in a row.
#include "commands/Command.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace msbd {

class SessionTable {
public:
    std::string Create(std::int64_t userId, const std::string& usr, bool isMgr);
    std::optional<Session> Find(const std::string& sid) const;
    bool WasJustEnded(const std::string& sid) const;
    void End(const std::string& sid);
    // Ends every session of an operator (deleted or stopped).
    void EndUser(std::int64_t userId);
    // Keeps name and administrator flag of an operator's sessions current.
    void UpdateUser(std::int64_t userId, const std::string& usr, bool isMgr);

    enum class Standing { Current, Gone, Unread };
    // Reads the operator's row into the session (name, administrator flag, rights), in
    // the caller's transaction. Gone when the operator is stopped, deleted or missing
    // (a restored store): every session of the operator ends then. Unread leaves the
    // store's error in db.
    Standing Refresh(Database& db, Session* session);

    static std::string NewId();

private:
    mutable std::mutex m_mutex;
    std::unordered_map<std::string, Session> m_sessions;
    std::unordered_map<std::string, std::chrono::steady_clock::time_point> m_ended;
};

}  // namespace msbd
