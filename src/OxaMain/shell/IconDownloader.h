// The app icons of the catalogue, fetched in the background into
// "\skin2\FunIcon\": one worker at a time takes the addresses in queue order;
// a merge that queues while it runs only adds to its queue.
#pragma once

#include "appcentre/AppIcons.h"

#include <platform/CString.h>
#include <platform/Collections.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace shell {

// The icons' names and one download live with the app centre.
using appicons::DownloadFunction;
using appicons::DownloadIconInto;
using appicons::IconFileName;
using appicons::IconFolder;

class IconDownloader {
  public:
    // Without a function the download is CVantorWTS::HttpDownLoadFile.
    explicit IconDownloader(DownloadFunction download = {});
    IconDownloader(const IconDownloader&) = delete;
    IconDownloader& operator=(const IconDownloader&) = delete;
    // Stops and joins.
    ~IconDownloader();

    // Queues the addresses for the icon folder of that program folder and starts
    // the worker unless it runs.
    void Enqueue(const CString& strWorkPath, const CStringArray& arrUrls);
    // The running download ends, the rest of the queue is dropped, the worker joined.
    void Stop();
    // true once the queue is empty and no worker runs (within the bound).
    bool WaitIdle(unsigned nTimeoutMs);

  private:
    struct Item {
        CString strFolder;
        CString strUrl;
    };
    void Run();

    DownloadFunction m_download;
    std::mutex m_lock;
    std::condition_variable m_idle;
    std::deque<Item> m_queue;
    bool m_bRunning = false;
    bool m_bStopped = false;
    std::thread m_thread;
};

} // namespace shell
