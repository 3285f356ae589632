/*
 * Turns the two service replies of the performance report into what the grid, the printer and the
 * export need, as free functions that keep no state between calls. A summary reply goes through
 * ReadFundStat into a FundStat, and BuildSummary and PutSummaryPrint each walk that same structure
 * on their own, so a change to how amounts are counted has to be made in both. Within either walk
 * the income items come first, then the cost of sales, then the expense items. Detail replies go
 * through ReadEntries, and ActionOfRow decides from a row's texts alone what opening it leads to.
 */
#include "finance/AccProfitRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ReportFrameRules.h"

#include <cmath>

namespace accprofit {

namespace {

// A sum of amounts that cancel out is written as 0, never as "-0.00".
CString AmountText(double dValue, const CString& strFormat)
{
    // Sums of doubles seldom cancel exactly: 0.1 + 0.2 - 0.3 leaves about 5.6e-17, which falls
    // under the limit and is passed on as 0.0.
    return reportframe::MoneyText(std::fabs(dValue) < 5e-9 ? 0.0 : dValue, strFormat);
}

SummaryRow GroupRow(const char16_t* label, const char16_t* key)
{
    SummaryRow row;
    row.label = label;
    row.key = key;
    row.group = true;
    return row;
}

} // namespace

FundStat ReadFundStat(const Json::Value& reply)
{
    FundStat stat;
    if (reply.isNull())
        return stat;
    stat.revenue = JsonReal(JsonMember(reply, "sum_out_amt"));
    stat.cost = JsonReal(JsonMember(reply, "sum_cost_amt"));
    const ReplyColumns at(reply);
    // The columns are found once by name, so their order in the reply does not matter. The
    // spelling "project_tye" is the key the code asks for and must stay as it is.
    const int kind = at(u"project_tye"), name = at(u"project_name"), in = at(u"sum_in_amt"), out = at(u"sum_out_amt");
    for (const Json::Value& cells : ReplyRows(reply)) {
        ItemSum item;
        item.kind = JsonInt(RowCell(cells, kind));
        item.name = JsonText(RowCell(cells, name));
        item.in = JsonReal(RowCell(cells, in));
        item.out = JsonReal(RowCell(cells, out));
        stat.items.push_back(item);
    }
    return stat;
}

// With revenue 1000, cost 600, an income item of 200 in and an expense item of 50 out, income is
// 1200, expense 650 and the profit 550.
SummaryView BuildSummary(const FundStat& stat, const CString& strPriceFormat)
{
    const auto text = [&strPriceFormat](double dValue) { return AmountText(dValue, strPriceFormat); };
    SummaryView view;
    double dIncome = 0, dExpense = 0, dBalance = 0;
    bool bRevenuePlaced = false;
    // Captures dBalance by reference, so the caller must add the item to the balance before
    // calling this; otherwise the row shows the balance before it.
    const auto itemRow = [&](const ItemSum& item, double dIn, const char16_t* category) {
        SummaryRow row;
        row.item = item.name;
        row.in = text(dIn);
        row.out = text(item.out);
        row.balance = text(dBalance);
        row.category = category;
        row.button = true;
        view.rows.push_back(row);
    };

    view.rows.push_back(GroupRow(kSalesRevenue, kRevenueKey));
    // Kept as an index because later push_back calls may move the rows, which would leave a
    // reference dangling. The group's amount is known only after all items are summed.
    const size_t nIncomeGroup = view.rows.size() - 1;
    for (const ItemSum& item : stat.items) {
        if (item.kind != kIncomeItem)
            continue;
        double dIn = item.in;
        // Adds the item's own income without the revenue, which joins once in dAllIncome. For
        // revenue 1000 and an item 销售收入 of 200 the row shows 1200, dIncome gets 200 and the total
        // is still 1200.
        dIncome += item.in;
        // The revenue is shown inside an income item of its own name.
        if (item.name == kSalesRevenue) {
            dIn += stat.revenue;
            bRevenuePlaced = true;
        }
        dBalance += dIn - item.out;
        dExpense += item.out;
        itemRow(item, dIn, kIncome);
    }
    // Zero revenue gets no row of its own. The flag is kept because it also decides view.filled
    // when there are no items.
    const bool bRevenueRow = !bRevenuePlaced && stat.revenue != 0;
    if (bRevenueRow) {
        SummaryRow row;
        row.item = kSalesRevenue;
        row.in = text(stat.revenue);
        row.out = u"0";
        row.category = kIncome;
        row.button = true;
        view.rows.push_back(row);
    }

    SummaryRow cost = GroupRow(kCostOfSales, kCostKey);
    cost.in = u"0";
    cost.out = text(stat.cost);
    cost.category = kExpense;
    // The cost row is shown even when the cost is 0, but then without its button.
    cost.button = stat.cost != 0;
    view.rows.push_back(cost);

    view.rows.push_back(GroupRow(kOperatingExpenses, kExpenseKey));
    const size_t nExpenseGroup = view.rows.size() - 1;
    for (const ItemSum& item : stat.items) {
        if (item.kind != kExpenseItem)
            continue;
        // Income booked on an expense item counts in the total income and the profit, while the
        // group row above shows only the expense side.
        dIncome += item.in;
        dExpense += item.out;
        dBalance += item.in - item.out;
        itemRow(item, item.in, kExpense);
    }

    const double dAllIncome = stat.revenue + dIncome;
    const double dAllExpense = stat.cost + dExpense;
    view.profit = dAllIncome - dAllExpense;
    SummaryRow profit = GroupRow(kNetProfit, kProfitKey);
    profit.in = text(view.profit);
    view.rows.push_back(profit);

    // Both group rows were pushed with empty amounts and are completed here, once the sums are
    // final.
    view.rows[nIncomeGroup].in = text(dAllIncome);
    view.rows[nExpenseGroup].out = text(dExpense);
    view.totalIn = text(dAllIncome);
    view.totalOut = text(dAllExpense);
    view.filled = !stat.items.empty() || bRevenueRow;
    return view;
}

std::vector<accreport::Movement> ReadEntries(const Json::Value& reply, const CString& strItem)
{
    std::vector<accreport::Movement> entries;
    if (reply.isNull())
        return entries;
    const ReplyColumns at(reply);
    const int date = at(u"opt_on"), code = at(u"code"), remark = at(u"remark"), company = at(u"company_name"),
              amount = at(u"amt");
    for (const Json::Value& cells : ReplyRows(reply)) {
        accreport::Movement entry;
        entry.date = JsonText(RowCell(cells, date));
        entry.code = JsonText(RowCell(cells, code));
        entry.remark = JsonText(RowCell(cells, remark));
        entry.company = JsonText(RowCell(cells, company));
        // The item text is the caller's and is not read from the reply.
        entry.item = strItem;
        entry.in = JsonReal(RowCell(cells, amount));
        entries.push_back(entry);
    }
    return entries;
}

RowAction ActionOfRow(bool bDetailView, long nRow, const CString& strItem, const CString& strKey)
{
    if (bDetailView || nRow == 0)
        return RowAction::None;
    if (nRow < 0)
        return RowAction::Hint;
    // Must be tested before the next condition: the cost row has a key and no item, so it would
    // otherwise end as a hint.
    if (strKey == kCostKey)
        return RowAction::ProfitReport;
    // A non-empty key marks a group row. The revenue's own row has an item and no key, so it opens
    // as a detail like any other item.
    if (strItem.IsEmpty() || strItem == u"合计" || !strKey.IsEmpty())
        return RowAction::Hint;
    return RowAction::Detail;
}

int PutSummaryPrint(const FundStat& stat, const CString& strCategory, const CString& strItem, const PrintMoney& money,
                    PrintVariableMap& vars)
{
    int nLine = 0;
    // Revenue and cost are in the sums from the start, so each item adds only its own amounts.
    // After the last item dBalance equals dIn - dOut, the value printed as SumBalance.
    double dIn = stat.revenue, dOut = stat.cost, dBalance = stat.revenue - stat.cost;
    const auto line = [&](const char16_t* type, const CString& name, const CString& in, const CString& out,
                          const CString& balance) {
        CString row;
        // The running number serves twice, as the row under which the variables are stored and as
        // the printed RowNo. It starts at 1.
        row.Format(u"%d", ++nLine);
        CMVGetJsonData::SetPrintVariable(row, u"RowNo", row, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"TypeName", type, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"ProjectName", name, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(row, u"InAmount", in, money.rowType, vars);
        CMVGetJsonData::SetPrintVariable(row, u"OutAmount", out, money.rowType, vars);
        CMVGetJsonData::SetPrintVariable(row, u"Balance", balance, money.rowType, vars);
    };
    const auto lineMoney = [&money](double dValue) { return AmountText(dValue, money.moneyFormat); };

    bool bRevenuePlaced = false;
    CString strLastIncomeBalance;
    for (const ItemSum& item : stat.items) {
        if (item.kind != kIncomeItem)
            continue;
        double dItemIn = item.in;
        // Uses item.in and not dItemIn, since the opening balance already holds the revenue and
        // would count it twice.
        dBalance += item.in - item.out;
        dIn += item.in;
        dOut += item.out;
        if (item.name == kSalesRevenue) {
            dItemIn += stat.revenue;
            bRevenuePlaced = true;
        }
        strLastIncomeBalance = lineMoney(dBalance);
        line(kSalesRevenue, item.name, lineMoney(dItemIn), lineMoney(item.out), strLastIncomeBalance);
    }
    // The separate revenue line repeats the balance of the last income item, because the revenue
    // was in that balance already. Without income items the text is empty.
    if (!bRevenuePlaced && stat.revenue != 0)
        line(kSalesRevenue, kSalesRevenue, AmountText(stat.revenue, money.priceFormat), u"0", strLastIncomeBalance);
    if (stat.cost != 0)
        line(kCostOfSales, kCostOfSales, u"0", AmountText(stat.cost, money.priceFormat), u"0");
    for (const ItemSum& item : stat.items) {
        if (item.kind != kExpenseItem)
            continue;
        dBalance += item.in - item.out;
        dIn += item.in;
        dOut += item.out;
        line(kOperatingExpenses, item.name, u"0", lineMoney(item.out), lineMoney(dBalance));
    }

    // Values that belong to the whole page are stored under row "-1", apart from the lines
    // numbered from 1.
    CMVGetJsonData::SetPrintVariable(u"-1", u"AccountType", strCategory, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"AccProType", strItem, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumInAmount", AmountText(dIn, money.priceFormat),
                                     reportframe::kSumMoneyType, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumOutAmount", AmountText(dOut, money.priceFormat),
                                     reportframe::kSumMoneyType, vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"SumBalance", AmountText(dIn - dOut, money.priceFormat),
                                     reportframe::kSumMoneyType, vars);
    return nLine;
}

CString ExportTitle(bool bDetail, const CString& strItem)
{
    if (!bDetail)
        return kTitle;
    return CString(kTitle) + u"_" + strItem + u"_明细表";
}

} // namespace accprofit
