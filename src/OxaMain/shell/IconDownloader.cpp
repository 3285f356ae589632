// The icon download: the catalogue's addresses are outside input, so the file
// name is checked before anything is written and a download lands in the icon
// folder only under a checked name, once it is whole.
#include "shell/IconDownloader.h"

#include "shell/UpgradeCheck.h"

#include <Widgetry/VantorWTS.h>
#include <platform/FileSystem.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <chrono>

namespace shell {
namespace {

constexpr const char16_t* kIconExtensions[] = {u"png", u"jpg", u"jpeg", u"bmp", u"gif", u"ico"};

bool HasIconExtension(const CString& strName)
{
    const int dot = strName.ReverseFind(u'.');
    if (dot <= 0)
        return false;
    CString strExtension = strName.Mid(dot + 1);
    strExtension.MakeLower();
    for (const char16_t* known : kIconExtensions)
        if (strExtension == known)
            return true;
    return false;
}

} // namespace

CString IconFileName(const CString& strImage)
{
    const CString strName = strImage.Mid(strImage.ReverseFind(u'/') + 1);
    if (!IsPlainFileName(strName) || !HasIconExtension(strName))
        return {};
    return strName;
}

CString IconFolder(const CString& strWorkPath)
{
    return strWorkPath + u"\\skin2\\FunIcon";
}

BOOL DownloadIconInto(const CString& strFolder, const CString& strUrl, const DownloadFunction& download)
{
    const CString strName = IconFileName(strUrl);
    if (strName.IsEmpty() || !platform::IsWebAddress(strUrl.str()))
        return FALSE;
    SHCreateDirectoryEx(nullptr, strFolder, nullptr);
    const CString strTarget = strFolder + u"\\" + strName;
    const CString strTemporary = strTarget + u".download";
    DeleteFile(strTemporary);
    if (download(strUrl, strTemporary) != 1) {
        DeleteFile(strTemporary);
        return FALSE;
    }
    if (!MoveFileEx(strTemporary, strTarget, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(strTemporary);
        return FALSE;
    }
    return TRUE;
}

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
    const CString strFolder = IconFolder(strWorkPath);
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
            DownloadIconInto(item.strFolder, item.strUrl, m_download);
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
