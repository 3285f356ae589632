// CDlgAdvancePrintMode: the order's state asked of the web order API on a
// worker, one at a time. The worker asks about a copy of the record and hands
// the copy back under the lock; the window's thread takes it over unless the
// order changed meanwhile, and switches the page.
#include "appcentre/printmode/DlgAdvancePrintMode.h"

#include "appcentre/printmode/PrintModeRules.h"

void CDlgAdvancePrintMode::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kStatusTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kStatusTimer);
    StartStatusWorker();
}

void CDlgAdvancePrintMode::StartStatusWorker()
{
    // One worker at a time: a request while one runs is answered by it.
    if (m_pStatusThread != nullptr || m_pOrder == nullptr || !printmode::IsFollowedStatus(m_pOrder->Status) ||
        m_pOrder->OrderCode.IsEmpty())
        return;
    {
        CSingleLock lock(&m_csRecord, TRUE);
        m_workOrder = *m_pOrder;
        m_nWorkResult = 0;
    }
    m_strAskedCode = m_pOrder->OrderCode;
    m_nAskedStatus = m_pOrder->Status;
    m_pStatusThread = AfxBeginThread(&CDlgAdvancePrintMode::StatusThreadProc, this, THREAD_PRIORITY_NORMAL, 0,
                                     CREATE_SUSPENDED);
    if (m_pStatusThread == nullptr)
        return;
    m_pStatusThread->m_bAutoDelete = FALSE;
    m_pStatusThread->ResumeThread();
}

UINT CDlgAdvancePrintMode::StatusThreadProc(LPVOID pParam)
{
    auto* pFrame = static_cast<CDlgAdvancePrintMode*>(pParam);
    pFrame->RefreshOrderStatus();
    ::PostMessage(pFrame->GetSafeHwnd(), WM_STATUS_DONE, 0, 0);
    return 0;
}

void CDlgAdvancePrintMode::RefreshOrderStatus()
{
    CPrinterDemoOrder order;
    {
        CSingleLock lock(&m_csRecord, TRUE);
        order = m_workOrder;
    }
    const int nResult = order.QueryRemoteOrder();
    CSingleLock lock(&m_csRecord, TRUE);
    m_workOrder = order;
    m_nWorkResult = nResult;
}

void CDlgAdvancePrintMode::JoinStatusWorker()
{
    if (m_pStatusThread == nullptr)
        return;
    // The wait serves the window's thread, so a box the worker shows cannot block it.
    WaitForSingleObject(m_pStatusThread->m_hThread, INFINITE);
    delete m_pStatusThread;
    m_pStatusThread = nullptr;
}

LRESULT CDlgAdvancePrintMode::OnStatusDone(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    JoinStatusWorker();
    CPrinterDemoOrder order;
    int nResult = 0;
    {
        CSingleLock lock(&m_csRecord, TRUE);
        order = m_workOrder;
        nResult = m_nWorkResult;
    }
    // The order was closed or reset while the worker asked: its answer is stale.
    if (m_pOrder == nullptr || m_pOrder->OrderCode != m_strAskedCode || m_pOrder->Status != m_nAskedStatus)
        return 0;
    if (nResult == 0) {
        if (m_bSilent != 1)
            printmode::Inform(u"无法更新订单状态，请重试！");
        return 0;
    }
    *m_pOrder = order;
    const int nStatus = m_pOrder->Status;
    if (nStatus < 0)
        return 0;
    if (nStatus == 5) {
        m_pOrder->Reset();
        return 0;
    }
    if (nStatus == 1 || nStatus == 2 || nStatus == 3)
        OnStepRequest(printmode::kReview, 0);
    else if (nStatus == 4)
        OnStepRequest(printmode::kFinished, 0);
    return 0;
}
