// The record through which a download reports its progress and can be stopped.
#pragma once

#include <platform/CString.h>
#include <platform/Types.h>

#include <atomic>

class CDownLoadTask {
public:
    CDownLoadTask() = default;
    // Closes the stop event when there is one.
    virtual ~CDownLoadTask();
    // The record owns its event, so it is not copied.
    CDownLoadTask(const CDownLoadTask&) = delete;
    CDownLoadTask& operator=(const CDownLoadTask&) = delete;

    // Resets the stop event (when there is one) so that a new download runs.
    void Start();
    // Signals the stop event; the download ends after its current chunk.
    void Stop();
    // Whole percent done: 0 while the total size is unknown.
    int GetPos() const;

    CString m_strUrl;        // set by the download
    CString m_strLocalPath;  // set by the download
    // Written by the downloading thread, read by GetPos on any other.
    std::atomic<DWORD> m_dwTotalSize{0};  // the Content-Length, 0 when unknown
    std::atomic<DWORD> m_dwDoneSize{0};   // bytes written so far; never reset by the library
    // A manual-reset event the owner creates; none by default.
    HANDLE m_hStopEvent = nullptr;
};
