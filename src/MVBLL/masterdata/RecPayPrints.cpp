// The print data of the receivable and payable reports and statements. Each fill
// clears SysPrintData and stages one set of values as one unit: a failure keeps the
// old rows. The list is read once, so further passes add nothing.
#include <MVBLL/RecPayBLL.h>

#include <MVBLL/PrintFillUnit.h>
#include <MVBLL/PrintStaging.h>
#include <MVBLL/Statements.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/SuperLog.h>

#include <functional>

using namespace mvbll;

namespace {

// body(stage) answers the entries staged, or -1 when its source query failed
// (its message already in strErr).
template <typename Body>
int PrintUnit(CppSQLite3DB& db, const char16_t* unitName, long passes, const CString& billType, long& nCount,
              CString& strErr, Body&& body)
{
    // Both outputs are reset before any work, so values left from an earlier call can't pass for
    // this one's.
    strErr.Empty();
    nCount = 0;
    Statements st(db);
    const int entries = PrintFillUnit(
        db, unitName,
        [&] {
            // The delete belongs inside the unit: done before it, a failed fill would leave the
            // table empty instead of with its old rows.
            st.Dml(u"DELETE FROM SysPrintData");
            // With passes below 1 the table is cleared, nothing is staged and nCount stays 0.
            if (passes < 1)
                return 0;
            PrintStaging stage(st, billType);
            return body(stage);
        },
        [&](const CppSQLite3Exception* e) {
            // A null e means the failure came without a wrapper exception, so there is no message
            // to take and the fixed text stands in. The log line adds the last statement, which
            // strErr does not carry.
            strErr = e ? CString(e->errorMessage()) : CString(u"读取数据错误！");
            CSuperLog::WriteLog(strErr + u"\r\n" + st.Last(), enLogError, true);
        });
    // A negative answer is a failure mark, not a count, and must not reach the caller as one.
    nCount = entries < 0 ? 0 : entries;
    // The return value does not tell success from failure; callers have to look at strErr and
    // nCount.
    return 0;
}

void StageReportSums(PrintStaging& stage, const CString& start, const CString& end, double init, double add, double get)
{
    stage.Text(kPrintHeader, u"BillSdt", start);
    stage.Text(kPrintHeader, u"BillEdt", end);
    stage.Number(kPrintHeader, u"SumInitAmount", init, PrintType::Money);
    stage.Number(kPrintHeader, u"SumGetAmount", get, PrintType::Money);
    stage.Number(kPrintHeader, u"SumAddAmount", add, PrintType::Money);
    // The closing balance comes from the three totals, by the same formula as each row's Balance:
    // 100 + 50 - 30 gives 120.
    stage.Number(kPrintHeader, u"SumBalance", init + add - get, PrintType::Money);
}

// One entry per partner of the list; the store block before the sums on the
// receivable report, after them on the payable one.
int StageReport(PrintStaging& stage, CppSQLite3Query rows, const CString& start, const CString& end, bool storeFirst)
{
    if (rows.isNull())
        return -1;
    double init = 0, add = 0, get = 0;
    int entry = 0;
    for (; !rows.eof(); rows.nextRow()) {
        // Counting up before use makes the entries start at 1, and the last number is also the
        // count that is answered. An empty list answers 0 but still gets its header with zero
        // sums.
        ++entry;
        const double i = rows.getFloatField(u"InitAmount");
        const double a = rows.getFloatField(u"AddAmount");
        const double g = rows.getFloatField(u"GetAmount");
        init += i;
        add += a;
        get += g;
        stage.Text(entry, u"CompanyName", rows.getStringField(u"CompanyName"));
        stage.Number(entry, u"InitAmount", i, PrintType::Money);
        stage.Number(entry, u"AddAmount", a, PrintType::Money);
        stage.Number(entry, u"GetAmount", g, PrintType::Money);
        stage.Number(entry, u"Balance", i + a - g, PrintType::Money);
        stage.RowNo(entry);
    }
    // The rows are used up here, so the cursor is closed before the store block and the header
    // values are staged.
    rows.finalize();
    // The flag changes only the order of staging; the store block is staged once on either path.
    if (storeFirst)
        StageStoreBlock(stage);
    StageReportSums(stage, start, end, init, add, get);
    if (!storeFirst)
        StageStoreBlock(stage);
    return entry;
}

void StageLine(PrintStaging& stage, int entry, const CString& date, const CString& code, const CString& note)
{
    stage.Text(entry, u"BillDate", date);
    stage.Text(entry, u"BillCode", code);
    stage.Text(entry, u"Note", note);
}

// The opening entry "期初结存", then one entry per line with the running balance.
int StageStatement(PrintStaging& stage, CppSQLite3Query header, const std::function<CppSQLite3Query()>& lines,
                   const CString& name, const CString& start, const CString& end)
{
    // A null cursor is a failed query, while an open cursor without a row is just an opening
    // balance of 0.
    if (header.isNull())
        return -1;
    double balance = header.eof() ? 0.0 : header.getFloatField(u"InitAmount");
    // Closes the opening query before lines() starts the next one.
    header.finalize();
    StageLine(stage, 1, start, u"", u"期初结存");
    // The opening entry has no movement of its own, so both amount columns are staged as empty
    // text rather than as 0; only the balance carries a number.
    stage.Text(1, u"OweAmount", u"", PrintType::Money);
    stage.Text(1, u"InAmount", u"", PrintType::Money);
    stage.Number(1, u"Amount", balance, PrintType::Money);
    stage.RowNo(1);
    // The lines come as a callable so that their query runs only now, after the header was read; a
    // failed header returns without running it.
    CppSQLite3Query rows = lines();
    if (rows.isNull())
        return -1;
    // These totals leave the opening balance out. Opening 100, then a line owing 50 and a line
    // receiving 30, gives balances 150 and 120, and the header gets the sums 50, 30 and 120.
    double owed = 0, received = 0;
    // Entry 1 is taken by the opening balance, so the lines start at 2 and a statement without
    // lines answers 1.
    int entry = 1;
    for (; !rows.eof(); rows.nextRow()) {
        ++entry;
        const double owe = rows.getFloatField(u"OweAmount");
        const double in = rows.getFloatField(u"InAmount");
        // The running balance depends on the rows coming in date order, which ItemStatement's
        // ORDER BY provides.
        balance = owe + balance - in;
        owed += owe;
        received += in;
        StageLine(stage, entry, rows.getStringField(u"BillDate"), rows.getStringField(u"BillCode"),
                  rows.getStringField(u"Note"));
        stage.Number(entry, u"OweAmount", owe, PrintType::Money);
        stage.Number(entry, u"InAmount", in, PrintType::Money);
        stage.Number(entry, u"Amount", balance, PrintType::Money);
        stage.RowNo(entry);
    }
    rows.finalize();
    StageStoreBlock(stage);
    stage.Text(kPrintHeader, u"CompanyName", name);
    stage.Text(kPrintHeader, u"BillSdt", start);
    stage.Text(kPrintHeader, u"BillEdt", end);
    stage.Number(kPrintHeader, u"SumOweAmount", owed, PrintType::Money);
    stage.Number(kPrintHeader, u"SumInAmount", received, PrintType::Money);
    stage.Number(kPrintHeader, u"SumAmount", balance, PrintType::Money);
    return entry;
}

using ListQuery = CppSQLite3Query (CRecPayBLL::*)(CppSQLite3DB&, CString, CString, CString, CString, long&, CString&);
using HeaderQuery = CppSQLite3Query (CRecPayBLL::*)(CppSQLite3DB&, CString, CString, CString, CString&);

// The arguments of one writer call.
struct PrintCall {
    // The members refer to the writer's own parameters, so a PrintCall must not outlive that call.
    CppSQLite3DB& db;
    const CString& code;
    const CString& name;
    const CString& start;
    const CString& end;
    long passes;
    const CString& billType;
    // This and strErr are outputs: PrintUnit writes through them into the caller's variables.
    long& nCount;
    CString& strErr;
};

// The member pointer picks the side. The list query runs inside the unit, after the old print rows
// were deleted.
int ReportFill(CRecPayBLL& self, const char16_t* unitName, ListQuery list, bool storeFirst, const PrintCall& c)
{
    return PrintUnit(c.db, unitName, c.passes, c.billType, c.nCount, c.strErr, [&](PrintStaging& stage) {
        // The list method insists on a count, but it is dropped here; nCount comes from the
        // entries StageReport really staged.
        long rows = 0;
        // The list methods take the dates before code and name, while the writers take them after.
        // All four are CString, so a swapped pair would compile and just find the wrong rows.
        return StageReport(stage, (self.*list)(c.db, c.start, c.end, c.code, c.name, rows, c.strErr), c.start, c.end,
                           storeFirst);
    });
}

// The header query gets start as its date and sums what lies before that day, while the lines run
// from start to end inclusive. A bill dated on start is therefore a line and not also part of the
// opening balance.
int StatementFill(CRecPayBLL& self, const char16_t* unitName, HeaderQuery header, ListQuery lines, const PrintCall& c)
{
    return PrintUnit(c.db, unitName, c.passes, c.billType, c.nCount, c.strErr, [&](PrintStaging& stage) {
        long rows = 0;
        return StageStatement(
            stage, (self.*header)(c.db, c.start, c.code, c.name, c.strErr),
            [&] { return (self.*lines)(c.db, c.start, c.end, c.code, c.name, rows, c.strErr); }, c.name, c.start,
            c.end);
    });
}

} // namespace

// Here code and name are filters: GetRecLists matches partners containing either one, and each
// partner found becomes one entry.
int CRecPayBLL::InsertRecPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end,
                                   long passes, CString billType, long& nCount, CString& strErr)
{
    return ReportFill(*this, u"RecPrintData", &CRecPayBLL::GetRecLists, true,
                      {db, code, name, start, end, passes, billType, nCount, strErr});
}

// Works like InsertRecPrintData on the supplier side, with the store block staged after the sums.
int CRecPayBLL::InsertPayPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end,
                                   long passes, CString billType, long& nCount, CString& strErr)
{
    return ReportFill(*this, u"PayPrintData", &CRecPayBLL::GetPayLists, false,
                      {db, code, name, start, end, passes, billType, nCount, strErr});
}

// Code and name must be the partner's exact values, since the item statements compare with
// equality. The name is also printed in the header just as passed in, even when the rows were
// found by the code.
int CRecPayBLL::InsertRecItemPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end,
                                       long passes, CString billType, long& nCount, CString& strErr)
{
    return StatementFill(*this, u"RecItemPrintData", &CRecPayBLL::GetRecItemHeader, &CRecPayBLL::GetRecItem,
                         {db, code, name, start, end, passes, billType, nCount, strErr});
}

// The header and line methods must be of the same side, or the opening balance and the movements
// would belong to different accounts.
int CRecPayBLL::InsertPayItemPrintData(CppSQLite3DB& db, CString code, CString name, CString start, CString end,
                                       long passes, CString billType, long& nCount, CString& strErr)
{
    return StatementFill(*this, u"PayItemPrintData", &CRecPayBLL::GetPayItemHeader, &CRecPayBLL::GetPayItem,
                         {db, code, name, start, end, passes, billType, nCount, strErr});
}
