// What the HTTP helpers and the file transfers of the utility object share.
#pragma once

#include <platform/CString.h>
#include <platform/WinInet.h>

#include <string_view>

namespace widgetry::http {

// The extra headers and flags of every whole-URL request: no cache anywhere.
inline constexpr char16_t kAcceptAll[] = u"Accept: */*\r\n\r\n";
inline constexpr DWORD kUrlOpenFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE;

// The fixed header block of the session-based requests; the Cookie line only
// for a non-empty cookie.
CString RequestHeaderBlock(const CString& cookie);

// The proxy rule of the whole-URL requests: the configured proxy when the
// connected state names one, else no automatic proxy detection.
DWORD AccessTypeFor(DWORD connectedFlags);

// Whether the URL's host is this machine (localhost, 127.0.0.0/8, ::1): such a
// request needs no network, so the connected state does not hold it back.
bool LoopbackUrl(const CString& url);

// The bytes up to the first zero byte, decoded from the code page.
CString DecodeUpToZero(std::string_view bytes, UINT codePage);

} // namespace widgetry::http
