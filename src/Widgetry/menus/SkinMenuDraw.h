// What the menu's draw styles share: the item's record and surface, text split
// at tabs in the menu font, the disabled-selection rule, icons and check
// bitmaps. Internal to Widgetry.
#pragma once

#include "SkinMemDC.h"
#include "SkinMenuInternal.h"

#include <memory>

namespace skinmenu {

// Identifiers of the window commands (restore, minimise, close ...).
BOOL IsSystemCommand(UINT id);
// The symbol-face letter of a window command, 0 for the others.
WCHAR SystemCommandGlyph(UINT id);

// The record behind an item, null for none.
CSkinMenuItemData* ItemRecord(ULONG_PTR itemData);
inline BOOL IsTitle(const CSkinMenuItemData& record) { return (record.m_nTitleFlags & 0x01) != 0; }
inline BOOL IsSeparator(const CSkinMenuItemData& record) { return (record.m_nFlags & MF_SEPARATOR) != 0; }
inline BOOL HasIcon(const CSkinMenuItemData& record)
{
    return record.m_nIconIndex != -1 && record.m_pIcons != nullptr;
}
// A draw record with a DC and an item record.
BOOL CanDrawItem(LPDRAWITEMSTRUCT lpDIS);

// Label before the first tab, accelerator after the last (empty without a tab).
struct ItemText {
    CString label;
    CString accelerator;
};
ItemText SplitItemText(const CString& text);

// The system menu font, bold on request.
void CreateMenuFont(CFont& font, BOOL bold);

// Selects the menu font into a DC with a transparent background and puts
// font, text colour and background mode back when it goes.
class MenuTextScope {
  public:
    MenuTextScope(CDC& dc, BOOL bold);
    ~MenuTextScope();
    MenuTextScope(const MenuTextScope&) = delete;
    MenuTextScope& operator=(const MenuTextScope&) = delete;

    // Label left, accelerator right, both centred vertically in rect.
    void DrawItemText(const ItemText& text, const CRect& rect, COLORREF color);
    // A menu-bar item's text, centred.
    void DrawCentred(const CString& text, const CRect& rect, COLORREF color);

  private:
    CDC& m_dc;
    CFont m_font;
    CFont* m_pOldFont;
    COLORREF m_oldColor;
    int m_oldMode;
};

// The disabled-selection rule: a greyed item that Windows selected loses the
// selection unless m_bSelectDisable; it shows the keyboard focus mark when
// the message position has not changed since the last such drawing.
struct SelectionRule {
    UINT state = 0;         // the item state to draw with
    BOOL focusMark = FALSE; // the style draws its keyboard focus mark
};
SelectionRule ApplySelectionRule(UINT state);

// Where an item is painted: a memory DC over a popup item, else the item's
// own DC (the memory DC is made and cancelled).
class ItemSurface {
  public:
    ItemSurface(LPDRAWITEMSTRUCT lpDIS, BOOL direct);
    CDC& Dc() { return *m_pDc; }

  private:
    CRect m_rect;
    CSkinMemDC m_memDC;
    CDC* m_pDc;
};

// The size of one picture of an icon set, (0, 0) for none.
CSize IconSize(CSkinMenuIcons* icons);
// Draws picture index of the set with DrawState (its own size), destroying the
// icon taken out; brush is the colour of a DSS_MONO silhouette.
BOOL DrawIconState(CDC& dc, CSkinMenuIcons* icons, int index, CPoint at, UINT flags, HBRUSH brush = nullptr);
// A bitmap centred in rect with DrawState.
BOOL DrawBitmapCentred(CDC& dc, const CRect& rect, HBITMAP bitmap, UINT flags);

// The item's own check-mark bitmaps (MIIM_CHECKMARKS), by command.
struct CheckBitmaps {
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
};
CheckBitmaps ItemCheckBitmaps(HMENU menu, UINT id);

// A rectangle filled with one brush colour and framed with a 1-pixel pen.
void FramedBox(CDC& dc, const CRect& rect, COLORREF fill, COLORREF frame);
// Fills rect with the menu's background brush (MIM_BACKGROUND), its origin at
// (0, 0); FALSE when the menu has none.
BOOL FillWithMenuBrush(CDC& dc, HMENU menu, const CRect& rect);

// Menu bars: while none of its popups is open a selected item is hot-tracked.
UINT HotTrackBarState(UINT state, int openPopups);

// The protected routines of CSkinMenu that the style painters call; a derived
// name may form pointers to them. Never instantiated.
class MenuRoutines : public CSkinMenu {
  public:
    static void LastMenuRect(CSkinMenu& menu, HDC dc, LPRECT rect);
    static void SpecialCharStyle(CSkinMenu& menu, CDC* dc, LPCRECT rect, WCHAR sign, DWORD state);
    static void SpecialOldStyle(CSkinMenu& menu, CDC* dc, LPCRECT rect, UINT id, DWORD state);
    static void SpecialWinXP(CSkinMenu& menu, CDC* dc, LPCRECT rect, UINT id, DWORD state);
    static BOOL CheckMark3D(CSkinMenu& menu, CDC* dc, CRect rect, HBITMAP checked, HBITMAP unchecked, DWORD state);
    MenuRoutines() = delete;
};

} // namespace skinmenu
