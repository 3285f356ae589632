// Whole-file maintenance of the older layout: clearing it down to the operators and
// settings, carrying its balances into a fresh period, and marking everything unsent.
#include <MVBLL/Bound.h>
#include <MVBLL/Guarded.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include <platform/Collections.h>
#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <algorithm>
#include <iterator>

namespace {

// The failure report of these writers: their own line, then the wrapper's message,
// which is also what the caller's error text receives.
auto FailureLines(const char16_t* head)
{
    return [head](const CppSQLite3Exception& e) {
        CSuperLog::WriteLog(head, enLogError, true);
        return CString(e.errorMessage());
    };
}

// Compacts the file once its unit is committed. Inside a caller's transaction VACUUM
// cannot run, so it is left to the caller; a failure here loses nothing and is only logged.
void VacuumWhenOutside(CppSQLite3DB& db, const char16_t* operation)
{
    if (mvbll::InTransaction(db))
        return;
    try {
        db.execDML(u"VACUUM");
    } catch (const CppSQLite3Exception& e) {
        CSuperLog::WriteLog(CString(operation) + u" vacuum Err:" + e.errorMessage(), enLogError, true);
    }
}

// Every followed table marked not yet sent; the queue of deletions too unless it is left out.
void ResetSendFlags(CppSQLite3DB& db, bool withQueue)
{
    static const char16_t* const resets[] = {
        u"UPDATE Account SET IsSend = 0",
        u"UPDATE AccountMonth SET IsSend = 0",
        u"UPDATE Companies SET IsSend = 0, IsSend_CurAmount = 0",
        u"UPDATE Products SET IsSend = 0, IsSend_CurStock = 0",
        u"UPDATE Project SET IsSend = 0",
        u"UPDATE PurBills SET IsSend = 0",
        u"UPDATE PurBillItems SET IsSend = 0",
        u"UPDATE SaleBills SET IsSend = 0",
        u"UPDATE SaleBillItems SET IsSend = 0",
        u"UPDATE SettleAcct SET IsSend = 0",
        u"UPDATE Stocks SET IsSend = 0",
        u"UPDATE SystemInfo SET IsSend = 0",
        u"UPDATE User SET IsSend = 0",
    };
    for (const char16_t* sql : resets)
        db.execDML(sql);
    if (withQueue)
        db.execDML(u"UPDATE UpLoadList SET IsSend = 0");
}

void RunAll(CppSQLite3DB& db, std::initializer_list<const char16_t*> statements)
{
    for (const char16_t* sql : statements)
        db.execDML(sql);
}

// The partners' current balances become the amounts of their opening-arrears bills (BillType 0).
void CarryPartnerBalances(CppSQLite3DB& db, const char16_t* bills, int partnerType)
{
    CString balance;
    balance.Format(u"IFNULL((SELECT IFNULL(c.CurAmount, 0) FROM Companies c WHERE c.CompanyID = %s.CompanyID "
                   u"AND c.CompanyCode = %s.CompanyCode AND c.CompanyName = %s.CompanyName "
                   u"AND c.CompanyType = %d AND c.IsSystem = 0 LIMIT 1), 0)",
                   bills, bills, bills, partnerType);
    CString sql;
    sql.Format(u"UPDATE %s SET BillAmount = %s, DiscountAmount = %s, OweAmount = %s WHERE BillType = 0", bills, balance,
               balance, balance);
    db.execDML(sql);
}

// The opening rows of the stock ledger take the current stock and the last known price of
// their product: that of the product's latest priced movement, else its opening row's own.
void CarryOpeningStock(CppSQLite3DB& db)
{
    db.execDML(
        u"WITH moved AS ("
        u"  SELECT ProductName, MAX(StockID) AS StockID FROM Stocks"
        u"  WHERE BillType <> '期初' AND CAST(IFNULL(LastPrice, 0) AS REAL) <> 0 GROUP BY ProductName),"
        u" priced AS ("
        u"  SELECT s.ProductID, s.LastPrice FROM Stocks s JOIN moved m ON s.StockID = m.StockID"
        u"  UNION ALL"
        u"  SELECT s.ProductID, s.LastPrice FROM Stocks s WHERE s.BillType = '期初'"
        u"  AND NOT EXISTS (SELECT 1 FROM moved m WHERE m.ProductName = s.ProductName))"
        u" UPDATE Stocks SET IsSend = 0,"
        u"  LastCount = (SELECT p.CurStock FROM Products p WHERE p.ProductID = Stocks.ProductID),"
        u"  LastPrice = IFNULL((SELECT IFNULL(r.LastPrice, 0) FROM priced r WHERE r.ProductID = Stocks.ProductID LIMIT 1), 0)"
        u" WHERE BillType = '期初'"
        u"  AND ProductName IN (SELECT ProductName FROM Stocks GROUP BY ProductName HAVING COUNT(*) > 1)");
    RunAll(db, {
                   u"UPDATE Stocks SET IsSend = 0, LastAmount = (LastCount * LastPrice) WHERE BillType = '期初'",
                   u"DELETE FROM Stocks WHERE IFNULL(BillType, '') <> '期初'",
                   u"UPDATE ProductStock SET IsSend = 0, "
                   u"CurStock = (SELECT p.CurStock FROM Products p WHERE p.ProductID = ProductStock.ProductID)",
               });
}

// Each settlement account keeps its balance as its opening balance, mirrored by the
// opening entry (ProjectType 4) that the journal reports read.
void CarryAccountBalances(CppSQLite3DB& db, const CString& now, const CString& today)
{
    db.execDML(u"UPDATE SettleAcct SET InitAmount = IFNULL(CurAmount, 0)");
    mvbll::BoundDML(
        db,
        u"INSERT INTO Account(AccountDate, AccountCode, CompanyID, CompanyCode, CompanyName, SettleAcctID, "
        u"SettleAcctName, ProjectID, ProjectName, ProjectType, AccountType, InAmount, OutAmount, AccountDesp, IsSystem, "
        u"IsDelete, SyncState, UserID, UserName, CreateDate, LastUpdateDate, Remark) "
        u"SELECT ?, '', '', '', '', SettleAcctID, SettleAcctName, "
        u"IFNULL((SELECT ProjectID FROM Project WHERE ProjectName = ? ORDER BY ProjectID LIMIT 1), 0), ?, 4, ?, "
        u"IFNULL(CurAmount, 0), 0, IFNULL(SettleAcctName, '') || ?, 0, 0, 0, '', '', ?, ? , '' "
        u"FROM SettleAcct ORDER BY SettleAcctID",
        today, u"账户操作", u"账户操作", u"收入", u"操作", now, now);
    // One entry per account: its number is its own key, as a fresh entry's would be.
    db.execDML(u"UPDATE Account SET AccountID = FID");
}

// What clearing keeps: these tables whole (sqlite_sequence is emptied afterwards), and
// the built-in rows the writers rely on, their balances back at 0.
const char16_t* const kKeptTables[] = {
    u"User",     u"sqlite_sequence", u"SystemInfo",   u"SysSetting",     u"UserResource",
    u"Resource", u"NoteType",        u"NoteCitation", u"SystemProdType", u"Warehouse",
};

struct BuiltInRows {
    const char16_t* table;
    const char16_t* builtIn;  // the condition that marks them
    const char16_t* reset;    // what clearing resets on them, or null
};

const BuiltInRows kBuiltInRows[] = {
    {u"Companies", u"IFNULL(IsSystem, 0) = 1", u"UPDATE Companies SET CurAmount = 0, InitAmount = 0, IsSend = 0, IsSend_CurAmount = 0"},
    {u"SettleAcct", u"IFNULL(IsSystem, 0) = 1", u"UPDATE SettleAcct SET CurAmount = 0, InitAmount = 0, IsSend = 0"},
    {u"Project", u"IFNULL(IsSystem, 0) = 1", nullptr},
    {u"AdvancedBaseData", u"ID IN (1, 2)", nullptr},
};

CString QuotedName(CString name)
{
    name.Replace(u"\"", u"\"\"");
    return u"\"" + name + u"\"";
}

void EmptyTable(CppSQLite3DB& db, const CString& table)
{
    if (std::any_of(std::begin(kKeptTables), std::end(kKeptTables), [&](const char16_t* kept) { return table == kept; }))
        return;
    const auto builtIn = std::find_if(std::begin(kBuiltInRows), std::end(kBuiltInRows),
                                      [&](const BuiltInRows& rows) { return table == rows.table; });
    if (builtIn == std::end(kBuiltInRows)) {
        db.execDML(u"DELETE FROM " + QuotedName(table));
        return;
    }
    db.execDML(u"DELETE FROM " + QuotedName(table) + u" WHERE NOT (" + builtIn->builtIn + u")");
    if (builtIn->reset)
        db.execDML(builtIn->reset);
}

} // namespace

int CSysBLL::ClearSendFlag(CppSQLite3DB& db)
{
    return GuardedCall(FailureLines(u"清空flag数据失败!"), 0, [&] {
        {
            mvbll::CSavepoint unit(db, u"ClearSendFlag");
            ResetSendFlags(db, true);
            unit.Commit();
        }
        VacuumWhenOutside(db, u"ClearSendFlag");
        return 1;
    });
}

int CSysBLL::RecData(CppSQLite3DB& db, CString& error)
{
    error.Empty();
    return GuardedCall(
        FailureLines(u"结转数据失败!"), 0,
        [&] {
            {
                mvbll::CSavepoint unit(db, u"RecData");
                RunAll(db, {u"DELETE FROM Account", u"DELETE FROM AccountMonth", u"DELETE FROM OperateData"});
                CarryPartnerBalances(db, u"PurBills", 2);
                CarryPartnerBalances(db, u"SaleBills", 1);
                RunAll(db, {
                               u"DELETE FROM PurBillItems",
                               u"DELETE FROM PurBills WHERE BillType > 0",
                               u"DELETE FROM SaleBillItems",
                               u"DELETE FROM SaleBills WHERE BillType > 0",
                               u"DELETE FROM SaleOrderBillItems",
                               u"DELETE FROM SaleOrderBills WHERE BillType > 0",
                               u"UPDATE Products SET IsSend = 0, InitStock = CurStock",
                               u"UPDATE Companies SET IsSend = 0, InitAmount = CurAmount",
                           });
                CarryOpeningStock(db);
                ResetSendFlags(db, false);
                CarryAccountBalances(db, GetTimeNowLong(), GetTimeNowShort());
                unit.Commit();
            }
            VacuumWhenOutside(db, u"RecData");
            return 1;
        },
        &error);
}

int CSysBLL::ClearData(CppSQLite3DB& db, CString& error)
{
    error.Empty();
    // Emptied rather than dropped, in one unit: a file without its tables could not be
    // used again, and a failure halfway left it so.
    return GuardedCall(
        FailureLines(u"清空数据失败!"), 0,
        [&] {
            CStringArray tables;
            {
                CppSQLite3Query q = db.execQuery(u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
                for (; !q.eof(); q.nextRow())
                    tables.Add(q.getStringField(0));
            }
            mvbll::CSavepoint unit(db, u"ClearData");
            bool counters = false;
            for (int i = 0; i < tables.GetSize(); ++i) {
                EmptyTable(db, tables[i]);
                counters = counters || tables[i] == u"sqlite_sequence";
            }
            // Row ids start again from 1 (after the kept rows).
            if (counters)
                db.execDML(u"DELETE FROM sqlite_sequence");
            unit.Commit();
            return 1;
        },
        &error);
}
