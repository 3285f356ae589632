// The cost run's single steps, for callers that take them one at a time. Each works on
// the product's rows as the run does (ProductLedger) and writes them as one unit.
#include "ProductLedger.h"

#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

namespace {

using mvbll::cost::LedgerStatements;
using mvbll::cost::ProductLedger;
using mvbll::cost::Stored;

// Loads the product's rows, lets the step change them and writes them back, all or nothing.
template <typename Step>
void ChangeLedger(CppSQLite3DB& db, int productId, const char16_t* unitName, Step&& step)
{
    // Taken before the savepoint, so it is released after it: locals are destroyed in reverse
    // order. Commit, or leaving by an exception, therefore happens with the lock still held.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    mvbll::CSavepoint unit(db, unitName);
    {
        // The inner block destroys the ledger first, then the statements it works with, and both
        // are gone before the commit. An exception from the step or from Save skips the commit.
        LedgerStatements statements(db);
        ProductLedger ledger(statements, productId);
        step(ledger);
        ledger.Save();
    }
    unit.Commit();
}

} // namespace

void CStocksBLL::GetProductIDs(CppSQLite3DB& db, CStringArray& productIds)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    productIds.RemoveAll();
    // A NULL flag counts as uncosted. Anything other than 1 selects the product, which is wider
    // than the test in IsFinishCal.
    CppSQLite3Query q = db.execQuery(
        u"SELECT DISTINCT ProductID FROM Stocks WHERE IFNULL(IsCale, 0) <> 1 ORDER BY ProductID");
    for (; !q.eof(); q.nextRow()) {
        CString id;
        id.Format(u"%d", q.getIntField(0));
        productIds.Add(id);
    }
}

// Only rows flagged 0 or NULL count as unfinished. A product without rows is therefore finished.
bool CStocksBLL::IsFinishCal(CppSQLite3DB& db, int productId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Stocks WHERE ProductID = ? AND IFNULL(IsCale, 0) = 0",
                              productId) == 0;
}

// Only renumbers the product's rows and costs nothing. On failure it logs, returns -1 and leaves
// the commit undone.
int CStocksBLL::UpdateFlagAfterFirst(CppSQLite3DB& db, int productId)
{
    try {
        ChangeLedger(db, productId, u"UpdateFlagAfterFirst", [](ProductLedger& ledger) { ledger.Renumber(); });
        return 1;
    } catch (const CppSQLite3Exception& e) {
        // Only this exception type carries a database message to log; the handler below takes the
        // rest, so nothing is thrown from the step to the caller.
        CSuperLog::WriteLog(CString(u"UpdateFlagAfterFirst() 异常：") + e.errorMessage(), enLogError, true);
    } catch (...) {
        CSuperLog::WriteLog(u"UpdateFlagAfterFirst() 异常.", enLogError, true);
    }
    return -1;
}

void CStocksBLL::GetInitStock(CppSQLite3DB& db, double& count, double& price, double& amount, int productId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // IsSystem = 1 marks the opening row. Should a product have several, the one with the lowest
    // StockID is read.
    CppSQLite3Query q = mvbll::BoundQuery(
        db, u"SELECT LastCount, LastPrice, LastAmount FROM Stocks WHERE ProductID = ? AND IsSystem = 1 ORDER BY StockID",
        productId);
    count = q.getFloatField(0);
    price = q.getFloatField(1);
    amount = q.getFloatField(2);
}

// Overwrites all nine figures, so the caller must pass the unchanged ones as well. It also sets
// IsCale to 1, which takes the row out of the uncosted rows that GetProductIDs and IsFinishCal
// look for. IsCale2 is left alone.
int CStocksBLL::UpdateCaleResult(CppSQLite3DB& db, int stockId, double inCount, double inPrice, double inAmount,
                                 double outCount, double outPrice, double outAmount, double lastCount,
                                 double lastPrice, double lastAmount)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    return mvbll::BoundDML(db,
                           u"UPDATE Stocks SET InCount = ?, InPrice = ?, InAmount = ?, OutCount = ?, OutPrice = ?, "
                           u"OutAmount = ?, LastCount = ?, LastPrice = ?, LastAmount = ?, IsCale = 1 WHERE StockID = ?",
                           Stored(inCount), Stored(inPrice), Stored(inAmount), Stored(outCount), Stored(outPrice),
                           Stored(outAmount), Stored(lastCount), Stored(lastPrice), Stored(lastAmount), stockId);
}

// Takes the nearest lower sort number, whatever the kind of row: with rows 1, 2 and 3, sortId 3
// reads row 2. The answer is only as good as the numbering, so renumbering has to come first.
double CStocksBLL::GetLastSalePrice(CppSQLite3DB& db, int productId, int sortId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CppSQLite3Query q = mvbll::BoundQuery(
        db, u"SELECT LastPrice FROM Stocks WHERE ProductID = ? AND SortID < ? ORDER BY SortID DESC LIMIT 1", productId,
        sortId);
    return q.getFloatField(0);
}

void CStocksBLL::AddVirtualData(CppSQLite3DB& db, double inCount, double inPrice, double inAmount, int sortId,
                                int productId)
{
    ChangeLedger(db, productId, u"AddVirtualData", [&](ProductLedger& ledger) {
        // The rows are put in sort number order first, because the place to carry back to is given
        // as a sort number.
        ledger.OrderBySortNumber();
        ledger.CarryBack(inCount, inPrice, inAmount, sortId);
    });
}

bool CStocksBLL::IsExistVirtualData(CppSQLite3DB& db, int productId)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    // IsSystem = 2 is the mark of a virtual row, as 1 is that of the opening row.
    return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Stocks WHERE ProductID = ? AND IsSystem = 2", productId) >
           0;
}

void CStocksBLL::UpdateNegtiveCalFlag(CppSQLite3DB& db, int productId)
{
    ChangeLedger(db, productId, u"UpdateNegtiveCalFlag", [](ProductLedger& ledger) {
        ledger.OrderBySortNumber();
        // Marks on the figures as stored; no cost pass runs before it.
        ledger.MarkNegativeTail();
    });
}

int CStocksBLL::IsHaveNewData(CppSQLite3DB& db)
{
    return GuardedCall(
        [](const CppSQLite3Exception& e) { return CString(u"IsHaveNewData Err:") + e.errorMessage(); }, 0, [&] {
            // IsCale2 is separate from IsCale: the full cost run sets it to 1 on every row, while
            // UpdateStock and DeleteStock clear it. A NULL counts as new.
            return mvbll::BoundScalar(db, 0, u"SELECT COUNT(*) FROM Stocks WHERE IFNULL(IsCale2, 0) <> 1") > 0 ? 1
                                                                                                                : 0;
        });
}
