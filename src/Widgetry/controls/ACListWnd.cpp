// CACListWnd: the search list, matching, selection, scrolling and the
// messages that hide the list.
#include <Widgetry/ACEdit.h>
#include <Widgetry/ACListWnd.h>

#include <platform/Sync.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kShownRows = 10;
constexpr DWORD kAnimationStepMs = 10;
constexpr DWORD kChoiceShownMs = 500;
// MoveSelection scrolls longer lists without animation. At 10 ms of sleep a row, 50 rows already
// take up to half a second.
constexpr int kAnimateUpTo = 50;

// The text before the second "|" (all of it when there is none), and the second field.
CString FirstTwoFields(const CString& entry)
{
    // "A12|Bolt|box" gives "A12|Bolt".
    const int first = entry.Find(u'|');
    const int second = first >= 0 ? entry.Find(u'|', first + 1) : -1;
    return second >= 0 ? entry.Left(second) : entry;
}

CString SecondField(const CString& entry)
{
    // "A12|Bolt|box" and "A12|Bolt" both give "Bolt"; an entry without a bar gives an empty
    // string.
    const int first = entry.Find(u'|');
    if (first < 0)
        return CString();
    const int second = entry.Find(u'|', first + 1);
    return second >= 0 ? entry.Mid(first + 1, second - first - 1) : entry.Mid(first + 1);
}

} // namespace

BEGIN_MESSAGE_MAP(CACListWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_NCCALCSIZE()
    ON_WM_NCPAINT()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_ACTIVATEAPP()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CACListWnd::~CACListWnd()
{
    m_SearchList.RemoveAll();
    m_DisplayList.RemoveAll();
    DestroyWindow();
}

void CACListWnd::InitList(CACEdit* pEditParent)
{
    // The list window must exist by now, since the scroll bar is created as its child.
    // CACEdit::Init therefore calls this after CreateEx.
    const int bar = ::GetSystemMetrics(SM_CYVSCROLL);
    m_VertBar.Create(WS_VISIBLE | SBS_VERT | SBS_LEFTALIGN, CRect(0, 0, bar, 100), this, 0);
    PlaceScrollBar();
    m_pEditParent = pEditParent;
    m_nCount = static_cast<int>(m_SearchList.GetSize());
    m_VertBar.SetScrollPos(0, FALSE);
    UpdateScrollInfo();
}

void CACListWnd::RemoveAll()
{
    m_SearchList.RemoveAll();
    m_DisplayList.RemoveAll();
}

void CACListWnd::SortSearchStrings()
{
    const INT_PTR n = m_SearchList.GetSize();
    if (n < 2)
        return;
    // Sorts a copy and writes it back. Entries that differ only in case count as equal, and their
    // order among each other is not fixed.
    std::vector<CString> entries(m_SearchList.GetData(), m_SearchList.GetData() + n);
    std::sort(entries.begin(), entries.end(),
              [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    for (INT_PTR i = 0; i < n; ++i)
        m_SearchList[i] = entries[static_cast<std::size_t>(i)];
}

bool CACListWnd::ScrollBarShown() const
{
    // Asks for the bar's own style bit. IsWindowVisible would also say no while the list itself is
    // hidden, which is when FilterEntries prepares it.
    return ::IsWindow(m_VertBar.GetSafeHwnd()) && (m_VertBar.GetStyle() & WS_VISIBLE) != 0;
}

int CACListWnd::ScrollBarWidth() const
{
    return ScrollBarShown() ? ::GetSystemMetrics(SM_CYVSCROLL) : 0;
}

void CACListWnd::PlaceScrollBar()
{
    if (!::IsWindow(m_VertBar.GetSafeHwnd()))
        return;
    CRect client;
    GetClientRect(&client);
    const int left = client.Width() - ::GetSystemMetrics(SM_CYVSCROLL);
    // Starting at -1 with one pixel more height, the bar ends exactly the height of a horizontal
    // scroll bar above the client's bottom.
    m_VertBar.MoveWindow(left, -1, client.right - left, client.bottom - ::GetSystemMetrics(SM_CYHSCROLL) + 1);
    m_VertBar.SetScrollPos(m_nTopIndex, TRUE);
}

void CACListWnd::UpdateScrollInfo()
{
    if (m_nCount <= 0 || !::IsWindow(m_VertBar.GetSafeHwnd()))
        return;
    CRect window;
    GetWindowRect(&window);
    // Only whole rows count: 202 pixels with rows of 20 give 10. m_nItemHeight must not be 0.
    m_nVisibleItems = window.Height() / m_nItemHeight;
    SCROLLINFO info;
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    info.nMax = m_nCount - 1;
    info.nPage = static_cast<UINT>(m_nVisibleItems);
    m_VertBar.SetScrollInfo(&info);
    // With 10 visible rows, 11 entries show the bar (10 >= 10) and 10 entries hide it (9 >= 10
    // fails).
    m_VertBar.ShowScrollBar(m_nCount - 1 >= m_nVisibleItems);
    // Keeps the last page full after the list shrinks or the window grows: 12 entries, 10 visible
    // and a top index of 5 move the top back to 2.
    if (m_nCount < m_nTopIndex + m_nVisibleItems) {
        m_nTopIndex = std::max(m_nCount - m_nVisibleItems, 0);
        m_VertBar.SetScrollPos(m_nTopIndex, TRUE);
    }
}

// nStart is the entry before the first one tried, so -1 tries the whole list. With bShowAll the
// text is ignored and m_DisplayList must already be filled. The result is -1 when there is nothing
// to filter by and 1 otherwise, even without a match.
int CACListWnd::FilterEntries(int nStart, LPCWSTR lpszText, bool bShowAll)
{
    const int before = m_nCount;
    if (!bShowAll) {
        const CString text = lpszText != nullptr ? CString(lpszText) : CString();
        if (m_pEditParent == nullptr || nStart > m_SearchList.GetSize() || text.IsEmpty()) {
            ShowWindow(SW_HIDE);
            return -1;
        }
        m_DisplayList.RemoveAll();
        CString wanted = text;
        wanted.MakeUpper();
        for (INT_PTR i = std::max(nStart + 1, 0); i < m_SearchList.GetSize(); ++i) {
            const CString& entry = m_SearchList[i];
            // The fragment from CACEdit still has its prefix in front, so the entry gets one as
            // well for the comparison. The entry that is shown stays without it.
            CString key = m_chPrefix != 0 ? CString(m_chPrefix) + entry : entry;
            key.MakeUpper();
            // With fields the text may stand anywhere in the first two, and only the second is
            // shown: "ol" finds "A12|Bolt|box" and lists "Bolt". Without fields the entry must
            // begin with the text.
            if (m_dwFlags & ACLIST_FIELDS) {
                if (FirstTwoFields(key).Find(wanted) >= 0)
                    m_DisplayList.Add(SecondField(entry));
            } else if (key.Find(wanted) == 0) {
                m_DisplayList.Add(entry);
            }
            if (m_DisplayList.GetSize() >= m_nMaxMatches)
                break;
        }
    }
    m_nCount = static_cast<int>(m_DisplayList.GetSize());
    if (m_nCount == 0) {
        ShowWindow(SW_HIDE);
        return 1;
    }
    CWnd* parent = m_pEditParent != nullptr ? m_pEditParent->GetParent() : nullptr;
    CRect edit;
    CRect dialog;
    if (m_pEditParent != nullptr)
        m_pEditParent->GetWindowRect(&edit);
    if (parent != nullptr)
        parent->GetWindowRect(&dialog);
    const int x = edit.left - dialog.left;
    const int y = edit.top - dialog.top + 23;

    PlaceScrollBar();
    UpdateScrollInfo();
    ShowWindow(SW_SHOWNORMAL);
    Invalidate(TRUE);

    int width = edit.Width();
    // 25 matches make the list 10 rows high, 3 matches make it 3; the borders are added because
    // this is the window's height.
    int height = std::min(m_nCount, kShownRows) * m_nItemHeight + 2 * ::GetSystemMetrics(SM_CYBORDER);
    // Once there is a user size it overrides the computed one, whatever the number of matches.
    if (!m_rcUserSize.IsRectEmpty()) {
        width = m_rcUserSize.Width();
        height = m_rcUserSize.Height();
    }
    // If the size changes, OnSize places the scroll bar and counts the visible rows again, so the
    // values from UpdateScrollInfo above don't stay tied to the old height.
    SetWindowPos(&CWnd::wndTop, x, y, width, height, 0);
    // With another number of matches the old index would point to some other entry.
    if (m_nCount != before)
        m_nSelected = -1;
    return 1;
}

void CACListWnd::ShowAllEntries()
{
    m_DisplayList.Copy(m_SearchList);
    // Start and text have no effect here, because the last argument makes FilterEntries use the
    // copied list as it is.
    if (m_DisplayList.GetSize() > 0)
        FilterEntries(0, u"", true);
}

CString CACListWnd::GetSelectedText()
{
    if (m_DisplayList.GetSize() == 0)
        return CString();
    // With nothing selected the first entry is taken. The index is tested against the list itself
    // because RemoveAll leaves m_nCount as it was.
    if (m_nSelected < 0 || m_nSelected >= m_DisplayList.GetSize())
        return m_DisplayList[0];
    return m_DisplayList[m_nSelected];
}

CString CACListWnd::MoveSelection(UINT nKey)
{
    // Nothing selected is -1. Up and Down wrap round: with 5 entries, Down goes from -1 to 0 and
    // from 4 to 0, and Up goes from 0 to 4. The page keys stop at the ends instead.
    int selected = m_nSelected;
    switch (nKey) {
    case VK_PRIOR:
        selected = std::max(selected - m_nVisibleItems, 0);
        break;
    case VK_HOME:
        selected = 0;
        break;
    case VK_NEXT:
        selected = std::min(selected + m_nVisibleItems, m_nCount - 1);
        break;
    case VK_END:
        selected = m_nCount - 1;
        break;
    case VK_UP:
        --selected;
        break;
    case VK_DOWN:
        ++selected;
        break;
    default:
        break;
    }
    if (selected < 0)
        selected = m_nCount - 1;
    if (selected >= m_nCount)
        selected = 0;
    m_nSelected = selected;
    ScrollIntoView(selected, m_nCount <= kAnimateUpTo);
    // ScrollIntoView paints only when it scrolls, but the selection has moved in either case.
    PaintNow();
    return GetSelectedText();
}

bool CACListWnd::SetSelection(int nIndex)
{
    // An index past the last entry selects nothing, so it is refused.
    if (nIndex >= m_nCount || nIndex < -1)
        return false;
    // -1 leaves m_nSelected alone; it brings the selected row into view and repaints. The result
    // is false although nothing failed.
    if (nIndex == -1) {
        ScrollIntoView(m_nSelected, false);
        Invalidate(TRUE);
        return false;
    }
    m_nSelected = nIndex;
    // When it scrolled, ScrollIntoView has already repainted.
    if (!ScrollIntoView(nIndex, true))
        Invalidate(TRUE);
    return true;
}

void CACListWnd::PaintNow()
{
    Invalidate(TRUE);
    UpdateWindow();
}

// Moves the top index row by row until nIndex is visible, and returns whether it had to move. The
// work is the same without animation; only the painting and the pause for each row fall away.
bool CACListWnd::ScrollIntoView(int nIndex, bool bAnimate)
{
    const auto inView = [&] {
        // The top row counts as visible by itself, so it is in view even when m_nVisibleItems is 0
        // because no whole row fits.
        return (m_nTopIndex < nIndex && nIndex < m_nTopIndex + m_nVisibleItems) || nIndex == m_nTopIndex;
    };
    if (inView())
        return false;
    const auto step = [&] {
        if (!bAnimate)
            return;
        m_VertBar.SetScrollPos(m_nTopIndex, TRUE);
        PaintNow();
        ::Sleep(kAnimationStepMs);
        UpdateWindow();
    };
    if (nIndex > m_nTopIndex) {
        // With 30 entries, 10 visible and the top at 0, index 14 stops at top 5, where it is the
        // last visible row. Going up, the wanted row ends as the top one.
        while (m_nTopIndex < m_nCount - m_nVisibleItems && !inView()) {
            ++m_nTopIndex;
            step();
        }
    } else {
        while (nIndex < m_nTopIndex && m_nTopIndex > 0) {
            --m_nTopIndex;
            step();
        }
    }
    m_VertBar.SetScrollPos(m_nTopIndex, TRUE);
    PaintNow();
    return true;
}

// More than a query: a hit also becomes the selection, which OnMouseMove relies on. On a miss the
// selection stays.
int CACListWnd::RowFromPoint(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int right = client.Width() - ScrollBarWidth();
    for (int i = m_nTopIndex; i < m_nCount; ++i) {
        // With rows of 20 pixels and a top index of 3, y = 45 falls into the third visible row,
        // entry 5.
        const int top = (i - m_nTopIndex) * m_nItemHeight;
        if (CRect(2, top, right, top + m_nItemHeight).PtInRect(point)) {
            m_nSelected = i;
            return i;
        }
    }
    return -1;
}

void CACListWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    PlaceScrollBar();
    UpdateScrollInfo();
    // Follows the window only once a user size is set; otherwise the size computed by
    // FilterEntries would be kept as the user's.
    if (!m_rcUserSize.IsRectEmpty())
        GetWindowRect(&m_rcUserSize);
}

void CACListWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    if (lpMMI == nullptr || m_hWnd == nullptr)
        return;
    const int least = ::GetSystemMetrics(SM_CYFRAME) + 2 * ::GetSystemMetrics(SM_CYHSCROLL) +
                      ::GetSystemMetrics(SM_CXHTHUMB);
    const int allRows = m_nCount * m_nItemHeight + 2 * ::GetSystemMetrics(SM_CYBORDER);
    // Normally the window can't get lower than the fixed parts need. A list whose entries all fit
    // and need less height may be as low as its rows.
    lpMMI->ptMinTrackSize.y = (m_nCount - 1 < m_nVisibleItems && allRows < least) ? allRows : least;
    if (m_pEditParent != nullptr && ::IsWindow(m_pEditParent->GetSafeHwnd())) {
        CRect edit;
        m_pEditParent->GetWindowRect(&edit);
        lpMMI->ptMinTrackSize.x = edit.Width();
    } else {
        lpMMI->ptMinTrackSize.x = 4 * ::GetSystemMetrics(SM_CXHSCROLL);
    }
}

void CACListWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (bShow) {
        // While the list is shown, OnTimer compares the parent's rectangle with the one stored
        // here.
        m_nTimer = SetTimer(kWatchTimer, kWatchMs, nullptr);
        if (m_pEditParent != nullptr && m_pEditParent->GetParent() != nullptr)
            m_pEditParent->GetParent()->GetWindowRect(&m_rcParent);
    } else {
        if (m_nTimer != 0)
            KillTimer(m_nTimer);
        m_nTimer = 0;
        // Hiding forgets selection and scroll position, so the next opening starts at the top.
        // Anyone who needs the selected entry must read it before the list is hidden.
        m_nSelected = -1;
        m_nTopIndex = 0;
    }
    CWnd::OnShowWindow(bShow, nStatus);
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

// The dialog moved: the list would no longer sit under its edit.
void CACListWnd::OnTimer(UINT_PTR nIDEvent)
{
    CWnd::OnTimer(nIDEvent);
    CWnd* parent = m_pEditParent != nullptr ? m_pEditParent->GetParent() : nullptr;
    if (parent == nullptr)
        return;
    CRect now;
    parent->GetWindowRect(&now);
    // The whole rectangle is compared, so resizing the dialog closes the list as well.
    if (now != m_rcParent)
        ShowWindow(SW_HIDE);
}

void CACListWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    // Moving over a row selects it, hence the repaint; outside the rows nothing changes.
    if (RowFromPoint(point) != -1)
        Invalidate(TRUE);
}

void CACListWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDown(nFlags, point);
    const int row = RowFromPoint(point);
    if (row == -1)
        return;
    if (!ScrollIntoView(row, true))
        Invalidate(TRUE);
    m_nSelected = row;
    // Must be sent and come before the hiding: the edit reads the selected entry during this call
    // and takes it over only while the list is visible.
    if (m_pEditParent != nullptr)
        m_pEditParent->SendMessage(WM_ACEDIT_NOTIFY, ACEDIT_ENTRY_TAKEN, static_cast<LPARAM>(GetDlgCtrlID()));
    // Paints the chosen row now, because the thread then sleeps for half a second and handles no
    // messages.
    UpdateWindow();
    ::Sleep(kChoiceShownMs);
    ShowWindow(SW_HIDE);
}

void CACListWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    CWnd::OnRButtonDown(nFlags, point);
    ShowWindow(SW_HIDE);
}

void CACListWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_ESCAPE)
        ShowWindow(SW_HIDE);
}

void CACListWnd::OnActivateApp(BOOL bActive, DWORD dwThreadID)
{
    CWnd::OnActivateApp(bActive, dwThreadID);
    // Runs both when the application is left and when it is entered again.
    ShowWindow(SW_HIDE);
}

void CACListWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    const int before = m_nTopIndex;
    // The highest top index that still fills the page: 25 entries with 10 visible give 15, and 0
    // when all of them fit.
    const int last = std::max(m_nCount - m_nVisibleItems, 0);
    switch (nSBCode) {
    case SB_LINEUP:
        m_nTopIndex = std::max(m_nTopIndex - 1, 0);
        break;
    case SB_LINEDOWN:
        m_nTopIndex = std::min(m_nTopIndex + 1, last);
        break;
    case SB_PAGEUP:
        m_nTopIndex = std::max(m_nTopIndex - m_nVisibleItems, 0);
        break;
    case SB_PAGEDOWN:
        m_nTopIndex = std::min(m_nTopIndex + m_nVisibleItems, last);
        break;
    case SB_THUMBTRACK:
        m_nTopIndex = std::min(static_cast<int>(nPos), last);
        break;
    default:
        // Other codes, such as the end of scrolling, need nothing: the thumb's position was
        // already followed while it was dragged.
        return;
    }
    // At either end the index stays the same, and the repaint is spared.
    if (m_nTopIndex != before) {
        m_VertBar.SetScrollPos(m_nTopIndex, TRUE);
        Invalidate(TRUE);
    }
}
