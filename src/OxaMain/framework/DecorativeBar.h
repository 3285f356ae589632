// The drawn scroll bar beside a grid: three skin pictures, no hover cursor.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/Geometry.h>

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down);

// The three pictures alone, from the work folder strWork; the caller decides the hover cursors.
void SkinBarPictures(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CString& strWork);

// The three pieces 15 pixels wide along the right edge of rcGrid (the page's
// client coordinates): the up arrow over its first 18 pixels, the down arrow over
// its last 18, the bar between; shown above the grid, or hidden.
void PlaceDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CRect& rcGrid, bool bShow);
