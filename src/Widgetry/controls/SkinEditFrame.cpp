// CSkinEdit: the frame, the hover fade and the colours.
#include <Widgetry/SkinEdit.h>

#include <Widgetry/MemDC.h>
#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kCueColor = RGB(149, 149, 149);
constexpr COLORREF kNormalTextColor = RGB(60, 60, 60);
constexpr COLORREF kKeyColor = RGB(255, 0, 255);
constexpr int kMaxFade = 255;

} // namespace

void CSkinEdit::RedrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }

// Between the two ends the fade step serves as the alpha of the blend, so it has to fit a BYTE. At
// 0 and 255 no fade is under way, and the hover flag picks the plain colour.
COLORREF CSkinEdit::CurrentBorderColor() const
{
    if (!::IsWindowEnabled(m_hWnd))
        return m_crDisabledBorder;
    if (m_nFadeStep == 0 || m_nFadeStep == kMaxFade)
        return m_nHover ? m_crHoverBorder : m_crBorder;
    CVantorWTS wts;
    return wts.AlphaPixel(m_crBorder, m_crHoverBorder, static_cast<BYTE>(m_nFadeStep));
}

void CSkinEdit::OnNcPaint()
{
    if (!(GetExStyle() & WS_EX_CLIENTEDGE)) {
        Default();
        return;
    }
    CWindowDC dc(this);
    CRect frame;
    GetWindowRect(&frame);
    frame.OffsetRect(-frame.left, -frame.top);
    if (!m_bMultiline) {
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // Centres one line of text: a height of 30 and a line of 16 give (30 - 16) / 2 - 1 = 6
        // above and below. EM_SETRECTNP is used because EM_SETRECT would redraw the control in the
        // middle of painting.
        const int margin = (frame.Height() - (tm.tmHeight + tm.tmExternalLeading)) / 2 - 1;
        CRect format(frame.left, frame.top + margin, frame.right, frame.bottom - margin);
        SendMessage(EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&format));
    }
    CString text;
    GetWindowText(text);
    if (!m_bTyping && !m_strTips.IsEmpty() && (text.IsEmpty() || text == m_strTips)) {
        m_crText = kCueColor;
        // Goes to CEdit directly, past the numeric check in SetWindowTextW. The resulting
        // WM_SETTEXT clears m_bShowTips, so the cue's grey comes from m_crText, set just before.
        CEdit::SetWindowText(m_strTips);
    } else {
        m_crText = kNormalTextColor;
    }
    CRect inner = frame;
    inner.DeflateRect(2, 2);
    {
        CRect area = inner;
        // Taking off the 2-pixel edge turns window coordinates into client ones; ClientToScreen
        // then gives the screen coordinates that a WM_NCPAINT region needs.
        area.OffsetRect(-2, -2);
        ClientToScreen(&area);
        CRgn region;
        region.CreateRectRgnIndirect(&area);
        DefWindowProc(WM_NCPAINT, reinterpret_cast<WPARAM>(region.GetSafeHandle()), 0);
    }
    // Keeps the drawing below to the 2-pixel ring, so that it cannot cover the text area.
    dc.ExcludeClipRect(&inner);
    CMemDC mem(&dc, frame);
    if (m_nBorderStyle != 0) {
        CVantorWTS wts;
        // The bitmap belongs to this method once returned and is deleted after drawing.
        if (HBITMAP back = wts.GetBackBitmapW(m_hWnd)) {
            wts.DrawBitmap(&mem, back, frame, kKeyColor, 255);
            ::DeleteObject(back);
        }
    }
    CRect ring = frame;
    ring.DeflateRect(1, 1);
    mem.FillSolidRect(&ring, IsWindowEnabled() ? m_crBackground : m_crDisabledBackground);
    const COLORREF border = CurrentBorderColor();
    if (m_nBorderStyle == 0) {
        CBrush brush;
        brush.CreateSolidBrush(border);
        mem.FrameRect(&frame, &brush);
    } else {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, border);
        CPen* oldPen = mem.SelectObject(&pen);
        CGdiObject* oldBrush = mem.SelectStockObject(WHITE_BRUSH);
        mem.RoundRect(&frame, CPoint(5, 5));
        // The pen must leave the DC before it goes out of scope, because GDI does not delete a
        // selected pen.
        mem.SelectObject(oldPen);
        if (oldBrush)
            mem.SelectObject(oldBrush);
    }
}

HBRUSH CSkinEdit::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(IsWindowEnabled() && !m_bShowTips ? m_crText : m_crFixedText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(RGB(255, 255, 255));
    // The control uses the brush after this method has returned, so it lives in a member and is
    // freed on the next call or in the destructor.
    m_brText.DeleteObject();
    m_brText.CreateSolidBrush(RGB(255, 255, 255));
    return m_brText;
}

BOOL CSkinEdit::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, m_crBackground);
    return TRUE;
}

void CSkinEdit::OnPaint()
{
    // The frame goes first because OnNcPaint sets m_crText and may write the cue, and the text
    // drawn by Default() depends on both. A wParam of 1 stands for the whole window.
    SendMessage(WM_NCPAINT, 1, 0);
    Default();
}

void CSkinEdit::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_nHover) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        // The result of TrackMouseEvent is the hover flag: if tracking fails, the flag stays 0 and
        // the next move tries again.
        m_nHover = ::TrackMouseEvent(&track);
        if (m_nTimerId == -1) {
            // Starts at 1, since CurrentBorderColor takes 0 as a finished fade. If a timer is
            // already running, the step is kept and the fade just turns round.
            m_nFadeStep = 1;
            m_nTimerId = static_cast<int>(SetTimer(kFadeTimer, kFadeMs, nullptr));
        }
    }
    CEdit::OnMouseMove(nFlags, point);
}

LRESULT CSkinEdit::OnMouseLeave(WPARAM, LPARAM)
{
    m_nHover = 0;
    if (m_nTimerId == -1) {
        m_nFadeStep = kMaxFade - 1;
        m_nTimerId = static_cast<int>(SetTimer(kFadeTimer, kFadeMs, nullptr));
    }
    return 0;
}

void CSkinEdit::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kFadeTimer) {
        CEdit::OnTimer(nIDEvent);
        return;
    }
    // The hover flag gives the direction. The clamping makes the step land exactly on 0 or 255,
    // which the stop test below relies on; -1 then allows a new fade to start.
    m_nFadeStep += m_nHover ? kFadeStep : -kFadeStep;
    if (m_nFadeStep > kMaxFade)
        m_nFadeStep = kMaxFade;
    if (m_nFadeStep < 0)
        m_nFadeStep = 0;
    SendMessage(WM_NCPAINT, 1, 0);
    if (m_nFadeStep == 0 || m_nFadeStep == kMaxFade) {
        KillTimer(kFadeTimer);
        m_nTimerId = -1;
    }
}

BOOL CSkinEdit::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (CWnd* parent = GetParent()) {
        // Only the low 16 bits of the handle fit in the high word of lParam, so the parent has to
        // compare just those.
        const auto handle = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(m_hWnd));
        parent->SendMessage(WM_SKINEDIT_WHEEL, MAKEWPARAM(nFlags, zDelta), MAKELPARAM(0, handle));
    }
    const BOOL result = CEdit::OnMouseWheel(nFlags, zDelta, pt);
    RedrawNow();
    return result;
}

void CSkinEdit::OnMove(int x, int y)
{
    CEdit::OnMove(x, y);
    CWnd* parent = GetParent();
    if (!parent)
        return;
    CRect place;
    GetWindowRect(&place);
    parent->ScreenToClient(&place);
    parent->InvalidateRect(&place, TRUE);
}
