#pragma once
// What the home folder holds for the store before the service opens it. Only a home
// without a store, without its log and without backups gets a new store: a new one in
// place of a lost or emptied file would hide the loss behind an owner without password.
#include <string>
#include <string_view>

namespace msbd {

// Exit codes of a start refused for the store file.
inline constexpr int kExitStoreUnusable = 4;  // also: cannot be opened or upgraded
inline constexpr int kExitStoreMissing = 7;   // gone while backups remain: the program offers the restore

struct StoreFileCheck {
    int exitCode = 0;     // 0: the store may be opened
    bool fresh = false;   // nothing there: a new store is made
    std::string message;  // one line naming the file, when refused
};

StoreFileCheck CheckStoreFile(const std::string& storePath, const std::string& backupFolder);

// The store as it was before the last restore, in the backup folder.
inline constexpr const char* kBeforeRestoreFileName = "before_restore.db";
// A restore's copy of the offered file lies beside the store as STORE.restore.<guid>.
inline constexpr const char* kRestoreCopyInfix = ".restore.";

// A file the service writes before it is whole, or a database's journal: a copy's
// temporary (*.tmp), the cleared copy being made (*.clearing), -journal, -wal, -shm.
// Never a backup to offer.
bool IsWorkingCopyName(std::string_view name);

// The newest regular file of the folder by modification time that is no working copy;
// "" when there is none.
std::string NewestRegularFile(const std::string& folder);

// Removes what an unfinished restore left: the copies STORE.restore.* beside the store
// and the keeping copy's temporaries before_restore.db.*.tmp (with their journals) in
// the backup folder. Only while no restore runs. The number of files removed.
int RemoveRestoreLeftovers(const std::string& storePath, const std::string& backupFolder);

}  // namespace msbd
