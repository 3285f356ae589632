// CCommonFun: the maker's system SMS (free of charge to the shop).
#include "sms/CommonFun.h"

#include "host/PortalXml.h"
#include "host/WebExchange.h"
#include "sms/SmsChannels.h"

#include <Widgetry/VantorWTS.h>
#include <platform/SuperLog.h>

namespace {

// No unreachable or silent service holds the caller longer.
constexpr DWORD kCallLimitMs = 3000;

} // namespace

BOOL CCommonFun::SendSystemSms(CString strMobile, CString strContent, CString& strOut)
{
    const CString strBase = sms::SmsServiceAddress();
    CString strReply;
    if (!strBase.IsEmpty()) {
        CVantorWTS wts;
        CString strUrl;
        strUrl.Format(u"%s/tlx/sms/sendSysSMS?mobileNum=%s&content=%s", strBase.GetString(),
                      wts.URLEncode(strMobile).GetString(), wts.URLEncode(strContent).GetString());
        strReply = host::WebFetch(strUrl, kCallLimitMs);
    }
    if (GetXmlReturnCode(strReply) != u"0") {
        strOut = strReply;
        CSuperLog::WriteLog(u"failed to send sms ！\r\n" + strReply, enLogError);
        return FALSE;
    }
    strOut = u"OK";
    return TRUE;
}
