// The main window's road to the maker's cloud engine: one POST of an engine
// request with bounded waits, and the registration of this computer.
#include "shell/MVMainDlg.h"

#include "client/Marlow.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/ExchangeDeadline.h"

#include <platform/CodePage.h>
#include <platform/InternetSession.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace {

constexpr UINT kReadChunk = 1024;
// An engine answer is a small JSON text; a larger one is no answer.
constexpr std::size_t kMaxAnswerBytes = 8u << 20;
constexpr std::size_t kComputerNameChars = 512;

CString ComputerName()
{
    char name[kComputerNameChars + 1] = {};
    if (gethostname(name, kComputerNameChars) != 0)
        return CString();
    return CString(platform::Utf8ToWide(name));
}

} // namespace

int CMVMainDlg::PostEngineRequest(CString strAddress, CString strRequest, Json::Value& reply)
{
    DWORD service = 0;
    CString strServer;
    CString strObject;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(strAddress, service, strServer, strObject, port) ||
        (service != AFX_INET_SERVICE_HTTP && service != AFX_INET_SERVICE_HTTPS))
        return 1;

    std::string answer;
    try {
        CInternetSession session(nullptr, 1, PRE_CONFIG_INTERNET_ACCESS, nullptr, nullptr, 0);
        const DWORD dwExchangeLimit = m_dwEngineExchangeLimitMs.load();
        session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, m_dwEngineConnectLimitMs.load());
        for (DWORD option :
             {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT})
            session.SetOption(option, dwExchangeLimit);
        if (m_bEngineStop.load())
            return 1;
        host::ExchangeDeadline deadline(session, dwExchangeLimit, m_bEngineStop);
        try {
            // Certificates of an https engine are checked by the network layer.
            const DWORD secure = service == AFX_INET_SERVICE_HTTPS ? INTERNET_FLAG_SECURE : 0;
            std::unique_ptr<CHttpConnection> connection(session.GetHttpConnection(strServer, secure, port));
            std::unique_ptr<CHttpFile> file(
                connection->OpenRequest(HTTP_VERB_POST, strObject, nullptr, 1, nullptr, nullptr, secure));
            for (const char16_t* header : {u"Accept: *,*/*\r\n", u"Accept-Language: zh-cn\r\n",
                                           u"Content-Type: application/x-www-form-urlencoded\r\n"})
                file->AddRequestHeaders(header, HTTP_ADDREQ_FLAG_ADD_IF_NEW);
            std::string body = CMarlow::ToUtf8Bytes(strRequest);
            file->SendRequest(nullptr, 0, body.data(), static_cast<DWORD>(body.size()));
            char chunk[kReadChunk];
            while (UINT n = file->Read(chunk, sizeof chunk)) {
                if (answer.size() + n > kMaxAnswerBytes)
                    return 1;
                answer.append(chunk, n);
            }
        } catch (const CInternetException& e) {
            if (m_bEngineStop.load())
                return 1;
            return deadline.Expired() || e.m_dwError == ERROR_INTERNET_TIMEOUT ? 2 : 1;
        }
    } catch (const std::exception&) {
        return 1;
    }

    // A stopped exchange may end as if the answer were complete.
    if (m_bEngineStop.load())
        return 1;
    const CString strAnswer(platform::Utf8ToWide(answer));
    if (strAnswer.IsEmpty())
        return 0;
    if (!CMarlow::ParseReply(strAnswer, reply)) {
        if (!reply.isObject())
            reply = Json::Value(Json::objectValue);
        reply["errmsg"] = "json format error";
    }
    return 0;
}

void CMVMainDlg::RegisterDevice()
{
    RegisterDevice(m_strCloudAccount, m_strCloudToken, m_strShopGuid,
                   m_strMachineId.IsEmpty() ? CUtils::GetMachineId() : m_strMachineId);
}

void CMVMainDlg::RegisterDevice(CString strAccount, CString strToken, CString strShopGuid, CString strMachineId)
{
    strShopGuid.MakeLower();
    const CString strRequest = host::CloudEngineRequest(65, 1,
                                                         {{"mvusr", strAccount},
                                                          {"mvtoken", strToken},
                                                          {"guid", strShopGuid},
                                                          {"device_code", strMachineId},
                                                          {"device_name", ComputerName()},
                                                          {"remark", u"PC"}});
    Json::Value reply;
    PostEngineRequest(host::CloudEngineAddress(), strRequest, reply);
}
