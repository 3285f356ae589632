// One bounded request to a web address of the maker's services: every wait
// (connecting, sending, each read) gives up after the limit, so an unreachable
// or silent service never holds its caller long.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <string>

namespace host {

// The reply as UTF-8 text, trimmed; FALSE when none came (status other than
// 200, a transport failure, a reply over 64 KiB or no web address).
BOOL WebExchange(const CString& strUrl, const char16_t* verb, const std::string& body, CString& strReply,
                 DWORD limitMs);
// A GET; empty when nothing came back.
CString WebFetch(const CString& strUrl, DWORD limitMs);

} // namespace host
