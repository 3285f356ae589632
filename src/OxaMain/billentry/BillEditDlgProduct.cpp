#include "billentry/BillEditDlg.h"

bool CBillEditDlg::FillLineProduct(bool bRecalcTotals)
{
    return false;
}

bool CBillEditDlg::ApplyLineUnit(int nRow)
{
    return false;
}

bool CBillEditDlg::LookupProductByCode()
{
    return false;
}

bool CBillEditDlg::CopyLineBySameCode(int nCol, int nRow)
{
    return false;
}

bool CBillEditDlg::CopyLineBySameName(int nCol, int nRow)
{
    return false;
}

void CBillEditDlg::ShowProductPicker(CString strText)
{
}

void CBillEditDlg::ShowUnitPicker(CString strText)
{
}

void CBillEditDlg::ShowCategoryPicker(CString strText)
{
}

void CBillEditDlg::SkipToQuantity()
{
}

bool CBillEditDlg::CheckLineProducts()
{
    return false;
}

LRESULT CBillEditDlg::OnProductPicked(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnUnitPicked(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnCategoryPicked(WPARAM wParam, LPARAM lParam)
{
    return 0;
}
