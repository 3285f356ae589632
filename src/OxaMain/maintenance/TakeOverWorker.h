// CTakeOverWorker: the worker of a page whose run has the service take a file
// over as the store and then restarts the program (the backup page's restore,
// the old-ledger import). The page owns one: it starts and stops the worker
// here and hands its message to OnUi. The worker touches the page only through
// that sent message, so the window calls run on the page's thread, also while
// Stop waits for the worker.
#pragma once

#include <platform/CString.h>
#include <platform/Threads.h>
#include <platform/afxwin.h>
#include <platform/mfc/ProgressCtrl.h>

#include <atomic>
#include <functional>

class CTakeOverWorker {
public:
    // The sent message's wParam; lParam is the step's value.
    enum Step { UI_READ_PATH, UI_BEGIN, UI_POS, UI_RESET, UI_BOX, UI_DONE };

    // What differs between the pages. The hooks run on the page's thread.
    struct Page {
        CWnd& wnd;
        UINT nMessage;
        CProgressCtrl& progress;
        const char16_t* caption;
        const char16_t* doneText;
        // The main window's command that restarts the program.
        UINT nRestartCommand;
        std::function<void(CString&)> readPath;
        std::function<void()> begin;
        // After a refusal or failure: the page idle again.
        std::function<void()> reset;
        // After success, once the bar is full: the page's own controls.
        std::function<void()> done;
    };

    explicit CTakeOverWorker(Page page) : m_page(std::move(page)) {}
    CTakeOverWorker(const CTakeOverWorker&) = delete;
    CTakeOverWorker& operator=(const CTakeOverWorker&) = delete;

    // ---- the page's side ----
    // A new worker on proc(pParam); the one before has ended, its object goes now.
    void Start(AFX_THREADPROC proc, LPVOID pParam);
    // Closing the page mid-run: the run stops before its next step; waits for the worker.
    void Stop();
    bool IsRunning() const { return m_bRunning.load(); }
    // The page's handler of nMessage.
    LRESULT OnUi(WPARAM wParam, LPARAM lParam);

    // ---- the worker's side ----
    // The worker's body, marked running and holding CSysBLL::m_lock (one
    // conversion at a time in the process); a throw is refused with its text,
    // after onThrow.
    UINT Run(const std::function<UINT()>& body, const std::function<void()>& onThrow = {});
    // The page's chosen file.
    CString ReadPath();
    // The bar at nPos; false once the page asked the run to stop.
    bool Progress(int nPos);
    void Begin() { Ui(UI_BEGIN); }
    // A refusal or failure: its box (icon kind 96 unless told; none for an
    // empty text), the page idle again; answers 0.
    UINT Refuse(const CString& strText, int nIcon = 96);
    // The service's takeover is finished: the success box and the restart; answers 1.
    UINT Finish();

private:
    // A sent step; nothing once the window is gone.
    LRESULT Ui(Step step, LPARAM value = 0);
    void Join();

    Page m_page;
    CWinThread* m_pWorker = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bRunning{false};
    // Set once the page's window is going: the worker's boxes are no longer shown.
    std::atomic<bool> m_bClosing{false};
};
