/*
 * Posts one JSON request to the cloud-sync service and turns the result into a CloudAnswer. The
 * constructor takes over the base address only when ParseCloudSyncAddress accepts it, and Exchange
 * gives up early when Configured() is false. Otherwise it sets up a curl handle of its own, lets
 * Collect gather the reply into a bounded buffer, and then tells transport errors, malformed
 * replies, refusals and successes apart, in that order.
 */
#include "server/CloudSyncClient.h"

#include "server/CloudSyncAddress.h"
#include "server/ServiceConfig.h"

#include <curl/curl.h>
#include <json/reader.h>
#include <json/writer.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>

namespace msbd {
namespace {

constexpr char kUnavailable[] = "云同步服务不可用：本机无法连接云端";

// Curl's global set-up has to precede the first handle. call_once also holds back threads that
// arrive meanwhile, and ready keeps the result, so a failed set-up is not tried again.
bool EnsureCurl()
{
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

struct Received {
    std::string body;
    bool tooLarge = false;
};

// Curl calls this for each piece of the reply. Any return value other than the piece's size aborts
// the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* received = static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    // Tested before appending, so the body never grows past the limit, even by part of a piece.
    if (received->body.size() + bytes > CloudSyncClient::kReplyLimit) {
        received->tooLarge = true;
        return 0; // ends the exchange
    }
    received->body.append(data, bytes);
    return bytes;
}

std::string FailureText(CURLcode code)
{
    switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
        return "云同步服务无应答，请稍后再试";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return "无法连接云同步服务，请检查网络";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
        return "云同步服务的证书无效，连接已中止";
    default:
        return kUnavailable;
    }
}

// Test builds only, and only for a stand-in on the loopback address: the CA file the
// test names in MSBD_TEST_CLOUD_CA. A shipped service trusts the system's certificates.
std::string TestAuthority(const CloudSyncAddress& address)
{
#ifdef MSBD_TEST_HOOKS
    if (address.https && address.loopback)
        if (const char* file = std::getenv("MSBD_TEST_CLOUD_CA"); file && *file)
            return file;
#else
    (void)address;
#endif
    return {};
}

// Leaves kind at CloudAnswer's default; only Exchange sets Refused or Done.
CloudAnswer Fail(std::string message)
{
    CloudAnswer answer;
    answer.message = std::move(message);
    return answer;
}

// The service's own reason as the user may read it: one line of at most 200 characters,
// cut before a character, never inside one; empty when it gave none.
std::string Reason(const Json::Value& body)
{
    const Json::Value& msg = body["msg"];
    const std::string text = msg.isString() ? msg.asString() : std::string();
    std::string out;
    std::size_t characters = 0;
    for (char ch : text) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < ' ' || c == 0x7f)
            continue;
        // UTF-8 continuation bytes are not counted, so a three-byte character counts once, at its
        // first byte. The loop stops at the first byte of character 201, leaving character 200
        // whole.
        if ((c & 0xC0) != 0x80 && ++characters > 200)
            break;
        out += ch;
    }
    return out;
}

} // namespace

CloudSyncClient::CloudSyncClient(const ServiceConfig& config)
{
    if (const auto address = ParseCloudSyncAddress(config.cloudSync)) {
        m_base = address->base;
        m_testAuthority = TestAuthority(*address);
    }
}

CloudAnswer CloudSyncClient::Exchange(const Json::Value& request) const
{
    if (!Configured())
        return Fail(kUnavailable);
    const std::string op = request["op"].asString();
    if (!EnsureCurl())
        return Fail(kUnavailable);
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return Fail(kUnavailable);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    const std::string body = Json::writeString(writer, request);
    const std::string url = m_base + "/sync";
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
        curl_slist_append(nullptr, "Content-Type: application/json; charset=utf-8"), curl_slist_free_all);
    headers.reset(curl_slist_append(headers.release(), "Accept: application/json"));
    Received received;
    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // Curl keeps this pointer without copying the data, so body must stay alive and unchanged
    // until curl_easy_perform returns.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, kConnectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, kTotalMs);
    // Keeps curl from using signals for its timeouts, which does not go well with several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // A redirect would carry the request, password included, to an address no one set.
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
    // The two checks differ: the first verifies the certificate's chain, the second that the
    // certificate was issued for this host.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    // A proxy named in the environment would look for the loopback address on its own machine, so
    // these hosts are reached directly.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    if (!m_testAuthority.empty())
        curl_easy_setopt(h, CURLOPT_CAINFO, m_testAuthority.c_str());
    const CURLcode code = curl_easy_perform(h);
    // Has to come before the test of code: the aborted write also sets an error code, which
    // FailureText would report as a failed connection.
    if (received.tooLarge) {
        std::fprintf(stderr, "msbd: cloud sync %s: the reply exceeds %zu bytes\n", op.c_str(), kReplyLimit);
        return Fail("云同步服务的答复无效");
    }
    if (code != CURLE_OK) {
        std::fprintf(stderr, "msbd: cloud sync %s failed: %s\n", op.c_str(), curl_easy_strerror(code));
        return Fail(FailureText(code));
    }
    long status = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    Json::Value reply;
    Json::CharReaderBuilder reader;
    reader["collectComments"] = false;
    reader["stackLimit"] = 64;
    // A reply that names "ok" twice fails to parse, instead of the later value winning.
    reader["rejectDupKeys"] = true;
    std::string errors;
    std::istringstream in(received.body);
    // The order matters: looking up "ok" is allowed only on an object, so isObject() comes first.
    // A missing "ok" reads as null and, like a number 1, is not a bool, so both are refused here.
    if (status != 200 || !Json::parseFromStream(reader, in, &reply, &errors) || !reply.isObject() ||
        !reply["ok"].isBool()) {
        std::fprintf(stderr, "msbd: cloud sync %s: no answer of the protocol (status %ld)\n", op.c_str(), status);
        return Fail("云同步服务的答复无效");
    }
    CloudAnswer answer;
    // A well-formed "no" from the service is Refused, not a failure of the exchange; reason holds
    // its bare text and message the line with the prefix.
    if (!reply["ok"].asBool()) {
        answer.kind = CloudAnswer::Kind::Refused;
        answer.reason = Reason(reply);
        answer.message = answer.reason.empty() ? std::string("云同步服务拒绝了此操作") : "云同步服务：" + answer.reason;
        return answer;
    }
    answer.kind = CloudAnswer::Kind::Done;
    answer.body = std::move(reply);
    return answer;
}

} // namespace msbd
