// The drawn scroll bar beside a grid: three skin pictures, no hover cursor.
#pragma once

#include <Widgetry/SkinBtn.h>

#include <platform/afxwin.h>

void SkinDecorativeBar(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down);

// The three pictures alone, from the work folder strWork; the caller decides the hover cursors.
void SkinBarPictures(CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, const CString& strWork);

// The bar along the right edge of hGrid (a child of page): 15 pixels wide, the
// arrows 18 high at both ends; in front of the grid while bShow, hidden otherwise.
void PlaceDecorativeBar(CWnd& page, HWND hGrid, CSkinBtn& up, CSkinBtn& bar, CSkinBtn& down, bool bShow);
