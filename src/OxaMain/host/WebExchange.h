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

// A GET of an http(s) address as bytes, at most maxBytes of them (bytes stays
// empty unless it is Done): Failed for another address, a status other than
// 200 or a transport failure, TooBig for a longer reply.
enum class FetchResult { Done, Failed, TooBig };
FetchResult WebFetchBytes(const CString& strUrl, std::size_t maxBytes, DWORD limitMs, std::string& bytes);
// The bytes written beside the path and renamed over it once whole, so a
// failed write leaves the old file (or none); FALSE when that failed.
BOOL WriteWholeFile(const CString& strPath, const std::string& bytes);

} // namespace host
