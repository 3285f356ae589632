// CSysBLLEx: its date texts are the library's one implementation, shared with CSysBLL.
#include <MVBLL/SysBLLEx.h>

#include "DateText.h"

CString CSysBLLEx::CTime2CString(CTime time)
{
    return mvbll::DateText(time);
}

CString CSysBLLEx::COleDateTime2CString(COleDateTime time)
{
    return mvbll::DateText(time);
}

CTime CSysBLLEx::CString2CTime(CString text)
{
    return mvbll::DateFromText(text);
}

COleDateTime CSysBLLEx::CString2COleDateTime(CString text)
{
    return mvbll::OleDateFromText(text);
}
