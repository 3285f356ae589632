// CBackupDlg: the settings centre's backup and restore page (dialog 183): a
// local backup to a named file, a restore from a chosen file (RestoreThread)
// and the way to the network backup.
//
// Split: BackupDlg.cpp the window, layout and paint; BackupDlgBackup.cpp the
// local backup and the choosers; BackupDlgRestore.cpp the restore worker (its
// plumbing to the page in TakeOverWorker.h);
// BackupDlgScripts.cpp the update scripts on the page's connection. The rules
// without a window are in BackupRules.h.
#pragma once

#include "maintenance/TakeOverWorker.h"

#include <Widgetry/MyStatic.h>
#include <Widgetry/SkinBtn.h>
#include <Widgetry/SkinButton.h>
#include <Widgetry/SkinEdit.h>
#include <Widgetry/VantorWTS.h>
#include <platform/CString.h>
#include <platform/CppSQLite3.h>
#include <platform/afxwin.h>
#include <platform/kits/PPToolTip.h>
#include <platform/kits/PictureEx.h>
#include <platform/mfc/ProgressCtrl.h>

class CSkinImage;

class CBackupDlg : public CDialog {
public:
    enum { IDD = 183 };
    static constexpr int IDC_BACKUP_PATH = 1452;
    static constexpr int IDC_BROWSE_BACKUP = 1477;
    static constexpr int IDC_START_BACKUP = 1192;
    static constexpr int IDC_BACKUP_LOADING = 2702;
    static constexpr int IDC_BACKUP_HINT = 1751;
    static constexpr int IDC_BACKUP_ADVICE = 1752;
    static constexpr int IDC_RESTORE_PATH = 1293;
    static constexpr int IDC_BROWSE_RESTORE = 1479;
    static constexpr int IDC_START_RESTORE = 1193;
    static constexpr int IDC_RESTORE_LOADING = 2703;
    static constexpr int IDC_RESTORE_HINT = 1753;
    static constexpr int IDC_RESTORE_WARNING = 1754;
    static constexpr int IDC_PROGRESS = 2696;
    static constexpr int IDC_NETWORK_BACKUP = 2431;
    // The main window's command that forgets the remembered password and restarts.
    static constexpr UINT kRestartCommand = 1090;

    explicit CBackupDlg(CWnd* pParent = nullptr);
    ~CBackupDlg() override;
    BOOL DestroyWindow() override;

    // ---- the restore ----
    // Worker entry (the page as parameter): 1 when the store was replaced (the
    // program then restarts), 0 after every refusal or failure.
    static UINT RestoreThread(LPVOID pParam);
    BOOL IsRestoring() const { return m_restore.IsRunning(); }
    // Closing the page mid-restore: the run stops before its next step; waits for the worker.
    void StopRestore() { m_restore.Stop(); }

    // ---- the update scripts of older files, on m_db ----
    void ExecScriptFolder(CString strVersion);
    void ExecSrciptFile(CString strFilePath);

    // ---- the buttons' actions ----
    void DoLocalBackup();
    void StartRestore();
    void BrowseBackupFolder();
    void BrowseRestoreFile();
    void OnNetworkBackup();

    // The settings file of [DataBackup] PATH and BAKUPTIME.
    CString SettingsFile();

    CSkinEdit m_editBackupPath;
    CSkinButton m_btnBrowseBackup;
    CSkinButton m_btnStartBackup;
    CPictureEx m_picBackupLoading;
    CMyStatic m_stcBackupHint;
    CMyStatic m_stcBackupAdvice;
    CSkinEdit m_editRestorePath;
    CSkinButton m_btnBrowseRestore;
    CSkinButton m_btnStartRestore;
    CPictureEx m_picRestoreLoading;
    CMyStatic m_stcRestoreHint;
    CMyStatic m_stcRestoreWarning;
    CProgressCtrl m_progress;
    CSkinBtn m_btnNetworkBackup;
    CPPToolTip m_tooltip;
    // The connection the update scripts run on.
    CppSQLite3DB m_db;

    // The worker touches the page only through this sent message (a
    // CTakeOverWorker step and its value).
    static constexpr UINT WM_RESTORE_UI = WM_USER + 183;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnRestoreUi(WPARAM wParam, LPARAM lParam) { return m_restore.OnUi(wParam, lParam); }
    DECLARE_MESSAGE_MAP()

private:
    // The rows follow the page's width (done while painting, once per width).
    void LayoutRows(int nWidth);
    void DrawNetworkSection(CDC& dc);
    // A help balloon at the edit's left edge (plus 3) and top; bSelect selects its text and focuses it.
    void ShowBalloon(CSkinEdit& edit, const CString& strText, bool bSelect);

    // The restore worker's texts and its steps on this page's controls.
    CTakeOverWorker::Page RestorePage();
    // The worker's body and its parts.
    UINT RunRestore();
    UINT RestoreCurrentLayout(const CString& strPath);
    UINT RestoreOlderLayout(const CString& strPath);

    CVantorWTS m_wts;
    CFont m_fontHeading;
    CSkinImage* m_pImgBack = nullptr;
    int m_nLaidOutWidth = -1;
    // The restore worker and its steps on this page's controls.
    CTakeOverWorker m_restore;
};
