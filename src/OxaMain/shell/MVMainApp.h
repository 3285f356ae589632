// The application object: the process-wide settings, the single copy, the menu
// skin, the local data service and the main window's modal run.
#pragma once

#include "framework/Theme.h"

#include <platform/afxwin.h>

class CMVMainApp : public CWinApp {
public:
    CMVMainApp();
    // Lets the single-instance name go (the object lives as long as the process).
    ~CMVMainApp() override;

    // Runs the whole program; answers FALSE in every case, so the framework
    // ends the program once the main window has closed.
    BOOL InitInstance() override;
    int ExitInstance() override;

    // The running program's file name cut after its last backslash.
    void GetModuleFolder(CString& strFolder);

    // The main window's title, by which a second copy finds the first.
    static CString MainWindowTitle();

    CTheme m_theme;

protected:
    // Builds and runs the main window; a test harness may run a subclass.
    virtual void RunMainWindow();

private:
    HANDLE m_hInstanceMutex = nullptr;
};
