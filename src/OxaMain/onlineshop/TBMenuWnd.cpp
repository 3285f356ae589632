// CTBMenuWnd: construction, the pages, the status line, painting and the mouse.
#include "onlineshop/TBMenuWnd.h"

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/ShopGateway.h"
#include "onlineshop/TBOrderDlg.h"
#include "onlineshop/TBProdDlg.h"
#include "onlineshop/TBRefundDlg.h"
#include "onlineshop/TBShopDlg.h"

#include "framework/OffscreenPaint.h"
#include "host/TextRequests.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/VantorWTS.h>

#include <algorithm>

namespace {

constexpr int kEntryHeight = 45;
constexpr COLORREF kStatusBack = RGB(255, 255, 204);
constexpr COLORREF kStatusText = RGB(0, 88, 38);
constexpr COLORREF kTitleText = RGB(50, 50, 50);
constexpr COLORREF kMenuPen = RGB(208, 213, 219);
constexpr COLORREF kMenuBrush = RGB(242, 243, 248);
constexpr COLORREF kCurrentText = RGB(5, 149, 214);
constexpr COLORREF kEntryText = RGB(92, 92, 92);

// The order is that of the page numbers 0 to 3, since an entry's index is passed to ShowPage. The
// constructor also builds the icon file names from these texts, so a changed text needs icon files
// of the same name.
const char16_t* const kMenuTexts[] = {u"网店信息同步", u"宝贝数据同步", u"订单数据同步", u"退款数据同步"};

// A page made on first use (no parent, then created on its dialog as our child) and placed.
template <class T> T* MakeOnce(T*& pPage, CWnd* pParent, const CRect& rc)
{
    // The pointer is a reference to the window's member, so the page made here is found again at
    // the next call.
    if (pPage == nullptr) {
        pPage = new T(nullptr);
        // A page whose window could not be created is kept and returned all the same, and creation
        // is not tried again. Callers therefore test IsWindow as well as the pointer.
        if (pPage->Create(T::IDD, pParent))
            pPage->MoveWindow(rc, TRUE);
    }
    return pPage;
}

void MakeFont(CFont& font, int nHeight, int nWeight)
{
    // A positive height is matched by GDI against the cell height, not the character height; a
    // negative value would give larger letters.
    font.CreateFont(nHeight, 0, 0, 0, nWeight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

} // namespace

BEGIN_MESSAGE_MAP(CTBMenuWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_BN_CLICKED(CTBMenuWnd::IDC_LOGIN, &CTBMenuWnd::OnLoginClicked)
    ON_MESSAGE(CTBMenuWnd::WM_SHOP_EVENT, &CTBMenuWnd::OnShopEvent)
    ON_MESSAGE(CTBMenuWnd::WM_SHOW_SHOP_PAGE, &CTBMenuWnd::OnShowShopPage)
    ON_MESSAGE(CTBMenuWnd::WM_SHOP_TICK_TEXT, &CTBMenuWnd::OnShopTickText)
END_MESSAGE_MAP()

CTBMenuWnd::CTBMenuWnd(int)
{
    // The images stay with the shared manager and are not deleted by this window. Each may be
    // null, which the drawing code checks before use.
    CSkinImageMgr* images = CSkinImageMgr::GetInstance();
    m_pHeaderImage = images->GetImage(u"\\skin2\\setcenter_title.bmp");
    m_pEntryImage = images->GetImage(u"\\skin2\\taobao\\默认状态背景.png");
    m_pCurrentImage = images->GetImage(u"\\skin2\\taobao\\当前状态背景.png");
    for (int i = 0; i < 4; ++i) {
        // Each entry has two icons, the current one with a "1" before the extension: 网店信息同步.png
        // and 网店信息同步1.png for entry 0.
        m_pIcons[i] = images->GetImage(CString(u"\\skin2\\taobao\\") + kMenuTexts[i] + u".png");
        m_pCurrentIcons[i] = images->GetImage(CString(u"\\skin2\\taobao\\") + kMenuTexts[i] + u"1.png");
        m_arrMenuTexts.Add(kMenuTexts[i]);
    }
    MakeFont(m_fontNormal, 12, FW_NORMAL);
    MakeFont(m_fontBold, 12, FW_BOLD);
    MakeFont(m_fontTitle, 14, FW_BOLD);
}

CTBMenuWnd::~CTBMenuWnd()
{
    // The window has to go while this class's members still exist, because OnDestroy stops the
    // workers and destroys the page windows. Only then are the page objects deleted; pages never
    // opened are null, which delete accepts.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    delete m_pShopDlg;
    delete m_pProdDlg;
    delete m_pOrderDlg;
    delete m_pRefundDlg;
}

BOOL CTBMenuWnd::CreateMenuWnd(const RECT& rect, CWnd* pParent, UINT nId)
{
    return CWnd::Create(nullptr, u"CTBMenuWnd", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, rect, pParent, nId);
}

int CTBMenuWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_btnLogin.Create(u"TBLOGIN", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, IDC_LOGIN);
    // Both flags must be set before ShowPage, whose CheckShopReady reads them: with verification
    // marked as running, the first page shows the "please wait" text instead of a call to log in.
    m_bVerifying = TRUE;
    m_bSignedIn = FALSE;
    ShowPage(PAGE_SHOP);
    m_btnLogin.ShowWindow(SW_HIDE);
    m_btnLogin.SetWindowText(u"登录淘宝网");
    // The timer's message is handled only once the message loop runs again, so creation is
    // finished before the check starts.
    SetTimer(TIMER_CHECK, 500, nullptr);
    return 0;
}

void CTBMenuWnd::OnDestroy()
{
    // The workers end before the pages and the window go: the stop also ends a
    // running gateway exchange, and a page's own workers are joined by the page.
    m_bClosing = true;
    m_workers.Stop();
    // Only the windows are destroyed here. The page objects live on until the destructor, so the
    // page pointers remain valid in between.
    for (CWnd* pPage : {static_cast<CWnd*>(m_pShopDlg), static_cast<CWnd*>(m_pProdDlg),
                        static_cast<CWnd*>(m_pOrderDlg), static_cast<CWnd*>(m_pRefundDlg)})
        if (pPage != nullptr && ::IsWindow(pPage->GetSafeHwnd()))
            pPage->DestroyWindow();
    m_workers.Join();
    m_arrMenuTexts.RemoveAll();
    CWnd::OnDestroy();
}

// The client area without the menu column and the header: 800 by 600 gives 150, 40 to 800, 600. An
// unsized window gives an empty rectangle at 150, 40.
CRect CTBMenuWnd::PageRect() const
{
    CRect rc;
    GetClientRect(&rc);
    rc.left += kMenuWidth;
    rc.top += kHeaderHeight;
    // A window not yet sized by its tab strip gives its pages no room rather than a negative one.
    rc.right = std::max(rc.right, rc.left);
    rc.bottom = std::max(rc.bottom, rc.top);
    return rc;
}

CWnd* CTBMenuWnd::MakePage(int nPage)
{
    switch (nPage) {
    case PAGE_SHOP:
        return MakeOnce(m_pShopDlg, this, PageRect());
    case PAGE_ITEMS:
        return MakeOnce(m_pProdDlg, this, PageRect());
    case PAGE_ORDERS:
        return MakeOnce(m_pOrderDlg, this, PageRect());
    case PAGE_REFUNDS:
        return MakeOnce(m_pRefundDlg, this, PageRect());
    default:
        return nullptr;
    }
}

// The number is stored whatever it is, and DrawMenu highlights the entry that matches it. After
// the help page (5) none matches, so a click on the page still visible counts as a change again.
void CTBMenuWnd::ShowPage(int nPage)
{
    m_nCurPage = nPage;
    // The old status goes first, because CheckShopReady below may set a new one that has to
    // survive. SendMessage returns only when event 102 has been handled, so that handling can't
    // interfere with the later steps.
    m_bStatusVisible = FALSE;
    SendMessage(WM_SHOP_EVENT, 102, 0);
    if (nPage == PAGE_HELP) {
        const CString strHelp = host::ReadServicePage(u"ShopHelpPage");
        if (strHelp.IsEmpty()) {
            SetStatusText(shopgw::kNotConfigured, TRUE);
            return;
        }
        CVantorWTS wts;
        wts.OpenUrl(strHelp);
        return;
    }
    if (nPage >= PAGE_SHOP && nPage <= PAGE_REFUNDS) {
        // The answer only sets the status; the page shows in any case.
        CheckShopReady(1);
        CWnd* pPage = MakePage(nPage);
        // Selecting the visible page again skips the hiding, which would only make it flicker.
        if (m_pVisiblePage != nullptr && m_pVisiblePage != pPage && ::IsWindow(m_pVisiblePage->GetSafeHwnd()))
            m_pVisiblePage->ShowWindow(SW_HIDE);
        if (pPage != nullptr && ::IsWindow(pPage->GetSafeHwnd()))
            pPage->ShowWindow(SW_SHOW);
        m_pVisiblePage = pPage;
    }
    Invalidate(FALSE);
}

void CTBMenuWnd::SetStatusText(CString strText, BOOL bAutoClear)
{
    m_bStatusVisible = TRUE;
    // The text is kept even without a window, and the first paint will show it. With a window only
    // the top 50 pixels are repainted, enough for the header of 40.
    m_strStatusText = strText;
    if (!::IsWindow(m_hWnd))
        return;
    CRect band;
    GetClientRect(&band);
    band.bottom = band.top + 50;
    InvalidateRect(&band, FALSE);
    // A lasting text outlives an earlier text's clearing (a page switch's among them).
    if (bAutoClear)
        SetTimer(TIMER_STATUS, 5000, nullptr);
    else
        KillTimer(TIMER_STATUS);
}

// The order of the tests decides which note the user sees: a missing address comes before a
// running verification, and that before a missing sign-in. This way nobody is asked to log in
// while the check is still under way. With nNotify 0 the answer is the same but nothing is shown.
int CTBMenuWnd::CheckShopReady(int nNotify)
{
    // No gateway address: nothing can be asked (the note says so).
    if (!shopgw::GatewayConfigured()) {
        if (nNotify != 0)
            SetStatusText(shopgw::kNotConfigured, FALSE);
        return 0;
    }
    if (m_bVerifying) {
        if (nNotify != 0)
            SetStatusText(kVerifying, FALSE);
        return 0;
    }
    if (!m_bSignedIn) {
        if (nNotify != 0)
            SendMessage(WM_SHOP_EVENT, shopgw::kCodeLoginAgain, 0);
        return 0;
    }
    return 1;
}

BOOL CTBMenuWnd::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. Erasing it before OnPaint shows its finished
    // picture would cause flicker.
    return TRUE;
}

void CTBMenuWnd::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CRect client(0, 0, paint.Width(), paint.Height());
    DrawHeader(paint.Memory(), client);
    DrawMenu(paint.Memory(), client);
    paint.Show();
}

void CTBMenuWnd::DrawHeader(CDC& dc, const CRect& client)
{
    const CRect band(client.left, client.top, client.right, client.top + kHeaderHeight);
    if (m_pHeaderImage != nullptr)
        m_pHeaderImage->Draw9grid(dc.GetSafeHdc(), band, CRect(5, 5, 5, 5));
    CFont* pOld = nullptr;
    dc.SetBkMode(TRANSPARENT);
    if (m_bStatusVisible) {
        CRect inner = band;
        // The inset leaves one pixel of the header image as a frame: 800 wide, the fill runs from
        // 1, 1 to 799, 39.
        inner.DeflateRect(1, 1);
        dc.FillSolidRect(&inner, kStatusBack);
        pOld = dc.SelectObject(&m_fontBold);
        dc.SetTextColor(kStatusText);
        dc.DrawText(m_strStatusText, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    } else {
        // Fills 39 of the header's 40 rows, so the image's last row stays visible as a dividing
        // line.
        dc.FillSolidRect(CRect(client.left, client.top, client.right, client.top + 39), RGB(255, 255, 255));
        pOld = dc.SelectObject(&m_fontTitle);
        dc.SetTextColor(kTitleText);
        dc.TextOut(20, 15, u"淘宝数据同步");
    }
    dc.SelectObject(pOld);
}

void CTBMenuWnd::DrawMenu(CDC& dc, const CRect& client)
{
    CPen pen(PS_SOLID, 1, kMenuPen);
    CBrush brush(kMenuBrush);
    CPen* pOldPen = dc.SelectObject(&pen);
    CBrush* pOldBrush = dc.SelectObject(&brush);
    // The left and bottom borders fall outside the client area, so of the frame only the top line
    // and the right one, at x = 148, are seen.
    dc.Rectangle(client.left - 1, client.top + kHeaderHeight, client.left + kMenuWidth - 1, client.bottom + 2);
    // The pen and brush are locals and must be out of the device context before they are
    // destroyed.
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
    CFont* pOldFont = dc.SelectObject(&m_fontNormal);
    dc.SetBkMode(TRANSPARENT);
    int y = client.top + kHeaderHeight;
    // HitEntry reads these rectangles, so slots not drawn in this pass must be empty or they would
    // still take clicks.
    for (int i = 0; i < 8; ++i)
        m_rcEntries[i].SetRectEmpty();
    for (int i = 0; i < m_arrMenuTexts.GetSize() && i < 8; ++i) {
        const CString& text = m_arrMenuTexts[i];
        // An empty text stands for a gap of 10 pixels. It gets no rectangle and so can't be
        // clicked.
        if (text.IsEmpty()) {
            const CRect gap(client.left - 1, y, client.left + kMenuWidth - 1, y + 10);
            dc.FillSolidRect(&gap, RGB(200, 200, 0));
            dc.MoveTo(gap.right - 1, gap.top);
            dc.LineTo(gap.right - 1, gap.bottom);
            y += 10;
            continue;
        }
        // Entries follow each other without space: the first covers y 40 to 85, the third 130 to
        // 175.
        const CRect entry(client.left - 1, y, client.left + kMenuWidth - 1, y + kEntryHeight);
        m_rcEntries[i] = entry;
        const bool current = i == m_nCurPage;
        CSkinImage* pBack = current ? m_pCurrentImage : m_pEntryImage;
        if (pBack != nullptr)
            pBack->Draw9grid(dc.GetSafeHdc(), entry, CRect(10, 5, 10, 5));
        // There are eight entry slots but only four icons of each kind; a further entry would be
        // drawn without one.
        if (i < 4) {
            CSkinImage* pIcon = current ? m_pCurrentIcons[i] : m_pIcons[i];
            if (pIcon != nullptr)
                pIcon->Draw(dc.GetSafeHdc(), 30, entry.top + 14);
        }
        dc.SelectObject(current ? &m_fontBold : &m_fontNormal);
        dc.SetTextColor(current ? kCurrentText : kEntryText);
        CRect label(50, entry.top, entry.right, entry.bottom);
        dc.DrawText(text, &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        y += kEntryHeight;
    }
    dc.SelectObject(pOldFont);
}

// Works on the rectangles of the last paint, so nothing is hit before the first one. PtInRect
// leaves out the bottom edge: y = 85 belongs to the second entry, not the first.
int CTBMenuWnd::HitEntry(CPoint point) const
{
    for (int i = 0; i < 8; ++i)
        if (!m_rcEntries[i].IsRectEmpty() && m_rcEntries[i].PtInRect(point))
            return i;
    return -1;
}

void CTBMenuWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nPressed = HitEntry(point);
    CWnd::OnLButtonDown(nFlags, point);
}

void CTBMenuWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int nHit = HitEntry(point);
    // A click counts only if press and release fall on the same entry, so sliding off before
    // letting go cancels it. The current page is not opened again.
    if (nHit >= 0 && nHit == m_nPressed && nHit != m_nCurPage) {
        m_nCurPage = nHit;
        Invalidate(FALSE);
        ShowPage(nHit);
    }
    // Without the reset, a later release whose press went elsewhere could match the old entry.
    m_nPressed = -1;
    CWnd::OnLButtonUp(nFlags, point);
}

void CTBMenuWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    const CRect rcPage = PageRect();
    // Hidden pages are resized too, so ShowPage can show them without a new layout. Pages not made
    // yet take their place from PageRect in MakeOnce.
    for (CWnd* pPage : {static_cast<CWnd*>(m_pShopDlg), static_cast<CWnd*>(m_pProdDlg),
                        static_cast<CWnd*>(m_pOrderDlg), static_cast<CWnd*>(m_pRefundDlg)})
        if (pPage != nullptr && ::IsWindow(pPage->GetSafeHwnd()))
            pPage->MoveWindow(rcPage, TRUE);
    if (::IsWindow(m_btnLogin.GetSafeHwnd())) {
        CRect client;
        GetClientRect(&client);
        // Leaves 10 pixels to the right edge and fits into the header: in a window 800 wide the
        // button covers x 700 to 790 and y 5 to 35.
        m_btnLogin.MoveWindow(client.right - 100, 5, 90, 30, TRUE);
    }
}
