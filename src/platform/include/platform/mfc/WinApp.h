// The application object and the module-state vocabulary.
//
// The program creates its QApplication, marks the GUI thread and calls
// AfxWinMain, which runs the application object: InitInstance, then (when it
// answered TRUE) Run, the event loop, which ends with ExitInstance. Libraries
// may have application objects of their own; AfxGetApp answers the one made
// last (the program's: a library's global objects are made before the
// program's). Resources are per process here, so the module state switch of
// AFX_MANAGE_STATE changes nothing.
#pragma once

#include <platform/CString.h>
#include <platform/mfc/CmdTarget.h>
#include <platform/ui/GdiTypes.h>
#include <platform/ui/Resources.h>

class CWnd;
using HINSTANCE = void*;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // A null name is the executable's name without its folder.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    // Answers the program's exit code.
    virtual int ExitInstance();
    // The event loop until WM_QUIT; answers ExitInstance's code.
    virtual int Run();
    virtual CWnd* GetMainWnd() { return m_pMainWnd; }

    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance;

private:
    CString m_strAppName;
    int m_nExitCode = 0;  // the event loop's
};

CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
LPCTSTR AfxGetAppName();
// Not null, and the same for every module.
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
// The module that holds resource name of type: the one resource table serves
// every module, so AfxGetResourceHandle(), found or not (FindResource tells).
HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type);
// A 16-colour bitmap resource with its colours mapped to the system's. The
// program's bitmaps carry no 16-colour tables, so callers that ask only for
// those never get here: null, ERROR_RESOURCE_DATA_NOT_FOUND.
HBITMAP AfxLoadSysColorBitmap(HINSTANCE instance, HRSRC resource, BOOL mono = FALSE);

// Runs the application object (see above); -1 when there is none. The
// libraries' start-ups run first and their shut-downs after ExitInstance.
int AfxWinMain();

// A library's start-up and shut-down, run on the GUI thread when the application
// starts and ends. A library registers them from a static initialiser (either may
// be null). AfxWinMain runs them; tests and harnesses that run an application
// object themselves call AfxStartLibraryApps and AfxEndLibraryApps. Start-ups
// run in the order registered, once until the next end; shut-downs in the
// reverse order, only after a start. A library registered after the start is
// started at once.
using AFX_LIBRARY_PROC = void (*)();
void AfxRegisterLibraryStartup(AFX_LIBRARY_PROC start, AFX_LIBRARY_PROC end);
void AfxStartLibraryApps();
void AfxEndLibraryApps();

struct AFX_MODULE_STATE {
    BOOL m_bDLL = FALSE;
};
AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_MODULE_STATE* AfxGetModuleState();
AFX_MODULE_STATE* AfxGetAppModuleState();

struct AFX_MAINTAIN_STATE2 {
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

// Extension libraries: nothing to set up here.
struct AFX_EXTENSION_MODULE {
    BOOL bInitialized = FALSE;
    HINSTANCE hModule = nullptr;
};
BOOL AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HINSTANCE hModule);
void AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);
class CDynLinkLibrary : public CCmdTarget {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
};
