// CBillEditDlg: the row commands of the item grid (insert, copy, delete,
// clear), the return sign of a line and the marking of lines sold below their
// purchase price.
#include "billentry/BillEditDlg.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "billentry/BillProductRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace billcells;

namespace {

// A COLORREF is laid out as 0x00BBGGRR, so this value is blue, not red.
constexpr COLORREF kBelowPurchaseText = 0xFF0000;
constexpr COLORREF kPriceText = 0x3C3C3C;

// Row nTo takes the texts of row nFrom, columns 1 to nLastCol. A line moves
// with its stock and purchase price, so they never end up beside another product.
void CopyRowTexts(HWND grid, long nFrom, long nTo, long nLastCol)
{
    for (long col = 1; col <= nLastCol; ++col)
        SetText(grid, col, nTo, Text(grid, col, nFrom));
}

// Empties the cells from column 1 on; the row itself stays in the grid and no other row moves.
void ClearRow(HWND grid, long nRow)
{
    SSClearDataRange(grid, 1, nRow, SSGetMaxCols(grid), nRow);
}

} // namespace

// Carries out one row command on row nRow, counted from 1. FALSE covers a missing grid, a row out
// of range, an unknown kind and the copy of an unnamed row, but also the delete of the last filled
// line, which does change the grid.
BOOL CBillEditDlg::RowCommand(int nRow, int nKind)
{
    const HWND grid = ItemGrid();
    if (!grid)
        return FALSE;
    long rows = SSGetMaxRows(grid);
    const long lastCol = SSGetMaxCols(grid);
    const long r = nRow;
    if (r < 1 || r > rows)
        return FALSE;
    switch (nKind) {
    case 1: // insert an empty row at r
        // The shift below fills rows up to the last but one, so a named line there needs one more
        // row. With 10 rows and row 9 named, an insert at row 3 first grows the grid to 11, then
        // row 9 moves to row 10.
        if (rows >= 2 && IsNamed(grid, rows - 1))
            SSSetMaxRows(grid, ++rows);
        // Runs from the bottom up, so each row is read before it is overwritten; the other
        // direction would repeat row r all the way down.
        for (long row = rows - 1; row >= r + 1; --row)
            CopyRowTexts(grid, row - 1, row, lastCol);
        ClearRow(grid, r);
        break;
    case 2: { // a copy of r just below the last filled row
        if (!IsNamed(grid, r))
            return FALSE;
        if (rows >= 2 && IsNamed(grid, rows - 1))
            SSSetMaxRows(grid, ++rows);
        // Looks upwards for the lowest row that has a named row right above it. With r = 2 and the
        // last named row 5, the copy lands in row 6.
        for (long row = rows; row >= r + 1; --row) {
            if (IsNamed(grid, row - 1)) {
                CopyRowTexts(grid, r, row, lastCol);
                break;
            }
        }
        break;
    }
    case 3: { // delete r
        // Starts at r, so it stays r when no named row follows.
        long lastFilled = r;
        for (long row = rows; row > r; --row) {
            if (IsNamed(grid, row)) {
                lastFilled = row;
                break;
            }
        }
        // Nothing below has to move up, so clearing is enough; an unneeded row goes as long as the
        // grid stays at m_nMinRows or more.
        if (r >= lastFilled) {
            ClearRow(grid, r);
            if (rows > m_nMinRows && r < rows)
                SSSetMaxRows(grid, rows - 1);
            return FALSE;
        }
        // Runs from the top down, because each row takes the one below it before that one is
        // overwritten.
        for (long row = r; row <= rows - 1; ++row)
            CopyRowTexts(grid, row + 1, row, lastCol);
        // With m_nMinRows 8 and 12 rows, a last filled row of 7 shrinks the grid to 8 rows, while
        // a last filled row of 10 leaves 11.
        const long newRows = lastFilled <= m_nMinRows ? m_nMinRows : rows - 1;
        for (long row = lastFilled; row <= rows; ++row)
            ClearRow(grid, row);
        SSSetMaxRows(grid, newRows);
        break;
    }
    case 4:
        ClearRow(grid, r);
        break;
    default:
        return FALSE;
    }
    HighlightCurrentRow();
    return TRUE;
}

// Reads the three signed values of a named line, lets billlines set their signs for the bill kind
// and writes them back. The totals follow because the amount may have changed; the column argument
// is not used.
void CBillEditDlg::ApplyReturnSign(int, int nRow)
{
    const HWND grid = ItemGrid();
    if (!grid || nRow < 1 || !IsNamed(grid, nRow))
        return;
    billlines::SignedLine line;
    line.dQty = Number(grid, kColQty, nRow);
    line.dBaseQty = Number(grid, kColBaseQty, nRow);
    line.dAmount = Number(grid, kColAmount, nRow);
    billlines::ApplyReturnSign(line, m_strKind == u"2");
    const billlines::Decimals dec = DecimalsNow();
    SetText(grid, kColQty, nRow, billlines::Fmt(line.dQty, dec.nCount));
    SetText(grid, kColBaseQty, nRow, billlines::Fmt(line.dBaseQty, dec.nCount));
    SetText(grid, kColAmount, nRow, billlines::Fmt(line.dAmount, dec.nPrice));
    RecalcTotals(false);
}

// With nKind 2 it goes over the whole grid and returns 1 to go on or -1 when the user stops. With
// another kind it completes and colours the single line nRow. It returns 0 when the check does not
// apply or the product lookup fails.
int CBillEditDlg::CheckSalePrices(int nKind, int nRow)
{
    const HWND grid = ItemGrid();
    if (!grid || !g_pMainDlg || !g_pMainDlg->m_nIsCheckPrice || !IsSaleMode())
        return 0;
    const billlines::Decimals dec = DecimalsNow();
    if (nKind == 2) {
        const long rows = SSGetMaxRows(grid);
        for (long r = 1; r <= rows; ++r) {
            if (!billlines::SellsBelowPurchasePrice(Number(grid, kColInPrice, r), Number(grid, kColPrice, r), true))
                continue;
            // One answer counts for the whole bill: anything but 2 returns at once, without asking
            // about further lines.
            if (ShowMessageBox(u"保存单据", u"销售价低于进货价,是否继续保存单据？", 32, 4, this) != 2)
                return 1;
            ::SetFocus(grid);
            SSSetActiveCell(grid, kColPrice, r);
            SSSetEditSel(grid, 0, -1);
            return -1;
        }
        return 1;
    }
    long c = 0, r = 0;
    SSGetActiveCell(grid, &c, &r);
    if (c > kColAmount || nRow < 1)
        return 0;
    // The line has a product but no purchase price yet, so the price comes from the product record
    // before the comparison.
    if (Text(grid, kColInPrice, nRow).IsEmpty() && !Text(grid, kColProductId, nRow).IsEmpty()) {
        const CString strName = Text(grid, kColName, nRow);
        const CString strUnit = Text(grid, kColUnit, nRow);
        if (!strName.IsEmpty()) {
            CMVGetJsonData data;
            Json::Value reply;
            if (!data.ReadRecord(u"products", _wtoi(Text(grid, kColCustom1, nRow)), strName,
                                 u"unit2,ratio,unit,pur_prc", reply))
                return 0;
            const double dRate = billrules::UnitRatio(billrules::UnitKindOf(strUnit, JsonText(reply["unit2"])),
                                                      JsonReal(reply["ratio"]));
            // Read before the cell is overwritten, since the scale below needs both the old and
            // the new ratio.
            const double dOldRate = Number(grid, kColRatio, nRow);
            SetText(grid, kColRatio, nRow, billlines::Fmt(dRate, dec.nCount));
            if (strUnit == JsonText(reply["unit"])) {
                const double dFactor = billrules::UnitScale(dOldRate, dRate);
                SetText(grid, kColInPrice, nRow, billlines::Fmt(JsonReal(reply["pur_prc"]) * dFactor, dec.nPrice));
            }
        }
    }
    // Reads the cells again, so a purchase price filled in just above already counts.
    const bool bBelow =
        billlines::SellsBelowPurchasePrice(Number(grid, kColInPrice, nRow), Number(grid, kColPrice, nRow), false);
    // The call sets background and text colour together, so the current row's background is passed
    // along to keep its highlight.
    CUtils::SetGridCellColor(grid, kColPrice, nRow, nRow == m_nHighlightedRow ? kCurrentRowBack : kRowBack,
                             bBelow ? kBelowPurchaseText : kPriceText);
    return 1;
}

void CBillEditDlg::OnRowInsert()
{
    RunRowCommand(1);
}

void CBillEditDlg::OnRowCopy()
{
    RunRowCommand(2);
}

void CBillEditDlg::OnRowDelete()
{
    RunRowCommand(3);
}

void CBillEditDlg::OnRowClear()
{
    RunRowCommand(4);
}

// Applies the command to the active row. The result of RowCommand is not used: a delete can return
// FALSE after clearing a line, so the totals are recalculated in every case.
void CBillEditDlg::RunRowCommand(int nKind)
{
    long c = 0, r = 0;
    if (!SSGetActiveCell(ItemGrid(), &c, &r))
        return;
    RowCommand(static_cast<int>(r), nKind);
    RecalcTotals(false);
    m_bLinesChanged = 1;
}
