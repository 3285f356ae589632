/*
 * Gives fixed answers without sending or querying anything, and leaves strError untouched.
 */
#include "shell/CommonFun.h"

int QuerySmsBalanceCount(CString /*strAccount*/)
{
    return 0;
}

BOOL CCommonFun::AlwaysTrue(CString& /*strError*/)
{
    return TRUE;
}

BOOL CCommonFun::SendDailyReportSms(CString& /*strError*/, int /*nFlag*/)
{
    return FALSE;
}
