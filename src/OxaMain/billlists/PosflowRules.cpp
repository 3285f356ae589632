// The payment-flow report's rules without a window.
#include "billlists/PosflowRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/PeriodBounds.h"
#include "framework/Utils.h"
#include "host/CloudEngine.h"

#include <MVBLL/SysBLL.h>

#include <cmath>

namespace posflow {

namespace {

// The key and field arrays run in parallel with the grid's columns. Index 3, for example, reads
// "sale_code" from the reply and prints as "BillCode", so a change of order must be made in all of
// them.
const char* const kTextKeys[6] = {"time_end", "transaction_id", "mch_id", "sale_code", "pay_type_name", "trade_src"};
const char* const kAmountKeys[3] = {"pay_amt", "charge_amt", "account_amt"};
const char* const kTotalKeys[3] = {"pay_amt_sum", "charge_amt_sum", "account_amt_sum"};

const char16_t* const kTextFields[6] = {u"TradeDate", u"FlowNo", u"DevCode", u"BillCode", u"TradeType", u"TradeSrc"};
const char16_t* const kAmountFields[3] = {u"TradeAmt", u"TradeCharge", u"AcctAmt"};
const char16_t* const kSumFields[3] = {u"SumTradeAmt", u"SumTradeCharge", u"SumAcctAmt"};

} // namespace

// The page size sent is the constant PageCount divides by; the two must stay the same for the page
// numbers to fit the engine's pages.
CString PageRequest(const PageQuery& query)
{
    return host::CloudEngineRequest(kRequestSub, kRequestVersion,
                                     {{"mvusr", query.account},
                                      {"mvtoken", query.token},
                                      {"guid", query.shopGuid},
                                      {"search_item", query.search},
                                      {"from_on", query.firstDay},
                                      {"to_on", query.lastDay},
                                      {"flag", 1},
                                      {"page_num", query.page},
                                      {"page_size", kPageSize}});
}

CString DayText(const CTime& day)
{
    CString text = CSysBLL().CTime2CString(day);
    // 2024-03-05 becomes 20240305.
    text.Remove(u'-');
    return text;
}

int PageCount(int nRowCount)
{
    if (nRowCount <= 0)
        return 0;
    // The division is done in double, as an integer one would drop the part page: 101 rows give
    // 2.02 and so 3 pages.
    return static_cast<int>(std::ceil(static_cast<double>(nRowCount) / kPageSize));
}

CString PageInfo(int nRowCount)
{
    CString text;
    text.Format(u"总%d条，共%d页", nRowCount, PageCount(nRowCount));
    return text;
}

// The result is at least 1 for each action, also when the box holds 0. Previous on page 1 stays
// there, Next from 0 gives 1, and Last with 120 rows gives 3.
int PageFor(PageAction action, int nBoxPage, int nRowCount)
{
    switch (action) {
    case PageAction::Query:
        return nBoxPage > 0 ? nBoxPage : 1;
    case PageAction::First:
        return 1;
    case PageAction::Previous:
        return nBoxPage - 1 > 1 ? nBoxPage - 1 : 1;
    case PageAction::Next:
        return nBoxPage + 1 > 1 ? nBoxPage + 1 : 1;
    case PageAction::Last:
        return PageCount(nRowCount) > 0 ? PageCount(nRowCount) : 1;
    }
    return 1;
}

CString TradeDate(const CString& strTimeEnd)
{
    // Only the length is tested, which keeps the Mid calls within the text; the characters are not
    // checked for being digits. 20240305143015 becomes 2024/03/05 14:30:15.
    if (strTimeEnd.GetLength() != 14)
        return strTimeEnd;
    CString text;
    text.Format(u"%s/%s/%s %s:%s:%s", strTimeEnd.Mid(0, 4).GetString(), strTimeEnd.Mid(4, 2).GetString(),
                strTimeEnd.Mid(6, 2).GetString(), strTimeEnd.Mid(8, 2).GetString(), strTimeEnd.Mid(10, 2).GetString(),
                strTimeEnd.Mid(12, 2).GetString());
    return text;
}

std::vector<Payment> Payments(const Json::Value& reply)
{
    std::vector<Payment> out;
    const Json::Value& data = JsonMember(reply, "data");
    // A reply without a list, such as an error reply, gives an empty result instead of being
    // walked as an array.
    if (!data.isArray())
        return out;
    out.reserve(data.size());
    for (const Json::Value& item : data) {
        Payment payment;
        for (int i = 0; i < 6; ++i)
            payment.texts[i] = JsonText(JsonMember(item, kTextKeys[i]));
        // Index 0 is "time_end", the one text that is reshaped; the other five stay as they were
        // read.
        payment.texts[0] = TradeDate(payment.texts[0]);
        for (int i = 0; i < 3; ++i)
            payment.amounts[i] = JsonReal(JsonMember(item, kAmountKeys[i]));
        out.push_back(std::move(payment));
    }
    return out;
}

std::array<double, 3> Totals(const Json::Value& reply)
{
    std::array<double, 3> totals{};
    for (int i = 0; i < 3; ++i)
        totals[i] = JsonReal(JsonMember(reply, kTotalKeys[i]));
    return totals;
}

// Both fields must agree: an "rst" of 1 with an "errcode" other than 0 still counts as a failure.
bool Succeeded(const Json::Value& reply)
{
    return JsonInt(JsonMember(reply, "rst")) == 1 && JsonInt(JsonMember(reply, "errcode")) == 0;
}

// With 51 rows, Down on 51 gives 52 and wraps to 1, and Up on 1 gives 0 and wraps to 51. A grid
// without rows answers 1.
long WrapRow(long nRow, long nLastRow, int nDelta)
{
    if (nLastRow < 1)
        return 1;
    const long next = nRow + nDelta;
    if (next > nLastRow)
        return 1;
    if (next < 1)
        return nLastRow;
    return next;
}

CTime CorrectFirstDay(CTime first, const CTime& last, const CTime& now)
{
    // The changed day is passed first and the other end of the period second, here and in
    // CorrectLastDay.
    return periodbounds::BoundStart(first, last, now);
}

CTime CorrectLastDay(CTime last, const CTime& first, const CTime& now)
{
    return periodbounds::BoundEnd(last, first, now);
}

std::array<double, 3> Sums(const std::vector<TradeRow>& trades)
{
    // Starts at zero, so an empty list gives three zeros. The amounts are added unrounded and
    // refunds, being negative, lower the sum.
    std::array<double, 3> sums{};
    for (const TradeRow& trade : trades)
        for (int i = 0; i < 3; ++i)
            sums[i] += trade.amounts[i];
    return sums;
}

void PrintVariables(const Json::Value& shop, const CString& strFirst, const CString& strLast,
                    const std::vector<TradeRow>& trades, const CString& strPriceFormat, int nMoneyDecimals,
                    PrintVariableMap& vars)
{
    // Without a shop object only the three store variables are left out; the period, the rows and
    // the sums are still written.
    if (shop.isObject()) {
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreName", JsonText(JsonMember(shop, "name")), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreAddr", JsonText(JsonMember(shop, "addr")), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreLink", JsonText(JsonMember(shop, "contact")), u"varchar", vars);
    }
    // The key "-1" marks values that belong to the whole report, while the trades use "1", "2" and
    // so on.
    CMVGetJsonData::SetPrintVariable(u"-1", u"AccountSdt", strFirst, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"AccountEdt", strLast, u"varchar", vars);
    int n = 0;
    for (const TradeRow& trade : trades) {
        ++n;
        CString strRow;
        strRow.Format(u"%d", n);
        CMVGetJsonData::SetPrintVariable(strRow, u"RowNo", strRow, u"varchar", vars);
        for (int i = 0; i < 6; ++i)
            CMVGetJsonData::SetPrintVariable(strRow, kTextFields[i], trade.texts[i], u"varchar", vars);
        for (int i = 0; i < 3; ++i)
            CMVGetJsonData::SetPrintVariable(strRow, kAmountFields[i],
                                             CUtils::FormatNumber(trade.amounts[i], nMoneyDecimals), u"varMoneyfloat",
                                             vars);
    }
    // Written even when there are no trades, so the sum fields then show a formatted zero.
    const std::array<double, 3> sums = Sums(trades);
    for (int i = 0; i < 3; ++i) {
        CString strSum;
        strSum.Format(strPriceFormat, sums[i]);
        CMVGetJsonData::SetPrintVariable(u"-1", kSumFields[i], strSum, u"varMoneyfloat", vars);
    }
}

} // namespace posflow
