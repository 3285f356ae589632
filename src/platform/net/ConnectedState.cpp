// Whether the machine is on a network, and whether a host can be reached.
#include "CurlGlobal.h"
#include "UrlParts.h"

#include <platform/LastError.h>
#include <platform/WinInet.h>

#include <curl/curl.h>

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstdlib>

namespace {

// Limits the connection phase, name lookup included, to five seconds.
constexpr long kCheckTimeoutMs = 5000;

bool HasUsableAddress(const ifaddrs* ifa)
{
    // The null test has to come first, because getifaddrs can list an interface without an address
    // and the family is read from it below. Loopback is left out since it is up even on a machine
    // with no network.
    if (ifa->ifa_addr == nullptr || (ifa->ifa_flags & IFF_UP) == 0 || (ifa->ifa_flags & IFF_RUNNING) == 0
        || (ifa->ifa_flags & IFF_LOOPBACK) != 0)
        return false;
    if (ifa->ifa_addr->sa_family == AF_INET)
        return true;
    if (ifa->ifa_addr->sa_family == AF_INET6) {
        // A link-local address alone reaches no further than the cable.
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(ifa->ifa_addr);
        return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr);
    }
    return false;
}

// A variable that is set but empty counts as no proxy.
bool ProxyConfigured()
{
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return true;
    }
    return false;
}

} // namespace

BOOL InternetGetConnectedState(DWORD* flags, DWORD reserved)
{
    DWORD state = 0;
    ifaddrs* list = nullptr;
    // If the interfaces cannot be listed, state stays 0 and the machine is reported as offline.
    if (getifaddrs(&list) == 0) {
        for (const ifaddrs* ifa = list; ifa != nullptr; ifa = ifa->ifa_next) {
            if (HasUsableAddress(ifa)) {
                state = INTERNET_CONNECTION_LAN;
                break;
            }
        }
        freeifaddrs(list);
    }
    // A proxy setting only adds to a connection already found; without a usable address it does
    // not make the machine count as connected.
    if (state != 0 && ProxyConfigured())
        state |= INTERNET_CONNECTION_PROXY;
    // Written in the offline case too, where the caller gets 0.
    if (flags != nullptr)
        *flags = state;
    return state != 0 ? TRUE : FALSE;
}

BOOL InternetCheckConnection(LPCTSTR url, DWORD flags, DWORD reserved)
{
    platform::net::UrlParts parts;
    if (url == nullptr || !platform::net::SplitUrl(url, parts) || parts.host.empty() || parts.port == 0) {
        SetLastError(ERROR_INTERNET_INVALID_URL);
        return FALSE;
    }
    // EnsureCurl must run first: otherwise curl_easy_init does the global set-up itself, without
    // the once guard that protects it between threads.
    CURL* curl = platform::net::EnsureCurl() ? curl_easy_init() : nullptr;
    if (curl == nullptr) {
        SetLastError(ERROR_INTERNET_INTERNAL_ERROR);
        return FALSE;
    }
    // Plain http:// for any scheme: only the TCP connection is made.
    const std::string target = platform::net::BuildUrl(false, parts.host, parts.port, u"/");
    curl_easy_setopt(curl, CURLOPT_URL, target.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    // The asterisk switches off proxies for every host, including those from the environment, so
    // the check tells whether the host itself can be reached.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // Keeps libcurl from using signals for its timeouts, which matters in a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, kCheckTimeoutMs);
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (result == CURLE_OK)
        return TRUE;
    // Failures other than a failed lookup or a timeout, such as a refused connection, are reported
    // as cannot connect.
    SetLastError(result == CURLE_COULDNT_RESOLVE_HOST ? ERROR_INTERNET_NAME_NOT_RESOLVED
                 : result == CURLE_OPERATION_TIMEDOUT ? ERROR_INTERNET_TIMEOUT
                                                      : ERROR_INTERNET_CANNOT_CONNECT);
    return FALSE;
}
