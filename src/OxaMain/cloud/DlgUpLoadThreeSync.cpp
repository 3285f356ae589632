// CDlgUpLoadThree: starting a synchronisation, its worker and the shop binding.
#include "cloud/DlgUpLoadThree.h"

#include "client/MVGetJsonData.h"
#include "cloud/DlgBindShop.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/GuiThread.h>
#include <platform/Threads.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace {

constexpr const char16_t* kBusyTip = u"正在进行云同步，请耐心等待！";
constexpr const char16_t* kRunningText = u"正在进行云同步，数据量较大，请耐心等候...";
constexpr const char16_t* kForcedRunningText =
    u"正在强制同步全部数据，强制同步将把本地数据强制全部同步到云端，数据量较大，请耐心等候...";
constexpr const char16_t* kDoneText = u"正在数据绑定，同步已成功，绑定已成功!";
constexpr const char16_t* kForcedDoneText = u"正在进行云端数据绑定，同步已成功，绑定已成功!";
constexpr const char16_t* kRestartText = u"门市版数据云同步成功，程序将重新启动!";
// Sent to the main window as WM_COMMAND once the restart message has been closed.
constexpr UINT kRestartCommand = 1033;

// Guards g_pictures, which SetPictureSteps replaces while a worker thread may be reading it
// through Pictures().
std::mutex g_pictureLock;
CDlgUpLoadThree::PictureSteps g_pictures;

// Returns a copy so that the lock is held only while copying, not during an upload or download.
// Each picture step takes its own copy, so functions replaced in mid-run are used from the next
// step on.
CDlgUpLoadThree::PictureSteps Pictures()
{
    std::lock_guard<std::mutex> hold(g_pictureLock);
    return g_pictures;
}

// What a worker thread is started with.
struct Job {
    bool bForced = false;
    cloudsync::SyncSteps steps;
};

} // namespace

// Members may be left empty: a missing upload counts as a success, and the other two steps are
// then skipped.
void CDlgUpLoadThree::SetPictureSteps(PictureSteps steps)
{
    std::lock_guard<std::mutex> hold(g_pictureLock);
    g_pictures = std::move(steps);
}

// Runs fn later on the GUI thread. The page is tested there and not at the call, because it can be
// closed while the call is still queued; the shared Link outlives it and shows by a null pPage
// that it has gone. Worker code reaches the page only this way.
void CDlgUpLoadThree::OnPage(const std::shared_ptr<Link>& link, std::function<void(CDlgUpLoadThree&)> fn)
{
    platform::PostToGuiThread([link, fn = std::move(fn)] {
        if (link->pPage != nullptr && link->pPage->GetSafeHwnd() != nullptr)
            fn(*link->pPage);
    });
}

// Gives a point in screen coordinates, carried in left and top; right and bottom stay 0, so the
// result is no usable area. A control with left 200 and bottom 324 gives (220, 309) for dx 20, dy
// -15 and bBottom true.
CRect CDlgUpLoadThree::AnchorOf(CWnd& control, int dx, int dy, bool bBottom)
{
    CRect rect;
    control.GetWindowRect(&rect);
    return CRect(rect.left + dx, (bBottom ? rect.bottom : rect.top) + dy, 0, 0);
}

void CDlgUpLoadThree::OnSyncNow()
{
    StartSync(false);
}

void CDlgUpLoadThree::OnForceSync()
{
    StartSync(true);
}

// Takes the main window's lock, then its flag, then starts the worker. From there RunWorker gives
// both back, and only a failed thread start undoes them here.
void CDlgUpLoadThree::StartSync(bool bForced)
{
    if (g_pMainDlg == nullptr)
        return;
    // A run is already going on: the click only shows a tip beside the control that was used.
    if (g_pMainDlg->m_bCloudSync.load() != 0) {
        CRect anchor;
        if (bForced) {
            anchor = AnchorOf(m_lnkForce, 30, -10, true);
        } else {
            m_tip.SetDirection(0);
            anchor = AnchorOf(m_btnSync, 20, -15, true);
        }
        CPoint at(anchor.left, anchor.top);
        m_tip.ShowHelpTooltip(&at, kBusyTip);
        return;
    }
    // Anything but zero means the lock was not obtained. The flag is still untouched here, so
    // there is nothing to undo.
    if (g_pMainDlg->LockUpgradeOrSync() != 0)
        return;
    // Set before the thread starts, so that the next click already meets the busy tip above.
    g_pMainDlg->m_bCloudSync = 1;
    ShowStatus(bForced ? kForcedRunningText : kRunningText);
    // The thread function takes ownership of the job through its void pointer. The steps hold the
    // shared Link and not the page, so the job may outlive the dialog.
    auto* pJob = new Job{bForced, MakeSteps(bForced, m_link)};
    if (AfxBeginThread(bForced ? &CDlgUpLoadThree::ForceSyncThread : &CDlgUpLoadThree::UploadThread, pJob) == nullptr) {
        // No thread took the job, so it is freed here and the status, flag and lock go back to
        // their idle state.
        delete pJob;
        ShowRunning(false);
        g_pMainDlg->m_bCloudSync = 0;
        g_pMainDlg->UnlockUpgradeOrSync();
    }
}

// The unique_ptr frees the job when the worker ends, on whichever path it leaves.
UINT CDlgUpLoadThree::UploadThread(LPVOID pParam)
{
    std::unique_ptr<Job> job(static_cast<Job*>(pParam));
    RunWorker(false, std::move(job->steps));
    return 0;
}

UINT CDlgUpLoadThree::ForceSyncThread(LPVOID pParam)
{
    std::unique_ptr<Job> job(static_cast<Job*>(pParam));
    RunWorker(true, std::move(job->steps));
    return 0;
}

// Worker body for both kinds of run. It blocks in RunSync, shows the result for a while, hides the
// running controls, releases the main window and last of all asks for the restart.
void CDlgUpLoadThree::RunWorker(bool bForced, cloudsync::SyncSteps steps)
{
    const cloudsync::SyncOutcome outcome = cloudsync::RunSync(steps);
    const CString text = outcome.bSucceeded ? CString(bForced ? kForcedDoneText : kDoneText) : outcome.strText;
    steps.status(text);
    // The wait is on the worker, so the window keeps responding while the result can be read. The
    // flag is still set, so a click during this time gets the busy tip.
    steps.pause(outcome.bSucceeded ? cloudsync::kSuccessShownMs : cloudsync::kFailureShownMs);
    // The time is taken after the pause, so the recorded last synchronisation is later than the
    // real end by kSuccessShownMs.
    steps.finished(outcome.bSucceeded, CTime::GetCurrentTime().Format(u"%Y-%m-%d %H:%M:%S"));
    // The flag and the lock are the main window's: they are given back even when the page has gone.
    platform::SendToGuiThread([] {
        if (g_pMainDlg != nullptr) {
            g_pMainDlg->m_bCloudSync = 0;
            g_pMainDlg->UnlockUpgradeOrSync();
        }
    });
    // Comes after the flag and the lock have been handed back, and only for a success whose
    // outcome asks for a restart.
    if (outcome.bSucceeded && outcome.bRestart)
        steps.restart();
}

// Binds the synchronisation's callbacks to the service, the picture functions and the page. They
// are called on the worker thread, so they capture by value and leave windows to closures run on
// the GUI thread.
cloudsync::SyncSteps CDlgUpLoadThree::MakeSteps(bool bForced, const std::shared_ptr<Link>& link)
{
    cloudsync::SyncSteps steps;
    steps.hasOldStockTables = [] { return CMVGetJsonData().HasOldStockTables(); };
    steps.uploadPictures = [] {
        const PictureSteps pictures = Pictures();
        // Without an upload function there is nothing to send, and TRUE lets the run go on.
        return pictures.upload ? pictures.upload() : TRUE;
    };
    steps.deleteRemovedPictures = [] {
        const PictureSteps pictures = Pictures();
        if (pictures.deleteRemoved)
            pictures.deleteRemoved();
    };
    steps.downloadPictures = [] {
        const PictureSteps pictures = Pictures();
        if (pictures.download)
            pictures.download();
    };
    // A forced run asks for SyncDataDiff, a normal one for SyncDataIncremental. The data object is
    // local to the call, so nothing is shared with other threads.
    steps.start = [bForced](Json::Value& reply) {
        CMVGetJsonData data;
        return bForced ? data.SyncDataDiff(reply) : data.SyncDataIncremental(reply);
    };
    steps.poll = [](const CString& strTaskId, Json::Value& reply) {
        return CMVGetJsonData().GetSyncTaskProgress(strTaskId, reply);
    };
    steps.pause = [](unsigned nMs) { std::this_thread::sleep_for(std::chrono::milliseconds(nMs)); };
    steps.status = [link](const CString& strText) {
        // The text is copied into the closure, because the reference may be dead by the time the
        // GUI thread gets to it.
        OnPage(link, [strText](CDlgUpLoadThree& page) { page.ShowStatus(strText); });
    };
    steps.remark = [link, bForced](const CString& strRemark) {
        OnPage(link, [strRemark, bForced](CDlgUpLoadThree& page) {
            // The remark appears beside the control that started the run: the link for a forced
            // one, the button otherwise.
            const CRect anchor = bForced ? page.AnchorOf(page.m_lnkForce, 100, -5, false)
                                         : page.AnchorOf(page.m_btnSync, 0, 10, false);
            CPoint at(anchor.left, anchor.top);
            page.m_tip.ShowHelpTooltip(&at, strRemark);
        });
    };
    steps.progress = [link](int nProgress) {
        OnPage(link, [nProgress](CDlgUpLoadThree& page) {
            // The bar and the busy picture first appear with a progress report; StartSync shows
            // only the status text. RDW_UPDATENOW paints the bar at once instead of waiting for
            // the next paint message.
            page.m_progress.SetPos(nProgress);
            page.m_progress.ShowWindow(SW_SHOW);
            page.m_picBusy.ShowWindow(SW_SHOW);
            page.m_progress.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        });
    };
    steps.finished = [link](bool bSucceeded, const CString& strNow) {
        OnPage(link, [bSucceeded, strNow](CDlgUpLoadThree& page) {
            // The controls are hidden after a failure too, but the last synchronisation time then
            // keeps its old value.
            page.ShowRunning(false);
            if (!bSucceeded)
                return;
            page.m_strLastSync = CString(u"最近一次同步时间: ") + strNow;
            page.m_lblLastSync.SetWindowText(page.m_strLastSync);
            CRect rect;
            page.m_lblLastSync.GetWindowRect(&rect);
            // GetWindowRect gives screen coordinates while InvalidateRect expects the page's own,
            // hence the conversion.
            page.ScreenToClient(&rect);
            page.InvalidateRect(&rect, TRUE);
        });
    };
    steps.restart = [] {
        platform::SendToGuiThread([] {
            if (g_pMainDlg == nullptr || g_pMainDlg->GetSafeHwnd() == nullptr)
                return;
            // The command follows only after the box returns, so the user has seen the message
            // before the restart command is handled.
            ShowMessageBox(CMainHost::kProductName, kRestartText, 16, 0, nullptr);
            g_pMainDlg->SendMessage(WM_COMMAND, kRestartCommand, 0);
        });
    };
    return steps;
}

// Showing the label again at the end also brings it back after ShowRunning(false) hid it in an
// earlier run.
void CDlgUpLoadThree::ShowStatus(const CString& strText)
{
    m_lblStatus.ShowWindow(SW_HIDE);
    m_lblStatus.SetWindowText(strText);
    m_lblStatus.ShowWindow(SW_SHOW);
}

// Used to clear the display at the end of a run or after a failed start; ShowStatus and the
// progress step turn the controls on.
void CDlgUpLoadThree::ShowRunning(bool bRunning)
{
    const int nShow = bRunning ? SW_SHOW : SW_HIDE;
    m_lblStatus.ShowWindow(nShow);
    m_progress.ShowWindow(nShow);
    m_picBusy.ShowWindow(nShow);
}

void CDlgUpLoadThree::OnBindShop()
{
    CDlgBindShop dialog(m_strNetId, this);
    if (dialog.DoModal() == IDOK) {
        // Set before SetPictureButtons, so that the buttons are updated for a bound shop. The
        // first normal synchronisation then starts by itself, unless one is already running.
        m_bBound = 1;
        SetPictureButtons();
        OnSyncNow();
    }
    Invalidate(TRUE);
}
