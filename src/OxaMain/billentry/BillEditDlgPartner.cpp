#include "billentry/BillEditDlg.h"

void CBillEditDlg::ShowPartnerPicker(CString strText)
{
}

void CBillEditDlg::OnPartnerPicked(CString strName, CString strPartnerId)
{
}

void CBillEditDlg::OnAccountPicked(CString strAccountId)
{
}

void CBillEditDlg::OnSalesmanPicked(CString strOperatorId)
{
}

LRESULT CBillEditDlg::OnPartnerPickedMsg(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnAccountPickedMsg(WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CBillEditDlg::OnSalesmanPickedMsg(WPARAM wParam, LPARAM lParam)
{
    return 0;
}
