/*
 * Keeps live sessions in memory by id, beside a second map of ended ids and their end times, with
 * one mutex over both. Find hands out a copy, so a caller's session survives its removal from the
 * table. Refresh ties the table to the store: it updates the caller's copy from the operator's
 * row, or ends the operator's sessions when no row matches.
 */
#include "server/SessionTable.h"

#include "store/SqlText.h"

namespace msbd {

namespace {
constexpr auto kEndedGrace = std::chrono::seconds(60);
}

std::string SessionTable::NewId()
{
    return NewGuid();  // 128 random bits
}

std::string SessionTable::Create(std::int64_t userId, const std::string& usr, bool isMgr)
{
    Session s;
    s.sid = NewId();
    s.userId = userId;
    s.usr = usr;
    s.isMgr = isMgr;
    std::lock_guard lock(m_mutex);
    m_sessions[s.sid] = s;
    return s.sid;
}

std::optional<Session> SessionTable::Find(const std::string& sid) const
{
    if (sid.empty())
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    auto it = m_sessions.find(sid);
    if (it == m_sessions.end())
        return std::nullopt;
    return it->second;
}

bool SessionTable::WasJustEnded(const std::string& sid) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_ended.find(sid);
    // The age is tested here because an old entry stays in the map until a later End sweeps it; at
    // 60 seconds it no longer counts.
    return it != m_ended.end() && std::chrono::steady_clock::now() - it->second < kEndedGrace;
}

void SessionTable::End(const std::string& sid)
{
    std::lock_guard lock(m_mutex);
    // An id that was not live leaves no ended entry.
    if (m_sessions.erase(sid)) {
        auto now = std::chrono::steady_clock::now();
        for (auto it = m_ended.begin(); it != m_ended.end();)
            it = now - it->second >= kEndedGrace ? m_ended.erase(it) : std::next(it);
        m_ended[sid] = now;
    }
}

void SessionTable::EndUser(std::int64_t userId)
{
    std::lock_guard lock(m_mutex);
    // An operator who stops their own account still closes the program with sys.quit.
    auto now = std::chrono::steady_clock::now();
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (it->second.userId == userId) {
            // The id is recorded before erase destroys the key it is read from.
            m_ended[it->first] = now;
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
}

SessionTable::Standing SessionTable::Refresh(Database& db, Session* session)
{
    // By primary key, the same test as the sign-in's.
    Statement st =
        db.Cached("SELECT usr, is_mgr, ifnull(auth, '') FROM users WHERE id = ? AND is_del = 0 AND is_stop = 0");
    st.BindAll(session->userId);
    if (!st.Step()) {
        // A failed read gives no row either; telling it apart keeps a store error from ending the
        // operator's sessions.
        if (db.Failed())
            return Standing::Unread;
        EndUser(session->userId);
        return Standing::Gone;
    }
    session->usr = st.Text(0);
    session->isMgr = st.Int(1) == 1;
    session->auth = st.Text(2);
    return Standing::Current;
}

// Changes only the table's sessions; copies that Find gave out earlier keep the old values.
void SessionTable::UpdateUser(std::int64_t userId, const std::string& usr, bool isMgr)
{
    std::lock_guard lock(m_mutex);
    for (auto& [sid, s] : m_sessions)
        if (s.userId == userId) {
            s.usr = usr;
            s.isMgr = isMgr;
        }
}

}  // namespace msbd
