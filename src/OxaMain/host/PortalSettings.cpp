/*
 * Supplies the online-service values from the settings file and checks those that are used as
 * addresses. OnlineSetting falls back to a build value, and WebPageSetting adds the address check
 * on top of it; the keys read through ReadServiceAddress and ReadServicePage have no build value.
 * Nothing is kept between calls. SplitHostPort reads no setting itself: it turns a "host:port"
 * text into the parts a connection needs.
 */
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
    // Clearing a key brings the build's value back; it does not switch the value off. A key of
    // blanks alone counts as cleared, because Trim runs first.
    return strValue.IsEmpty() ? CString(buildValue) : strValue;
}

// A page the browser opens: only an http(s) address counts.
CString WebPageSetting(const char16_t* key, const char16_t* buildValue)
{
    // The check comes after the fallback, so a configured text that is no web address gives an
    // empty page and not the build's page. The build's value has to pass the same check.
    const CString strPage = OnlineSetting(key, buildValue);
    return platform::IsWebAddress(strPage.str()) ? strPage : CString();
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
CString PortalSsoKey() { return OnlineSetting(u"PortalSsoKey", oxa::build::kPortalSsoKey); }
// clang-format on

// The SMS keys (no build values: shipped empty, nothing is sent).
CString PortalSysCode() { return OnlineSetting(u"PortalSysCode", u""); }
CString SmsRecordHost() { return OnlineSetting(u"SmsRecordHost", u""); }
CString AccountSiteAddress() { return WebPageSetting(u"AccountSiteAddress", u""); }

CString PasswordRetrievalPage()
{
    return WebPageSetting(u"PasswordRetrievalPage", oxa::build::kPasswordRetrievalPage);
}

// The cloud disk's keys (no build values: shipped empty, nothing is sent).
CString NetDiskApiAddress() { return ReadServiceAddress(u"NetDiskApiAddress"); }
CString NetDiskClientId() { return OnlineSetting(u"NetDiskClientId", u""); }
CString NetDiskClientSecret() { return OnlineSetting(u"NetDiskClientSecret", u""); }
CString NetDiskClientIp() { return OnlineSetting(u"NetDiskClientIp", u""); }
CString NetDiskWebPage() { return WebPageSetting(u"NetDiskWebPage", u""); }
// Phone sync and remote help.
CString PhoneSyncAddress() { return ReadServiceAddress(u"PhoneSyncAddress"); }
// The whole page address (its query names the chat), not a base.
CString RemoteHelpAddress() { return ReadServicePage(u"RemoteHelpAddress"); }

HostPort SplitHostPort(const CString& strValue, int nDefaultPort)
{
    CString strHost = strValue;
    strHost.Trim();
    int nPort = nDefaultPort;
    // The last colon splits, so "a:b:80" leaves the host "a:b", which the character check below
    // refuses.
    const int colon = strHost.ReverseFind(u':');
    if (colon >= 0) {
        const CString strPort = strHost.Mid(colon + 1);
        strHost = strHost.Left(colon);
        // From here the port must come from the text, not the default: "shop:" has no digits,
        // stays at 0 and is refused.
        nPort = 0;
        // The loop ends once the value passes 65535, so a long row of digits cannot overflow the
        // int: "999999999" stops at 99999 and fails the range check.
        for (int i = 0; i < strPort.GetLength() && nPort <= 65535; ++i) {
            if (strPort[i] < u'0' || strPort[i] > u'9') {
                nPort = 0;
                break;
            }
            nPort = nPort * 10 + (strPort[i] - u'0');
        }
    }
    // A blank before the colon is caught here too, since only the whole value was trimmed. The
    // default port has to lie in the range as well.
    if (strHost.IsEmpty() || nPort < 1 || nPort > 65535 || strHost.FindOneOf(u" \t/\\@?#:%") >= 0)
        return {};
    return {strHost, nPort};
}

} // namespace host
