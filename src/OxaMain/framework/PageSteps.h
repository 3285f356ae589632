// Small window steps the pages repeat: where the focus is, and statics drawn
// over the page's own background.
#pragma once

#include <platform/afxwin.h>

namespace pagesteps {

// The focus is on the grid or inside it (its cell editor); false without a grid.
inline bool FocusInGrid(HWND hGrid)
{
    const HWND hFocus = ::GetFocus();
    return hGrid != nullptr && hFocus != nullptr && (hFocus == hGrid || ::GetParent(hFocus) == hGrid);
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
