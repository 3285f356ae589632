#include "sms/SmsChannels.h"

BOOL QueryPortalAccountBalance(CString, float&, float&) { return FALSE; }
BOOL OpenPortalSmsService(CString, CString) { return FALSE; }
BOOL SendSmsViaPortal(CString, CString, CString, CString, CString& strResult)
{
    strResult.Empty();
    return FALSE;
}
int SendChargedSms(CString, CString, CString) { return 0; }

namespace sms {

CString SmsServiceAddress() { return CString(); }
bool ChannelConfigured(Channel) { return false; }
CString NotConfiguredText() { return u"短信发送失败!短信服务地址尚未配置。"; }
CString ChargedSmsBody(const CString&, const CString&, const CString&) { return CString(); }
BOOL PostChargedSms(const CString&, CString& strReply)
{
    strReply.Empty();
    return FALSE;
}
int ChargedReplyResult(const CString&) { return 0; }
CString PortalSendForm(const CString&, const CString&, const CString&, const CString&) { return CString(); }
CString FailureReason(Channel, const CString&) { return CString(); }
int MessageParts(const CString&) { return 0; }
std::vector<CString> SplitNumbers(const CString&) { return {}; }
std::vector<CString> Batches(Channel, const CString&, const CString&, const std::vector<CString>&, const CString&)
{
    return {};
}
BatchOutcome SendInBatches(Channel, const CString&, const CString&, const std::vector<CString>&, const CString&)
{
    return {};
}

} // namespace sms
