/*
 * Takes URLs apart and puts them together for the request functions. SplitUrl cuts from the
 * outside in: scheme, authority, then user info, host and port within the authority, with the
 * remainder kept as the object. DefaultPort fills in the port for known schemes when the URL gives
 * none. BuildUrl goes the other way and yields the escaped byte string that curl takes. The
 * functions share no state, and a failed split may leave the parts half filled.
 */
#include "UrlParts.h"

#include <platform/CodePage.h>

namespace platform::net {

namespace {

bool IsSchemeChar(char16_t c, bool first)
{
    const bool alpha = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (first)
        return alpha;
    return alpha || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
}

char16_t Lower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Five digits at most keep the sum far below overflow, 99999 being the largest. Port 0 is refused,
// and the output stays untouched on failure.
bool ParsePort(std::u16string_view text, INTERNET_PORT& port)
{
    if (text.empty() || text.size() > 5)
        return false;
    unsigned value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9')
            return false;
        value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    if (value == 0 || value > 65535)
        return false;
    port = static_cast<INTERNET_PORT>(value);
    return true;
}

} // namespace

INTERNET_PORT DefaultPort(std::u16string_view scheme)
{
    if (scheme == u"http")
        return INTERNET_DEFAULT_HTTP_PORT;
    if (scheme == u"https")
        return INTERNET_DEFAULT_HTTPS_PORT;
    if (scheme == u"ftp")
        return 21;
    if (scheme == u"gopher")
        return 70;
    return 0;
}

bool SplitUrl(std::u16string_view url, UrlParts& parts)
{
    parts = UrlParts{};
    const std::size_t sep = url.find(u"://");
    if (sep == std::u16string_view::npos || sep == 0)
        return false;
    for (std::size_t i = 0; i < sep; ++i) {
        if (!IsSchemeChar(url[i], i == 0))
            return false;
        parts.scheme += Lower(url[i]);
    }

    std::u16string_view rest = url.substr(sep + 3);
    // The authority ends at the first of these, so an '@' or ':' in the path or query is not taken
    // for user info or a port.
    std::size_t authorityEnd = rest.find_first_of(u"/?#");
    if (authorityEnd == std::u16string_view::npos)
        authorityEnd = rest.size();
    std::u16string_view authority = rest.substr(0, authorityEnd);
    std::u16string_view object = rest.substr(authorityEnd);

    // The last '@' separates the host, the first ':' the password: "u:p@x@host" gives user "u" and
    // password "p@x".
    const std::size_t at = authority.rfind(u'@');
    if (at != std::u16string_view::npos) {
        std::u16string_view userInfo = authority.substr(0, at);
        const std::size_t colon = userInfo.find(u':');
        parts.user = userInfo.substr(0, colon);
        if (colon != std::u16string_view::npos)
            parts.password = userInfo.substr(colon + 1);
        authority = authority.substr(at + 1);
    }

    std::u16string_view portText;
    if (!authority.empty() && authority.front() == u'[') {
        const std::size_t close = authority.find(u']');
        if (close == std::u16string_view::npos)
            return false;
        parts.host = authority.substr(1, close - 1);
        std::u16string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != u':')
                return false;
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(u':');
        parts.host = authority.substr(0, colon);
        if (colon != std::u16string_view::npos)
            portText = authority.substr(colon + 1);
    }

    parts.port = DefaultPort(parts.scheme);
    if (!portText.empty() && !ParsePort(portText, parts.port))
        return false;
    if (parts.host.empty() && parts.scheme != u"file")
        return false;

    if (object.empty() || object.front() != u'/')
        parts.object = u"/";
    parts.object += object;
    return true;
}

std::string BuildUrl(bool secure, std::u16string_view host, INTERNET_PORT port, std::u16string_view object)
{
    std::string url = secure ? "https://" : "http://";
    const std::string hostBytes = WideToUtf8(host);
    if (hostBytes.find(':') != std::string::npos)
        url += "[" + hostBytes + "]";
    else
        url += hostBytes;
    url += ":" + std::to_string(port);
    if (object.empty() || object.front() != u'/')
        url += '/';
    static const char hex[] = "0123456789ABCDEF";
    // Works on UTF-8 bytes, so "é" becomes "%C3%A9" and a blank "%20". A '%' passes unchanged,
    // which keeps escapes already present from being escaped twice.
    for (unsigned char c : WideToUtf8(object)) {
        if (c <= 0x20 || c >= 0x7F) {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 0x0F];
        } else {
            url += static_cast<char>(c);
        }
    }
    return url;
}

} // namespace platform::net
