// The cloud-sync page: the bound network account, the last synchronisation and
// the shop binding; it starts the incremental or the forced synchronisation on a
// worker of its own and follows it in its status line and progress bar. While a
// synchronisation runs the main window's sync flag and its update-or-sync lock
// are held. The worker reaches the page only by calls queued to the window's
// thread, so the page may go while it runs.
#pragma once

#include "cloud/CloudSyncRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>

#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/kits/PictureEx.h>
#include <platform/kits/XImage.h>
#include <platform/mfc/ProgressCtrl.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CSkinImage;

class CDlgUpLoadThree : public CDialog {
  public:
    enum { IDD = 374 };
    static constexpr int IDC_LAST_SYNC = 2706;
    static constexpr int IDC_SYNC = 2730;
    static constexpr int IDC_FORCE = 2731;
    static constexpr int IDC_BIND = 2734;
    static constexpr int IDC_REPORTS = 2728;
    static constexpr int IDC_PROGRESS = 2678;
    static constexpr int IDC_BUSY = 2729;
    static constexpr int IDC_STATUS = 2691;
    static constexpr int IDC_AUTO_SYNC = 2705;
    static constexpr int IDC_GUIDE = 1587;
    static constexpr int IDC_CHAT = 2517;

    // The product pictures' steps of a synchronisation (the products room's),
    // installed by the main window; a step left empty does nothing and succeeds.
    struct PictureSteps {
        std::function<BOOL()> upload;
        std::function<void()> deleteRemoved;
        std::function<void()> download;
    };
    static void SetPictureSteps(PictureSteps steps);

    explicit CDlgUpLoadThree(CWnd* pParent = nullptr);
    ~CDlgUpLoadThree() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void LoadNetId();
    int LoadCloudShops();
    BOOL IsShopBound();
    CString GetLastSyncTime();
    void LayoutControls();
    void LoadDigitImages();

    void OnSyncNow();
    void OnForceSync();
    void OnBindShop();
    void OnAutoSync();

    CString m_strNetId;

  protected:
    // What a worker shares with its page: the page while its window lives.
    struct Link {
        CDlgUpLoadThree* pPage = nullptr;
    };
    // The steps a worker runs; the service's by default (tests put their own).
    virtual cloudsync::SyncSteps MakeSteps(bool bForced, const std::shared_ptr<Link>& link);
    // Runs fn with the page on the window's thread, when the page is still there.
    static void OnPage(const std::shared_ptr<Link>& link, std::function<void(CDlgUpLoadThree&)> fn);

    void StartSync(bool bForced);
    // The two workers: each gets its job (the steps) and runs the synchronisation to its ending.
    static UINT UploadThread(LPVOID pParam);
    static UINT ForceSyncThread(LPVOID pParam);
    static void RunWorker(bool bForced, cloudsync::SyncSteps steps);
    void ShowStatus(const CString& strText);
    void ShowRunning(bool bRunning);
    void SetPictureButtons();
    CRect AnchorOf(CWnd& control, int dx, int dy, bool bBottom);

    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnChat();
    afx_msg void OnReports();
    afx_msg void OnGuide();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CMyStatic m_lblLastSync;
    CSkinButton m_btnSync;
    CSkinBtn m_lnkForce;
    CSkinButton m_btnBind;
    CSkinButton m_btnReports;
    CProgressCtrl m_progress;
    CPictureEx m_picBusy;
    CMyStatic m_lblStatus;
    CGrapChexBox m_chkAutoSync;
    CSkinBtn m_btnGuide;
    CSkinBtn m_lnkChat;
    CPPToolTip m_tip;

    int m_bBound = 0;
    std::map<CString, CString> m_cloudShops;
    int m_nCloudShops = -1;
    CString m_strLastSync;
    std::vector<std::unique_ptr<CxImage>> m_digits;
    CFont m_fontStatus;
    CFont m_fontHeader;
    CSkinImage* m_pQrPicture = nullptr;
    std::shared_ptr<Link> m_link;
};
