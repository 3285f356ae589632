// The [OnlineServices] values of the portal, the service portal and the forum.
// Each is read when it is used (blanks around it ignored); an empty key takes the
// build's value (a CMake cache variable of src/OxaMain, most of them empty).
#pragma once

#include <platform/CString.h>

namespace host {

// "source" of the portal API's password check and registration.
CString PortalSourceCode();
// "partnerId" of the service portal's sign-in ("bindToPartner") and registration ("userSync").
CString PortalLoginPartnerId();
CString PortalRegisterPartnerId();
// The account site's password-retrieval page; empty unless it is an http(s) address.
CString PasswordRetrievalPage();
// The mail domain appended to a recorded address that holds no "@" (a QQ number).
CString QqMailDomain();
// The customer-service QQ number that the lost-password mail names.
CString ServiceQq();
// The forum's web host, "host" or "host:port" (plain HTTP).
CString ForumHost();
// The secret shared with the forum's open API for the thread signature.
CString ForumSignSecret();
// The product's names at the portal: "shortName" of the sign-on, "source" of the nick-name query.
CString PortalShortName();
CString PortalNickSource();

// The SMS services: the portal's "sysCode" of the SMS actions, the SMS record
// page (host or address) of the send page, the account site's order page, and
// the cipher key of the partner portal's sign-on (its vector is [SysSetting] AesIv).
CString PortalSysCode();
CString SmsRecordHost();
CString AccountSiteAddress();
CString PortalSsoKey();

// The cloud disk's open API: its base address (http or https, without a trailing
// "/"; empty otherwise), the client id, secret and address the API issued, and
// the cloud disk's web page (empty unless an http(s) address).
CString NetDiskApiAddress();
CString NetDiskClientId();
CString NetDiskClientSecret();
CString NetDiskClientIp();
CString NetDiskWebPage();
// Phone sync and remote help: the phone-sync service's base address (its
// requests, and "/tlx/msb.apk" the phone app's download) and the web chat of
// remote help; each empty unless it is an http(s) address.
CString PhoneSyncAddress();
CString RemoteHelpAddress();

// A "host" or "host:port" setting split into its host and port; a value that is
// no host (blanks, "/", "@", "?", "#", or a port outside 1..65535) gives an empty host.
struct HostPort {
    CString strHost;
    int nPort = 0;
};
HostPort SplitHostPort(const CString& strValue, int nDefaultPort);

} // namespace host
