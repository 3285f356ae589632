// Whether a backup that was just written can be relied on before anything is
// cleared, carried forward or deleted on its strength.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

// TRUE when the file opens read-only as SQLite, passes "PRAGMA quick_check" and
// has the current layout (a table "vers"). Otherwise strReason says why, in
// words for the operator. The file is never written.
BOOL VerifyBackupFile(const CString& strPath, CString& strReason);
