/*
 * Runs a page's long takeover on a second thread and carries its window work back to the page's
 * thread. The page calls Start; the thread procedure wraps its work in Run, which holds a
 * process-wide lock and turns a throw into a refusal. Each report goes through Ui as a sent
 * message, and OnUi on the page's side unpacks it and calls the page's hooks. Stop raises two
 * atomic flags and then waits, so the worker must keep asking Progress whether to go on.
 */
#include "maintenance/TakeOverWorker.h"

#include "host/MainHost.h"
#include "maintenance/LegacyPictureSeam.h"

#include <MVBLL/LockMgr.h>
#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/CppSQLite3.h>
#include <platform/LastError.h>

namespace {

// What the worker hands the page for a box.
struct Box {
    CString text;
    int icon = 96;
};

} // namespace

void CTakeOverWorker::Start(AFX_THREADPROC proc, LPVOID pParam)
{
    // The worker before has ended (its button was off while it ran); its object goes now.
    Join();
    // Cleared only after Join, so an earlier worker cannot see its stop request withdrawn.
    m_bStop = false;
    m_pWorker = AfxBeginThread(proc, pParam, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (m_pWorker == nullptr)
        return;
    // Set while the thread is still suspended: an auto-deleting thread could end and free its
    // object before Join waits on the handle and deletes it.
    m_pWorker->m_bAutoDelete = FALSE;
    m_pWorker->ResumeThread();
}

void CTakeOverWorker::Stop()
{
    // Both flags go up before the wait: m_bStop makes the next Progress answer false, and
    // m_bClosing keeps a box from opening that would hold the worker until someone answers it.
    m_bClosing = true;
    m_bStop = true;
    Join();
}

void CTakeOverWorker::Join()
{
    if (m_pWorker == nullptr)
        return;
    // On the window's thread this wait serves the worker's sent calls, so it cannot hang on them.
    ::WaitForSingleObject(m_pWorker->m_hThread, INFINITE);
    delete m_pWorker;
    m_pWorker = nullptr;
}

UINT CTakeOverWorker::Run(const std::function<UINT()>& body, const std::function<void()>& onThrow)
{
    // The destructor clears the flag on every way out. Declared before the lock guard, it is
    // destroyed after it, so the lock is already released when IsRunning turns false; time spent
    // waiting for the lock counts as running.
    struct Running {
        std::atomic<bool>& flag;
        ~Running() { flag = false; }
    } running{m_bRunning};
    m_bRunning = true;
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        return body();
    } catch (CppSQLite3Exception& e) {
        // The hook comes before the box, so its work does not wait for the user to close it.
        if (onThrow)
            onThrow();
        CString text;
        text.Format(u"Error:%s", CString(e.errorMessage()).GetString());
        return Refuse(text);
    } catch (...) {
        if (onThrow)
            onThrow();
        CString text;
        text.Format(u"Unknown Error:%d", static_cast<int>(::GetLastError()));
        return Refuse(text);
    }
}

CString CTakeOverWorker::ReadPath()
{
    CString path;
    Ui(UI_READ_PATH, reinterpret_cast<LPARAM>(&path));
    return path;
}

bool CTakeOverWorker::Progress(int nPos)
{
    Ui(UI_POS, nPos);
    return !m_bStop.load();
}

UINT CTakeOverWorker::Refuse(const CString& strText, int nIcon)
{
    if (!strText.IsEmpty()) {
        // A local is enough, because the sent message returns only after OnUi has finished with
        // the pointer.
        Box box{strText, nIcon};
        Ui(UI_BOX, reinterpret_cast<LPARAM>(&box));
    }
    Ui(UI_RESET);
    return 0;
}

UINT CTakeOverWorker::Finish()
{
    // The empty text means no box from here; the page is only reset.
    if (!oldledger::FinishTakeOver())
        return Refuse(CString());
    Ui(UI_DONE);
    return 1;
}

LRESULT CTakeOverWorker::Ui(Step step, LPARAM value)
{
    if (!::IsWindow(m_page.wnd.m_hWnd))
        return 0;
    return ::SendMessageW(m_page.wnd.m_hWnd, m_page.nMessage, static_cast<WPARAM>(step), value);
}

LRESULT CTakeOverWorker::OnUi(WPARAM wParam, LPARAM lParam)
{
    switch (static_cast<Step>(wParam)) {
    case UI_READ_PATH:
        m_page.readPath(*reinterpret_cast<CString*>(lParam));
        break;
    case UI_BEGIN:
        m_page.begin();
        break;
    case UI_POS:
        m_page.progress.SetPos(static_cast<int>(lParam));
        m_page.progress.UpdateWindow();
        break;
    case UI_RESET:
        m_page.reset();
        break;
    case UI_BOX:
        // A page that is going shows nothing more.
        if (!m_bClosing.load()) {
            const auto* pBox = reinterpret_cast<const Box*>(lParam);
            ShowMessageBox(m_page.caption, pBox->text, pBox->icon, 0, nullptr);
        }
        break;
    case UI_DONE:
        m_page.progress.SetPos(100);
        m_page.progress.UpdateWindow();
        m_page.done();
        if (m_bClosing.load())
            break;
        ShowMessageBox(m_page.caption, m_page.doneText, 16, 0, nullptr);
        // Posted: the restart tears the settings centre down, which waits for this worker.
        if (g_pMainDlg != nullptr && ::IsWindow(g_pMainDlg->m_hWnd))
            g_pMainDlg->PostMessage(WM_COMMAND, m_page.nRestartCommand, 0);
        break;
    }
    return 0;
}
