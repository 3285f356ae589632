// CBillEditDlg: the courier company of a typed tracking number.
#include "billentry/BillEditDlg.h"

void CBillEditDlg::OnTrackingNumberChange()
{
}
