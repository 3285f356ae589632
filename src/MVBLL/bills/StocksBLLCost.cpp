// The moving-average cost run over the ledger: every product with uncosted rows, or one product.
#include "ProductLedger.h"

#include <MVBLL/Savepoint.h>
#include <MVBLL/StocksBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/CRuntime.h>
#include <platform/SuperLog.h>

#include <stdexcept>

namespace {

using mvbll::cost::LedgerStatements;
using mvbll::cost::ProductLedger;

// Each pass either costs every waiting row or carries one more purchase back, so a
// product needs at most one pass per row and one more. Past that something is wrong.
void CostProduct(ProductLedger& ledger, bool reset)
{
    const mvbll::cost::Figures opening = ledger.Opening();
    if (reset)
        ledger.MarkAllUncosted();
    const size_t passLimit = ledger.RowCount() + 2;
    for (size_t passes = 0; !ledger.Finished(); ++passes) {
        if (passes == passLimit) {
            CString text;
            text.Format(u"ProductID:%d 成本计算超过 %d 遍未结束", ledger.ProductId(), static_cast<int>(passLimit));
            CSuperLog::WriteLog(text, enLogError, true);
            throw std::runtime_error("cost run does not end");
        }
        ledger.Renumber();
        ledger.Pass(opening);
    }
    ledger.DropVirtualRows();
    ledger.MarkNegativeTail();
}

void LogRunFailure(int productId)
{
    CString text;
    text.Format(u"ProductID:%d CaculateCost() 异常!", productId);
    CSuperLog::WriteLog(text, enLogError, true);
}

} // namespace

int CStocksBLL::CaculateCost(CppSQLite3DB& db)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    int inProgress = 0;
    try {
        mvbll::CSavepoint run(db, u"CaculateCost");
        CStringArray productIds;
        GetProductIDs(db, productIds);
        LedgerStatements statements(db);
        for (INT_PTR i = 0; i < productIds.GetSize(); ++i) {
            inProgress = _wtoi(productIds[i]);
            ProductLedger ledger(statements, inProgress);
            CostProduct(ledger, false);
            // The run's end marks every row unchanged; its own rows are written so at once.
            ledger.MarkAllSeen();
            ledger.Save();
        }
        db.execDML(u"UPDATE Stocks SET IsCale2 = 1 WHERE IFNULL(IsCale2, 0) <> 1");
        run.Commit();
        return 1;
    } catch (...) {
        LogRunFailure(inProgress);
        return -1;
    }
}

int CStocksBLL::CaculateCost(CppSQLite3DB& db, int productId, bool reset)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    try {
        mvbll::CSavepoint unit(db, u"CaculateCostProduct");
        LedgerStatements statements(db);
        ProductLedger ledger(statements, productId);
        CostProduct(ledger, reset);
        ledger.Save();
        unit.Commit();
        return 1;
    } catch (...) {
        LogRunFailure(productId);
        return -1;
    }
}
