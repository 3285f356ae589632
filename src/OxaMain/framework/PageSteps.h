// Small window steps the pages repeat: where the focus is, and statics drawn
// over the page's own background.
#pragma once

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

namespace pagesteps {

// The focus is on the grid or inside it (its cell editor); false without a grid.
inline bool FocusInGrid(HWND hGrid)
{
    const HWND hFocus = ::GetFocus();
    return hGrid != nullptr && hFocus != nullptr && (hFocus == hGrid || ::GetParent(hFocus) == hGrid);
}

// A key in a list grid while its active cell stands in a column that takes no
// typing (a number the list only shows): the cell goes back to the header of
// row 1 and the key is eaten (true).
inline bool ParkOffColumn(HWND hGrid, long nColumn)
{
    if (!FocusInGrid(hGrid))
        return false;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol != nColumn || nRow < 1)
        return false;
    SSSetActiveCell(hGrid, 0, 1);
    return true;
}

// A page's OnCtlColor: statics without a background of their own, the rest as the dialog gave.
inline HBRUSH TransparentStatics(CDC* pDC, UINT nCtlColor, HBRUSH hDefault)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return hDefault;
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

} // namespace pagesteps
