// The icon download's worker: one at a time, the queue in order.
#include "shell/IconDownloader.h"

#include <Widgetry/VantorWTS.h>
#include <platform/SuperLog.h>

#include <chrono>

namespace shell {

IconDownloader::IconDownloader(DownloadFunction download) : m_download(std::move(download))
{
    if (!m_download)
        m_download = [](const CString& strUrl, const CString& strPath) {
            return CVantorWTS().HttpDownLoadFile(strUrl, strPath);
        };
}

IconDownloader::~IconDownloader()
{
    Stop();
}

void IconDownloader::Enqueue(const CString& strWorkPath, const CStringArray& arrUrls)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_bStopped)
        return;
    const CString strFolder = appicons::IconFolder(strWorkPath);
    for (int i = 0; i < arrUrls.GetSize(); ++i)
        m_queue.push_back({strFolder, arrUrls[i]});
    if (m_bRunning || m_queue.empty())
        return;
    // The last worker has left the queue for good: only its thread is left.
    if (m_thread.joinable())
        m_thread.join();
    m_bRunning = true;
    m_thread = std::thread([this] { Run(); });
}

void IconDownloader::Run()
{
    for (;;) {
        Item item;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_queue.empty() || m_bStopped) {
                m_bRunning = false;
                m_idle.notify_all();
                return;
            }
            item = m_queue.front();
            m_queue.pop_front();
        }
        try {
            // A failed icon stays missing; the next catalogue that lists it queues it again.
            appicons::DownloadIconInto(item.strFolder, item.strUrl, m_download);
        } catch (...) {
            CSuperLog::WriteLog(u"an app icon download failed", enLogWarning);
        }
    }
}

void IconDownloader::Stop()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_bStopped = true;
        m_queue.clear();
        worker = std::move(m_thread);
    }
    if (worker.joinable())
        worker.join();
}

bool IconDownloader::WaitIdle(unsigned nTimeoutMs)
{
    std::unique_lock<std::mutex> guard(m_lock);
    return m_idle.wait_for(guard, std::chrono::milliseconds(nTimeoutMs),
                           [this] { return !m_bRunning && m_queue.empty(); });
}

} // namespace shell
