// The colour rules of the skinned menus. Channels are worked separately and
// rounded like MulDiv (nearest, halves away from zero).
#pragma once

#include <platform/afxwin.h>

namespace skinmenu {

COLORREF DarkenColor(long amount, COLORREF color);
COLORREF LightenColor(long amount, COLORREF color);
COLORREF MixedColor(COLORREF colorA, COLORREF colorB);
COLORREF MidColor(COLORREF colorA, COLORREF colorB);
COLORREF DarkenColorXP(COLORREF color);
COLORREF GetXpHighlightColor();

// NUMCOLORS of the desktop, read once; more than 256 colours answers 64000.
int NumScreenColors();
// Sets the cached count (tests); 0 forgets it, so that it is read again.
void ResetNumScreenColors(int colors = 0);

// Start to end colour, left to right or top to bottom.
void DrawGradient(CDC* pDC, CRect& rect, COLORREF startColor, COLORREF endColor, BOOL bHorizontal,
                  BOOL bUseSolid = FALSE);

} // namespace skinmenu
