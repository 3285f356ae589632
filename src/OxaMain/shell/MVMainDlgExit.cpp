// CMVMainDlg: the close button, the close request, the backup on exit, the
// clean-up in its fixed order, the stop of the local data service and the end
// of the desktop session.
#include "shell/MVMainDlg.h"

#include "billentry/BillEditDlg.h"
#include "client/LocalService.h"
#include "client/MVGetJsonData.h"
#include "client/Marlow.h"
#include "maintenance/BackUpBeforExit.h"
#include "maintenance/BackupFileCheck.h"
#include "settings/SystemLockDlg.h"
#include "shell/ExitMgsBox.h"

#include <Widgetry/MessageBox.h>
#include <platform/CRuntime.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/Threads.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/HotKeys.h>
#include <platform/ui/Shell.h>

#include <chrono>
#include <thread>

namespace {

constexpr const char16_t* kSection = u"SYSCONFIG";
constexpr UINT_PTR kTimerUnreadCount = 7;
constexpr UINT_PTR kTimerMemoReminders = 10;
constexpr int kHotKeys[] = {1792, 1793, 1810, 1811, 1812};

// A bill still being stored finishes before the program ends: the exit tries again shortly.
constexpr UINT_PTR kExitAfterSaveTimer = 0x7E01;

void ExitAfterSave(HWND hwnd, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(hwnd, id);
    if (g_pMainDlg != nullptr && g_pMainDlg->GetSafeHwnd() == hwnd)
        MainWindow()->ExitProgram(MainWindow()->m_bExitWithBackup);
}

CString ReadSetting(const char16_t* key, const char16_t* fallback, DWORD size)
{
    std::u16string buffer(size + 1, u'\0');
    ::GetPrivateProfileStringW(kSection, key, fallback, buffer.data(), size, CExitMgsBox::SettingsFile());
    return CString(buffer.c_str());
}

void WriteSetting(const char16_t* section, const char16_t* key, const CString& value)
{
    ::WritePrivateProfileStringW(section, key, value, CExitMgsBox::SettingsFile());
}

} // namespace

int CMVMainDlg::GetExitMode()
{
    return static_cast<int>(::GetPrivateProfileIntW(kSection, u"ExitMode", 0, CExitMgsBox::SettingsFile()));
}

int CMVMainDlg::GetExitValue()
{
    return static_cast<int>(::GetPrivateProfileIntW(kSection, u"ExitValue", 0, CExitMgsBox::SettingsFile()));
}

void CMVMainDlg::OnCloseButton()
{
    ClosePricePopup();
    if (GetExitValue() == 0) {
        OnClose();
        return;
    }
    if (m_bCloudSync) {
        ShowMessageBox(u"提示信息", u"云同步进行中，完成后才能退出！", 96, 0, this);
        return;
    }
    CString question;
    question.Format(u"是否确认退出%s?", kProductName);
    if (ShowMessageBox(u"退出程序", question, 32, 1, this) == 1)
        OnClose();
}

void CMVMainDlg::OnTrayExit()
{
    m_bSkipExitBox = 1;
    OnCloseButton();
}

void CMVMainDlg::OnClose()
{
    // Locked: only the forced-exit question, then no exit decision and no backup.
    if (m_bScreenLocked) {
        if (ConfirmCloseWhileLocked())
            ExitProgram(FALSE);
        return;
    }
    if (m_bQuietClose) {
        ExitProgram(FALSE);
        return;
    }
    if (!DecideExitOnClose())
        return;
    ExitProgram(TRUE);
}

// The session's end: the close runs as for WM_CLOSE; the session may end.
BOOL CMVMainDlg::OnQueryEndSession()
{
    OnClose();
    return TRUE;
}

void CMVMainDlg::ExitProgram(BOOL bBackup)
{
    if (CBillEditDlg::AnySaveRunning()) {
        m_bExitWithBackup = bBackup;
        ::SetTimer(m_hWnd, kExitAfterSaveTimer, 100, &ExitAfterSave);
        return;
    }
    if (bBackup) {
        try {
            BackupOnExitIfDue();
            SendOfflineStatus();
        } catch (...) {
        }
    }
    ExitCleanup();
}

void CMVMainDlg::BackupOnExitIfDue()
{
    m_strExitBackup.Empty();
    CString value = ReadSetting(u"IsBackupDB", u"", 255);
    if (value.IsEmpty())
        value = u"1";
    if (_wtoi(value) == 1) {
        const CString daily =
            CBackUpBeforExit::BackupFileName(CBackUpBeforExit::BackupFolder(), CTime::GetCurrentTime(), FALSE);
        if (!::PathFileExistsW(daily) || m_bForceBackup.load() != 0) {
            CBackUpBeforExit backup(nullptr);
            backup.m_nMode = CBackUpBeforExit::kBackup;
            backup.DoModal();
            m_strExitBackup = backup.m_strWrittenBackup;
        }
    }
    WriteSetting(kSection, u"IsBackupDB", value);
}

BOOL CMVMainDlg::AnyWorkerRunning()
{
    for (const shell::TimerWorker* pWorker :
         {&m_unreadTickWorker, &m_memoTickWorker, &m_lateStartWorker, &m_keepAliveWorker, &m_dailySummaryWorker})
        if (pWorker->Busy())
            return TRUE;
    return m_bUpgradeCheckBusy.load() || !m_iconDownloader.WaitIdle(0);
}

void CMVMainDlg::CloseAllChildWindows()
{
    CloseChildWindows(CString());
}

void CMVMainDlg::ExitCleanup()
{
    if (m_hSyncEvent != nullptr) {
        ::CloseHandle(m_hSyncEvent);
        m_hSyncEvent = nullptr;
    }
    UnlockUpgradeOrSync();
    // The window's state and the unread count go with the exit's last settings: one
    // replacement of the settings file, not one (each synced to the disk) per value.
    std::vector<ProfileWrite> settings{{kSection, u"AUTOMAX", m_bMaximized ? u"1" : u"0"}};
    KillTimer(kTimerUnreadCount);
    KillTimer(kTimerMemoReminders);
    if (m_nid.hWnd != nullptr)
        ::Shell_NotifyIconW(NIM_DELETE, &m_nid);
    m_nid.hWnd = nullptr;
    m_bTrayIcon = FALSE;
    settings.push_back({u"USERDATA", u"MSGCOUNT", m_strUnreadCount});
    CloseChildWindows(CString());
    CloseAllChildWindows();
    FreeWebApps();
    AddUsedHour();
    const HWND popup = ::GetLastActivePopup(m_hWnd);
    if (popup != nullptr && popup != m_hWnd && ::GetParent(popup) == m_hWnd)
        ::DestroyWindow(popup);
    for (int id : kHotKeys)
        ::UnregisterHotKey(m_hWnd, id);
    if (m_pLockDlg != nullptr) {
        if (m_pLockDlg->GetSafeHwnd() != nullptr)
            m_pLockDlg->DestroyWindow();
        delete m_pLockDlg;
        m_pLockDlg = nullptr;
    }

    const CString stopService = ReadSetting(u"IsClosetlxd", u"1", 260);
    if (stopService == u"1")
        m_bStopService = 1;
    else if (stopService == u"0")
        m_bStopService = 0;
    if (m_bStopService) {
        CMVGetJsonData data;
        if (!data.LogoutOrQuit()) {
            // The service's store and the key stay as they are.
            ::WritePrivateProfileStrings(settings, CExitMgsBox::SettingsFile());
            EndDialog(IDCANCEL);
            return;
        }
        const CString deleteStore = ReadSetting(u"IsNeedDeleteDB", u"0", 260);
        // After a migration the store goes only with a backup of this exit that opens and checks.
        if (deleteStore != u"1" || (ExitBackupHolds() && DeleteServiceStore()))
            settings.push_back({kSection, u"IsNeedDeleteDB", u"0"});
    }
    settings.push_back({kSection, u"IsClosetlxd", stopService});
    ::WritePrivateProfileStrings(settings, CExitMgsBox::SettingsFile());
    // The application object ends the program when the dialog ends.
    EndDialog(IDCANCEL);
}

BOOL CMVMainDlg::ExitBackupHolds()
{
    if (m_strExitBackup.IsEmpty()) {
        CSuperLog::WriteLog(u"退出时未写出备份，数据库保留", enLogError);
        return FALSE;
    }
    CString reason;
    if (!VerifyBackupFile(m_strExitBackup, reason)) {
        CSuperLog::WriteLog(u"退出备份校验未通过，数据库保留：" + reason, enLogError);
        return FALSE;
    }
    return TRUE;
}

BOOL CMVMainDlg::DeleteServiceStore()
{
    // The store is deleted only under a service that has let it go.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_dwServiceEndWaitMs);
    while (g_Marlow.FindProcess(g_strServiceExePath) != 0) {
        if (std::chrono::steady_clock::now() >= deadline)
            return FALSE;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const CString store = g_strWorkPath + u"\\tlxd\\data.db";
    BOOL bDeleted = TRUE;
    for (const CString& file : {store, store + u"-wal", store + u"-shm"}) {
        if (::PathFileExistsW(file) && !::DeleteFileW(file))
            bDeleted = FALSE;
    }
    return bDeleted;
}
