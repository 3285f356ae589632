#include "shell/OnlineNotices.h"

#include "host/PortalXml.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/InternetSession.h>
#include <platform/SuperLog.h>

#include <memory>
#include <string>

namespace notices {
namespace {

constexpr const char16_t* kSection = u"OnlineServices";
constexpr std::size_t kMaxReplyBytes = 65536;

CString Setting(const char16_t* key)
{
    CString strValue = host::ReadSystemSetting(kSection, key, u"", 1024);
    strValue.Trim();
    return strValue;
}

CString Encoded(const CString& strText)
{
    CVantorWTS wts;
    return wts.URLEncode(strText);
}

// One request to a web address with the call limit on every wait (connecting,
// sending, the reply); the reply as UTF-8 text, trimmed. FALSE when none came.
BOOL Exchange(const CString& strUrl, const char16_t* verb, const std::string& body, CString& strReply)
{
    DWORD service = 0;
    CString strServer;
    CString strObject;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(strUrl, service, strServer, strObject, port) || strServer.IsEmpty())
        return FALSE;
    try {
        CInternetSession session;
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
            session.SetOption(option, kCallLimitMs);
        const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
        std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(strServer, secure, port));
        std::unique_ptr<CHttpFile> file(connection->OpenRequest(
            verb, strObject, nullptr, 1, nullptr, nullptr, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | secure));
        CString strHeaders = u"Content-Type: application/x-www-form-urlencoded\r\n";
        file->SendRequest(strHeaders, const_cast<char*>(body.data()), static_cast<DWORD>(body.size()));
        DWORD status = 0;
        if (!file->QueryInfoStatusCode(status) || status != 200)
            return FALSE;
        std::string reply;
        char chunk[1024];
        while (UINT n = file->Read(chunk, sizeof chunk)) {
            if (reply.size() + n > kMaxReplyBytes)
                return FALSE;
            reply.append(chunk, n);
        }
        strReply = CString(platform::Utf8ToWide(reply));
        strReply.Trim();
        return TRUE;
    } catch (const std::exception&) {  // CInternetException among them
        return FALSE;
    }
}

CString Fetch(const CString& strUrl)
{
    CString strReply;
    Exchange(strUrl, u"GET", std::string(), strReply);
    return strReply;
}

} // namespace

CString SmsServiceAddress() { return host::ReadServiceAddress(u"SmsService"); }
CString PortalAddress() { return host::ReadServiceAddress(u"ServicePortal"); }
CString PartnerNumber() { return Setting(u"PartnerId"); }
CString ServiceImsi() { return Setting(u"ServiceImsi"); }

CString ChargedSmsBody(const CString& strMobile, const CString& strAccount, const CString& strContent)
{
    CString strBody;
    strBody.Format(u"mobileNum=%s&nbUserName=%s&content=%s", Encoded(strMobile).GetString(),
                   Encoded(strAccount).GetString(), Encoded(strContent).GetString());
    return strBody;
}

BOOL PostChargedSms(const CString& strBody, CString& strReply)
{
    const CString strBase = SmsServiceAddress();
    if (strBase.IsEmpty())
        return FALSE;
    return Exchange(strBase + u"/tlx/sms/sendMsgForCharge?", u"POST", platform::ToBytes(strBody.str(), GetACP()),
                    strReply);
}

} // namespace notices

using namespace notices;

BOOL SendSystemSms(CString strMobile, CString strContent, CString& strOut)
{
    const CString strBase = SmsServiceAddress();
    CString strReply;
    if (!strBase.IsEmpty()) {
        CString strUrl;
        strUrl.Format(u"%s/tlx/sms/sendSysSMS?mobileNum=%s&content=%s", strBase.GetString(),
                      Encoded(strMobile).GetString(), Encoded(strContent).GetString());
        strReply = Fetch(strUrl);
    }
    if (GetXmlReturnCode(strReply) != u"0") {
        strOut = strReply;
        CSuperLog::WriteLog(u"failed to send sms ！\r\n" + strReply, enLogError);
        return FALSE;
    }
    strOut = u"OK";
    return TRUE;
}

BOOL QueryServiceStatus(CString strImsi, CString strExpected, CString& strOut)
{
    const CString strBase = SmsServiceAddress();
    CString strReply;
    if (!strBase.IsEmpty()) {
        CString strUrl;
        strUrl.Format(u"%s/tlx/liant/getStatus?imsi=%s", strBase.GetString(), Encoded(strImsi).GetString());
        strReply = Fetch(strUrl);
    }
    // Without an address nothing was asked, so nothing can match.
    if (strBase.IsEmpty() || strReply != strExpected) {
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
    strAttr.Format(u"<attr name=\"userAccount\">%s</attr></data></request>", host::XmlEscaped(strAccount).GetString());
    strRequest += strAttr;

    const CString strIv = host::ProgramAesIv();
    CVantorWTS wts;
    const CString strCipher = wts.AESEncryption(strRequest, host::ProgramAesKey(), strIv, 1);
    if (strCipher.IsEmpty())
        return CString();
    CString strUrl;
    strUrl.Format(u"%s/federation/commonservice/servicePortal.do?partnerId=%s&alg=0&cipherCode=%s&iv=%s",
                  strBase.GetString(), Encoded(PartnerNumber()).GetString(), strCipher.GetString(),
                  Encoded(strIv).GetString());
    const CString strReply = Fetch(strUrl);
    if (GetXmlStatus(strReply) != u"0")
        return CString();
    strLastLogin = GetXmlAttrValue(strReply, u"lastLoginTime");
    return GetXmlAttrValue(strReply, u"nickName");
}

CString GetXmlAttrValue(CString strXml, CString strName)
{
    CString strKey;
    strKey.Format(u"name=\"%s\">", strName.GetString());
    return host::TextAfterUpToTag(strXml, strKey);
}
