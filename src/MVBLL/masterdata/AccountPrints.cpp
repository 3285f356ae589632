// The print fills of the voucher list, the item reports and the journal.
#include "AccountPrintSteps.h"

#include <MVBLL/AccountBLL.h>

#include <platform/CRuntime.h>

namespace {

using mvbll::kPrintHeader;
using mvbll::PrintStaging;
using mvbll::PrintType;
using mvbll::Statements;
using mvbll::accounts::PrintUnit;
using mvbll::accounts::RunningSums;

// The detail lines of the item or profit report, one entry each, then the frame and
// the sum when there were lines.
void StageItemLines(PrintStaging& stage, CppSQLite3Query lines, const int& count, const CString& beginDate,
                    const CString& endDate, const CString& accountType, const CString& projectType)
{
    double sum = 0.0;
    // A failed report read arrives as a null query and simply yields no lines. Rows count from 1,
    // which keeps them apart from the frame's row -1.
    for (int n = 1; !lines.isNull() && !lines.eof(); lines.nextRow(), ++n) {
        for (const char16_t* name : {u"AccountDate", u"BillCode", u"AccountDesp", u"CompanyName", u"ProjectName"})
            stage.Text(n, name, lines.getStringField(name));
        // The side is chosen by the exact type text, and both sides are added as they stand. An
        // income line of 80 and an expense line of 30 print 80 and 30 and give a sum of 110, not
        // 50.
        const bool income = CString(lines.getStringField(u"AccountType")) == u"收入";
        const double amount = lines.getFloatField(income ? u"InAmount" : u"OutAmount");
        stage.Number(n, u"Amount", amount, PrintType::Money);
        stage.RowNo(n);
        sum += amount;
    }
    // Without lines there is no frame either, so an empty report stages nothing here.
    if (count <= 0)
        return;
    mvbll::accounts::StageReportFrame(stage, beginDate, endDate, accountType, projectType);
    stage.Number(kPrintHeader, u"SumAmount", sum, PrintType::Money);
}

// Shared by the two item reports, which differ only in unit name and in the query that read runs.
// The callable must set the line count through its reference and return the matching rows.
template <typename ReadLines>
void FillItemLines(CppSQLite3DB& db, const char16_t* unitName, const CString& reportName, const CString& beginDate,
                   const CString& endDate, const CString& accountType, const CString& projectType, int& count,
                   CString& msg, ReadLines&& read)
{
    int lines = 0;
    Statements st(db);
    const bool done = PrintUnit(db, unitName, &msg, [&] {
        PrintStaging stage(st, reportName);
        // The order in which the arguments are evaluated is not fixed, so lines may be bound
        // before read has run. StageItemLines takes it by reference and therefore still sees the
        // count that read stored; by value it could get 0.
        StageItemLines(stage, read(lines), lines, beginDate, endDate, accountType, projectType);
    });
    // A failed unit leaves nothing staged, so the caller is told 0 even if the query had already
    // counted lines.
    count = done ? lines : 0;
}

} // namespace

// Takes no message parameter, so a failure is only logged and shows to the caller as a count of 0.
// Kind 1 prints receipts from InAmount; any other kind prints payments from OutAmount.
void CAccountBLL::InsertAccBillListPrintData(CppSQLite3DB& db, int kind, CString word, CString beginDate,
                                             CString endDate, int& count)
{
    count = 0;
    int rows = 0;
    Statements st(db);
    const bool done = PrintUnit(db, u"AccBillListPrint", nullptr, [&] {
        CppSQLite3Query vouchers = GetAccBillList(db, kind, word, beginDate, endDate, rows, 0);
        // Leaves before any staging, so an empty list does not get a store header; the unit still
        // ends as a success.
        if (vouchers.isNull() || vouchers.eof())
            return;
        PrintStaging stage(st, kind == 1 ? u"收款单列表" : u"付款单列表");
        mvbll::StageStoreBlock(stage);
        // The dates are staged on row 1, next to the first voucher's own fields, and not on the
        // header row that StageReportFrame uses.
        stage.Text(1, u"BeginDate", beginDate);
        stage.Text(1, u"EndDate", endDate);
        // Chosen once so that the printed column and the total read the same side.
        const char16_t* side = kind == 1 ? u"InAmount" : u"OutAmount";
        double total = 0.0;
        for (int n = 1; !vouchers.eof(); vouchers.nextRow(), ++n) {
            stage.RowNo(n);
            stage.Text(n, u"BillDate", vouchers.getStringField(u"AccountDate"));
            stage.Text(n, u"BillCode", vouchers.getStringField(u"AccountCode"));
            stage.Text(n, u"CompanyName", vouchers.getStringField(u"CompanyName"));
            stage.Text(n, u"Remark", vouchers.getStringField(u"Remark"));
            stage.Text(n, u"ItemAmount", vouchers.getStringField(side), PrintType::Money);
            total += vouchers.getFloatField(side);
        }
        stage.Number(kPrintHeader, u"TotalAmount", total, PrintType::Money);
    });
    count = done ? rows : 0;
}

// The unnamed int is ignored. The query writes its own error text into msg and hands back an empty
// query, so a failed read ends as a report without lines rather than as a failed unit.
void CAccountBLL::InsertAccItemReportPrintData(CppSQLite3DB& db, CString accountType, CString projectType,
                                               CString beginDate, CString endDate, int, CString reportName,
                                               int& count, CString& msg)
{
    FillItemLines(db, u"AccItemReportPrint", reportName, beginDate, endDate, accountType, projectType, count, msg,
                  [&](int& lines) {
                      return GetAccReportDetailList(db, accountType, projectType, beginDate, endDate, lines, msg);
                  });
}

// Same fill with the profit lines: journal entries count only when their item is marked for
// profit, and sales come from the stock ledger instead of the sales bills.
void CAccountBLL::InsertAccItemProfitReportPrintData(CppSQLite3DB& db, CString accountType, CString projectType,
                                                     CString beginDate, CString endDate, int, CString reportName,
                                                     int& count, CString& msg)
{
    FillItemLines(db, u"AccItemProfitPrint", reportName, beginDate, endDate, accountType, projectType, count, msg,
                  [&](int& lines) {
                      return GetAccProfitDetailList(db, accountType, projectType, beginDate, endDate, lines, msg);
                  });
}

// Prints one row per item and type with a balance that starts at 0 and runs down the page. Rows of
// 100 in and then 30 out show balances of 100 and 70, and the sums become 100, 30 and 70.
void CAccountBLL::InsertAccReportPrintData(CppSQLite3DB& db, CString accountType, CString projectType,
                                           CString beginDate, CString endDate, int, CString reportName, int& count,
                                           CString& msg)
{
    int items = 0;
    Statements st(db);
    const bool done = PrintUnit(db, u"AccReportPrint", &msg, [&] {
        CppSQLite3Query rows = GetAccReportList(db, accountType, projectType, beginDate, endDate, items, msg);
        PrintStaging stage(st, reportName);
        RunningSums sums;
        for (int n = 1; !rows.isNull() && !rows.eof(); rows.nextRow(), ++n) {
            const double income = rows.getFloatField(u"InAmount");
            const double expense = rows.getFloatField(u"OutAmount");
            sums.Add(income, expense);
            stage.Text(n, u"ProjectName", rows.getStringField(u"ProjectName"));
            stage.Number(n, u"InAmount", income, PrintType::Money);
            stage.Number(n, u"OutAmount", expense, PrintType::Money);
            stage.Number(n, u"Balance", sums.balance, PrintType::Money);
            stage.RowNo(n);
        }
        if (items <= 0)
            return;
        mvbll::accounts::StageReportFrame(stage, beginDate, endDate, accountType, projectType);
        sums.StageSums(stage);
    });
    count = done ? items : 0;
}

// Prints the opening balance as row 1 and the entries below it. A non-zero detail reads bills and
// entries together through GetAccountListDetail; 0 reads the journal rows alone.
void CAccountBLL::InsertPrintData(CppSQLite3DB& db, CString beginDate, CString endDate, int detail, int,
                                  CString reportName, int& count, CString& msg, CString settleAcctName)
{
    CSysBLL::GetSafeString(settleAcctName);
    int entries = 0;
    Statements st(db);
    const bool done = PrintUnit(db, u"AccJournalPrint", &msg, [&] {
        CString opening;
        {
            // The inner block ends the header query before the entries are read.
            CppSQLite3Query header = GetAccountHeader(db, beginDate, msg, settleAcctName);
            if (!header.isNull() && !header.eof())
                opening = header.getStringField(u"Balance");
        }
        // Cleared so that msg afterwards speaks only of the entry query; an opening that could not
        // be read counts as 0.00.
        msg.Empty();
        if (opening.IsEmpty())
            opening = u"0.00";
        CppSQLite3Query rows = detail ? GetAccountListDetail(db, beginDate, endDate, settleAcctName, entries, msg)
                                      : GetAccountList(db, beginDate, endDate, entries, msg);
        PrintStaging stage(st, reportName);
        RunningSums sums;
        // Only the balance starts from the opening, while income and expense start at 0. With an
        // opening of 200, then 50 in and 30 out, the rows show 200, 250 and 220, and the sums are
        // 50, 30 and 220.
        sums.balance = _wtof(opening);
        if (!rows.isNull()) {
            mvbll::StageStoreBlock(stage);
            stage.Text(1, u"AccountSdt", beginDate);
            stage.Text(1, u"AccountEdt", endDate);
            stage.Text(1, u"AccountDate", beginDate);
            stage.Text(1, u"AccountDesp", u"期初结存");
            stage.Text(1, u"Balance", opening, PrintType::Money);
            stage.RowNo(1);
            // Starts at 2 because row 1 holds the opening balance.
            for (int n = 2; !rows.eof(); rows.nextRow(), ++n) {
                const double income = rows.getFloatField(u"InAmount");
                const double expense = rows.getFloatField(u"OutAmount");
                sums.Add(income, expense);
                for (const char16_t* name :
                     {u"AccountDate", u"BillCode", u"AccountDesp", u"CompanyName", u"ProjectName"})
                    stage.Text(n, name, rows.getStringField(name));
                stage.Number(n, u"InAmount", income, PrintType::Money);
                stage.Number(n, u"OutAmount", expense, PrintType::Money);
                stage.Number(n, u"Balance", sums.balance, PrintType::Money);
                stage.RowNo(n);
            }
        }
        // The opening row is counted as well: two entries fill rows 1 to 3 and report 3. A period
        // without entries thus still reports 1 and gets its sums.
        ++entries;
        if (entries > 0)
            sums.StageSums(stage);
    });
    count = done ? entries : 0;
}
