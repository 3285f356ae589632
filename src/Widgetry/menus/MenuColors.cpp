// The colour rules of the skinned menus.
#include "MenuColors.h"

namespace skinmenu {
COLORREF DarkenColor(long amount, COLORREF color) { return color; }
COLORREF LightenColor(long amount, COLORREF color) { return color; }
COLORREF MixedColor(COLORREF colorA, COLORREF colorB) { return colorA; }
COLORREF MidColor(COLORREF colorA, COLORREF colorB) { return colorA; }
COLORREF DarkenColorXP(COLORREF color) { return color; }
COLORREF GetXpHighlightColor() { return 0; }
int NumScreenColors() { return 64000; }
void ResetNumScreenColors() {}
void DrawGradient(CDC* pDC, CRect& rect, COLORREF startColor, COLORREF endColor, BOOL bHorizontal, BOOL bUseSolid) {}
} // namespace skinmenu
