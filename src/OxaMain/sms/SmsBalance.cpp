#include "sms/SmsBalance.h"

int QuerySmsBalanceCount(CString) { return 0; }

namespace sms {

int BalanceCountFromReply(const CString&) { return 0; }
CString BalanceCountAddress(const CString&) { return CString(); }

} // namespace sms
