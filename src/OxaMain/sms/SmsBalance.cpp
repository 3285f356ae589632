/*
 * Asks the charged SMS service how many messages an account has left and turns the short text
 * reply into a count, with 0 standing for no address, no account and no usable reply alike.
 */
#include "sms/SmsBalance.h"

#include "host/PortalApi.h"
#include "host/WebExchange.h"
#include "sms/SmsChannels.h"

namespace sms {
namespace {

constexpr DWORD kCountLimitMs = 3000;
constexpr int kMaxReplyChars = 12;

} // namespace

int BalanceCountFromReply(const CString& strReply)
{
    if (strReply.IsEmpty() || strReply == u"Error" || strReply == u"Offline" ||
        strReply.GetLength() > kMaxReplyChars)
        return 0;
    int i = 0;
    const int n = strReply.GetLength();
    while (i < n && (strReply[i] == u' ' || strReply[i] == u'\t' || strReply[i] == u'\r' || strReply[i] == u'\n'))
        ++i;
    bool negative = false;
    if (i < n && (strReply[i] == u'+' || strReply[i] == u'-'))
        negative = strReply[i++] == u'-';
    // The length check above allows twelve digits at most, so the sum cannot overflow a long long;
    // "3000000000" is then clamped to 2147483647.
    long long value = 0;
    // Reading stops at the first character that is no digit: "12 left" gives 12, "abc" gives 0.
    for (; i < n && strReply[i] >= u'0' && strReply[i] <= u'9'; ++i)
        value = value * 10 + (strReply[i] - u'0');
    // Twelve characters fit no more than an int holds only up to eleven digits.
    if (value > 0x7fffffff)
        value = 0x7fffffff;
    return static_cast<int>(negative ? -value : value);
}

CString BalanceCountAddress(const CString& strAccount)
{
    CString strName = strAccount;
    strName.Trim();
    const CString strBase = SmsServiceAddress();
    if (strBase.IsEmpty() || strName.IsEmpty())
        return CString();
    return strBase + u"/tlx/sms/queryMsgCount?nbUserName=" + portal::FormValue(strName);
}

} // namespace sms

int QuerySmsBalanceCount(CString strAccount)
{
    const CString strAddress = sms::BalanceCountAddress(strAccount);
    if (strAddress.IsEmpty())
        return 0;
    return sms::BalanceCountFromReply(host::WebFetch(strAddress, sms::kCountLimitMs));
}
