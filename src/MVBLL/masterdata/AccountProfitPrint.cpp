// The print fill of the profit statement: sales income, sales cost and operating
// expenses, one row number running through the three sections.
#include "AccountPrintSteps.h"

#include <MVBLL/AccountBLL.h>
#include <MVBLL/StocksBLL.h>

namespace {

using mvbll::PrintStaging;
using mvbll::PrintType;

// Stages the profit statement for printing. The journal's income and expense items and the
// ledger's sales and cost are all read first; sales and cost then seed the running sums, so every
// balance already includes them. The rows follow in fixed order through StageProfitRow, with one
// counter n shared by the sections. Cost4 gives the cost and expense columns four decimals, so
// 12.5 prints as 12.5000.
CString Cost4(double value)
{
    CString text;
    text.Format(u"%.04lf", value);
    return text;
}

// Takes the amounts as ready texts, so each section chooses its own number format.
void StageProfitRow(PrintStaging& stage, int n, const char16_t* section, const CString& item, const CString& in,
                    const CString& out, const CString& balance)
{
    stage.Text(n, u"TypeName", section);
    stage.Text(n, u"ProjectName", item);
    stage.Text(n, u"InAmount", in, PrintType::Money);
    stage.Text(n, u"OutAmount", out, PrintType::Money);
    stage.Text(n, u"Balance", balance, PrintType::Money);
    stage.RowNo(n);
}

} // namespace

void CAccountBLL::InsertProfitPrintData(CppSQLite3DB& db, CString accountType, CString projectType, CString beginDate,
                                        CString endDate, int, CString reportName, int& count, CString& msg)
{
    using mvbll::AmountText;
    int total = 0;
    mvbll::Statements st(db);
    const bool done = mvbll::accounts::PrintUnit(db, u"AccProfitPrint", &msg, [&] {
        int incomeCount = 0;
        int expenseCount = 0;
        long salesCount = 0;
        // The type is fixed for each query; the accountType parameter is only printed in the
        // frame.
        CppSQLite3Query incomes = GetAccProfitList(db, u"收入", projectType, beginDate, endDate, incomeCount, msg);
        CppSQLite3Query expenses = GetAccProfitList(db, u"支出", projectType, beginDate, endDate, expenseCount, msg);
        CStocksBLL stocks;
        CppSQLite3Query sales = stocks.GetProfitSumByTotal(db, beginDate, endDate, salesCount);
        total = incomeCount + expenseCount + static_cast<int>(salesCount);

        mvbll::accounts::RunningSums sums;
        double saleAmount = 0.0;
        double cost = 0.0;
        if (!sales.isNull() && !sales.eof()) {
            saleAmount = sales.getFloatField(u"saleamount");
            cost = sales.getFloatField(u"costamount");
            // Set before any row is staged. Sales of 1000 at a cost of 600 start the balance at
            // 400; an income item of 50 then shows 450, and an expense of 120 shows 330.
            sums.in += saleAmount;
            sums.out += cost;
            sums.balance = saleAmount - cost;
        }
        PrintStaging stage(st, reportName);
        int n = 1;
        bool salesIncomeItem = false;
        for (; !incomes.isNull() && !incomes.eof(); incomes.nextRow(), ++n) {
            const double income = incomes.getFloatField(u"InAmount");
            const double expense = incomes.getFloatField(u"OutAmount");
            sums.Add(income, expense);
            const CString item = incomes.getStringField(u"ProjectName");
            // The journal's own sales income item carries the ledger's sales as well.
            const bool salesItem = item == u"销售收入";
            salesIncomeItem = salesIncomeItem || salesItem;
            // Ledger sales are added to the printed amount only. They are already in sums, so
            // adding them there again would count them twice.
            StageProfitRow(stage, n, u"销售收入", item, AmountText(salesItem ? income + saleAmount : income),
                           AmountText(expense), AmountText(sums.balance));
        }
        // Without a journal item of that name the ledger's sales would not appear at all, so they
        // get a row of their own after the other incomes.
        if (!salesIncomeItem && saleAmount > 0)
            StageProfitRow(stage, n++, u"销售收入", u"销售收入", AmountText(saleAmount), u"0",
                           AmountText(sums.balance));
        if (cost > 0) {
            // The cost row has no counterpart in the three query counts, so it is counted here.
            ++total;
            StageProfitRow(stage, n++, u"销售成本", u"销售成本", u"0", Cost4(cost), u"0");
        }
        for (; !expenses.isNull() && !expenses.eof(); expenses.nextRow(), ++n) {
            const double income = expenses.getFloatField(u"InAmount");
            const double expense = expenses.getFloatField(u"OutAmount");
            sums.Add(income, expense);
            StageProfitRow(stage, n, u"经营费用", expenses.getStringField(u"ProjectName"), u"0", Cost4(expense),
                           AmountText(sums.balance));
        }
        if (total <= 0)
            return;
        mvbll::accounts::StageReportFrame(stage, beginDate, endDate, accountType, projectType);
        sums.StageSums(stage);
    });
    count = done ? total : 0;
}
