// The journal's charts, voucher list, partner statements and transfer details. Only reads.
#include "AccountReportSteps.h"

#include <MVBLL/AccountBLL.h>
#include <MVBLL/Guarded.h>

#include <platform/SuperLog.h>
#include <platform/Time.h>

namespace {

using mvbll::Statements;
using mvbll::accounts::CountedRows;
using mvbll::accounts::ReportRows;

// One side of a statement: a bill kind with its lines, and the signs it carries there.
struct StatementBills {
    const char16_t* table;
    const char16_t* id;
    const char16_t* items;
    const char16_t* itemId;
    const char16_t* word; // between the date and the code of the heading row
    bool negated;
    bool lineDiscountZero; // the lines' DisAmount 0, else empty
};

// Parameters: ?1 from, ?2 to, ?3 the partner name (empty: every partner).
constexpr const char16_t* kPeriod = u" AND b.BillDate >= ?1 AND b.BillDate <= ?2 AND (?3 = '' OR b.CompanyName = ?3)";

// Yields an SQL expression such as "-CAST(IFNULL(b.GetAmount, 0) AS REAL)": NULL becomes 0, so
// sums and differences built on it don't turn NULL. The column goes into the statement as text, so
// pass only names fixed in the code, never input.
CString Real(const char16_t* column, bool negated)
{
    return CString(negated ? u"-" : u"") + u"CAST(IFNULL(" + column + u", 0) AS REAL)";
}

// Joins two SELECTs, one heading row per bill and one row per bill line. UNION ALL matches columns
// by position, so both lists must keep the same thirteen columns in the same order, here and in
// StatementSql.
CString BillRowsSql(const StatementBills& s)
{
    // SaleItemID 0 sorts the heading ahead of its lines. DisAmount is the amount after discount,
    // AddAmount the discount itself. A bill of 100 with discount 10, 30 paid and 60 owing gives
    // 100, 90, 10, 30, 60; negated it gives 100, 90, -10, -30, -60, as the sign touches only the
    // last three.
    const CString heading = CString(u"SELECT b.") + s.id + u" AS SaleID, 0 AS SaleItemID, substr(b.BillDate, 1, 10) || '" +
                            s.word + u"' || b.BillCode AS ProductCode, '' AS ProductName, '' AS ShowUnitName, "
                            u"'' AS ShowItemCount, '' AS ShowPrice, " + Real(u"b.BillAmount", false) +
                            u" AS BillAmount, " + Real(u"b.BillAmount", false) + u" - " +
                            Real(u"b.DiscountAmount", false) + u" AS DisAmount, " +
                            Real(u"b.DiscountAmount", s.negated) + u" AS AddAmount, " +
                            Real(u"b.GetAmount", s.negated) + u" AS PayAmount, " + Real(u"b.OweAmount", s.negated) +
                            u" AS EndAmount, b.BillDate, b.CreateDate, b.Remark FROM " + s.table +
                            u" b WHERE CAST(IFNULL(b.OweAmount, 0) AS REAL) <> 0" + kPeriod;
    // The lines leave AddAmount, PayAmount and EndAmount empty because those belong to the whole
    // bill; figures here would be counted again for each line. They join to their bill so that the
    // same owing and period tests apply to both halves.
    const CString lines = CString(u"SELECT b.") + s.id + u" AS SaleID, i." + s.itemId +
                          u" AS SaleItemID, i.ProductCode, i.ProductName, i.ShowUnitName, i.ShowItemCount, "
                          u"i.ShowPrice, i.Amount AS BillAmount, " +
                          (s.lineDiscountZero ? u"0" : u"''") +
                          u" AS DisAmount, '' AS AddAmount, '' AS PayAmount, '' AS EndAmount, b.BillDate, "
                          u"b.CreateDate, i.Remark FROM " + s.items + u" i JOIN " + s.table + u" b ON b." + s.id +
                          u" = i." + s.id + u" WHERE CAST(IFNULL(b.OweAmount, 0) AS REAL) <> 0" + kPeriod;
    return heading + u" UNION ALL " + lines;
}

// The customer's statement (supplier false) or the supplier's: bills still owing with
// their lines, orders with a deposit and the receipts or payments of the period.
CString StatementSql(bool supplier)
{
    // The two kinds mirror each other. On the customer's statement sales keep their sign and
    // purchases are negated; on the supplier's it is the other way round, so what one partner owes
    // and is owed offset each other.
    const StatementBills sales{u"SaleBills", u"SaleID", u"SaleBillItems", u"SaleItemID", u" 销售 ", supplier, supplier};
    const StatementBills purchases{u"PurBills", u"PurID", u"PurBillItems", u"PurItemID",
                                   u" 进货 ", !supplier, !supplier};
    // A deposit taken on a sales order counts as a sale does: positive for the customer, negative
    // on the supplier's statement.
    const CString deposit = Real(u"b.GetAmount", supplier);
    // This SELECT comes first in the union, so its aliases name the columns of the whole result,
    // and the final ORDER BY relies on them. The deposit stands in both PayAmount and EndAmount,
    // as an order has no owing amount here.
    const CString orders = u"SELECT b.SaleOrderID AS SaleID, 0 AS SaleItemID, substr(b.BillDate, 1, 10) || "
                           u"' 销售订单 ' || b.BillCode AS ProductCode, '' AS ProductName, '' AS ShowUnitName, "
                           u"'' AS ShowItemCount, '' AS ShowPrice, '' AS BillAmount, '' AS DisAmount, "
                           u"'' AS AddAmount, " +
                           deposit + u" AS PayAmount, " + deposit +
                           u" AS EndAmount, b.BillDate, b.CreateDate, b.Remark FROM SaleOrderBills b "
                           u"WHERE CAST(IFNULL(b.GetAmount, 0) AS REAL) <> 0" + kPeriod;
    const char16_t* side = supplier ? u"b.OutAmount" : u"b.InAmount";
    // These columns have no aliases and are matched by position; AccountCode falls under
    // SaleItemID. Journal rows sharing an AccountID become one row with their amounts summed, and
    // rows whose amount is 0 are dropped before that. The period is written out because this
    // table's date column is AccountDate, not the BillDate of kPeriod.
    const CString money = CString(u"SELECT 0, b.AccountCode, substr(b.AccountDate, 1, 10) || '") +
                          (supplier ? u" 付款 " : u" 收款 ") + u"' || b.AccountCode, '', '', '', '', '', '', '', SUM(" +
                          Real(side, false) + u"), SUM(" + Real(side, false) +
                          u"), b.AccountDate, b.CreateDate, b.Remark FROM Account b WHERE b.ProjectType = 2 AND " +
                          Real(side, false) +
                          u" <> 0 AND b.AccountDate >= ?1 AND b.AccountDate <= ?2 AND (?3 = '' OR b.CompanyName = ?3) "
                          u"GROUP BY b.AccountID";
    // The numbered parameters let one set of three values serve every SELECT of the union. Within
    // the same BillDate and CreateDate, the receipts or payments come first through their SaleID
    // 0.
    return orders + u" UNION ALL " + BillRowsSql(sales) + u" UNION ALL " + BillRowsSql(purchases) + u" UNION ALL " +
           money + u" ORDER BY BillDate, CreateDate, SaleID, SaleItemID";
}

// Month and day are padded to two digits so that comparing the texts orders them by date: 5 March
// 2024 becomes "2024-03-05", which sorts before "2024-10-01".
CString DateOf(const CTime& time)
{
    CString text;
    text.Format(u"%d-%02d-%02d", time.GetYear(), time.GetMonth(), time.GetDay());
    return text;
}

} // namespace

// Fills the caller's array, which must have room for the given slots, and returns how many groups
// there are, or -1 on failure. The result can exceed slots: 8 groups with 5 slots fill five rows
// and return 8, so limit any loop over the array. With rows null it only counts.
int CAccountBLL::GetAccReportChartData(CppSQLite3DB& db, int slots, CString accountType, CString projectName,
                                       CString from, CString to, CString (*rows)[2], CString& err)
{
    // Largest sums come first, so when the slots run out it is the smallest groups that are left
    // out. Groups whose two sums add up to 0 or less don't appear.
    constexpr const char16_t* kSql =
        u"SELECT ProjectName, AccountType, SUM(CAST(IFNULL(InAmount, 0) AS REAL)) AS InAmount, "
        u"SUM(CAST(IFNULL(OutAmount, 0) AS REAL)) AS OutAmount FROM Account WHERE AccountDate >= ?3 AND "
        u"AccountDate <= ?4 AND (CAST(IFNULL(InAmount, 0) AS REAL) <> 0 OR CAST(IFNULL(OutAmount, 0) AS REAL) <> 0) "
        u"AND AccountType = ?1 AND IFNULL(ProjectName, '') LIKE ?2 ESCAPE '\\' GROUP BY ProjectName, AccountType "
        u"HAVING SUM(CAST(IFNULL(InAmount, 0) AS REAL)) + SUM(CAST(IFNULL(OutAmount, 0) AS REAL)) > 0 "
        u"ORDER BY SUM(CAST(IFNULL(InAmount, 0) AS REAL)) + SUM(CAST(IFNULL(OutAmount, 0) AS REAL)) DESC";
    return mvbll::BaseGuarded(-1, err, [&] {
        CppSQLite3Query items =
            Statements(db).Query(kSql, accountType, mvbll::LikeContains(projectName), from, to);
        int found = 0;
        for (; !items.eof(); items.nextRow(), ++found) {
            // Goes on instead of stopping, so that found still reaches the full number of groups.
            if (found >= slots || !rows)
                continue;
            // The account type decides which of the two sums is shown; anything but income shows
            // the outgoing one.
            const bool income = CString(items.getStringField(u"AccountType")) == u"收入";
            rows[found][0] = mvbll::accounts::ChartLabel(items.getStringField(u"ProjectName"));
            rows[found][1] = mvbll::AmountText(items.getFloatField(income ? u"InAmount" : u"OutAmount"));
        }
        return found;
    });
}

// Sums the period's spending per project, with the money paid on purchase bills as one more entry.
// An empty settleAcctName takes every account. If the first query fails, count keeps the caller's
// value and err holds the message; exceptions other than the database's pass through to the
// caller.
CppSQLite3Query CAccountBLL::GetAccChartData(CppSQLite3DB& db, CTime from, CTime to, CString settleAcctName,
                                             int& count, CString& err)
{
    // Grouping by the constant label gives no row at all when there are no purchases, where a bare
    // SUM would give one with NULL. The outer grouping merges a project that bears the same label:
    // purchases of 500 and such a project with 20 show as 520.
    constexpr const char16_t* kSql =
        u"SELECT SUM(OutAmount) AS OutAmount, ProjectName FROM ("
        u"SELECT '进货支出' AS ProjectName, SUM(CAST(IFNULL(GetAmount, 0) AS REAL)) AS OutAmount FROM PurBills "
        u"WHERE BillDate >= ?1 AND BillDate <= ?2 AND (?3 = '' OR SettleAcctName = ?3) GROUP BY 1 "
        u"HAVING SUM(CAST(IFNULL(GetAmount, 0) AS REAL)) > 0 UNION ALL "
        u"SELECT ProjectName, SUM(CAST(IFNULL(OutAmount, 0) AS REAL)) FROM Account WHERE ProjectType IN (3, 7) AND "
        u"AccountType = '支出' AND AccountDate >= ?1 AND AccountDate <= ?2 AND (?3 = '' OR SettleAcctName = ?3) "
        u"GROUP BY ProjectName HAVING SUM(CAST(IFNULL(OutAmount, 0) AS REAL)) > 0) GROUP BY ProjectName";
    // Not logged; the rows as far as they were read when only the count fails.
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    Statements st(db);
    CppSQLite3Query rows;
    try {
        rows = st.Query(kSql, DateOf(from), DateOf(to), settleAcctName);
        count = static_cast<int>(st.Scalar(0, u"SELECT COUNT(*) FROM (" + CString(kSql) + u")", DateOf(from),
                                           DateOf(to), settleAcctName));
    } catch (const CppSQLite3Exception& e) {
        err = e.errorMessage();
    }
    return rows;
}

// Lists vouchers of ProjectType 2: with detail set one row per journal row, otherwise one per
// AccountCode. The word is looked for inside five text columns.
CppSQLite3Query CAccountBLL::GetAccBillList(CppSQLite3DB& db, int kind, CString word, CString from, CString to,
                                            int& count, int detail)
{
    // In the grouped form SQLite takes the plain columns, such as date and partner, from the row
    // that supplies MIN(AccountID). The LEFT JOIN of the detailed form keeps rows without a
    // matching settlement account, with BankNo empty.
    const CString rows =
        detail ? CString(u"SELECT a.AccountID, a.AccountDate, a.AccountCode, a.CompanyName, a.SettleAcctName, "
                         u"CAST(IFNULL(a.InAmount, 0) AS REAL) AS InAmount, "
                         u"CAST(IFNULL(a.OutAmount, 0) AS REAL) AS OutAmount, IFNULL(s.BankNo, '') AS BankNo, "
                         u"a.AccountDesp AS Remark FROM Account a LEFT JOIN SettleAcct s ON s.SettleAcctID = "
                         u"a.SettleAcctID")
               : CString(u"SELECT MIN(a.AccountID) AS AccountID, a.AccountDate, a.AccountCode, a.CompanyName, "
                         u"SUM(CAST(IFNULL(a.InAmount, 0) AS REAL)) AS InAmount, "
                         u"SUM(CAST(IFNULL(a.OutAmount, 0) AS REAL)) AS OutAmount, a.AccountDesp AS Remark "
                         u"FROM Account a");
    // The keyword is tested on single rows before they are grouped. If a voucher has rows of 30
    // and 70 and only the first matches, the grouped list shows 30, not 100. IFNULL turns a NULL
    // column into an empty text for the comparison.
    const CString sql = rows + u" WHERE a.ProjectType = 2 AND a.ProjectID = ?1 AND a.AccountDate >= ?2 AND "
                               u"a.AccountDate <= ?3 AND (IFNULL(a.CompanyName, '') LIKE ?4 ESCAPE '\\' OR "
                               u"IFNULL(a.CompanyCode, '') LIKE ?4 ESCAPE '\\' OR IFNULL(a.Remark, '') LIKE ?4 "
                               u"ESCAPE '\\' OR IFNULL(a.AccountCode, '') LIKE ?4 ESCAPE '\\' OR "
                               u"IFNULL(a.AccountDesp, '') LIKE ?4 ESCAPE '\\')" +
                        (detail ? CString() : CString(u" GROUP BY a.AccountCode"));
    // Kind 1 reads ProjectID 3; every other value of kind reads 4.
    const int item = kind == 1 ? 3 : 4;
    const CString pattern = mvbll::LikeContains(word);
    // Set before the guarded part, so a failure up to and including the count leaves 0 and not the
    // caller's old value.
    count = 0;
    return GuardedCall(
        [](const CppSQLite3Exception& e) { return CString(e.errorMessage()); }, CppSQLite3Query(),
        [&] {
            const CString ordered = sql + u" ORDER BY a.AccountDate";
            // Written before the statement runs, on every call, so the log holds the statement and
            // its values whether or not it then succeeds.
            CSuperLog::WriteLog(mvbll::StatementText(ordered, item, from, to, pattern), enLogError, true);
            Statements st(db);
            // Counts the unordered statement as a subquery, which in the grouped form gives the
            // number of vouchers, not of journal rows.
            count = static_cast<int>(st.Scalar(0, u"SELECT COUNT(*) FROM (" + sql + u")", item, from, to, pattern));
            return st.Query(ordered, item, from, to, pattern);
        },
        nullptr, GuardOthers::Absorb);
}

// The partner's name is compared whole, not as a contained text; an empty name puts all partners
// in one statement.
CppSQLite3Query CAccountBLL::GetStatementAccountByCust(CppSQLite3DB& db, CString from, CString to,
                                                       CString companyName, int& count, CString& err)
{
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, StatementSql(false), from, to, companyName);
    });
}

// Runs the same statement as the customer's with the signs turned, and reads payments where that
// one reads receipts.
CppSQLite3Query CAccountBLL::GetStatementAccountBySupply(CppSQLite3DB& db, CString from, CString to,
                                                         CString companyName, int& count, CString& err)
{
    return ReportRows(err, [&] {
        Statements st(db);
        return CountedRows(st, count, StatementSql(true), from, to, companyName);
    });
}

// Reads both sides of a transfer, which are journal rows sharing one AccountID. Returns 1 even if
// there is no such row, and the three texts then stay as the caller passed them; -1 means failure.
int CAccountBLL::GetZJZKInfo(CppSQLite3DB& db, int accountId, CString& amount, CString& inAcctName,
                             CString& outAcctName, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        CppSQLite3Query rows = Statements(db).Query(
            u"SELECT AccountType, SettleAcctName, InAmount, OutAmount FROM Account WHERE AccountID = ? ORDER BY FID",
            accountId);
        for (; !rows.eof(); rows.nextRow()) {
            // The income row names the receiving account, any other row the paying one. With a
            // first row paying 200 out of "Cash" and a second taking 200 into "Bank", outAcctName
            // is "Cash", inAcctName "Bank" and amount 200. Each row overwrites amount, so the last
            // by FID decides it.
            const bool receiving = CString(rows.getStringField(u"AccountType")) == u"收入";
            (receiving ? inAcctName : outAcctName) = rows.getStringField(u"SettleAcctName");
            amount = rows.getStringField(receiving ? u"InAmount" : u"OutAmount");
        }
        return 1;
    });
}
