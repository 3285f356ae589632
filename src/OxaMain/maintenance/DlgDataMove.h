// CDlgDataMove: the settings centre's migration page and wizard (dialog 398).
// The page binds the shop to a sister-product account, asks the migration
// service to take it over, then a worker uploads the local product pictures,
// has the service synchronise the shop's data and follows its progress in the
// modal CDlgProcess; CDlgExVip shows the result and the program closes.
//
// Split: DlgDataMove.cpp the page, DlgDataMoveWizard.cpp the wizard's steps and
// its cloud requests, DlgDataMoveTransfer.cpp the migration request, the worker,
// its polls and the picture upload; the rules in MigrationRules.h.
#pragma once

#include "maintenance/DlgProcess.h"
#include "maintenance/MigrationRules.h"

#include <Widgetry/GrapChexBox.h>
#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinButton.h>
#include <platform/CString.h>
#include <platform/Threads.h>
#include <platform/afxwin.h>

#include <json/value.h>

#include <atomic>
#include <functional>
#include <mutex>

class CDlgVerify;
class CDlgManageShop;
class CDlgBindTlx;
class CDlgTips;

class CDlgDataMove : public CDialog {
public:
    enum { IDD = 398 };
    static constexpr int IDC_AGREE = 2723;
    static constexpr int IDC_START = 2724;
    static constexpr int IDC_PICTURE = 2578;
    static constexpr int IDC_NOTICE = 2725;

    explicit CDlgDataMove(CWnd* pParent = nullptr);
    ~CDlgDataMove() override;
    BOOL DestroyWindow() override;

    // ---- the wizard ----
    void StartMigration();
    void RunWizardUnbound();
    void RunWizardBound();
    BOOL GetMigrateDate();
    int ListServerShops();
    void StartMigrationThread();

    // ---- the transfer ----
    void RequestMigration();
    static UINT MigrationThread(LPVOID pParam);
    void PollMigrationProgress();
    void UploadProductPictures();

    // The product pictures' upload (product id, local file), installed by the
    // main window: the products live in a room above this one.
    using PictureUpload = std::function<BOOL(int, const CString&)>;
    static void SetPictureUpload(PictureUpload upload);

    // Where the wizard and the worker go: the local data service, the dialogs
    // and the main window by default. A test replaces single members.
    struct Seams {
        std::function<BOOL(Json::Value&)> readNetId;
        std::function<BOOL(const CString&)> execSql;
        std::function<BOOL(Json::Value&)> selectPictures;
        std::function<BOOL(int, const CString&)> uploadPicture;
        std::function<BOOL(Json::Value&)> startSync;
        std::function<BOOL(const CString&, Json::Value&)> pollProgress;
        std::function<INT_PTR(CDlgTips&)> runTips;
        std::function<INT_PTR(CDlgVerify&)> runVerify;
        std::function<INT_PTR(CDlgManageShop&)> runManageShop;
        std::function<INT_PTR(CDlgBindTlx&)> runBind;
        // The result notice, shown on the window's thread.
        std::function<void(const migration::MigrationResult&)> showResult;
        // The main window's close after a transfer.
        std::function<void()> closeProgram;
        unsigned pollPauseMs = migration::kPollPauseMs;
    };
    Seams m_seams;

    // ---- the wizard's state (kept between runs of the page) ----
    CString m_strNetId;
    int m_nShopCount = 0;
    CString m_strToken;
    // Written by RequestMigration on the window's thread, read by the worker after the progress window closed.
    migration::MigrationResult Result() const;
    CDlgProcess m_dlgProcess;

    BOOL IsTransferRunning() const { return m_bWorkerRunning.load(); }

    CGrapChexBox m_chkAgree;
    CSkinButton m_btnStart;
    CStatic m_picMain;
    CMyStatic m_stcNotice;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnAgreeClicked();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void InstallDefaultSeams();
    // The worker's helpers: the progress window's position and close, the indicator and its flag.
    void SetProcessPosition(int nPosition);
    void CloseProcess(int nResult);
    void EndWithFailure(const CString& strText);
    void SetIndicatorRunning(bool bRunning);
    // Waits on the worker, ended early when the page goes.
    void Pause(unsigned nMs);
    void JoinWorker();

    mutable std::mutex m_resultLock;
    migration::MigrationResult m_result;
    HBITMAP m_hMainPicture = nullptr;
    CWinThread* m_pWorker = nullptr;
    std::atomic<bool> m_bWorkerRunning{false};
    // Set once the page's window is going: the worker shows nothing more.
    std::atomic<bool> m_bClosing{false};
    // The progress window never came up: the worker ends without doing anything.
    std::atomic<bool> m_bAbandoned{false};
    // The progress window while it is up (the worker's messages go there).
    std::atomic<HWND> m_hProcess{nullptr};
};
