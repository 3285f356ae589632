#pragma once
// What the home folder holds for the store before the service opens it. Only a home
// without a store, without its log and without backups gets a new store: a new one in
// place of a lost or emptied file would hide the loss behind an owner without password.
#include <string>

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

// The newest regular file of the folder by modification time; "" when there is none.
std::string NewestRegularFile(const std::string& folder);

}  // namespace msbd
