// CSkinMenu: measuring items, in the classic, icy and XP manners.
#include "SkinMenuDraw.h"

#include <algorithm>

namespace {

using namespace skinmenu;

// Works out the width and height of owner-drawn menu items and writes them into the
// MEASUREITEMSTRUCT. The three CSkinMenu entries pass their style to Measure, which takes the
// item's record from itemData. Titles and separators get sizes of their own; other items combine
// the extent of their text with the icon size and the system metrics. A system command also has
// the next command measured, by recursion.
enum class MeasureStyle { OldStyle, Icy, WinXP };

CSize TextExtent(const CString& text, const LOGFONTW& log)
{
    CClientDC desktop(nullptr);
    CFont font;
    font.CreateFontIndirect(&log);
    CFont* old = desktop.SelectObject(&font);
    const CSize size = desktop.GetTextExtent(text);
    // The font is declared after the DC and so destroyed before it; it must be deselected by then,
    // as GDI objects may not be deleted while selected.
    desktop.SelectObject(old);
    return size;
}

// Without flag 0x02 the title takes the text's own size. With it, the width comes from the text's
// height and the item height is 0.
void MeasureTitle(const CSkinMenuItemData& record, LPMEASUREITEMSTRUCT lpMIS)
{
    LOGFONTW log = CSkinMenu::m_MenuTitleFont;
    // The angle is cleared in a copy, so cx is the text's length and cy its line height while the
    // shared title font stays as it is.
    log.lfEscapement = 0;
    log.lfOrientation = 0;
    const CSize size = TextExtent(record.m_strText, log);
    const UINT flags = record.m_nTitleFlags;
    if ((flags & 0x02) == 0) {
        lpMIS->itemWidth = static_cast<UINT>(size.cx);
        lpMIS->itemHeight = static_cast<UINT>(size.cy + ((flags & 0x10) ? 8 : 0));
        return;
    }
    int width = size.cy - GetSystemMetrics(SM_CXMENUCHECK);
    if (flags & 0x10)
        width += 8;
    else if (flags & 0x20)
        width += 4;
    // Text 12 high with a check mark 15 wide gives -3, which as a UINT would be a huge width.
    lpMIS->itemWidth = static_cast<UINT>(width < 0 ? 0 : width);
    lpMIS->itemHeight = 0;
}

// The next record after this one with a command, null for none.
CSkinMenuItemData* NextCommandRecord(CSkinMenu& menu, const CSkinMenuItemData* record)
{
    const INT_PTR count = menu.m_itemList.GetSize();
    INT_PTR index = 0;
    while (index < count && menu.m_itemList[index] != record)
        ++index;
    // An unlisted record leaves index at count, so this loop does not run and the answer is null.
    for (++index; index < count; ++index)
        if (menu.m_itemList[index] != nullptr && menu.m_itemList[index]->m_nID != 0)
            return menu.m_itemList[index];
    return nullptr;
}

void Measure(CSkinMenu& menu, MeasureStyle style, LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar)
{
    CSkinMenuItemData* record = lpMIS != nullptr ? ItemRecord(lpMIS->itemData) : nullptr;
    if (record == nullptr)
        return;
    if (IsTitle(*record)) {
        MeasureTitle(*record, lpMIS);
        return;
    }
    if (IsSeparator(*record)) {
        lpMIS->itemWidth = 3;
        lpMIS->itemHeight = 3;
        return;
    }

    LOGFONTW log = GetMenuFont();
    // Bold text is wider, so the default item is measured in bold.
    if (lpMIS->itemID == GetMenuDefaultItem(menu.m_hMenu, FALSE, 0))
        log.lfWeight = FW_BOLD;
    CString text = record->m_strText;
    if (style != MeasureStyle::OldStyle)
        text.Replace(u"\t", u"nnn");
    const CSize size = TextExtent(text, log);

    const int cyMenu = GetSystemMetrics(SM_CYMENU);
    const int cxCheck = GetSystemMetrics(SM_CXMENUCHECK);
    int width;
    // With icon width 16, text 50 and cyMenu 20, XP gives 16 + 50 + 10 + 6 = 82 and the others 50
    // + 32 + 2 = 84. On a bar, the extent has counted '&' as a character, so a fixed amount comes
    // off.
    if (!bIsMenuBar)
        width = style == MeasureStyle::WinXP ? menu.m_iconWidth + size.cx + cyMenu / 2 + 6
                                             : size.cx + 2 * menu.m_iconWidth + 2;
    else if (record->m_strText.Find(u'&') < 0)
        width = size.cx;
    else
        width = style == MeasureStyle::WinXP ? size.cx - 6 : size.cx - cxCheck / 2;

    int height;
    switch (style) {
    case MeasureStyle::OldStyle: height = std::max(cyMenu, menu.m_iconHeight + 4); break;
    case MeasureStyle::Icy: height = std::max(cyMenu, menu.m_iconHeight + 6); break;
    // For icon height 16, a cyMenu of 25 is taken as it is, but 24 is not above 16 + 8 and gives
    // 22.
    default: height = cyMenu > menu.m_iconHeight + 8 ? cyMenu : menu.m_iconHeight + 6; break;
    }
    height = std::max(height, static_cast<int>(size.cy));

    // The mask makes 0xF061, the number of SC_CLOSE while the menu is open, count as 0xF060.
    if (IsSystemCommand(lpMIS->itemID & 0xFFF0)) {
        // As wide as the next command, so the window commands line up with it.
        if (CSkinMenuItemData* next = NextCommandRecord(menu, record)) {
            MEASUREITEMSTRUCT other{};
            other.CtlType = ODT_MENU;
            other.itemID = next->m_nID;
            other.itemData = reinterpret_cast<ULONG_PTR>(next);
            // If the next command is a system command too, it looks further on; the search moves
            // towards the end of the list, so the recursion ends.
            Measure(menu, style, &other, bIsMenuBar);
            width = std::max(width, static_cast<int>(other.itemWidth));
        }
        height = cyMenu;
    }
    lpMIS->itemWidth = static_cast<UINT>(std::max(width, 0));
    lpMIS->itemHeight = static_cast<UINT>(height);
}

} // namespace

void CSkinMenu::MeasureItem_OldStyle(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar)
{
    Measure(*this, MeasureStyle::OldStyle, lpMIS, bIsMenuBar);
}

void CSkinMenu::MeasureItem_Icy(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar)
{
    Measure(*this, MeasureStyle::Icy, lpMIS, bIsMenuBar);
}

void CSkinMenu::MeasureItem_WinXP(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar)
{
    Measure(*this, MeasureStyle::WinXP, lpMIS, bIsMenuBar);
}
