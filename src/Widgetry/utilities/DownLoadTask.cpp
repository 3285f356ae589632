/*
 * Sets and resets a task's stop event, which it closes on destruction, and reports progress as a
 * whole percentage.
 */
#include <Widgetry/DownLoadTask.h>

#include <platform/Sync.h>

CDownLoadTask::~CDownLoadTask()
{
    if (m_hStopEvent != nullptr)
        CloseHandle(m_hStopEvent);
}

void CDownLoadTask::Start()
{
    if (m_hStopEvent != nullptr)
        ResetEvent(m_hStopEvent);
}

void CDownLoadTask::Stop()
{
    if (m_hStopEvent != nullptr)
        SetEvent(m_hStopEvent);
}

int CDownLoadTask::GetPos() const
{
    // Read once, so the zero test and the division use the same total.
    const DWORD total = m_dwTotalSize.load();
    if (total == 0)
        return 0;
    return static_cast<int>(100.0f * static_cast<float>(m_dwDoneSize.load()) / static_cast<float>(total));
}
