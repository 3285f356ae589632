// The business performance report's rules without a window: the summary reply
// read into the period's revenue, cost and items, the summary rows with their
// groups, totals and net profit, the detail reply read into entries, what
// opening a row does, the print variables of the summary and the export titles.
// The detail view and its print are the fund statistics' (AccReportRules.h),
// fed with the entries of one item.
#pragma once

#include "client/PrintVariableMap.h"
#include "finance/AccReportRules.h"

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace accprofit {

inline constexpr const char16_t* kTitle = u"经营业绩报告";
inline constexpr const char16_t* kDetailTitle = u"经营业绩报告明细";
inline constexpr const char16_t* kIncome = u"收入";
inline constexpr const char16_t* kExpense = u"支出";
inline constexpr const char16_t* kSalesRevenue = u"销售收入";
inline constexpr const char16_t* kCostOfSales = u"销售成本";
inline constexpr const char16_t* kOperatingExpenses = u"经营费用";
inline constexpr const char16_t* kNetProfit = u"净利润";
// The row keys of the group rows (the grid's column 8).
inline constexpr const char16_t* kRevenueKey = u"销售收入";
inline constexpr const char16_t* kCostKey = u"销售成本_acost";
inline constexpr const char16_t* kExpenseKey = u"经营费用_aout";
inline constexpr const char16_t* kProfitKey = u"净利润_profit";

// "project_tye" of an item line.
inline constexpr int kIncomeItem = 1;
inline constexpr int kExpenseItem = 2;

// One item line of "rpt.fund.stat".
struct ItemSum {
    int kind = 0;
    CString name;
    double in = 0;
    double out = 0;
};
// The period's sales revenue ("sum_out_amt") and cost of sales ("sum_cost_amt") and its item lines in the
// reply's order; a missing field reads as 0 or empty.
struct FundStat {
    double revenue = 0;
    double cost = 0;
    std::vector<ItemSum> items;
};
FundStat ReadFundStat(const Json::Value& reply);

// One grid row of the summary, from row 2 down. Amounts are texts of the main window's price format; an
// empty text leaves its cell empty.
struct SummaryRow {
    CString label;       // column 1: a group row's caption
    CString item;        // column 2
    CString in;          // column 3
    CString out;         // column 4
    CString balance;     // column 5, the running balance
    CString category;    // column 6: 收入 or 支出
    CString key;         // column 8: a group row's key
    bool group = false;  // the group look, columns 1 and 2 joined
    bool button = false; // 明细 in column 10
};
struct SummaryView {
    std::vector<SummaryRow> rows;
    CString totalIn;  // row 1: revenue and every item's income
    CString totalOut; // row 1: cost of sales and every item's expense
    double profit = 0;
    // The reply had an item line, or the revenue took a row of its own: the output buttons may act.
    bool filled = false;
};
// The groups 销售收入 (the income items and, unless an income item named 销售收入 took it, the revenue on a
// row of its own), 销售成本, 经营费用 (the expense items) and 净利润 (revenue + all items' income - cost -
// all items' expense). Lines of any other kind are not shown and count nowhere.
SummaryView BuildSummary(const FundStat& stat, const CString& strPriceFormat);

// "rpt.fund.stat.detail" as the fund statistics' movements of one item: "amt" as the income, the item text
// as every entry's item, a null partner as empty.
std::vector<accreport::Movement> ReadEntries(const Json::Value& reply, const CString& strItem);

// What opening a row (a double click or its 明细) does.
enum class RowAction {
    None,         // the detail view, the header row
    Hint,         // no item behind the row: 请选择一条有效数据！
    ProfitReport, // the cost of sales: the profit report for the period
    Detail,       // an income or expense item: its entries
};
RowAction ActionOfRow(bool bDetailView, long nRow, const CString& strItem, const CString& strKey);

// The print's money: the lines' type ("cfg.IsUseSymbol") and the main window's two formats.
struct PrintMoney {
    CString rowType = u"varchar";
    CString priceFormat = u"%.02f";
    CString moneyFormat = u"%.02f";
};
// The summary print's lines and totals; the header's category and item texts. The income lines are the
// income items, the expense lines the expense items, as the page groups them, so that SumBalance is the
// page's net profit. The number of lines.
int PutSummaryPrint(const FundStat& stat, const CString& strCategory, const CString& strItem, const PrintMoney& money,
                    PrintVariableMap& vars);

// "经营业绩报告" for the summary, "经营业绩报告_" + the item + "_明细表" for the detail.
CString ExportTitle(bool bDetail, const CString& strItem);

} // namespace accprofit
