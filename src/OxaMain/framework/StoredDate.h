// A date the store wrote ("Y-M-D[ time]") read back as a time at local midnight,
// with its own year: no cap at 2038, so a bill dated 2040 shows and saves as 2040.
#pragma once

#include <platform/CRuntime.h>
#include <platform/CString.h>
#include <platform/Time.h>

namespace storeddate {

// A text without a usable date gives 1970-01-01, as a short text always did.
inline CTime DateFromStoredText(const CString& strText)
{
    const int nFirst = strText.Find(u'-');
    const int nSecond = nFirst < 0 ? -1 : strText.Find(u'-', nFirst + 1);
    if (strText.GetLength() < 8 || nFirst <= 0 || nSecond < 0)
        return CTime(1970, 1, 1, 0, 0, 0);
    const CTime date(_wtoi(strText.Left(nFirst)), _wtoi(strText.Mid(nFirst + 1)), _wtoi(strText.Mid(nSecond + 1)), 0, 0,
                     0);
    return date.GetTime() == -1 ? CTime(1970, 1, 1, 0, 0, 0) : date;
}

} // namespace storeddate
