// Whether a folder exists; used before folders are made or used.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

// TRUE when the path names an existing folder. An empty path, a missing one, a
// file and a path that ends in a separator (the file search refuses it) are FALSE.
// Keeps no state; any thread.
BOOL FolderExists(const CString& strPath);
