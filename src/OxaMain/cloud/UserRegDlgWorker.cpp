// CUserRegDlg: one exchange at a time on a worker. Meanwhile the dialog shows
// the wait cursor and takes no input; the answer comes back by message.
#include "cloud/UserRegDlg.h"

#include <platform/SuperLog.h>
#include <platform/ui/Cursor.h>

void CUserRegDlg::RunExchange(std::function<CString()> work, std::function<void(CString)> then)
{
    JoinWorker();
    m_bBusy = true;
    m_then = std::move(then);
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    const HWND hWnd = m_hWnd;
    m_worker = std::thread([this, hWnd, work = std::move(work)] {
        CString strResult;
        try {
            strResult = work();
        } catch (...) {
            CSuperLog::WriteLog(u"账号请求发生异常", enLogError);
        }
        {
            std::lock_guard<std::mutex> lock(m_mxResult);
            m_strResult = strResult;
        }
        ::PostMessage(hWnd, WM_EXCHANGE_DONE, 0, 0);
    });
}

LRESULT CUserRegDlg::OnExchangeDone(WPARAM, LPARAM)
{
    JoinWorker();
    CString strResult;
    {
        std::lock_guard<std::mutex> lock(m_mxResult);
        strResult = m_strResult;
    }
    m_bBusy = false;
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    std::function<void(CString)> then = std::move(m_then);
    m_then = nullptr;
    std::function<void()> after = std::move(m_afterExchange);
    m_afterExchange = nullptr;
    if (then)
        then(strResult);
    if (after && !m_bBusy && GetSafeHwnd() != nullptr)
        after();
    return 0;
}

void CUserRegDlg::JoinWorker()
{
    if (m_worker.joinable())
        m_worker.join();
}
