// CBaseDataWnd: the entries, their row and its painting.
#include "shell/BaseDataWnd.h"

#include "shell/HomeOpen.h"

#include <Widgetry/VantorWTS.h>

namespace {

constexpr COLORREF kLineFrom = 0xE1D3C7;
constexpr COLORREF kLineTo = 0xDED7D4;
constexpr COLORREF kTitleColour = 0xE99747;
constexpr COLORREF kTextColour = 0x000000;
constexpr const char16_t* kIconFolder = u"\\Skin2\\FunIcon\\";
constexpr const char16_t* kNoIcon = u"Big.bmp";
// With the 48-pixel icon and 16-pixel margin, these make an entry's hit and hover area 80 by 80:
// 10 + 48 + 22 down, 16 + 48 + 16 across.
constexpr int kAbove = 10;
constexpr int kBelow = 22;

} // namespace

CBaseDataWnd::CBaseDataWnd()
{
    // 10 points at 96 DPI: 13 pixels of character height.
    MakeFont(m_fontTitle, -13, FW_BOLD, FALSE);
    MakeFont(m_fontText, 12, FW_NORMAL, FALSE);
    m_pImgHover = CSkinImageMgr::GetInstance()->GetImage(u"\\skin2\\list_item_bk.bmp");
}

// The window goes while this class's members still exist. The two pointers may point into m_items,
// which is destroyed after this body, so they are cleared before the base destructor runs.
CBaseDataWnd::~CBaseDataWnd()
{
    if (::IsWindow(m_hWnd))
        DestroyWindow();
    m_pHover = nullptr;
    m_pPressed = nullptr;
}

BOOL CBaseDataWnd::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    return CreatePanel(kClassName, rect, pParent, nID);
}

int CBaseDataWnd::AddItem(int nKey, CString strText, CString strIcon)
{
    // A new key gives an empty slot, filled below. A known key keeps its object, so hover and
    // pressed pointers to it stay valid.
    auto& item = m_items[nKey];
    if (!item)
        item = std::make_unique<BaseDataItem>();
    item->text = strText;
    item->icon = strIcon;
    return 1;
}

BOOL CBaseDataWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CHomePanelWnd::PreTranslateMessage(pMsg);
}

CString CBaseDataWnd::IconPath(const BaseDataItem& item)
{
    return CString(kIconFolder) + (item.icon.IsEmpty() ? CString(kNoIcon) : item.icon);
}

// Painting also sets item.rect, which EntryAt tests. The first entry has its icon at (26, 31) and
// so the area (10, 21) to (90, 101); the next begins at x 93, leaving the 3 pixels of m_nSpacing
// between them.
void CBaseDataWnd::DrawEntry(CDC& dc, BaseDataItem& item, int iconLeft, int iconTop)
{
    const CRect icon(iconLeft, iconTop, iconLeft + m_nIconSize, iconTop + m_nIconSize);
    item.rect = CRect(icon.left - m_nMargin, icon.top - kAbove, icon.right + m_nMargin, icon.bottom + kBelow);
    int shift = 0;
    if (&item == m_pHover) {
        DrawHoverBack(dc, m_pImgHover, item.rect);
        shift = 1;
    }
    CSkinImage* pImage = CSkinImageMgr::GetInstance()->GetImage(IconPath(item));
    pImage->TransparentBlt(dc, icon.left + shift, icon.top + shift, m_nIconSize, m_nIconSize, 0, 0);
    CRect text(icon.left - m_nMargin, icon.bottom + 5, icon.right + m_nMargin, icon.bottom + 30);
    dc.DrawText(item.text, &text, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CBaseDataWnd::DrawPanel(CDC& dc, const CRect& client)
{
    CVantorWTS wts;
    wts.DrawGradientRect(dc, 0, CRect(client.left + 70, 10, client.right - 2, 11), kLineFrom, kLineTo);
    const int count = static_cast<int>(m_items.size());
    if (count != m_nSeenCount) {
        // Entries came or went since the last paint: paint once more.
        m_nSeenCount = count;
        // The count is stored before this, so the extra paint finds it equal and asks for no
        // further one.
        Invalidate(FALSE);
    }

    CFont* oldFont = dc.SelectObject(&m_fontText);
    dc.SetTextColor(kTextColour);
    int left = m_nTitleLeft + m_nMargin;
    const int top = m_nTitleTop + m_nTitleHeight + m_nTitleGap;
    // The map runs in key order, so the lowest key stands leftmost whatever the order of adding.
    for (auto& entry : m_items) {
        DrawEntry(dc, *entry.second, left, top);
        left += m_nIconSize + 2 * m_nMargin + m_nSpacing;
    }

    dc.SelectObject(&m_fontTitle);
    dc.SetTextColor(kTitleColour);
    CRect title(10, 4, client.right - 60, 16);
    dc.DrawText(u"基础资料", &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(oldFont);
}

// Tests the areas left by the last paint; a point in the gap between entries gives null.
HomeEntry* CBaseDataWnd::EntryAt(CPoint point)
{
    for (auto& entry : m_items) {
        if (entry.second->rect.PtInRect(point))
            return entry.second.get();
    }
    return nullptr;
}

void CBaseDataWnd::OnEntryClicked(HomeEntry* pEntry)
{
    OpenHomeTitle(pEntry->text, 0);
}
