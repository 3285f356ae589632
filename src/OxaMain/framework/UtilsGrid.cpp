// The grids' standard look, column widths by shares, row and cell colours and
// the cell readers, over the grid kit's calls.
#include "framework/PopupSupport.h"
#include "framework/Utils.h"

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>
#include <platform/ui/Cursor.h>

namespace {

constexpr int kShareReserve = 16; // the vertical scroll bar's room

// The reader is a parameter so that a cell's text and its tag share one buffer size and one
// trimming rule; only trailing blanks go, leading ones stay.
CString ReadCell(int (*read)(HWND, long, long, char16_t*), HWND hGrid, long nCol, long nRow)
{
    // Zeroed, so a reader that writes nothing yields an empty text.
    char16_t buffer[SS_READ_MAX + 1] = {};
    read(hGrid, nCol, nRow, buffer);
    CString text(buffer);
    text.TrimRight();
    return text;
}

// Row 1 as a title row: semibold 宋体, grey face, blue text. The font lives
// only for the call; the grid keeps a copy of its own.
void SetFirstRowStyle(HWND hGrid)
{
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, u"宋体");
    SSSetFont(hGrid, SS_ALL, 1, font, TRUE);
    SSSetRowColSetting(hGrid, SS_ALL, 1);
    SSSetColor(hGrid, SS_ALL, 1, RGB(240, 240, 240), RGB(0, 0, 165));
}

} // namespace

// Order matters here: the colours and font for all cells come first and the first row's style
// last, since the general calls would otherwise overwrite row 1.
void CUtils::SetGridStandardLook(HWND hGrid, BOOL bEditMode, BOOL bFirstRowStyle)
{
    if (!hGrid)
        return;
    SSSetCursor(hGrid, SS_CURSOR_DEFAULT, LoadCursorW(nullptr, IDC_ARROW));
    SSSetCursor(hGrid, SS_CURSOR_BUTTON, LoadCursorW(nullptr, IDC_HAND));
    // No skin engine hooks grids here: the grid draws its own flat look.
    if (bEditMode) {
        SSSetBool(hGrid, SSB_EDITMODEPERMANENT, TRUE);
    } else {
        SSSetOperationMode(hGrid, SS_OPMODE_READONLY);
        SSSetSelColor(hGrid, RGB(225, 235, 255), RGB(60, 60, 60));
    }
    SSSetColor(hGrid, SS_ALL, SS_ALL, RGB(255, 255, 255), RGB(60, 60, 60));
    SSSetBool(hGrid, 15, TRUE);
    SSSetGrayAreaColor(hGrid, RGB(255, 255, 255), RGB(255, 255, 255));
    SSSetBackColorStyle(hGrid, 1);
    SSSetBool(hGrid, 33, TRUE);
    SSSetBool(hGrid, 32, TRUE);
    SSSetShadowColor(hGrid, RGB(240, 240, 240), RGB(60, 60, 60), RGB(178, 178, 178), RGB(240, 240, 240));
    SSSetScrollBarColor(hGrid, RGB(230, 240, 255), RGB(230, 240, 255));
    SSSetTextTip(hGrid, 1, 30, nullptr, RGB(250, 253, 255), RGB(0, 0, 165));
    if (CFont* font = popups::ListFont())
        SSSetFont(hGrid, SS_ALL, SS_ALL, *font, FALSE);
    if (bFirstRowStyle)
        SetFirstRowStyle(hGrid);
}

void CUtils::SetColumnWidthsByShare(HWND hGrid, int nWidth, int nCount, const double* pShares)
{
    SetColumnWidthsByShareEx(hGrid, nWidth, nCount, pShares, kShareReserve);
}

// A share of 0 or more is a fraction of the width left after the reserve; a negative share marks
// the column that takes what remains, the last such column winning. With width 416, reserve 16 and
// shares 0.25, 0.5, -1, the available 400 pixels become 100, 200 and 100.
void CUtils::SetColumnWidthsByShareEx(HWND hGrid, int nWidth, int nCount, const double* pShares, int nReserve)
{
    if (!hGrid || !pShares)
        return;
    const int available = nWidth - nReserve;
    int used = 0;
    int rest = -1;
    for (int i = 0; i < nCount; ++i) {
        const double share = pShares[i];
        if (share >= 0) {
            // Cutting the fraction keeps the sum from exceeding the available width when the
            // shares total at most 1; the lost pixels go to the rest column, or stay unused
            // without one.
            const int width = static_cast<int>(available * share); // toward zero
            SSSetColWidthInPixels(hGrid, i, width);
            used += width;
        } else {
            rest = i;
        }
        // A column of share 0 has no width, and switching off resizing keeps the user from
        // dragging it open.
        if (share == 0)
            SSSetUserResizeCol(hGrid, i, SS_RESIZE_OFF);
    }
    // Column 0 never takes the rest: it keeps the width it had.
    if (rest > 0)
        SSSetColWidthInPixels(hGrid, rest, available - used);
}

void CUtils::SetGridRowColor(HWND hGrid, long nRow, COLORREF crBack, COLORREF crText)
{
    if (hGrid)
        SSSetColor(hGrid, SS_ALL, nRow, crBack, crText);
}

void CUtils::SetGridCellColor(HWND hGrid, long nCol, long nRow, COLORREF crBack, COLORREF crText)
{
    if (hGrid)
        SSSetColor(hGrid, nCol, nRow, crBack, crText);
}

// An empty cell and one holding only blanks both come back as an empty text.
CString CUtils::GetCellText(HWND hGrid, long nCol, long nRow)
{
    return ReadCell(SSGetData, hGrid, nCol, nRow);
}

CString CUtils::GetCellTag(HWND hGrid, long nCol, long nRow)
{
    return ReadCell(SSGetCellTag, hGrid, nCol, nRow);
}

// The message's own cell wins, because the active cell may be a different one; without a
// coordinate record the grid is asked for its active cell.
void CUtils::GetClickedCell(HWND hGrid, LPARAM lParam, long& nCol, long& nRow)
{
    if (const auto* pCell = reinterpret_cast<const SS_CELLCOORD*>(lParam)) {
        nCol = pCell->col;
        nRow = pCell->row;
        return;
    }
    // Zeroed first, so the caller gets 0, 0 if the grid writes no coordinates.
    nCol = 0;
    nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
}

// Prepares a cell's text for number parsing: "￥1,234.50" becomes "1234.50", and a blank cell or a
// lone "￥" becomes "0".
CString CUtils::GetCellNumberText(HWND hGrid, long nCol, long nRow)
{
    CString text = GetCellText(hGrid, nCol, nRow);
    text.Remove(u',');
    text.Remove(u'￥');
    return text.IsEmpty() ? CString(u"0") : text;
}

CString CUtils::GetCellFloatText(HWND hGrid, long nCol, long nRow, int nDecimals)
{
    // Starts at 0, so a cell from which the grid delivers no number is formatted as zero, for
    // example "0.00" with two decimals.
    double value = 0;
    SSGetFloat(hGrid, nCol, nRow, &value);
    return FormatNumber(value, nDecimals);
}
