// The day entries of bills: one system entry per day and direction collects the
// amounts paid on that day's bills, and the rebuild of those entries from the
// stored bills.
#include <MVBLL/AccountBLL.h>
#include <MVBLL/MoneyCents.h>
#include <MVBLL/Savepoint.h>
#include <MVBLL/SysBLL.h>

#include "JournalSteps.h"

#include <vector>

using namespace mvbll::journal;

namespace {

// The preset for one kind of day entry. BookDay uses accountType to find the day's existing entry
// and to choose which amount column grows; item, partner and description are used only when a new
// entry is inserted, so an entry that merely grows keeps the texts it was created with.
struct DayEntry {
    const char16_t* accountType;
    const char16_t* item;
    const char16_t* partner;
    const char16_t* description;
    bool journalGrowth;  // an existing entry that grows is recorded in the change journal
    // Read by BookDay alone, as is journalGrowth: when set, a failed insert also writes err to the
    // log. The import consults neither flag.
    bool logFailedInsert;
};

// Sales and order deposits are both kIncome, so on one day they share an entry. If a deposit of 30
// comes first and a sale of 70 follows, the day has one entry of 100, still under the deposit's
// item.
constexpr DayEntry kSales{kIncome, u"销售收入", u"零售客户", u"销售货品", true, true};
constexpr DayEntry kOrderDeposits{kIncome, u"收订金/欠款", u"零售客户", u"预订货品", false, true};
constexpr DayEntry kPurchases{kExpense, u"进货支出", u"零散供应商", u"购进货品", true, false};

// A new day entry of the amount.
int WriteDayEntry(CAccountBLL& journal, CppSQLite3DB& db, const DayEntry& day, const CString& date, double amount,
                  CString& err)
{
    // This argument order selects the InsertAccount overload that writes the row without touching
    // the month sums, so BookDay adds those itself. The empty account code keeps member points out
    // of it, and the 1 before the amount sets IsSystem, the mark by which DeleteZoreAccount finds
    // rows to remove.
    return journal.InsertAccount(db, CString(), -1, 1, CString(), day.accountType, date, day.description, day.partner,
                                 day.item, 1, amount, err);
}

struct BillDay {
    CString date;
    double total = 0;
};

// The bill dates of the table from the start date on, with the day's total paid.
std::vector<BillDay> BillDays(CppSQLite3DB& db, const char16_t* sql, const CString& start)
{
    // The days are read completely before the caller starts writing, so the bills query is not
    // open while Account changes.
    std::vector<BillDay> days;
    CppSQLite3Query q = mvbll::BoundQuery(db, sql, start);
    for (; !q.eof(); q.nextRow())
        days.push_back({q.getStringField(0), q.getFloatField(1)});
    return days;
}

// Adds one bill's amount to its day entry and to the month sums as one unit. Answers 0, or -1 on
// failure; the finer codes of InsertAccount (-2, -3) are folded into -1, with the reason left in
// err.
int BookDay(CAccountBLL& journal, CppSQLite3DB& db, const DayEntry& day, const CString& settleAcctName,
            int settleAcctId, const CString& billDate, const CString& amountText, CString& err)
{
    return GuardedQuiet(-1, err, [&] {
        const double amount = NumberOf(amountText);
        // Leaving before Commit takes back the entry's growth or insert as well, so the day entry
        // and the month sum cannot drift apart.
        mvbll::CSavepoint unit(db, u"BookDay");
        // A day entry is found by its calendar day, ProjectType 1 and kind, not by its item.
        const char16_t* sameDay = u"ProjectType = 1 AND AccountType = ? AND substr(AccountDate, 1, 10) = "
                                  u"substr(?, 1, 10)";
        // The date is cut to ten characters on both sides, so a stored '2024-03-05 14:20:00' still
        // matches a bill of '2024-03-05'. The same text serves the count, the update and the ID
        // lookup; its two placeholders take the kind first, then the date.
        const CString where = CString(u" WHERE ") + sameDay;
        const long long rows =
            mvbll::BoundScalar(db, 0, CString(u"SELECT COUNT(*) FROM Account" + where), day.accountType, billDate);
        if (rows > 0) {
            // A column name cannot be bound as a parameter, so it is joined into the SQL; it can
            // only be one of these two literals.
            const CString column = CString(day.accountType) == kIncome ? u"InAmount" : u"OutAmount";
            // Grown in whole cents, stored as that cent value.
            const CString grow = u"UPDATE Account SET " + column + u" = printf('%.8f', (round(CAST(COALESCE(" +
                                 column + u", 0) AS REAL) * 100) + round(? * 100)) / 100.0), IsSend = 0" + where;
            // The amount binds first because its placeholder stands in SET, ahead of those in the
            // WHERE text. A stored 0.10 grown by 0.20 becomes 10 + 20 = 30 cents, stored as
            // 0.30000000.
            mvbll::BoundDML(db, grow, mvbll::RoundedMoney(amount), day.accountType, billDate);
            if (day.journalGrowth) {
                // The change journal needs an entry number, which the update does not give back;
                // the matching row with the lowest FID supplies it.
                const CString entry = mvbll::BoundScalarText(
                    db, CString(u"SELECT AccountID FROM Account" + where + u" ORDER BY FID LIMIT 1"), day.accountType,
                    billDate);
                if (!entry.IsEmpty())
                    CSysBLL().AddOperateData(db, u"Account", u"AccountID", entry, u"U");
            }
        } else if (WriteDayEntry(journal, db, day, billDate, amount, err) < 0) {
            if (day.logFailedInsert)
                LogText(err);
            return -1;
        }
        // The bill's account reaches only the month sums; its balance is the caller's.
        if (journal.UpdateAccountMonth(db, billDate, day.accountType, settleAcctName, settleAcctId, amount, err) < 0)
            return -1;
        unit.Commit();
        return 0;
    });
}

} // namespace

int CAccountBLL::UpdateAccountBySale(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString billDate,
                                     CString amount, CString& err)
{
    return BookDay(*this, db, kSales, settleAcctName, settleAcctId, billDate, amount, err);
}

int CAccountBLL::UpdateAccountBySaleOrder(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString billDate,
                                          CString amount, CString& err)
{
    return BookDay(*this, db, kOrderDeposits, settleAcctName, settleAcctId, billDate, amount, err);
}

int CAccountBLL::UpdateAccountByPur(CppSQLite3DB& db, CString settleAcctName, int settleAcctId, CString billDate,
                                    CString amount, CString& err)
{
    return BookDay(*this, db, kPurchases, settleAcctName, settleAcctId, billDate, amount, err);
}

// Compares the stored bills with the booked entries day by day and either inserts the missing
// entry or corrects the existing one. The account, date and amount arguments are ignored, and the
// month sums are not changed. One savepoint spans both passes, so a day that fails undoes the days
// before it.
int CAccountBLL::UpdateAccountByImport(CppSQLite3DB& db, CString, int, CString, CString, CString& err)
{
    return mvbll::BaseGuarded(-1, err, [&] {
        mvbll::CSavepoint unit(db, u"UpdateAccountByImport");
        // Bills older than the first day entry are not booked again; with no day entry none qualifies.
        CString start = mvbll::BoundScalarText(
            db, u"SELECT MIN(AccountDate) FROM Account WHERE ProjectName IN ('进货支出', '销售收入')");
        // MIN over no rows is NULL, which arrives here as empty text. Dates are compared as text,
        // so this far-off date sorts after ordinary bill dates.
        if (start.IsEmpty())
            start = u"3000-12-20";

        // The rows and first queries of a pass must keep the same filter: a count above zero is
        // what guarantees that first finds a row to read.
        struct Pass {
            const DayEntry& day;
            const char16_t* bills;
            const char16_t* rows;   // count and total of the day's rows
            const char16_t* first;  // the row that takes the difference
        };
        const Pass passes[] = {
            {kSales,
             u"SELECT BillDate, SUM(CAST(COALESCE(GetAmount, 0) AS REAL)) FROM SaleBills "
             u"WHERE BillDate > '1970-01-01' AND BillDate >= ? GROUP BY BillDate ORDER BY BillDate",
             u"SELECT COUNT(*), SUM(CAST(COALESCE(InAmount, 0) AS REAL)) FROM Account WHERE AccountDate = ? "
             u"AND (CAST(COALESCE(InAmount, 0) AS REAL) <> 0 OR CAST(COALESCE(OutAmount, 0) AS REAL) <> 0) "
             u"AND instr(ProjectName, '销售收入') > 0 AND ProjectType NOT IN (3, 4, 7)",
             u"SELECT AccountID, CAST(COALESCE(InAmount, 0) AS REAL) FROM Account WHERE AccountDate = ? "
             u"AND (CAST(COALESCE(InAmount, 0) AS REAL) <> 0 OR CAST(COALESCE(OutAmount, 0) AS REAL) <> 0) "
             u"AND instr(ProjectName, '销售收入') > 0 AND ProjectType NOT IN (3, 4, 7) ORDER BY FID LIMIT 1"},
            {kPurchases,
             u"SELECT BillDate, SUM(CAST(COALESCE(GetAmount, 0) AS REAL)) FROM PurBills "
             u"WHERE BillDate > '1970-01-01' AND BillDate >= ? GROUP BY BillDate ORDER BY BillDate",
             u"SELECT COUNT(*), SUM(CAST(COALESCE(OutAmount, 0) AS REAL)) FROM Account WHERE AccountDate = ? "
             u"AND (CAST(COALESCE(InAmount, 0) AS REAL) <> 0 OR CAST(COALESCE(OutAmount, 0) AS REAL) <> 0) "
             u"AND instr(ProjectName, '进货支出') > 0 AND ProjectType = 1",
             u"SELECT AccountID, CAST(COALESCE(OutAmount, 0) AS REAL) FROM Account WHERE AccountDate = ? "
             u"AND (CAST(COALESCE(InAmount, 0) AS REAL) <> 0 OR CAST(COALESCE(OutAmount, 0) AS REAL) <> 0) "
             u"AND instr(ProjectName, '进货支出') > 0 AND ProjectType = 1 ORDER BY FID LIMIT 1"},
        };

        for (const Pass& pass : passes) {
            for (const BillDay& bill : BillDays(db, pass.bills, start)) {
                // An aggregate without GROUP BY yields exactly one row, so no eof check is needed.
                // With no matching rows the sum is NULL, but it is used only when the count is
                // above zero.
                CppSQLite3Query booked = mvbll::BoundQuery(db, pass.rows, bill.date);
                const long long count = booked.getInt64Field(0);
                const double bookedTotal = booked.getFloatField(1);
                booked.finalize();
                // Rows with zero in both amounts are not counted, so a day that has only such rows
                // gets a new entry here.
                if (count == 0) {
                    if (WriteDayEntry(*this, db, pass.day, bill.date, bill.total, err) < 0)
                        return -1;
                    continue;
                }
                // The day's rows are brought to the bills' total through their first row.
                CppSQLite3Query first = mvbll::BoundQuery(db, pass.first, bill.date);
                const int accountId = first.getIntField(0);
                const double own = first.getFloatField(1);
                first.finalize();
                // The amount passed replaces the row's old one, so it is the difference plus what
                // the row already held. With bills of 500 and rows of 120 and 300, the first row
                // becomes 500 - 420 + 120 = 200, and 200 + 300 gives 500.
                if (UpdateExistAccount(db, accountId, pass.day.accountType, bill.date, CString(), CString(),
                                       CString(), CString(), bill.total - bookedTotal + own, err, CString(), -1,
                                       1) < 0)
                    return -1;
            }
        }
        unit.Commit();
        return 0;
    });
}
