// The maker's portal API: one form body posted over HTTPS to the server of
// [OnlineServices] PortalApiServer, answered by XML whose root holds "returnCode".
#pragma once

#include <platform/CString.h>

#include <utility>
#include <vector>

namespace portal {

using Field = std::pair<CString, CString>;

// "action=<action>" then "&key=value" per field, every value URL-encoded as UTF-8.
CString FormText(const CString& strAction, const std::vector<Field>& fields);
// The server's host name (trimmed); empty means no request is made.
CString ApiServer();
// The reply text; empty when no server is set or the exchange failed. The form
// text (it may carry a password) is never logged.
CString Request(const CString& strAction, const std::vector<Field>& fields);
// The reply's "returnCode" is "0".
bool Accepted(const CString& strReply);

} // namespace portal
