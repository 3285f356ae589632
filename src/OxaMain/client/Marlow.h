// The transport to the local data service: starts and watches its process,
// posts each request over HTTP on loopback, signs in again when the service was
// restarted or the session expired, and fetches files from the service.
//
// Result codes of an exchange (ExecuteRequest, RequestCycle):
//   0 the exchange ran to its end and a reply was read;
//   1 communication failed: no reply (failed send, status other than 200, empty
//     body) or a new sign-in failed;
//   2 the reply is not JSON;  3 the reply's "rst" is -1;
//  -1 an exception or a failed wait;  -2 the service could not be started,
//     checked, ended or restarted.
#pragma once

#include <platform/CString.h>
#include <platform/Sync.h>
#include <platform/WinInet.h>

#include <json/value.h>

#include <atomic>
#include <string>

class CSyncMsg;
class ResultTable;

UINT RunRequestThread(LPVOID param);

class CMarlow {
public:
    CMarlow();
    virtual ~CMarlow();
    CMarlow(const CMarlow&) = delete;
    CMarlow& operator=(const CMarlow&) = delete;

    // Runs the request on a new worker thread while the caller waits; the reply
    // gets "$flag" (1 when the request's "$flag" is 1, else 0) and, on failure,
    // "errmsg".
    int ExecuteRequest(Json::Value request, Json::Value& reply, CString strServer);
    // The same exchange, the reply's result set ("flds", "rows") read into table and
    // its other members into reply.
    int ExecuteRequest(Json::Value request, Json::Value& reply, ResultTable& table, CString strServer);
    // The same exchange on the calling thread, without "$flag" and code 3.
    int RequestDirect(Json::Value request, CString strServer, Json::Value& reply);
    // Process check (start and sign-in under the lock), send, expiry handling.
    int RequestCycle(Json::Value request, CString strExePath, CString strServer, CString& strReply,
                     CString& strError);
    BOOL SendJson(const Json::Value& request, CString strServer, CString& strReply, CString& strError);
    // One POST of the request's text; TRUE once the service answered: the reply
    // text on status 200, for any other status its text in strError.
    BOOL HttpPost(CString strServer, CString strObject, const Json::Value& request, CString& strReply,
                  CString& strError, BOOL bSecure, INTERNET_PORT nPort);

    BOOL StartService(CString strExePath);
    BOOL WaitForPong(CString& strError);
    BOOL CheckAlive(CString strExePath, CString& strError);
    BOOL StartAtLaunch();
    // Signs in again as the last operator of UserInfo.ini; TRUE also when there is
    // none, FALSE when the service refuses the sign-in or cannot be reached.
    BOOL ReLogin(CString& strError);

    // The first running process started from the executable at this full path, or 0.
    DWORD FindProcess(CString strExePath);
    BOOL KillProcess(DWORD processId);
    BOOL GetModulePath(CString& strPath);
    BOOL DownloadFile(CString strUrl, CString strFile, CString& strError, BOOL bSecure);
    // A request already written as JSON text, posted as it stands on this thread.
    CString PostViaWidgetry(CString strJson);

    // Text conversions of the exchange (code page 936 realised as GB18030, see docs/platform.md).
    static std::string ToOemBytes(const CString& text);
    static std::string ToUtf8Bytes(const CString& text);
    static CString FromAnsiBytes(const char* bytes);
    static CString Utf8AsAnsiText(const CString& text);
    // The reply text after the incoming backslash step, parsed; FALSE (value left
    // alone) when it is not a JSON object.
    static BOOL ParseReply(const CString& strReply, Json::Value& value);
    // The same reading, the result set ("flds", "rows") into table and the other
    // members into value; a reply that keeps its meaning without the backslash step
    // and the code page is read straight, never as a tree of values. FALSE (value
    // untouched, table emptied) when it is not a JSON object.
    static BOOL ParseTableReply(const CString& strReply, Json::Value& value, ResultTable& table);
    // The reader under ParseReply and CUtils::ParseJsonData: the incoming
    // backslash step, GB18030 bytes, jsoncpp. 1 parsed (any JSON value), 0 not
    // JSON, -1 the reader gave up (nesting too deep); value is set only on 1.
    static int ParseText(const CString& text, Json::Value& value);
    // Compact JSON text of a value whose strings are UTF-8 (the form the service writes).
    static CString Utf8JsonText(const Json::Value& value);
    // The request's body: styled JSON, outgoing backslash step, UTF-8.
    static std::string RequestBody(const Json::Value& request);
    // The backslash steps over the main window's list (nothing while it is empty):
    // drop the backslash after a listed character / add one after each.
    static void RemoveBackslashes(CString& text);
    static void AddBackslashes(CString& text);
    // A text fit for a log line: values of "sid", "pwd", "mail", tokens and the
    // online-shop gateway's "nbaccount" and "sessionkey" masked.
    static CString MaskSecrets(const CString& text);

    // How often WaitForPong asks before it gives up: a minute in all, as one ping a
    // second, but asked every 50 ms so that the login shows as soon as the service
    // answers (tests lower both).
    int m_nPingRetries = 1200;
    DWORD m_dwPingInterval = 50;

private:
    static constexpr const char16_t* kRestartQuestion =
        u"亲！数据加载失败，是否重新启动程序？\r\n 是->重新启动 否->退出程序";

    // Holds the transport's critical section for a scope (it is recursive).
    class SectionLock {
    public:
        explicit SectionLock(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
        ~SectionLock() { LeaveCriticalSection(&m_cs); }
        SectionLock(const SectionLock&) = delete;
        SectionLock& operator=(const SectionLock&) = delete;

    private:
        CRITICAL_SECTION& m_cs;
    };

    // Server, object path and port of the service URL; FALSE when it cannot be split.
    static BOOL SplitServiceUrl(CString& strServer, CString& strObject, INTERNET_PORT& nPort);
    // One "sys.ping" to the service URL; the reply text, empty when none came.
    CString PostPing(CString& strError);
    // One send and, after a failed one, the alive check: 0 a reply text is there,
    // 1 none came, -2 the check failed.
    int SendChecked(const Json::Value& request, const CString& strExePath, const CString& strServer,
                    CString& strReply, CString& strError);
    // What a finished cycle leaves in the reply: "errmsg" for a non-zero result;
    // a reply text that is not JSON gives 2.
    // With a table, the result set goes there (ParseTableReply).
    static int ReadReply(int nResult, const CString& strReply, const CString& strError, Json::Value& reply,
                         ResultTable* table = nullptr);
    int Execute(Json::Value request, Json::Value& reply, ResultTable* table, CString strServer);
    friend UINT RunRequestThread(LPVOID param);
    // The main window's session id into "sid", for requests that carry one.
    static void PutSessionId(Json::Value& request);
    // Whether the session has changed since `request` took its own.
    static BOOL SessionRenewedSince(const Json::Value& request);
    // The reply text parses and its "rst" is -99; a reply longer than the service's
    // answer to an expired session (its "rst" and "msg") is none.
    static bool IsExpiredReply(const CString& strReply);
    static constexpr int kExpiredReplyMax = 1024;
    // A reply of the client's own making: {"rst": -1, "msg": text}.
    static CString FailureReplyText(const CString& strMessage);
    // The failure text of an exchange that brought no reply.
    static CString NoReplyText(const CString& strDetail);
    // TRUE when the process this object started last is known to have ended.
    BOOL StartedProcessEnded() const;
    static void WriteMaskedLog(const CString& text, int level);

    CRITICAL_SECTION m_cs;
    int m_nStartFailures = 0;
    DWORD m_dwStartedPid = 0;  // the service process this object started last
    std::atomic<DWORD> m_dwFoundPid{0};  // the service process FindProcess found last
};
