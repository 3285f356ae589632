// CSkinLink: the hyperlink label.
#include <Widgetry/SkinLink.h>

#include <Widgetry/MemDC.h>
#include <Widgetry/VantorWTS.h>

#include <platform/Process.h>
#include <platform/SuperLog.h>

IMPLEMENT_DYNAMIC(CSkinLink, CStatic)

BEGIN_MESSAGE_MAP(CSkinLink, CStatic)
ON_WM_MOUSEMOVE()
ON_WM_SETCURSOR()
ON_MESSAGE(WM_MOUSELEAVE, &CSkinLink::OnMouseLeave)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_SETTEXT, &CSkinLink::OnSetText)
END_MESSAGE_MAP()

namespace {

void MakeLinkFont(CFont& font)
{
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

// The scheme of a target, for the log: never the whole text.
CString SchemeOf(const CString& target)
{
    const int colon = target.Find(u':');
    return colon > 0 && colon <= 16 ? target.Left(colon) : CString(u"(none)");
}

} // namespace

CSkinLink::CSkinLink()
{
    MakeLinkFont(m_font);
    MakeLinkFont(m_hoverFont);
}

CSkinLink::~CSkinLink() = default;

// Only stores the values; OnPaint reads them when it next draws. A size of 0 keeps the height and
// weight of m_font, so bold has no effect then.
void CSkinLink::SetFontSize(int nPoints, int bBold)
{
    m_nPointSize = nPoints;
    m_bBold = bBold;
}

// Creates the tooltip on first need, from SetTips or from the first message that passes through
// PreTranslateMessage. It stays inactive until SetTips gives it a text.
void CSkinLink::InitToolTip()
{
    if (m_tip.GetSafeHwnd() != nullptr)
        return;
    m_tip.Create(this);
    m_tip.Activate(FALSE);
    m_tip.SetMaxTipWidth(400);
}

void CSkinLink::SetTips(CString strTip)
{
    if (strTip.IsEmpty())
        return;
    InitToolTip();
    // The tool is added once, with id 1 and the client area of that moment; later calls change
    // just the text under the same id. An empty tip has returned above and leaves the old one in
    // place.
    if (m_tip.GetToolCount() == 0) {
        CRect client;
        GetClientRect(&client);
        m_tip.AddTool(this, strTip, &client, 1);
    }
    m_tip.UpdateTipText(strTip, this, 1);
    m_tip.Activate(TRUE);
}

void CSkinLink::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control lets the mouse through to its parent, and the hover, the
    // hand cursor and the click would not work.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

BOOL CSkinLink::PreTranslateMessage(MSG* pMsg)
{
    InitToolTip();
    // The tooltip learns of the mouse through the messages relayed here.
    m_tip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CSkinLink::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CSkinLink::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(&paint, client);
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(client, ::GetSysColor(COLOR_BTNFACE));
    CVantorWTS wts;
    if (HBITMAP back = wts.GetBackBitmap(m_hWnd)) {
        wts.DrawBitmap(&dc, back, client, RGB(255, 0, 255), 255);
        ::DeleteObject(back);
    }
    dc.SetTextColor(m_bHover ? m_crHover : m_crText);
    LOGFONTW logFont{};
    // The drawing font is built from a copy on each paint, so m_font itself keeps its settings.
    m_font.GetLogFont(&logFont);
    logFont.lfUnderline = 0;
    if (m_nPointSize != 0) {
        // Points to pixels: 9 points at 96 dpi give 96 * 9 / 72 = 12. The minus sign asks for
        // character height instead of cell height.
        logFont.lfHeight = -(dc.GetDeviceCaps(LOGPIXELSY) * m_nPointSize / 72);
        logFont.lfWeight = m_bBold ? FW_EXTRABOLD : FW_DONTCARE;
    }
    CFont drawing;
    drawing.CreateFontIndirect(&logFont);
    CFont* pOld = dc.SelectObject(&drawing);
    dc.SetBkColor(::GetSysColor(COLOR_BTNFACE));
    CString strText;
    GetWindowText(strText);
    dc.DrawText(strText, &client, DT_END_ELLIPSIS);
    // The old font goes back before the local one is destroyed, as a selected font cannot be
    // deleted.
    dc.SelectObject(pOld);
}

void CSkinLink::OnMouseMove(UINT nFlags, CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int bInside = client.PtInRect(point) ? 1 : 0;
    // Acts on a change of state only. Leave tracking ends once WM_MOUSELEAVE has been sent, so it
    // is requested anew on each entry.
    if (bInside != m_bHover) {
        m_bHover = bInside;
        Invalidate(TRUE);
        if (bInside) {
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
            ::TrackMouseEvent(&track);
        }
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CStatic::OnMouseMove(nFlags, point);
}

LRESULT CSkinLink::OnMouseLeave(WPARAM, LPARAM)
{
    // The point (-1, -1) lies outside any client area, so the move handler clears the hover state
    // and no second copy of that code is needed.
    OnMouseMove(0, CPoint(-1, -1));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return 0;
}

BOOL CSkinLink::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    // TRUE ends the processing of the message; the default handling would put another cursor in
    // place of the hand.
    return TRUE;
}

void CSkinLink::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (!m_strLink.IsEmpty()) {
        // Only a web address goes to the shell: the layer's ShellExecuteW would run a program.
        if (platform::IsWebAddress(m_strLink.str()))
            ::ShellExecuteW(nullptr, u"open", m_strLink, nullptr, nullptr, SW_SHOWNORMAL);
        else
            CSuperLog::WriteLog(u"CSkinLink: a link that is no web address was not opened (scheme " +
                                    SchemeOf(m_strLink) + u")",
                                enLogError);
    }
    CStatic::OnLButtonUp(nFlags, point);
}

LRESULT CSkinLink::OnSetText(WPARAM, LPARAM)
{
    // The text is set by the default processing as it stands: taking WS_VISIBLE off and
    // back on around it would hide and show the window on this layer.
    Default();
    // OnPaint draws the text itself, so a change of text needs a repaint of the whole label.
    Invalidate(TRUE);
    return 0;
}
