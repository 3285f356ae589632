/*
 * Turns an account request into XML, enciphers it and fetches the portal's answer through an
 * address that carries the cipher. ServicePortalRequest drives the steps: PlainText builds the
 * document and Address wraps the enciphered result. Both depend on the request type, which selects
 * the type name and the partner id.
 */
#include "cloud/ServicePortal.h"

#include "host/PortalApi.h"
#include "host/PortalSettings.h"
#include "host/PortalXml.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

namespace serviceportal {
namespace {

const char16_t* TypeName(RequestType type)
{
    return type == RequestType::UserSync ? u"userSync" : u"bindToPartner";
}

CString PartnerId(RequestType type)
{
    return type == RequestType::UserSync ? host::PortalRegisterPartnerId() : host::PortalLoginPartnerId();
}

} // namespace

CString PlainText(RequestType type, const CString& strAccount, const CString& strPassword, const CString& strEmail)
{
    CString strText = u"<?xml version=\"1.0\" encoding = \"utf-8\"?>\r<request>\r<type>";
    strText += TypeName(type);
    strText += u"</type>\r<data>\r<attr name=\"userAccount\">" + host::XmlEscaped(strAccount);
    strText += u"</attr><attr name=\"password\">" + host::XmlEscaped(strPassword) + u"</attr>";
    // Only a registration carries the e-mail; for a sign-in strEmail is ignored.
    if (type == RequestType::UserSync)
        strText += u"<attr name=\"email\">" + host::XmlEscaped(strEmail) + u"</attr>";
    strText += u"</data></request>";
    return strText;
}

CString Address(RequestType type, const CString& strCipher)
{
    const CString strBase = host::ReadServiceAddress(u"ServicePortal");
    if (strBase.IsEmpty())
        return CString();
    // The cipher goes in as it is, because a second encoding would turn "%2B" into "%252B". The
    // vector sent here must be the one the cipher was made with.
    return strBase + u"/federation/commonservice/servicePortal.do?partnerId=" + portal::FormValue(PartnerId(type)) +
           u"&alg=0&cipherCode=" + strCipher + u"&iv=" + portal::FormValue(host::ProgramAesIv());
}

} // namespace serviceportal

CString ServicePortalRequest(serviceportal::RequestType type, CString strAccount, CString strPassword, CString strEmail)
{
    using namespace serviceportal;
    // Checked first, so that without a portal address no document holding the password is even
    // built.
    if (host::ReadServiceAddress(u"ServicePortal").IsEmpty())
        return CString();
    CVantorWTS wts;
    const CString strCipher = wts.AESEncryption(PlainText(type, strAccount, strPassword, strEmail),
                                                host::ProgramAesKey(), host::ProgramAesIv(), 1);
    if (strCipher.IsEmpty())
        return CString();
    return wts.HttpPostAndResponeAsync(Address(type, strCipher), 0, kFetchLimitMs);
}
