// CDlgAdvancePrintMode: the frame of the print-template service (dialog 109),
// a tab page "打印模板定制" or a page of the value-added services. It holds the
// one order record its pages share, draws a strip of four steps across its
// top, shows one of five pages (intro, requirement form, review, finished
// templates, history) and follows the order's state at the web order API on a
// worker, one at a time. Pages and the worker ask for a page with message 2337.
#pragma once

#include "appcentre/printmode/PrintModePage.h"
#include "print/PrinterDemoOrder.h"

#include <platform/CString.h>
#include <platform/Sync.h>
#include <platform/Threads.h>
#include <platform/afxwin.h>

#include <vector>

class CSkinImage;

class CDlgAdvancePrintMode : public CDialog {
  public:
    enum { IDD = 109 };
    static constexpr UINT WM_STEP_REQUEST = printmode::WM_STEP_REQUEST;
    // The status worker has finished (posted).
    static constexpr UINT WM_STATUS_DONE = WM_USER + 109;
    static constexpr UINT kStatusTimer = 10;
    static constexpr int kPageCount = 5;

    explicit CDlgAdvancePrintMode(CWnd* pParent = nullptr);
    ~CDlgAdvancePrintMode() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Shows the page of a step (0 to 3), the history (4) or returns from it (5).
    void ShowStep(int nStep);
    void AddStep(const CString& strCaption, const char16_t* reached, const char16_t* notReached);
    void LayoutPages();

    // The members, in their order.
    CDialog* m_pPages[kPageCount] = {};
    CDialog* m_pCurrent = nullptr;
    CDialog* m_pPrevious = nullptr;
    int m_nStep = 0;
    int m_bHistory = 0;
    int m_bSilent = 0;
    CPrinterDemoOrder* m_pOrder = nullptr;
    struct StepItem {
        CString strCaption;
        CSkinImage* pReached = nullptr;
        CSkinImage* pNotReached = nullptr;
    };
    std::vector<StepItem> m_steps;
    CFont m_font;

    // Whether a status worker runs now.
    bool StatusWorkerRunning() const { return m_pStatusThread != nullptr; }

  protected:
    afx_msg LRESULT OnStepRequest(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStatusDone(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void DrawStepStrip(CDC& dc, const CRect& client);

  private:
    // ---- the status worker (DlgAdvancePrintModeStatus.cpp) ----
    void StartStatusWorker();
    static UINT StatusThreadProc(LPVOID pParam);
    // On the worker: the copy asked about and stored, the result kept under the lock.
    void RefreshOrderStatus();
    void JoinStatusWorker();

    CDialog* MakePage(int nStep);
    // The frame's one worker, its copy of the record and the answer.
    CWinThread* m_pStatusThread = nullptr;
    CCriticalSection m_csRecord;
    CPrinterDemoOrder m_workOrder;
    int m_nWorkResult = 0;
    CString m_strAskedCode;
    int m_nAskedStatus = 0;
};
