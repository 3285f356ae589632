/*
 * Splits a configured address into scheme, host and port by hand and accepts it only if each part
 * passes its check. The checks run on views into the text; the kept base is copied from it at the
 * end, so its path keeps its case.
 */
#include "server/CloudSyncAddress.h"

#include <algorithm>
#include <cctype>

namespace msbd {
namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

bool PlainHostChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

} // namespace

std::optional<CloudSyncAddress> ParseCloudSyncAddress(std::string_view text)
{
    CloudSyncAddress address;
    // Lowering keeps the length, so rest, found in the copy, is also the right offset into text.
    const std::string lower = Lower(text);
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) {
        address.https = true;
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return std::nullopt;
    }
    // The whole text is searched, path included. The first test covers the space and the control
    // characters below it.
    for (char c : text)
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#' || c == '@' || c == '\\' || c == 0x7f)
            return std::nullopt;
    const std::size_t slash = text.find('/', rest);
    const std::string_view authority = text.substr(rest, slash == std::string_view::npos ? text.npos : slash - rest);
    std::string_view host = authority;
    std::string_view port;
    // An IPv6 address has colons of its own, so its port is sought only after the bracket:
    // [::1]:8080 gives host [::1] and port 8080.
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = authority.substr(0, close + 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            port = after.substr(1);
        }
        if (!std::all_of(host.begin() + 1, host.end() - 1,
                         [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':'; }))
            return std::nullopt;
    } else {
        // Host:8443 splits at colon 4 into Host and 8443.
        const std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (!std::all_of(host.begin(), host.end(), PlainHostChar))
            return std::nullopt;
    }
    if (host.empty() || host == "[]")
        return std::nullopt;
    if (authority.find(':') != std::string_view::npos && host.front() != '[' && port.empty())
        return std::nullopt;
    if (!port.empty()) {
        // At most five digits reach stoi, so it cannot throw; 65535 then passes, while 0 and 65536
        // do not.
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return std::nullopt;
        const int number = std::stoi(std::string(port));
        if (number < 1 || number > 65535)
            return std::nullopt;
    }
    address.host = Lower(host);
    address.loopback = address.host == "127.0.0.1" || address.host == "localhost" || address.host == "[::1]";
    if (!address.https && !address.loopback)
        return std::nullopt;
    // Exchange appends "/sync" to the base, so all trailing slashes go. The non-empty host stops
    // the loop before the scheme's own slashes.
    address.base = std::string(text);
    while (!address.base.empty() && address.base.back() == '/')
        address.base.pop_back();
    return address;
}

bool CheckCloudSyncAddress(std::string_view text, std::string* base)
{
    const auto address = ParseCloudSyncAddress(text);
    if (!address)
        return false;
    *base = address->base;
    return true;
}

} // namespace msbd
