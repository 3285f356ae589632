// CSkinMenu: drawing the title strip, across the top or turned down the left side.
#include "MenuColors.h"
#include "SkinMenuDraw.h"

#include <algorithm>

// Paints the title record's strip in one pass: background, optional edge, text, then optional
// double lines. The bits of m_nTitleFlags choose each part: 0x02 turns the strip down the left
// side, 0x04 and then 0x20 choose a gradient or a rounded box over the plain fill, 0x08 adds the
// edge, 0x40 centres the text and 0x10 adds the lines. The rectangle and text origin set up first
// are adjusted by later steps, so their order matters. A null structure or missing record draws
// nothing.
void CSkinMenu::DrawMenuTitle(LPDRAWITEMSTRUCT lpDIS, BOOL)
{
    CSkinMenuItemData* record = lpDIS != nullptr ? skinmenu::ItemRecord(lpDIS->itemData) : nullptr;
    CDC* pDC = record != nullptr ? CDC::FromHandle(lpDIS->hDC) : nullptr;
    if (pDC == nullptr)
        return;
    const UINT flags = record->m_nTitleFlags;
    const BOOL vertical = (flags & 0x02) != 0;
    const COLORREF back = skinmenu::MixedColor(GetSysColor(COLOR_WINDOW), GetMenuColor(nullptr));
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);

    CRect rect(lpDIS->rcItem);
    LOGFONTW log = m_MenuTitleFont;
    CPoint origin;
    if (vertical) {
        // The strip runs the whole height of the menu window.
        CRect clip;
        pDC->GetClipBox(&clip);
        rect.top = clip.top;
        rect.bottom = clip.bottom;
        rect.right += GetSystemMetrics(SM_CXMENUCHECK);
        // Escapement is in tenths of a degree, so 900 runs the text upwards; the origin therefore
        // lies near the bottom.
        log.lfEscapement = 900;
        log.lfOrientation = 900;
        origin = CPoint(rect.left + 2, rect.bottom - 4);
    } else {
        log.lfEscapement = 0;
        log.lfOrientation = 0;
        origin = CPoint(rect.left + 2, rect.top);
    }
    CFont font;
    font.CreateFontIndirect(&log);
    CFont* oldFont = pDC->SelectObject(&font);
    // Measured with the title font selected. The extent ignores escapement, so cx is the text's
    // length and cy its height even when vertical.
    const CSize text = pDC->GetTextExtent(record->m_strText);

    if (flags & 0x04) {
        if (vertical)
            skinmenu::DrawGradient(pDC, rect, back, caption, FALSE);
        else
            skinmenu::DrawGradient(pDC, rect, caption, back, TRUE);
    } else if (flags & 0x20) {
        if (vertical) {
            origin.y -= 2;
            rect.right = rect.left + text.cy + 4;
        } else {
            // The indent is at most 10: width 200 and text 100 give 10, while width 104 gives 2.
            origin.x += std::min((rect.Width() - text.cx) / 2, 10);
        }
        CBrush brush(caption);
        CGdiObject* oldPen = pDC->SelectStockObject(WHITE_PEN);
        CBrush* oldBrush = pDC->SelectObject(&brush);
        pDC->RoundRect(rect, CPoint(10, 10));
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    } else {
        pDC->FillSolidRect(rect, caption);
    }
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (flags & 0x08)
        pDC->Draw3dRect(rect, shadow, light);
    if (flags & 0x40) {
        // Replaces earlier shifts. With a strip from 0 to 200 and text 80 long, the text starts at
        // 140 and ends at 60.
        if (vertical)
            origin.y = rect.bottom - (rect.Height() - text.cx) / 2;
        else
            origin.x = rect.left + (rect.Width() - text.cx) / 2;
    }

    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    pDC->TextOut(origin.x, origin.y, record->m_strText);

    if (flags & 0x10) {
        if (vertical) {
            CRect line(rect.left + 20, rect.top + 5, rect.left + 22, rect.bottom - 5);
            pDC->Draw3dRect(line, shadow, light);
            line.OffsetRect(3, 0);
            line.DeflateRect(0, 10);
            pDC->Draw3dRect(line, shadow, light);
        } else {
            CRect line(rect.left + 2, rect.bottom - 7, rect.right - 2, rect.bottom - 5);
            pDC->Draw3dRect(line, light, shadow);
            line.OffsetRect(0, 3);
            line.DeflateRect(10, 0);
            pDC->Draw3dRect(line, shadow, light);
        }
    }
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldColor);
    pDC->SelectObject(oldFont);
}
