#include "billentry/BillEditDlg.h"

int CBillEditDlg::RecalcActiveLine()
{
    return 0;
}

void CBillEditDlg::RecalcTotals(bool bFixPrices)
{
}

void CBillEditDlg::HighlightCurrentRow()
{
}

void CBillEditDlg::ShowStockHint(int nCol, int nRow)
{
}

void CBillEditDlg::HidePopups()
{
}

void CBillEditDlg::ApplyColumnWidths()
{
}

LRESULT CBillEditDlg::OnGridDoubleClick(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnGridEditChange(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnGridLeaveCell(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnGridClick(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnGridRightClick(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnGridKeyDown(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

void CBillEditDlg::HideUnfocusedPopups()
{
}
