// CNetDiskDlg: the cloud-disk dialog (dialog 320). The shop backs its store up
// to the cloud disk and restores its newest backup from there. The sign-in,
// the listing, the backup and the restore run on a worker (m_worker); what
// they find reaches the window as posted messages, so the window never waits
// on the network and no worker touches a control.
//
// Split: NetDiskDlg.cpp the window, its paint and handlers; NetDiskDlgWork.cpp
// the lookup, the backup and the restore.
#pragma once

#include "cloud/NetDiskBackupRules.h"
#include "framework/DialogWorker.h"

#include <Widgetry/SkinBtn.h>
#include <platform/CString.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/kits/PictureEx.h>

#include <atomic>
#include <functional>

class CNetDiskDlg : public CDialog {
public:
    enum { IDD = 320 };
    static constexpr int IDC_SPARE = 1192;
    static constexpr int IDC_CLOSE = 1194;
    static constexpr int IDC_BRAND = 2443;
    static constexpr int IDC_ACCOUNT = 2444;
    static constexpr int IDC_STORAGE = 2445;
    static constexpr int IDC_WEB_DISK = 2446;
    static constexpr int IDC_REMINDER = 2447;
    static constexpr int IDC_SLOGAN = 2448;
    static constexpr int IDC_LAST_BACKUP = 2449;
    static constexpr int IDC_BACKUP = 2451;
    static constexpr int IDC_RESTORE = 2452;
    static constexpr int IDC_LOADING = 2704;
    // A worker's job ended; the window takes its outcome.
    static constexpr UINT WM_NETDISK_DONE = WM_USER + 320;
    // A worker's note while it runs (lParam: a CString* the window deletes).
    static constexpr UINT WM_NETDISK_NOTE = WM_USER + 321;

    // The cloud-disk operations the dialog uses; the client's by default, a test's own in tests.
    struct DiskOps {
        std::function<BOOL(int nKind, CString& strError)> login;
        std::function<BOOL(int nKind, const CString& strKeyword, netdiskbackup::BackupRecord& record,
                           CString& strError)>
            list;
        std::function<BOOL(int nKind, const CString& strPath, const CString& strName, CString& strFolderId,
                           CString& strFileId, CString& strError)>
            upload;
        std::function<BOOL(int nKind, const CString& strFileId, const CString& strPath, CString& strError)> download;
    };
    static DiskOps ClientDiskOps();

    // How a downloaded, checked database becomes the store: TRUE when taken
    // over; FALSE with the box text (empty: the failing request showed its
    // own). Data maintenance installs it (the shell does so at start).
    using TakeOver = std::function<BOOL(const CString& strDbPath, CString& strText)>;
    static void SetTakeOver(TakeOver takeOver);

    explicit CNetDiskDlg(CWnd* pParent = nullptr);
    ~CNetDiskDlg() override;

    // What a job leaves for the window: a box, a balloon, the two labels, the
    // worker kind after it, and whether the program restarts now.
    struct Outcome {
        enum Job { Info, Lookup, Backup, Restore } job = Info;
        bool bOk = false;
        bool bHasBackup = false;
        CString strBoxCaption;
        CString strBoxText;
        int nBoxIcon = 48;
        CString strBalloon;
        int nBalloonAt = IDC_RESTORE;
        CString strReminder;
        CString strLastBackup;
        bool bRestart = false;
    };

    // ---- the work (NetDiskDlgWork.cpp); on a worker, or a test's thread ----
    BOOL FindNewestBackup(int nKind, CString& strError);
    Outcome LoadBackupInfo();
    Outcome LookUpForRestore();
    Outcome BackupToNetDisk();
    Outcome RestoreFromNetDisk();
    // The worker's bodies of the two buttons' jobs (the window takes the outcome as WM_NETDISK_DONE).
    static Outcome BackupThread(CNetDiskDlg* pDlg) { return pDlg->BackupToNetDisk(); }
    static Outcome RestoreThread(CNetDiskDlg* pDlg) { return pDlg->RestoreFromNetDisk(); }

    // The operations, the shop's GUID, the work path and the program's title:
    // the client's and the main window's unless a test set its own before DoModal.
    DiskOps m_ops;
    CString m_strShopGuid;
    CString m_strWorkPath;
    CString m_strProgramTitle;
    // The newest backup the last lookup found.
    netdiskbackup::BackupRecord m_newest;
    // Set by a successful restore: the opener restarts the program once the dialog is gone.
    bool m_bRestartWanted = false;

    // ---- for the tests ----
    int BusyFlag() const { return m_nBusy.load(); }
    int WorkerKind() const { return m_nWorkerKind.load(); }
    CString LastBalloon() const { return m_strLastBalloon; }
    int LastBalloonControl() const { return m_nLastBalloonControl; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    afx_msg void OnBackup();
    afx_msg void OnRestore();
    afx_msg void OnCloseButton();
    afx_msg void OnOpenWebDisk();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnJobDone(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnJobNote(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetUpControls();
    void ShowSignedInLayout();
    void StartJob(Outcome::Job job);
    // Busy, the buttons off, the job on the worker.
    void BeginJob(int nWorkerKind, Outcome::Job job);
    // The backup and restore buttons on, the animation hidden.
    void ResetDialog();
    void EnableButtons(BOOL bEnable);
    void ShowBalloon(int nControl, const CString& strText);
    void ApplyLabels(const Outcome& outcome);
    // From a worker: the note is shown as a balloon at the control.
    void PostNote(int nControl, const CString& strText);

    CSkinBtn m_btnBackup;
    CSkinBtn m_btnRestore;
    CSkinBtn m_btnClose;
    CSkinBtn m_btnSpare;
    CSkinBtn m_stcReminder;
    CSkinBtn m_stcSlogan;
    CSkinBtn m_stcLastBackup;
    CSkinBtn m_stcAccount;
    CSkinBtn m_stcBrand;
    CSkinBtn m_stcStorage;
    CSkinBtn m_btnWebDisk;
    CPictureEx m_picLoading;
    CPPToolTip m_tooltip;
    HBITMAP m_hWindowBack = nullptr;
    HBITMAP m_hBanner[4] = {nullptr, nullptr, nullptr, nullptr};

    // 1 while a job runs; the worker kind: 1 a backup, 0 a restore.
    std::atomic<int> m_nBusy{0};
    std::atomic<int> m_nWorkerKind{0};
    CString m_strLastBalloon;
    int m_nLastBalloonControl = 0;
    CDialogWorker<Outcome> m_worker;
};
