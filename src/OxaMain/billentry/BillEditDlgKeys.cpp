#include "billentry/BillEditDlg.h"

void CBillEditDlg::ApplyEditState()
{
}

void CBillEditDlg::RestoreButtons()
{
}

void CBillEditDlg::OnSize(UINT nType, int cx, int cy)
{
}

void CBillEditDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
}

void CBillEditDlg::OnDateChange(NMHDR* pNMHDR, LRESULT* pResult)
{
}

BOOL CBillEditDlg::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}
