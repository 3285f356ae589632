// CStoreTestMain: the page "店铺体检" (dialog 340). It owns the check-up's items
// and its scan: a start page, then the progress, the item being judged, an
// animation and the score counting down, then the score, its grade picture and
// the count of problems; the result list below the header and the side panel on
// the right.
//
// The scan runs on a worker that judges the items one after another; it never
// touches a window: the item's name, each judgement, the progress and the end
// reach the window's thread as posted messages, and the window shows them.
//
// StoreTestMain.cpp the window, its layout and timers; StoreTestMainDraw.cpp the
// drawing; StoreTestMainScan.cpp the engine: items, last result and the scan.
#pragma once

#include "checkup/StoreTestProject.h"
#include "checkup/StoreTestRules.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinImage.h>

#include <platform/Sync.h>
#include <platform/Threads.h>
#include <platform/afxwin.h>
#include <platform/mfc/ProgressCtrl.h>

#include <atomic>
#include <memory>
#include <vector>

class CStoreTestChild;
class CStoreTestInfo;

class CStoreTestMain : public CDialog {
  public:
    enum { IDD = 340 };
    static constexpr int IDC_YOUR_SCORE = 1530;
    static constexpr int IDC_STATUS = 2547;
    static constexpr int IDC_START = 2573;
    static constexpr int IDC_SCORE_LABEL = 2575;
    static constexpr int IDC_PROGRESS = 2583;
    static constexpr int IDC_CANCEL_CHECK = 2584;
    static constexpr UINT_PTR TIMER_ANIMATION = 100;
    static constexpr UINT_PTR TIMER_DIGITS = 200;
    static constexpr UINT_PTR TIMER_RESULT = 300;
    // From the worker: wParam the position being scanned.
    static constexpr UINT WM_SCAN_ITEM = 0x0400 + 340;
    // From the worker: wParam the progress in percent.
    static constexpr UINT WM_SCAN_PROGRESS = 0x0400 + 341;
    // From the worker: the scan ended (wParam 1 when it was cancelled).
    static constexpr UINT WM_SCAN_DONE = 0x0400 + 342;
    static constexpr int kSidePanelWidth = 255;

    CStoreTestMain(CWnd* pParent = nullptr);
    ~CStoreTestMain() override;

    // ---- the engine (StoreTestMainScan.cpp) ----
    void LoadProjects();
    void LoadLastResult();
    afx_msg void OnStartCheck();
    afx_msg void OnCancelCheck();
    static UINT ScanThreadProc(LPVOID pParam);
    void RunScan();
    void SaveLastResult(int nProblems);

    // ---- the window ----
    void UpdateState();
    void DrawContent(CDC* pDC, const CRect& client);

    // ---- what the tests read ----
    StoreTestState State() const { return m_state; }
    int Score() const { return m_nScore.load(); }
    BOOL IsScanning() const { return m_bScanning.load() ? TRUE : FALSE; }
    const StoreTestProjectMap& Projects() const { return m_projects; }
    const storetest::LastCheck& LastCheckTexts() const { return m_lastCheck; }
    CString ExaminedCountText() const { return m_strExamined; }
    CString ProblemCountText() const { return m_strProblems; }
    CStoreTestChild* ResultList() const { return m_pList.get(); }
    CStoreTestInfo* SidePanel() const { return m_pInfo.get(); }
    double AnchorX() const { return m_dX; }
    const storetest::ScoreCells& DigitCellsShown() const { return m_cells; }
    int AnimationFrame() const { return m_nFrame; }
    // The scan's pause after each item and its wait on the cancel event (tests shorten them).
    void SetScanPace(DWORD dwAfterItemMs, DWORD dwCancelWaitMs)
    {
        m_dwPaceMs = dwAfterItemMs;
        m_dwCancelWaitMs = dwCancelWaitMs;
    }

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnScanItem(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScanProgress(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnScanDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

  private:
    void LoadPictures();
    void LayoutControls(int cx, int cy);
    void PlaceStartButton();
    void ShowScanControls(bool bScanning);
    void ShowFinished(bool bCancelled);
    void JoinWorker();
    void DrawStartPage(CDC& dc, const CRect& client);
    void DrawResultHeader(CDC& dc, const CRect& client);
    void DrawDigits(CDC& dc);
    int ScoreLabelWidth(CDC& dc);

    // ---- the engine's state ----
    StoreTestProjectMap m_projects;
    // The items in scan order, made at each start: the worker reads only their catalogue fields.
    std::vector<StoreTestProject*> m_scanOrder;
    std::atomic<int> m_nScore{100};
    StoreTestState m_state = NotRun;
    std::atomic<bool> m_bScanning{false};
    CEvent m_cancel{FALSE, TRUE};
    CWinThread* m_pWorker = nullptr;
    // Written by the worker before its last message, read after it is joined.
    int m_nFoundProblems = 0;
    int m_nFoundExamined = 0;
    CString m_strExamined;
    CString m_strProblems;
    storetest::LastCheck m_lastCheck;
    DWORD m_dwPaceMs = 200;
    DWORD m_dwCancelWaitMs = 50;

    // ---- controls and children ----
    CSkinBtn m_btnStart;
    CSkinBtn m_btnCancel;
    CSkinBtn m_btnStatus;
    CSkinBtn m_btnYourScore;
    CMyStatic m_lblScore;
    CProgressCtrl m_progress;
    std::unique_ptr<CStoreTestChild> m_pList;
    std::unique_ptr<CStoreTestInfo> m_pInfo;

    // ---- drawing ----
    CFont m_fontTitle;
    CFont m_fontText;
    CFont m_fontScore;
    CSkinImage m_imgStart;
    CSkinImage m_imgBackground;
    CSkinImage m_imgCancelled;
    CSkinImage m_imgGrades[3];
    CSkinImage* m_pAnimation = nullptr;
    CSkinImage* m_pDigits = nullptr;
    int m_nFrame = 1;
    storetest::ScoreCells m_cells;
    double m_dX = 130.0;
    CRect m_rcAnimation;
    CRect m_rcDigits;
};
