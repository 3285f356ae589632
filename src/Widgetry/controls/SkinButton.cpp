// CSkinButton: the bitmap button over the parent's background.
#include "PlainTip.h"

#include <Widgetry/SkinButton.h>

namespace {

constexpr UINT_PTR kLeaveTimer = 1;
constexpr UINT kLeavePollMs = 10;
// Height of the caption box next to a logo; the text is centred vertically within it, starting at
// m_ptText.y.
constexpr int kLogoCaptionHeight = 20;

// The pictures come from the shared CSkinImageMgr. The button keeps only the pointers and doesn't
// delete them, not even in its destructor.
CSkinImage* Cached(LPCWSTR name)
{
    return CSkinImageMgr::GetInstance()->GetImage(CString(name));
}

} // namespace

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_MOUSELEAVE, &CSkinButton::OnMouseLeave)
END_MESSAGE_MAP()

CSkinButton::CSkinButton()
{
    // Hover and focused share one picture by default, so only the text colours could tell the two
    // states apart.
    SetBackgroundImage(u"\\skin2\\login\\btn_login_normal.bmp", u"\\skin2\\login\\btn_login_on.bmp",
                       u"\\skin2\\login\\btn_login_press.bmp", u"\\skin2\\login\\btn_login_on.bmp",
                       u"\\skin2\\login\\btn_disable.bmp");
    for (COLORREF& color : m_crText)
        color = RGB(60, 60, 60);
    // Has to follow the loop, which sets every state to the same dark grey.
    m_crText[kDisabled] = RGB(190, 190, 190);
    m_font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

CSkinButton::~CSkinButton()
{
    m_font.DeleteObject();
}

void CSkinButton::SetBackgroundImage(LPCWSTR lpszNormal, LPCWSTR lpszHover, LPCWSTR lpszPressed, LPCWSTR lpszFocused,
                                     LPCWSTR lpszDisabled)
{
    m_pImages[kNormal] = Cached(lpszNormal);
    m_pImages[kHover] = Cached(lpszHover);
    m_pImages[kPressed] = Cached(lpszPressed);
    m_pImages[kFocused] = Cached(lpszFocused);
    // A null or empty path makes the disabled state reuse the normal picture. That copies
    // m_pImages[kNormal], so the normal picture must be set first.
    const bool noDisabled = lpszDisabled == nullptr || lpszDisabled[0] == 0;
    m_pImages[kDisabled] = noDisabled ? m_pImages[kNormal] : Cached(lpszDisabled);
}

// The focused slot gets the normal picture here, so keyboard focus doesn't change the button's
// face in this mode.
void CSkinButton::SetPrintButtonMode(int bRight)
{
    if (bRight)
        SetBackgroundImage(u"\\skin2\\btn\\btn_print_right_normal.bmp", u"\\skin2\\btn\\btn_print_right_over.bmp",
                           u"\\skin2\\btn\\btn_print_right_down.bmp", u"\\skin2\\btn\\btn_print_right_normal.bmp",
                           u"\\skin2\\btn\\btn_print_right_disable.bmp");
    else
        SetBackgroundImage(u"\\skin2\\btn\\btn_print_left_normal.bmp", u"\\skin2\\btn\\btn_print_left_over.bmp",
                           u"\\skin2\\btn\\btn_print_left_down.bmp", u"\\skin2\\btn\\btn_print_left_normal.bmp",
                           u"\\skin2\\btn\\btn_print_left_disable.bmp");
}

// A logo that was found switches DrawItem to the layout with the caption beside it; if m_pLogo is
// null, the caption is centred over the whole button. Nothing is invalidated here, so a visible
// button changes at its next paint.
void CSkinButton::SetLogoImage(CString strName, CPoint ptLogo, CPoint ptText)
{
    m_pLogo = CSkinImageMgr::GetInstance()->GetImage(strName);
    m_ptLogo = ptLogo;
    m_ptText = ptText;
}

void CSkinButton::SetTextColor(COLORREF crNormal, COLORREF crHover, COLORREF crPressed, COLORREF crFocused,
                               COLORREF crDisabled)
{
    m_crText[kNormal] = crNormal;
    m_crText[kHover] = crHover;
    m_crText[kPressed] = crPressed;
    m_crText[kFocused] = crFocused;
    m_crText[kDisabled] = crDisabled;
}

// Setting the style here covers both a button created in code and one taken over from a dialog.
// Without BS_OWNERDRAW Windows would paint the button itself and DrawItem would not be called.
void CSkinButton::PreSubclassWindow()
{
    ModifyStyle(0, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

BOOL CSkinButton::PreCreateWindow(CREATESTRUCT& cs)
{
    return CButton::PreCreateWindow(cs);
}

// Disabled beats everything, and hover beats focus. Pressed shows only while the mouse is over the
// button: with m_bPressed set but m_bHover clear, the result is focused or normal.
int CSkinButton::CurrentState() const
{
    if (!IsWindowEnabled())
        return kDisabled;
    if (m_bHover)
        return m_bPressed ? kPressed : kHover;
    return ::GetFocus() == m_hWnd ? kFocused : kNormal;
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const int state = CurrentState();
    HDC dc = lpDrawItemStruct->hDC;
    const CRect item(lpDrawItemStruct->rcItem);
    // The parent paints the backdrop first, through this structure. It lives on the stack and
    // SendMessage returns only when the parent is done, so the parent must not keep the pointer.
    SkinButtonBackground background{m_hWnd, dc, item};
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_SKINBUTTON_PAINTBACK, reinterpret_cast<WPARAM>(&background), 0);

    // A state without a picture leaves the parent's backdrop visible, and so does an m_nDrawStyle
    // other than 0 or 1.
    if (CSkinImage* image = m_pImages[state]) {
        if (m_nDrawStyle == 0)
            image->Draw9gridTransparent(dc, item, m_rcMargins);
        else if (m_nDrawStyle == 1)
            image->BitBlt(dc, 0, 0);
    }

    CDC* pDC = CDC::FromHandle(dc);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText[state]);
    CFont* oldFont = pDC->SelectObject(&m_font);
    CString text;
    GetWindowText(text);
    constexpr UINT kFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    if (m_pLogo) {
        m_pLogo->BitBlt(dc, m_ptLogo.x, m_ptLogo.y);
        if (!text.IsEmpty()) {
            // The same margin is kept on both sides: with item.right = 120 and m_ptText = (30, 8),
            // the box runs from 30 to 90 and from 8 to 28.
            CRect beside(m_ptText.x, m_ptText.y, item.right - m_ptText.x, m_ptText.y + kLogoCaptionHeight);
            pDC->DrawText(text, &beside, kFormat);
        }
    } else {
        CRect all = item;
        pDC->DrawText(text, &all, kFormat);
    }
    pDC->SelectObject(oldFont);
}

BOOL CSkinButton::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    return CButton::OnSetCursor(pWnd, nHitTest, message);
}

void CSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    // Leave tracking ends after one WM_MOUSELEAVE, so it is requested again on each new entry.
    // m_bHover limits that to the first move, and OnMouseLeave clears it.
    if (!m_bHover) {
        m_bHover = 1;
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
        Invalidate(TRUE);
    }
    ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
    if (m_bHover) {
        // The client point against the screen rectangle, as the button always did:
        // the timer, not this test, finds out that the cursor left.
        CRect window;
        GetWindowRect(&window);
        if (!window.PtInRect(point))
            SetTimer(kLeaveTimer, kLeavePollMs, nullptr);
    }
    CButton::OnMouseMove(nFlags, point);
}

void CSkinButton::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kLeaveTimer) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        CRect window;
        // The cursor position and the window rectangle are both in screen coordinates, so they can
        // be compared directly.
        GetWindowRect(&window);
        if (!window.PtInRect(cursor) && m_bHover) {
            KillTimer(kLeaveTimer);
            if (::IsWindow(m_ToolTip.m_hWnd))
                m_ToolTip.DestroyWindow();
        }
    }
    CButton::OnTimer(nIDEvent);
}

LRESULT CSkinButton::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_bHover) {
        // Cleared before the parent is told and before the redraw, so that CurrentState no longer
        // reports hover in either.
        m_bHover = 0;
        Invalidate(TRUE);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_SKINBUTTON_LEAVE, reinterpret_cast<WPARAM>(m_hWnd), 0);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    return 1;
}

void CSkinButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The flag only selects the picture. The click itself comes from the base class, so the call
    // to it has to stay.
    m_bPressed = 1;
    Invalidate(TRUE);
    CButton::OnLButtonDown(nFlags, point);
}

void CSkinButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bPressed) {
        // Cleared before the base call, because the parent's click handler can run inside that
        // call and should find the button released.
        m_bPressed = 0;
        Invalidate(TRUE);
    }
    CButton::OnLButtonUp(nFlags, point);
}

// Claims the background is already erased. DrawItem has the parent paint it, and a separate erase
// would flicker.
BOOL CSkinButton::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

BOOL CSkinButton::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip sees the message before the base class, which may consume it.
    FeedPlainTip(m_ToolTip, this, m_strTip, pMsg);
    return CButton::PreTranslateMessage(pMsg);
}
