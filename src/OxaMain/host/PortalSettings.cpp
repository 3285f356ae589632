#include "host/PortalSettings.h"

#include "host/TextRequests.h"

#include <OxaBuildSettings.h>
#include <platform/Process.h>

namespace host {
namespace {

CString OnlineSetting(const char16_t* key, const char16_t* buildValue)
{
    CString strValue = ReadSystemSetting(u"OnlineServices", key, u"", 1024);
    strValue.Trim();
    return strValue.IsEmpty() ? CString(buildValue) : strValue;
}

} // namespace

// clang-format off
CString PortalSourceCode() { return OnlineSetting(u"PortalSourceCode", oxa::build::kPortalSourceCode); }
CString PortalLoginPartnerId() { return OnlineSetting(u"PortalLoginPartnerId", oxa::build::kPortalLoginPartnerId); }
CString PortalRegisterPartnerId() { return OnlineSetting(u"PortalRegisterPartnerId", oxa::build::kPortalRegisterPartnerId); }
CString QqMailDomain() { return OnlineSetting(u"QqMailDomain", oxa::build::kQqMailDomain); }
CString ServiceQq() { return OnlineSetting(u"ServiceQq", oxa::build::kServiceQq); }
CString ForumHost() { return OnlineSetting(u"ForumHost", oxa::build::kForumHost); }
CString ForumSignSecret() { return OnlineSetting(u"ForumSignSecret", oxa::build::kForumSignSecret); }
CString PortalShortName() { return OnlineSetting(u"PortalShortName", oxa::build::kPortalShortName); }
CString PortalNickSource() { return OnlineSetting(u"PortalNickSource", oxa::build::kPortalNickSource); }
// clang-format on

CString PasswordRetrievalPage()
{
    const CString strPage = OnlineSetting(u"PasswordRetrievalPage", oxa::build::kPasswordRetrievalPage);
    return platform::IsWebAddress(strPage.str()) ? strPage : CString();
}

// Phone sync and remote help.
CString PhoneSyncAddress() { return ReadServiceAddress(u"PhoneSyncAddress"); }
CString RemoteHelpAddress()
{
    // The whole page address (its query names the chat), not a base: only blanks are cut.
    CString strPage = ReadSystemSetting(u"OnlineServices", u"RemoteHelpAddress", u"", 1024);
    strPage.Trim();
    return platform::IsWebAddress(strPage.str()) ? strPage : CString();
}

HostPort SplitHostPort(const CString& strValue, int nDefaultPort)
{
    CString strHost = strValue;
    strHost.Trim();
    int nPort = nDefaultPort;
    const int colon = strHost.ReverseFind(u':');
    if (colon >= 0) {
        const CString strPort = strHost.Mid(colon + 1);
        strHost = strHost.Left(colon);
        nPort = 0;
        for (int i = 0; i < strPort.GetLength() && nPort <= 65535; ++i) {
            if (strPort[i] < u'0' || strPort[i] > u'9') {
                nPort = 0;
                break;
            }
            nPort = nPort * 10 + (strPort[i] - u'0');
        }
    }
    if (strHost.IsEmpty() || nPort < 1 || nPort > 65535 || strHost.FindOneOf(u" \t/\\@?#:%") >= 0)
        return {};
    return {strHost, nPort};
}

} // namespace host
