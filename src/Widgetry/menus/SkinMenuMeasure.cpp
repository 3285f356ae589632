// CSkinMenu: measuring items, the title strip, check marks, colour swatches
// and the system-command glyphs.
#include "SkinMenuInternal.h"

void CSkinMenu::MeasureItem_OldStyle(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar) {}
void CSkinMenu::MeasureItem_Icy(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar) {}
void CSkinMenu::MeasureItem_WinXP(LPMEASUREITEMSTRUCT lpMIS, BOOL bIsMenuBar) {}
void CSkinMenu::DrawMenuTitle(LPDRAWITEMSTRUCT lpDIS, BOOL bIsMenuBar) {}
BOOL CSkinMenu::Draw3DCheckmark(CDC* pDC, CRect rect, HBITMAP hbmpChecked, HBITMAP hbmpUnchecked, DWORD nState)
{ return FALSE; }
void CSkinMenu::ColorBitmap(CDC* pDC, CBitmap& bmp, CSize size, COLORREF fill, COLORREF border, int hatchStyle) {}
void CSkinMenu::DrawSpecialChar(CDC* pDC, LPCRECT pRect, WCHAR sign, BOOL bBold) {}
void CSkinMenu::DrawSpecialCharStyle(CDC* pDC, LPCRECT pRect, WCHAR sign, DWORD dwStyle) {}
void CSkinMenu::DrawSpecial_OldStyle(CDC* pDC, LPCRECT pRect, UINT nID, DWORD dwStyle) {}
void CSkinMenu::DrawSpecial_WinXP(CDC* pDC, LPCRECT pRect, UINT nID, DWORD dwStyle) {}
