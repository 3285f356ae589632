#include "billentry/BillEditDlg.h"

BOOL CBillEditDlg::RowCommand(int nRow, int nKind)
{
    return 0;
}

void CBillEditDlg::ApplyReturnSign(int nCol, int nRow)
{
}

int CBillEditDlg::CheckSalePrices(int nKind, int nRow)
{
    return 0;
}

void CBillEditDlg::OnRowInsert()
{
}

void CBillEditDlg::OnRowCopy()
{
}

void CBillEditDlg::OnRowDelete()
{
}

void CBillEditDlg::OnRowClear()
{
}
