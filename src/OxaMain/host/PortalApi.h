// The maker's portal API: one form body posted over HTTPS to the server of
// [OnlineServices] PortalApiServer, answered by XML whose root holds "returnCode".
#pragma once

#include <platform/CString.h>

#include <utility>
#include <vector>

namespace portal {

using Field = std::pair<CString, CString>;

// The longest form that is sent, in bytes of the OEM code page.
inline constexpr int kMaxFormBytes = 8192;

// The value as UTF-8, letters and digits kept, a blank "+", every other byte "%XX".
CString FormValue(const CString& strValue);
// "action=<action>" then "&key=value" per field, every value encoded by FormValue.
CString FormText(const CString& strAction, const std::vector<Field>& fields);
// The server's "host" or "host:port" (trimmed; port 443 when none); empty means no request is made.
CString ApiServer();
// The reply text; empty when no server is set, the form is over kMaxFormBytes
// (it is not sent) or the exchange failed. The form text (it may carry a
// password) is never logged.
CString Request(const CString& strAction, const std::vector<Field>& fields);
// The same for a form text that the caller wrote.
CString Send(const CString& strForm);
// The reply's "returnCode" is "0".
bool Accepted(const CString& strReply);

} // namespace portal
