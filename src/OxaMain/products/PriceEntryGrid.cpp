// The price entry pages' shared grid steps.
#include "products/PriceEntryGrid.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>
#include <platform/kits/PPToolTip.h>

namespace priceentry {

int VisibleRows(int nClientHeight)
{
    // The division drops a partly visible row and the + 1 counts it again. A very low window can
    // give 0 or less, which RowsAfterResize raises to 1.
    return (nClientHeight - 57 - kGridTop - kHeaderHeight) / kRowHeight + 1;
}

long RowsAfterResize(long nVisible, long nLastFilled)
{
    if (nVisible < 1)
        nVisible = 1;
    // Filled rows are not cut off by a smaller window: 12 visible rows with data down to row 20
    // keep 20.
    return nLastFilled > nVisible ? nLastFilled : nVisible;
}

long WrapRow(long nRow, int nStep, long nRows)
{
    if (nRows < 1)
        return 1;
    // With 5 rows, a step of 1 from row 5 leads to 1 and a step of -1 from row 1 leads to 5.
    // Longer steps are not carried over: 4 + 3 also lands on 1.
    long next = nRow + nStep;
    if (next < 1)
        next = nRows;
    else if (next > nRows)
        next = 1;
    return next;
}

long LastFilledRow(HWND hGrid, long nCol)
{
    // Searching from the bottom makes gaps harmless: empty rows above the last filled one do not
    // end the search. An empty column answers 0.
    for (long row = SSGetMaxRows(hGrid); row >= 1; --row)
        if (!CUtils::GetCellText(hGrid, nCol, row).IsEmpty())
            return row;
    return 0;
}

void SetPairBorders(HWND hGrid, long nCol, long nRow, COLORREF crInner)
{
    SSSetBorder(hGrid, nCol, nRow, SS_BORDER_TOP | SS_BORDER_BOTTOM | SS_BORDER_LEFT, SS_BORDERSTYLE_SOLID,
                kPairBorder);
    // The line between the two cells takes the row's background colour, so the pair looks like one
    // box. crInner must therefore match the colour PaintRows gives the row.
    SSSetBorder(hGrid, nCol, nRow, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, crInner);
    SSSetBorder(hGrid, nCol + 1, nRow, SS_BORDER_TOP | SS_BORDER_BOTTOM | SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID,
                kPairBorder);
}

void PaintRows(HWND hGrid, long nActiveRow)
{
    const long cols = SSGetMaxCols(hGrid);
    const long rows = SSGetMaxRows(hGrid);
    if (rows < 1 || cols < 1)
        return;
    // All rows get the plain colour first and the active one is painted over it; a row number of 0
    // or beyond the end leaves no row marked.
    SSSetColorRange(hGrid, 1, 1, cols, rows, kRowBack, kRowText);
    if (nActiveRow > 0 && nActiveRow <= rows)
        SSSetColorRange(hGrid, 1, nActiveRow, cols, nActiveRow, kActiveBack, kRowText);
}

void SetRowPairs(HWND hGrid, long nActiveRow, std::initializer_list<long> pairCols)
{
    for (long row = 1; row <= SSGetMaxRows(hGrid); ++row)
        for (long col : pairCols)
            SetPairBorders(hGrid, col, row, row == nActiveRow ? kActiveBack : kRowBack);
}

void MoveRowMark(HWND hGrid, long nOldRow, long nRow, long nMarkCol, std::initializer_list<long> pairCols)
{
    // The old row may be 0 or may have gone when the grid shrank, and is then left alone. It is
    // cleared before the new row is marked, so the mark survives when both are the same row.
    if (nOldRow > 0 && nOldRow <= SSGetMaxRows(hGrid)) {
        SSSetData(hGrid, nMarkCol, nOldRow, u"");
        for (long col : pairCols)
            SetPairBorders(hGrid, col, nOldRow, kRowBack);
    }
    // nRow is not checked as nOldRow is: the caller must pass an existing row.
    SSSetData(hGrid, nMarkCol, nRow, u"…");
    for (long col : pairCols)
        SetPairBorders(hGrid, col, nRow, kActiveBack);
    PaintRows(hGrid, nRow);
}

void SetMarkerFont(HWND hGrid, long nCol, long nRow)
{
    CFont font;
    font.CreateFont(16, 8, 0, 0, 300, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, FF_DONTCARE, u"楷体_GB2312");
    SSSetFont(hGrid, nCol, nRow, font, TRUE);
}

POINT CellPoint(HWND hGrid, long nCol, long nRow, int nFromRight, int nFromTop)
{
    RECT cell{};
    SSGetCellRect(hGrid, nCol, nRow, &cell);
    RECT grid{};
    ::GetWindowRect(hGrid, &grid);
    // The cell is measured from the grid's corner and the result is in screen coordinates. With
    // the grid at 100, a cell ending at 80 and 20 from the right, x is 160.
    return POINT{grid.left + cell.right - nFromRight, grid.top + cell.top + nFromTop};
}

int PriceDecimals()
{
    // Two decimals apply as long as there is no main window to ask.
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
}

bool Shown(CWnd* pWnd)
{
    // The handle is tested before IsWindowVisible, which needs an existing window.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

platform::DialogTemplate PageTemplate(std::initializer_list<PageItem> items)
{
    platform::DialogTemplate dialog;
    dialog.style = WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT;
    dialog.cx = 600;
    dialog.cy = 400;
    dialog.fontName = u"宋体";
    dialog.fontSize = 9;
    // Every control starts at 0, 0 with the same small size, so the page must lay them out itself.
    for (const PageItem& item : items)
        dialog.items.push_back({item.id, item.cls, item.text, item.style, 0, 0, 0, 10, 10});
    return dialog;
}

void PaintPage(CWnd& page)
{
    // A CPaintDC belongs to WM_PAINT, so this may be called only from a page's paint handler.
    CPaintDC dc(&page);
    CRect client;
    page.GetClientRect(&client);
    dc.FillSolidRect(client, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, kPairBorder);
    CPen* pOld = dc.SelectObject(&pen);
    dc.MoveTo(0, 33);
    dc.LineTo(client.right - 16, 33);
    // The pen is destroyed before the dc, so the old one must be selected back first.
    dc.SelectObject(pOld);
}

void CreateBalloon(CPPToolTip& tip, CWnd* pPage)
{
    tip.Create(pPage, TRUE);
    tip.SetBehaviour(12);
    tip.SetDelayTime(2, 3000);
}

CString BoxText(CWnd& box, const CString& strHint)
{
    CString text;
    box.GetWindowText(text);
    CMVGetJsonData::CleanInputText(text);
    // The box shows its hint as ordinary text, so text equal to the hint counts as nothing
    // entered. The comparison follows the cleaning, so the hint must be a text that CleanInputText
    // leaves as it is.
    return text == strHint ? CString() : text;
}

void ClearCells(HWND hGrid)
{
    SSClearDataRange(hGrid, 1, 1, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
}

void StepActiveRow(HWND hGrid, int nStep)
{
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    // The column stays the same, and the row wraps at both ends of the grid.
    SSSetActiveCell(hGrid, col, WrapRow(row, nStep, SSGetMaxRows(hGrid)));
}

void LeaveBox(CWnd* pPopup, HWND hBox, CPPToolTip& tip)
{
    // The popup stays when it has become the active window or the focus is still in the box;
    // otherwise a click into the popup would hide it before it could be used. Shown comes first
    // because it also rules out a null pPopup.
    if (Shown(pPopup) && ::GetActiveWindow() != pPopup->m_hWnd && ::GetFocus() != hBox)
        pPopup->ShowWindow(SW_HIDE);
    if (tip.GetSafeHwnd() != nullptr)
        tip.HideTooltip();
}

void HideOnClick(CPPToolTip& tip, CWnd* pPopup)
{
    // Unlike LeaveBox, this hides both without asking where the focus is. The handle tests allow
    // for a tip or popup that has not been created yet.
    if (tip.GetSafeHwnd() != nullptr)
        tip.HideTooltip();
    if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
        pPopup->ShowWindow(SW_HIDE);
}

} // namespace priceentry
