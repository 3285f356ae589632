// The partner portal's single sign-on. The values are XML-escaped before the
// request is enciphered, so an "&" or "<" in a password or page stays a value;
// the address (it carries the enciphered password) is never logged.
#include "appcentre/PartnerPortalSignOn.h"

#include "host/PortalApi.h"
#include "host/PortalSettings.h"
#include "host/PortalXml.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

#include <chrono>

namespace appcentre {

CString SignOnRequest(const CString& strAccount, const CString& strPassword, const CString& strPage,
                      std::int64_t nTimeMs)
{
    CString strTime;
    strTime.Format(u"%lld", static_cast<long long>(nTimeMs));
    CString strRequest = u"<?xml version=\"1.0\" encoding = \"utf-8\"?>\r";
    strRequest += u"<request>\r<type>userLogin</type>\r";
    strRequest += u"<data>\r";
    strRequest += u"<attr name=\"userAccount\">" + host::XmlEscaped(strAccount) + u"</attr><attr name=\"password\">" +
                  host::XmlEscaped(strPassword) + u"</attr>\r";
    strRequest += u"<attr name=\"relayState\">" + host::XmlEscaped(strPage) + u"</attr>\r";
    strRequest += u"<attr name=\"time\">" + strTime + u"</attr>\r";
    strRequest += u"<attr name=\"clientIp\"></attr></data></request>";
    return strRequest;
}

CString SignOnAddress(const CString& strCipher)
{
    const CString strBase = host::ReadServiceAddress(u"ServicePortal");
    if (strBase.IsEmpty() || strCipher.IsEmpty())
        return CString();
    CString strPartner = host::ReadSystemSetting(u"OnlineServices", u"PartnerId", u"", 256);
    strPartner.Trim();
    return strBase + u"/federation/commonservice/servicePortal.do?partnerId=" + portal::FormValue(strPartner) +
           u"&alg=0&cipherCode=" + portal::FormValue(strCipher) + u"&iv=" + portal::FormValue(host::ProgramAesIv());
}

CString SignOnAddressFor(const CString& strAccount, const CString& strPassword, const CString& strPage)
{
    if (host::ReadServiceAddress(u"ServicePortal").IsEmpty())
        return CString();
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::int64_t nMs = std::chrono::duration_cast<std::chrono::seconds>(now).count() * 1000;
    CVantorWTS wts;
    const CString strCipher =
        wts.AESEncryption(SignOnRequest(strAccount, strPassword, strPage, nMs), host::PortalSsoKey(),
                          host::ProgramAesIv(), 0);
    return SignOnAddress(strCipher);
}

} // namespace appcentre

void OpenPartnerPortalBySingleSignOn(CString strAccount, CString strPassword, CString strPage)
{
    const CString strAddress = appcentre::SignOnAddressFor(strAccount, strPassword, strPage);
    if (strAddress.IsEmpty())
        return;
    CVantorWTS wts;
    wts.OpenUrl(strAddress);
}
