// CStoreTestMain: the engine. The items and the last result read at opening, the
// start and the cancel, the scan on its worker and the last result kept.
#include "checkup/StoreTestMain.h"

#include "checkup/StoreTestChild.h"
#include "checkup/StoreTestRequests.h"

#include <Widgetry/VantorWTS.h>

#include <platform/SuperLog.h>

void CStoreTestMain::LoadProjects()
{
    const Json::Value reply = storetest::QueryProjects();
    // With no reply the map stays as it is and nothing is logged; only rows that cannot be read
    // are.
    if (reply.isNull())
        return;
    if (!storetest::ReadProjects(reply, m_projects))
        CSuperLog::WriteLog(u"加载体检项目错误！", enLogError);
}

void CStoreTestMain::LoadLastResult()
{
    CString strValue;
    // On false the earlier m_lastCheck stays. A refused request comes back as an empty value
    // instead and gives the never-checked message.
    if (!storetest::ReadLastResult(strValue))
        return;
    m_lastCheck = storetest::ReadLastCheck(strValue, CTime::GetCurrentTime());
}

void CStoreTestMain::OnStartCheck()
{
    // The worker pointer is tested too, since it stays set until JoinWorker has waited for the
    // thread and deleted it.
    if (m_bScanning.load() || m_pWorker != nullptr)
        return;
    m_bScanning = true;
    m_nScore = 100;
    m_cells = storetest::DigitCells(100);
    SetTimer(TIMER_ANIMATION, 100, nullptr);
    SetTimer(TIMER_DIGITS, 50, nullptr);
    // The worker walks this flat list of raw pointers. The map still owns the records, so neither
    // may change while a scan runs. The positions in the posted messages are indexes into it.
    m_scanOrder.clear();
    for (auto& [sortNo, pProject] : m_projects)
        m_scanOrder.push_back(pProject.get());
    if (m_pList) {
        m_pList->ResetRows(m_projects);
        m_pList->ShowWindow(SW_SHOW);
        m_pList->SetBusy(TRUE);
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    m_state = m_state == NotRun ? Scanning : Rescanning;
    UpdateState();
    // An event still set from an earlier cancel would stop the new scan before its first item.
    m_cancel.ResetEvent();
    m_nFoundProblems = 0;
    m_nFoundExamined = 0;
    // Created suspended so that m_bAutoDelete is cleared before the thread can run. Otherwise a
    // quick scan could delete the thread object before JoinWorker uses its handle.
    m_pWorker = AfxBeginThread(&CStoreTestMain::ScanThreadProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (m_pWorker == nullptr) {
        // Without a thread no WM_SCAN_DONE would come, so the scan is closed here as a cancelled
        // one.
        OnScanDone(1, 0);
        return;
    }
    m_pWorker->m_bAutoDelete = FALSE;
    m_pWorker->ResumeThread();
}

// Only signals; the worker notices the event itself and reports through WM_SCAN_DONE, so the
// window does not wait here.
void CStoreTestMain::OnCancelCheck()
{
    if (m_bScanning.load())
        m_cancel.SetEvent();
}

UINT CStoreTestMain::ScanThreadProc(LPVOID pParam)
{
    static_cast<CStoreTestMain*>(pParam)->RunScan();
    return 0;
}

// Runs on the worker and reaches the window by posted messages. The cancel is looked for before
// each item, so one that comes during the last item still ends as a finished, saved scan.
void CStoreTestMain::RunScan()
{
    const HWND hWnd = GetSafeHwnd();
    const int n = static_cast<int>(m_scanOrder.size());
    int problems = 0;
    int examined = 0;
    bool cancelled = false;
    for (int position = 0; position < n; ++position) {
        if (::WaitForSingleObject(m_cancel, m_dwCancelWaitMs) == WAIT_OBJECT_0) {
            cancelled = true;
            break;
        }
        StoreTestProject* pProject = m_scanOrder[static_cast<size_t>(position)];
        ::PostMessage(hWnd, WM_SCAN_ITEM, static_cast<WPARAM>(position), 0);
        const int r = m_pList ? m_pList->ExamProject(pProject, position) : 0;
        if (r == 0) {
            m_nScore = storetest::ScoreAfterProblem(m_nScore.load(), pProject->Weight);
            // An item of weight 0 costs no points and counts neither as a problem nor as examined.
            if (pProject->Weight != 0.0)
                ++problems;
        }
        if (pProject->Weight != 0.0)
            ++examined;
        // The pace keeps the animation and the rows visible; a cancel cuts the pause short.
        ::WaitForSingleObject(m_cancel, m_dwPaceMs);
        ::PostMessage(hWnd, WM_SCAN_PROGRESS, static_cast<WPARAM>(storetest::ProgressPercent(position + 1, n)), 0);
    }
    if (!cancelled)
        SaveLastResult(problems);
    // Written just before the thread ends. OnScanDone reads them after JoinWorker, so they need no
    // lock.
    m_nFoundProblems = problems;
    m_nFoundExamined = examined;
    ::PostMessage(hWnd, WM_SCAN_DONE, cancelled ? 1 : 0, 0);
}

void CStoreTestMain::SaveLastResult(int nProblems)
{
    CVantorWTS wts;
    const CString strText = storetest::LastResultText(CTime::GetCurrentTime(), nProblems);
    storetest::WriteLastResult(wts.EncodeBase64(strText, strText.GetLength()));
}

// Blocks the window thread until the worker has ended. RunScan posts its messages instead of
// sending them, so it does not wait for the window in turn. Deleting the thread object falls to
// this method because auto-delete is off.
void CStoreTestMain::JoinWorker()
{
    if (m_pWorker == nullptr)
        return;
    ::WaitForSingleObject(m_pWorker->m_hThread, INFINITE);
    delete m_pWorker;
    m_pWorker = nullptr;
}

LRESULT CStoreTestMain::OnScanItem(WPARAM wParam, LPARAM)
{
    const size_t position = static_cast<size_t>(wParam);
    if (position < m_scanOrder.size())
        m_btnStatus.SetWindowText(u"当前扫描项：" + m_scanOrder[position]->Name);
    return 0;
}

LRESULT CStoreTestMain::OnScanProgress(WPARAM wParam, LPARAM)
{
    m_progress.SetPos(static_cast<int>(wParam));
    return 0;
}

LRESULT CStoreTestMain::OnScanDone(WPARAM wParam, LPARAM)
{
    JoinWorker();
    m_cells = storetest::DigitCells(m_nScore.load());
    // A cancelled scan leaves the two count texts as they were; the header does not draw them in
    // that state.
    if (wParam != 0) {
        m_state = Cancelled;
    } else {
        m_strProblems.Format(u"%d", m_nFoundProblems);
        m_strExamined.Format(u"%d", m_nFoundExamined);
        m_state = Finished;
    }
    UpdateState();
    m_bScanning = false;
    if (m_pList)
        m_pList->SetBusy(FALSE);
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    Invalidate(FALSE);
    return 0;
}
