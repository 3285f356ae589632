#include "billentry/BillEditDlg.h"

void CBillEditDlg::RequestBillCode(CTime tmDate)
{
}
