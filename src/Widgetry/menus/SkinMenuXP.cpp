// CSkinMenu: the XP and XP 2003 draw styles: a gutter for the icons, a flat
// text area, and boxes behind checked items.
#include "MenuColors.h"
#include "SkinMenuDraw.h"

namespace {

using namespace skinmenu;

// The colour roles of one drawing.
struct XpLook {
    BOOL is2003 = FALSE;
    COLORREF bar = 0;       // B
    COLORREF white = 0;     // W
    COLORREF menu = 0;      // M
    // Stays 0 in a 2003 look, so code shared by both styles reads it through Shade().
    COLORREF gutter = 0;    // G (XP only)
    COLORREF selection = 0; // S
    COLORREF pen = 0;       // P
    COLORREF bar2003 = 0;   // T (2003 only)
    // Fill of the box behind a checked item; the next field is used instead while the item is
    // selected.
    COLORREF checkBox = 0;
    COLORREF checkBoxSelected = 0;
    COLORREF text = 0;

    // What stands beside the menu colour: the gutter in XP, the bar in 2003.
    COLORREF Shade() const { return is2003 ? bar2003 : gutter; }
};

XpLook WinXpLook(CSkinMenu& menu, CDC& dc)
{
    XpLook look;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const BOOL fewColors = NumScreenColors() <= 256;
    look.bar = CSkinMenu::GetMenuBarColor(menu.m_hMenu);
    look.white = window;
    look.menu = MixedColor(window, look.bar);
    look.gutter = fewColors ? GetSysColor(COLOR_BTNFACE) : MixedColor(look.bar, window);
    // On a display with few colours the two mixtures can land on the same real colour, and the
    // gutter would vanish. The unmixed colours then replace them. This comes before checkBox is
    // mixed, since that starts from the final gutter colour.
    if (dc.GetNearestColor(look.menu) == dc.GetNearestColor(look.gutter)) {
        look.menu = window;
        look.gutter = look.bar;
    }
    look.selection = GetXpHighlightColor();
    look.pen = GetSysColor(IsHighContrast() ? COLOR_BTNTEXT : COLOR_HIGHLIGHT);
    look.checkBox = MixedColor(look.gutter, highlight);
    look.checkBoxSelected = fewColors ? look.selection : MixedColor(look.selection, highlight);
    look.text = GetSysColor(COLOR_MENUTEXT);
    return look;
}

XpLook Look2003(CSkinMenu& menu, CDC& dc, BOOL bIsMenuBar)
{
    XpLook look;
    look.is2003 = TRUE;
    look.bar = bIsMenuBar ? CSkinMenu::GetMenuBarColor(nullptr) : CSkinMenu::GetMenuColor(nullptr);
    look.white = DarkenColor(15, GetSysColor(COLOR_WINDOW));
    // For the menu's own colours here and below, 0 means not set and the computed or system colour
    // is used.
    look.menu = menu.m_clrBarGradient != 0 ? menu.m_clrBarGradient : MixedColor(look.white, look.bar);
    look.bar2003 = menu.m_clrMenuBar != 0 ? menu.m_clrMenuBar : CSkinMenu::GetMenuBarColor2003();
    // As in the XP look, two shades the device cannot tell apart are replaced by their unmixed
    // sources.
    if (dc.GetNearestColor(look.menu) == dc.GetNearestColor(look.bar2003)) {
        look.menu = look.white;
        look.bar2003 = look.bar;
    }
    look.selection = menu.m_clrSelection != 0 ? menu.m_clrSelection : GetXpHighlightColor();
    // High contrast wins over the menu's own frame colour.
    if (IsHighContrast())
        look.pen = GetSysColor(COLOR_BTNTEXT);
    else
        look.pen = menu.m_clrSelectionBorder != 0 ? menu.m_clrSelectionBorder : GetSysColor(COLOR_HIGHLIGHT);
    look.checkBox = RGB(255, 192, 111);
    look.checkBoxSelected = RGB(254, 128, 62);
    look.text = menu.m_clrMenuText != 0 ? menu.m_clrMenuText : GetSysColor(COLOR_MENUTEXT);
    return look;
}

// The shadow an open menu-bar item casts on its right, in its last 4 columns.
void PaintBarShadow(CDC& dc, const CRect& rect, COLORREF base)
{
    const BOOL fewColors = NumScreenColors() <= 256;
    for (int i = 1; i <= 4; ++i) {
        for (int j = 0; j < rect.Height(); ++j) {
            const int x = rect.right - i;
            const int y = rect.top + j;
            if (!fewColors) {
                // The top four rows keep the base colour, the next four darken step by step, and
                // the rest is even. Column i = 4, the innermost, gets amounts 24, 48, 72, 96 and
                // then 120; column i = 1 gets 6 to 24 and then 30, so the shadow fades to the
                // right.
                const COLORREF color =
                    j < 4 ? base : j < 8 ? DarkenColor(i * 6 * (j - 3), base) : DarkenColor(i * 30, base);
                dc.SetPixel(x, y, color);
            } else if (i >= 3 && j >= 4) {
                // With few colours there is no fading: just the two inner columns are filled,
                // below the first four rows.
                dc.SetPixel(x, y, GetSysColor(COLOR_BTNSHADOW));
            }
        }
    }
}

// The picture of a popup item in the gutter.
void PaintXpIcon(CDC& dc, CSkinMenu& menu, const XpLook& look, const CSkinMenuItemData& record, const CRect& item,
                 UINT state)
{
    CSkinMenuIcons* icons = record.m_pIcons;
    const int index = record.m_nIconIndex;
    const CSize size = IconSize(icons);
    // Centres the picture in height and within the icon cell: in an item 22 high, a 16 by 16
    // picture starts 3 down, and a cell 20 wide moves it 2 further right.
    CPoint at(item.left + 3, item.top + (item.Height() - size.cy) / 2);
    if (size.cx < menu.m_iconWidth)
        at.x += (menu.m_iconWidth - size.cx) / 2;
    const BOOL blending = CSkinMenu::m_bEnableXpBlending;
    if (state & ODS_DISABLED) {
        // With blending on, the set's prepared variants are used: index + 2 for disabled and index
        // + 1 for an item at rest. Without it, a disabled picture becomes a one-colour silhouette.
        if (blending) {
            DrawIconState(dc, icons, index + 2, at, DSS_NORMAL);
        } else {
            CBrush brush(dc.GetNearestColor(DarkenColor(70, look.Shade())));
            DrawIconState(dc, icons, index, at, DSS_MONO, brush);
        }
    } else if (state & ODS_SELECTED) {
        if (state & ODS_CHECKED) {
            DrawIconState(dc, icons, index, at, DSS_NORMAL);
        } else {
            // Raised over its own silhouette.
            CBrush brush(dc.GetNearestColor(DarkenColorXP(look.selection)));
            // The silhouette goes first, one pixel down and right, so that the picture drawn up
            // and left covers all but its edge. A checked item skips this because it already
            // stands in a box.
            DrawIconState(dc, icons, index, CPoint(at.x + 1, at.y + 1), DSS_MONO, brush);
            DrawIconState(dc, icons, index, CPoint(at.x - 1, at.y - 1), DSS_NORMAL);
        }
    } else {
        DrawIconState(dc, icons, blending ? index + 1 : index, at, DSS_NORMAL);
    }
}

// The gutter of a popup item: check image, icon, check mark or window command.
void PaintXpGutter(CDC& dc, CSkinMenu& menu, const XpLook& look, const CSkinMenuItemData& record,
                   LPDRAWITEMSTRUCT lpDIS, const CRect& gutter, UINT state)
{
    const CRect item(lpDIS->rcItem);
    const BOOL checked = (state & ODS_CHECKED) != 0;
    const BOOL selected = (state & ODS_SELECTED) != 0;
    const BOOL hasIcon = HasIcon(record);
    const CRect box(gutter.left + 1, gutter.top + 1, gutter.right - 2, gutter.bottom - 1);
    const COLORREF boxColor = selected ? look.checkBoxSelected : look.checkBox;

    // The menu's own check images come before the item's bitmaps, but an icon comes before both.
    if (checked && !hasIcon && menu.m_pCheckImages != nullptr &&
        ((selected && menu.m_nCheckSelBitmapId > 0) || menu.m_nCheckBitmapId > 0)) {
        menu.m_pCheckImages->Draw(&dc, selected ? 1 : 0, CPoint(item.left + 3, item.top + 4), ILD_TRANSPARENT);
        return;
    }
    if (hasIcon) {
        // The box is filled, so it must be painted before the icon that stands on it.
        if (checked)
            FramedBox(dc, box, boxColor, look.pen);
        PaintXpIcon(dc, menu, look, record, item, state);
        return;
    }
    const CheckBitmaps bitmaps = ItemCheckBitmaps(menu.m_hMenu, lpDIS->itemID);
    // An unchecked item without a bitmap for that state gets no box; only a window command has
    // something to draw here.
    if (!checked && bitmaps.unchecked == nullptr) {
        if (IsSystemCommand(lpDIS->itemID))
            MenuRoutines::SpecialWinXP(menu, &dc, gutter, lpDIS->itemID, state);
        return;
    }
    // Reached by checked items and also by unchecked ones that have an unchecked bitmap, so both
    // get the box.
    FramedBox(dc, box, boxColor, look.pen);
    if (!checked) {
        DrawBitmapCentred(dc, gutter, bitmaps.unchecked, DSS_MONO | ((state & ODS_DISABLED) ? DSS_DISABLED : 0));
    } else if (bitmaps.checked != nullptr && bitmaps.unchecked != nullptr) {
        DrawBitmapCentred(dc, gutter, bitmaps.checked, DSS_MONO);
    } else {
        CRect glyph = gutter;
        // Makes the glyph area 4 higher than the icon cell whatever the item's height: with a cell
        // of 16 and an item of 22 the change is -1 on each side, which leaves 20.
        glyph.InflateRect(2, (menu.m_iconHeight - item.Height()) / 2 + 2);
        // A character stands in when the pair of bitmaps is incomplete: 'b' without a checked
        // bitmap, 'i' when only the checked one exists.
        MenuRoutines::SpecialCharStyle(menu, &dc, glyph, bitmaps.checked == nullptr ? u'b' : u'i', state);
    }
}

void PaintXpItem(CSkinMenu& menu, XpLook look, LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    // The record is used without a null test, so callers must ask CanDrawItem first. The look is a
    // copy because menu-bar items change its colours below.
    const CSkinMenuItemData* record = ItemRecord(lpDIS->itemData);
    const BOOL separator = IsSeparator(*record);
    ItemSurface surface(lpDIS, bIsMenuBar || separator);
    CDC& dc = surface.Dc();
    const BOOL fewColors = NumScreenColors() <= 256;
    UINT state = lpDIS->itemState;
    const CRect item(lpDIS->rcItem);

    if (bIsMenuBar) {
        state = HotTrackBarState(state, menu.m_nOpenPopups);
        // A bar item that is not hot takes the gutter or bar shade in place of the highlight
        // colour.
        if ((state & ODS_HOTLIGHT) == 0)
            look.selection = look.Shade();
        look.menu = look.bar;
    }
    // A cell 16 wide gives a gutter of 24. Menu-bar items have no gutter, so their area is the
    // whole item.
    const CRect gutter(item.left, item.top, item.left + menu.m_iconWidth + 8, item.bottom);
    CRect area = bIsMenuBar ? item : CRect(gutter.right, item.top, item.right, item.bottom);
    CRect selection = item;
    // Leaves the last 4 columns free for PaintBarShadow.
    if (bIsMenuBar)
        selection.right -= 4;

    // Backgrounds.
    if (!look.is2003) {
        if (!bIsMenuBar)
            dc.FillSolidRect(gutter, look.gutter);
        dc.FillSolidRect(area, look.menu);
    } else if (!bIsMenuBar) {
        CRect band = gutter;
        DrawGradient(&dc, band, RGB(209, 239, 246), RGB(237, 247, 255), TRUE);
        dc.FillSolidRect(area, RGB(255, 255, 255));
    } else if (state & ODS_SELECTED) {
        CRect band = area;
        band.right -= 4;
        if (!fewColors)
            DrawGradient(&dc, band, look.menu, look.bar2003, FALSE, TRUE);
        else
            dc.FillSolidRect(band, look.menu);
    } else if (!FillWithMenuBrush(dc, menu.m_hMenu, area)) {
        dc.FillSolidRect(area, look.menu);
    }
    // The text margins are taken off only after the fills, which need the full area. With a gutter
    // of 24 and an item 200 wide, text runs from 28 to 185.
    if (!bIsMenuBar) {
        area.left += 4;
        area.right -= 15;
    }

    // Done after the backgrounds, which test the selected bit as it stood before. From here hot
    // and inactive items count as selected, and the later tests for ODS_INACTIVE take the inactive
    // ones out again where needed.
    if (state & (ODS_HOTLIGHT | ODS_INACTIVE))
        state |= ODS_SELECTED;
    if (bIsMenuBar && (state & ODS_SELECTED) && !(state & ODS_INACTIVE)) {
        MenuRoutines::LastMenuRect(menu, lpDIS->hDC, selection);
        if ((state & ODS_HOTLIGHT) == 0) {
            // Its popup is open.
            look.pen = IsHighContrast() ? GetSysColor(COLOR_BTNTEXT)
                                        : DarkenColor(128, CSkinMenu::GetMenuBarColor(nullptr));
            PaintBarShadow(dc, item, look.is2003 ? dc.GetPixel(item.right, item.top) : look.bar);
        }
    }

    // The rule can replace the state, so whether the item is selected is read again below. A focus
    // mark gets a frame filled with the menu colour instead of the selection colour.
    const SelectionRule rule = ApplySelectionRule(state);
    state = rule.state;
    if (rule.focusMark)
        FramedBox(dc, selection, look.menu, look.pen);

    // Separators and titles end here, with no selection, text or gutter picture.
    if (separator) {
        if (IsTitle(*record)) {
            menu.DrawTitle(lpDIS, bIsMenuBar);
        } else {
            // An item from 40 to 46 gets its line at 43. The 2003 line crosses the gutter; the XP
            // line starts at the text margin.
            const int y = (item.top + item.bottom) / 2;
            if (look.is2003)
                dc.FillSolidRect(CRect(1, y, item.right, y + 1), RGB(201, 208, 219));
            else
                dc.FillSolidRect(CRect(area.left, y, item.right, y + 1), GetSysColor(COLOR_GRAYTEXT));
        }
        return;
    }

    const BOOL selected = (state & ODS_SELECTED) != 0;
    // In a popup the selection spans the whole item and covers the gutter, which is why the
    // gutter's contents are painted last.
    if (selected && !(state & ODS_INACTIVE)) {
        if (!look.is2003)
            FramedBox(dc, selection, look.selection, look.pen);
        else if (!bIsMenuBar)
            DrawGradient(&dc, selection, RGB(181, 227, 254), RGB(149, 205, 244), FALSE, TRUE);
        else if (!fewColors)
            DrawGradient(&dc, selection, look.white, look.selection, FALSE, TRUE);
        else
            dc.FillSolidRect(selection, look.white);
    }

    // Greyed items, and inactive ones on the bar, are settled first. High contrast changes the
    // colour only for unselected popup items; the others use the look's text colour.
    COLORREF textColor;
    if ((state & ODS_GRAYED) || (bIsMenuBar && (state & ODS_INACTIVE)))
        textColor = look.is2003 && bIsMenuBar && fewColors ? look.white : GetSysColor(COLOR_GRAYTEXT);
    else if (!IsHighContrast() || bIsMenuBar || selected)
        textColor = look.text;
    else
        textColor = GetSysColor(COLOR_WINDOWTEXT);
    {
        MenuTextScope text(dc, (state & ODS_DEFAULT) != 0);
        if (bIsMenuBar)
            text.DrawCentred(record->m_strText, selection, textColor);
        else
            text.DrawItemText(SplitItemText(record->m_strText), area, textColor);
    }

    if (!bIsMenuBar)
        PaintXpGutter(dc, menu, look, *record, lpDIS, gutter, state);
}

} // namespace

void CSkinMenu::DrawItem_WinXP(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    // The check must come first, because building the look already reads the device context from
    // lpDIS.
    if (CanDrawItem(lpDIS))
        PaintXpItem(*this, WinXpLook(*this, *CDC::FromHandle(lpDIS->hDC)), lpDIS, bIsMenuBar);
}

void CSkinMenu::DrawItem_XP_2003(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    if (CanDrawItem(lpDIS))
        PaintXpItem(*this, Look2003(*this, *CDC::FromHandle(lpDIS->hDC), bIsMenuBar), lpDIS, bIsMenuBar);
}
