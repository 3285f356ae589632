#pragma once
// Whole-file work on the store: the backup copy the program takes away, the check of
// a file offered for a restore, and putting such a file in place of the store. Every
// file is written under a temporary name, synced and then renamed, so a crash leaves
// either the old file or the new one, never half of one.
#include "store/StoreCheck.h"

#include <sqlite3.h>

#include <string>

namespace msbd {

struct ServiceConfig;

// The service's backup file in the backup folder; the program copies it away.
inline constexpr const char* kBackupFileName = "backup_tmp.bak";
// The copy "data.backup" with clear_all 1 writes: the store as "data.clear" with
// clear_all 1 would leave it, for the old-data conversion to fill.
inline constexpr const char* kClearedCopyFileName = "cleared_tmp.bak";
// The store as it was before the shop was bound to a cloud shop.
inline constexpr const char* kBeforeShopBindFileName = "before_shop_bind.bak";

// Files the service writes into its backup folder, which it makes when missing.
std::string InBackupFolder(const ServiceConfig& config, const char* name);

// Writes a consistent copy of the database open on source (inside its read transaction
// when one is open) to target, as one self-contained file (no -wal beside it).
bool WriteDatabaseCopy(sqlite3* source, const std::string& target, std::string* error);

// Copies the file at source to target (which must not exist) when source is a regular
// file: no symbolic link, device, pipe or folder. The copy is synced.
bool CopyRegularFile(const std::string& source, const std::string& target, std::string* error);

// True when the file is an SQLite database that passes quick_check, brings no trigger,
// view or virtual table, and holds the version table and the main tables of a store.
bool IsStoreFile(const std::string& path, std::string* error);

// Puts replacement (a checked store file in the store's folder) in place of the store,
// keeping a copy of the old store at keepPath. No connection may be open on the store.
bool ReplaceStoreFile(const std::string& storePath, const std::string& replacement, const std::string& keepPath,
                      std::string* error);

// Removes a file and the -wal/-shm files SQLite may have left beside it.
void RemoveDatabaseFiles(const std::string& path);

}  // namespace msbd
