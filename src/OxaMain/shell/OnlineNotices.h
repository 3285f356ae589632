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
// The longest charged-SMS body that is sent; a longer one is not sent at all.
inline constexpr int kMaxChargedSmsBytes = 8192;

// "http(s)://host[:port]" without a trailing "/", or empty.
CString SmsServiceAddress();
CString PortalAddress();
CString PartnerNumber();
// The program's service identifier for the status query.
CString ServiceImsi();

// The charged-SMS request body for the owner's mobile, the online account and the content.
CString ChargedSmsBody(const CString& strMobile, const CString& strAccount, const CString& strContent);
// One POST of body to "<SMS service>/tlx/sms/sendMsgForCharge?"; FALSE when nothing came back.
BOOL PostChargedSms(const CString& strBody, CString& strReply);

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
