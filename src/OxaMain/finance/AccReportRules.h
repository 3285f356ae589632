// The fund statistics report's rules without a window: the kind and filter
// texts, the replies read into rows, the totals view with its running balance
// and totals, the detail view with its amounts, the chart's largest items, the
// print variables of both views and the export titles.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/kits/MSChart.h>

#include <json/value.h>

#include <vector>

namespace accreport {

inline constexpr const char16_t* kAllKinds = u"全部";
inline constexpr const char16_t* kAllItems = u"全部项目";

// The operator's group-data switch is on for the text "1" alone ("01", "true" and the default "0" are off).
bool GroupDataSwitchOn(const CString& strValue);

// "tye" of a kind text: 1 收入, 2 支出, -1 anything else (empty or 全部: every kind).
int KindCode(const CString& strKind);
// A filter's text as the requests take it: the placeholder stands for none.
CString FilterText(const CString& strText, const char16_t* placeholder);

// One item's line of "rpt.inout.stat"; a field missing from "flds" reads as 0 or empty.
struct ItemTotal {
    CString name;
    int projectId = 0;
    double in = 0;
    double out = 0;
};
std::vector<ItemTotal> ReadItemTotals(const Json::Value& reply);

// One record of "rpt.inout.stat.detail".
struct Movement {
    CString date;
    CString code;
    CString remark;
    CString company;
    CString item;
    double in = 0;
    double out = 0;
};
std::vector<Movement> ReadMovements(const Json::Value& reply);

// The totals view's texts: each item's income and expense with two decimals, its running balance (the
// previous balance + income - expense, from 0) and its id; the totals row adds the unrounded amounts.
struct TotalsLine {
    CString name;
    CString in;
    CString out;
    CString balance;
    CString id;
};
struct TotalsView {
    std::vector<TotalsLine> lines;
    CString in;
    CString out;
    CString balance; // the last line's, 0 without lines
};
TotalsView BuildTotalsView(const std::vector<ItemTotal>& items, const CString& strMoneyFormat);

// A record's amount as its item's kind counts it, so that a return booked against the item lessens it:
// income less expense for an income item (nKind 1), expense less income for an expense item (2), and
// without a known kind income less expense, as the totals' balance counts it. The detail's total is then
// the item's net movement, the figure the books and the totals view hold.
double RecordAmount(const Movement& movement, int nKind);
// The kind the detail counts its records by: the item's kind when one is known, else the kind filter's.
int DetailKind(int nItemKind, const CString& strKind);

// The detail view's texts: a record's amount (RecordAmount) with two decimals; the total adds the amounts
// as written.
struct DetailLine {
    CString date;
    CString code;
    CString remark;
    CString company;
    CString item;
    CString amount;
};
struct DetailView {
    std::vector<DetailLine> lines;
    CString total;
};
DetailView BuildDetailView(const std::vector<Movement>& movements, int nKind, const CString& strMoneyFormat);

// The chart: each item's income (kind 1) or expense (kind 2), at most nCount items, largest first, equal
// values in the reply's order; the values written with the money format and read back.
ChartData ChartEntries(const std::vector<ItemTotal>& items, int nKind, int nCount, const CString& strMoneyFormat);
// "收入项目统计图" or "支出项目统计图".
const char16_t* ChartTitle(int nKind);
inline constexpr const char16_t* kChartAxisTitle = u"项目";

// The print's money: the rows' type ("cfg.IsUseSymbol") and the money format.
struct PrintMoney {
    CString rowType = u"varchar";
    CString format = u"%.02f";
};
// The totals print's rows and closing values (the header is the frame's); the number of rows.
int PutTotalsPrint(const std::vector<ItemTotal>& items, const CString& strKind, const CString& strItem,
                   const PrintMoney& money, PrintVariableMap& vars);
// The detail print's rows and closing values: a record's amount as the grid shows it, by the item's kind
// (nItemKind 1 or 2) or without one by the kind filter's (DetailKind). The number of rows.
int PutDetailPrint(const std::vector<Movement>& movements, int nItemKind, const CString& strKind,
                   const CString& strItem, const PrintMoney& money, PrintVariableMap& vars);

// "收支统计表" for the totals, "收支统计_" + the item + "_明细表" for the detail.
CString ExportTitle(bool bDetail, const CString& strItem);

} // namespace accreport
