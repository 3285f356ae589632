/*
 * Starts the program and ends it. InitInstance sets up COM, the settings and the work folders,
 * turns away a second copy by a named mutex unless a restart is marked, then runs the main window
 * as a modal dialog in RunMainWindow. It returns FALSE on every path, since the dialog has pumped
 * the messages itself by then. ExitInstance releases COM and the skin images.
 */
#include "shell/MVMainApp.h"

#include "client/LocalService.h"
#include "client/Marlow.h"
#include "framework/FolderExists.h"
#include "framework/PopupMenuSkinner.h"
#include "shell/MVMainDlg.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>
#include <platform/Com.h>
#include <platform/Files.h>
#include <platform/Process.h>
#include <platform/Profile.h>
#include <platform/SuperLog.h>
#include <platform/Sync.h>

namespace {

CString UserSettingsFile(const CString& programFolder)
{
    return programFolder + u"UserCfg\\SysSetting.ini";
}

// Shows the window of the copy that runs already, found by its title.
void BringRunningCopyForward()
{
    HWND other = ::FindWindowW(nullptr, CMVMainApp::MainWindowTitle());
    if (other == nullptr)
        return;
    ::ShowWindow(other, SW_SHOW);
    ::SetForegroundWindow(other);
}

} // namespace

CMVMainApp::CMVMainApp() = default;

CMVMainApp::~CMVMainApp()
{
    // The mutex lives as long as a handle to it is open, so keeping this one until the end is what
    // marks the program as running.
    if (m_hInstanceMutex != nullptr)
        ::CloseHandle(m_hInstanceMutex);
}

CString CMVMainApp::MainWindowTitle()
{
    // FindWindowW compares the whole title, so BringRunningCopyForward finds a copy only if its
    // title, version text included, equals this one.
    CVantorWTS wts;
    return CString(CMVMainDlg::kProductName) + wts.GetAppVersionInfo(nullptr);
}

void CMVMainApp::GetModuleFolder(CString& strFolder)
{
    char16_t buffer[256] = {};
    ::GetModuleFileNameW(nullptr, buffer, 256);
    strFolder = buffer;
    const int slash = strFolder.ReverseFind(u'\\');
    // Keeps the trailing backslash, which UserSettingsFile relies on: C:\App\Main.exe gives
    // C:\App\, and a path without a backslash gives an empty folder.
    strFolder = slash < 0 ? CString() : strFolder.Left(slash + 1);
}

BOOL CMVMainApp::InitInstance()
{
    ::AfxEnableControlContainer();
    if (::CoInitialize(nullptr) != S_OK) {
        ShowMessageBox(u"错误", u"初始化COM支持库失败!", 64, 0, nullptr);
        ::ExitProcess(1);
        return FALSE;
    }

    CString strFolder;
    GetModuleFolder(strFolder);
    CVantorWTS wts;
    LoadLocalServiceSettings(wts.GetWorkPath(0));

    for (const char16_t* name : {u"\\UserCfg\\", u"\\pic\\"}) {
        const CString folder = g_strWorkPath + name;
        if (!FolderExists(folder.Left(folder.GetLength() - 1)))
            ::CreateDirectoryW(folder, nullptr);
    }

    const CString settings = UserSettingsFile(strFolder);
    // A RESTART of 1 skips the mutex, so the new copy may start beside one still running; the
    // value goes back to 0 below, so the mark serves one start.
    if (::GetPrivateProfileIntW(u"SYSCONFIG", u"RESTART", 0, settings) != 1) {
        m_hInstanceMutex = ::CreateMutexW(nullptr, FALSE, u"QOR_OXAMain");
        // CreateMutexW gives a valid handle for an existing mutex too; only the last error tells
        // the cases apart, so no other call may come between the two.
        if (m_hInstanceMutex != nullptr && ::GetLastError() == ERROR_ALREADY_EXISTS) {
            CSuperLog::WriteLog(u"程序已运行", 1, true);
            BringRunningCopyForward();
            return FALSE;
        }
    }
    CMVMainDlg::ClearOfflineMode();
    ::WritePrivateProfileStringW(u"SYSCONFIG", u"RESTART", u"0", settings);

    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    CPopupMenuSkinner::Instance()->SetBitmaps(images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_background.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_hot.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_sep.bmp"),
                                              images->GetItemHandle(u"\\skin2\\mainMenu\\menu_item_pup.bmp"));
    RunMainWindow();
    return FALSE;
}

void CMVMainApp::RunMainWindow()
{
    CMVMainDlg dlg;
    m_pMainWnd = &dlg;
    g_pMainDlg = &dlg;
    if (!g_Marlow.StartAtLaunch()) {
        m_pMainWnd = nullptr;
        ::ExitProcess(0);
        return;
    }
    dlg.DoModal();
    // dlg ends with this function, so the pointer must not outlive it.
    m_pMainWnd = nullptr;
    // The window is gone and the exit done: a request still out (a silent online
    // service) must not keep the process alive until its time limit.
    if (dlg.AnyWorkerRunning())
        ::ExitProcess(0);
}

int CMVMainApp::ExitInstance()
{
    // The skin engine's shutdown has nothing to end here: our windows skin themselves.
    ::CoUninitialize();
    CSkinImageMgr::DestroyInstance();
    return CWinApp::ExitInstance();
}
