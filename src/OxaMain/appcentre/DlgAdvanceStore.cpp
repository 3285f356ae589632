// CDlgAdvanceStore: the service pages, made on first use and switched by name.
#include "appcentre/DlgAdvanceStore.h"

#include "appcentre/printmode/DlgAdvancePrintMode.h"
#include "cloud/DlgUpLoadMain.h"
#include "cloud/MobDataSyncMain.h"
#include "framework/OffscreenPaint.h"
#include "framework/PageTemplate.h"
#include "host/MainHost.h"

#include <platform/mfc/DialogTemplate.h>

namespace {

constexpr COLORREF kPanelPen = RGB(153, 153, 153);
constexpr COLORREF kPanelBrush = RGB(242, 243, 248);

const platform::DialogTemplateRegistrar g_hostTemplate(CDlgAdvanceStore::IDD, pagetemplate::Page(420, 280));

} // namespace

BEGIN_MESSAGE_MAP(CDlgAdvanceStore, CDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDlgAdvanceStore::CDlgAdvanceStore(CString strService, CWnd* pParent)
    : CDialog(IDD, pParent), m_strService(std::move(strService))
{
}

CDlgAdvanceStore::~CDlgAdvanceStore()
{
    // Pages are made on first use, so each of the three may still be null. The windows go first,
    // while their C++ objects are whole; the objects are deleted after that.
    for (CWnd* pPage :
         {static_cast<CWnd*>(m_pPrintMode), static_cast<CWnd*>(m_pMobDataSync), static_cast<CWnd*>(m_pUpLoad)}) {
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
            pPage->DestroyWindow();
    }
    delete m_pPrintMode;
    delete m_pMobDataSync;
    delete m_pUpLoad;
}

BOOL CDlgAdvanceStore::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Has to follow the base call: the service page is created as a child of this dialog's window.
    OpenService(m_strService);
    return TRUE;
}

// pPage is a reference to the member itself, so the page made here is kept and found again on the
// next call. A first opening makes, shows and counts the page; asking for the page in front
// returns false at once; coming back to an earlier page hides the current one, shows the old
// object again and counts once more.
template <class Page> bool CDlgAdvanceStore::Bring(Page*& pPage, UINT nTemplate, const char16_t* funNo)
{
    if (pPage == nullptr) {
        pPage = new Page(nullptr);
        pPage->Create(nTemplate, this);
        // The dialog may not be resized after this, so a new page gets its size now instead of
        // waiting for OnSize.
        LayoutPages();
    }
    // Both handles could be null, with nothing shown yet and a page without a window; the first
    // test keeps that from passing for "already in front".
    if (m_hLastFront != nullptr && m_hLastFront == pPage->GetSafeHwnd())
        return false;
    if (m_hLastFront == nullptr)
        m_hLastFront = pPage->GetSafeHwnd();
    if (m_pShown != nullptr && m_pShown->GetSafeHwnd() != nullptr)
        m_pShown->ShowWindow(SW_HIDE);
    pPage->ShowWindow(SW_SHOW);
    m_pShown = pPage;
    CountUse(funNo);
    m_hLastFront = m_pShown->GetSafeHwnd();
    return true;
}

void CDlgAdvanceStore::OpenService(CString strService)
{
    m_strService = strService;
    // Stays true for a name outside the three: the page in front remains, m_strService still takes
    // the name, and the dialog is repainted.
    bool bBrought = true;
    if (strService == u"打印模板定制")
        bBrought = Bring(m_pPrintMode, CDlgAdvancePrintMode::IDD, u"460");
    else if (strService == u"手机数据同步")
        bBrought = Bring(m_pMobDataSync, CMobDataSyncMain::IDD, u"441");
    else if (strService == u"云同步")
        bBrought = Bring(m_pUpLoad, CDlgUpLoadMain::IDD, u"469");
    if (bBrought && GetSafeHwnd() != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
}

void CDlgAdvanceStore::CountUse(const CString& strFunNo)
{
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(strFunNo);
}

void CDlgAdvanceStore::LayoutPages()
{
    CRect client;
    GetClientRect(&client);
    for (CWnd* pPage :
         {static_cast<CWnd*>(m_pPrintMode), static_cast<CWnd*>(m_pMobDataSync), static_cast<CWnd*>(m_pUpLoad)}) {
        // OnSize can come before any page exists, so missing pages are passed over. Hidden pages
        // are sized as well and fit when they are shown again.
        if (pPage == nullptr || pPage->GetSafeHwnd() == nullptr)
            continue;
        pPage->MoveWindow(CRect(0, 0, client.Width(), client.Height()), TRUE);
        pPage->Invalidate();
    }
}

void CDlgAdvanceStore::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutPages();
}

BOOL CDlgAdvanceStore::OnEraseBkgnd(CDC* /*pDC*/)
{
    // TRUE reports the background as done, so nothing is erased before OnPaint shows its finished
    // picture, which avoids flicker.
    return TRUE;
}

void CDlgAdvanceStore::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& memory = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    CPen pen(PS_SOLID, 1, kPanelPen);
    CBrush brush(kPanelBrush);
    CPen* pOldPen = memory.SelectObject(&pen);
    CBrush* pOldBrush = memory.SelectObject(&brush);
    // GDI leaves out the right and bottom edges, so the border falls at x = -1 and x = 220, y = 0
    // and y = height + 1. The left and bottom lines lie outside the client area; only the top and
    // right ones are seen.
    memory.Rectangle(client.left - 1, client.top, client.left + 221, client.bottom + 2);
    // The old objects go back first, because a pen or brush still selected into a device context
    // must not be deleted, and both locals are deleted on return.
    memory.SelectObject(pOldPen);
    memory.SelectObject(pOldBrush);
    paint.Show();
}
