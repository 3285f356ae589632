#pragma once
// What the cloud-sync service was last sent of each synchronised row (a digest under the
// row's key) and when the last synchronisation ended, per network account and shop (the
// scope). A synchronisation changes it in one transaction, committed only once the
// service has taken the whole synchronisation, so a failed one is sent again in full.
#include "store/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace msbd {

class SyncLog {
  public:
    // Opens (creating) the log file; false with the reason.
    bool Open(const std::string& path, std::string* error);
    // The end of the scope's last synchronisation ("" when none) from a log file that may
    // not exist yet; nothing is created.
    static std::string LastSyncAt(const std::string& path, const std::string& scope);

    bool Begin();
    bool Commit();
    void Rollback();

    std::optional<std::int64_t> Digest(const std::string& scope, const std::string& table, const std::string& key);
    bool Put(const std::string& scope, const std::string& table, const std::string& key, std::int64_t digest);
    bool Remove(const std::string& scope, const std::string& table, const std::string& key);
    bool ClearScope(const std::string& scope);
    bool SetSyncAt(const std::string& scope, const std::string& at);

    // The keys met in this pass; false when the key was met already (a second row with it).
    bool MarkSeen(const std::string& table, const std::string& key);
    // Up to limit keys of the scope's table that this pass has not met: rows gone since.
    std::vector<std::string> Unseen(const std::string& scope, const std::string& table, int limit);

    bool Failed() const { return m_db.Failed(); }
    const std::string& Error() const { return m_db.Error(); }

  private:
    Database m_db;
};

} // namespace msbd
