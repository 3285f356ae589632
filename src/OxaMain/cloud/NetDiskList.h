// The listing of a cloud-disk folder as the backup dialog needs it.
#pragma once

#include "cloud/NetDiskBackupRules.h"

#include <platform/CString.h>
#include <platform/Types.h>

// Keeps in record the newest backup of the shop whose GUID is strKeyword in the
// kind's folder (the session must be signed in for that kind). The keyword
// narrows the search on the disk; every page is read and only this shop's
// backups count, so an empty keyword finds nothing.
BOOL NetDiskListFiles(int nKind, const CString& strKeyword, netdiskbackup::BackupRecord& record, CString& strError);
