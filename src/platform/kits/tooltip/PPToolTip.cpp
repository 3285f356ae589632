// The tip window of the tooltip kit stand-in (see PPToolTip.h).
#include <platform/kits/PPToolTip.h>

#include "../../ui/HostAccess.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace {

constexpr UINT_PTR kInitialTimer = 1; // a tool's initial delay
constexpr UINT_PTR kPollTimer = 2;    // auto-pop and leaving, checked on every tick
constexpr UINT kPollMs = 100;
constexpr int kPadding = 6;
constexpr int kToolOffsetY = 20; // a tool's tip opens below the cursor
// A COLORREF holds blue in its high byte, so this is pure blue.
constexpr COLORREF kLinkColor = 0xFF0000;
// A tip with both lets the mouse through to the window below it.
constexpr DWORD kPassThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;

void MakeTipFont(CFont& font, int weight)
{
    font.CreateFont(12, 0, 0, 0, weight, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_SWISS, u"宋体");
}

void FillGradient(CDC& dc, const CRect& rect, COLORREF from, COLORREF to)
{
    if (rect.IsRectEmpty())
        return;
    // Moves an 8-bit channel into the high byte of the 16-bit value GradientFill expects: 0x80
    // becomes 0x8000.
    auto channel = [](COLORREF c, int shift) { return static_cast<COLOR16>(((c >> shift) & 0xFF) << 8); };
    TRIVERTEX v[2];
    v[0].x = rect.left;
    v[0].y = rect.top;
    v[0].Red = channel(from, 0);
    v[0].Green = channel(from, 8);
    v[0].Blue = channel(from, 16);
    v[1].x = rect.right;
    v[1].y = rect.bottom;
    v[1].Red = channel(to, 0);
    v[1].Green = channel(to, 8);
    v[1].Blue = channel(to, 16);
    // Indexes into v: the upper left corner and the lower right one.
    GRADIENT_RECT mesh{0, 1};
    dc.GradientFill(v, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
}

} // namespace

BEGIN_MESSAGE_MAP(CPPToolTip, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CPPToolTip::CPPToolTip()
{
    MakeTipFont(m_font, FW_NORMAL);
    MakeTipFont(m_fontBold, FW_BOLD);
}

CPPToolTip::~CPPToolTip() = default;

BOOL CPPToolTip::Create(CWnd* pParentWnd, BOOL /*bBalloon*/)
{
    // Set even when the window exists already: the timer then checks the new owner, while the
    // window keeps the owner it was created with.
    m_pOwner = pParentWnd;
    if (IsWindow())
        return TRUE;
    // A window made again (after DestroyWindow) starts with nothing shown.
    m_hPendingTool = nullptr;
    m_hShownTool = nullptr;
    m_lines.clear();
    m_segments.clear();
    HWND owner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    // Created hidden and one pixel in size; Show gives it its size and place. It must not take the
    // activation from the window being worked in.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr, u"", WS_POPUP, 0, 0, 1, 1, owner,
                    nullptr);
}

void CPPToolTip::AddTool(CWnd* pWnd, LPCTSTR lpszText)
{
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    if (!hwnd)
        return;
    // A window has one entry at most; adding it again only replaces the text.
    for (Tool& tool : m_tools)
        if (tool.hwnd == hwnd) {
            tool.text = lpszText;
            return;
        }
    m_tools.push_back(Tool{hwnd, CString(lpszText)});
}

void CPPToolTip::RemoveTool(CWnd* pWnd)
{
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // AddTool refuses null handles, so a null one removes nothing here. The test below needs its
    // own check, because the shown and pending handles are null when idle.
    std::erase_if(m_tools, [hwnd](const Tool& t) { return t.hwnd == hwnd; });
    if (hwnd && (m_hShownTool == hwnd || m_hPendingTool == hwnd))
        HideTooltip();
}

void CPPToolTip::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd)
{
    HWND hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    // A tip already on the screen keeps its old text; the new one appears at the next showing. A
    // window that is no tool is ignored.
    for (Tool& tool : m_tools)
        if (tool.hwnd == hwnd)
            tool.text = lpszText;
}

const CPPToolTip::Tool* CPPToolTip::ToolOf(HWND hwnd) const
{
    // A message for a child window counts for the tool around it, and the first match in the order
    // of adding wins. The pointer leads into m_tools, so it holds only until that list changes.
    for (const Tool& tool : m_tools)
        if (hwnd && (tool.hwnd == hwnd || ::IsChild(tool.hwnd, hwnd)))
            return &tool;
    return nullptr;
}

void CPPToolTip::Activate(BOOL bActivate)
{
    m_bActive = bActivate != FALSE;
    if (!m_bActive && (m_hShownTool || m_hPendingTool))
        HideTooltip();
}

void CPPToolTip::RelayEvent(MSG* pMsg)
{
    // Messages relayed while the tip is inactive or has no window are dropped, so no delay starts
    // then.
    if (!pMsg || !m_bActive || !IsWindow())
        return;
    const Tool* tool = ToolOf(pMsg->hwnd);
    if (!tool)
        return;
    switch (pMsg->message) {
    case WM_MOUSEMOVE:
        // Further moves within the same tool must not restart its delay, or a tip would wait until
        // the mouse stood still. After the tip has gone, both handles are null and the next move
        // starts a new delay.
        if (tool->hwnd == m_hShownTool || tool->hwnd == m_hPendingTool || tool->text.IsEmpty())
            return;
        // Hiding comes before the new tool is noted, because HideTooltip clears the pending tool
        // and stops its timer. If another tool was only pending, the handle is overwritten and
        // SetTimer starts the same timer anew.
        if (m_hShownTool)
            HideTooltip();
        m_hPendingTool = tool->hwnd;
        SetTimer(kInitialTimer, m_dwInitial, nullptr);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE:
    case WM_KEYDOWN:
        if (m_hShownTool || m_hPendingTool)
            HideTooltip();
        break;
    default:
        break;
    }
}

void CPPToolTip::ShowHelpTooltip(LPPOINT pt, LPCTSTR lpszText)
{
    if (!pt || !IsWindow())
        return;
    // Cancels a tool's running delay, which would otherwise replace the help tip moments later.
    KillTimer(kInitialTimer);
    m_hPendingTool = nullptr;
    Show(CPoint(pt->x, pt->y), CString(lpszText), false);
}

void CPPToolTip::HideTooltip()
{
    // The state is cleared before the window is tested, so it is reset even when the window is
    // gone.
    m_hPendingTool = nullptr;
    m_hShownTool = nullptr;
    // Lines and segments go together, since a segment refers to its run by index into m_lines.
    m_lines.clear();
    m_segments.clear();
    if (!IsWindow())
        return;
    KillTimer(kInitialTimer);
    KillTimer(kPollTimer);
    ShowWindow(SW_HIDE);
}

void CPPToolTip::SetCallbackHyperlink(HWND hWnd, UINT nMessage, LPARAM lParam)
{
    m_hCallback = hWnd;
    m_nCallbackMsg = nMessage;
    m_lCallbackParam = lParam;
}

void CPPToolTip::SetNotify(BOOL bParentNotify)
{
    m_bNotify = bParentNotify;
}
void CPPToolTip::SetNotify(HWND hWnd)
{
    m_hNotify = hWnd;
    m_bNotify = hWnd != nullptr;
}

void CPPToolTip::SetDelayTime(DWORD dwType, DWORD dwTime)
{
    if (dwType == PPTOOLTIP_TIME_AUTOPOP)
        m_dwAutoPop = dwTime;
    else if (dwType == PPTOOLTIP_TIME_INITIAL)
        m_dwInitial = dwTime;
}

DWORD CPPToolTip::GetDelayTime(DWORD dwType) const
{
    if (dwType == PPTOOLTIP_TIME_AUTOPOP)
        return m_dwAutoPop;
    // A type other than these two answers 0.
    return dwType == PPTOOLTIP_TIME_INITIAL ? m_dwInitial : 0;
}

void CPPToolTip::SetBorder(COLORREF color, int nWidth, int nHeight)
{
    m_crBorder = color;
    // Negative sizes become 0, which OnPaint takes as no border on that side.
    m_nBorderX = std::max(0, nWidth);
    m_nBorderY = std::max(0, nHeight);
}

void CPPToolTip::SetColorBk(COLORREF begin, COLORREF mid, COLORREF end)
{
    m_crBegin = begin;
    m_crMid = mid;
    m_crEnd = end;
}

CString CPPToolTip::GetShownText() const
{
    if (!IsWindow() || !IsWindowVisible())
        return {};
    std::u16string text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            text += u'\n';
        // Runs of a line are joined with nothing between them; only lines are parted by a newline.
        for (const platform::kits::TipRun& run : m_lines[i])
            text += run.text;
    }
    return CString(text.c_str());
}

CFont& CPPToolTip::FontFor(bool bold)
{
    return bold ? m_fontBold : m_font;
}

// Places the text character by character, so that a line wider than the
// maximum width wraps anywhere (Chinese text has no spaces to break at).
CSize CPPToolTip::Layout(CDC& dc)
{
    // The result is twofold: the segments, which OnPaint and LinkAt work from, and the window size
    // with padding and border.
    m_segments.clear();
    CFont* old = dc.SelectObject(&m_font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int lineHeight = std::max<int>(tm.tmHeight, 1);
    // The maximum is for the whole window. With 200 and a border of 1, the text gets 200 - 2 * (6
    // + 1) = 186. A result of 0 means no wrapping, so a limit too small for the frame becomes 1
    // instead.
    const int maxWidth = m_nMaxWidth > 0 ? std::max(1, m_nMaxWidth - 2 * (kPadding + m_nBorderX)) : 0;
    const CPoint origin(kPadding + m_nBorderX, kPadding + m_nBorderY);
    int y = 0;
    int widest = 0;
    for (size_t li = 0; li < m_lines.size(); ++li) {
        int x = 0;
        for (size_t ri = 0; ri < m_lines[li].size(); ++ri) {
            const std::u16string& text = m_lines[li][ri].text;
            dc.SelectObject(&FontFor(m_lines[li][ri].bold));
            // True while the last segment belongs to this run and this line, so that neighbouring
            // characters form one segment instead of one each.
            bool joinLast = false;
            for (size_t i = 0; i < text.size();) {
                // A surrogate pair is measured and placed as one character; split, neither half
                // could be drawn.
                const size_t n = (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size()) ? 2 : 1;
                const std::u16string piece = text.substr(i, n);
                i += n;
                const int w = dc.GetTextExtent(piece.c_str(), static_cast<int>(piece.size())).cx;
                // With x > 0 required, a character wider than the limit stays on its line instead
                // of leaving an empty one above it. At a limit of 186 and characters 12 wide, 15
                // fit (180) and the 16th wraps.
                if (maxWidth > 0 && x > 0 && x + w > maxWidth) {
                    x = 0;
                    y += lineHeight;
                    joinLast = false;
                }
                const CRect at(origin.x + x, origin.y + y, origin.x + x + w, origin.y + y + lineHeight);
                if (joinLast) {
                    m_segments.back().text += piece;
                    m_segments.back().rect.right = at.right;
                } else {
                    m_segments.push_back(Segment{li, ri, piece, at});
                    joinLast = true;
                }
                x += w;
                widest = std::max(widest, x);
            }
        }
        // An empty line also takes its height, so blank lines in the text stay visible.
        y += lineHeight;
    }
    dc.SelectObject(old);
    return CSize(origin.x + widest + kPadding + m_nBorderX, origin.y + y + kPadding + m_nBorderY);
}

void CPPToolTip::Show(CPoint at, const CString& text, bool fromTool)
{
    m_lines = platform::kits::ParseTipMarkup(std::u16string(static_cast<LPCTSTR>(text)));
    CSize size;
    {
        // The inner block releases the device context before the window is moved and shown.
        CClientDC dc(this);
        size = Layout(dc);
    }
    // A text with nothing to draw closes the tip; this also clears the tool OnTimer noted just
    // before.
    if (m_segments.empty()) {
        HideTooltip();
        return;
    }
    // The point is the tip's top left corner unless the direction puts the tip to the left or
    // above. A tip 100 wide at x = 300 then starts at 200.
    CPoint topLeft = at;
    if (m_nDirection == PPTOOLTIP_BOTTOM_LEFT || m_nDirection == PPTOOLTIP_TOP_LEFT)
        topLeft.x -= size.cx;
    if (m_nDirection == PPTOOLTIP_TOP_RIGHT || m_nDirection == PPTOOLTIP_TOP_LEFT)
        topLeft.y -= size.cy;
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max. A tip
    // larger than the screen starts at 0.
    topLeft.x = std::clamp<LONG>(topLeft.x, 0, std::max<LONG>(0, GetSystemMetrics(SM_CXSCREEN) - size.cx));
    topLeft.y = std::clamp<LONG>(topLeft.y, 0, std::max<LONG>(0, GetSystemMetrics(SM_CYSCREEN) - size.cy));
    SetWindowPos(nullptr, topLeft.x, topLeft.y, size.cx, size.cy, SWP_NOACTIVATE | SWP_NOZORDER);
    // Undoes the styles PassPressOn may have left from an earlier press.
    ModifyStyleEx(kPassThrough, 0); // a shown tip takes its own clicks
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate(TRUE);
    // The shown time starts at zero, and the cursor's present place is what the first poll
    // compares with.
    m_dwShownFor = 0;
    ::GetCursorPos(&m_ptPolled);
    // A help tip belongs to no tool, so the check for leaving the tool does not apply to it. For a
    // tool's tip, OnTimer has set the handle already.
    if (!fromTool)
        m_hShownTool = nullptr;
    SetTimer(kPollTimer, kPollMs, nullptr);
}

bool CPPToolTip::CursorOver(HWND hwnd)
{
    if (!::IsWindow(hwnd))
        return false;
    POINT cursor{};
    RECT rect{};
    ::GetCursorPos(&cursor);
    ::GetWindowRect(hwnd, &rect);
    // Tests the window's rectangle only, so another window lying over that spot makes no
    // difference.
    return ::PtInRect(&rect, cursor) != FALSE;
}

void CPPToolTip::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kInitialTimer) {
        // Timers repeat until killed; the initial delay must fire once.
        KillTimer(kInitialTimer);
        HWND pending = m_hPendingTool;
        m_hPendingTool = nullptr;
        // The pending handle may be null by now, for which ToolOf finds nothing. The cursor must
        // still be over the tool, or the tip would open for a place already left.
        const Tool* tool = ToolOf(pending);
        if (!tool || !CursorOver(tool->hwnd))
            return;
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // Copied, so that showing the tip does not depend on the entry in m_tools.
        const CString text = tool->text;
        m_hShownTool = tool->hwnd;
        Show(CPoint(cursor.x, cursor.y + kToolOffsetY), text, true);
        return;
    }
    if (nIDEvent != kPollTimer)
        return;
    // A tool's tip closes at the first poll after the cursor has left the tool, within about 100
    // ms, whatever the time left.
    if (m_hShownTool && !CursorOver(m_hShownTool)) {
        HideTooltip();
        return;
    }
    // Only a cursor moving over the owner or the tip restarts the time: one at rest over a page that fills the
    // window, or a page behind another, would otherwise keep a help tip up for good.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const bool moved = cursor.x != m_ptPolled.x || cursor.y != m_ptPolled.y;
    m_ptPolled = cursor;
    const HWND owner = m_pOwner ? m_pOwner->GetSafeHwnd() : nullptr;
    // Restarting over the owner applies to help tips only; staying over the tip applies to both
    // kinds.
    const bool keep =
        moved && ((!m_hShownTool && (m_dwBehaviour & PPTOOLTIP_RESTART_INSIDE) && owner && ::IsWindowVisible(owner) &&
                   CursorOver(owner)) ||
                  ((m_dwBehaviour & PPTOOLTIP_STAY_OVER_TIP) && CursorOver(m_hWnd)));
    // The time is counted in ticks of 100 ms: with an auto-pop time of 5000 and no restart, the
    // 50th tick hides the tip.
    m_dwShownFor = keep ? 0 : m_dwShownFor + kPollMs;
    if (m_dwShownFor >= m_dwAutoPop)
        HideTooltip();
}

BOOL CPPToolTip::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so erasing first would only flicker.
    return TRUE;
}

void CPPToolTip::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect upper = client;
    // The lower part starts where the upper one ends, so an odd height leaves no gap: 41 splits
    // into 20 and 21.
    upper.bottom = client.top + client.Height() / 2;
    FillGradient(dc, upper, m_crBegin, m_crMid);
    FillGradient(dc, CRect(client.left, upper.bottom, client.right, client.bottom), m_crMid, m_crEnd);
    // Borders go over the gradient; Layout has kept the text clear of them.
    if (m_nBorderY > 0) {
        dc.FillSolidRect(client.left, client.top, client.Width(), m_nBorderY, m_crBorder);
        dc.FillSolidRect(client.left, client.bottom - m_nBorderY, client.Width(), m_nBorderY, m_crBorder);
    }
    if (m_nBorderX > 0) {
        dc.FillSolidRect(client.left, client.top, m_nBorderX, client.Height(), m_crBorder);
        dc.FillSolidRect(client.right - m_nBorderX, client.top, m_nBorderX, client.Height(), m_crBorder);
    }
    dc.SetBkMode(TRANSPARENT);
    CFont* old = dc.SelectObject(&m_font);
    for (const Segment& s : m_segments) {
        // The indexes fit only the m_lines that Layout measured, so the two must be replaced
        // together.
        const platform::kits::TipRun& run = m_lines[s.line][s.run];
        dc.SelectObject(&FontFor(run.bold));
        const COLORREF color = run.link.empty() ? m_crText : kLinkColor;
        dc.SetTextColor(color);
        dc.TextOut(s.rect.left, s.rect.top, s.text.c_str(), static_cast<int>(s.text.size()));
        // The underline is the bottom pixel row of the segment, so a wrapped link gets one on each
        // of its lines.
        if (!run.link.empty())
            dc.FillSolidRect(s.rect.left, s.rect.bottom - 1, s.rect.Width(), 1, color);
    }
    dc.SelectObject(old);
}

const std::u16string* CPPToolTip::LinkAt(CPoint point) const
{
    for (const Segment& s : m_segments) {
        const std::u16string& link = m_lines[s.line][s.run].link;
        // A wrapped link has several segments, and each answers for it. The pointer leads into
        // m_lines and is dead once the tip is hidden.
        if (!link.empty() && s.rect.PtInRect(point))
            return &link;
    }
    return nullptr;
}

void CPPToolTip::OnLButtonDown(UINT, CPoint point)
{
    const std::u16string* link = LinkAt(point);
    // Copied before HideTooltip clears the lines the pointer leads into; after that, link is only
    // compared with null.
    const std::u16string msg = link ? *link : std::u16string();
    CPoint screen = point;
    ClientToScreen(&screen);
    // Hidden before the callback runs, so a tip the callback opens is not closed again here.
    HideTooltip();
    if (!link) {
        PassPressOn(screen);
        return;
    }
    // SendMessageW returns after the receiver is done, so the text lives that long; a receiver
    // that keeps it must copy it.
    if (m_hCallback)
        ::SendMessageW(m_hCallback, m_nCallbackMsg, reinterpret_cast<WPARAM>(msg.c_str()), m_lCallbackParam);
}

// The press goes to the Qt widget under the point as the desktop would have sent
// it, so the window below gets its hit test, cursor, focus and capture as for
// any press; the release that follows comes to the tip's widget or to the one
// below, and the tip lets it through.
void CPPToolTip::PassPressOn(CPoint screen)
{
    if (!IsWindow())
        return;
    // Set before the lookup, so that WindowFromPoint passes over the tip. The styles stay until
    // the next Show, which lets the release through as well.
    ModifyStyleEx(0, kPassThrough);
    const HWND below = ::WindowFromPoint(screen);
    QWidget* top = below ? platform::ui::WidgetOfWindow(::GetAncestor(below, GA_ROOT)) : nullptr;
    if (!top)
        return;
    const QPoint global(screen.x, screen.y);
    // childAt gives null where no child lies under the point; the press then goes to the top
    // widget itself.
    QWidget* receiver = top->childAt(top->mapFromGlobal(global));
    if (!receiver)
        receiver = top;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(receiver->mapFromGlobal(global)), QPointF(global),
                      Qt::LeftButton, Qt::LeftButton, QGuiApplication::keyboardModifiers());
    // sendEvent delivers at once, so the event may live on the stack.
    QCoreApplication::sendEvent(receiver, &press);
}
