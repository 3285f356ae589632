// CVantorSkinTab: the tabs, their layout, selection by name, scrolling and the pages.
#include <Widgetry/VantorSkinTab.h>

#include <Widgetry/VantorWTS.h>

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(CVantorSkinTab, CStatic)

BEGIN_MESSAGE_MAP(CVantorSkinTab, CStatic)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MOUSELEAVE, &CVantorSkinTab::OnMouseLeave)
END_MESSAGE_MAP()

namespace {

// The tab that shrinking the strip never moves out of view.
constexpr const char16_t* kHomeName = u" 首 页 ";

// Cuts text that is too long and leaves room for the final zero: "abcdef" into a capacity of 4
// becomes "abc".
void CopyText(WCHAR* target, int capacity, const CString& text)
{
    const int length = std::min(text.GetLength(), capacity - 1);
    std::copy_n(text.GetString(), length, target);
    target[length] = 0;
}

// The old bitmap is deleted whether or not the new file loads, so a failed load leaves no picture.
void ReplaceBitmap(HBITMAP& target, const CString& file)
{
    HBITMAP bitmap = CVantorWTS().LoadImageFile(file);
    if (target != nullptr)
        ::DeleteObject(target);
    target = bitmap;
}

// Returns null when the file cannot be read. The icon is not shared, so whoever keeps it must
// destroy it.
HICON LoadSmallIcon(const CString& file)
{
    return static_cast<HICON>(::LoadImageW(AfxGetInstanceHandle(), file, IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
}

void ReplaceIcon(SKIN_TAB_ITEM& item, HICON icon)
{
    // The second test keeps an icon that is set again from being destroyed just before it is
    // stored.
    if (item.hIcon != nullptr && item.hIcon != icon)
        ::DestroyIcon(item.hIcon);
    item.hIcon = icon;
}

} // namespace

CVantorSkinTab::CVantorSkinTab() : m_pTrackMouse(std::make_unique<TRACKMOUSEEVENT>())
{
    *m_pTrackMouse = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_LEAVE, nullptr, 0};
}

CVantorSkinTab::~CVantorSkinTab()
{
    for (ItemPtr& item : m_pItems)
        DeleteItem(item);
    for (ItemPtr& item : m_pOverflow)
        DeleteItem(item);
    for (HBITMAP bitmap : {m_hBackImage, m_hItemNormal, m_hItemHot, m_hItemSelected, m_hCloseNormal, m_hCloseHot})
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
    for (HBITMAP bitmap : m_hLeftButton)
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
    for (HBITMAP bitmap : m_hRightButton)
        if (bitmap != nullptr)
            ::DeleteObject(bitmap);
}

// Frees the tab and its icon but not the page in pWnd; RemoveAllItems deals with the pages before
// it calls this.
void CVantorSkinTab::DeleteItem(ItemPtr& item)
{
    if (item != nullptr && item->hIcon != nullptr)
        ::DestroyIcon(item->hIcon);
    item.reset();
}

// Visits the strip first and then the tabs out of view, skipping empty places. fn must not move
// tabs between the arrays, or one could be missed or met twice.
void CVantorSkinTab::ForEachItem(const std::function<void(SKIN_TAB_ITEM&)>& fn)
{
    for (ItemPtr& item : m_pItems)
        if (item != nullptr)
            fn(*item);
    for (ItemPtr& item : m_pOverflow)
        if (item != nullptr)
            fn(*item);
}

// Only the direction in which the strip runs has a minimum: a horizontal 60 by 24 becomes 80 by
// 24. A null pSize keeps the present size. The rectangles are updated, but nothing is repainted.
void CVantorSkinTab::SetLayout(BOOL bVertical, const SIZE* pSize, int nGap)
{
    m_bVertical = bVertical;
    if (pSize != nullptr)
        m_szItem = *pSize;
    m_nGap = nGap;
    if (m_bVertical)
        m_szItem.cy = std::max<LONG>(m_szItem.cy, 120);
    else
        m_szItem.cx = std::max<LONG>(m_szItem.cx, 80);
    RecalcLayout();
}

void CVantorSkinTab::SetBackImage(CString strFile)
{
    ReplaceBitmap(m_hBackImage, strFile);
}

void CVantorSkinTab::SetItemImages(CString strNormal, CString strHot, CString strSelected, CString strCloseNormal,
                                   CString strCloseHot)
{
    ReplaceBitmap(m_hItemNormal, strNormal);
    ReplaceBitmap(m_hItemHot, strHot);
    ReplaceBitmap(m_hItemSelected, strSelected);
    // Without a normal close picture both close pictures stay as they are, so a caller can change
    // the tab pictures alone.
    if (strCloseNormal.IsEmpty())
        return;
    ReplaceBitmap(m_hCloseNormal, strCloseNormal);
    ReplaceBitmap(m_hCloseHot, strCloseHot);
}

void CVantorSkinTab::SetLeftButtonImages(CString strState0, CString strState1, CString strState2)
{
    ReplaceBitmap(m_hLeftButton[0], strState0);
    ReplaceBitmap(m_hLeftButton[1], strState1);
    ReplaceBitmap(m_hLeftButton[2], strState2);
}

void CVantorSkinTab::SetRightButtonImages(CString strState0, CString strState1, CString strState2)
{
    ReplaceBitmap(m_hRightButton[0], strState0);
    ReplaceBitmap(m_hRightButton[1], strState1);
    ReplaceBitmap(m_hRightButton[2], strState2);
}

void CVantorSkinTab::SetItemIcon(int nIndex, CString strFile)
{
    if (SKIN_TAB_ITEM* item = GetItem(nIndex))
        ReplaceIcon(*item, LoadSmallIcon(strFile));
}

// Unlike the overload by index, a file that fails to load leaves the present icon in place. An
// icon for which no tab is found is destroyed here, as nobody else holds it.
void CVantorSkinTab::SetItemIcon(CString strName, CString strFile)
{
    HICON icon = LoadSmallIcon(strFile);
    if (icon == nullptr)
        return;
    if (SKIN_TAB_ITEM* item = FindItem(strName))
        ReplaceIcon(*item, icon);
    else
        ::DestroyIcon(icon);
}

// Asks whether one more tab fits. There are m_nLastItem + 1 tabs now, so vertically the new total
// is tested, and horizontally one slot more, which leaves space at the right for the scroll
// buttons. With 80 wide tabs, a gap of 2 and m_nLastItem = 3, the client must be wider than 492.
bool CVantorSkinTab::HasRoom() const
{
    CRect client;
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    if (m_bVertical)
        return (m_nLastItem + 2) * (m_szItem.cy + m_nGap) < client.Height();
    return (m_nLastItem + 3) * (m_szItem.cx + m_nGap) < client.Width();
}

CRect CVantorSkinTab::SlotRect(int nIndex) const
{
    // The rectangle starts at 2 but ends at the full width, so a tab is drawn 2 pixels narrower
    // than its slot. With width 80 and gap 2, slot 3 runs from 248 to 326.
    CRect rect(2, 0, m_szItem.cx, m_szItem.cy);
    if (m_bVertical)
        rect.OffsetRect(0, nIndex * (m_szItem.cy + m_nGap));
    else
        rect.OffsetRect(nIndex * (m_szItem.cx + m_nGap), 0);
    return rect;
}

// Tabs out of view keep an outdated rcItem, so a tab needs a new layout when it comes into the
// strip.
void CVantorSkinTab::RecalcLayout()
{
    for (int i = 0; i < kVisible; ++i)
        if (m_pItems[static_cast<size_t>(i)] != nullptr)
            m_pItems[static_cast<size_t>(i)]->rcItem = SlotRect(i);
}

void CVantorSkinTab::Redraw()
{
    // RDW_UPDATENOW paints before the call returns, so each step of a scroll becomes visible.
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Returns 1 when the tab was added, 0 when the name is too long or no place is left, and -1 when
// the name exists, in which case that tab is selected. Names are the keys for lookup, so two tabs
// may not share one.
int CVantorSkinTab::AddItem(CString strName, CString strTip, CWnd* pWnd, BOOL bClosable, BOOL bSelect)
{
    if (strName.GetLength() > kMaxName)
        return 0;
    if (ItemExists(strName)) {
        SelectItem(strName);
        return -1;
    }
    auto item = std::make_unique<SKIN_TAB_ITEM>();
    *item = SKIN_TAB_ITEM{};
    CopyText(item->szName, static_cast<int>(std::size(item->szName)), strName);
    CopyText(item->szTip, static_cast<int>(std::size(item->szTip)), strTip);
    item->bClosable = bClosable;
    item->pWnd = pWnd;

    // The strip is filled without gaps from slot 0 to m_nLastItem, which is -1 while it is empty.
    // HasRoom must be asked before the index is raised, as it already counts the new tab.
    if (HasRoom() && m_nLastItem + 1 < kVisible) {
        ++m_nLastItem;
        item->rcItem = SlotRect(m_nLastItem);
        m_pItems[static_cast<size_t>(m_nLastItem)] = std::move(item);
    } else {
        m_bOverflow = TRUE;
        // Tabs out of view stand packed at the front of m_pOverflow, so the first empty place is
        // the end of the queue.
        auto free = std::find(m_pOverflow.begin(), m_pOverflow.end(), nullptr);
        if (free == m_pOverflow.end())
            return 0;
        *free = std::move(item);
    }
    if (bSelect)
        SelectItem(strName);
    return 1;
}

int CVantorSkinTab::VisibleIndexOf(const CString& strName) const
{
    for (int i = 0; i <= m_nLastItem && i < kVisible; ++i) {
        const ItemPtr& item = m_pItems[static_cast<size_t>(i)];
        if (item != nullptr && strName == item->szName)
            return i;
    }
    return -1;
}

int CVantorSkinTab::OverflowIndexOf(const CString& strName) const
{
    for (int i = 0; i < kOverflow; ++i) {
        const ItemPtr& item = m_pOverflow[static_cast<size_t>(i)];
        if (item != nullptr && strName == item->szName)
            return i;
    }
    return -1;
}

BOOL CVantorSkinTab::ItemExists(CString strName)
{
    return FindItem(strName) != nullptr;
}

// The arrays hold owning pointers and scrolling moves only those, so the returned address stays
// good until the tab is removed. The control keeps ownership.
SKIN_TAB_ITEM* CVantorSkinTab::FindItem(CString strName)
{
    if (const int visible = VisibleIndexOf(strName); visible >= 0)
        return m_pItems[static_cast<size_t>(visible)].get();
    if (const int overflow = OverflowIndexOf(strName); overflow >= 0)
        return m_pOverflow[static_cast<size_t>(overflow)].get();
    return nullptr;
}

SKIN_TAB_ITEM* CVantorSkinTab::GetItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= kVisible)
        return nullptr;
    return m_pItems[static_cast<size_t>(nIndex)].get();
}

SKIN_TAB_ITEM* CVantorSkinTab::GetOverflowItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= kOverflow)
        return nullptr;
    return m_pOverflow[static_cast<size_t>(nIndex)].get();
}

int CVantorSkinTab::GetOverflowCount() const
{
    return static_cast<int>(
        std::count_if(m_pOverflow.begin(), m_pOverflow.end(), [](const ItemPtr& item) { return item != nullptr; }));
}

// Bit 1 of dwState marks the selected tab. It is set on the named tab and cleared on all others,
// in the strip and out of view; an unknown name changes nothing.
void CVantorSkinTab::SelectItem(CString strName)
{
    if (!ItemExists(strName))
        return;
    ForEachItem([&](SKIN_TAB_ITEM& item) {
        if (strName == item.szName) {
            item.dwState |= 1;
            return;
        }
        // Only the tab that was selected until now is told. The message is sent, not posted, so
        // the page has handled it before it is hidden.
        if ((item.dwState & 1) != 0 && item.pWnd != nullptr && item.pWnd->GetSafeHwnd() != nullptr) {
            item.pWnd->SendMessage(WM_SKINTAB_UNSELECTED, 0, 0);
            item.pWnd->ShowWindow(SW_HIDE);
        }
        item.dwState &= ~DWORD(1);
    });
    if (const int visible = VisibleIndexOf(strName); visible >= 0) {
        m_nSelItem = visible;
        if (CWnd* parent = GetParent()) {
            // The new page is not shown here. The parent receives the slot in lParam and can do
            // it, after this call has returned.
            parent->PostMessage(WM_SKINTAB_SELECTED, 0, visible);
            parent->SetFocus();
        }
        return;
    }
    // Out of view at p: rotated p + 2 times, which leaves it one before the end
    // of the strip; a strip with one turning slot stops when the tab shows.
    const int position = OverflowIndexOf(strName);
    // With slots 0 to 4 and the tab first in the queue, position is 0 and two turns follow: the
    // first brings it to slot 4, the second to slot 3.
    for (int i = 0; i < position + 2; ++i) {
        if (VisibleIndexOf(strName) == 1)
            break;
        ScrollForward();
    }
    Redraw();
}

// Turns the strip by one tab while slot 0 stays put. A B C D with E F waiting becomes A C D E with
// F B waiting.
void CVantorSkinTab::ScrollForward()
{
    if (GetOverflowCount() == 0 || m_nLastItem < 1)
        return;
    ItemPtr leaving = std::move(m_pItems[1]);
    for (int i = 1; i < m_nLastItem; ++i)
        m_pItems[static_cast<size_t>(i)] = std::move(m_pItems[static_cast<size_t>(i + 1)]);
    m_pItems[static_cast<size_t>(m_nLastItem)] = std::move(m_pOverflow[0]);
    // Closes the gap that the arriving tab left at the front. That frees a place behind the queue,
    // so the search below finds one even when the queue was full.
    std::rotate(m_pOverflow.begin(), m_pOverflow.begin() + 1, m_pOverflow.end());
    *std::find(m_pOverflow.begin(), m_pOverflow.end(), nullptr) = std::move(leaving);
    RecalcLayout();
    Redraw();
}

// The exact reverse of ScrollForward: A C D E with F B waiting becomes A B C D with E F waiting.
void CVantorSkinTab::ScrollBack()
{
    const int count = GetOverflowCount();
    if (count == 0 || m_nLastItem < 1)
        return;
    ItemPtr leaving = std::move(m_pItems[static_cast<size_t>(m_nLastItem)]);
    // Runs from the end downwards, so each tab moves into a slot that has just been emptied.
    for (int i = m_nLastItem; i > 1; --i)
        m_pItems[static_cast<size_t>(i)] = std::move(m_pItems[static_cast<size_t>(i - 1)]);
    m_pItems[1] = std::move(m_pOverflow[static_cast<size_t>(count - 1)]);
    // Only the used part turns, which brings the gap left by the last tab to the front, where the
    // leaving one goes.
    std::rotate(m_pOverflow.begin(), m_pOverflow.begin() + count - 1, m_pOverflow.begin() + count);
    m_pOverflow[0] = std::move(leaving);
    RecalcLayout();
    Redraw();
}

// Removes tabs in the strip only; for one that is out of view it returns FALSE and changes
// nothing.
BOOL CVantorSkinTab::RemoveItem(CString strName)
{
    const int index = VisibleIndexOf(strName);
    if (index < 0)
        return FALSE;
    if ((m_pItems[static_cast<size_t>(index)]->dwState & 1) != 0) {
        // The selection passes to the right neighbour, else to the first tab out of view, which is
        // about to fill the freed slot, else to the left neighbour. Just the mark moves; no
        // message is sent and no page is shown.
        SKIN_TAB_ITEM* heir = nullptr;
        if (index < m_nLastItem)
            heir = m_pItems[static_cast<size_t>(index + 1)].get();
        else if (m_pOverflow[0] != nullptr)
            heir = m_pOverflow[0].get();
        else if (index > 0)
            heir = m_pItems[static_cast<size_t>(index - 1)].get();
        if (heir != nullptr)
            heir->dwState |= 1;
    }
    DeleteItem(m_pItems[static_cast<size_t>(index)]);
    for (int i = index; i < m_nLastItem; ++i)
        m_pItems[static_cast<size_t>(i)] = std::move(m_pItems[static_cast<size_t>(i + 1)]);
    // A waiting tab takes the last slot, so m_nLastItem stays the same. Only with an empty queue
    // does the strip get shorter.
    if (m_pOverflow[0] != nullptr) {
        m_pItems[static_cast<size_t>(m_nLastItem)] = std::move(m_pOverflow[0]);
        std::rotate(m_pOverflow.begin(), m_pOverflow.begin() + 1, m_pOverflow.end());
        if (m_pOverflow[0] == nullptr)
            m_bOverflow = FALSE;
    } else {
        --m_nLastItem;
        // Asked after the index has dropped, so it tests the strip without the removed tab.
        if (HasRoom())
            m_bOverflow = FALSE;
    }
    RecalcLayout();
    if (m_hWnd != nullptr)
        Invalidate();
    return TRUE;
}

void CVantorSkinTab::RemoveAllItems()
{
    // The pages are deleted here too, so each must come from new and must not delete itself when
    // its window goes. The window is destroyed first, while the derived object is still whole and
    // can handle the last messages.
    ForEachItem([](SKIN_TAB_ITEM& item) {
        if (item.pWnd != nullptr) {
            if (item.pWnd->GetSafeHwnd() != nullptr)
                item.pWnd->DestroyWindow();
            delete item.pWnd;
            item.pWnd = nullptr;
        }
    });
    for (ItemPtr& item : m_pItems)
        DeleteItem(item);
    for (ItemPtr& item : m_pOverflow)
        DeleteItem(item);
    m_nLastItem = -1;
    m_nSelItem = -1;
    m_nHotItem = -1;
    // Nothing is left out of view: the scroll buttons go too.
    m_bOverflow = FALSE;
    if (m_hWnd != nullptr)
        Invalidate();
}

CWnd* CVantorSkinTab::GetItemWnd(CString strName)
{
    SKIN_TAB_ITEM* item = FindItem(strName);
    return item != nullptr ? item->pWnd : nullptr;
}

// The former page is neither hidden nor deleted; the caller has to look after it. A null page is
// ignored, so this cannot be used to clear one.
void CVantorSkinTab::SetItemWnd(CString strName, CWnd* pWnd)
{
    if (pWnd == nullptr)
        return;
    if (SKIN_TAB_ITEM* item = FindItem(strName))
        item->pWnd = pWnd;
}

// Looks at tabs out of view as well, whereas ShowSelectedWnd goes through the strip alone.
CWnd* CVantorSkinTab::GetSelectedWnd()
{
    CWnd* found = nullptr;
    ForEachItem([&](SKIN_TAB_ITEM& item) {
        if (found == nullptr && (item.dwState & 1) != 0 && item.pWnd != nullptr)
            found = item.pWnd;
    });
    return found;
}

void CVantorSkinTab::ShowPage(CWnd* pWnd)
{
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return;
    pWnd->ShowWindow(SW_SHOW);
    pWnd->SetFocus();
}

// An index without a tab hides all the pages. The selected mark is not touched, so the caller
// keeps the two in step.
void CVantorSkinTab::ShowItemWnd(int nIndex)
{
    SKIN_TAB_ITEM* shown = GetItem(nIndex);
    ForEachItem([&](SKIN_TAB_ITEM& item) {
        if (&item != shown && item.pWnd != nullptr && item.pWnd->GetSafeHwnd() != nullptr)
            item.pWnd->ShowWindow(SW_HIDE);
    });
    if (shown != nullptr)
        ShowPage(shown->pWnd);
}

void CVantorSkinTab::ShowSelectedWnd()
{
    for (ItemPtr& item : m_pItems) {
        if (item != nullptr && (item->dwState & 1) != 0 && item->pWnd != nullptr) {
            ShowPage(item->pWnd);
            return;
        }
    }
}

void CVantorSkinTab::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    if (m_bVertical || m_szItem.cx + m_nGap <= 0)
        return;
    // With slots of 80 and a width of 400, fit is 5. Six tabs give m_nLastItem = 5 and wanted = 2,
    // so four remain and end at 320, clear of the scroll buttons, which start at 360.
    const int fit = cx / (m_szItem.cx + m_nGap);
    const int wanted = m_nLastItem - fit + 2;
    // A wider control gives 0 or less and brings no tab back. From five upwards nothing moves
    // either: with m_nLastItem = 5 and a width of 0, wanted is 7 and the strip stays as it is.
    if (wanted <= 0 || wanted >= 5)
        return;
    // From the end of the strip, as many as can go: slot 0 and the home tab stay,
    // and nothing moves past the last free place out of view.
    const int room = kOverflow - GetOverflowCount();
    int moved = 0;
    while (moved < wanted && moved < room && m_nLastItem - moved > 0 &&
           CString(kHomeName) != m_pItems[static_cast<size_t>(m_nLastItem - moved)]->szName)
        ++moved;
    // Appended in strip order, so scrolling still meets them in turn.
    auto free = std::find(m_pOverflow.begin(), m_pOverflow.end(), nullptr);
    // With E and F leaving and G already waiting, the queue becomes G E F. room has capped moved,
    // so free stays inside the array, and with nothing to move it is not touched.
    for (int i = m_nLastItem - moved + 1; i <= m_nLastItem; ++i)
        *free++ = std::move(m_pItems[static_cast<size_t>(i)]);
    m_nLastItem -= moved;
    if (moved > 0) {
        m_bOverflow = TRUE;
        Redraw();
    }
}

// A square of 16 centred in the height. A client of 400 by 30 gives 360, 7 to 376, 23.
CRect CVantorSkinTab::LeftButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    const int y = client.Height() / 2 - 8;
    return CRect(client.right - 40, y, client.right - 24, y + 16);
}

CRect CVantorSkinTab::RightButtonRect() const
{
    CRect rect = LeftButtonRect();
    // The shift of 19 leaves 3 pixels between the buttons and 5 to the right edge of the client.
    rect.OffsetRect(19, 0);
    return rect;
}

CRect CVantorSkinTab::VerticalButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    // Centred across the width and 30 high, ending 10 above the bottom: a client of 100 by 300
    // gives 42, 260 to 58, 290.
    return CRect(client.Width() / 2 - 8, client.bottom - 40, client.Width() / 2 + 8, client.bottom - 10);
}

// Derived from rcItem, so it holds only for a tab in the strip with a current layout. A tab from
// 248, 0 to 326, 24 has its middle at 12 and gives a 9 by 9 square from 311, 8 to 320, 17.
CRect CVantorSkinTab::CloseHitRect(const SKIN_TAB_ITEM& item)
{
    const CRect rect(item.rcItem);
    const int middle = rect.top + rect.Height() / 2;
    return CRect(rect.right - 15, middle - 4, rect.right - 6, middle + 5);
}
