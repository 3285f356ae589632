// CBillMainDlg: the page switch, the layout and the handed-over filter.
#include "billlists/BillMainDlg.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillListDlg.h"
#include "billlists/SaleOrderHandover.h"

namespace {

// A child dialog without controls; the pages fill it.
platform::DialogTemplate BillMainTemplate()
{
    platform::DialogTemplate dialog;
    // WS_CLIPCHILDREN keeps the white fill of OnPaint off the area the visible page covers.
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 186;
    dialog.cy = 134;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    return dialog;
}

const platform::DialogTemplateRegistrar g_billMainTemplate(CBillMainDlg::IDD, BillMainTemplate());

// Pixels left free below the pages: a client area 600 high gives pages 590 high.
constexpr int kBottomGap = 10;

bool IsShown(CWnd* pWnd)
{
    // IsWindowVisible looks at the parents too. While this container is hidden a page counts as
    // not shown, so SwitchPage takes its full path and a request for the list queries again.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

} // namespace

BEGIN_MESSAGE_MAP(CBillMainDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_MESSAGE(CBillMainDlg::WM_PAGE_SWITCH, &CBillMainDlg::OnPageSwitch)
END_MESSAGE_MAP()

CBillMainDlg::CBillMainDlg(CString strMode, CWnd* pParent) : CDialog(IDD, pParent), m_strMode(std::move(strMode)) {}

CBillMainDlg::~CBillMainDlg()
{
    // DestroyWindow sets both pointers to null after freeing the pages, so these deletes do
    // nothing after a normal close. They matter for an object whose DestroyWindow did not get that
    // far.
    delete m_pEditDlg;
    delete m_pListDlg;
}

void CBillMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL CBillMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pEditDlg == nullptr)
        CreateEntryPage();
    LayoutPages();
    return TRUE;
}

void CBillMainDlg::CreateEntryPage()
{
    m_pEditDlg = new CBillEditDlg(nullptr);
    // The mode must be set before Create, because Create runs the page's OnInitDialog before it
    // returns. If Create fails, the pointer goes back to null, and that is how callers learn of
    // it.
    m_pEditDlg->m_strMode = m_strMode;
    if (!m_pEditDlg->Create(CBillEditDlg::IDD, this)) {
        delete m_pEditDlg;
        m_pEditDlg = nullptr;
        return;
    }
    m_pEditDlg->ShowWindow(SW_SHOW);
}

void CBillMainDlg::SwitchPage(int nPage)
{
    if (nPage == kListPage) {
        if (m_pListDlg == nullptr) {
            m_pListDlg = new CBillListDlg(nullptr);
            m_pListDlg->m_strMode = m_strMode;
            if (!m_pListDlg->Create(CBillListDlg::IDD, this)) {
                delete m_pListDlg;
                m_pListDlg = nullptr;
                return;
            }
            // A page made after the container got its size has missed that OnSize and would keep
            // the size of its template.
            LayoutPages();
        }
        // Each way back to the list queries again; a list already shown stays.
        if (!IsShown(m_pListDlg)) {
            m_pListDlg->LoadList();
            if (m_pEditDlg != nullptr && m_pEditDlg->GetSafeHwnd() != nullptr)
                m_pEditDlg->ShowWindow(SW_HIDE);
            m_pListDlg->ShowWindow(SW_SHOW);
            m_pListDlg->SetFocus();
        }
        return;
    }
    if (nPage != kEntryPage)
        return;
    if (m_pEditDlg == nullptr) {
        CreateEntryPage();
        if (m_pEditDlg == nullptr)
            return;
        LayoutPages();
    }
    if (IsShown(m_pEditDlg))
        return;
    if (m_pListDlg != nullptr && m_pListDlg->GetSafeHwnd() != nullptr)
        m_pListDlg->ShowWindow(SW_HIDE);
    m_pEditDlg->ShowWindow(SW_SHOW);
    m_pEditDlg->SetFocus();
}

void CBillMainDlg::ApplyHandedOverFilter()
{
    if (m_pListDlg == nullptr || m_pListDlg->GetSafeHwnd() == nullptr)
        return;
    // UpdateData(FALSE) writes the page's members into its controls, so it comes before the filter
    // values; after them it could overwrite what was handed over.
    m_pListDlg->UpdateData(FALSE);
    m_pListDlg->m_dtFrom.SetTime(m_tmFrom);
    m_pListDlg->m_dtTo.SetTime(m_tmTo);
    m_pListDlg->m_editPartner.SetWindowText(m_strPartner);
    m_pListDlg->m_editPeriod.SetWindowText(m_strPeriod);
    // If SwitchPage has just brought the list up, it has already queried with the old control
    // values; this second query is the one that uses the filter.
    m_pListDlg->LoadList();
}

// Needs an existing entry page; both callers test the pointer first. An lParam of 42 gives the id
// "42", while 0 or a negative value empties it.
void CBillMainDlg::SetEntryBillId(LPARAM lParam)
{
    if (lParam > 0)
        m_pEditDlg->m_strBillId.Format(u"%d", static_cast<int>(lParam));
    else
        m_pEditDlg->m_strBillId.Empty();
}

LRESULT CBillMainDlg::OnPageSwitch(WPARAM wParam, LPARAM lParam)
{
    // Pairs outside these branches are ignored: 1 with a positive lParam, or 0 with an lParam of
    // 0, changes nothing.
    if (wParam == 1 && lParam <= 0) {
        SwitchPage(kListPage);
        if (m_bFilterHandedOver == 1)
            ApplyHandedOverFilter();
    } else if (wParam == 2 || (wParam == 0 && lParam > 0)) {
        SwitchPage(kEntryPage);
        // SwitchPage reports no failure, so the pointer is tested here. The bill is loaded even
        // when the entry page was already in front, where SwitchPage returns early.
        if (m_pEditDlg != nullptr) {
            SetEntryBillId(lParam);
            m_pEditDlg->LoadBill();
        }
    } else if (wParam == 3) {
        SwitchPage(kEntryPage);
        if (m_pEditDlg != nullptr) {
            SetEntryBillId(lParam);
            m_pEditDlg->FillFromOrder(SaleOrderHandover());
        }
    }
    return 0;
}

void CBillMainDlg::LayoutPages()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetClientRect(&rect);
    rect.bottom -= kBottomGap;
    HDWP batch = ::BeginDeferWindowPos(2);
    // Both pages get the same rectangle, the hidden one too, so a switch between them needs no new
    // layout. DeferWindowPos may return another handle, or null on failure; its result therefore
    // replaces batch and is tested before further use.
    for (CWnd* pPage : {static_cast<CWnd*>(m_pEditDlg), static_cast<CWnd*>(m_pListDlg)}) {
        if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr && batch != nullptr)
            batch = ::DeferWindowPos(batch, pPage->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                                     rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

BOOL CBillMainDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_TAB) {
            if (m_pEditDlg != nullptr && m_pEditDlg->GetSafeHwnd() != nullptr)
                m_pEditDlg->SetFocus();
            return TRUE;
        }
        // The page is no dialog to be ended by Esc.
        if (pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// A page that refuses to go keeps the container, and with it the tab.
BOOL CBillMainDlg::DestroyWindow()
{
    // The entry page goes first because its refusal is the one that counts: at that point the list
    // and the container are still whole and can carry on.
    if (m_pEditDlg != nullptr) {
        if (m_pEditDlg->GetSafeHwnd() != nullptr && !m_pEditDlg->DestroyWindow())
            return FALSE;
        delete m_pEditDlg;
        m_pEditDlg = nullptr;
    }
    if (m_pListDlg != nullptr) {
        if (m_pListDlg->GetSafeHwnd() != nullptr)
            m_pListDlg->DestroyWindow();
        delete m_pListDlg;
        m_pListDlg = nullptr;
    }
    return CDialog::DestroyWindow();
}

void CBillMainDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutPages();
}

BOOL CBillMainDlg::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as erased; OnPaint fills the whole client area itself, which
    // avoids a flicker between the two.
    return TRUE;
}

void CBillMainDlg::OnPaint()
{
    // Constructed before the early return below, because its constructor and destructor validate
    // the dirty region; without that Windows would keep sending WM_PAINT.
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
        return;
    CBitmap* pOld = memory.SelectObject(&bitmap);
    memory.FillSolidRect(client, RGB(255, 255, 255));
    paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected, so the old one goes back first.
    memory.SelectObject(pOld);
}
