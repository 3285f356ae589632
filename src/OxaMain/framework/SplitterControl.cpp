// CSplitterControl: creation, painting, the drag with its XOR track lines and
// the owner's pane helpers.
#include "framework/SplitterControl.h"

#include <algorithm>

namespace {

constexpr int kThickness = 5;
constexpr COLORREF kTrackColour = 0xC8C8C8;
constexpr COLORREF kFaceFrame = 0xC8C8C8;
// A COLORREF holds blue, green, red from the high byte down: this is red 200, green 220, blue 220.
constexpr COLORREF kFaceFill = 0xDCDCC8;

// Loaded by the first bar and kept for the process.
HCURSOR g_cursorWE = nullptr;
HCURSOR g_cursorNS = nullptr;

// A window's rectangle in its parent's client coordinates; false without a parent.
bool RectInParent(CWnd* pWnd, CRect& rect)
{
    CWnd* parent = pWnd ? pWnd->GetParent() : nullptr;
    if (!parent)
        return false;
    pWnd->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    return true;
}

} // namespace

IMPLEMENT_DYNAMIC(CSplitterControl, CStatic)

BEGIN_MESSAGE_MAP(CSplitterControl, CStatic)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CSplitterControl::CSplitterControl() = default;
CSplitterControl::~CSplitterControl() = default;

BOOL CSplitterControl::CreateBar(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    CRect bar(rect);
    // A square rectangle counts as horizontal. One 4 wide and 300 high is vertical, and its right
    // edge becomes left + 5.
    m_nOrientation = bar.Width() < bar.Height() ? kVertical : kHorizontal;
    if (m_nOrientation == kVertical)
        bar.right = bar.left + kThickness;
    else
        bar.bottom = bar.top + kThickness;
    // Without SS_NOTIFY a static lets mouse hits pass to its parent, and neither the drag nor the
    // cursor would work.
    if (!CStatic::Create(u"", dwStyle | SS_NOTIFY, bar, pParentWnd, nID))
        return FALSE;
    // One handle is tested for both, since they are loaded together. They are shared system
    // cursors and need no destroying.
    if (!g_cursorWE) {
        g_cursorWE = ::LoadCursorW(nullptr, IDC_SIZEWE);
        g_cursorNS = ::LoadCursorW(nullptr, IDC_SIZENS);
    }
    // Until the owner sets a range the bar cannot be dragged.
    CRect placed;
    if (RectInParent(this, placed)) {
        const CPoint centre = placed.CenterPoint();
        // Equal limits make OnMouseMove clamp every position to the centre: a bar from x = 100 to
        // 105 is pinned at 102.
        m_nMin = m_nMax = m_nOrientation == kVertical ? centre.x : centre.y;
    }
    return TRUE;
}

int CSplitterControl::SetOrientation(int nOrientation)
{
    const int previous = m_nOrientation;
    // Changes only the value used by later drawing and dragging; the bar is neither reshaped nor
    // repainted.
    m_nOrientation = nOrientation;
    return previous;
}

void CSplitterControl::SetDragRange(int nMin, int nMax)
{
    // The limits are stored as given and do not follow the bar when it moves. If nMin exceeds
    // nMax, the clamp in OnMouseMove yields nMax.
    m_nMin = nMin;
    m_nMax = nMax;
}

void CSplitterControl::MoveWindowBy(CWnd* pWnd, int dx, int dy)
{
    CRect rect;
    if (!RectInParent(pWnd, rect))
        return;
    rect.OffsetRect(dx, dy);
    pWnd->MoveWindow(&rect, TRUE);
}

void CSplitterControl::ResizeHeight(CWnd* pWnd, int dy, int nMode)
{
    CRect rect;
    if (!RectInParent(pWnd, rect))
        return;
    // When a horizontal bar moves down by 10, mode 3 with dy 10 lengthens the pane above, and mode
    // 4 with dy -10 moves the top of the pane below from 200 to 210.
    if (nMode == 3)
        rect.bottom += dy;
    else if (nMode == 4)
        rect.top -= dy;
    pWnd->MoveWindow(&rect, TRUE);
}

void CSplitterControl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.Draw3dRect(&client, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
    client.DeflateRect(1, 1);
    CPen pen(PS_SOLID, 1, kFaceFrame);
    CBrush brush(kFaceFill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(&client);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

BOOL CSplitterControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CStatic::OnSetCursor(pWnd, nHitTest, message);
    ::SetCursor(m_nOrientation == kVertical ? g_cursorWE : g_cursorNS);
    return FALSE;
}

void CSplitterControl::DrawTrackLine(CDC* pDC, int x, int y)
{
    CRect bar;
    // The bar itself stays put until release, so its rectangle gives the lines' fixed extent; only
    // the coordinate across the bar follows the mouse.
    GetWindowRect(&bar);
    const int oldMode = pDC->SetROP2(R2_NOTXORPEN);
    CPen pen(PS_SOLID, 1, kTrackColour);
    CPen* oldPen = pDC->SelectObject(&pen);
    if (m_nOrientation == kVertical) {
        for (int line : {x - 1, x + 1}) {
            pDC->MoveTo(line, bar.top);
            pDC->LineTo(line, bar.bottom);
        }
    } else {
        for (int line : {y - 1, y + 1}) {
            pDC->MoveTo(bar.left, line);
            pDC->LineTo(bar.right, line);
        }
    }
    pDC->SelectObject(oldPen);
    pDC->SetROP2(oldMode);
}

void CSplitterControl::DrawTrackLineOnScreen()
{
    CWindowDC screen(nullptr); // the desktop's: the lines show over every window
    // Drawing and erasing are the same call. During a drag one pair of lines stands at the tracked
    // point, so call this before changing m_nTrackX or m_nTrackY, and again afterwards.
    DrawTrackLine(&screen, m_nTrackX, m_nTrackY);
}

void CSplitterControl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDown(nFlags, point);
    m_bDragging = TRUE;
    // Capture keeps the mouse messages coming once the pointer leaves the 5-pixel bar.
    SetCapture();
    CRect bar;
    GetWindowRect(&bar);
    const CPoint centre = bar.CenterPoint();
    m_nTrackX = centre.x;
    m_nTrackY = centre.y;
    m_nStart = m_nOrientation == kVertical ? m_nTrackX : m_nTrackY;
    DrawTrackLineOnScreen();
}

void CSplitterControl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd* parent = GetParent();
    if (m_bDragging && parent) {
        DrawTrackLineOnScreen();
        // The limits are in the parent's client coordinates, so the point is converted there,
        // clamped and taken back to the screen. With a range of 100 to 400, a mouse at 450 tracks
        // at 400.
        ClientToScreen(&point);
        parent->ScreenToClient(&point);
        point.x = std::min(std::max(point.x, static_cast<LONG>(m_nMin)), static_cast<LONG>(m_nMax));
        // Both axes get the same limits, which is harmless: the coordinate along the bar is used
        // neither for the lines nor for the move.
        point.y = std::min(std::max(point.y, static_cast<LONG>(m_nMin)), static_cast<LONG>(m_nMax));
        parent->ClientToScreen(&point);
        m_nTrackX = point.x;
        m_nTrackY = point.y;
        DrawTrackLineOnScreen();
    }
    CStatic::OnMouseMove(nFlags, point);
}

void CSplitterControl::OnLButtonUp(UINT nFlags, CPoint point)
{
    const BOOL wasDragging = m_bDragging;
    if (m_bDragging) {
        // Erases the last pair before the bar moves and the panes repaint; mixed in after that,
        // the lines would leave marks.
        DrawTrackLineOnScreen();
        m_bDragging = FALSE;
        if (CWnd* target = GetOwner()) {
            CPoint at(m_nTrackX, m_nTrackY);
            target->ScreenToClient(&at);
            CRect bar;
            RectInParent(this, bar);
            if (m_nOrientation == kVertical)
                bar.OffsetRect(at.x - bar.CenterPoint().x, 0);
            else
                bar.OffsetRect(0, at.y - bar.CenterPoint().y);
            // The bar moves before the owner is told, so the owner lays out its panes around the
            // new position.
            MoveWindow(&bar, TRUE);
            SplitterNotify notify{};
            notify.hdr.hwndFrom = m_hWnd;
            notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            notify.hdr.code = static_cast<int>(kSplitterMoved);
            // A centre that went from 300 to 340 gives 40. A press and release without a move
            // still notifies, with 0.
            notify.delta = (m_nOrientation == kVertical ? m_nTrackX : m_nTrackY) - m_nStart;
            // SendMessage returns only after the owner has handled it, so the record can live on
            // the stack; the owner must not keep the pointer.
            target->SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));
        }
    }
    CStatic::OnLButtonUp(nFlags, point);
    if (wasDragging)
        ReleaseCapture();
}
