// The purchase bills and returns with their lines and money rows.
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldDataBillsCommon.h"
#include "maintenance/OldDataText.h"

BOOL COXAUpdateDlg::ImportPurBills(CppSQLite3DB& db, CStringArray& arrSql)
{
    return olddata::Guarded(*this, u"导入进货单信息", [&]() -> BOOL {
        olddata::bills::AppendBills(*this, db, arrSql, olddata::bills::PurchaseFamily(), 0);
        return TRUE;
    });
}
