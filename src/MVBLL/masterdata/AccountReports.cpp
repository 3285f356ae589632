// The journal's balance, entry list, account book and item sums. Only reads.
#include "AccountReportSteps.h"

#include <MVBLL/AccountBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/CRuntime.h>

namespace {

using mvbll::Statements;
using mvbll::accounts::CountedRows;
using mvbll::accounts::kMoves;
using mvbll::accounts::ReportRows;

// The first day of the month before the date's month; "1970-01-01" stays in its month.
CString PreviousMonthStart(const CString& date, const CString& monthStart)
{
    // Without this case the arithmetic below would answer 1969-12-01.
    if (date == u"1970-01-01")
        return monthStart;
    // Relies on dates written as YYYY-MM-DD: the year is the first four characters and the month
    // the two after the first dash. For 2024-01-15 the month becomes 0, so it turns to 12 of the
    // year before and the result is 2023-12-01.
    int year = _wtoi(date.Left(4));
    int month = _wtoi(date.Mid(5, 2)) - 1;
    if (month < 1) {
        month = 12;
        --year;
    }
    CString text;
    text.Format(u"%d-%02d-01", year, month);
    return text;
}

// One bill kind of the account book and the detail lists: one row per date, code and bill.
struct BillPart {
    // These texts are joined into the SQL and not bound, so they have to be constants like the
    // ones below and must not contain a single quote.
    const char16_t* table;
    const char16_t* id;
    bool income;                 // GetAmount into InAmount, else OutAmount
    const char16_t* description; // the remark's stand-in, by BillType 1 and otherwise
    // Null when the bill kind has no returns; the description is then used whatever the BillType.
    const char16_t* returnDescription;
    const char16_t* projectName;
    const char16_t* accountType;
};

const BillPart kDeposits{u"SaleOrderBills", u"SaleOrderID", true, u"销售订单", nullptr, u"付订金/欠款", u"订金收入"};
// Carries the plain income type because StageItemLines compares for exactly that text. With the
// type of kDeposits it would read OutAmount, which is 0 for these rows.
const BillPart kDepositsInDetail{u"SaleOrderBills", u"SaleOrderID", true, u"销售订单", nullptr, u"收订金/欠款",
                                 u"收入"};
const BillPart kSales{u"SaleBills", u"SaleID", true, u"销售出货", u"销售退货", u"销售收入", u"收入"};
const BillPart kPurchases{u"PurBills", u"PurID", false, u"采购进货", u"采购退货", u"进货支出", u"支出"};

// Parameters: ?1 from, ?2 to and, with the account condition, ?3 the account name.
CString BillPartSql(const BillPart& part, bool accountColumn, bool accountCondition)
{
    const CString sum = u"SUM(CAST(IFNULL(GetAmount, 0) AS REAL))";
    // Used when a bill has no remark. A sales bill of type 1 then reads 销售出货 and one of any other
    // type 销售退货. The cast lets a type stored as text compare with the number.
    const CString fallback = part.returnDescription
                                 ? CString(u"CASE WHEN CAST(BillType AS INTEGER) = 1 THEN '") + part.description +
                                       u"' ELSE '" + part.returnDescription + u"' END"
                                 : CString(u"'") + part.description + u"'";
    // Both amount columns are always present, with 0.0 on the side that does not apply, because
    // UNION ALL matches columns by position. A column added here has to go to the same place in
    // JournalPartSql and kLedgerSales.
    CString sql = CString(u"SELECT ") + part.id + u" AS AccountID, BillDate AS AccountDate, BillCode, " +
                  (part.income ? sum : CString(u"0.0")) + u" AS InAmount, " + (part.income ? CString(u"0.0") : sum) +
                  u" AS OutAmount, ";
    if (accountColumn)
        sql += u"SettleAcctName, ";
    sql += u"CASE WHEN IFNULL(Remark, '') = '' THEN " + fallback + u" ELSE Remark END AS AccountDesp, CompanyName, '" +
           part.projectName + u"' AS ProjectName, 1 AS ProjectType, '" + part.accountType + u"' AS AccountType FROM " +
           part.table + u" WHERE CAST(IFNULL(GetAmount, 0) AS REAL) <> 0 AND BillDate >= ?1 AND BillDate <= ?2";
    // An empty ?3 lets every account through. When the condition is left out the text uses only ?1
    // and ?2, which leaves ?3 free for the item filter of DetailLinesSql.
    if (accountCondition)
        sql += u" AND (?3 = '' OR SettleAcctName = ?3)";
    // Ends without ORDER BY, since in SQLite only the end of the whole UNION ALL may carry one.
    return sql + u" GROUP BY BillDate, BillCode, " + part.id;
}

// The journal's own rows, one per entry and its texts; groups summing to nothing are dropped.
CString JournalPartSql(const CString& from, const CString& where, bool accountColumn)
{
    // The from text has to supply Account under the alias a, and where must not be empty because
    // the date conditions are attached to it with AND.
    return CString(u"SELECT a.AccountID, a.AccountDate, a.AccountCode AS BillCode, "
                   u"SUM(CAST(IFNULL(a.InAmount, 0) AS REAL)) AS InAmount, "
                   u"SUM(CAST(IFNULL(a.OutAmount, 0) AS REAL)) AS OutAmount, ") +
           (accountColumn ? u"a.SettleAcctName, " : u"") +
           u"a.AccountDesp, a.CompanyName, a.ProjectName, a.ProjectType, a.AccountType FROM " + from + u" WHERE " +
           where +
           u" AND a.AccountDate >= ?1 AND a.AccountDate <= ?2 AND (CAST(IFNULL(a.InAmount, 0) AS REAL) <> 0 OR "
           u"CAST(IFNULL(a.OutAmount, 0) AS REAL) <> 0) GROUP BY a.AccountID, a.AccountDate, a.AccountType, "
           u"a.CompanyName, a.AccountDesp, a.AccountCode, a.ProjectName, a.ProjectType HAVING "
           u"SUM(CAST(IFNULL(a.InAmount, 0) AS REAL)) <> 0 OR SUM(CAST(IFNULL(a.OutAmount, 0) AS REAL)) <> 0";
}

// The sales of the profit lines: the stock ledger's sales rows per date and code.
constexpr const char16_t* kLedgerSales =
    u"SELECT MIN(StockID) AS AccountID, BillDate AS AccountDate, BillCode, "
    u"SUM(CAST(IFNULL(SaleAmount, 0) AS REAL)) AS InAmount, 0.0 AS OutAmount, '销售出货(销售单)' AS AccountDesp, "
    u"CompanyName, '销售收入' AS ProjectName, 1 AS ProjectType, '收入' AS AccountType FROM Stocks "
    u"WHERE BillType = '出货' AND CAST(IFNULL(SaleAmount, 0) AS REAL) <> 0 AND BillDate >= ?1 AND BillDate <= ?2 "
    u"GROUP BY BillDate, BillCode";

// The lines behind the sums, filtered by item (?3) and kind (?4).
CString DetailLinesSql(bool profit)
{
    // Only the source of the sales and the choice of journal rows depend on profit; order deposits
    // and purchases are the same in both reports.
    const CString sales = profit ? CString(kLedgerSales) : BillPartSql(kSales, false, false);
    // The join drops entries whose ProjectID has no Project row. A NULL ProjectType fails NOT IN
    // as well, so such entries do not appear in either variant.
    const CString journal =
        profit ? JournalPartSql(u"Account a JOIN Project p ON p.ProjectID = a.ProjectID",
                                u"a.ProjectType NOT IN (1, 4, 7) AND CAST(p.IsProfit AS INTEGER) = 1", false)
               : JournalPartSql(u"Account a", u"a.ProjectType NOT IN (1, 4, 7)", false);
    // The outer SELECT lets one pair of filters work on the constant item names of the bills as
    // well as on the journal's names. IFNULL matters because NULL LIKE anything is not true and
    // would drop rows without an item. Sorting the type in descending order puts 收入 before 支出.
    return u"SELECT * FROM (" + BillPartSql(kDepositsInDetail, false, false) + u" UNION ALL " + sales +
           u" UNION ALL " + BillPartSql(kPurchases, false, false) + u" UNION ALL " + journal +
           u") WHERE IFNULL(ProjectName, '') LIKE ?3 ESCAPE '\\' AND IFNULL(AccountType, '') LIKE ?4 ESCAPE '\\' "
           u"ORDER BY AccountType DESC, AccountDate, ProjectName, ProjectType, BillCode";
}

// Sums per item and kind; ?1 kind filter, ?2 item filter, ?3 from, ?4 to.
CString ItemSumsSql(bool profit)
{
    // The plain sums take all types but 4 and 7, the profit sums only type 3 with an item marked
    // for profit. An item used with both account types gives two rows, since the type is part of
    // the group. The parameter numbers differ from those of DetailLinesSql, where the dates come
    // first.
    return CString(u"SELECT a.AccountType, a.ProjectName, SUM(CAST(IFNULL(a.InAmount, 0) AS REAL)) AS InAmount, "
                   u"SUM(CAST(IFNULL(a.OutAmount, 0) AS REAL)) AS OutAmount FROM Account a ") +
           (profit ? u"JOIN Project p ON p.ProjectID = a.ProjectID " : u"") +
           u"WHERE a.AccountDate >= ?3 AND a.AccountDate <= ?4 AND (CAST(IFNULL(a.InAmount, 0) AS REAL) <> 0 OR "
           u"CAST(IFNULL(a.OutAmount, 0) AS REAL) <> 0) AND IFNULL(a.AccountType, '') LIKE ?1 ESCAPE '\\' AND "
           u"IFNULL(a.ProjectName, '') LIKE ?2 ESCAPE '\\' AND " +
           (profit ? u"a.ProjectType = 3 AND CAST(p.IsProfit AS INTEGER) = 1 " : u"a.ProjectType NOT IN (4, 7) ") +
           u"GROUP BY a.ProjectName, a.AccountType ORDER BY a.AccountType DESC, a.ProjectName";
}

} // namespace

// Gives the balance before the start of the given date. For 2024-03-15 it adds the month sums up
// to 2024-02, the sales bills less the purchase bills from 2024-03-01 to 2024-03-14, and the
// journal entries of those same days. Entries of type 4 are added without a date limit, and an
// empty account name covers all accounts.
CppSQLite3Query CAccountBLL::GetAccountHeader(CppSQLite3DB& db, CString date, CString& err, CString settleAcctName)
{
    CSysBLL::GetSafeString(settleAcctName);
    const CString monthStart = date.Left(8) + u"01";
    // For 1970-01-01 this stays at 1970-01, so the month sums of that month are included while the
    // range of days is empty.
    const CString previous = PreviousMonthStart(date, monthStart);
    // Closed months from their sums; the current month's days before the date from
    // the bills and entries themselves; openings whatever their date.
    constexpr const char16_t* kSql =
        u"SELECT (SELECT IFNULL(SUM(CAST(IFNULL(Balance, 0) AS REAL)), 0) FROM AccountMonth "
        u"WHERE substr(Month, 1, 7) <= substr(?4, 1, 7) AND (?1 = '' OR SettleAcctName = ?1)) "
        u"+ (SELECT IFNULL(SUM(CAST(IFNULL(GetAmount, 0) AS REAL)), 0) FROM SaleBills "
        u"WHERE BillDate >= ?2 AND BillDate < ?3 AND (?1 = '' OR SettleAcctName = ?1)) "
        u"- (SELECT IFNULL(SUM(CAST(IFNULL(GetAmount, 0) AS REAL)), 0) FROM PurBills "
        u"WHERE BillDate >= ?2 AND BillDate < ?3 AND (?1 = '' OR SettleAcctName = ?1)) "
        u"+ (SELECT IFNULL(SUM(CAST(IFNULL(InAmount, 0) AS REAL) - CAST(IFNULL(OutAmount, 0) AS REAL)), 0) "
        u"FROM Account WHERE ((ProjectType IN (2, 3, 7) AND AccountDate >= ?2 AND AccountDate < ?3) "
        u"OR ProjectType = 4) AND (?1 = '' OR SettleAcctName = ?1)) AS Balance";
    // The values are bound in the order ?1 account, ?2 month start, ?3 date, ?4 previous month,
    // which is not the order in which the SQL first uses them.
    return ReportRows(err, [&] { return Statements(db).Query(kSql, settleAcctName, monthStart, date, previous); });
}

// Reads the journal table alone, without bills and without an account filter. Both end dates are
// included, and entries with neither amount are left out.
CppSQLite3Query CAccountBLL::GetAccountList(CppSQLite3DB& db, CString from, CString to, int& count, CString& err)
{
    const CString sql =
        CString(u"SELECT AccountID, AccountCode AS BillCode, AccountDate, AccountDesp, CompanyName, ProjectType, "
                u"AccountType, ProjectName, SUM(CAST(IFNULL(InAmount, 0) AS REAL)) AS InAmount, "
                u"SUM(CAST(IFNULL(OutAmount, 0) AS REAL)) AS OutAmount FROM Account "
                u"WHERE AccountDate >= ?1 AND AccountDate <= ?2 AND ") +
        kMoves +
        u" GROUP BY AccountID, AccountDate, AccountType, CompanyName, AccountDesp, AccountCode, ProjectName, "
        u"ProjectType ORDER BY AccountDate, AccountType DESC, ProjectType, AccountCode";
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, sql, from, to);
    });
}

// The account book: order deposits, sales and purchases from their bills, joined with journal
// entries of types 2, 3 and 7. An empty settleAcctName covers all accounts.
CppSQLite3Query CAccountBLL::GetAccountListDetail(CppSQLite3DB& db, CString from, CString to, CString settleAcctName,
                                                  int& count, CString& err)
{
    // All four parts are built with the account column, so their columns line up. The ORDER BY at
    // the end sorts the joined result; AccountID comes from a different table in each bill part,
    // so equal numbers there do not mean the same record.
    const CString sql = BillPartSql(kDeposits, true, true) + u" UNION ALL " + BillPartSql(kSales, true, true) +
                        u" UNION ALL " + BillPartSql(kPurchases, true, true) + u" UNION ALL " +
                        JournalPartSql(u"Account a",
                                       u"a.ProjectType IN (2, 3, 7) AND (?3 = '' OR a.SettleAcctName = ?3)", true) +
                        u" ORDER BY AccountDate, AccountID, AccountType DESC, ProjectType, BillCode";
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, sql, from, to, settleAcctName);
    });
}

// Sums per item and type, not single entries. Both texts filter by containment, and they are bound
// before the dates as ItemSumsSql numbers them.
CppSQLite3Query CAccountBLL::GetAccReportList(CppSQLite3DB& db, CString accountType, CString projectName,
                                              CString from, CString to, int& count, CString& err)
{
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, ItemSumsSql(false), mvbll::LikeContains(accountType),
                           mvbll::LikeContains(projectName), from, to);
    });
}

// Same binding order as GetAccReportList, but limited to the items that count for profit; the
// ledger's sales are not part of it.
CppSQLite3Query CAccountBLL::GetAccProfitList(CppSQLite3DB& db, CString accountType, CString projectName,
                                              CString from, CString to, int& count, CString& err)
{
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, ItemSumsSql(true), mvbll::LikeContains(accountType),
                           mvbll::LikeContains(projectName), from, to);
    });
}

// Returns the single lines of bills and journal. The dates are bound first here, then the item and
// the type; swapping the last two would compare item names with the type filter.
CppSQLite3Query CAccountBLL::GetAccReportDetailList(CppSQLite3DB& db, CString accountType, CString projectName,
                                                    CString from, CString to, int& count, CString& err)
{
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, DetailLinesSql(false), from, to, mvbll::LikeContains(projectName),
                           mvbll::LikeContains(accountType));
    });
}

// The profit variant of the lines above, with the same parameters in the same order. On failure
// the query is empty and the reason is in err.
CppSQLite3Query CAccountBLL::GetAccProfitDetailList(CppSQLite3DB& db, CString accountType, CString projectName,
                                                    CString from, CString to, int& count, CString& err)
{
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, DetailLinesSql(true), from, to, mvbll::LikeContains(projectName),
                           mvbll::LikeContains(accountType));
    });
}
