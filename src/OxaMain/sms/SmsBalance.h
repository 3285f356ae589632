// The remaining messages of the dedicated SMS channel, from the charged SMS
// service: GET "<SmsService>/tlx/sms/queryMsgCount?nbUserName=<account>".
#pragma once

#include <platform/CString.h>

// The count; 0 without an address or account (nothing is asked), after a failed
// exchange or a reply that is no count. One bounded request: call from a worker.
int QuerySmsBalanceCount(CString strAccount);

namespace sms {

// The reply judged: "Error", "Offline", empty or over 12 characters give 0;
// otherwise its leading integer (blanks and a sign allowed; 0 when none).
int BalanceCountFromReply(const CString& strReply);
// The request's address, or empty without an address or account.
CString BalanceCountAddress(const CString& strAccount);

} // namespace sms
