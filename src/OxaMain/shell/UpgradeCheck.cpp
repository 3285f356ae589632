// The update check: the version file fetched on a worker, the offer made on the
// window's thread (message 2040), the updater and the signed installer started,
// and the upgrade link of the notices (message 1005).
#include "shell/UpgradeCheck.h"

#include "client/LocalService.h"
#include "shell/InstallerSignature.h"
#include "shell/MVMainDlg.h"
#include "host/TextRequests.h"
#include "shell/Versions.h"

#include <Widgetry/MessageBox.h>
#include <Widgetry/VantorWTS.h>
#include <platform/FileSystem.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <memory>

namespace {

CString TitleWith(const char16_t* suffix)
{
    return CString(CMVMainDlg::kProductName) + suffix;
}

// The updater's window, when it runs.
HWND UpdaterWindow()
{
    // Looked up by window title, so an updater that was started by some other route is found as
    // well.
    return FindWindow(nullptr, TitleWith(u"升级程序"));
}

BOOL Started(HINSTANCE result)
{
    // ShellExecute reports success as a value above 32; 2 (file not found), for example, reads as
    // FALSE.
    return reinterpret_cast<INT_PTR>(result) > 32 ? TRUE : FALSE;
}

} // namespace

CString CMVMainDlg::OwnVersion()
{
    return m_wts.GetAppVersionInfo(nullptr);
}

void CMVMainDlg::StartUpgradeCheck()
{
    // The timer is stopped before the early returns, so a call that starts no check still leaves
    // it off.
    if (GetSafeHwnd() != nullptr)
        KillTimer(ID_TIMER_UPGRADE);
    if (const HWND hUpdater = UpdaterWindow()) {
        ::SetForegroundWindow(hUpdater);
        return;
    }
    // A check still waiting on the network keeps its turn.
    if (m_bUpgradeCheckBusy.load())
        return;
    // The last run has cleared the busy flag, so this waits only for its thread to return. Without
    // the join, assigning to a still joinable std::thread would end the process.
    if (m_upgradeWorker.joinable())
        m_upgradeWorker.join();
    // The address and the text are set before the thread exists: the worker uses both without a
    // lock, which works here because no earlier run is left.
    m_strVersionFileAddress = shell::ServiceFileAddress(u"VersionFileAddress", shell::kVersionFilePath);
    m_strVersionText.Empty();
    // Raised before the thread is made. Raised afterwards, it could overwrite the reset of a very
    // quick run and block every later check.
    m_bUpgradeCheckBusy = true;
    m_upgradeWorker = std::thread([this] {
        UpgradeCheckThread(this);
        m_bUpgradeCheckBusy = false;
    });
}

UINT CMVMainDlg::UpgradeCheckThread(LPVOID pParam)
{
    if (auto* pDlg = static_cast<CMVMainDlg*>(pParam))
        pDlg->UpGradeCheckMT();
    return 0;
}

// Runs on the worker thread. The version text is posted before the ad list and the operations file
// are fetched, so the offer does not wait for those downloads.
void CMVMainDlg::UpGradeCheckMT()
{
    try {
        SendOnlineStatus(1);
        CVantorWTS wts;
        // Unconfigured: nothing is fetched and nothing offered.
        if (!m_strVersionFileAddress.IsEmpty())
            m_strVersionText = wts.HttpPostAndRespone(m_strVersionFileAddress, 0);
        const HWND hWnd = GetSafeHwnd();
        // A reply with "Error" anywhere in it counts as a failed fetch. An open window with one of
        // the two notice titles also holds the message back, so no second offer is stacked on it.
        if (!m_strVersionText.IsEmpty() && m_strVersionText.Find(u"Error") < 0 && hWnd != nullptr &&
            FindWindow(nullptr, TitleWith(u"提示")) == nullptr &&
            FindWindow(nullptr, TitleWith(u"升级提醒")) == nullptr) {
            // The message owns its copy: this thread may change its text afterwards.
            auto pCopy = std::make_unique<CString>(m_strVersionText);
            // The handler owns the copy only once the post has succeeded; after a failed post
            // pCopy still holds it and frees it.
            if (::PostMessage(hWnd, WM_UPGRADE_CHECK_DONE, reinterpret_cast<WPARAM>(pCopy.get()), 0))
                pCopy.release();
        }
        const CString strAdList = shell::ServiceFileAddress(u"AdListAddress", shell::kAdListPath);
        if (!strAdList.IsEmpty()) {
            CreateDirectory(g_strWorkPath + u"\\upgrade", nullptr);
            if (wts.HttpDownLoadFile(strAdList, g_strWorkPath + u"\\upgrade\\AdXml_new.xml") == 1)
                GetAdXmlAndPicture(u"\\upgrade\\AdXml_new.xml");
        }
        const CString strOperations = shell::ServiceFileAddress(u"OperationsFileAddress", shell::kOperationsFilePath);
        if (!strOperations.IsEmpty())
            wts.HttpDownLoadFile(strOperations, g_strWorkPath + u"\\MVOperate_temp.ini");
    } catch (...) {
        m_strVersionText.Empty();
        CSuperLog::WriteLog(u"UpGradeCheckMT() 发生异常.", enLogError);
    }
}

LRESULT CMVMainDlg::OnUpGradeCheckDone(WPARAM wParam, LPARAM /*lParam*/)
{
    // Takes over the copy released by UpGradeCheckMT, so each return below frees it, as does an
    // exception.
    const std::unique_ptr<CString> pText(reinterpret_cast<CString*>(wParam));
    if (!pText)
        return 0;
    try {
        shell::VersionNotice notice;
        if (!shell::ReadVersionNotice(*pText, notice) || notice.strNew.IsEmpty())
            return 0;
        // Not older, or a version that does not read (-99): no offer.
        const int nCompare = CompareVersion(OwnVersion(), notice.strNew);
        if (nCompare >= 0 || nCompare == -99)
            return 0;
        const CString strFileName = shell::InstallerFileName(notice);
        if (strFileName.IsEmpty()) {
            CSuperLog::WriteLog(u"升级文件名无效，不提供升级。", enLogError);
            return 0;
        }
        // A pending update leads to the installer, otherwise the updater is offered further down.
        // This branch returns on each of its paths, so one message never asks both questions.
        if (IsUpdatePending(strFileName)) {
            CString strText;
            strText.Format(u"您的%s软件需要更新！执行更新过程会关闭%s。请确认是否立即更新？", kProductName,
                           kProductName);
            if (ShowMessageBox(u"更新软件提示", strText, 96, 4, this) != 1)
                return 0;
            // Looked for again because the updater may have been started while the question stood
            // open.
            if (const HWND hUpdater = UpdaterWindow()) {
                ::SetForegroundWindow(hUpdater);
                return 0;
            }
            StartSignedInstaller(strFileName);
            return 0;
        }
        // Kept before the question is asked, so the link of the notices can still start the
        // updater after the offer has been declined.
        m_strOfferedVersionAddress = m_strVersionFileAddress;
        CString strText;
        strText.Format(u"%s最新版本:V%s  \r\n升级不会影响当前数据,并让您享受更优越性能？", kProductName,
                       shell::WithoutLastPart(notice.strNew).GetString());
        if (ShowMessageBox(u"提示信息", strText, 96, 1, this) == 1)
            StartUpdater(m_strVersionFileAddress);
    } catch (...) {
        CSuperLog::WriteLog(u"OnUpGradeCheckDone() 发生异常.", enLogError);
    }
    return 0;
}

// TRUE means the updater was launched, not that it has finished or changed anything.
BOOL CMVMainDlg::StartUpdater(CString strParameters)
{
    const CString strUpdater = g_strWorkPath + u"\\Zevedad.exe";
    if (GetFileAttributes(strUpdater) == INVALID_FILE_ATTRIBUTES) {
        ShowMessageBox(u"提示信息", u"未找到升级程序，无法在线升级。", 96, 0, this);
        return FALSE;
    }
    return Started(ShellExecute(GetSafeHwnd(), u"open", strUpdater, strParameters, nullptr, SW_SHOWNORMAL));
}

BOOL CMVMainDlg::StartSignedInstaller(CString strFileName)
{
    const CString strInstaller = g_strWorkPath + u"\\Zevedad\\" + strFileName;
    CString strKey = host::ReadSystemSetting(u"OnlineServices", u"UpdatePublicKey", u"", 256);
    strKey.Trim();
    // The name is tested first, so one with a separator or ".." never reaches the signature check
    // as a path outside the folder.
    if (!shell::IsPlainFileName(strFileName) || !shell::VerifyInstallerSignature(strInstaller, strKey)) {
        CSuperLog::WriteLog(u"升级文件未通过校验，已拒绝运行：" + strFileName, enLogError);
        ShowMessageBox(u"更新软件提示", u"升级文件未通过校验，已拒绝运行。", 48, 0, this);
        return FALSE;
    }
    // The installer starts first: the window's close ends the process. That close
    // asks nothing but still makes the day's backup.
    const int bAskBefore = m_bAskOnClose;
    m_bAskOnClose = 0;
    if (!Started(ShellExecute(GetSafeHwnd(), u"open", strInstaller, nullptr, nullptr, SW_SHOWNORMAL))) {
        // No close follows a failed start, so the flag goes back and the user's own close later
        // asks as before.
        m_bAskOnClose = bAskBefore;
        CSuperLog::WriteLog(u"升级程序启动失败：" + strFileName, enLogError);
        return FALSE;
    }
    // The close goes to the application's main window; this window stands in when there is none or
    // it has no handle.
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        pMain = this;
    // SendMessage returns only after the close has been handled. Members may be gone by then, so
    // neither this method nor its caller touches them afterwards.
    if (pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_CLOSE);
    return TRUE;
}

LRESULT CMVMainDlg::OnUpgradeLinkClicked(WPARAM wParam, LPARAM /*lParam*/)
{
    // The text is only borrowed from the sender; unlike the copy in message 2040, it is not freed
    // here.
    const auto* pLink = reinterpret_cast<const char16_t*>(wParam);
    if (pLink == nullptr || CString(pLink) != u"升级提示")
        return 0;
    if (const HWND hUpdater = UpdaterWindow()) {
        ::SetForegroundWindow(hUpdater);
        return 0;
    }
    StartUpdater(m_strOfferedVersionAddress);
    return 0;
}
