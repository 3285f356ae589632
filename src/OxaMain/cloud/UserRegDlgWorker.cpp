// CUserRegDlg: one exchange at a time on a worker. Meanwhile the dialog shows
// the wait cursor and takes no input; the answer comes back by message.
#include "cloud/UserRegDlg.h"

#include <platform/SuperLog.h>
#include <platform/ui/Cursor.h>

void CUserRegDlg::RunExchange(std::function<CString()> work, std::function<void(CString)> then)
{
    m_worker.Join();
    m_bBusy = true;
    m_then = std::move(then);
    ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    m_worker.Start(m_hWnd, WM_EXCHANGE_DONE, [work = std::move(work)] {
        try {
            return work();
        } catch (...) {
            CSuperLog::WriteLog(u"账号请求发生异常", enLogError);
            return CString();
        }
    });
}

LRESULT CUserRegDlg::OnExchangeDone(WPARAM, LPARAM)
{
    const CString strResult = m_worker.Take();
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
