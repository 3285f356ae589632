// One request to the service: the worker thread, the process check under the
// lock, the send, the renewal of an expired session and the alive check after
// a failed send.
#include "client/Marlow.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/SyncMsg.h"
#include "client/ClientHost.h"

#include <platform/InternetSession.h>
#include <platform/LastError.h>
#include <platform/SuperLog.h>
#include <platform/Threads.h>

#include <memory>

namespace {

// Members are only ever added to an object; anything else the reply held goes.
void SetMember(Json::Value& reply, const char* key, Json::Value value)
{
    if (!reply.isObject())
        reply = Json::Value(Json::objectValue);
    reply[key] = std::move(value);
}

} // namespace

int CMarlow::ExecuteRequest(Json::Value request, Json::Value& reply, CString strServer)
{
    return Execute(std::move(request), reply, nullptr, strServer);
}

int CMarlow::ExecuteRequest(Json::Value request, Json::Value& reply, ResultTable& table, CString strServer)
{
    return Execute(std::move(request), reply, &table, strServer);
}

int CMarlow::Execute(Json::Value request, Json::Value& reply, ResultTable* table, CString strServer)
{
    const int flag = JsonInt(JsonMember(request, "$flag")) == 1 ? 1 : 0;
    int result = -1;
    try {
        auto msg = std::make_unique<CSyncMsg>();
        msg->m_request = std::move(request);
        msg->m_table = table;
        msg->m_strServer = strServer;
        CWinThread* thread = msg->m_hEvent ? AfxBeginThread(RunRequestThread, msg.get(), THREAD_PRIORITY_NORMAL, 0,
                                                            CREATE_SUSPENDED)
                                           : nullptr;
        if (!thread) {
            reply = Json::Value(Json::objectValue);
        } else {
            // Kept until the thread has ended, so the message outlives every use the worker makes of it.
            thread->m_bAutoDelete = FALSE;
            thread->ResumeThread();
            const DWORD waited = WaitForSingleObject(msg->m_hEvent, INFINITE);
            WaitForSingleObject(thread->m_hThread, INFINITE);
            delete thread;
            if (waited == WAIT_OBJECT_0) {
                reply = std::move(msg->m_reply); // the worker has ended: no copy of a large reply
                result = msg->m_nResult;
                if (JsonInt(JsonMember(reply, "rst")) == -1) {
                    result = 3;
                    SetMember(reply, "errmsg", ToOemBytes(JsonText(JsonMember(reply, "msg"))));
                }
            } else {
                reply = Json::Value(Json::objectValue);
            }
        }
    } catch (...) {
        result = -1;
        reply = Json::Value(Json::objectValue);
    }
    SetMember(reply, "$flag", flag);
    return result;
}

UINT RunRequestThread(LPVOID param)
{
    auto* msg = static_cast<CSyncMsg*>(param);
    try {
        CString reply;
        CString error;
        const int result = g_Marlow.RequestCycle(msg->m_request, g_strServiceExePath, msg->m_strServer, reply, error);
        msg->m_nResult = CMarlow::ReadReply(result, reply, error, msg->m_reply, msg->m_table);
    } catch (...) {
        msg->m_nResult = -1;
    }
    // The message belongs to the caller again from here on.
    SetEvent(msg->m_hEvent);
    return 1;
}

int CMarlow::RequestDirect(Json::Value request, CString strServer, Json::Value& reply)
{
    try {
        CString text;
        CString error;
        const int result = RequestCycle(std::move(request), g_strServiceExePath, strServer, text, error);
        return ReadReply(result, text, error, reply);
    } catch (...) {
        return -1;
    }
}

int CMarlow::ReadReply(int nResult, const CString& strReply, const CString& strError, Json::Value& reply,
                       ResultTable* table)
{
    if (nResult != 0) {
        SetMember(reply, "errmsg", ToOemBytes(strError));
        return nResult;
    }
    if (strReply.IsEmpty() || (table ? ParseTableReply(strReply, reply, *table) : ParseReply(strReply, reply)))
        return 0;
    WriteMaskedLog(u"数据服务的应答不是JSON：" + strReply.Left(1024), enLogDebug);
    SetMember(reply, "errmsg", ToOemBytes(strError));
    return 2;
}

int CMarlow::RequestCycle(Json::Value request, CString strExePath, CString strServer, CString& strReply,
                          CString& strError)
{
    try {
        {
            // Only the check, the start and the sign-in that follows are serialised;
            // the exchanges themselves run side by side.
            SectionLock lock(m_cs);
            if (FindProcess(strExePath) == 0) {
                CString line;
                line.Format(u"strFileName ProcessID: %d\r", 0);
                CSuperLog::WriteLog(line, enLogError);
                if (!StartService(strExePath)) {
                    strError = kRestartQuestion;
                    return -2;
                }
                if (!ReLogin(strError))
                    return 1;
                PutSessionId(request);
            }
        }
        int result = SendChecked(request, strExePath, strServer, strReply, strError);
        if (result != 0 || !IsExpiredReply(strReply))
            return result;

        // The service did not carry the request out: sign in again and send it once more.
        // Requests side by side meet the same ended session; the first renews it and
        // the rest take its session, or each sign-in would end up refused as guessing.
        CSuperLog::WriteLog(u"Session is invalid -99! \r", enLogError);
        {
            SectionLock lock(m_cs);
            if (!SessionRenewedSince(request) && !ReLogin(strError))
                return 1;
        }
        PutSessionId(request);
        strReply.Empty();
        result = SendChecked(request, strExePath, strServer, strReply, strError);
        if (result == 0 && IsExpiredReply(strReply)) {
            strError = u"登录已失效，重新登录后数据服务仍不接受";
            return 1;
        }
        return result;
    } catch (const CInternetException& e) {
        strError = e.GetErrorMessage().Left(1024);
    } catch (...) {
        strError.Format(u"Unknown Exception occur!\r\n%d", static_cast<int>(GetLastError()));
    }
    WriteMaskedLog(strError, enLogDebug);
    return -1;
}

int CMarlow::SendChecked(const Json::Value& request, const CString& strExePath, const CString& strServer,
                         CString& strReply, CString& strError)
{
    CString reply;
    CString sendError;
    if (SendJson(request, strServer, reply, sendError)) {
        if (!reply.IsEmpty()) {
            strReply = std::move(reply);
            strError = sendError;
            return 0;
        }
        strError = NoReplyText(sendError);
        return 1;
    }
    WriteMaskedLog(sendError + u"\r\n", enLogDebug);
    if (FindProcess(strExePath) != 0 && !CheckAlive(strExePath, strError))
        return -2;
    // Never sent again: the service may have carried it out.
    if (!reply.IsEmpty()) {
        // The client's own reply of a failed download.
        strReply = std::move(reply);
        return 0;
    }
    strError = NoReplyText(sendError);
    return 1;
}

BOOL CMarlow::SessionRenewedSince(const Json::Value& request)
{
    CClientHost* pHost = GetClientHost();
    if (!pHost || !request.isObject() || !request.isMember("sid"))
        return FALSE;
    const CString sid = pHost->GetSid();
    return !sid.IsEmpty() && sid != JsonText(JsonMember(request, "sid"));
}

void CMarlow::PutSessionId(Json::Value& request)
{
    CClientHost* pHost = GetClientHost();
    if (!pHost || !request.isObject() || !request.isMember("sid"))
        return;
    const CString sid = pHost->GetSid();
    if (!sid.IsEmpty())
        request["sid"] = ToOemBytes(sid);
}

BOOL CMarlow::SendJson(const Json::Value& request, CString strServer, CString& strReply, CString& strError)
{
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    if (!SplitServiceUrl(server, object, port)) {
        strError = u"主服务器URL分析失败！";
        return FALSE;
    }
    if (!strServer.IsEmpty())
        server = strServer;

    CString reply;
    if (JsonText(JsonMember(request, "cmd")) == u"mvmain.downdbfile") {
        CString url;
        url.Format(u"%s%s%s", CString(u"http://127.0.0.1:" + g_strServicePort).GetString(), u"/download/",
                   JsonText(JsonMember(request, "name")).GetString());
        if (!DownloadFile(url, JsonText(JsonMember(request, "path")), strError, FALSE)) {
            strReply = FailureReplyText(strError);
            return FALSE;
        }
        reply = u"{\"rst\": 1}";
    } else if (!HttpPost(server, object, request, reply, strError, FALSE, port)) {
        return FALSE;
    }
    strReply = std::move(reply);
    return TRUE;
}
