#include "billentry/BillEditDlg.h"

BOOL CBillEditDlg::OnSave()
{
    return 0;
}

void CBillEditDlg::OnImport()
{
}

void CBillEditDlg::OnTrackingNumberChange()
{
}

int CBillEditDlg::CountBillLines()
{
    return 0;
}

void CBillEditDlg::OnImportClicked()
{
}

void CBillEditDlg::OnTrackingChange()
{
}
