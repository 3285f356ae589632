// CSystemInfoDlg: the cost recalculation. A worker starts the service's task
// and follows its progress on the bar; it touches the page only through sent
// messages, so its window calls run on the page's thread, also while the
// page's destruction waits for it to end.
#include "settings/SystemInfoDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

namespace {

CSystemInfoDlg::RecalcSource ServiceSource()
{
    CSystemInfoDlg::RecalcSource source;
    source.start = [](Json::Value& reply) { return CMVGetJsonData().RecalcAllProducts(reply); };
    source.progress = [](const CString& strTaskId, Json::Value& reply) {
        return CMVGetJsonData().GetSyncTaskProgress(strTaskId, reply);
    };
    return source;
}

} // namespace

int CSystemInfoDlg::RecalcDoneCount(const CString& strRemark)
{
    if (strRemark.Find(u':') >= 0)
        return 1;
    return _wtoi(strRemark);
}

void CSystemInfoDlg::SetRecalcSource(RecalcSource source, DWORD dwPollMs)
{
    m_recalcSource = std::move(source);
    m_dwPollMs = dwPollMs;
}

void CSystemInfoDlg::OnRecalcCost()
{
    if (m_bRecalcRunning.load() || m_bClosing.load())
        return;
    // The worker before has ended; its object goes now.
    if (m_pRecalcThread != nullptr) {
        WaitForSingleObject(m_pRecalcThread->m_hThread, INFINITE);
        delete m_pRecalcThread;
        m_pRecalcThread = nullptr;
    }
    if (!m_recalcSource.start)
        m_recalcSource = ServiceSource();
    ResetEvent(m_hRecalcStop);
    m_bRecalcRunning = true;
    m_pRecalcThread = AfxBeginThread(&CSystemInfoDlg::RecalcCostThread, this, THREAD_PRIORITY_NORMAL, 0,
                                     CREATE_SUSPENDED);
    if (m_pRecalcThread == nullptr) {
        m_bRecalcRunning = false;
        return;
    }
    m_pRecalcThread->m_bAutoDelete = FALSE;
    m_pRecalcThread->ResumeThread();
}

UINT CSystemInfoDlg::RecalcCostThread(LPVOID pParam)
{
    return static_cast<CSystemInfoDlg*>(pParam)->RunRecalc();
}

UINT CSystemInfoDlg::RunRecalc()
{
    struct Running {
        std::atomic<bool>& flag;
        ~Running() { flag = false; }
    } running{m_bRecalcRunning};
    // True when the page asked the worker to stop during the wait.
    auto stopped = [this](DWORD ms) { return WaitForSingleObject(m_hRecalcStop, ms) == WAIT_OBJECT_0; };

    RecalcUi(RECALC_BEGIN);
    Json::Value reply;
    if (!m_recalcSource.start(reply)) {
        RecalcUi(RECALC_IDLE);
        return 0;
    }
    const CString taskId = JsonText(JsonMember(reply, "task_id"));
    const int qty = JsonInt(JsonMember(reply, "qty"));
    if (!taskId.IsEmpty() && qty > 0) {
        RecalcUi(RECALC_RANGE, qty);
        int done = 0;
        while (done != qty) {
            if (stopped(0))
                return 0;
            Json::Value progress;
            // A failed poll (the task failed, the service is gone) ends the run; the task is not cancelled.
            if (!m_recalcSource.progress(taskId, progress)) {
                RecalcUi(RECALC_IDLE);
                return 0;
            }
            if (!progress.isNull()) {
                done = RecalcDoneCount(JsonText(JsonMember(progress, "remark")));
                RecalcUi(RECALC_POS, done);
                if (done == qty)
                    break;
            }
            if (stopped(m_dwPollMs))
                return 0;
        }
    }
    if (stopped(m_dwPollMs))
        return 0;
    RecalcUi(RECALC_IDLE);
    // The box is shown on the page's thread, so that ending the worker never waits for it.
    PostMessage(WM_RECALC_DONE);
    return 0;
}

void CSystemInfoDlg::RecalcUi(RecalcStep step, int nValue)
{
    if (::IsWindow(m_hWnd))
        ::SendMessageW(m_hWnd, WM_RECALC_UI, static_cast<WPARAM>(step), static_cast<LPARAM>(nValue));
}

LRESULT CSystemInfoDlg::OnRecalcUi(WPARAM wParam, LPARAM lParam)
{
    if (m_bClosing.load())
        return 0;
    const int value = static_cast<int>(lParam);
    switch (static_cast<RecalcStep>(wParam)) {
    case RECALC_BEGIN:
        m_barRecalc.SetPos(0);
        m_barRecalc.ShowWindow(m_nMode == MODE_OPTIONS ? SW_SHOW : SW_HIDE);
        m_btnRecalc.EnableWindow(FALSE);
        break;
    case RECALC_RANGE:
        m_barRecalc.SetRange32(0, value);
        break;
    case RECALC_POS:
        m_barRecalc.SetPos(value);
        m_barRecalc.UpdateWindow();
        break;
    case RECALC_IDLE:
        m_barRecalc.ShowWindow(SW_HIDE);
        m_btnRecalc.EnableWindow(TRUE);
        break;
    }
    return 0;
}

LRESULT CSystemInfoDlg::OnRecalcDone(WPARAM, LPARAM)
{
    if (!m_bClosing.load())
        ShowMessageBox(u"岚舟青禾门市版", u"利润成本全部重新核算成功!", 16, 0, nullptr);
    return 0;
}

void CSystemInfoDlg::StopRecalcWorker()
{
    m_bClosing = true;
    if (m_pRecalcThread == nullptr)
        return;
    if (m_hRecalcStop)
        SetEvent(m_hRecalcStop);
    // On the window's thread this wait serves the worker's sent calls, so it cannot hang on them.
    WaitForSingleObject(m_pRecalcThread->m_hThread, INFINITE);
    delete m_pRecalcThread;
    m_pRecalcThread = nullptr;
}
