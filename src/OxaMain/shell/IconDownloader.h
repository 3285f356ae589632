// The app icons of the catalogue, fetched in the background into
// "\skin2\FunIcon\": one worker at a time takes the addresses in queue order;
// a merge that queues while it runs only adds to its queue.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace shell {

// The icon file of an image address: the text after its last "/", and only a
// plain file name (no separator, no "..") with a picture extension (.png .jpg
// .jpeg .bmp .gif .ico); empty otherwise.
CString IconFileName(const CString& strImage);

// "<work path>\skin2\FunIcon"
CString IconFolder(const CString& strWorkPath);

// One icon: an http(s) address with a good file name is fetched into a
// temporary file of the folder and moved over "<folder>\<name>" only when
// whole. FALSE when the address is refused or the download failed.
using DownloadFunction = std::function<int(const CString& strUrl, const CString& strLocalPath)>;
BOOL DownloadIconInto(const CString& strFolder, const CString& strUrl, const DownloadFunction& download);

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
