/*
 * Records deleted rows in UpLoadList, one row per id, with both the number and the name of the
 * table they came from. A single deletion goes through the list form.
 */
#include <MVBLL/Bound.h>
#include <MVBLL/ChangeTracking.h>
#include <MVBLL/SysBLL.h>

namespace mvbll {

const char16_t* QueueTableName(QueueTable table)
{
    switch (table) {
    case QueueTable::User: return u"User";
    case QueueTable::Project: return u"Project";
    case QueueTable::Products: return u"Products";
    case QueueTable::Companies: return u"Companies";
    case QueueTable::SettleAcct: return u"SettleAcct";
    case QueueTable::SaleBillItems: return u"SaleBillItems";
    case QueueTable::SaleBills: return u"SaleBills";
    case QueueTable::PurBillItems: return u"PurBillItems";
    case QueueTable::PurBill: return u"PurBill";
    case QueueTable::Account: return u"Account";
    case QueueTable::Stocks: return u"Stocks";
    case QueueTable::SaleOrderBillItems: return u"SaleOrderBillItems";
    case QueueTable::SaleOrderBills: return u"SaleOrderBills";
    }
    // Reached only by a value outside the enumeration.
    return u"";
}

void QueueDeletion(CppSQLite3DB& db, QueueTable table, long long recordId)
{
    QueueDeletions(db, table, {recordId});
}

void QueueDeletions(CppSQLite3DB& db, QueueTable table, const std::vector<long long>& recordIds)
{
    if (recordIds.empty())
        return;
    // Taken once, so all rows of a call share one time.
    const CString now = CSysBLL().GetTimeNowLong();
    CppSQLite3Statement st = db.compileStatement(
        u"INSERT INTO UpLoadList(TableID, RecID, TableName, CreateDate, LastUpdateDate) VALUES (?, ?, ?, ?, ?)");
    // One compiled statement is bound afresh for each id. No savepoint is opened here, so a caller
    // who needs all rows or none must hold a transaction.
    for (const long long id : recordIds) {
        BindAll(st, static_cast<int>(table), id, QueueTableName(table), now, now);
        st.execDML();
    }
    st.finalize();
}

} // namespace mvbll
