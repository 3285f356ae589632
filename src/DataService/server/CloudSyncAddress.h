#pragma once
// The address of the cloud-sync service as conf/app.conf names it. Only https goes
// to another machine; plain http is taken for the loopback address alone, where no
// password leaves the computer.
#include <optional>
#include <string>
#include <string_view>

namespace msbd {

struct CloudSyncAddress {
    std::string base; // scheme, host, port and path, without a trailing "/"
    std::string host; // as written, brackets of an IPv6 address kept
    bool https = false;
    bool loopback = false;
};

// Nothing when the text is no absolute http(s) address without user, query or
// fragment, or when it is plain http to a host other than the loopback address.
std::optional<CloudSyncAddress> ParseCloudSyncAddress(std::string_view text);

// The accepted address in its kept form; false when ParseCloudSyncAddress refuses it.
bool CheckCloudSyncAddress(std::string_view text, std::string* base);

} // namespace msbd
