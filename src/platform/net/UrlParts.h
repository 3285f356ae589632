// Splitting and building URLs, shared by the URL splitter, the URL requests and the connection check.
#pragma once

#include <platform/WinInet.h>

#include <string>
#include <string_view>

namespace platform::net {

struct UrlParts {
    std::u16string scheme;  // lower case
    std::u16string user;
    std::u16string password;
    std::u16string host;    // IPv6 literals without their brackets
    INTERNET_PORT port = 0; // the scheme's default when the URL names none (0 when there is none)
    std::u16string object;  // path, query and fragment; "/" when empty
};

// False when there is no "scheme://", no host (except for file:) or a bad port.
bool SplitUrl(std::u16string_view url, UrlParts& parts);

INTERNET_PORT DefaultPort(std::u16string_view scheme);

// "http(s)://host:port/object" for curl: the host in UTF-8 (bracketed when it is an
// IPv6 literal), the object percent-encoded as UTF-8 where it holds blanks,
// control characters or non-ASCII characters.
std::string BuildUrl(bool secure, std::u16string_view host, INTERNET_PORT port, std::u16string_view object);

} // namespace platform::net
