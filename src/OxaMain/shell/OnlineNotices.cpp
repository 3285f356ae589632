/*
 * Asks web services for an SMS status and for a portal user's details, and hands the sending of
 * system SMS to CCommonFun. The status query is a plain address whose reply is compared as a
 * whole. The portal query goes further: an XML request is AES-encrypted, put into the address
 * together with its IV, and the reply is searched as text for the wanted values. Both fetch
 * through the same helper with its time limit, and without a service address neither sends
 * anything.
 */
#include "shell/OnlineNotices.h"

#include "host/PortalXml.h"
#include "host/TextRequests.h"
#include "host/WebExchange.h"
#include "sms/CommonFun.h"
#include "sms/SmsChannels.h"

#include <Widgetry/VantorWTS.h>
#include <platform/SuperLog.h>

#include <utility>

namespace notices {
namespace {

constexpr const char16_t* kSection = u"OnlineServices";

CString Setting(const char16_t* key)
{
    CString strValue = host::ReadSystemSetting(kSection, key, u"", 1024);
    // A value of blanks alone thus counts as empty.
    strValue.Trim();
    return strValue;
}

CString Encoded(const CString& strText)
{
    CVantorWTS wts;
    return wts.URLEncode(strText);
}

// Every wait of the call gives up after the call limit.
CString Fetch(const CString& strUrl)
{
    return host::WebFetch(strUrl, kCallLimitMs);
}

} // namespace

CString PortalAddress() { return host::ReadServiceAddress(u"ServicePortal"); }
CString PartnerNumber() { return Setting(u"PartnerId"); }
CString ServiceImsi() { return Setting(u"ServiceImsi"); }

} // namespace notices

using namespace notices;

BOOL SendSystemSms(CString strMobile, CString strContent, CString& strOut)
{
    return CCommonFun().SendSystemSms(std::move(strMobile), std::move(strContent), strOut);
}

BOOL QueryServiceStatus(CString strImsi, CString strExpected, CString& strOut)
{
    const CString strBase = sms::SmsServiceAddress();
    CString strReply;
    if (!strBase.IsEmpty()) {
        CString strUrl;
        strUrl.Format(u"%s/tlx/liant/getStatus?imsi=%s", strBase.GetString(), Encoded(strImsi).GetString());
        strReply = Fetch(strUrl);
    }
    // Without an address nothing was asked, so nothing can match.
    if (strBase.IsEmpty() || strReply != strExpected) {
        // Without an address this hands back an empty text.
        strOut = strReply;
        CSuperLog::WriteLog(u"failed to getStatus！\r\n" + strReply, enLogError);
        return FALSE;
    }
    strOut = u"OK";
    return TRUE;
}

CString GetOnlineUserInfo(CString strAccount, CString& strLastLogin)
{
    const CString strBase = PortalAddress();
    if (strBase.IsEmpty())
        return CString();
    CString strRequest = u"<?xml version=\"1.0\" encoding = \"utf-8\"?>\r";
    strRequest += u"<request>\r<type>getUserInfo</type>\r";
    strRequest += u"<data>\r";
    CString strAttr;
    // Escaped because an account holding an ampersand or an angle bracket would otherwise break
    // the request's XML.
    strAttr.Format(u"<attr name=\"userAccount\">%s</attr></data></request>", host::XmlEscaped(strAccount).GetString());
    strRequest += strAttr;

    const CString strIv = host::ProgramAesIv();
    CVantorWTS wts;
    const CString strCipher = wts.AESEncryption(strRequest, host::ProgramAesKey(), strIv, 1);
    // Stops before anything is sent when encryption yields nothing.
    if (strCipher.IsEmpty())
        return CString();
    CString strUrl;
    strUrl.Format(u"%s/federation/commonservice/servicePortal.do?partnerId=%s&alg=0&cipherCode=%s&iv=%s",
                  strBase.GetString(), Encoded(PartnerNumber()).GetString(), strCipher.GetString(),
                  Encoded(strIv).GetString());
    const CString strReply = Fetch(strUrl);
    if (GetXmlStatus(strReply) != u"0")
        return CString();
    // Written only after status "0", so a failed call leaves the caller's earlier value alone.
    strLastLogin = GetXmlAttrValue(strReply, u"lastLoginTime");
    return GetXmlAttrValue(strReply, u"nickName");
}

CString GetXmlAttrValue(CString strXml, CString strName)
{
    CString strKey;
    // The key includes the bracket that closes the tag, so the name has to be the tag's last
    // attribute and stand in double quotes; otherwise the value is not found.
    strKey.Format(u"name=\"%s\">", strName.GetString());
    return host::TextAfterUpToTag(strXml, strKey);
}
