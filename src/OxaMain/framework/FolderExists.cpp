#include "framework/FolderExists.h"

#include <platform/Files.h>

// There are no drive letters here: a three-character path is searched like any other.
BOOL FolderExists(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW(strPath, &data);
    if (find == INVALID_HANDLE_VALUE)
        return FALSE;
    ::FindClose(find);
    return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
}
