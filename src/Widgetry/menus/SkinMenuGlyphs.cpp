// CSkinMenu: the classic check mark, colour swatches and the symbol-face
// glyphs of check marks and window commands.
#include "MenuColors.h"
#include "SkinMenuDraw.h"

namespace {

// A symbol font of Windows in which ordinary letters stand for marks and window buttons, so the
// glyphs scale with the font height and take the text colour.
const WCHAR kMarlett[] = u"Marlett";

} // namespace

// Returns FALSE without drawing when the item is unchecked and has no bitmap for that state, so
// the caller can tell that the place is still empty.
BOOL CSkinMenu::Draw3DCheckmark(CDC* pDC, CRect rect, HBITMAP hbmpChecked, HBITMAP hbmpUnchecked, DWORD nState)
{
    const BOOL checked = (nState & ODS_CHECKED) != 0;
    if (pDC == nullptr || (!checked && hbmpUnchecked == nullptr))
        return FALSE;
    rect.DeflateRect(1, 1);
    if (IsNewShell())
        pDC->DrawEdge(rect, BDR_SUNKENOUTER, BF_RECT);
    // Undoes the deflation and adds one more pixel on each side: a 16 pixel square has its edge
    // drawn at 14 and its mark laid out in 18.
    rect.InflateRect(2, 2);
    if (checked) {
        // The bitmaps also choose the glyph. With no checked bitmap the mark is 'b'; with a
        // checked but no unchecked one it is 'i', and the given bitmap is not drawn. Only a full
        // pair is drawn as bitmaps.
        if (hbmpChecked == nullptr) {
            rect.OffsetRect(1, 2);
            DrawSpecialCharStyle(pDC, rect, u'b', nState);
        } else if (hbmpUnchecked == nullptr) {
            DrawSpecialCharStyle(pDC, rect, u'i', nState);
        } else {
            skinmenu::DrawBitmapCentred(*pDC, rect, hbmpChecked, DSS_MONO);
        }
    } else {
        skinmenu::DrawBitmapCentred(*pDC, rect, hbmpUnchecked, DSS_MONO | ((nState & ODS_DISABLED) ? DSS_DISABLED : 0));
    }
    return TRUE;
}

// Creates the swatch in bmp, which the caller owns afterwards. A hatchStyle of -1 means a solid
// fill; other values are passed on as the hatch pattern, drawn in the fill colour.
void CSkinMenu::ColorBitmap(CDC* pDC, CBitmap& bmp, CSize size, COLORREF fill, COLORREF border, int hatchStyle)
{
    // The bitmap is made compatible with pDC because a new memory DC is monochrome, and a bitmap
    // made from that would lose the colours.
    if (pDC == nullptr || !bmp.CreateCompatibleBitmap(pDC, size.cx, size.cy))
        return;
    CDC memDC;
    memDC.CreateCompatibleDC(pDC);
    CPen pen(PS_SOLID, 1, border);
    CBrush brush;
    if (hatchStyle == -1)
        brush.CreateSolidBrush(fill);
    else
        brush.CreateHatchBrush(hatchStyle, fill);
    CBitmap* oldBitmap = memDC.SelectObject(&bmp);
    CPen* oldPen = memDC.SelectObject(&pen);
    CBrush* oldBrush = memDC.SelectObject(&brush);
    memDC.Rectangle(0, 0, size.cx, size.cy);
    // All three objects are deselected before they go out of use here: the pen and brush are
    // destroyed on return, and the caller could not select bmp elsewhere while memDC held it.
    memDC.SelectObject(oldBrush);
    memDC.SelectObject(oldPen);
    memDC.SelectObject(oldBitmap);
}

// Draws one glyph in the DC's current text colour, so the callers set the colour first and restore
// it afterwards.
void CSkinMenu::DrawSpecialChar(CDC* pDC, LPCRECT pRect, WCHAR sign, BOOL bBold)
{
    if (pDC == nullptr || pRect == nullptr)
        return;
    CRect rect(pRect);
    rect.InflateRect(2, 2);
    LOGFONTW log{};
    // A negative height asks for the character height without the internal leading. A 16 pixel
    // rectangle grows to 20 and gives -20, so the glyph fills the space.
    log.lfHeight = -rect.Height();
    log.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    log.lfCharSet = DEFAULT_CHARSET;
    // The element count includes the terminating zero, so the name is copied complete.
    for (size_t i = 0; i < sizeof(kMarlett) / sizeof(kMarlett[0]); ++i)
        log.lfFaceName[i] = kMarlett[i];
    CFont font;
    font.CreateFontIndirect(&log);
    CFont* oldFont = pDC->SelectObject(&font);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(&sign, 1, rect, DT_CENTER | DT_SINGLELINE);
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

void CSkinMenu::DrawSpecialCharStyle(CDC* pDC, LPCRECT pRect, WCHAR sign, DWORD dwStyle)
{
    if (pDC == nullptr)
        return;
    const int color = (dwStyle & (ODS_GRAYED | ODS_INACTIVE)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT;
    const COLORREF oldColor = pDC->SetTextColor(GetSysColor(color));
    DrawSpecialChar(pDC, pRect, sign, (dwStyle & ODS_DEFAULT) != 0);
    pDC->SetTextColor(oldColor);
}

void CSkinMenu::DrawSpecial_OldStyle(CDC* pDC, LPCRECT pRect, UINT nID, DWORD dwStyle)
{
    if (pDC == nullptr)
        return;
    int color = COLOR_MENUTEXT;
    // Grey wins over the highlight colour, so a disabled command still looks disabled while it is
    // selected.
    if (dwStyle & (ODS_GRAYED | ODS_INACTIVE))
        color = COLOR_GRAYTEXT;
    else if (dwStyle & ODS_SELECTED)
        color = COLOR_HIGHLIGHTTEXT;
    const COLORREF oldColor = pDC->SetTextColor(GetSysColor(color));
    if (const WCHAR sign = skinmenu::SystemCommandGlyph(nID))
        DrawSpecialChar(pDC, pRect, sign, (dwStyle & ODS_DEFAULT) != 0);
    pDC->SetTextColor(oldColor);
}

// Unlike the old style, a selected glyph is drawn raised above a shadow. The call draws nothing
// when the command has no glyph.
void CSkinMenu::DrawSpecial_WinXP(CDC* pDC, LPCRECT pRect, UINT nID, DWORD dwStyle)
{
    const WCHAR sign = skinmenu::SystemCommandGlyph(nID);
    if (pDC == nullptr || pRect == nullptr || sign == 0)
        return;
    // As tall as the icons, about the same centre.
    CRect rect(pRect);
    // May be negative, which shrinks the rectangle. With icons 16 high, a 22 pixel rectangle gives
    // -3 and ends at 16. An odd difference leaves it a pixel short: 19 gives -2 and ends at 15.
    const int half = (m_iconHeight - rect.Height()) >> 1;
    rect.InflateRect(0, half);
    const BOOL bold = (dwStyle & ODS_DEFAULT) != 0;
    const COLORREF oldColor = pDC->GetTextColor();
    if (dwStyle & (ODS_GRAYED | ODS_INACTIVE)) {
        pDC->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        DrawSpecialChar(pDC, rect, sign, bold);
    } else if (dwStyle & ODS_SELECTED) {
        CRect shadow = rect;
        shadow.OffsetRect(1, 1);
        pDC->SetTextColor(skinmenu::DarkenColorXP(skinmenu::GetXpHighlightColor()));
        // The shadow goes first so that the raised glyph, 2 pixels further up and left, covers it
        // where they overlap.
        DrawSpecialChar(pDC, shadow, sign, bold);
        CRect raised = rect;
        raised.OffsetRect(-1, -1);
        pDC->SetTextColor(GetSysColor(COLOR_MENUTEXT));
        DrawSpecialChar(pDC, raised, sign, bold);
    } else {
        pDC->SetTextColor(GetSysColor(COLOR_MENUTEXT));
        DrawSpecialChar(pDC, rect, sign, bold);
    }
    pDC->SetTextColor(oldColor);
}
