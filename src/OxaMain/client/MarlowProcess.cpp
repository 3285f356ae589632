// The service's process: start, wait for its answer, check it, end it.
#include "client/Marlow.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"

#include <Widgetry/MessageBox.h>
#include <platform/FileSystem.h>
#include <platform/InternetSession.h>
#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>
#include <platform/afxwin.h>

#include <algorithm>

namespace {

CString AddressFailureText()
{
    return u"主服务器URL分析失败！请联系客服（" + g_strServicePhone + u"）！";
}

// bParsed separates two kinds of "not a pong", which the callers treat differently. On a text that
// is not a JSON object both give up, while on a JSON object with another "msg" WaitForPong asks
// again and CheckAlive restarts the service.
bool IsPong(const CString& strReply, BOOL& bParsed)
{
    Json::Value reply;
    bParsed = CMarlow::ParseReply(strReply, reply);
    return bParsed && JsonText(JsonMember(reply, "msg")) == u"pong";
}

} // namespace

// Returns TRUE only after the new process has answered a ping. RequestCycle and CheckAlive call
// this with the lock already held, which works because a critical section can be entered again by
// its own thread.
BOOL CMarlow::StartService(CString strExePath)
{
    // Starts from several threads must not race each other for the one service.
    SectionLock lock(m_cs);
    for (;;) {
        DWORD pid = 0;
        const HANDLE process = platform::StartProcess(strExePath, {}, CString(), &pid);
        CString line;
        line.Format(u"启动tlxd进程： %s\r", strExePath.GetString());
        CSuperLog::WriteLog(line, enLogError);
        if (process) {
            // Closing the handle does not end the process. The id is kept instead, and it must be
            // stored before WaitForPong, which uses it to notice that the service has ended.
            CloseHandle(process);
            m_dwStartedPid = pid;
            m_nStartFailures = 0;
            CString error;
            return WaitForPong(error);
        }
        ShowMessageBox(u"温馨提示", u"亲，数据加载失败，请稍后再试！\n", 48, 0, nullptr);
        // The first and second failure lead to another try, the third gives up. The counter is a
        // member, so it is reset on both ways out to give the next call its full three tries.
        if (++m_nStartFailures > 2) {
            m_nStartFailures = 0;
            return FALSE;
        }
    }
}

// Posts directly instead of through RequestCycle, whose process check could lead back here. An
// empty result covers an address that cannot be split, a failed post and a status other than 200.
CString CMarlow::PostPing(CString& strError)
{
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    CString reply;
    if (!SplitServiceUrl(server, object, port))
        return reply;
    Json::Value ping(Json::objectValue);
    ping["cmd"] = ToOemBytes(u"sys.ping");
    ping["ver"] = 1;
    HttpPost(server, object, ping, reply, strError, FALSE, port);
    return reply;
}

BOOL CMarlow::WaitForPong(CString& strError)
{
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    // Tested once up front: PostPing returns an empty text for a bad address, and the loop would
    // take that for a service still starting and wait its full time.
    if (!SplitServiceUrl(server, object, port)) {
        strError = AddressFailureText();
        return FALSE;
    }
    // The ping comes before the limit check, so 1200 retries mean up to 1201 pings with 1200
    // pauses of 50 ms between them, 60 seconds plus the time the pings take.
    for (int attempt = 0;; ++attempt) {
        const CString reply = PostPing(strError);
        if (!reply.IsEmpty()) {
            BOOL parsed = FALSE;
            if (IsPong(reply, parsed))
                return TRUE;
            if (!parsed)
                return FALSE;
        }
        // A service that ended at its start will never answer.
        if (StartedProcessEnded()) {
            strError = u"数据服务进程已退出";
            return FALSE;
        }
        if (attempt >= m_nPingRetries)
            return FALSE;
        Sleep(m_dwPingInterval);
    }
}

// FALSE also when this object has not started a process yet, so the caller goes on waiting instead
// of reporting an end it cannot know of.
BOOL CMarlow::StartedProcessEnded() const
{
    if (m_dwStartedPid == 0)
        return FALSE;
    const std::vector<DWORD> running = platform::StartedProcessIds();
    return std::find(running.begin(), running.end(), m_dwStartedPid) == running.end();
}

// TRUE means the caller may go on, not that the service answered: it is also the result when no
// process is left. The next RequestCycle then finds none and starts one.
BOOL CMarlow::CheckAlive(CString strExePath, CString& strError)
{
    // One check at a time: a second one must see the service the first restarted.
    SectionLock lock(m_cs);
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    if (!SplitServiceUrl(server, object, port)) {
        strError = AddressFailureText();
        return FALSE;
    }
    CString pingError;
    const CString reply = PostPing(pingError);
    if (reply.IsEmpty()) {
        if (FindProcess(strExePath) == 0)
            return TRUE;
        CSuperLog::WriteLog(u"Return response is empty! \r", enLogError);
    } else {
        BOOL parsed = FALSE;
        if (IsPong(reply, parsed))
            return TRUE;
        if (!parsed) {
            strError = u"数据服务的应答无法识别";
            return FALSE;
        }
        CSuperLog::WriteLog(u"Return message is not pong! \r", enLogError);
    }
    // Looked up again because the process may have ended since the ping, and because the id is
    // needed to end it.
    const DWORD pid = FindProcess(strExePath);
    if (pid == 0)
        return TRUE;
    if (!KillProcess(pid)) {
        strError = u"亲亲，删除内核进程文件时出了一点小毛病哦！请重新启动程序哦^_^！";
        return FALSE;
    }
    if (!StartService(strExePath)) {
        strError = kRestartQuestion;
        return FALSE;
    }
    // A restarted service needs a new sign-in, as after the start in RequestCycle. ReLogin leaves
    // strError alone when it succeeds, so it is cleared first.
    strError.Empty();
    return ReLogin(strError);
}

BOOL CMarlow::StartAtLaunch()
{
    if (!PathFileExists(g_strServiceExePath)) {
        ShowMessageBox(u"提示", u"内核文件丢失，请重新安装软件。", 64, 0, nullptr);
        return FALSE;
    }
    // A service that is already running is pinged and, if need be, replaced, which includes a
    // sign-in. A fresh start below does not sign in.
    if (FindProcess(g_strServiceExePath) != 0) {
        CString error;
        return CheckAlive(g_strServiceExePath, error);
    }
    if (!StartService(g_strServiceExePath)) {
        ShowMessageBox(u"温馨提示", u"亲！数据加载失败，请稍后再试。\n", 48, 0, nullptr);
        return FALSE;
    }
    return TRUE;
}

DWORD CMarlow::FindProcess(CString strExePath)
{
    // By full path: a program of the same name elsewhere is not our service. The
    // one found last is checked first; the walk over every process is the slow part
    // of a request.
    const DWORD known = m_dwFoundPid;
    // The path is compared again because Windows can give the id of an ended process to another
    // program.
    if (known != 0 && platform::ProcessRunsFrom(known, strExePath))
        return known;
    const std::vector<DWORD> found = platform::FindProcessesByPath(strExePath);
    // Storing 0 when nothing is found clears an outdated id. The field is atomic because
    // SendChecked calls this without the lock, so several threads may write it at once.
    m_dwFoundPid = found.empty() ? 0 : found.front();
    return m_dwFoundPid;
}

BOOL CMarlow::KillProcess(DWORD processId)
{
    const HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    if (!process)
        return FALSE;
    const BOOL ended = TerminateProcess(process, 4);
    CloseHandle(process);
    return ended;
}

BOOL CMarlow::GetModulePath(CString& strPath)
{
    char16_t buffer[MAX_PATH + 1] = {};
    // The buffer has one element more than the size passed and starts zeroed. The path is then
    // built from the returned length, capped at MAX_PATH, so it does not depend on a terminator.
    const DWORD length = GetModuleFileName(nullptr, buffer, MAX_PATH);
    if (length == 0) {
        CString text;
        text.Format(u"GetModuleFileName failed (%d)\n", static_cast<int>(GetLastError()));
        AfxMessageBox(text);
        return FALSE;
    }
    strPath = CString(buffer, static_cast<int>(std::min<DWORD>(length, MAX_PATH)));
    return TRUE;
}
