/*
 * Remembers in its own SQLite file which digest was recorded for each key of a table, per scope,
 * and when a scope was last synchronised. Begin empties the temporary table seen and opens the
 * transaction; MarkSeen then notes the keys met, and Unseen lists those recorded in sent but not
 * met. Commit or Rollback ends the pass.
 */
#include "commands/SyncLog.h"

#include <filesystem>
#include <system_error>

namespace msbd {
namespace {

constexpr char kLayout[] = R"SQL(
CREATE TABLE IF NOT EXISTS sent (
  scope TEXT NOT NULL,
  tbl TEXT NOT NULL,
  key TEXT NOT NULL,
  digest INTEGER NOT NULL,
  PRIMARY KEY (scope, tbl, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS synced (
  scope TEXT PRIMARY KEY,
  sync_at TEXT NOT NULL
);
CREATE TEMP TABLE IF NOT EXISTS seen (
  tbl TEXT NOT NULL,
  key TEXT NOT NULL,
  PRIMARY KEY (tbl, key)
) WITHOUT ROWID;
)SQL";

} // namespace

bool SyncLog::Open(const std::string& path, std::string* error)
{
    if (!m_db.Open(path, error))
        return false;
    if (!m_db.Exec(kLayout)) {
        if (error)
            *error = m_db.Error();
        return false;
    }
    return true;
}

// Reads through a connection of its own, not m_db; a missing file or scope gives an empty string.
std::string SyncLog::LastSyncAt(const std::string& path, const std::string& scope)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return {};
    Database db;
    if (!db.Open(path))
        return {};
    return db.QueryText("SELECT sync_at FROM synced WHERE scope=?", scope).value_or("");
}

bool SyncLog::Begin()
{
    // The DELETE runs before the transaction, so a rollback does not bring old marks back.
    // IMMEDIATE takes the write lock here rather than at the first write.
    return m_db.Exec("DELETE FROM temp.seen; BEGIN IMMEDIATE");
}

bool SyncLog::Commit()
{
    // While m_db reports a failure no COMMIT is tried, and the transaction is left for Rollback to
    // end.
    return !m_db.Failed() && m_db.Exec("COMMIT");
}

void SyncLog::Rollback()
{
    m_db.ClearError();
    m_db.Exec("ROLLBACK");
    m_db.ClearError();
}

std::optional<std::int64_t> SyncLog::Digest(const std::string& scope, const std::string& table,
                                            const std::string& key)
{
    return m_db.QueryInt("SELECT digest FROM sent WHERE scope=? AND tbl=? AND key=?", scope, table, key);
}

bool SyncLog::Put(const std::string& scope, const std::string& table, const std::string& key, std::int64_t digest)
{
    return m_db.Run("INSERT OR REPLACE INTO sent(scope, tbl, key, digest) VALUES(?, ?, ?, ?)", scope, table, key,
                    digest);
}

bool SyncLog::Remove(const std::string& scope, const std::string& table, const std::string& key)
{
    return m_db.Run("DELETE FROM sent WHERE scope=? AND tbl=? AND key=?", scope, table, key);
}

bool SyncLog::ClearScope(const std::string& scope)
{
    return m_db.Run("DELETE FROM sent WHERE scope=?", scope);
}

bool SyncLog::SetSyncAt(const std::string& scope, const std::string& at)
{
    return m_db.Run("INSERT OR REPLACE INTO synced(scope, sync_at) VALUES(?, ?)", scope, at);
}

bool SyncLog::MarkSeen(const std::string& table, const std::string& key)
{
    // A repeated key is ignored and changes 0 rows, so true means the first sighting since Begin;
    // false is a repeat or an error.
    return m_db.Run("INSERT OR IGNORE INTO temp.seen(tbl, key) VALUES(?, ?)", table, key) && m_db.Changes() == 1;
}

// Each call starts over: the same keys can return until the caller removes or marks them.
std::vector<std::string> SyncLog::Unseen(const std::string& scope, const std::string& table, int limit)
{
    std::vector<std::string> keys;
    Statement st = m_db.Cached("SELECT key FROM sent WHERE scope=? AND tbl=?"
                               " AND key NOT IN (SELECT key FROM temp.seen WHERE tbl=?) LIMIT ?");
    if (!st.Valid())
        return keys;
    st.BindAll(scope, table, table, limit);
    while (st.Step())
        keys.push_back(st.Text(0));
    return keys;
}

} // namespace msbd
