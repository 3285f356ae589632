/*
 * Small helpers around the file system: a date as text, a folder search gathered into a list, an
 * existence test and a check that a name carries no path parts.
 */
#include "framework/Utils.h"

#include <platform/FileFind.h>

CString CUtils::FormatDate(CTime time)
{
    // A zero time stands for now, so an unset CTime gives today's date.
    if (time.GetTime() == 0)
        time = CTime::GetCurrentTime();
    return time.Format(u"%Y-%m-%d");
}

void CUtils::FindFilesToArray(CString strPattern, CStringArray& list)
{
    CFileFind finder;
    BOOL more = finder.FindFile(strPattern);
    while (more) {
        // FindNextFile loads the entry that the calls below read; its result only tells whether
        // another follows, so the last entry is still added when it returns FALSE.
        more = finder.FindNextFile();
        // "." and ".." name the folder itself and its parent, not entries of it.
        if (!finder.IsDots())
            list.Add(finder.GetFilePath());
    }
}

BOOL CUtils::FileExists(CString strPath)
{
    WIN32_FIND_DATA data;
    // The search matches folders as well as files, and a wildcard pattern counts as existing when
    // anything fits it.
    const HANDLE find = FindFirstFile(strPath, &data);
    if (find == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(find);
    return TRUE;
}

BOOL CUtils::IsPlainFileName(CString strName)
{
    if (strName.IsEmpty() || strName.Find(u"..") >= 0)
        return FALSE;
    for (int i = 0; i < strName.GetLength(); ++i) {
        const char16_t c = strName[i];
        if (c == u'/' || c == u'\\' || c == u':' || c < 0x20 || c == 0x7F)
            return FALSE;
    }
    return TRUE;
}
