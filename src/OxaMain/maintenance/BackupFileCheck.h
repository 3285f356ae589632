// Whether a backup that was just written can be relied on before anything is
// cleared, carried forward or deleted on its strength.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

// What a file is, read without writing it: there or not, a SQLite database or
// not, whole (PRAGMA quick_check) or damaged, and its layout by its tables.
// With bTrustCurrent a file of the current layout is not checked whole here:
// its reader (the service's restore) checks it itself.
enum class BackupFileState { Missing, Unopenable, NotDatabase, Damaged, Current, Older, Foreign };
BackupFileState InspectBackupFile(const CString& strPath, bool bTrustCurrent = false);

// TRUE when the file opens read-only as SQLite, passes "PRAGMA quick_check" and
// has the current layout (a table "vers"). Otherwise strReason says why, in
// words for the operator. The file is never written.
BOOL VerifyBackupFile(const CString& strPath, CString& strReason);
