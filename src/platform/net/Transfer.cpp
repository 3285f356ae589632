#include "Transfer.h"

#include "CurlGlobal.h"
#include "HeaderText.h"

#include <platform/LastError.h>
#include <platform/TestTrust.h>

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace platform::net {

namespace {

// Reply bytes held for the reader, and upload bytes held for curl.
constexpr std::size_t kBodyCap = 256 * 1024;
constexpr std::size_t kUploadCap = 256 * 1024;
constexpr long kMaxRedirects = 10;

using Clock = std::chrono::steady_clock;

DWORD MapCurlError(CURLcode code)
{
    switch (code) {
    case CURLE_OK: return 0;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE: return ERROR_INTERNET_SEC_CERT_ERRORS;
    case CURLE_SSL_CONNECT_ERROR: return ERROR_INTERNET_SECURE_FAILURE;
    case CURLE_TOO_MANY_REDIRECTS: return ERROR_HTTP_REDIRECT_FAILED;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_GOT_NOTHING: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_SEND_ERROR: return ERROR_INTERNET_CONNECTION_RESET;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_OUT_OF_MEMORY: return ERROR_NOT_ENOUGH_MEMORY;
    case CURLE_ABORTED_BY_CALLBACK:
    case CURLE_WRITE_ERROR:
    case CURLE_READ_ERROR: return ERROR_INTERNET_OPERATION_CANCELLED;
    default: return ERROR_INTERNET_INTERNAL_ERROR;
    }
}

std::mutex g_testTrustLock;
std::string g_testAuthorities;

std::string TestAuthorities()
{
    std::lock_guard<std::mutex> lock(g_testTrustLock);
    return g_testAuthorities;
}

bool HasLimit(DWORD ms) { return ms != 0 && ms != INFINITE; }

// Loopback is never sent through a proxy, whatever the environment says.
std::string NoProxyList(const TransferSpec& spec)
{
    std::string list;
    if (spec.accessType == INTERNET_OPEN_TYPE_PROXY) {
        list = spec.proxyBypass;
    } else {
        const char* env = std::getenv("no_proxy");
        if (env == nullptr)
            env = std::getenv("NO_PROXY");
        if (env != nullptr)
            list = env;
    }
    if (!list.empty())
        list += ',';
    return list + "127.0.0.1,localhost,::1";
}

bool IsFollowedRedirect(const ReplyHead& head, bool follow)
{
    if (!follow || head.status < 300 || head.status > 399)
        return false;
    return std::any_of(head.fields.begin(), head.fields.end(),
                       [](const auto& field) { return EqualsNoCase(field.first, "Location"); });
}

} // namespace

std::shared_ptr<Transfer> Transfer::Create(TransferSpec spec, Completion onHead)
{
    return std::shared_ptr<Transfer>(new Transfer(std::move(spec), std::move(onHead)));
}

void Transfer::Begin()
{
    std::lock_guard join(m_joinMutex);
    {
        std::lock_guard lock(m_mutex);
        m_lastActivity = Clock::now();
    }
    // The worker keeps the exchange alive until curl is done with it.
    m_thread = std::thread([self = shared_from_this()] { self->Run(); });
}

Transfer::Transfer(TransferSpec spec, Completion onHead) : m_spec(std::move(spec)), m_onHead(std::move(onHead)) {}

Transfer::~Transfer()
{
    if (m_thread.joinable()) {
        if (m_thread.get_id() == std::this_thread::get_id())
            m_thread.detach();
        else
            m_thread.join();
    }
}

void Transfer::Run()
{
    DWORD error = ERROR_NOT_ENOUGH_MEMORY;
    bool stopped = false;
    {
        std::lock_guard lock(m_mutex);
        stopped = m_stop;
    }
    CURL* curl = !stopped && EnsureCurl() ? curl_easy_init() : nullptr;
    if (curl != nullptr) {
        curl_slist* headers = nullptr;
        for (const std::string& h : m_spec.headers)
            headers = curl_slist_append(headers, h.c_str());
        // curl's own defaults that a Windows client would not send.
        headers = curl_slist_append(headers, "Expect:");
        if (!HasField(m_spec.headers, "Accept"))
            headers = curl_slist_append(headers, "Accept:");
        if (m_spec.body != TransferSpec::Body::None && !HasField(m_spec.headers, "Content-Type"))
            headers = curl_slist_append(headers, "Content-Type:");
        const std::string noProxy = NoProxyList(m_spec);

        curl_easy_setopt(curl, CURLOPT_URL, m_spec.url.c_str());
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, m_spec.followRedirects ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION,
                         m_spec.http10 ? static_cast<long>(CURL_HTTP_VERSION_1_0) : static_cast<long>(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        const std::string testAuthorities = TestAuthorities();
        if (!testAuthorities.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, testAuthorities.c_str());
        if (HasLimit(m_spec.connectTimeout))
            curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_spec.connectTimeout));
        if (!m_spec.userAgent.empty())
            curl_easy_setopt(curl, CURLOPT_USERAGENT, m_spec.userAgent.c_str());
        if (!m_spec.referer.empty())
            curl_easy_setopt(curl, CURLOPT_REFERER, m_spec.referer.c_str());
        if (!m_spec.user.empty()) {
            curl_easy_setopt(curl, CURLOPT_USERNAME, m_spec.user.c_str());
            curl_easy_setopt(curl, CURLOPT_PASSWORD, m_spec.password.c_str());
            curl_easy_setopt(curl, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        }
        if (m_spec.accessType == INTERNET_OPEN_TYPE_DIRECT)
            curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
        else
            curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
        if (m_spec.accessType == INTERNET_OPEN_TYPE_PROXY && !m_spec.proxy.empty())
            curl_easy_setopt(curl, CURLOPT_PROXY, m_spec.proxy.c_str());

        switch (m_spec.body) {
        case TransferSpec::Body::None:
            if (m_spec.verb == "GET") {
                curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            } else if (m_spec.verb == "HEAD") {
                curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
            } else if (m_spec.verb == "POST") {
                curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
                curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
            } else {
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, m_spec.verb.c_str());
            }
            break;
        case TransferSpec::Body::Fixed:
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_spec.fixedBody.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, m_spec.fixedBody.data());
            if (m_spec.verb != "POST")
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, m_spec.verb.c_str());
            break;
        case TransferSpec::Body::Streamed:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_spec.streamedLength));
            curl_easy_setopt(curl, CURLOPT_READDATA, this);
            curl_easy_setopt(curl, CURLOPT_READFUNCTION,
                             +[](char* buffer, size_t size, size_t count, void* self) -> size_t {
                                 return static_cast<Transfer*>(self)->OnUpload(buffer, size * count);
                             });
            if (m_spec.verb != "POST")
                curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, m_spec.verb.c_str());
            break;
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, +[](char* data, size_t size, size_t count, void* self) -> size_t {
            return static_cast<Transfer*>(self)->OnHeader(data, size * count);
        });
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t count, void* self) -> size_t {
            return static_cast<Transfer*>(self)->OnBody(data, size * count);
        });
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION,
                         +[](void* self, curl_off_t, curl_off_t downloaded, curl_off_t uploadTotal,
                             curl_off_t uploaded) -> int {
                             return static_cast<Transfer*>(self)->OnProgress(downloaded, uploadTotal, uploaded);
                         });
        curl_easy_setopt(curl, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, +[](void* self, char*, char*, int, int) -> int {
            static_cast<Transfer*>(self)->OnConnected();
            return CURL_PREREQFUNC_OK;
        });

        error = MapCurlError(curl_easy_perform(curl));
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);
    }

    Lock lock(m_mutex);
    m_finished = true;
    if (!m_aborted && error != 0)
        m_error = error;
    if (!m_headDone) {
        if (m_error == 0 && m_head.status > 0)
            MarkHead(true, 0);
        else
            MarkHead(false, m_error != 0 ? m_error : ERROR_HTTP_INVALID_SERVER_RESPONSE);
    }
    ServePending();
    m_cv.notify_all();
    Release(lock);
}

void Transfer::OnConnected()
{
    Lock lock(m_mutex);
    m_connected = true;
    m_lastActivity = Clock::now();
    m_cv.notify_all();
}

std::size_t Transfer::OnHeader(const char* data, std::size_t size)
{
    Lock lock(m_mutex);
    if (m_stop)
        return 0;
    m_lastActivity = Clock::now();
    if (m_headDone)
        return size;  // trailers of a chunked body

    std::string line(data, size);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();

    if (line.compare(0, 5, "HTTP/") == 0) {
        // A new head: an interim 1xx reply or a redirect came before.
        m_head = ReplyHead{};
        const std::size_t sp1 = line.find(' ');
        m_head.version = line.substr(0, sp1);
        if (sp1 != std::string::npos) {
            const std::size_t sp2 = line.find(' ', sp1 + 1);
            m_head.status = std::strtol(line.substr(sp1 + 1, sp2 - sp1 - 1).c_str(), nullptr, 10);
            if (sp2 != std::string::npos)
                m_head.statusText = line.substr(sp2 + 1);
        }
        m_head.raw = line + "\r\n";
    } else if (line.empty()) {
        m_head.raw += "\r\n";
        // A redirect that curl follows is not the reply; the next head or the body decides.
        if (m_head.status >= 200 && !IsFollowedRedirect(m_head, m_spec.followRedirects))
            MarkHead(true, 0);
    } else {
        m_head.raw += line + "\r\n";
        if (line.find(':') != std::string::npos)
            m_head.fields.push_back(SplitField(line));
    }
    m_cv.notify_all();
    Release(lock);
    return size;
}

std::size_t Transfer::OnBody(const char* data, std::size_t size)
{
    Lock lock(m_mutex);
    if (m_stop)
        return 0;
    if (!m_headDone)
        MarkHead(true, 0);
    m_cv.wait(lock, [&] { return m_stop || Buffered() < kBodyCap; });
    if (m_stop)
        return 0;
    if (m_bodyPos > 0 && m_bodyPos >= m_body.size() / 2) {
        m_body.erase(0, m_bodyPos);
        m_bodyPos = 0;
    }
    m_body.append(data, size);
    m_lastActivity = Clock::now();
    ServePending();
    m_cv.notify_all();
    Release(lock);
    return size;
}

std::size_t Transfer::OnUpload(char* buffer, std::size_t size)
{
    Lock lock(m_mutex);
    m_cv.wait(lock, [&] { return m_stop || m_uploadPos < m_upload.size() || m_uploadDone; });
    if (m_stop)
        return CURL_READFUNC_ABORT;
    const std::size_t n = std::min(size, m_upload.size() - m_uploadPos);
    std::memcpy(buffer, m_upload.data() + m_uploadPos, n);
    m_uploadPos += n;
    if (m_uploadPos == m_upload.size()) {
        m_upload.clear();
        m_uploadPos = 0;
    }
    m_lastActivity = Clock::now();
    m_cv.notify_all();
    return n;  // 0 once the caller ended the upload: the end of the body
}

int Transfer::OnProgress(std::int64_t downloaded, std::int64_t uploadTotal, std::int64_t uploaded)
{
    Lock lock(m_mutex);
    if (m_stop)
        return 1;
    if (downloaded != m_downloaded || uploaded != m_uploaded) {
        m_downloaded = downloaded;
        m_uploaded = uploaded;
        m_lastActivity = Clock::now();
    }
    m_uploadTotal = uploadTotal;
    if (Expired()) {
        Abort(ERROR_INTERNET_TIMEOUT);
        Release(lock);
        return 1;
    }
    return 0;
}

DWORD Transfer::CurrentLimit() const
{
    if (!m_connected)
        return 0;  // curl's connect time-out covers this part
    if (m_headDone)
        return m_spec.bodyTimeout;
    const bool sending = m_spec.body == TransferSpec::Body::Streamed
                             ? (!m_uploadDone || m_uploadPos < m_upload.size() || m_uploaded < m_uploadTotal)
                             : (m_uploadTotal > 0 && m_uploaded < m_uploadTotal);
    return sending ? m_spec.sendTimeout : m_spec.headTimeout;
}

bool Transfer::Expired() const
{
    const DWORD limit = CurrentLimit();
    return HasLimit(limit) && Clock::now() - m_lastActivity > std::chrono::milliseconds(limit);
}

void Transfer::MarkHead(bool ok, DWORD error)
{
    m_headDone = true;
    m_headOk = ok;
    if (!ok && m_error == 0)
        m_error = error;
    if (m_onHead)
        m_toFire.push_back([done = m_onHead, ok, error] { done(ok, ok ? 0 : error); });
    m_cv.notify_all();
}

void Transfer::Abort(DWORD error)
{
    if (Over())
        return;
    m_aborted = true;
    m_stop = true;
    if (m_error == 0)
        m_error = error;
    if (!m_headDone)
        MarkHead(false, m_error);
    ServePending();
    m_cv.notify_all();
}

std::size_t Transfer::TakeBody(char* buffer, std::size_t size)
{
    const std::size_t n = std::min(size, Buffered());
    std::memcpy(buffer, m_body.data() + m_bodyPos, n);
    m_bodyPos += n;
    if (m_bodyPos == m_body.size()) {
        m_body.clear();
        m_bodyPos = 0;
    }
    m_cv.notify_all();
    return n;
}

bool Transfer::TryAnswer(Pending& request, bool& ok)
{
    if (!m_headDone)
        return false;
    ok = m_headOk;
    if (!ok)
        return true;
    if (Buffered() == 0 && !Over())
        return false;
    const std::size_t n = request.kind == Pending::Kind::Read ? TakeBody(request.buffer, request.size) : Buffered();
    *request.out = static_cast<DWORD>(n);
    ok = n > 0 || m_error == 0;
    return true;
}

void Transfer::ServePending()
{
    bool ok = false;
    if (m_pending.kind == Pending::Kind::None || !TryAnswer(m_pending, ok))
        return;
    m_toFire.push_back([done = std::move(m_pending.done), ok, error = m_error] { done(ok, ok ? 0 : error); });
    m_pending = Pending{};
}

template <typename Ready>
void Transfer::WaitUntil(Lock& lock, Ready ready)
{
    while (!ready()) {
        const DWORD limit = CurrentLimit();
        if (!HasLimit(limit)) {
            m_cv.wait(lock);
            continue;
        }
        const auto deadline = m_lastActivity + std::chrono::milliseconds(limit);
        if (m_cv.wait_until(lock, deadline) == std::cv_status::timeout && !ready() && Expired())
            Abort(ERROR_INTERNET_TIMEOUT);  // makes every wait of the exchange ready
    }
}

void Transfer::Release(Lock& lock)
{
    std::vector<std::function<void()>> toFire;
    toFire.swap(m_toFire);
    const bool closed = m_closed;
    lock.unlock();
    if (closed)
        return;
    for (auto& fire : toFire) {
        {
            Lock check(m_mutex);
            if (m_closed)
                return;
        }
        fire();
    }
}

bool Transfer::WaitHead(DWORD& error)
{
    Lock lock(m_mutex);
    WaitUntil(lock, [&] { return m_headDone; });
    const bool ok = m_headOk;
    error = ok ? 0 : m_error;
    Release(lock);
    return ok;
}

bool Transfer::Write(const void* data, std::size_t size, DWORD& error)
{
    Lock lock(m_mutex);
    error = 0;
    if (m_spec.body != TransferSpec::Body::Streamed || m_uploadDone
        || m_uploadQueued + size > m_spec.streamedLength) {
        error = ERROR_INVALID_PARAMETER;
    } else {
        WaitUntil(lock, [&] { return Over() || m_upload.size() - m_uploadPos < kUploadCap; });
        if (Over()) {
            error = m_error;  // a server that answered early takes no more: the bytes go nowhere
        } else {
            if (m_uploadPos > 0 && m_uploadPos >= m_upload.size() / 2) {
                m_upload.erase(0, m_uploadPos);
                m_uploadPos = 0;
            }
            m_upload.append(static_cast<const char*>(data), size);
            m_uploadQueued += size;
            m_cv.notify_all();
        }
    }
    Release(lock);
    return error == 0;
}

bool Transfer::EndUpload(DWORD& error)
{
    {
        Lock lock(m_mutex);
        if (m_spec.body == TransferSpec::Body::Streamed && m_uploadQueued != m_spec.streamedLength)
            Abort(ERROR_INVALID_PARAMETER);
        m_uploadDone = true;
        m_cv.notify_all();
        Release(lock);
    }
    return WaitHead(error);
}

bool Transfer::Read(void* buffer, std::size_t size, std::size_t& got, DWORD& error)
{
    got = 0;
    error = 0;
    Lock lock(m_mutex);
    WaitUntil(lock, [&] { return m_headDone; });
    if (!m_headOk) {
        error = m_error;
        Release(lock);
        return false;
    }
    char* out = static_cast<char*>(buffer);
    while (got < size && !m_closed) {
        const std::size_t need = std::min(size - got, kBodyCap);
        WaitUntil(lock, [&] { return Buffered() >= need || Over(); });
        if (m_closed)
            break;
        got += TakeBody(out + got, size - got);
        if (Buffered() == 0 && Over())
            break;
    }
    if (m_closed)
        got = 0;  // a closed request has nothing more to give
    const bool ok = got > 0 || m_error == 0;
    error = ok ? 0 : m_error;
    Release(lock);
    return ok;
}

bool Transfer::Available(std::size_t& count, DWORD& error)
{
    Lock lock(m_mutex);
    WaitUntil(lock, [&] { return m_headDone && (!m_headOk || Buffered() >= kBodyCap || Over()); });
    count = m_headOk && !m_closed ? Buffered() : 0;
    const bool ok = m_headOk && (count > 0 || m_error == 0);
    error = ok ? 0 : m_error;
    Release(lock);
    return ok;
}

Transfer::AsyncState Transfer::ReadAsync(void* buffer, std::size_t size, DWORD* got, Completion done, DWORD& error)
{
    return StartAsync(Pending{Pending::Kind::Read, static_cast<char*>(buffer), size, got, std::move(done)}, error);
}

Transfer::AsyncState Transfer::AvailableAsync(DWORD* count, Completion done, DWORD& error)
{
    return StartAsync(Pending{Pending::Kind::Available, nullptr, 0, count, std::move(done)}, error);
}

Transfer::AsyncState Transfer::StartAsync(Pending request, DWORD& error)
{
    Lock lock(m_mutex);
    error = 0;
    AsyncState state = AsyncState::Pending;
    bool ok = false;
    if (m_pending.kind != Pending::Kind::None) {
        error = ERROR_INTERNET_INCORRECT_HANDLE_STATE;
        state = AsyncState::Failed;
    } else if (TryAnswer(request, ok)) {
        state = ok ? AsyncState::Done : AsyncState::Failed;
        if (!ok)
            error = m_error;
    } else {
        m_pending = std::move(request);
    }
    Release(lock);
    return state;
}

bool Transfer::HeadReady() const
{
    std::lock_guard lock(m_mutex);
    return m_headDone && m_headOk;
}

ReplyHead Transfer::Head() const
{
    std::lock_guard lock(m_mutex);
    return m_head;
}

void Transfer::Cancel()
{
    {
        Lock lock(m_mutex);
        m_closed = true;
        Abort(ERROR_INTERNET_OPERATION_CANCELLED);
        m_stop = true;
        if (m_error == 0)
            m_error = ERROR_INTERNET_OPERATION_CANCELLED;
        m_pending = Pending{};
        m_toFire.clear();
        m_cv.notify_all();
    }
    std::lock_guard join(m_joinMutex);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void TrustTestAuthoritiesForTests(const std::string& pemFile)
{
    std::lock_guard<std::mutex> lock(g_testTrustLock);
    g_testAuthorities = pemFile;
}

} // namespace platform::net
