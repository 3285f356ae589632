// CAppStoreDialog: the store page's window and the control's two events.
#include "appcentre/web/AppStoreDialog.h"

#include "appcentre/AppIcons.h"
#include "appcentre/AppStoreRules.h"
#include "appcentre/UserAppCenter.h"
#include "appcentre/UserAppList.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <Widgetry/VantorWTS.h>

#include <platform/FileSystem.h>
#include <platform/Paths.h>
#include <platform/mfc/DialogTemplate.h>

#include <unistd.h>

namespace {

// The size given to the store control here holds only until the first resize: OnSize then
// stretches it over the whole client area.
platform::DialogTemplate StoreTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page(238, 128);
    dialog.items = {
        {CAppStoreDialog::IDC_STORE, WEBBROWSER_CLASSNAME, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 10, 10, 221,
         111},
    };
    return dialog;
}

const platform::DialogTemplateRegistrar g_storeTemplate(CAppStoreDialog::IDD, StoreTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CAppStoreDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(CAppStoreDialog::WM_ICON_FETCHED, &CAppStoreDialog::OnIconFetched)
END_MESSAGE_MAP()

CAppStoreDialog::CAppStoreDialog(CWnd* pParent) : CDialog(IDD, pParent)
{
    // The template names the browser window class, so the class has to be registered before Create
    // builds the children.
    platform::kits::browser::RegisterBrowserClass();
}

CAppStoreDialog::~CAppStoreDialog()
{
    // OnDestroy joins as well; this join covers an object that is deleted without its window
    // having been destroyed.
    m_worker.Join();
}

void CAppStoreDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STORE, m_ctrlStore);
}

BOOL CAppStoreDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CMVAppStoreCtrl1::Events events;
    // Both callbacks capture this. The control that holds them is a member, so it cannot outlive
    // the dialog.
    events.installed = [this](const CString& strCode, int* pAnswer) { OnInstalledQuery(strCode, pAnswer); };
    // Queues the add and starts a fetch only when none is running. With three quick adds the first
    // starts at once; the second and third wait until OnIconFetched calls StartNextFetch.
    events.add = [this](const CString& strData, const CString& strIconAddress) {
        m_pending.push_back({strData, strIconAddress});
        if (!m_bFetching)
            StartNextFetch();
    };
    // Set before Open, so that the first call from the page already finds its callbacks.
    m_ctrlStore.SetEvents(std::move(events));
    m_ctrlStore.Open(CString(), u"2.0");
    return TRUE;
}

// Enter and Esc would end the page as a dialog.
BOOL CAppStoreDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CAppStoreDialog::OnInstalledQuery(const CString& strCode, int* pAnswer)
{
    if (pAnswer != nullptr)
        *pAnswer = userapps::IsServiceInstalled(userapps::UserAppFile(CVantorWTS().GetWorkPath(0)), strCode);
}

void CAppStoreDialog::OnAddApp(const CString& strData, const CString& strIconPath)
{
    CFuncInfo info;
    // The add comes first and does not depend on the main window; without that window only the
    // announcement is left out.
    if (appstore::AddStoreApp(CVantorWTS().GetWorkPath(0), strData, strIconPath, info) == 0 || g_pMainDlg == nullptr)
        return;
    // Sent, not posted: info lives on this stack and its address is good only until the handler
    // returns.
    if (CWnd* pCentre = g_pMainDlg->FindPage(u"应用中心"))
        pCentre->SendMessage(CUserAppCenter::WM_APP_ADDED, reinterpret_cast<WPARAM>(&info), 0);
}

void CAppStoreDialog::StartNextFetch()
{
    // Clearing the flag lets the next add event start a fetch again.
    if (m_pending.empty()) {
        m_bFetching = false;
        return;
    }
    m_bFetching = true;
    // Copied before the erase, which destroys the front element.
    const PendingAdd add = m_pending.front();
    m_pending.erase(m_pending.begin());
    // The folder name is made once per dialog and carries the process id, so two running instances
    // do not share icon files.
    if (m_strTempFolder.IsEmpty()) {
        char16_t szTemp[MAX_PATH] = {};
        GetTempPath(MAX_PATH, szTemp);
        CString strFolder;
        strFolder.Format(u"%sAppStoreIcons-%d", szTemp, static_cast<int>(getpid()));
        m_strTempFolder = strFolder;
    }
    const CString strFolder = m_strTempFolder;
    // The job runs on the worker, so it gets copies of the add and the folder and touches no
    // member. Without a file name or a successful fetch the icon path stays empty, and the app is
    // still added.
    m_worker.Start(GetSafeHwnd(), WM_ICON_FETCHED, [add, strFolder]() -> Fetched {
        Fetched fetched{add.strData, CString()};
        const CString strName = appicons::IconFileName(add.strIconAddress);
        if (strName.IsEmpty())
            return fetched;
        SHCreateDirectoryEx(nullptr, strFolder, nullptr);
        const CString strPath = strFolder + u"\\" + strName;
        if (appicons::FetchStoreIcon(add.strIconAddress, strPath) == 1)
            fetched.strIconPath = strPath;
        return fetched;
    });
}

LRESULT CAppStoreDialog::OnIconFetched(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The result is taken out before StartNextFetch uses the same worker again.
    const Fetched fetched = m_worker.Take();
    OnAddApp(fetched.strData, fetched.strIconPath);
    // The temporary icon may go only now, after OnAddApp has returned.
    if (!fetched.strIconPath.IsEmpty())
        DeleteFile(fetched.strIconPath);
    StartNextFetch();
    return 0;
}

void CAppStoreDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A resize can arrive before the control has its window.
    if (m_ctrlStore.GetSafeHwnd() != nullptr)
        m_ctrlStore.MoveWindow(CRect(0, 0, cx, cy), TRUE);
}

void CAppStoreDialog::OnPaint()
{
    OffscreenPaint paint(this); // white under the store's view
}

BOOL CAppStoreDialog::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}

void CAppStoreDialog::OnDestroy()
{
    // The worker reports to this window's handle, so it has to end before the window does.
    m_worker.Join();
    if (m_ctrlStore.GetSafeHwnd() != nullptr)
        m_ctrlStore.DestroyWindow();
    CDialog::OnDestroy();
}
