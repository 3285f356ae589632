// CHomeReportWnd: the lines, the stock-warning count, the "更多" link and its menu.
#include "shell/HomeReportWnd.h"

#include "framework/PopupMenuSkinner.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/VantorWTS.h>
#include <platform/ui/Menus.h>

namespace {

// COLORREF holds blue in the high byte and red in the low: 0x0000FF is red, 0xFF0000 is blue, and
// 0xE99747 is RGB(71, 151, 233).
constexpr COLORREF kLineFrom = 0xE1D3C7;
constexpr COLORREF kLineTo = 0xDED7D4;
constexpr COLORREF kTitleColour = 0xE99747;
constexpr COLORREF kLineColour = 0x000000;
constexpr COLORREF kCountColour = 0x0000FF;
constexpr COLORREF kLinkHoverColour = 0x400081;
constexpr COLORREF kLinkColour = 0xFF0000;

constexpr int kFirstLineTop = 30;
constexpr int kLineLeft = 28;
constexpr int kLineHeight = 20;
constexpr int kCountWidth = 60;
constexpr int kStopAboveBottom = 40;
constexpr int kHoverInset = 10;

} // namespace

int CurrentStockWarningCount()
{
    return g_pMainDlg != nullptr ? MainWindow()->m_nStockWarningCount : 0;
}

// ON_WM_LBUTTONUP here takes the message before the base class's map does, so the
// press-and-release pairing of CHomePanelWnd::OnLButtonUp does not apply to this window.
BEGIN_MESSAGE_MAP(CHomeReportWnd, CHomePanelWnd)
    ON_WM_LBUTTONUP()
    ON_COMMAND_RANGE(CHomeReportWnd::ID_MORE_FIRST, CHomeReportWnd::ID_MORE_LAST, &CHomeReportWnd::OnMoreCommand)
END_MESSAGE_MAP()

CHomeReportWnd::CHomeReportWnd()
{
    m_nWarningCount = CurrentStockWarningCount();
    m_pImgHover = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\item.bk.bmp");
    MakeFont(m_fontTitle, 13, FW_BOLD, FALSE);
    MakeFont(m_fontLine, 12, FW_NORMAL, FALSE);
    MakeFont(m_fontLink, 12, FW_NORMAL, TRUE);
}

CHomeReportWnd::~CHomeReportWnd()
{
    // The window must go while this object is still whole: messages sent during destruction can
    // reach the virtuals and the entries of this class, which are gone once the base destructor
    // runs.
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_pHover = nullptr;
    m_pPressed = nullptr;
}

BOOL CHomeReportWnd::Create(CString strTitle, const RECT& rect, CWnd* pParent, UINT nID)
{
    m_strTitle = strTitle;
    return CreatePanel(kClassName, rect, pParent, nID);
}

void CHomeReportWnd::SetLogo(CString strImage)
{
    m_pImgLogo = CSkinImageMgr::GetInstance()->GetImage(strImage);
}

int CHomeReportWnd::AddReport(CString strText)
{
    // Each line lives on the heap, so m_pHover and the text addresses handed out in messages stay
    // valid when the vector grows.
    auto line = std::make_unique<ReportEntry>();
    line->text = strText;
    m_reports.push_back(std::move(line));
    return 1;
}

void CHomeReportWnd::RefreshWarningCount()
{
    // Re-read: a failed request leaves the main window's count as it was.
    if (g_pMainDlg != nullptr)
        MainWindow()->LoadStockWarnings();
    const int count = CurrentStockWarningCount();
    if (count == m_nWarningCount)
        return;
    m_nWarningCount = count;
    // Before Create there is no window to repaint; the new count is simply kept for the first
    // paint.
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

// Expects m_fontLine to be selected, as the text is measured first and its width becomes the
// clickable rect. A text 72 pixels wide gets x 28 to 100, and the count, if shown, goes into 100
// to 160, outside that rect.
void CHomeReportWnd::DrawLine(CDC& dc, ReportEntry& line, int top, const CRect& client)
{
    const CSize extent = dc.GetTextExtent(line.text);
    line.rect = CRect(kLineLeft, top, kLineLeft + extent.cx, top + kLineHeight);
    if (&line == m_pHover)
        DrawHoverBack(dc, m_pImgHover,
                      CRect(client.left + kHoverInset, top, client.right - kHoverInset, top + kLineHeight));
    CRect text = line.rect;
    dc.SetTextColor(kLineColour);
    dc.DrawText(line.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (m_nWarningCount > 0 && line.text == kWarningTitle) {
        CString count;
        count.Format(u"(%d)", m_nWarningCount);
        CRect after(line.rect.right, top, line.rect.right + kCountWidth, top + kLineHeight);
        dc.SetTextColor(kCountColour);
        dc.DrawText(count, &after, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

// Layout and drawing are one pass: the rects, m_nDrawn, m_bMoreShown and m_rcMore set here are
// what EntryAt, LinkAt and the menu read until the next paint.
void CHomeReportWnd::DrawPanel(CDC& dc, const CRect& client)
{
    CVantorWTS wts;
    wts.DrawGradientRect(dc, 1, CRect(client.left + 1, 30, client.left + 2, client.bottom - 15), kLineFrom, kLineTo);
    if (m_pImgLogo != nullptr)
        m_pImgLogo->TransparentBlt(dc, 11, 11);
    CFont* oldFont = dc.SelectObject(&m_fontTitle);
    dc.SetTextColor(kTitleColour);
    CRect title(28, 10, 100, 28);
    dc.DrawText(m_strTitle, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);

    dc.SelectObject(&m_fontLine);
    const int count = static_cast<int>(m_reports.size());
    m_nDrawn = 0;
    m_bMoreShown = FALSE;
    m_rcMore.SetRectEmpty();
    int top = kFirstLineTop;
    // In a client area 200 high the limit is 160: seven lines bring top to 170, so of nine reports
    // two go to the menu, while of eight all are drawn.
    for (int i = 0; i < count; ++i) {
        DrawLine(dc, *m_reports[static_cast<std::size_t>(i)], top, client);
        ++m_nDrawn;
        top += kLineHeight;
        // A single line left over is still drawn; two or more go into the menu.
        if (top >= client.bottom - kStopAboveBottom && count - m_nDrawn >= 2) {
            m_bMoreShown = TRUE;
            break;
        }
    }
    // An empty rect contains no point, so undrawn lines keep no area from an earlier, taller
    // paint.
    for (int i = m_nDrawn; i < count; ++i)
        m_reports[static_cast<std::size_t>(i)]->rect.SetRectEmpty();
    // Without the link the pointer cannot be on it; a flag left set would keep the hand cursor
    // until the next move.
    if (!m_bMoreShown)
        m_bLinkHover = FALSE;

    if (m_bMoreShown) {
        m_rcMore = CRect(client.right - 35, client.bottom - 26, client.right - 5, client.bottom - 10);
        dc.SelectObject(&m_fontLink);
        dc.SetTextColor(m_bLinkHover ? kLinkHoverColour : kLinkColour);
        CRect link = m_rcMore;
        dc.DrawText(u"更多", &link, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    dc.SelectObject(oldFont);
}

HomeEntry* CHomeReportWnd::EntryAt(CPoint point)
{
    for (int i = 0; i < m_nDrawn && i < static_cast<int>(m_reports.size()); ++i) {
        ReportEntry* line = m_reports[static_cast<std::size_t>(i)].get();
        if (line->rect.PtInRect(point))
            return line;
    }
    return nullptr;
}

BOOL CHomeReportWnd::LinkAt(CPoint point) const
{
    return m_bMoreShown && m_rcMore.PtInRect(point);
}

// Goes by the link and by the line under the pointer at the last move; where the button went down
// does not matter.
void CHomeReportWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    m_pPressed = nullptr;
    if (LinkAt(point)) {
        ShowMoreMenu();
        return;
    }
    if (m_pHover != nullptr) {
        if (CWnd* pParent = GetParent())
            pParent->SendMessage(WM_HOME_REPORT_CHOSEN, reinterpret_cast<WPARAM>(&m_pHover->text), 0);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CHomeReportWnd::ShowMoreMenu()
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    const int count = static_cast<int>(m_reports.size());
    // The menu takes the lines from m_nDrawn on, numbered from 1000; the range ends at 1100, so it
    // holds at most 101 of them.
    for (int i = m_nDrawn; i < count && ID_MORE_FIRST + static_cast<UINT>(i - m_nDrawn) <= ID_MORE_LAST; ++i)
        ::AppendMenuW(menu, MF_STRING, ID_MORE_FIRST + static_cast<UINT>(i - m_nDrawn),
                      m_reports[static_cast<std::size_t>(i)]->text);
    CPoint at(m_rcMore.left, m_rcMore.bottom);
    ClientToScreen(&at);
    CPopupMenuSkinner* skinner = CPopupMenuSkinner::Instance();
    skinner->Enable(TRUE, menu, m_hWnd);
    ::TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    skinner->Enable(FALSE, menu, m_hWnd);
}

void CHomeReportWnd::OnMoreCommand(UINT nID)
{
    // Reverses the numbering of ShowMoreMenu: with 7 lines drawn, command 1001 is index 8. It
    // counts on m_nDrawn being what it was when the menu was filled.
    const int index = m_nDrawn + static_cast<int>(nID - ID_MORE_FIRST);
    if (index < 0 || index >= static_cast<int>(m_reports.size()))
        return;
    // The parent reads the posted address after this returns, so the entry must outlive the
    // message; this class adds lines but does not remove them while it lives.
    if (CWnd* pParent = GetParent())
        pParent->PostMessage(WM_HOME_REPORT_CHOSEN,
                             reinterpret_cast<WPARAM>(&m_reports[static_cast<std::size_t>(index)]->text), 0);
}
