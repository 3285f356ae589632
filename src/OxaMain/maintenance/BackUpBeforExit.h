// CBackUpBeforExit: the small modal window (dialog 384) whose worker backs the
// store up at exit (mode 2) or converts an older installation's data at the
// start (mode 1), while it shows a picture, a line of text and a progress bar.
// The opener sets the mode (and for mode 1 the folder) before DoModal.
#pragma once

#include <Widgetry/SkinButton.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/Threads.h>
#include <platform/Time.h>
#include <platform/afxwin.h>
#include <platform/kits/PictureEx.h>

#include <atomic>

class CSkinImage;

class CBackUpBeforExit : public CDialog {
public:
    enum { IDD = 384 };
    enum Mode { kUpgrade = 1, kBackup = 2 };
    static constexpr int IDC_OK_BUTTON = 1192;
    static constexpr int IDC_CLOSE_BUTTON = 1194;
    static constexpr int IDC_CANCEL_BUTTON = 1530;
    static constexpr int IDC_PROGRESS = 2678;
    static constexpr int IDC_ANIMATION = 2704;
    static constexpr UINT_PTR kUpgradeTimer = 1;

    explicit CBackUpBeforExit(CWnd* pParent = nullptr);
    ~CBackUpBeforExit() override;

    int m_nMode = 0;
    CString m_strOldDataFolder;  // mode 1: the older installation's folder
    CString m_strDbFileName;     // "data.qor"
    CppSQLite3DB m_oldDb;
    // Mode 1: TRUE once the run converted the data (or found nothing to convert); the
    // opener marks the data taken over only then, whatever ended the window.
    std::atomic<BOOL> m_bUpgraded{FALSE};
    // Mode 2: the file the backup wrote, empty when none was written.
    CString m_strWrittenBackup;

    // The backup folder: "TlmsDataBackup" under the backup root, with a trailing "\".
    static CString BackupFolder();
    // Today's daily file in that folder, or with bTimeStamped the file named to the second.
    static CString BackupFileName(const CString& strFolder, const CTime& when, BOOL bTimeStamped);
    // Deletes the exit backups ("data_*.bak") of the backup folder itself whose last
    // write lies more than 30 days before now; other files and folders stay.
    static void PurgeOldBackups(const CTime& now);
    void PurgeOldBackups();

    static UINT BackupThread(LPVOID pParam);
    // Mode 1's worker (BackUpBeforExitUpgrade.cpp): the window ends with Cancel
    // once the data are converted (or had nothing to convert); every failure
    // after the checks ends the program with exit code 0, so that the next
    // start tries again. Where the end of the program is only recorded (tests),
    // the window ends with IDABORT instead.
    static UINT UpgradeThread(LPVOID pParam);
    // The backup on the worker: service backup, copy, the registry value "path", the purge.
    void BackupOnExit();
    // The conversion of "<folder><m_strDbFileName>" into the service's store:
    // 1 when the run ended (converted, already current, or unreadable), 0 after
    // a failure that ended the program.
    BOOL UpgradeOldData(CString strFolder);

    // 0..100; -1 while the bar is hidden.
    int Progress() const { return m_nProgress.load(); }
    BOOL IsWorking() const { return m_bWorking.load(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Neither Enter nor Esc ends the window while its worker runs.
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnCloseButton();
    afx_msg void OnNothing();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnSkinPaint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutControls();
    void SetProgress(int nPercent);
    // On the GUI thread once the worker is done: the window ends with nResult.
    static void FinishWork(HWND hwnd, int nResult);
    void StartWorker(AFX_THREADPROC proc);

    CSkinButton m_btnClose;
    CSkinButton m_btnOk;
    CSkinButton m_btnCancel;
    CPictureEx m_picLoading;
    CFont m_font;
    CVantorWTS m_wts;
    CSkinImage* m_pImgBackup = nullptr;
    CString m_strWorkPath;
    CRect m_rcProgress;
    std::atomic<int> m_nProgress{-1};
    std::atomic<BOOL> m_bWorking{FALSE};
};
