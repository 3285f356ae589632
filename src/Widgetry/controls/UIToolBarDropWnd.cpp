// MV_UIToolBarDropWnd: created by the host when a drag starts, shown by
// SetCursorPos, moved with the cursor every 20 ms, destroyed when the drag ends.
#include <Widgetry/UIToolBarDropWnd.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr UINT_PTR kFollowTimer = 1000;
constexpr UINT kFollowMs = 20;
constexpr int kSize = 90;
constexpr int kCursorOffset = 10;
constexpr int kFrameMargin = 10;
constexpr int kIconTop = 10;
constexpr BYTE kAlpha = 150;
constexpr const char16_t* kFrameName = u"\\skin2\\skin3.0\\list_item_bk.bmp";

} // namespace

BEGIN_MESSAGE_MAP(MV_UIToolBarDropWnd, CWnd)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONUP()
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

MV_UIToolBarDropWnd::MV_UIToolBarDropWnd()
{
    // The image manager hands out this picture, and the destructor does not free it. DoPaint tests
    // it for null before use.
    m_pFrameImage = CSkinImageMgr::GetInstance()->GetImage(kFrameName);
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

MV_UIToolBarDropWnd::~MV_UIToolBarDropWnd()
{
    m_font.DeleteObject();
}

// The popup is created without WS_VISIBLE and stays hidden until FollowCursor shows it. The module
// state is switched first, so that the window class is registered for this module.
int MV_UIToolBarDropWnd::Create(RECT rect, CWnd* pParent)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    LPCTSTR windowClass = AfxRegisterWndClass(CS_SAVEBITS, nullptr, ::GetSysColorBrush(COLOR_INFOBK));
    return CreateEx(WS_EX_TRANSPARENT, windowClass, u"", WS_POPUP, rect, pParent, 0) ? 1 : 0;
}

// The point passed in is ignored; FollowCursor asks the system for the cursor. The item is kept as
// a pointer and read on each paint, so it must stay alive while the window shows it. A null item
// changes nothing and starts no timer.
void MV_UIToolBarDropWnd::SetCursorPos(CPoint, tagHOMELISTITEM_a* pItem)
{
    if (!pItem)
        return;
    m_pItem = pItem;
    FollowCursor();
    SetTimer(kFollowTimer, kFollowMs);
}

void MV_UIToolBarDropWnd::FollowCursor()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // With the cursor at (500, 300) the window covers 490 to 580 across and 290 to 380 down, so
    // the cursor is inside it. The null first argument, without SWP_NOZORDER, also raises the
    // window to the top.
    SetWindowPos(nullptr, cursor.x - kCursorOffset, cursor.y - kCursorOffset, kSize, kSize,
                 SWP_NOCOPYBITS | SWP_SHOWWINDOW);
}

int MV_UIToolBarDropWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // A result of -1 stops the creation of the window, so a failure of the base class is passed
    // on.
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Layered as well as transparent: translucent, and the mouse passes through
    // to the drop target below. The call is made directly (nothing to look up).
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) ^ WS_EX_LAYERED);
    ::SetLayeredWindowAttributes(m_hWnd, 0, kAlpha, LWA_ALPHA);
    return 0;
}

BOOL MV_UIToolBarDropWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void MV_UIToolBarDropWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonUp(nFlags, point);
}

void MV_UIToolBarDropWnd::OnTimer(UINT_PTR nIDEvent)
{
    FollowCursor();
    CWnd::OnTimer(nIDEvent);
}

void MV_UIToolBarDropWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&canvas);
    DoPaint(memory, client);
    // CreateRoundRectRgn leaves out the right and bottom edges, hence the + 1. Once set, the
    // region belongs to the system and must not be deleted here. FALSE keeps the call from asking
    // for a repaint during this one.
    SetWindowRgn(::CreateRoundRectRgn(client.left, client.top, client.right + 1, client.bottom + 1, 4, 4), FALSE);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // Takes the canvas out of the DC before its destructor runs, since a selected bitmap cannot be
    // deleted.
    memory.SelectObject(oldBitmap);
}

void MV_UIToolBarDropWnd::DoPaint(CDC& dc, CRect rect)
{
    if (m_pFrameImage)
        m_pFrameImage->Draw9grid(dc.GetSafeHdc(), rect, CRect(kFrameMargin, kFrameMargin, kFrameMargin, kFrameMargin));
    if (!m_pItem)
        return;
    // Writes to the host's item, not to a copy: its rectangle now holds this window's client area.
    m_pItem->rcItem = rect;
    int iconHeight = 0;
    if (CSkinImage* icon = m_pItem->pIcon) {
        iconHeight = icon->GetHeight();
        // Centres the icon: 48 wide in a window of 90 gives (90 - 48) / 2 = 21 on the left. If it
        // is also 48 high, the text gets the strip from 10 + 48 = 58 down to 90; without an icon
        // it starts at 10.
        icon->TransparentBlt(dc.GetSafeHdc(), rect.left + (rect.Width() - icon->GetWidth()) / 2, rect.top + kIconTop);
    }
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    CRect text(rect.left, rect.top + kIconTop + iconHeight, rect.right, rect.bottom);
    dc.DrawText(m_pItem->strName, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    dc.SelectObject(oldFont);
}

void MV_UIToolBarDropWnd::ChangeWindowRgn(CDC* pDC, COLORREF key, int cornerSize)
{
    CVantorWTS wts;
    wts.ChangeWindowRgn(m_hWnd, pDC, key, cornerSize);
}
