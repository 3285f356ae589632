// CMVMainDlg: the start's sign-in with the saved online account. It runs on a
// worker, since the engine may be slow or unreachable; the window takes the
// account, the token and the machine id over when the worker's message comes.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"
#include "host/TextRequests.h"

#include <platform/CodePage.h>
#include <platform/SuperLog.h>

#include <json/writer.h>

CString CMVMainDlg::TokenFromLoginReply(const CString& strReply)
{
    return host::CloudLoginToken(CUtils::ParseJsonData(strReply));
}

BOOL CMVMainDlg::ExchangeCloudLogin(CString strAccount, CString strPassword, CString& strReply)
{
    const CString strAddress = host::CloudEngineAddress();
    if (strAddress.IsEmpty())
        return FALSE;
    Json::Value reply;
    if (PostEngineRequest(strAddress, host::CloudLoginRequest(strAccount, strPassword), reply) != 0)
        return FALSE;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    strReply = CString(platform::Utf8ToWide(Json::writeString(writer, reply)).c_str());
    return TRUE;
}

CMVMainDlg::CloudLoginResult CMVMainDlg::RunCloudLogin(CString strShopGuid)
{
    CloudLoginResult result;
    result.strMachineId = CUtils::GetMachineId();
    result.strMachineId.MakeLower();

    CString strAccount, strPassword;
    LoadOnlineAccount(strAccount, strPassword, 1);
    if (strAccount.IsEmpty() || strPassword.IsEmpty())
        return result;
    result.strAccount = strAccount;

    CString strReply;
    if (ExchangeCloudLogin(strAccount, strPassword, strReply))
        result.strToken = TokenFromLoginReply(strReply);
    if (!result.strToken.IsEmpty()) {
        CMVGetJsonData data;
        CString unused;
        if (!data.AccessKeyValue(1, u"sys.user.token", result.strToken, u"保存用户Token信息", unused))
            CSuperLog::WriteLog(u"保存用户Token信息失败", enLogError);
        data.GetDevice(result.strMachineId, result.strToken, strShopGuid);
    }
    // Whatever the sign-in answered; not once the window is closing.
    if (!m_bEngineStop.load())
        RegisterDevice(result.strAccount, result.strToken, strShopGuid, result.strMachineId);
    return result;
}

void CMVMainDlg::StartCloudLogin()
{
    JoinStartupWorkers();
    const HWND hWnd = m_hWnd;
    const CString strShopGuid = m_strShopGuid;
    m_cloudLoginWorker = std::thread([this, hWnd, strShopGuid] {
        CloudLoginResult result;
        try {
            result = RunCloudLogin(strShopGuid);
        } catch (...) {
            CSuperLog::WriteLog(u"云账号登录发生异常", enLogError);
        }
        {
            std::lock_guard<std::mutex> lock(m_mxCloudLogin);
            m_cloudLoginResult = result;
        }
        // A window closed meanwhile takes no message; the result then goes with the object.
        if (hWnd != nullptr)
            ::PostMessage(hWnd, WM_CLOUD_LOGIN_DONE, 0, 0);
    });
}

LRESULT CMVMainDlg::OnCloudLoginDone(WPARAM, LPARAM)
{
    CloudLoginResult result;
    {
        std::lock_guard<std::mutex> lock(m_mxCloudLogin);
        result = m_cloudLoginResult;
    }
    // The account is kept whatever the engine answered.
    if (!result.strAccount.IsEmpty())
        m_strCloudAccount = result.strAccount;
    m_strCloudToken = result.strToken;
    m_strMachineId = result.strMachineId;
    m_strClientNumber = result.strMachineId;
    return 0;
}

void CMVMainDlg::JoinStartupWorkers()
{
    // The workers' engine exchanges end at once rather than running out their limits.
    m_bEngineStop = true;
    for (std::thread* pWorker : {&m_cloudLoginWorker, &m_onlineStatusWorker}) {
        if (pWorker->joinable())
            pWorker->join();
    }
    m_bEngineStop = false;
}
