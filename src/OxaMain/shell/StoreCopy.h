// A consistent copy of one store file over another, for the take-over of an
// earlier installation's data.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

// Copies the SQLite store at strSource with SQLite's online backup (a live or
// WAL-mode source gives its committed rows) into a temporary file beside
// strTarget, checks it and renames it over strTarget. The target's data service
// must be stopped. On failure strReason says why and strTarget is left as it was.
BOOL CopyStoreOver(const CString& strSource, const CString& strTarget, CString& strReason);
