/*
 * Builds a URL-encoded form, posts it to the configured portal server and judges the XML answer.
 * Request joins FormText and Send. FormText passes each field value through Encoded, while Send
 * takes the finished text as it stands, so a caller that writes its own form has to encode the
 * values with FormValue first. The server setting is read again for each send, and an empty reply
 * makes Accepted false.
 */
#include "host/PortalApi.h"

#include "host/PortalSettings.h"
#include "host/PortalXml.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>

#include <string>

namespace portal {
namespace {

constexpr int kHttpsPort = 443;
constexpr char kUnreserved[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Letters and digits stay, a blank becomes "+", every other UTF-8 byte "%XX".
CString Encoded(const CString& strValue)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte is unsigned so that c >> 4 stays within 0..15 above 127: 0xE4 gives "%E4". The text
    // "a b&" becomes "a+b%26".
    for (const unsigned char c : platform::WideToUtf8(strValue.str())) {
        if (c != 0 && std::string_view(kUnreserved).find(static_cast<char>(c)) != std::string_view::npos)
            out += static_cast<char>(c);
        else if (c == ' ')
            out += '+';
        else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return CString(platform::Utf8ToWide(out));
}

} // namespace

CString FormValue(const CString& strValue)
{
    return Encoded(strValue);
}

CString FormText(const CString& strAction, const std::vector<Field>& fields)
{
    // The action and the keys go in unencoded, so they must hold no "&", "=" or blank of their
    // own.
    CString strForm = u"action=" + strAction;
    for (const Field& field : fields)
        strForm += u"&" + field.first + u"=" + Encoded(field.second);
    return strForm;
}

CString ApiServer()
{
    CString strServer = host::ReadSystemSetting(u"OnlineServices", u"PortalApiServer", u"", 256);
    strServer.Trim();
    return strServer;
}

CString Request(const CString& strAction, const std::vector<Field>& fields)
{
    return Send(FormText(strAction, fields));
}

CString Send(const CString& strForm)
{
    const host::HostPort server = host::SplitHostPort(ApiServer(), kHttpsPort);
    if (server.strHost.IsEmpty())
        return CString();
    const std::string bytes = platform::ToBytes(strForm.str(), CP_OEMCP);
    // A longer form is refused whole: a cut one would send a different request.
    if (bytes.size() > static_cast<std::size_t>(kMaxFormBytes))
        return CString();
    CString strReply;
    CVantorWTS wts;
    // The byte count is passed separately because the storage string counts 16-bit units, not
    // bytes.
    wts.HttpsPostAndGetResponse(server.strHost, server.nPort, u"api/portal.do?", host::BytesInStorage(bytes),
                                static_cast<int>(bytes.size()), strReply);
    return strReply;
}

bool Accepted(const CString& strReply)
{
    return GetXmlReturnCode(strReply) == u"0";
}

} // namespace portal
