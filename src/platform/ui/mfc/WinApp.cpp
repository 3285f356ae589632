/*
 * Keeps the list of live application objects and runs the program's start and end around them.
 * Constructors add to the list and destructors remove from it under a lock; AfxGetApp returns the
 * newest entry, on which the main window, application name and AfxWinMain depend. An application
 * object must therefore exist before AfxWinMain is called. Every module shares one instance handle
 * and one module state.
 */
#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/mfc/WinApp.h>
#include <platform/mfc/Wnd.h>

#include <QCoreApplication>

#include <algorithm>
#include <mutex>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

struct Applications {
    std::mutex lock;
    std::vector<CWinApp*> live;  // in the order they were made
};

Applications& Apps()
{
    // Never deleted, so global application objects can still reach the list in their destructors
    // at program exit.
    static Applications* apps = new Applications;
    return *apps;
}

CString ProgramName()
{
    char16_t path[MAX_PATH * 4] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    CString name(path);
    // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name.
    name = name.Mid(name.ReverseFind(u'\\') + 1);
    const int dot = name.ReverseFind(u'.');
    // "tool.exe" gives "tool"; a dot in first place is kept, so the name does not become empty.
    return dot > 0 ? name.Left(dot) : name;
}

char g_instance;  // its address is the instance handle of every module

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_hInstance(AfxGetInstanceHandle())
{
    m_strAppName = lpszAppName != nullptr ? CString(lpszAppName) : ProgramName();
    // Points into m_strAppName, so changing that string later can leave this pointer invalid.
    m_pszAppName = m_strAppName.GetString();
    Applications& apps = Apps();
    std::lock_guard guard(apps.lock);
    apps.live.push_back(this);
}

CWinApp::~CWinApp()
{
    Applications& apps = Apps();
    std::lock_guard guard(apps.lock);
    apps.live.erase(std::remove(apps.live.begin(), apps.live.end(), this), apps.live.end());
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

int CWinApp::Run()
{
    // Without a Qt application object there is no event loop to run, and the exit code is 0.
    m_nExitCode = QCoreApplication::instance() != nullptr ? QCoreApplication::exec() : 0;
    return ExitInstance();
}

CWinApp* AfxGetApp()
{
    Applications& apps = Apps();
    std::lock_guard guard(apps.lock);
    return apps.live.empty() ? nullptr : apps.live.back();
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pszAppName : u"";
}

HINSTANCE AfxGetInstanceHandle()
{
    return &g_instance;
}

HINSTANCE AfxGetResourceHandle()
{
    return &g_instance;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR, LPCTSTR)
{
    return AfxGetResourceHandle();
}

HBITMAP AfxLoadSysColorBitmap(HINSTANCE, HRSRC, BOOL)
{
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
}

int AfxWinMain()
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr)
        return -1;
    AfxStartLibraryApps();
    int code = 0;
    if (!app->InitInstance()) {
        // After a failed start the main window goes first, then ExitInstance supplies the code;
        // Run is skipped.
        if (app->m_pMainWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    } else {
        code = app->Run();
    }
    // Reached on both paths, so the library applications started above are also ended after a
    // failed InitInstance.
    AfxEndLibraryApps();
    return code;
}

AFX_MODULE_STATE* AfxGetStaticModuleState()
{
    static AFX_MODULE_STATE state;
    return &state;
}

AFX_MODULE_STATE* AfxGetModuleState()
{
    return AfxGetStaticModuleState();
}

AFX_MODULE_STATE* AfxGetAppModuleState()
{
    return AfxGetStaticModuleState();
}

BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule)
{
    state.bInitialized = TRUE;
    state.hModule = hModule;
    return TRUE;
}

void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL)
{
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE&, BOOL) {}
