// CDlgSetCenter: the item column, the notice strip and the mouse on them.
#include "settings/DlgSetCenter.h"

#include "framework/OffscreenPaint.h"
#include "settings/SystemInfoDlg.h"

#include <Widgetry/SkinImage.h>

using namespace setcenter;

namespace {

// Paints the centre's item column and notice strip, and turns mouse input on the column into page
// changes. PaintColumn records each item's rectangle as it draws, and HitItem tests against those,
// so the mouse handlers depend on a paint having taken place. ShowNotice uncovers the strip by
// moving the options page down and starts a timer; OnTimer counts down and moves the page back.
constexpr COLORREF kStripColour = RGB(255, 255, 204);
constexpr int kNoticeLeft = 380;
const CRect kNineMargins(10, 5, 10, 5);

// Indexed by page number, so the order must follow the page indexes.
const char16_t* const kIconWords[PAGE_COUNT] = {
    u"shopinfo", u"systeminfo", u"userinfo", u"psw", u"backup", u"import_dbone", u"migrate", u"cleardata", u"message",
};

CSkinImage* Skin(const CString& name)
{
    return CSkinImageMgr::GetInstance()->GetImage(name);
}

// Page 1 switched on gives "\skin2\SetCenter\setcenter_systeminfo_on.png".
CSkinImage* Icon(int nPage, bool bOn)
{
    return Skin(CString(u"\\skin2\\SetCenter\\setcenter_") + kIconWords[nPage] + (bOn ? u"_on.png" : u"_normal.png"));
}

} // namespace

int CDlgSetCenter::HitItem(CPoint point) const
{
    for (int i = 0; i < PAGE_COUNT; ++i) {
        // Neighbouring items share one pixel row. The loop takes the lower index there: at y = 42
        // the first item, not the second.
        if (!m_titles[i].IsEmpty() && m_itemRects[i].PtInRect(point))
            return i;
    }
    return -1;
}

BOOL CDlgSetCenter::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDlgSetCenter::PaintColumn(CDC& dc, const CRect& client)
{
    const HDC hdc = dc.GetSafeHdc();
    if (CSkinImage* back = Skin(u"\\Skin2\\SetCenter\\setcenter_task_bg.bmp"))
        back->Draw9grid(hdc, CRect(0, 0, kColumnWidth, client.bottom), kNineMargins);
    // Items overlap by a pixel so that their borders fall together: the first runs from -1 to 43,
    // the second from 42 to 86, the third from 85 to 129.
    int nTop = -1;
    for (int i = 0; i < PAGE_COUNT; ++i) {
        // An item without a title gets an empty rectangle and takes no room; the next one moves
        // up.
        m_itemRects[i].SetRectEmpty();
        if (m_titles[i].IsEmpty())
            continue;
        const CRect item(0, nTop, kColumnWidth, nTop + kItemHeight);
        m_itemRects[i] = item;
        nTop = item.bottom - 1;
        // The chosen page is tested before the hover, so its item looks the same under the mouse.
        if (i == m_nCurPage) {
            if (CSkinImage* face = Skin(u"\\skin2\\SetCenter\\setcenter_task_selected.png"))
                face->Draw9grid(hdc, item, kNineMargins);
            if (CSkinImage* icon = Icon(i, true))
                icon->Draw(hdc, item.left + 18, item.top + 15);
        } else if (i == m_nHovered) {
            if (CSkinImage* face = Skin(u"\\skin2\\SetCenter\\setcenter_task_item_over.png"))
                face->Draw(hdc, item);
            if (CSkinImage* icon = Icon(i, false))
                icon->Draw(hdc, item.left + 20, item.top + 15);
        } else {
            if (CSkinImage* face = Skin(u"\\skin2\\SetCenter\\setcenter_task_item_over_normal.png"))
                face->Draw(hdc, item);
            if (CSkinImage* icon = Icon(i, false))
                icon->Draw(hdc, item.left + 18, item.top + 15);
        }
    }
}

CRect CDlgSetCenter::NoticeRect(CDC& dc) const
{
    // The text has to be measured in the font it is drawn with. A text of 100 by 16 pixels gives a
    // rectangle from (380, 10) to (510, 31).
    CFont* pOld = dc.SelectObject(const_cast<CFont*>(&m_noticeFont));
    const CSize text = dc.GetTextExtent(m_strNotice);
    dc.SelectObject(pOld);
    return CRect(kNoticeLeft, 10, kNoticeLeft + text.cx + 30, 10 + text.cy + 5);
}

void CDlgSetCenter::OnPaint()
{
    OffscreenPaint paint(this);
    if (!paint.Ready())
        return;
    CDC& dc = paint.Memory();
    const CRect client(0, 0, paint.Width(), paint.Height());
    dc.FillSolidRect(client, RGB(255, 255, 255));
    // Painted whether or not there is a notice; the options page hides it while it stands at the
    // top. The column is drawn afterwards, over the strip's left end.
    dc.FillSolidRect(CRect(client.left, client.top - 1, client.right, client.top + 29), kStripColour);
    PaintColumn(dc, client);
    if (NoticeShown() && !m_strNotice.IsEmpty()) {
        CRect rc = NoticeRect(dc);
        CFont* pOld = dc.SelectObject(&m_noticeFont);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        dc.DrawText(m_strNotice, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(pOld);
    }
}

void CDlgSetCenter::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_nPressed = HitItem(point);
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgSetCenter::OnLButtonUp(UINT nFlags, CPoint point)
{
    const int nItem = HitItem(point);
    const int nPressed = m_nPressed;
    // Cleared before ShowPage, so a press is used up by one release.
    m_nPressed = -1;
    // Press and release must be on the same item, so dragging off it cancels the choice. The
    // current page is not shown again.
    if (nItem != -1 && nItem == nPressed && nItem != m_nCurPage) {
        Invalidate();
        ShowPage(nItem);
    }
    CDialog::OnLButtonUp(nFlags, point);
}

void CDlgSetCenter::OnMouseMove(UINT nFlags, CPoint point)
{
    const int nItem = HitItem(point);
    // Repaints the column only when the item under the mouse changes, not on every move.
    if (nItem != m_nHovered) {
        m_nHovered = nItem;
        CRect column;
        GetClientRect(&column);
        column.right = kColumnWidth;
        InvalidateRect(&column, FALSE);
    }
    CDialog::OnMouseMove(nFlags, point);
}

void CDlgSetCenter::ShowNotice(const CString& strText, int nKind)
{
    if (m_nCountdown != 0)
        KillTimer(kNoticeTimer);
    // With a tick of 200 ms, three ticks bring this to 0 and the fourth takes the strip away,
    // after about 800 ms. A new notice starts the count again.
    m_nCountdown = 3;
    m_strNotice = strText;
    m_nNoticeKind = nKind;
    if (m_pOptions != nullptr && m_pOptions->GetSafeHwnd() != nullptr) {
        CRect rc;
        m_pOptions->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The page's bottom edge stays put. In a client of 900 by 600 the page becomes 734 by 570
        // at y = 30, and a second notice while it is down gives the same result.
        m_pOptions->MoveWindow(kColumnWidth, kNoticeStrip, rc.right - kColumnWidth, rc.bottom - kNoticeStrip);
    }
    Invalidate(FALSE);
    SetTimer(kNoticeTimer, 200, nullptr);
}

void CDlgSetCenter::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kNoticeTimer) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (m_nCountdown > 0) {
        --m_nCountdown;
        return;
    }
    CRect notice(kNoticeLeft, 10, kNoticeLeft + 300, 30);
    InvalidateRect(&notice, FALSE);
    if (m_pOptions != nullptr && m_pOptions->GetSafeHwnd() != nullptr) {
        CRect rc;
        m_pOptions->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Undoes the shift: the top goes back to 0 and the height becomes the unchanged bottom
        // edge, 600 in a client that high.
        m_pOptions->MoveWindow(kColumnWidth, 0, rc.right - kColumnWidth, rc.bottom);
    }
    KillTimer(kNoticeTimer);
}
