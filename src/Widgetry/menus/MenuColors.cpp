// The colour rules of the skinned menus.
#include "MenuColors.h"

#include "SkinMenuInternal.h"

namespace skinmenu {

namespace {

// Derives the menu colours by working on red, green and blue one at a time, and paints two-colour
// gradients. The colour functions pass a rule to PerChannel, which clamps each result to a byte;
// DarkenColorXP does its own arithmetic. The desktop's colour count is cached here, and
// GetXpHighlightColor uses it to choose a plain system colour or a blend. DrawGradient uses the
// menu module's gradient routine when there is one and otherwise paints bands.
int g_numScreenColors = 0; // 0 = not read yet

BYTE Clamp(int value) { return static_cast<BYTE>(value < 0 ? 0 : value > 255 ? 255 : value); }

// Applies one rule to the three channels.
template <typename Rule>
COLORREF PerChannel(COLORREF color, Rule rule)
{
    return RGB(Clamp(rule(GetRValue(color))), Clamp(rule(GetGValue(color))), Clamp(rule(GetBValue(color))));
}

// The two-colour form gives the rule the same channel of both colours.
template <typename Rule>
COLORREF PerChannel(COLORREF a, COLORREF b, Rule rule)
{
    return RGB(Clamp(rule(GetRValue(a), GetRValue(b))), Clamp(rule(GetGValue(a), GetGValue(b))),
               Clamp(rule(GetBValue(a), GetBValue(b))));
}

} // namespace

// Amount 0 keeps the colour and 255 gives black: channel 200 with amount 51 becomes 200 * 204 /
// 255 = 160.
COLORREF DarkenColor(long amount, COLORREF color)
{
    return PerChannel(color, [amount](int c) { return MulDiv(c, 255 - static_cast<int>(amount), 255); });
}

// Moves each channel towards 255 by a share of what is left: 200 with amount 51 becomes 200 + 55 *
// 51 / 255 = 211.
COLORREF LightenColor(long amount, COLORREF color)
{
    return PerChannel(color, [amount](int c) { return c + MulDiv(255 - c, static_cast<int>(amount), 255); });
}

// 86 parts of colorA to 14 of colorB, so the order of the arguments matters.
COLORREF MixedColor(COLORREF colorA, COLORREF colorB)
{
    return PerChannel(colorA, colorB, [](int a, int b) { return MulDiv(a, 86, 100) + MulDiv(b, 14, 100); });
}

// Each share is rounded by itself, so the sum can pass 255: two channels of 255 give 179 + 77 =
// 256, which would wrap to 0 without the clamp.
COLORREF MidColor(COLORREF colorA, COLORREF colorB)
{
    return PerChannel(colorA, colorB, [](int a, int b) { return MulDiv(a, 7, 10) + MulDiv(b, 3, 10); });
}

COLORREF DarkenColorXP(COLORREF color)
{
    // Truncated to a byte, not clamped: blue + 55 may pass 255 before scaling.
    const BYTE red = static_cast<BYTE>(MulDiv(GetRValue(color), 7, 10));
    const BYTE green = static_cast<BYTE>(MulDiv(GetGValue(color), 7, 10));
    // White gives 179, 179, 217, so the result leans to blue.
    const BYTE blue = static_cast<BYTE>(MulDiv(GetBValue(color) + 55, 7, 10));
    return RGB(red, green, blue);
}

COLORREF GetXpHighlightColor()
{
    if (IsHighContrast())
        return GetSysColor(COLOR_HIGHLIGHT);
    if (NumScreenColors() <= 256)
        return GetSysColor(COLOR_WINDOW);
    return MidColor(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT));
}

int NumScreenColors()
{
    if (g_numScreenColors == 0) {
        HDC screen = GetDC(nullptr);
        const int colors = GetDeviceCaps(screen, NUMCOLORS);
        ReleaseDC(nullptr, screen);
        // GetDeviceCaps gives -1 for devices deeper than 8 bits per pixel; kept as it is, -1 would
        // pass the "256 or fewer" test in GetXpHighlightColor.
        g_numScreenColors = colors == -1 ? 64000 : colors;
    }
    return g_numScreenColors;
}

void ResetNumScreenColors(int colors) { g_numScreenColors = colors == -1 ? 64000 : colors; }

void DrawGradient(CDC* pDC, CRect& rect, COLORREF startColor, COLORREF endColor, BOOL bHorizontal, BOOL bUseSolid)
{
    if (pDC == nullptr || rect.IsRectEmpty())
        return;
    // A device with this many colours needs no solid matching, so the caller's wish is dropped.
    if (pDC->GetDeviceCaps(NUMCOLORS) == -1)
        bUseSolid = FALSE;

    GradientFillEntry gradientFill = GetGradientFillEntry();
    if (!bUseSolid && gradientFill != nullptr) {
        TRIVERTEX vertices[2] = {};
        vertices[0].x = rect.left;
        vertices[0].y = rect.top;
        // TRIVERTEX channels are 16 bits wide, so the byte goes into the high half: 0x80 becomes
        // 0x8000.
        vertices[0].Red = static_cast<COLOR16>(GetRValue(startColor) << 8);
        vertices[0].Green = static_cast<COLOR16>(GetGValue(startColor) << 8);
        vertices[0].Blue = static_cast<COLOR16>(GetBValue(startColor) << 8);
        vertices[1].x = rect.right;
        vertices[1].y = rect.bottom;
        vertices[1].Red = static_cast<COLOR16>(GetRValue(endColor) << 8);
        vertices[1].Green = static_cast<COLOR16>(GetGValue(endColor) << 8);
        vertices[1].Blue = static_cast<COLOR16>(GetBValue(endColor) << 8);
        GRADIENT_RECT mesh = {0, 1};
        gradientFill(pDC->m_hDC, vertices, 2, &mesh, 1, bHorizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
        return;
    }

    // Bands two pixels thick over the end colour.
    pDC->FillSolidRect(rect, endColor);
    const int length = bHorizontal ? rect.Width() : rect.Height();
    // The offset of the last full band, where the end colour is reached. A length of 10 gives n =
    // 8 and bands at 0, 2, 4, 6 and 8; with a length of 11 the last pixel shows the fill beneath,
    // and with 1 no band is drawn.
    const int n = length - 2;
    for (int i = 0; i <= n; i += 2) {
        // A length of 2 makes n zero, which MulDiv cannot divide by; the single band then takes
        // the start colour.
        auto step = [i, n](int from, int to) { return n == 0 ? from : from + MulDiv(to - from, i, n); };
        const COLORREF color = RGB(step(GetRValue(startColor), GetRValue(endColor)),
                                   step(GetGValue(startColor), GetGValue(endColor)),
                                   step(GetBValue(startColor), GetBValue(endColor)));
        const CRect band = bHorizontal ? CRect(rect.left + i, rect.top, rect.left + i + 2, rect.bottom)
                                       : CRect(rect.left, rect.top + i, rect.right, rect.top + i + 2);
        if (bUseSolid) {
            pDC->FillSolidRect(band, pDC->GetNearestColor(color));
        } else {
            CBrush brush(color);
            pDC->FillRect(band, &brush);
        }
    }
}

} // namespace skinmenu
