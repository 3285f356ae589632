// COrderBillMainDlg: the two hosted screens, the switch between them on 2326,
// their common rectangle and the closing that the entry screen may refuse.
#include "orders/OrderBillMainDlg.h"

#include "orders/OrderBillEditDlg.h"
#include "orders/OrderBillListDlg.h"

#include <platform/mfc/DialogTemplate.h>

namespace {

// A child dialog without controls of its own; the screens cover it.
platform::DialogTemplate OrderMainTemplate()
{
    platform::DialogTemplate dialog;
    // WS_CLIPCHILDREN keeps the white fill of OnPaint off the area of the two screens, so a
    // repaint of the page does not wipe them.
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 186;
    dialog.cy = 134;
    dialog.fontName = u"System";
    dialog.fontSize = 10;
    return dialog;
}

const platform::DialogTemplateRegistrar g_orderMainTemplate(COrderBillMainDlg::IDD, OrderMainTemplate());

// Both tests are needed: a dialog object can still be there when its window is already gone, and
// calls that need a window must not reach it then.
bool Exists(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr;
}

// IsWindowVisible also looks at the parents, so a screen counts as not shown while the page itself
// is hidden.
bool IsShown(CWnd* pWnd)
{
    return Exists(pWnd) && pWnd->IsWindowVisible();
}

} // namespace

BEGIN_MESSAGE_MAP(COrderBillMainDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(COrderBillMainDlg::WM_PAGE_SWITCH, &COrderBillMainDlg::OnPageSwitch)
    ON_MESSAGE(COrderBillMainDlg::WM_TAB_ACTIVATED, &COrderBillMainDlg::OnTabActivated)
END_MESSAGE_MAP()

COrderBillMainDlg::COrderBillMainDlg(CString strBillType, CWnd* pParent)
    : CDialog(IDD, pParent), m_strBillType(std::move(strBillType))
{
}

COrderBillMainDlg::~COrderBillMainDlg()
{
    FreeScreens();
}

void COrderBillMainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BOOL COrderBillMainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The member is set only after Create succeeds. A screen that failed is deleted and its
    // pointer stays null, which the other methods test through Exists. The bill type goes in
    // before Create because the screen's OnInitDialog runs inside that call.
    if (m_pListDlg == nullptr) {
        auto* pList = new COrderBillListDlg(nullptr);
        pList->m_strBillType = m_strBillType;
        if (pList->Create(COrderBillListDlg::IDD, this))
            m_pListDlg = pList; // stays hidden until asked for
        else
            delete pList;
    }
    if (m_pEditDlg == nullptr) {
        auto* pEdit = new COrderBillEditDlg(nullptr);
        pEdit->m_strBillType = m_strBillType;
        if (pEdit->Create(COrderBillEditDlg::IDD, this)) {
            m_pEditDlg = pEdit;
            m_pEditDlg->ShowWindow(SW_SHOW);
        } else {
            delete pEdit;
        }
    }
    // Needed here because a WM_SIZE that comes before both screens exist lays out nothing.
    LayoutScreens();
    return TRUE;
}

void COrderBillMainDlg::ShowListScreen()
{
    if (!Exists(m_pListDlg) || IsShown(m_pListDlg))
        return;
    if (Exists(m_pEditDlg))
        m_pEditDlg->ShowWindow(SW_HIDE);
    m_pListDlg->ShowWindow(SW_SHOW);
    m_pListDlg->SetFocus();
    // RDW_UPDATENOW paints the page before the call returns, so OnPageSwitch starts its query with
    // the page already redrawn.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void COrderBillMainDlg::ShowEntryScreen()
{
    if (!Exists(m_pEditDlg) || IsShown(m_pEditDlg))
        return;
    if (Exists(m_pListDlg))
        m_pListDlg->ShowWindow(SW_HIDE);
    m_pEditDlg->ShowWindow(SW_SHOW);
    m_pEditDlg->SetFocus();
}

LRESULT COrderBillMainDlg::OnPageSwitch(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 1) {
        if (lParam > 0)
            return 0;
        ShowListScreen();
        // Only the way back from the entry screen asks for a fresh list.
        if (lParam == 0 && Exists(m_pListDlg)) {
            m_pListDlg->QueryOrders();
            m_pListDlg->LoadOrderLines(0);
        }
        return 0;
    }
    // Examples: (2, 57) and (0, 57) open order 57, (2, 0) opens a new one, and (0, 0) does
    // nothing. The id is set before LoadOrder, which also runs when the entry screen was already
    // showing.
    if (wParam == 2 || (wParam == 0 && lParam > 0)) {
        ShowEntryScreen();
        if (Exists(m_pEditDlg)) {
            if (lParam > 0)
                m_pEditDlg->m_strOrderId.Format(u"%d", static_cast<int>(lParam));
            else
                m_pEditDlg->m_strOrderId.Empty();
            m_pEditDlg->LoadOrder();
        }
    }
    return 0;
}

LRESULT COrderBillMainDlg::OnTabActivated(WPARAM, LPARAM)
{
    // The hidden screen gets the message too. The casts give both pointers the one type that the
    // list needs.
    for (CWnd* pScreen : {static_cast<CWnd*>(m_pListDlg), static_cast<CWnd*>(m_pEditDlg)})
        if (Exists(pScreen))
            pScreen->SendMessage(WM_TAB_ACTIVATED, 0, 0);
    return 0;
}

void COrderBillMainDlg::LayoutScreens()
{
    // Nothing is placed until both screens exist, so early calls from OnSize are harmless.
    if (GetSafeHwnd() == nullptr || !Exists(m_pListDlg) || !Exists(m_pEditDlg))
        return;
    CRect rect;
    GetClientRect(&rect);
    rect.bottom -= kBottomGap;
    HDWP batch = ::BeginDeferWindowPos(2);
    // Both moves go into one batch and take effect together. DeferWindowPos may return a new
    // handle, or null on failure; after a null the batch is lost and must not be used or ended.
    for (CWnd* pScreen : {static_cast<CWnd*>(m_pListDlg), static_cast<CWnd*>(m_pEditDlg)})
        if (batch != nullptr)
            batch = ::DeferWindowPos(batch, pScreen->GetSafeHwnd(), nullptr, rect.left, rect.top, rect.Width(),
                                     rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    if (batch != nullptr)
        ::EndDeferWindowPos(batch);
}

void COrderBillMainDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    LayoutScreens();
}

// The tab closes the page through here: an entry screen that keeps its changes keeps the page.
BOOL COrderBillMainDlg::DestroyWindow()
{
    // The entry screen goes first because it alone can refuse. At that point nothing has been
    // freed, so returning FALSE leaves the page whole with both screens.
    if (m_pEditDlg != nullptr) {
        if (Exists(m_pEditDlg) && !m_pEditDlg->DestroyWindow())
            return FALSE;
        delete m_pEditDlg;
        m_pEditDlg = nullptr;
    }
    if (m_pListDlg != nullptr) {
        if (Exists(m_pListDlg))
            m_pListDlg->DestroyWindow();
        delete m_pListDlg;
        m_pListDlg = nullptr;
    }
    // This sends WM_DESTROY, and OnDestroy calls FreeScreens again, which finds both pointers null
    // and does nothing.
    return CDialog::DestroyWindow();
}

// Destroyed by other means (its parent went): nothing can be refused any more.
void COrderBillMainDlg::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children are destroyed, so the screens still have
    // their windows and can be closed in order.
    FreeScreens();
    CDialog::OnDestroy();
}

void COrderBillMainDlg::FreeScreens()
{
    if (m_pListDlg != nullptr) {
        if (Exists(m_pListDlg))
            m_pListDlg->DestroyWindow();
        delete m_pListDlg;
        m_pListDlg = nullptr;
    }
    if (m_pEditDlg != nullptr) {
        // The qualified call goes past the entry screen's own DestroyWindow, which could refuse.
        // The object is deleted next in either case, so its window must not stay behind.
        if (Exists(m_pEditDlg))
            m_pEditDlg->CDialog::DestroyWindow();
        delete m_pEditDlg;
        m_pEditDlg = nullptr;
    }
}

BOOL COrderBillMainDlg::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done; OnPaint fills it in white, which avoids a
    // separate erase and its flicker.
    return TRUE;
}

void COrderBillMainDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    paint.FillSolidRect(client, RGB(255, 255, 255));
}
