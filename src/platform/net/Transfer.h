// One HTTP exchange: a worker thread runs one curl easy handle while the caller
// writes the streamed body, waits for the reply head and reads the reply body.
// Both directions pass through bounded buffers, so memory stays small whatever
// the sizes; a full buffer holds the other side back.
#pragma once

#include <platform/WinInet.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::net {

struct TransferSpec {
    std::string url;                   // absolute and encoded
    std::string verb = "GET";
    std::vector<std::string> headers;  // request lines without their line ends
    std::string userAgent;             // empty: no User-Agent line
    std::string referer;
    std::string user;
    std::string password;
    DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG;
    std::string proxy;
    std::string proxyBypass;           // comma-separated host names
    bool followRedirects = true;
    bool http10 = false;

    enum class Body { None, Fixed, Streamed };
    Body body = Body::None;
    std::string fixedBody;
    std::uint64_t streamedLength = 0;

    // Milliseconds; 0 or INFINITE = no limit. The three waits measure silence of the
    // server: while sending the body, while waiting for the reply head, while reading the body.
    DWORD connectTimeout = 0;
    DWORD sendTimeout = 0;
    DWORD headTimeout = 0;
    DWORD bodyTimeout = 0;
};

struct ReplyHead {
    long status = 0;
    std::string version;     // "HTTP/1.1"
    std::string statusText;  // "OK"
    std::string raw;         // status line and header lines, each ending "\r\n", then "\r\n"
    std::vector<std::pair<std::string, std::string>> fields;
};

class Transfer : public std::enable_shared_from_this<Transfer> {
public:
    using Completion = std::function<void(bool ok, DWORD error)>;
    enum class AsyncState { Done, Failed, Pending };

    // onHead (asynchronous mode) runs on the worker once the reply head is in or the
    // exchange failed. Begin starts the worker: hand the transfer to its owner first.
    static std::shared_ptr<Transfer> Create(TransferSpec spec, Completion onHead);
    void Begin();
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    const TransferSpec& Spec() const { return m_spec; }

    // Blocking calls; false with a WinInet error code on failure.
    bool WaitHead(DWORD& error);
    bool Write(const void* data, std::size_t size, DWORD& error);
    bool EndUpload(DWORD& error);
    bool Read(void* buffer, std::size_t size, std::size_t& got, DWORD& error);
    bool Available(std::size_t& count, DWORD& error);

    // Non-blocking calls of the asynchronous mode: Pending means `done` runs on the
    // worker once *got / *count has been filled in.
    AsyncState ReadAsync(void* buffer, std::size_t size, DWORD* got, Completion done, DWORD& error);
    AsyncState AvailableAsync(DWORD* count, Completion done, DWORD& error);

    bool HeadReady() const;  // the head is in (a failed exchange has none)
    ReplyHead Head() const;

    // Stops the exchange. Once it returns no completion runs any more, unless it is
    // called from inside one (then the one running is the last).
    void Cancel();

private:
    explicit Transfer(TransferSpec spec, Completion onHead);
    struct Pending {
        enum class Kind { None, Read, Available } kind = Kind::None;
        char* buffer = nullptr;
        std::size_t size = 0;
        DWORD* out = nullptr;
        Completion done;
    };
    using Lock = std::unique_lock<std::mutex>;

    void Run();
    std::size_t OnHeader(const char* data, std::size_t size);
    std::size_t OnBody(const char* data, std::size_t size);
    std::size_t OnUpload(char* buffer, std::size_t size);
    int OnProgress(std::int64_t downloaded, std::int64_t uploadTotal, std::int64_t uploaded);
    void OnConnected();

    // Called with the lock held.
    std::size_t Buffered() const { return m_body.size() - m_bodyPos; }
    std::size_t TakeBody(char* buffer, std::size_t size);
    bool Over() const { return m_finished || m_aborted; }
    DWORD CurrentLimit() const;
    bool Expired() const;
    void MarkHead(bool ok, DWORD error);
    void Abort(DWORD error);
    // Answers a read or an availability request now when the reply allows it:
    // fills its out value and tells in ok whether it succeeded.
    bool TryAnswer(Pending& request, bool& ok);
    AsyncState StartAsync(Pending request, DWORD& error);
    void ServePending();
    template <typename Ready>
    void WaitUntil(Lock& lock, Ready ready);
    // Unlocks and runs the completions gathered meanwhile.
    void Release(Lock& lock);

    const TransferSpec m_spec;
    const Completion m_onHead;
    std::thread m_thread;
    std::mutex m_joinMutex;  // Cancel may come from two threads at once

    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<std::function<void()>> m_toFire;

    bool m_closed = false;    // the owner let go: no more completions
    bool m_stop = false;      // the worker should end the exchange
    bool m_aborted = false;   // ended from this side (time-out, cancel, bad upload)
    bool m_finished = false;  // the worker is done
    DWORD m_error = 0;

    bool m_connected = false;
    std::chrono::steady_clock::time_point m_lastActivity;
    std::int64_t m_downloaded = 0;
    std::int64_t m_uploaded = 0;
    std::int64_t m_uploadTotal = 0;

    bool m_headDone = false;
    bool m_headOk = false;
    ReplyHead m_head;

    std::string m_body;
    std::size_t m_bodyPos = 0;

    std::string m_upload;
    std::size_t m_uploadPos = 0;
    std::uint64_t m_uploadQueued = 0;
    bool m_uploadDone = false;

    Pending m_pending;
};

} // namespace platform::net
