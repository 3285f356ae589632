// CVantorStoreCtrl: the item strip's items, layout, windows and mouse.
#include <Widgetry/VantorStoreCtrl.h>

#include <Widgetry/VantorWTS.h>

#include <platform/ui/ImageFiles.h>

// Keeps the strip's items in a fixed array of slots and handles their layout, attached windows and
// mouse input. AddItem fills slots from the front and m_nLastItem bounds the painting and mouse
// loops, so the two must change together. Adding items or changing the item size does not move
// anything until RecalcLayout assigns the rectangles that painting and hit testing use. Selection
// by caption lives in bit 0 of each item's flags, whereas a click records an index in m_nSelected;
// neither updates the other.
IMPLEMENT_DYNAMIC(CVantorStoreCtrl, CStatic)

BEGIN_MESSAGE_MAP(CVantorStoreCtrl, CStatic)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MOUSELEAVE, &CVantorStoreCtrl::OnMouseLeave)
END_MESSAGE_MAP()

CVantorStoreCtrl::CVantorStoreCtrl() : m_pTrack(std::make_unique<TRACKMOUSEEVENT>())
{
    *m_pTrack = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_LEAVE, nullptr, 0};
}

CVantorStoreCtrl::~CVantorStoreCtrl()
{
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
}

// Counts occupied slots in the half-open range from nFrom up to, but not including, nTo.
int CVantorStoreCtrl::CountSlots(int nFrom, int nTo) const
{
    int nCount = 0;
    for (int i = nFrom; i < nTo; ++i)
        nCount += m_items[static_cast<size_t>(i)] != nullptr ? 1 : 0;
    return nCount;
}

int CVantorStoreCtrl::AddItem(CString strCaption, CString strText1, CString strText2, int n1, int n2, int n3, int n4,
                              int nFlags)
{
    // The number of occupied slots doubles as the first free index. This holds because slots fill
    // in order and are only emptied all together; removing a single item would break it.
    const int nPos = CountSlots(0, kCountedSlots);
    // A caption that is too long is refused, while the two texts below are cut to length.
    if (nPos >= kCountedSlots || strCaption.GetLength() > kMaxCaption)
        return -1;
    auto item = std::make_unique<Item>();
    item->strCaption = strCaption;
    item->strText1 = strText1.Left(kMaxText);
    item->strText2 = strText2.Left(kMaxText);
    item->nValues[0] = n1;
    item->nValues[1] = n2;
    item->nValues[2] = n3;
    item->nValues[3] = n4;
    item->dwFlags = static_cast<DWORD>(nFlags);
    m_items[static_cast<size_t>(nPos)] = std::move(item);
    ++m_nLastItem;
    // Returns 0 for success, not the new position. Duplicate captions are accepted, and FindItem
    // then returns the first.
    return 0;
}

// Destroys the items, so pointers obtained from FindItem or GetItem become invalid. With
// m_nLastItem at -1 the next AddItem starts again at slot 0.
void CVantorStoreCtrl::RemoveAllItems()
{
    for (auto& item : m_items)
        item.reset();
    m_nLastItem = -1;
}

void CVantorStoreCtrl::SetItemSize(int nWidth, int nHeight, int nGap)
{
    m_nItemWidth = nWidth;
    m_nItemHeight = nHeight;
    m_nGap = nGap;
}

void CVantorStoreCtrl::RecalcLayout()
{
    // Lays out one row from x = 0 and stops at the first empty slot. With width 80 and gap 5, item
    // 2 spans x = 170 to 250.
    for (int i = 0; i < kRowSlots && m_items[static_cast<size_t>(i)] != nullptr; ++i) {
        CRect rect(0, 0, m_nItemWidth, m_nItemHeight);
        rect.OffsetRect((m_nItemWidth + m_nGap) * i, 0);
        m_items[static_cast<size_t>(i)]->rect = rect;
    }
}

int CVantorStoreCtrl::ItemsFit()
{
    CRect client;
    GetClientRect(&client);
    // Compares heights, strictly: three items of height 30 with gap 5 need 105, so a client height
    // of 126 passes and 125 does not.
    return (m_nLastItem + 1) * (m_nItemHeight + m_nGap) < client.Height() - 20 ? 1 : 0;
}

void CVantorStoreCtrl::SetBkImage(CString strPath)
{
    HBITMAP hBitmap = CVantorWTS().LoadImageFile(strPath);
    // The control owns its background, so the old one is deleted here. If the load gave null, the
    // old picture still goes and OnPaint fills with white.
    if (m_hBackground != nullptr)
        ::DeleteObject(m_hBackground);
    m_hBackground = hBitmap;
}

HICON CVantorStoreCtrl::LoadSmallIcon(const CString& strPath) const
{
    return static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), strPath, IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
}

void CVantorStoreCtrl::SetItemIcon(int nPos, CString strIconPath)
{
    if (nPos < 0 || nPos >= kSlots || m_items[static_cast<size_t>(nPos)] == nullptr)
        return;
    // The result is stored even when loading failed, so a bad path leaves the item without an
    // icon; the overload by caption keeps the old one.
    m_items[static_cast<size_t>(nPos)]->hIcon = LoadSmallIcon(strIconPath);
}

void CVantorStoreCtrl::SetItemIcon(CString strCaption, CString strIconPath)
{
    HICON hIcon = LoadSmallIcon(strIconPath);
    if (hIcon == nullptr)
        return;
    if (Item* item = FindItem(strCaption))
        item->hIcon = hIcon;
}

CVantorStoreCtrl::Item* CVantorStoreCtrl::FindItem(CString strCaption)
{
    // Searches every slot, including those past the row, with a case-sensitive comparison.
    for (auto& item : m_items)
        if (item != nullptr && item->strCaption == strCaption)
            return item.get();
    return nullptr;
}

int CVantorStoreCtrl::HasItem(CString strCaption)
{
    return FindItem(strCaption) != nullptr ? 1 : 0;
}

CVantorStoreCtrl::Item* CVantorStoreCtrl::GetItem(int nPos)
{
    if (nPos < 0 || nPos > kRowSlots)
        return nullptr;
    return m_items[static_cast<size_t>(nPos)].get();
}

int CVantorStoreCtrl::GetItemCount() const
{
    return CountSlots(0, kCountedSlots);
}

int CVantorStoreCtrl::GetExtraItemCount() const
{
    // Counts the items past the row, which RecalcLayout does not place and ShowItemWnd does not
    // touch.
    return CountSlots(kRowSlots, kSlots);
}

int CVantorStoreCtrl::HasExtraItems() const
{
    return GetExtraItemCount() > 0 ? 1 : 0;
}

void CVantorStoreCtrl::SetItemWnd(CString strCaption, CWnd* pWnd)
{
    // Null is ignored, so this cannot detach a window. The raw pointer is dereferenced later, so
    // the CWnd object must stay alive while the item refers to it.
    if (pWnd == nullptr)
        return;
    if (Item* item = FindItem(strCaption))
        item->pWnd = pWnd;
}

CWnd* CVantorStoreCtrl::GetItemWnd(CString strCaption)
{
    Item* item = FindItem(strCaption);
    return item != nullptr ? item->pWnd : nullptr;
}

void CVantorStoreCtrl::ShowItemWnd(int nPos)
{
    // An invalid position returns before anything is hidden; a valid but empty slot still hides
    // every other row window.
    if (nPos < 0 || nPos >= kRowSlots)
        return;
    for (int i = 0; i < kRowSlots; ++i) {
        Item* item = m_items[static_cast<size_t>(i)].get();
        if (item != nullptr && item->pWnd != nullptr && item->pWnd->GetSafeHwnd() != nullptr)
            item->pWnd->ShowWindow(i == nPos ? SW_SHOW : SW_HIDE);
    }
}

void CVantorStoreCtrl::ShowSelectedItemWnd()
{
    for (int i = 0; i < kRowSlots; ++i) {
        Item* item = m_items[static_cast<size_t>(i)].get();
        // Stops at the first selected row item that has a window object, and hides no others.
        if (item != nullptr && item->pWnd != nullptr && (item->dwFlags & 1) != 0) {
            if (item->pWnd->GetSafeHwnd() != nullptr)
                item->pWnd->ShowWindow(SW_SHOW);
            return;
        }
    }
}

// Selects every item with this caption and deselects the rest; an unknown caption therefore clears
// the selection. The result is the offset past the row: a match at kRowSlots + 2 gives 2, while a
// match inside the row gives -1, just like no match. It neither repaints nor shows a window.
int CVantorStoreCtrl::SelectItem(CString strCaption)
{
    int nExtra = -1;
    for (int i = 0; i < kSlots; ++i) {
        Item* item = m_items[static_cast<size_t>(i)].get();
        if (item == nullptr)
            continue;
        if (item->strCaption == strCaption) {
            item->dwFlags |= 1;
            if (i >= kRowSlots)
                nExtra = i - kRowSlots;
        } else {
            item->dwFlags &= ~DWORD(1);
        }
    }
    return nExtra;
}

void CVantorStoreCtrl::PreSubclassWindow()
{
    // Without SS_NOTIFY a static control does not receive the mouse messages handled below.
    ModifyStyle(0, SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

BOOL CVantorStoreCtrl::PreTranslateMessage(MSG* pMsg)
{
    // The hover is reset here, where the queued leave passes, not in its handler.
    if (pMsg->message == WM_MOUSELEAVE && pMsg->hwnd == m_hWnd) {
        m_nHover = -1;
        Invalidate();
    }
    return CStatic::PreTranslateMessage(pMsg);
}

BOOL CVantorStoreCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so there is nothing to erase.
    return TRUE;
}

void CVantorStoreCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    for (int i = 0; i <= m_nLastItem && i < kSlots; ++i) {
        Item* item = m_items[static_cast<size_t>(i)].get();
        if (item != nullptr && item->rect.PtInRect(point)) {
            m_nHover = i;
            Invalidate();
        }
    }
    // Tracking is used up by each WM_MOUSELEAVE, so every move asks for it again.
    m_pTrack->hwndTrack = m_hWnd;
    ::TrackMouseEvent(m_pTrack.get());
    CStatic::OnMouseMove(nFlags, point);
}

void CVantorStoreCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CStatic::OnLButtonDown(nFlags, point);
}

void CVantorStoreCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    for (int i = 0; i <= m_nLastItem && i < kSlots; ++i) {
        Item* item = m_items[static_cast<size_t>(i)].get();
        if (item != nullptr && item->rect.PtInRect(point)) {
            // A click that hits no item keeps the previous index.
            m_nSelected = i;
            break;
        }
    }
    // RDW_UPDATENOW paints before this call returns instead of waiting for the next WM_PAINT.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CStatic::OnLButtonUp(nFlags, point);
}

LRESULT CVantorStoreCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    return 0;
}
