#include "billentry/BillEditDlg.h"

void CBillEditDlg::LoadBill()
{
}

void CBillEditDlg::FillFromOrder(Json::Value handOver)
{
}
