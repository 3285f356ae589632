// CBillEditDlg: the save, print and import, which come later; until then their
// buttons say so.
#include "billentry/BillEditDlg.h"

#include <Widgetry/MessageBox.h>

namespace {

void ShowNotYetProvided(CWnd* pParent)
{
    ShowMessageBox(u"提示", u"此功能尚未提供", 96, 0, pParent);
}

} // namespace

BOOL CBillEditDlg::OnSave()
{
    m_nPrintAfterSave = 0;
    m_nPreviewAfterSave = 0;
    ShowNotYetProvided(this);
    return FALSE;
}

void CBillEditDlg::OnImport()
{
    ShowNotYetProvided(this);
}

int CBillEditDlg::CountBillLines()
{
    return 0;
}

void CBillEditDlg::OnImportClicked()
{
    OnImport();
}

void CBillEditDlg::OnTrackingChange()
{
    OnTrackingNumberChange();
}

BOOL CBillEditDlg::StartSave(CString)
{
    return TRUE;
}

int CBillEditDlg::SaveBill(CString)
{
    return 0;
}

BOOL CBillEditDlg::WriteDeliveryRecord(const BillSaveSnapshot&, int)
{
    return FALSE;
}
