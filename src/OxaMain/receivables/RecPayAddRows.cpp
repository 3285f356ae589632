// The accounts grid's rows: the current-row marker, the total and the row
// operations of the row menu.
#include "receivables/RecPayAdd.h"

#include "framework/EntryGridLook.h"
#include "framework/GridLineMenu.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/kits/Grid.h>

using namespace recpay;

void CRecPayAdd::MarkCurrentRow()
{
    const HWND hGrid = AccountGrid();
    long c = 0, r = 0;
    // Row 0 and below is no entry row, so the earlier mark is left as it is.
    if (!hGrid || !SSGetActiveCell(hGrid, &c, &r) || r <= 0)
        return;
    entrygrid::LineLook look;
    look.nLastCol = kAccountCols;
    look.nRowTextCol = kColName;
    look.textCells = {kColName};
    look.pickerCells = {kColHandle};
    look.bClearPickerCells = true;
    entrygrid::PaintActiveLine(hGrid, m_nMarkedRow, r, look);
    // Stored after painting, because PaintActiveLine needs the row marked before as well as the
    // new one.
    m_nMarkedRow = static_cast<int>(r);
}

// Adds up the rows as the grid shows them at this moment, so it has to run after the cells are
// written. The totals cell gets the number and its formatted text, both from the same sum.
void CRecPayAdd::UpdateTotal()
{
    const HWND hTotals = TotalGrid();
    if (!hTotals || !AccountGrid())
        return;
    const int nDecimals = MainDlg() ? MainDlg()->m_nMoneyDecimals : 2;
    const double dTotal = TotalOfRows(ReadAccountRows(), AccountRowsShown(), nDecimals);
    SSSetFloat(hTotals, 4, 1, dTotal);
    SSSetData(hTotals, 4, 1, CUtils::FormatNumber(dTotal, nDecimals));
}

// The rows are read out as a table, changed there by EditRows and written back whole. nKind is 1
// to insert, 2 to copy, 3 to delete and 4 to clear; the result of EditRows tells whether the
// current row must be marked again.
BOOL CRecPayAdd::EditGridRow(int nRow, int nKind)
{
    if (!AccountGrid())
        return FALSE;
    AccountRows rows = ReadAccountRows();
    const bool bMark = EditRows(rows, nRow, nKind, m_nVisibleRows);
    WriteAccountRows(rows);
    if (bMark)
        MarkCurrentRow();
    return TRUE;
}

void CRecPayAdd::RunRowCommand(int nKind)
{
    // Without a valid menu row the command works on the first row.
    const int nRow = m_nMenuRow >= 1 ? m_nMenuRow : 1;
    EditGridRow(nRow, nKind);
    UpdateTotal();
    if (const HWND hGrid = AccountGrid())
        SSSetActiveCell(hGrid, 0, nRow + 2);
}

void CRecPayAdd::OnRowInsert()
{
    RunRowCommand(1);
}

void CRecPayAdd::OnRowCopy()
{
    RunRowCommand(2);
}

void CRecPayAdd::OnRowDelete()
{
    RunRowCommand(3);
}

void CRecPayAdd::OnRowClear()
{
    RunRowCommand(4);
}

void CRecPayAdd::ShowRowMenu()
{
    ShowGridLineMenu(m_hWnd, {IDC_ROW_INSERT, IDC_ROW_COPY, IDC_ROW_DELETE, IDC_ROW_CLEAR});
}
