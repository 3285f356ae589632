// CSkinMenu: the classic (3-D frames in system colours), icy (soft gradients
// from the menu colour) and special (flat menu-bar items) draw styles.
#include "MenuColors.h"
#include "SkinMenuDraw.h"

namespace {

using namespace skinmenu;

// The colour roles of one drawing.
struct ClassicLook {
    // Chooses between the two styles wherever the shared painting code differs.
    BOOL icy = FALSE;
    COLORREF back = 0;  // K
    COLORREF dark = 0;  // D
    COLORREF light = 0; // L
    COLORREF grey = 0;  // grey text (icy; the classic style embosses)
    COLORREF inactiveBarText = 0;
    COLORREF menu = 0; // the menu colour the icy gradients start from
};

// Takes its colours from the system. The menu field stays 0, since only the icy branches read it.
ClassicLook OldStyleLook(BOOL bIsMenuBar)
{
    ClassicLook look;
    look.back = bIsMenuBar ? CSkinMenu::GetMenuBarColor(nullptr) : GetSysColor(COLOR_MENU);
    look.dark = GetSysColor(COLOR_BTNSHADOW);
    look.light = GetSysColor(COLOR_BTNHIGHLIGHT);
    look.grey = GetSysColor(COLOR_GRAYTEXT);
    look.inactiveBarText = GetSysColor(COLOR_GRAYTEXT);
    return look;
}

ClassicLook IcyLook(CDC& dc, BOOL bIsMenuBar)
{
    ClassicLook look;
    look.icy = TRUE;
    look.menu = CSkinMenu::GetMenuColor(nullptr);
    look.back = bIsMenuBar ? CSkinMenu::GetMenuBarColor(nullptr) : look.menu;
    if (IsHighContrast()) {
        // With the same colour for dark and light, the 3-D frames become plain one-colour
        // outlines.
        look.dark = GetSysColor(COLOR_BTNTEXT);
        look.light = GetSysColor(COLOR_BTNTEXT);
        look.grey = GetSysColor(COLOR_BTNSHADOW);
    } else {
        look.dark = DarkenColor(60, look.menu);
        look.light = LightenColor(60, look.menu);
        // Built on the dark colour, which must be set before it.
        look.grey = dc.GetNearestColor(DarkenColor(70, look.dark));
    }
    look.inactiveBarText = DarkenColor(100, look.menu);
    return look;
}

void FillSelection(CDC& dc, const ClassicLook& look, CRect rect)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // Runs from 30 steps lighter to 30 darker than the highlight. High contrast keeps the pure
    // system colour.
    if (look.icy && !IsHighContrast())
        DrawGradient(&dc, rect, LightenColor(30, highlight), DarkenColor(30, highlight), FALSE);
    else
        dc.FillSolidRect(rect, highlight);
}

// The picture column of a popup item.
void PaintClassicIcon(CDC& dc, CSkinMenu& menu, const ClassicLook& look, const CSkinMenuItemData& record,
                      LPDRAWITEMSTRUCT lpDIS, const CRect& item, UINT state, BOOL checkImage)
{
    const BOOL hasIcon = HasIcon(record);
    const BOOL selected = (state & ODS_SELECTED) != 0;
    // The cell starts 3 pixels in and is centred vertically: a 16-pixel icon in a 22-pixel item
    // starts 3 pixels down.
    CRect box(CPoint(item.left + 3, item.top + (item.Height() - menu.m_iconHeight) / 2),
              CSize(menu.m_iconWidth, menu.m_iconHeight));
    // Taken before the box grows, so the picture stays in its cell while the frames run 2 pixels
    // outside it.
    CPoint at = box.TopLeft();
    box.InflateRect(2, 2);

    if (checkImage && menu.m_pCheckImages != nullptr) {
        // Image 1 is the check for a selected item, image 0 the one for other items.
        menu.m_pCheckImages->Draw(&dc, selected ? 1 : 0, at, ILD_TRANSPARENT);
    } else if (hasIcon || checkImage) {
        if (CSkinMenu::IsNewShell()) {
            // Dark above and light below looks sunken, the reverse raised. For a checked and
            // selected item both are drawn on the same box, so the raised frame is the one that
            // stays.
            if (state & ODS_CHECKED)
                dc.Draw3dRect(box, look.dark, look.light);
            if (hasIcon && selected && !(state & ODS_GRAYED))
                dc.Draw3dRect(box, look.light, look.dark);
        }
        if (hasIcon) {
            const CSize size = IconSize(record.m_pIcons);
            // A smaller picture is centred in the cell: 16 pixels in a cell of 24 move by 4.
            if (size.cx < menu.m_iconWidth)
                at.x += (menu.m_iconWidth - size.cx) / 2;
            if (size.cy < menu.m_iconHeight)
                at.y += (menu.m_iconHeight - size.cy) / 2;
            if (!(state & ODS_DISABLED)) {
                DrawIconState(dc, record.m_pIcons, record.m_nIconIndex, at, DSS_NORMAL);
            } else if (look.icy) {
                // The icy style paints a disabled picture as a silhouette in its grey; the classic
                // style leaves the look to DSS_DISABLED.
                CBrush brush(look.grey);
                DrawIconState(dc, record.m_pIcons, record.m_nIconIndex, at, DSS_MONO, brush);
            } else {
                DrawIconState(dc, record.m_pIcons, record.m_nIconIndex, at, DSS_DISABLED);
            }
        }
    }
    if (hasIcon || checkImage) {
        if (IsSystemCommand(lpDIS->itemID))
            MenuRoutines::SpecialOldStyle(menu, &dc, box, lpDIS->itemID, state);
    } else {
        // Reached only without a picture or check image: the mark is drawn from the bitmaps found
        // for the item itself.
        const CheckBitmaps bitmaps = ItemCheckBitmaps(menu.m_hMenu, lpDIS->itemID);
        MenuRoutines::CheckMark3D(menu, &dc, box, bitmaps.checked, bitmaps.unchecked, state);
    }
}

void PaintClassicText(CDC& dc, CSkinMenu& menu, const ClassicLook& look, const CSkinMenuItemData& record,
                      CRect work, UINT state, BOOL bIsMenuBar)
{
    if (record.m_strText.IsEmpty())
        return;
    const BOOL selected = (state & ODS_SELECTED) != 0;
    COLORREF color = GetSysColor(COLOR_MENUTEXT);
    CRect rect;
    ItemText text;
    if (bIsMenuBar) {
        if (state & ODS_INACTIVE)
            color = look.inactiveBarText;
        rect = work;
        // A selected item's text moves on from here by one pixel right and down, which leaves it
        // just one pixel lower than the work area.
        rect.OffsetRect(-1, 0);
        if (selected)
            rect.OffsetRect(1, 1);
        text.label = record.m_strText;
    } else {
        if (selected)
            color = GetSysColor(COLOR_HIGHLIGHTTEXT);
        text = SplitItemText(record.m_strText);
        // The text starts 12 pixels after the icon width, so at 28 for 16-pixel icons. With an
        // accelerator, one icon width is also left free on the right.
        rect = CRect(work.left + menu.m_iconWidth + 12, work.top - 1, work.right, work.bottom - 1);
        if (!text.accelerator.IsEmpty())
            rect.right -= menu.m_iconWidth;
    }
    MenuTextScope scope(dc, (state & ODS_DEFAULT) != 0);
    auto draw = [&](const CRect& at, COLORREF inColor) {
        if (bIsMenuBar)
            scope.DrawCentred(text.label, at, inColor);
        else
            scope.DrawItemText(text, at, inColor);
    };
    if (!(state & ODS_GRAYED)) {
        draw(rect, color);
    } else if (selected) {
        // Grey would be hard to read on the highlight, so the text takes the background colour.
        draw(rect, look.back);
    } else if (look.icy) {
        draw(rect, look.grey);
    } else {
        // Embossed: a light copy one pixel down-right under the grey text.
        CRect light = rect;
        light.OffsetRect(1, 1);
        draw(light, GetSysColor(COLOR_BTNHIGHLIGHT));
        draw(rect, GetSysColor(COLOR_GRAYTEXT));
    }
}

void PaintClassicItem(CSkinMenu& menu, const ClassicLook& look, LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    const CSkinMenuItemData* record = ItemRecord(lpDIS->itemData);
    const BOOL separator = IsSeparator(*record);
    ItemSurface surface(lpDIS, bIsMenuBar || separator);
    CDC& dc = surface.Dc();
    UINT state = lpDIS->itemState;
    const CRect item(lpDIS->rcItem);

    CRect work = item;
    if (bIsMenuBar) {
        if (look.icy) {
            work.right -= 1;
            work.bottom -= 1;
        } else {
            // An item from 0 to 50 gets a work area from 1 to 49, moved up by one pixel.
            work.right -= 2;
            work.OffsetRect(1, -1);
        }
        state = HotTrackBarState(state, menu.m_nOpenPopups);
        // Recorded before the selection rule below can change the state.
        if (state & (ODS_SELECTED | ODS_HOTLIGHT))
            MenuRoutines::LastMenuRect(menu, lpDIS->hDC, work);
    }

    // Everything below must use the rule's state, not the one in lpDIS.
    const SelectionRule rule = ApplySelectionRule(state);
    state = rule.state;

    if (separator) {
        // A title is stored as a kind of separator, so it has to be picked out before the etched
        // line is drawn.
        if (IsTitle(*record)) {
            menu.DrawTitle(lpDIS, bIsMenuBar);
            return;
        }
        dc.FillSolidRect(item, look.icy ? look.light : look.back);
        CRect line(item.left + 1, item.top, look.icy ? item.right - 1 : item.right, item.bottom);
        dc.DrawEdge(line, EDGE_ETCHED, BF_TOP);
        return;
    }

    const BOOL hot = (state & ODS_HOTLIGHT) && !(state & ODS_INACTIVE);
    const BOOL selected = (state & ODS_SELECTED) != 0;
    CRect frame = work; // where a bar item's frames go
    if (!look.icy) {
        if (bIsMenuBar) {
            dc.FillSolidRect(item, look.back);
            // The classic frame is measured from the whole item, not from the shifted work area.
            frame = CRect(item.left, item.top, item.right - 2, item.bottom);
        } else {
            dc.FillSolidRect(work, look.back);
        }
    } else if (bIsMenuBar) {
        // Gives back the pixel taken off the right and bottom above and adds one on the left, so
        // that the background leaves no gap.
        CRect band(work.left - 1, work.top, work.right + 1, work.bottom + 1);
        // Hot items and selected ones in an active window get the gradient. Others use the menu's
        // own brush, with the flat colour for high contrast or when that fill fails.
        if ((hot || (selected && !(state & ODS_INACTIVE))) && !IsHighContrast())
            DrawGradient(&dc, band, LightenColor(30, look.menu), DarkenColor(30, look.menu), FALSE, TRUE);
        else if (IsHighContrast() || !FillWithMenuBrush(dc, menu.m_hMenu, band))
            dc.FillSolidRect(band, look.back);
        // Follows the background fill, so only the frame and the text move down.
        work.OffsetRect(0, 1);
        frame = work;
    } else if (IsHighContrast()) {
        dc.FillSolidRect(work, look.back);
    } else {
        DrawGradient(&dc, work, LightenColor(30, look.back), DarkenColor(30, look.back), FALSE);
    }

    const BOOL checked = (state & ODS_CHECKED) != 0;
    // A picture takes precedence over a check image. The normal check bitmap is enough for a
    // selected item too; the selected one alone counts only while the item is selected.
    const BOOL checkImage = checked && !HasIcon(*record) &&
                            ((selected && menu.m_nCheckSelBitmapId > 0) || menu.m_nCheckBitmapId > 0);
    if (selected) {
        if (bIsMenuBar) {
            // Dark first gives a pressed look; the hot frame below swaps the colours and looks
            // raised.
            dc.Draw3dRect(frame, look.dark, look.light);
        } else {
            // If the icon column shows something, the highlight starts 6 pixels after the icon
            // width, at 22 for 16-pixel icons; otherwise it covers the full row.
            CRect highlight = work;
            // The icon column keeps its own look.
            if (checkImage || HasIcon(*record) || checked)
                highlight.left = work.left + menu.m_iconWidth + 6;
            FillSelection(dc, look, highlight);
            if (look.icy)
                dc.Draw3dRect(highlight, look.dark, look.light);
        }
    } else if (bIsMenuBar && hot) {
        dc.Draw3dRect(frame, look.light, look.dark);
    } else if (rule.focusMark) {
        dc.DrawFocusRect(work);
    }

    // Pictures and text come last, on top of the background and highlight. Bar items have no
    // picture column.
    if (!bIsMenuBar)
        PaintClassicIcon(dc, menu, look, *record, lpDIS, work, state, checkImage);
    PaintClassicText(dc, menu, look, *record, work, state, bIsMenuBar);
}

} // namespace

void CSkinMenu::DrawItem_OldStyle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    // The check comes first because PaintClassicItem uses the item's record without testing it.
    if (CanDrawItem(lpDIS))
        PaintClassicItem(*this, OldStyleLook(bIsMenuBar), lpDIS, bIsMenuBar);
}

void CSkinMenu::DrawItem_Icy(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    if (CanDrawItem(lpDIS))
        PaintClassicItem(*this, IcyLook(*CDC::FromHandle(lpDIS->hDC), bIsMenuBar), lpDIS, bIsMenuBar);
}

void CSkinMenu::DrawItem_SpecialStyle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar)
{
    if (!bIsMenuBar) {
        // Only bar items have a look of their own here; popup items are drawn in the classic
        // style.
        DrawItem_OldStyle(lpDIS, FALSE);
        return;
    }
    if (!CanDrawItem(lpDIS))
        return;
    // Flat: straight into the item's DC, no frame, no icon.
    CDC& dc = *CDC::FromHandle(lpDIS->hDC);
    CRect item(lpDIS->rcItem);
    const UINT state = lpDIS->itemState;
    // Selected and hovered bar items look the same in this style.
    const BOOL hot = (state & (ODS_SELECTED | ODS_HOTLIGHT)) != 0;
    if (hot) {
        dc.FillSolidRect(item, GetSysColor(COLOR_HIGHLIGHT));
        SetLastMenuRect(lpDIS->hDC, item);
    } else {
        dc.FillSolidRect(item, GetMenuBarColor(nullptr));
    }
    int color = COLOR_MENUTEXT;
    // Grey is tested first, so a disabled item keeps grey text even on the highlight.
    if (state & ODS_GRAYED)
        color = COLOR_GRAYTEXT;
    else if (hot)
        color = COLOR_HIGHLIGHTTEXT;
    skinmenu::MenuTextScope text(dc, FALSE);
    text.DrawCentred(skinmenu::ItemRecord(lpDIS->itemData)->m_strText, item, GetSysColor(color));
}
