#include "cloud/MobDataSyncMain.h"

#include "cloud/MobDataSyncUseDlg.h"
#include "framework/OffscreenPaint.h"

#include <Widgetry/SkinImage.h>

namespace {

platform::DialogTemplate HostTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | DS_SETFONT;
    dialog.cx = 215;
    dialog.cy = 122;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    return dialog;
}

const platform::DialogTemplateRegistrar g_hostTemplate(CMobDataSyncMain::IDD, HostTemplate());

} // namespace

BEGIN_MESSAGE_MAP(CMobDataSyncMain, CDialog)
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CMobDataSyncMain::CMobDataSyncMain(CWnd* pParent) : CDialog(IDD, pParent)
{
    m_pBottom = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\advance\\item_bk.bmp");
}

CMobDataSyncMain::~CMobDataSyncMain() = default;

BOOL CMobDataSyncMain::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto page = std::make_unique<CMobDataSyncUseDlg>();
    if (page->Create(CMobDataSyncUseDlg::IDD, this)) {
        m_pPage = std::move(page);
        m_pTarget = m_pPage.get();
        ShowCurrentPage();
    }
    return TRUE;
}

BOOL CMobDataSyncMain::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CMobDataSyncMain::ShowCurrentPage()
{
    if (m_pCurrent != nullptr && m_pCurrent != m_pTarget && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->ShowWindow(SW_HIDE);
    if (m_pTarget == nullptr || m_pTarget->GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_pTarget->MoveWindow(client);
    m_pTarget->ShowWindow(SW_SHOW);
    m_pCurrent = m_pTarget;
}

void CMobDataSyncMain::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    if (m_pCurrent != nullptr && m_pCurrent->GetSafeHwnd() != nullptr)
        m_pCurrent->MoveWindow(0, 0, cx, cy);
}

void CMobDataSyncMain::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    const int nImage = m_pBottom != nullptr ? m_pBottom->GetHeight() : 0;
    if (nImage > 0)
        m_pBottom->StretchBlt(paint.Memory().GetSafeHdc(), 0, paint.Height() - nImage, paint.Width(), nImage, 0, 0, 2,
                              nImage);
    paint.Show();
}

BOOL CMobDataSyncMain::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CMobDataSyncMain::OnDestroy()
{
    // The page (and its worker) goes with its host.
    if (m_pPage && m_pPage->GetSafeHwnd() != nullptr)
        m_pPage->DestroyWindow();
    m_pPage.reset();
    m_pTarget = nullptr;
    m_pCurrent = nullptr;
    CDialog::OnDestroy();
}
