/*
 * Holds two child pages in one frame and shows one of them at a time. OnInitDialog chooses the
 * first page by whether a net id can be read, and OnSwitchPage later moves on to the cloud-sync
 * page. Both only set m_hCurrent; ShowCurrentPage then hides the old page, fits the new one to the
 * client area and records it in m_hShown. The Ensure methods create a page the first time it is
 * needed and return the same one afterwards.
 */
#include "cloud/DlgUpLoadMain.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "cloud/CloudSyncRules.h"
#include "cloud/DlgUpLoadOne.h"
#include "cloud/DlgUpLoadThree.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"

namespace {

platform::DialogTemplate ContainerTemplate()
{
    platform::DialogTemplate dialog = pagetemplate::Page();
    dialog.cx = 500;
    dialog.cy = 300;
    return dialog;
}

const platform::DialogTemplateRegistrar g_containerTemplate(CDlgUpLoadMain::IDD, ContainerTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CDlgUpLoadMain, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(CDlgUpLoadMain::WM_SWITCH_PAGE, &CDlgUpLoadMain::OnSwitchPage)
END_MESSAGE_MAP()

CDlgUpLoadMain::CDlgUpLoadMain(CWnd* pParent) : CDialog(IDD, pParent) {}

// The pages' windows went with the container's as its children.
CDlgUpLoadMain::~CDlgUpLoadMain() = default;

void CDlgUpLoadMain::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

// A key message picked out by IsClosingKey is reported as handled, so it does not reach CDialog's
// keyboard handling, where Enter and Escape turn into IDOK and IDCANCEL.
BOOL CDlgUpLoadMain::PreTranslateMessage(MSG* pMsg)
{
    return cloudsync::IsClosingKey(pMsg) ? TRUE : CDialog::PreTranslateMessage(pMsg);
}

BOOL CDlgUpLoadMain::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString netId;
    Json::Value reply;
    // A failed read or a null reply leaves netId empty and so leads to the account page.
    if (CMVGetJsonData().ReadNetId(reply) && !reply.isNull())
        netId = JsonText(JsonMember(reply, "netid"));
    CWnd* pPage = nullptr;
    if (!netId.IsEmpty())
        pPage = EnsureCloudSyncPage();
    else
        pPage = EnsureAccountPage();
    // When the page could not be created, m_hCurrent stays null, ShowCurrentPage returns at once
    // and the container opens without a page.
    m_hCurrent = pPage != nullptr ? pPage->GetSafeHwnd() : nullptr;
    m_hShown = nullptr;
    ShowCurrentPage();
    return TRUE;
}

CDlgUpLoadThree* CDlgUpLoadMain::EnsureCloudSyncPage()
{
    if (!m_pCloudSync) {
        auto page = std::make_unique<CDlgUpLoadThree>();
        if (!page->Create(CDlgUpLoadThree::IDD, this))
            return nullptr;
        // The member is filled only after Create has succeeded, so a failed attempt leaves it null
        // and the next call tries again.
        m_pCloudSync = std::move(page);
    }
    return m_pCloudSync.get();
}

CDlgUpLoadOne* CDlgUpLoadMain::EnsureAccountPage()
{
    if (!m_pAccount) {
        auto page = std::make_unique<CDlgUpLoadOne>();
        if (!page->Create(CDlgUpLoadOne::IDD, this))
            return nullptr;
        m_pAccount = std::move(page);
    }
    return m_pAccount.get();
}

void CDlgUpLoadMain::ShowCurrentPage()
{
    if (m_hCurrent == nullptr || m_hCurrent == m_hShown)
        return;
    if (m_hShown != nullptr)
        ::ShowWindow(m_hShown, SW_HIDE);
    CRect client;
    GetClientRect(&client);
    ::MoveWindow(m_hCurrent, client.left, client.top, client.Width(), client.Height(), TRUE);
    ::ShowWindow(m_hCurrent, SW_SHOW);
    m_hShown = m_hCurrent;
}

void CDlgUpLoadMain::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is still being created, before a page has been chosen.
    if (m_hCurrent != nullptr)
        ::MoveWindow(m_hCurrent, 0, 0, cx, cy, TRUE);
}

BOOL CDlgUpLoadMain::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgUpLoadMain::OnPaint()
{
    OffscreenPaint paint(this);
}

LRESULT CDlgUpLoadMain::OnSwitchPage(WPARAM wParam, LPARAM lParam)
{
    // The text is copied because lParam points to a CString that belongs to the sender.
    CString text;
    if (lParam != 0)
        text = *reinterpret_cast<const CString*>(lParam);
    CDlgUpLoadThree* pPage = EnsureCloudSyncPage();
    if (wParam == PAGE_CLOUD_SYNC && pPage != nullptr) {
        // The sender's text goes in first because LoadNetId replaces it only when its read
        // succeeds; after a failed read the page still shows the account just bound.
        pPage->m_strNetId = text;
        pPage->LoadNetId();
        m_hCurrent = pPage->GetSafeHwnd();
        pPage->Invalidate(TRUE);
    }
    // The account page is hidden here, not destroyed: its OnBindAccount is still on the call
    // stack, waiting for this message to return.
    ShowCurrentPage();
    return 0;
}
