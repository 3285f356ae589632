// The payment-flow report's rules without a window: the engine request of one
// page, the paging, the trade date, the payments of a reply and the print
// variables of the rows a page shows.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

#include <array>
#include <vector>

namespace posflow {

inline constexpr int kPageSize = 50;
inline constexpr int kRequestSub = 73;
inline constexpr int kRequestVersion = 1;

// What the request says of the session and the selection.
struct PageQuery {
    CString account;
    CString token;
    CString shopGuid;
    CString search;
    CString firstDay; // yyyymmdd
    CString lastDay;  // yyyymmdd
    int page = 1;
};

// The engine envelope of one page (sub 73, version 1), written by the JSON writer.
CString PageRequest(const PageQuery& query);

// "%d-%02d-%02d" with the "-" removed.
CString DayText(const CTime& day);

// ceil(rows / 50); 0 for no rows.
int PageCount(int nRowCount);
// "总%d条，共%d页".
CString PageInfo(int nRowCount);
// What the page information says when the engine cannot be reached; short enough
// for the label's 123 pixels.
inline constexpr const char16_t* kUnavailable = u"无法连接云端";

enum class PageAction { Query, First, Previous, Next, Last };
// The page a handler asks for, from the number in the page box (0 for none).
int PageFor(PageAction action, int nBoxPage, int nRowCount);

// yyyymmddhhmmss as "yyyy/mm/dd hh:mm:ss"; any other length as it came.
CString TradeDate(const CString& strTimeEnd);

// The six text columns and three amounts of one payment, in the grid's order.
struct Payment {
    std::array<CString, 6> texts;
    std::array<double, 3> amounts{};
};
// The payments of a reply's "data", in order; none when it is no array. An
// element that is no object reads as an empty payment.
std::vector<Payment> Payments(const Json::Value& reply);
// "pay_amt_sum", "charge_amt_sum", "account_amt_sum".
std::array<double, 3> Totals(const Json::Value& reply);
// "rst" 1 and "errcode" 0.
bool Succeeded(const Json::Value& reply);

// The row that Down (delta 1) or Up (-1) makes active: rows 1 to nLastRow wrap.
long WrapRow(long nRow, long nLastRow, int nDelta);

// The first day after a change by hand: before the time value 0 it becomes
// now; a year before 2000 becomes 1999-12-31; after the last day the last day.
CTime CorrectFirstDay(CTime first, const CTime& last, const CTime& now);
// The last day after a change by hand: before 0 it becomes now; before the
// first day the first day.
CTime CorrectLastDay(CTime last, const CTime& first, const CTime& now);

// One trade as the print and the export read it from the grid.
struct TradeRow {
    std::array<CString, 6> texts; // columns 1 to 6
    std::array<double, 3> amounts{};
};

// The print variables: the shop (when its record is an object), the period,
// one set per trade numbered from 1 and the three sums in the price format.
void PrintVariables(const Json::Value& shop, const CString& strFirst, const CString& strLast,
                    const std::vector<TradeRow>& trades, const CString& strPriceFormat, int nMoneyDecimals,
                    PrintVariableMap& vars);

// The sums of the trades' three amounts.
std::array<double, 3> Sums(const std::vector<TradeRow>& trades);

} // namespace posflow
