// The SMS services the main window's timers reach: the balance of charged
// messages and the owner's daily report.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

// The remaining charged SMS of the account; no query is sent, so always 0.
int QuerySmsBalanceCount(CString strAccount);

class CCommonFun {
  public:
    // Answers TRUE and does nothing else (where a notice of an empty balance once was).
    BOOL AlwaysTrue(CString& strError);
    // The owner's daily business report SMS; there is no SMS sending yet, so FALSE.
    BOOL SendDailyReportSms(CString& strError, int nFlag);
};
