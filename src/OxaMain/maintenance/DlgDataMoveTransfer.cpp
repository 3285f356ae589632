// CDlgDataMove: the migration request, the transfer's worker with its polls and
// the picture upload. The worker reaches windows only by messages and calls
// carried to the window's thread; the page waits for it before it goes.
#include "maintenance/DlgDataMove.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "host/MainHost.h"
#include "host/TextRequests.h"
#include "maintenance/DlgBindTlx.h"
#include "maintenance/DlgExVip.h"
#include "maintenance/DlgManageShop.h"
#include "maintenance/DlgTips.h"
#include "maintenance/DlgVerify.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/GuiThread.h>
#include <platform/Profile.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace migration;

namespace {

std::mutex g_uploadLock;
CDlgDataMove::PictureUpload g_upload;

BOOL UploadThroughProducts(int nProductId, const CString& strPath)
{
    CDlgDataMove::PictureUpload upload;
    {
        const std::lock_guard<std::mutex> hold(g_uploadLock);
        upload = g_upload;
    }
    return upload ? upload(nProductId, strPath) : FALSE;
}

} // namespace

void CDlgDataMove::SetPictureUpload(PictureUpload upload)
{
    const std::lock_guard<std::mutex> hold(g_uploadLock);
    g_upload = std::move(upload);
}

void CDlgDataMove::InstallDefaultSeams()
{
    m_seams.readNetId = [](Json::Value& reply) { return CMVGetJsonData().ReadNetId(reply); };
    m_seams.execSql = [](const CString& strSql) {
        Json::Value reply;
        return CMVGetJsonData().ExecSql(strSql, reply);
    };
    m_seams.selectPictures = [](Json::Value& reply) {
        return CMVGetJsonData().SelectPicturesToSync(kPicturesToUpload, reply);
    };
    m_seams.uploadPicture = &UploadThroughProducts;
    m_seams.startSync = [](Json::Value& reply) { return CMVGetJsonData().SyncDataIncremental(reply); };
    m_seams.pollProgress = [](const CString& strTaskId, Json::Value& reply) {
        return CMVGetJsonData().GetTaskProgressAsPc(strTaskId, reply);
    };
    m_seams.runTips = [](CDlgTips& dialog) { return dialog.DoModal(); };
    m_seams.runVerify = [](CDlgVerify& dialog) { return dialog.DoModal(); };
    m_seams.runManageShop = [](CDlgManageShop& dialog) { return dialog.DoModal(); };
    m_seams.runBind = [](CDlgBindTlx& dialog) { return dialog.DoModal(); };
    m_seams.showResult = [](const MigrationResult& result) {
        platform::SendToGuiThread([&result] {
            CDlgExVip notice(nullptr);
            notice.SetResult(result.bTransferVip, result.strExpiredDate);
            notice.DoModal();
        });
    };
    m_seams.closeProgram = [] {
        // Posted: the close takes the settings centre down, and this page waits for its worker.
        if (g_pMainDlg != nullptr && ::IsWindow(g_pMainDlg->GetSafeHwnd()))
            g_pMainDlg->PostMessage(WM_CLOSE, 0, 0);
    };
}

MigrationResult CDlgDataMove::Result() const
{
    const std::lock_guard<std::mutex> hold(m_resultLock);
    return m_result;
}

void CDlgDataMove::RequestMigration()
{
    // A request that fails leaves no earlier request's VIP time behind.
    {
        const std::lock_guard<std::mutex> hold(m_resultLock);
        m_result = MigrationResult();
    }
    if (g_pMainDlg == nullptr)
        return;
    const CString user =
        g_pMainDlg->m_strCloudAccount.IsEmpty() ? g_pMainDlg->m_strUserId : g_pMainDlg->m_strCloudAccount;
    // Without the key shared with the service there is no signature, and no request.
    const CString signature = ShopSignature(
        g_pMainDlg->m_strShopGuid, host::ReadSystemSetting(u"OnlineServices", u"MigrationSignatureKey", u"", 256));
    if (signature.IsEmpty())
        return;
    const CString address =
        MigrationAddress(host::ReadServiceAddress(u"CloudEngineAddress"), m_strToken, user, signature);
    if (address.IsEmpty())
        return;
    Json::Value reply;
    if (g_pMainDlg->PostEngineRequest(address, CString(), reply) != 0)
        return;
    MigrationResult result;
    if (ReadMigrationReply(reply, result)) {
        const std::lock_guard<std::mutex> hold(m_resultLock);
        m_result = result;
    }
}

void CDlgDataMove::StartMigrationThread()
{
    if (g_pMainDlg != nullptr && g_pMainDlg->m_bCloudSync.load() != 0)
        return;
    if (m_bWorkerRunning.load())
        return;
    JoinWorker();
    // The shop counts as moved, and every exit backs up, only once its transfer starts.
    if (!m_seams.execSql(kSetShopMoved))
        return;
    if (g_pMainDlg != nullptr)
        g_pMainDlg->m_bForceBackup = 1;

    m_pWorker = AfxBeginThread(&CDlgDataMove::MigrationThread, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (m_pWorker == nullptr)
        return;
    m_pWorker->m_bAutoDelete = FALSE;
    m_bWorkerRunning = true;
    m_bAbandoned = false;
    m_hProcess = nullptr;
    m_dlgProcess.ResetStatus();
    // The worker begins once the progress window is up, so none of its updates is lost.
    bool bResumed = false;
    m_dlgProcess.m_onShown = [this, &bResumed] {
        m_hProcess = m_dlgProcess.GetSafeHwnd();
        bResumed = true;
        m_pWorker->ResumeThread();
    };
    m_dlgProcess.DoModal();
    m_dlgProcess.m_onShown = nullptr;
    m_hProcess = nullptr;
    if (!bResumed) {
        // No progress window: the worker ends at once without transferring anything.
        m_bAbandoned = true;
        m_pWorker->ResumeThread();
    }
}

UINT CDlgDataMove::MigrationThread(LPVOID pParam)
{
    auto* pPage = static_cast<CDlgDataMove*>(pParam);
    if (pPage == nullptr)
        return 0;
    struct Running {
        std::atomic<bool>& flag;
        ~Running() { flag = false; }
    } running{pPage->m_bWorkerRunning};
    if (!pPage->m_bAbandoned.load())
        pPage->PollMigrationProgress();
    return 0;
}

void CDlgDataMove::PollMigrationProgress()
{
    UploadProductPictures();
    SetIndicatorRunning(true);

    Json::Value reply;
    if (!m_seams.startSync(reply) && IsFailedStart(reply)) {
        EndWithFailure(kUnstable);
        return;
    }
    // A start without a task cannot be followed: it ends as a failed start.
    const CString strTaskId = JsonText(JsonMember(reply, "task_id"));
    if (strTaskId.IsEmpty()) {
        EndWithFailure(kUnstable);
        return;
    }

    int nFailures = 0;
    for (;;) {
        if (m_bClosing.load()) {
            SetIndicatorRunning(false);
            CloseProcess(IDCANCEL);
            return;
        }
        Json::Value progress;
        if (m_seams.pollProgress(strTaskId, progress)) {
            nFailures = 0;
            const int nProgress = JsonInt(JsonMember(progress, "prog"));
            if (g_pMainDlg != nullptr)
                g_pMainDlg->ShowSyncProgress(std::max(0, std::min(nProgress, 100)));
            SetProcessPosition(TransferPosition(nProgress));
            if (nProgress >= 100)
                break;
        } else if (JsonInt(JsonMember(progress, "rst")) == -1) {
            CString text;
            text.Format(kSyncRefused, JsonText(JsonMember(progress, "msg")).GetString());
            EndWithFailure(text);
            return;
        } else if (++nFailures >= kPollFailuresAllowed) {
            EndWithFailure(kUnstable);
            return;
        }
        Pause(m_seams.pollPauseMs);
    }

    SetIndicatorRunning(false);
    if (g_pMainDlg != nullptr)
        g_pMainDlg->ClearExitPrompt();
    if (!m_bClosing.load())
        m_seams.showResult(Result());
    // The exit backs the store up (an empty value counts as on) and then deletes it.
    const CString settings = g_strWorkPath + u"\\UserCfg\\SysSetting.ini";
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"IsBackupDB", u"", settings);
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"IsNeedDeleteDB", u"1", settings);
    if (!m_bClosing.load())
        m_seams.closeProgram();
}

void CDlgDataMove::UploadProductPictures()
{
    if (g_pMainDlg != nullptr) {
        // The cloud disk signs in with the session's account: the bound one stands in for a missing one.
        platform::SendToGuiThread([] {
            if (g_pMainDlg->m_strCloudAccount.IsEmpty())
                g_pMainDlg->m_strCloudAccount = g_pMainDlg->m_strBoundUser;
        });
    }
    m_dlgProcess.SetStatusText(kUploadingPictures);
    Json::Value reply;
    if (!m_seams.selectPictures(reply))
        return;
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int nProductColumn = CMVGetJsonData::GetFieldIndex(fields, u"product_id");
    const int nPathColumn = CMVGetJsonData::GetFieldIndex(fields, u"local_path");
    const Json::Value& rows = JsonMember(reply, "rows");
    const int nCount = rows.isArray() ? static_cast<int>(rows.size()) : 0;
    for (int i = 0; i < nCount && !m_bClosing.load(); ++i) {
        const Json::Value& row = rows[i];
        if (!row.isArray() || nProductColumn < 0 || nPathColumn < 0)
            continue;
        const CString path = JsonText(row.get(static_cast<Json::ArrayIndex>(nPathColumn), Json::Value()));
        if (path.IsEmpty())
            continue;
        const int nProductId = JsonInt(row.get(static_cast<Json::ArrayIndex>(nProductColumn), Json::Value()));
        // A failed upload keeps the local file; the others go on.
        m_seams.uploadPicture(nProductId, path);
        CString status;
        status.Format(kPicturesLeft, nCount - i);
        m_dlgProcess.SetStatusText(status);
        SetProcessPosition(PicturePosition(i, nCount));
    }
    m_dlgProcess.SetStatusText(kTransferring);
}

void CDlgDataMove::Pause(unsigned nMs)
{
    // Short steps: a page that goes does not wait out the pause.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMs);
    while (!m_bClosing.load() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<unsigned>(nMs, 20)));
}

void CDlgDataMove::SetProcessPosition(int nPosition)
{
    const HWND hwnd = m_hProcess.load();
    if (hwnd != nullptr && ::IsWindow(hwnd))
        ::SendMessageW(hwnd, CDlgProcess::WM_SET_PROGRESS, static_cast<WPARAM>(nPosition), 0);
}

void CDlgDataMove::CloseProcess(int nResult)
{
    const HWND hwnd = m_hProcess.load();
    if (hwnd != nullptr && ::IsWindow(hwnd))
        ::SendMessageW(hwnd, CDlgProcess::WM_CLOSE_PROCESS, static_cast<WPARAM>(nResult), 0);
}

void CDlgDataMove::SetIndicatorRunning(bool bRunning)
{
    if (g_pMainDlg == nullptr)
        return;
    if (bRunning) {
        g_pMainDlg->ShowSyncProgress(0);
        g_pMainDlg->m_bCloudSync = 1;
    } else {
        g_pMainDlg->m_bCloudSync = 0;
        g_pMainDlg->ShowSyncProgress(-1);
    }
}

void CDlgDataMove::EndWithFailure(const CString& strText)
{
    SetIndicatorRunning(false);
    SetProcessPosition(20);
    if (!m_bClosing.load()) {
        platform::SendToGuiThread([&strText] { ShowMessageBox(kCaption, strText, kInfoIcon, 0, nullptr); });
    }
    CloseProcess(IDCANCEL);
}

void CDlgDataMove::JoinWorker()
{
    if (m_pWorker == nullptr)
        return;
    // On the window's thread this wait serves the worker's carried calls, so it cannot hang on them.
    ::WaitForSingleObject(m_pWorker->m_hThread, INFINITE);
    delete m_pWorker;
    m_pWorker = nullptr;
}
