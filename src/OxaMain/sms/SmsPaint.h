// The SMS pages' painting of a skin picture as a nine-grid: the corners keep
// their size, the edges and the middle stretch.
#pragma once

#include <platform/afxwin.h>

class CSkinImage;

namespace smspaint {

void DrawNineGrid(CSkinImage* pImage, HDC dc, const CRect& dest, int left, int top, int right, int bottom);

} // namespace smspaint
