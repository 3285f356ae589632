// Small window steps the pages repeat: where the focus is, and statics drawn
// over the page's own background.
#pragma once

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <charconv>
#include <string>

namespace pagesteps {

// A control placed or shown only once its window exists (layout runs before
// every control is made).
inline void Place(CWnd& wnd, int l, int t, int r, int b)
{
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.MoveWindow(CRect(l, t, r, b), TRUE);
}

// The same for a layout that runs on every paint: a child is moved only when it
// is not at rect yet (a move repaints the window).
inline void PlaceIfMoved(CWnd& wnd, const CRect& rect)
{
    if (wnd.GetSafeHwnd() == nullptr)
        return;
    CRect now;
    wnd.GetWindowRect(&now);
    if (CWnd* pParent = wnd.GetParent())
        pParent->ScreenToClient(&now);
    if (now != rect)
        wnd.MoveWindow(&rect);
}

inline void Show(CWnd& wnd, bool bShow)
{
    if (wnd.GetSafeHwnd() != nullptr)
        wnd.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// The row numbers in column 0 of rows nFirst to nLast: each row's own number less nShift.
inline void NumberRows(HWND hGrid, long nFirst, long nLast, long nShift = 0)
{
    for (long row = nFirst; row <= nLast; ++row) {
        // "%ld" without the format's machinery: a long report numbers 100,000 rows.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, row - nShift).ptr;
        SSSetData(hGrid, 0, row, std::u16string(static_cast<const char*>(digits), end).c_str());
    }
}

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

// A screen's own write into a box: bOwnWrite is set while the box reports the
// change (so no rule starts from it), then goes back to what it was.
inline void WriteOwnText(CWnd& box, const CString& strText, bool& bOwnWrite)
{
    const bool bWas = bOwnWrite;
    bOwnWrite = true;
    box.SetWindowText(strText);
    bOwnWrite = bWas;
}

// Tab out of the bill's date: when the grid's active cell is the header row or
// the hidden id column, the first input cell of line 1 takes it and the focus.
inline void TabFromDateIntoGrid(HWND hFocus, HWND hDate, HWND hGrid, long nIdColumn, long nFirstColumn)
{
    if (hFocus == nullptr || hFocus != hDate)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow == 0 || nCol == nIdColumn) {
        SSSetActiveCell(hGrid, nFirstColumn, 1);
        ::SetFocus(hGrid);
    }
}

// A page's OnCtlColor: statics without a background of their own, the rest as the dialog gave.
inline HBRUSH TransparentStatics(CDC* pDC, UINT nCtlColor, HBRUSH hDefault)
{
    if (nCtlColor != CTLCOLOR_STATIC)
        return hDefault;
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

// A bill screen shown for viewing only: every button, edit and date picker of
// the page disabled and every grid locked (or all enabled and unlocked again).
// The caller enables what stays usable (print, the way back) afterwards.
inline void SetChildrenViewOnly(HWND hPage, bool bViewOnly)
{
    for (HWND hChild = ::GetWindow(hPage, GW_CHILD); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        char16_t szClass[64] = {};
        ::GetClassName(hChild, szClass, 64);
        const CString strClass(szClass);
        if (strClass == u"Button" || strClass == u"Edit" || strClass == u"SysDateTimePick32")
            ::EnableWindow(hChild, bViewOnly ? FALSE : TRUE);
        else if (strClass == u"fpUSpread70")
            SSSetLock(hChild, -1, -1, bViewOnly ? TRUE : FALSE);
    }
}

// A list grid's highlighted row: every row from nFirstRow on back to the normal
// colours over columns 1 to the last, then nRow (when it is one of those rows) in
// the highlight. Rows above nFirstRow (a totals line) keep their own look.
inline void PaintHighlightRow(HWND hGrid, long nRow, COLORREF crBack, COLORREF crText, COLORREF crNormalBack,
                              COLORREF crNormalText, long nFirstRow = 1)
{
    const long nCols = SSGetMaxCols(hGrid);
    const long nRows = SSGetMaxRows(hGrid);
    if (nRows < nFirstRow)
        return;
    SSSetColorRange(hGrid, 1, nFirstRow, nCols, nRows, crNormalBack, crNormalText);
    if (nRow >= nFirstRow && nRow <= nRows)
        SSSetColorRange(hGrid, 1, nRow, nCols, nRow, crBack, crText);
}

// The same for the grid's active row; answers that row, or 0 (nothing painted)
// while no data row is active.
inline long HighlightActiveRow(HWND hGrid, COLORREF crBack, COLORREF crText, COLORREF crNormalBack,
                               COLORREF crNormalText)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nRow <= 0)
        return 0;
    PaintHighlightRow(hGrid, nRow, crBack, crText, crNormalBack, crNormalText);
    return nRow;
}

// A list grid's highlight that keeps each row's own colours: the row highlighted
// before (nHighlightRow) goes back to the colours saved from it, then the active
// row's colours are saved and it takes the highlight, over columns 1 to the last,
// and becomes nHighlightRow. Answers that row; 0 (nothing painted or saved, and
// nHighlightRow 0) while no data row is active.
inline long MoveSavedHighlight(HWND hGrid, long& nHighlightRow, COLORREF& crSavedBack, COLORREF& crSavedText,
                               COLORREF crBack, COLORREF crText)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const long nCols = SSGetMaxCols(hGrid);
    const long nRows = SSGetMaxRows(hGrid);
    if (nHighlightRow >= 1 && nHighlightRow <= nRows)
        SSSetColorRange(hGrid, 1, nHighlightRow, nCols, nHighlightRow, crSavedBack, crSavedText);
    if (nRow < 1 || nRow > nRows) {
        nHighlightRow = 0;
        return 0;
    }
    SSGetColor(hGrid, 1, nRow, &crSavedBack, &crSavedText);
    SSSetColorRange(hGrid, 1, nRow, nCols, nRow, crBack, crText);
    nHighlightRow = nRow;
    return nRow;
}

} // namespace pagesteps
