// What the menu's draw styles share.
#include "SkinMenuDraw.h"

namespace skinmenu {

// Supplies the small decisions and GDI steps that the menu painters build on. A painter checks the
// draw record, takes an ItemSurface to paint on, adjusts the item state through the selection or
// hot-track rule, then draws background, picture and text. Helpers that change a DC put its pens,
// brushes, font or origin back, so they can be called one after another on the same DC. The
// message position kept by the selection rule is the one state carried from one item's drawing to
// the next.
BOOL IsSystemCommand(UINT id)
{
    const UINT command = id & 0xFFFF;
    return command >= 0xF000 && command <= 0xF150;
}

WCHAR SystemCommandGlyph(UINT id)
{
    // The low four bits are dropped before comparing: 0xF063 becomes 0xF060 and gives the close
    // glyph.
    const UINT command = id & 0xFFF0;
    if (command < 0xF070) {
        switch (command) {
        case 0xF060: return u'r'; // SC_CLOSE
        case 0xF020: return u'0'; // SC_MINIMIZE
        case 0xF030: return u'1'; // SC_MAXIMIZE
        default: return 0;
        }
    }
    return command == 0xF120 ? u'2' : 0; // SC_RESTORE
}

CSkinMenuItemData* ItemRecord(ULONG_PTR itemData) { return reinterpret_cast<CSkinMenuItemData*>(itemData); }

BOOL CanDrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    return lpDIS != nullptr && lpDIS->hDC != nullptr && ItemRecord(lpDIS->itemData) != nullptr;
}

ItemText SplitItemText(const CString& text)
{
    ItemText parts;
    // The first tab ends the label and the last one starts the accelerator, so anything between is
    // dropped: "Open\tX\tCtrl+O" gives "Open" and "Ctrl+O".
    const int first = text.Find(u'\t');
    if (first < 0) {
        parts.label = text;
        return parts;
    }
    parts.label = text.Left(first);
    parts.accelerator = text.Mid(text.ReverseFind(u'\t') + 1);
    return parts;
}

void CreateMenuFont(CFont& font, BOOL bold)
{
    LOGFONTW log = GetMenuFont();
    if (bold)
        log.lfWeight = FW_BOLD;
    font.CreateFontIndirect(&log);
}

// Keeps a reference to dc, so the DC must outlive the scope. The text colour is saved here because
// the draw methods change it without restoring it.
MenuTextScope::MenuTextScope(CDC& dc, BOOL bold) : m_dc(dc)
{
    CreateMenuFont(m_font, bold);
    m_pOldFont = m_dc.SelectObject(&m_font);
    m_oldColor = m_dc.GetTextColor();
    m_oldMode = m_dc.SetBkMode(TRANSPARENT);
}

MenuTextScope::~MenuTextScope()
{
    m_dc.SetTextColor(m_oldColor);
    m_dc.SetBkMode(m_oldMode);
    // The old font goes back before m_font is destroyed as a member, since a font still selected
    // into a DC must not be deleted.
    m_dc.SelectObject(m_pOldFont);
}

void MenuTextScope::DrawItemText(const ItemText& text, const CRect& rect, COLORREF color)
{
    m_dc.SetTextColor(color);
    CRect box = rect;
    m_dc.DrawText(text.label, &box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!text.accelerator.IsEmpty()) {
        // DrawText takes a writable rectangle, so the second pass starts again from the caller's
        // rect.
        box = rect;
        m_dc.DrawText(text.accelerator, &box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    }
}

void MenuTextScope::DrawCentred(const CString& text, const CRect& rect, COLORREF color)
{
    m_dc.SetTextColor(color);
    CRect box = rect;
    m_dc.DrawText(text, &box, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

SelectionRule ApplySelectionRule(UINT state)
{
    SelectionRule rule;
    rule.state = state;
    // Other states return unchanged and leave the stored message position alone.
    if ((state & ODS_GRAYED) == 0 || (state & ODS_SELECTED) == 0)
        return rule;
    const DWORD position = GetMessagePos();
    // With m_bSelectDisable set the selection stays and no focus mark is asked for. Otherwise
    // greyed and selected, 0x3, becomes greyed alone, 0x2.
    if (!CSkinMenu::m_bSelectDisable) {
        rule.state &= ~ODS_SELECTED;
        // An unmoved mouse means the keyboard brought the selection here.
        rule.focusMark = position == GetLastMessagePos();
    }
    // Stored after the comparison; stored earlier, the two positions would match every time.
    SetLastMessagePos(position);
    return rule;
}

// m_memDC receives the address of m_rect, so m_rect must stay declared before it.
ItemSurface::ItemSurface(LPDRAWITEMSTRUCT lpDIS, BOOL direct)
    : m_rect(lpDIS->rcItem), m_memDC(&m_rect, lpDIS->hDC), m_pDc(&m_memDC)
{
    if (direct) {
        m_memDC.Cancel();
        m_pDc = CDC::FromHandle(lpDIS->hDC);
    }
}

CSize IconSize(CSkinMenuIcons* icons)
{
    return icons != nullptr ? icons->GetImageSize() : CSize(0, 0);
}

BOOL DrawIconState(CDC& dc, CSkinMenuIcons* icons, int index, CPoint at, UINT flags, HBRUSH brush)
{
    if (icons == nullptr || index < 0)
        return FALSE;
    HICON icon = icons->m_imageList.ExtractIcon(index);
    if (icon == nullptr)
        return FALSE;
    // ExtractIcon hands over a new icon handle, so it is destroyed below whether or not the
    // drawing succeeded.
    const BOOL drawn = dc.DrawState(at, IconSize(icons), icon, DST_ICON | flags, brush);
    DestroyIcon(icon);
    return drawn;
}

BOOL DrawBitmapCentred(CDC& dc, const CRect& rect, HBITMAP bitmap, UINT flags)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof(info), &info) == 0)
        return FALSE;
    // A 16-pixel bitmap in a 20-pixel rect starts 2 pixels in; one larger than rect gets a
    // negative offset and overhangs both sides.
    const CPoint at(rect.left + (rect.Width() - info.bmWidth) / 2, rect.top + (rect.Height() - info.bmHeight) / 2);
    return dc.DrawState(at, CSize(info.bmWidth, info.bmHeight), bitmap, DST_BITMAP | flags);
}

CheckBitmaps ItemCheckBitmaps(HMENU menu, UINT id)
{
    CheckBitmaps bitmaps;
    MENUITEMINFOW info;
    info.fMask = MIIM_CHECKMARKS;
    if (menu != nullptr && GetMenuItemInfoW(menu, id, FALSE, &info)) {
        bitmaps.checked = info.hbmpChecked;
        bitmaps.unchecked = info.hbmpUnchecked;
    }
    return bitmaps;
}

void FramedBox(CDC& dc, const CRect& rect, COLORREF fill, COLORREF frame)
{
    CPen pen(PS_SOLID, 1, frame);
    CBrush brush(fill);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(rect);
    // Both old objects are selected again before pen and brush are destroyed on return.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

BOOL FillWithMenuBrush(CDC& dc, HMENU menu, const CRect& rect)
{
    MENUINFO info;
    info.fMask = MIM_BACKGROUND;
    if (menu == nullptr || !GetMenuInfo(menu, &info) || info.hbrBack == nullptr)
        return FALSE;
    CBrush* brush = CBrush::FromHandle(info.hbrBack);
    // Unrealizing the brush lets the new origin take effect, so a pattern lines up across
    // separately painted items. The brush still belongs to the menu and is not deleted here.
    brush->UnrealizeObject();
    const CPoint oldOrigin = dc.SetBrushOrg(0, 0);
    dc.FillRect(rect, brush);
    dc.SetBrushOrg(oldOrigin);
    return TRUE;
}

UINT HotTrackBarState(UINT state, int openPopups)
{
    // With no popup open, selected (0x01) turns into hot-lit (0x40); with one open, the selection
    // is kept.
    if (openPopups == 0 && (state & ODS_SELECTED) != 0)
        return (state & ~ODS_SELECTED) | ODS_HOTLIGHT;
    return state;
}

// Naming the member through MenuRoutines satisfies protected access, while the pointer's type
// refers to the class that declares it. It can therefore be applied to a plain CSkinMenu without a
// cast.
void MenuRoutines::LastMenuRect(CSkinMenu& menu, HDC dc, LPRECT rect) { (menu.*&MenuRoutines::SetLastMenuRect)(dc, rect); }

void MenuRoutines::SpecialCharStyle(CSkinMenu& menu, CDC* dc, LPCRECT rect, WCHAR sign, DWORD state)
{
    (menu.*&MenuRoutines::DrawSpecialCharStyle)(dc, rect, sign, state);
}

void MenuRoutines::SpecialOldStyle(CSkinMenu& menu, CDC* dc, LPCRECT rect, UINT id, DWORD state)
{
    (menu.*&MenuRoutines::DrawSpecial_OldStyle)(dc, rect, id, state);
}

void MenuRoutines::SpecialWinXP(CSkinMenu& menu, CDC* dc, LPCRECT rect, UINT id, DWORD state)
{
    (menu.*&MenuRoutines::DrawSpecial_WinXP)(dc, rect, id, state);
}

BOOL MenuRoutines::CheckMark3D(CSkinMenu& menu, CDC* dc, CRect rect, HBITMAP checked, HBITMAP unchecked, DWORD state)
{
    return (menu.*&MenuRoutines::Draw3DCheckmark)(dc, rect, checked, unchecked, state);
}

} // namespace skinmenu
