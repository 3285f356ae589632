// Changes the writers record for synchronisation: a changed row has IsSend set
// to 0 in the statement that changes it; a deleted record leaves one row in
// UpLoadList. The table codes and their texts are fixed (code 9 is "PurBill").
#pragma once

#include <MVBLL/Bound.h>

#include <platform/CString.h>

#include <vector>

class CppSQLite3DB;

namespace mvbll {

enum class QueueTable {
    User = 1,
    Project = 2,
    Products = 3,
    Companies = 4,
    SettleAcct = 5,
    SaleBillItems = 6,
    SaleBills = 7,
    PurBillItems = 8,
    PurBill = 9,
    Account = 10,
    Stocks = 11,
    SaleOrderBillItems = 12,
    SaleOrderBills = 13,
};

// The TableName text of a code.
const char16_t* QueueTableName(QueueTable table);

// One UpLoadList row for the deleted record, stamped with the current time in
// both dates. The wrapper's exception reaches the caller.
void QueueDeletion(CppSQLite3DB& db, QueueTable table, long long recordId);

// One row per key (the keys of the rows about to be deleted, read first).
void QueueDeletions(CppSQLite3DB& db, QueueTable table, const std::vector<long long>& recordIds);

// Where a writer deletes by a condition: reads the keys first (keysSql selects
// them, values bound) and queues one row per key; answers how many.
template <typename... Args>
int QueueDeletionsOf(CppSQLite3DB& db, QueueTable table, const char16_t* keysSql, const Args&... args)
{
    std::vector<long long> keys;
    for (CppSQLite3Query q = BoundQuery(db, keysSql, args...); !q.eof(); q.nextRow())
        keys.push_back(q.getInt64Field(0));
    QueueDeletions(db, table, keys);
    return static_cast<int>(keys.size());
}

} // namespace mvbll
