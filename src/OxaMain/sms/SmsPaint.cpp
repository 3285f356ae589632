/*
 * Paints a picture in nine pieces by cutting source and target into three columns and three rows
 * at the same margins. The margins are first fitted to the picture, then checked against the
 * target.
 */
#include "sms/SmsPaint.h"

#include <Widgetry/SkinImage.h>

#include <algorithm>

namespace smspaint {

void DrawNineGrid(CSkinImage* pImage, HDC dc, const CRect& dest, int left, int top, int right, int bottom)
{
    if (pImage == nullptr || pImage->GetWidth() <= 0 || pImage->GetHeight() <= 0)
        return;
    const int sw = pImage->GetWidth();
    const int sh = pImage->GetHeight();
    // Margins larger than the picture or the target would paint out of place.
    left = std::clamp(left, 0, sw);
    // The left margin wins: with a width of 10 and margins of 8 and 8, right becomes 2 and the
    // middle column vanishes.
    right = std::clamp(right, 0, sw - left);
    top = std::clamp(top, 0, sh);
    bottom = std::clamp(bottom, 0, sh - top);
    const int dw = dest.Width();
    const int dh = dest.Height();
    // A target too small for its corners gets the whole picture stretched instead.
    if (dw < left + right || dh < top + bottom) {
        pImage->StretchBlt(dc, dest.left, dest.top, dw, dh, 0, 0, sw, sh);
        return;
    }
    const int sx[3] = {0, left, sw - right};
    const int sws[3] = {left, sw - left - right, right};
    const int sy[3] = {0, top, sh - bottom};
    const int shs[3] = {top, sh - top - bottom, bottom};
    // A target from 0 to 100 with margins of 10 has columns at 0, 10 and 90, of widths 10, 80 and
    // 10.
    const int dx[3] = {dest.left, dest.left + left, dest.right - right};
    const int dws[3] = {left, dw - left - right, right};
    const int dy[3] = {dest.top, dest.top + top, dest.bottom - bottom};
    const int dhs[3] = {top, dh - top - bottom, bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            if (sws[col] > 0 && shs[row] > 0 && dws[col] > 0 && dhs[row] > 0)
                pImage->StretchBlt(dc, dx[col], dy[row], dws[col], dhs[row], sx[col], sy[row], sws[col], shs[row]);
}

} // namespace smspaint
