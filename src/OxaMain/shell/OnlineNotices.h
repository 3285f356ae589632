// The maker's SMS, status and service-portal calls. Every address is a key of
// [OnlineServices] in the system settings (an empty or non-web value sends
// nothing), and every wait of a call (connecting, sending, the reply) gives up
// after kCallLimitMs so that no unreachable or silent
// service holds the window that asked.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

namespace notices {

inline constexpr DWORD kCallLimitMs = 3000;
// "http(s)://host[:port]" without a trailing "/", or empty (the SMS service's is sms::SmsServiceAddress).
CString PortalAddress();
CString PartnerNumber();
// The program's service identifier for the status query.
CString ServiceImsi();

} // namespace notices

// TRUE when the service accepted the SMS (out text "OK"); else FALSE with the raw reply.
BOOL SendSystemSms(CString strMobile, CString strContent, CString& strOut);
// TRUE when the reply equals strExpected exactly (out text "OK"); else FALSE with the raw reply.
BOOL QueryServiceStatus(CString strImsi, CString strExpected, CString& strOut);
// The account's nick name from the service portal, its last login time into
// strLastLogin; empty (and strLastLogin unchanged) unless the portal answers status "0".
CString GetOnlineUserInfo(CString strAccount, CString& strLastLogin);

// The text after name="<name>"> up to the next "<"; empty when either is missing.
CString GetXmlAttrValue(CString strXml, CString strName);
