// CBillEditDlg: a bill opened from the list is sent again only when it changed.
#include "billentry/BillEditDlg.h"

Json::Value CBillEditDlg::BuildSaleState(const BillSaveSnapshot&)
{
    return Json::Value();
}

Json::Value CBillEditDlg::BuildPurchaseState(const BillSaveSnapshot&)
{
    return Json::Value();
}

int CBillEditDlg::CompareSaleBills(const Json::Value&, const Json::Value&)
{
    return -1;
}

int CBillEditDlg::ComparePurchaseBills(const Json::Value&, const Json::Value&)
{
    return -1;
}

int CBillEditDlg::SaveChangedBill(BillSaveSnapshot&)
{
    return 0;
}
