// The drawn scroll bar beside a grid: three skin pictures, no hover cursor.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/Geometry.h>
#include <platform/afxwin.h>

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down);

// The three pictures alone, from the work folder strWork; the caller decides the hover cursors.
void SkinBarPictures(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CString& strWork);

// In front of the grid while bShow, hidden otherwise.
void ShowDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, bool bShow);
// The three pieces 15 pixels wide along the right edge of rcGrid (the page's
// client coordinates): the up arrow over its first 18 pixels, the down arrow over
// its last 18, the bar between; in front of the grid while bShow, hidden otherwise.
void PlaceDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CRect& rcGrid, bool bShow);
// The same along the right edge of hGrid, a child of page.
void PlaceDecorativeBar(CWnd& page, HWND hGrid, CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, bool bShow);
