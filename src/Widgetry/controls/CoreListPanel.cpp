// CCoreListPanel: items, the grid's geometry and the mouse; the painting is in
// CoreListPanelDraw.cpp.
#include <Widgetry/CoreListPanel.h>
#include <Widgetry/VantorWTS.h>

#include <platform/CRuntime.h>

#include <algorithm>

namespace {

// The same text is registered as the window's title in Create; nothing else in the panel reads it.
constexpr const char16_t* kWindowText = u"CCoreListPanel_vantor";
constexpr const char16_t* kSystemTip = u"系统应用，不能管理！";
constexpr int kAreaLeft = 50;
constexpr int kAreaTop = 30;
constexpr int kLastRow = 9; // tiles past the ninth row are drawn over it
constexpr int kHitMargin = 10;

// N is deduced from the array, so each field is cut to its own size. A text that is too long loses
// its tail and still ends with a null.
template <std::size_t N>
void CopyField(WCHAR (&field)[N], const CString& text)
{
    wcsncpy_s(field, text, _TRUNCATE);
}

// The cell shifted 10 pixels left and up, then shrunk by 10 on every side.
CRect HitRect(CRect cell)
{
    // The two steps cancel out at the left and top and add up at the right and bottom. A cell (50,
    // 30, 150, 130) moves to (40, 20, 140, 120) and shrinks to (50, 30, 130, 110), so the last 20
    // pixels on those two sides do not react.
    cell.OffsetRect(-kHitMargin, -kHitMargin);
    cell.DeflateRect(kHitMargin, kHitMargin);
    return cell;
}

// The mark's rectangle in manage mode, grown by 3 pixels on every side.
CRect MarkRect(const RECT& cell)
{
    // For a cell with right 150 and top 30 the mark is (100, 25, 123, 48), and (97, 22, 126, 51)
    // after growing. It reaches above the cell, so a click on the mark may lie outside the tile
    // itself.
    CRect mark(cell.right - 50, cell.top - 5, cell.right - 27, cell.top + 18);
    mark.InflateRect(3, 3);
    return mark;
}

} // namespace

BEGIN_MESSAGE_MAP(CCoreListPanel, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOVE()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_MOUSELEAVE, &CCoreListPanel::OnMouseLeave)
END_MESSAGE_MAP()

CCoreListPanel::CCoreListPanel()
{
    CVantorWTS wts;
    m_strWorkPath = wts.GetWorkPath(0);
    m_hNullBitmap = wts.LoadImageFile(m_strWorkPath + u"\\Skin2\\appStroe\\NULL.bmp");
    m_imgDelete.LoadImageW(m_strWorkPath + u"\\Skin2\\appStroe\\delete_market.png");
    m_imgAdd.LoadImageW(m_strWorkPath + u"\\Skin2\\appStroe\\add_market.png");
    m_imgHot.LoadImageW(m_strWorkPath + u"\\Skin2\\appStroe\\hot.png");
    m_imgNew.LoadImageW(m_strWorkPath + u"\\Skin2\\appStroe\\new.png");
    m_imgHoverFrame.LoadImageW(m_strWorkPath + u"\\Skin2\\list_item_bk.bmp");
}

CCoreListPanel::~CCoreListPanel()
{
    // The items go first, together with the hover and press pointers into them. The bitmap handle
    // was loaded in the constructor and is owned by the panel.
    RemoveAllItem();
    if (m_hNullBitmap)
        ::DeleteObject(m_hNullBitmap);
    if (::IsWindow(m_ToolTip.m_hWnd))
        m_ToolTip.DestroyWindow();
}

int CCoreListPanel::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    // The tooltip needs this window as its parent, so it is made only after the window exists. A
    // failed window returns 0 and leaves the tooltip unmade.
    if (!CWnd::Create(nullptr, kWindowText, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParent,
                      nID))
        return 0;
    m_ToolTip.Create(this, FALSE);
    return 1;
}

// ---- items

int CCoreListPanel::AddItem(CString strName, CString strCode, CString strIconPath, DWORD dwFlags)
{
    auto item = std::make_unique<tagCORELISTITEM>();
    // The name is copied first and compared in its stored form. Two long names that differ only
    // past the field's size are therefore duplicates: the call returns 0 and the new item is
    // freed.
    CopyField(item->szName, strName);
    const std::u16string_view name(item->szName);
    for (const auto& held : m_vecItems)
        if (name == held->szName)
            return 0;
    CopyField(item->szCode, strCode);
    CopyField(item->szIconPath, strIconPath);
    item->dwFlags = dwFlags;
    m_vecItems.push_back(std::move(item));
    return 1;
}

// The index counts from 1: GetItem(1) gives the first item, while 0 or a number above the count
// gives null. The vector keeps ownership of the item.
tagCORELISTITEM* CCoreListPanel::GetItem(int nIndex)
{
    if (nIndex < 1 || nIndex > GetItemCount())
        return nullptr;
    return m_vecItems[static_cast<std::size_t>(nIndex - 1)].get();
}

void CCoreListPanel::RemoveAllItem()
{
    // m_pHoverItem and m_pPressItem point into the items just freed, so they must be reset with
    // the vector.
    m_vecItems.clear();
    m_pHoverItem = nullptr;
    m_pPressItem = nullptr;
}

// With nKeepMarks at 0 every item becomes marked; any other value leaves the marks as they are.
// Leaving manage mode clears them all.
void CCoreListPanel::UserManagerApplicationEnter(int nKeepMarks)
{
    for (const auto& item : m_vecItems) {
        item->dwFlags |= CORELIST_MANAGE;
        if (nKeepMarks == 0)
            item->bMarked = 1;
    }
}

void CCoreListPanel::UserManagerApplicationLeave()
{
    for (const auto& item : m_vecItems) {
        item->dwFlags &= ~CORELIST_MANAGE;
        item->bMarked = 0;
    }
}

// ---- geometry

void CCoreListPanel::GetCoreListAreaData()
{
    CRect area;
    GetClientRect(&area);
    area.left += kAreaLeft;
    area.top += kAreaTop;
    // The fraction is dropped, and the gap after the last tile counts too. With 600 pixels and
    // tiles of 100 plus a gap of 20 there are 5 columns. A result below 1 keeps the former count.
    const double columns = static_cast<double>(area.Width()) / (m_nItemWidth + m_nGapX);
    const double rows = static_cast<double>(area.Height()) / (m_nItemHeight + m_nGapY);
    if (columns >= 1.0)
        m_nColumns = static_cast<int>(columns);
    if (rows >= 1.0)
        m_nRows = static_cast<int>(rows);
}

// n counts from 0, row by row: with 4 columns, n = 6 lands in column 2 of row 1. It divides by
// m_nColumns, so callers go through PaintedCount or ClickableCount, which give 0 when there is no
// column.
CRect CCoreListPanel::CellOf(int n) const
{
    const int column = n % m_nColumns;
    const int row = std::min(n / m_nColumns, kLastRow - 1);
    const int left = kAreaLeft + column * (m_nItemWidth + m_nGapX);
    const int top = kAreaTop + row * (m_nItemHeight + m_nGapY);
    return CRect(left, top, left + m_nItemWidth, top + m_nItemHeight);
}

// Without a whole column nothing is laid out.
int CCoreListPanel::PaintedCount() const
{
    if (m_nColumns < 1)
        return 0;
    // One tile more than the whole grid is painted, the first of the next row. With 4 columns and
    // 3 rows that is up to 13 tiles, of which ClickableCount takes 12.
    return std::min(GetItemCount(), m_nColumns * m_nRows + 1);
}

int CCoreListPanel::ClickableCount() const
{
    if (m_nColumns < 1)
        return 0;
    return std::min(GetItemCount(), m_nColumns * m_nRows);
}

tagCORELISTITEM* CCoreListPanel::HitItem(CPoint point, int count) const
{
    // The lowest index wins where cells coincide, as they do once CellOf holds the row at the
    // ninth. The count must not exceed the number of items.
    for (int n = 0; n < count; ++n)
        if (HitRect(CellOf(n)).PtInRect(point))
            return m_vecItems[static_cast<std::size_t>(n)].get();
    return nullptr;
}

// ---- mouse

void CCoreListPanel::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows drops a leave request once it has been delivered, so OnMouseLeave clears the flag
    // and the next move asks again.
    if (!m_bTracking) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        m_bTracking = 1;
    }
    tagCORELISTITEM* hit = HitItem(point, PaintedCount());
    // The panel is repainted only when the hovered tile changes, not on each move.
    if (hit && hit != m_pHoverItem) {
        m_pHoverItem = hit;
        // The tool covers the whole panel, so it exists only while a system item is hovered in
        // manage mode. Moving onto another tile removes it.
        if ((hit->dwFlags & CORELIST_MANAGE) && (hit->dwFlags & CORELIST_SYSTEM))
            m_ToolTip.AddTool(this, kSystemTip);
        else
            m_ToolTip.RemoveTool(this);
        Invalidate(FALSE);
    } else if (!hit && m_pHoverItem) {
        m_pHoverItem = nullptr;
        Invalidate(FALSE);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CCoreListPanel::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (tagCORELISTITEM* hit = HitItem(point, ClickableCount())) {
        m_pPressItem = hit;
        Invalidate(FALSE);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CCoreListPanel::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Only the item pressed in OnLButtonDown can react. Releasing the button over another tile
    // sends nothing and just clears the press.
    const int count = ClickableCount();
    for (int n = 0; n < count; ++n) {
        tagCORELISTITEM* item = m_vecItems[static_cast<std::size_t>(n)].get();
        if (item != m_pPressItem)
            continue;
        CWnd* parent = GetParent();
        // rcItem is the rectangle stored by the last paint. LPARAM tells the parent what was hit:
        // 0 for the tile, 1 for the mark in manage mode.
        if (!(item->dwFlags & CORELIST_MANAGE)) {
            if (CRect(item->rcItem).PtInRect(point)) {
                if (parent)
                    parent->PostMessage(WM_CORELIST_CLICK, reinterpret_cast<WPARAM>(item), 0);
                break;
            }
        } else if (!(item->dwFlags & CORELIST_SYSTEM) && MarkRect(item->rcItem).PtInRect(point)) {
            if (parent)
                parent->PostMessage(WM_CORELIST_CLICK, reinterpret_cast<WPARAM>(item), 1);
            // The message was posted, not sent, so a parent on the same thread handles it after
            // this toggle and sees the new mark.
            item->bMarked = !item->bMarked;
            break;
        }
    }
    if (m_pPressItem) {
        m_pPressItem = nullptr;
        Invalidate(FALSE);
    }
    CWnd::OnLButtonUp(nFlags, point);
}

LRESULT CCoreListPanel::OnMouseLeave(WPARAM, LPARAM)
{
    // Leaving also drops the press, so a button released after the pointer has left and come back
    // does not click.
    m_bTracking = 0;
    m_pPressItem = nullptr;
    m_pHoverItem = nullptr;
    Invalidate(FALSE);
    return 0;
}

BOOL CCoreListPanel::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_pHoverItem) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
        // TRUE ends the processing; otherwise the default handling would replace the hand.
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- window

void CCoreListPanel::OnMove(int x, int y)
{
    CWnd::OnMove(x, y);
}

void CCoreListPanel::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // The grid is recomputed before the parent is told of the new size.
    GetCoreListAreaData();
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_CORELIST_RESIZED, 0, 0);
}

BOOL CCoreListPanel::OnEraseBkgnd(CDC*)
{
    // TRUE reports the background as done. OnPaint covers the whole client area from a bitmap, and
    // erasing first would flicker.
    return TRUE;
}

BOOL CCoreListPanel::PreTranslateMessage(MSG* pMsg)
{
    if (::IsWindow(m_ToolTip.m_hWnd)) {
        m_ToolTip.RelayEvent(pMsg);
    } else {
        // This path runs when the tooltip window is missing. The message that brings it about is
        // not relayed to the new tooltip.
        m_ToolTip.Create(this, FALSE);
        m_ToolTip.Activate(TRUE);
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CCoreListPanel::DoDrog(CRect, CPoint, tagCORELISTITEM*) {}

LRESULT CCoreListPanel::OnDrop(WPARAM, LPARAM)
{
    return -1;
}

LRESULT CCoreListPanel::OnDropEx(WPARAM, LPARAM)
{
    return -1;
}

LRESULT CCoreListPanel::OnDragOver(WPARAM, LPARAM)
{
    return 0;
}
