// Worker threads: CWinThread and AfxBeginThread over std::thread.
//
// The thread handle is waitable and GetExitCodeThread gives the thread
// function's result (STILL_ACTIVE while it runs). There is no TerminateThread:
// a thread is asked to stop through an event it watches.
#pragma once

#include <platform/GuiThread.h>
#include <platform/Sync.h>
#include <platform/Types.h>

using AFX_THREADPROC = UINT (*)(LPVOID);

inline constexpr DWORD CREATE_SUSPENDED = 0x00000004u;

inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

class CWinThread {
public:
    CWinThread(AFX_THREADPROC proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}
    CWinThread(const CWinThread&) = delete;
    CWinThread& operator=(const CWinThread&) = delete;
    // Closes the thread handle; the thread itself runs on if it still runs.
    virtual ~CWinThread();
    // Called when the thread function returns: deletes the object when m_bAutoDelete.
    virtual void Delete();

    // The suspend count before the call; (DWORD)-1 on failure. A thread can be held
    // only before it first runs (CREATE_SUSPENDED): SuspendThread of a running
    // thread fails.
    DWORD ResumeThread();
    DWORD SuspendThread();
    // Priorities are kept but have no effect.
    BOOL SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_nPriority; }

    operator HANDLE() const { return m_hThread; }

    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;
    // TRUE: the object deletes itself when the thread function returns, so the
    // starter must not touch it afterwards. Set FALSE (start with CREATE_SUSPENDED)
    // to wait on m_hThread and delete the object yourself.
    BOOL m_bAutoDelete = TRUE;
    AFX_THREADPROC m_pfnThreadProc;
    LPVOID m_pThreadParams;

private:
    int m_nPriority = THREAD_PRIORITY_NORMAL;
};

// Starts fn(param) on a new thread; nullptr when fn is missing or no thread can
// be made. The stack size and security attributes are ignored.
CWinThread* AfxBeginThread(AFX_THREADPROC fn, LPVOID param, int priority = THREAD_PRIORITY_NORMAL,
                           UINT stackSize = 0, DWORD flags = 0, LPSECURITY_ATTRIBUTES sa = nullptr);

BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD ResumeThread(HANDLE thread);
DWORD SuspendThread(HANDLE thread);
