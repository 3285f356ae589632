#include "CurlGlobal.h"

#include <curl/curl.h>

#include <mutex>

namespace platform::net {

bool EnsureCurl()
{
    // curl_global_init is not thread-safe itself; the cleanup is left to process exit,
    // because worker threads of closed requests may still be winding down then.
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] { ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ok;
}

} // namespace platform::net
