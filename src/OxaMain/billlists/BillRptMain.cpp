// CBillRptMain: the pages, their layout and the page switch.
#include "billlists/BillRptMain.h"

#include "billlists/BillRptDetail.h"
#include "billlists/BillRptDlg.h"
#include "framework/OffscreenPaint.h"

#include <platform/mfc/DialogTemplate.h>

namespace {

// A child dialog without controls; the pages fill it.
platform::DialogTemplate BillRptMainTemplate()
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 187;
    dialog.cy = 94;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    return dialog;
}

// Registers the template under the dialog's id when the program's static objects are built, so
// that CDialog(IDD, ...) has a template to create the window from.
const platform::DialogTemplateRegistrar g_billRptMainTemplate(CBillRptMain::IDD, BillRptMainTemplate());

constexpr int kBottomGap = 10;

// Shown, with every window above it.
bool IsVisible(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

bool Exists(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

} // namespace

BEGIN_MESSAGE_MAP(CBillRptMain, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
ON_MESSAGE(CBillRptMain::WM_PAGE_SWITCH, &CBillRptMain::OnPageSwitch)
END_MESSAGE_MAP()

CBillRptMain::CBillRptMain(CString strMode, CWnd* pParent) : CDialog(IDD, pParent), m_strMode(std::move(strMode)) {}

// After a normal close OnDestroy has already freed the pages and set both pointers to null, so
// these deletes do nothing. They matter for an object whose pages are still held when it goes.
CBillRptMain::~CBillRptMain()
{
    delete m_pDetail;
    delete m_pSummary;
}

void CBillRptMain::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CBillRptMain::OnInitDialog()
{
    CDialog::OnInitDialog();
    CreatePages();
    return TRUE;
}

void CBillRptMain::CreatePages()
{
    // Each page is made only while its pointer is null, so a second call keeps the pages there are
    // and tries again for one whose window could not be created.
    if (m_pDetail == nullptr) {
        m_pDetail = new CBillRptDetail(nullptr);
        // Set before Create, because the page's own initialisation runs inside that call and would
        // otherwise find an empty mode.
        m_pDetail->m_strMode = m_strMode;
        if (!m_pDetail->Create(CBillRptDetail::IDD, this)) {
            // A page without a window is dropped at once, which lets the rest of the class take a
            // null pointer as "no such page".
            delete m_pDetail;
            m_pDetail = nullptr;
        }
    }
    if (m_pSummary == nullptr) {
        m_pSummary = new CBillRptDlg(nullptr);
        m_pSummary->m_strMode = m_strMode;
        if (m_pSummary->Create(CBillRptDlg::IDD, this)) {
            m_pSummary->ShowWindow(SW_SHOW);
        } else {
            delete m_pSummary;
            m_pSummary = nullptr;
        }
    }
    // A WM_SIZE that came before the pages existed was ignored by LayoutPages, so the first
    // placing has to be done here.
    LayoutPages();
}

void CBillRptMain::LayoutPages()
{
    if (GetSafeHwnd() == nullptr || !Exists(m_pSummary) || !Exists(m_pDetail))
        return;
    CRect rect;
    GetClientRect(&rect);
    // Both pages get the same rectangle, since one covers for the other: a client area of 600 x
    // 400 gives each page 600 x 390.
    rect.bottom -= kBottomGap;
    HDWP batch = ::BeginDeferWindowPos(2);
    for (CWnd* pPage : {static_cast<CWnd*>(m_pSummary), static_cast<CWnd*>(m_pDetail)}) {
        // DeferWindowPos returns null when it fails, and the batch is then lost. The check keeps a
        // null handle out of the next call and out of EndDeferWindowPos.
        if (batch != nullptr)
            batch = ::DeferWindowPos(batch, pPage->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                                     rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

void CBillRptMain::SwitchPage(int nPage)
{
    // An unknown page number leaves pShow null, and the test below then returns before anything is
    // hidden.
    CWnd* pShow = nPage == kDetailPage    ? static_cast<CWnd*>(m_pDetail)
                  : nPage == kSummaryPage ? static_cast<CWnd*>(m_pSummary)
                                          : nullptr;
    CWnd* pHide = nPage == kDetailPage ? static_cast<CWnd*>(m_pSummary) : static_cast<CWnd*>(m_pDetail);
    // A page already on view is left alone, so a repeated switch doesn't move the focus. IsVisible
    // also asks the parents: while this whole tab is hidden, the current page counts as not
    // visible and is shown again.
    if (!Exists(pShow) || IsVisible(pShow))
        return;
    if (Exists(pHide))
        pHide->ShowWindow(SW_HIDE);
    pShow->ShowWindow(SW_SHOW);
    pShow->SetFocus();
}

// For request 1, lParam is a pointer to zero-terminated UTF-16 text or null. The text is copied
// into m_strRequest before LoadDetail runs, so the sender has to keep it alive only until this
// handler returns. Other wParam values are ignored.
LRESULT CBillRptMain::OnPageSwitch(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 1) {
        SwitchPage(kDetailPage);
        if (m_pDetail != nullptr) {
            const auto* pText = reinterpret_cast<const char16_t*>(lParam);
            m_pDetail->m_strRequest = pText != nullptr ? CString(pText) : CString();
            m_pDetail->LoadDetail();
        }
    } else if (wParam == 2) {
        SwitchPage(kSummaryPage);
    }
    return 0;
}

BOOL CBillRptMain::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // Returning TRUE swallows the key, so the dialog's own Tab navigation doesn't run.
        if (pMsg->wParam == VK_TAB) {
            if (Exists(m_pSummary))
                m_pSummary->SetFocus();
            return TRUE;
        }
        // The page is no dialog to be ended by Esc.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// WM_DESTROY reaches the parent before its children are destroyed, so the page windows still exist
// here. Each window is destroyed before its object is deleted, and the pointer is cleared so that
// the destructor doesn't free it a second time.
void CBillRptMain::OnDestroy()
{
    if (m_pDetail != nullptr) {
        if (m_pDetail->GetSafeHwnd() != nullptr)
            m_pDetail->DestroyWindow();
        delete m_pDetail;
        m_pDetail = nullptr;
    }
    if (m_pSummary != nullptr) {
        if (m_pSummary->GetSafeHwnd() != nullptr)
            m_pSummary->DestroyWindow();
        delete m_pSummary;
        m_pSummary = nullptr;
    }
    CDialog::OnDestroy();
}

void CBillRptMain::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutPages();
}

BOOL CBillRptMain::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, which leaves the drawing to OnPaint and avoids a flash
    // between the two.
    return TRUE;
}

void CBillRptMain::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    paint.Show();
}
