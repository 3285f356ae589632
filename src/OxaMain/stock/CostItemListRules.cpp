// The stock ledger's rules without a window.
#include "stock/CostItemListRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ShopPrintHeader.h"

#include <algorithm>
#include <cmath>

namespace ledger {

namespace {

// Turns a ledger reply into grid texts and print variables, and holds the small rules for
// stepping, dates and row counts. ReadLedger makes the Ledger that both GridRows and
// FillLedgerVariables walk through, each keeping its own running sums. Number and Amount format
// the values for both, so masked amounts look the same on screen and on paper. The functions keep
// no state between calls; what they need comes in as arguments.
CString Number(const CString& fmt, double value)
{
    CString text;
    text.Format(fmt, value);
    return text;
}

// A price or amount as the operator may see it.
CString Amount(const Formats& formats, const CString& fmt, double value)
{
    // The mask is not a number, so whoever shows it needs a text type: SetColumnTypes uses text
    // cells and FillLedgerVariables uses "varchar" when amounts are hidden.
    return formats.mayShowAmounts ? Number(fmt, value) : CString(u"***");
}

} // namespace

// A null reply gives an empty ledger with isNull still true. A reply without movements is not
// null: it has its opening balance and counts as a loaded ledger.
Ledger ReadLedger(const Json::Value& reply)
{
    Ledger ledger;
    if (reply.isNull())
        return ledger;
    ledger.isNull = false;
    ledger.initQty = JsonReal(JsonMember(reply, "init_qty"));
    ledger.initPrice = JsonReal(JsonMember(reply, "init_prc"));
    ledger.initAmount = JsonReal(JsonMember(reply, "init_amt"));
    // The reply names its columns in "flds". Each position is looked up once by name before the
    // loop, so the rows can be read by index and do not depend on a fixed column order.
    const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    auto column = [&fields](const char16_t* name) { return CMVGetJsonData::GetFieldIndex(fields, name); };
    const int date = column(u"opt_on"), company = column(u"company_name"), type = column(u"tye");
    const int inQty = column(u"in_qty"), inPrice = column(u"in_prc"), inAmount = column(u"in_amt");
    const int outQty = column(u"out_qty"), costPrice = column(u"cost_prc"), costAmount = column(u"cost_amt");
    const int lastQty = column(u"last_qty"), lastPrice = column(u"last_prc"), lastAmount = column(u"last_amt");
    for (const Json::Value& row : ReplyRows(reply)) {
        Movement m;
        m.type = JsonInt(RowCell(row, type));
        m.date = JsonText(RowCell(row, date));
        m.company = JsonText(RowCell(row, company));
        m.inQty = JsonReal(RowCell(row, inQty));
        m.inPrice = JsonReal(RowCell(row, inPrice));
        m.inAmount = JsonReal(RowCell(row, inAmount));
        m.outQty = JsonReal(RowCell(row, outQty));
        m.costPrice = JsonReal(RowCell(row, costPrice));
        m.costAmount = JsonReal(RowCell(row, costAmount));
        m.lastQty = JsonReal(RowCell(row, lastQty));
        m.lastPrice = JsonReal(RowCell(row, lastPrice));
        m.lastAmount = JsonReal(RowCell(row, lastAmount));
        ledger.movements.push_back(m);
    }
    return ledger;
}

CString KindText(int nType, const CString& strPrevious)
{
    switch (nType) {
    case 1:
        return u"期初";
    case 2:
        return u"进货";
    case 3:
        return u"出货";
    default:
        // With types 2, 0, 3 in a row the kinds are "进货", "进货", "出货": the unknown type repeats the
        // line before.
        return strPrevious;
    }
}

std::vector<RowTexts> GridRows(const Ledger& ledger, const Formats& formats)
{
    // Row 0 is reserved for the totals now and filled at the end, when the sums are known.
    std::vector<RowTexts> rows(1);
    double inQty = 0, inAmount = 0, outQty = 0, outAmount = 0;
    if (!ledger.isNull) {
        RowTexts opening;
        opening[COL_KIND] = u"期初";
        opening[COL_LAST_QTY] = Number(formats.count, ledger.initQty);
        // A balance of nothing has no unit cost, whatever the service says.
        const double price = std::fabs(ledger.initQty) < 0.000001 ? 0.0 : ledger.initPrice;
        opening[COL_LAST_PRICE] = Amount(formats, formats.price, price);
        opening[COL_LAST_AMOUNT] = Amount(formats, formats.money, ledger.initAmount);
        rows.push_back(opening);
        CString kind;
        for (const Movement& m : ledger.movements) {
            // The previous kind is passed back in, so kind must live outside the loop.
            kind = KindText(m.type, kind);
            RowTexts line;
            line[COL_KIND] = kind;
            line[COL_DATE] = m.date;
            line[COL_COMPANY] = m.company;
            // The branch follows the kind text, so a line that inherited "进货" is treated as a
            // purchase. Any other kind fills the outgoing columns.
            if (kind.Find(u"进货") >= 0) {
                // A quantity of 0 leaves the quantity and amount cells empty and keeps the amount
                // out of the sum; the price is written all the same.
                if (m.inQty != 0) {
                    line[COL_IN_QTY] = Number(formats.count, m.inQty);
                    line[COL_IN_AMOUNT] = Amount(formats, formats.money, m.inAmount);
                    inQty += m.inQty;
                    inAmount += m.inAmount;
                }
                line[COL_IN_PRICE] = Amount(formats, formats.price, m.inPrice);
            } else {
                if (m.outQty != 0) {
                    line[COL_OUT_QTY] = Number(formats.count, m.outQty);
                    line[COL_OUT_AMOUNT] = Amount(formats, formats.money, m.costAmount);
                    outQty += m.outQty;
                    outAmount += m.costAmount;
                }
                line[COL_OUT_PRICE] = Amount(formats, formats.price, m.costPrice);
            }
            line[COL_LAST_QTY] = Number(formats.count, m.lastQty);
            line[COL_LAST_PRICE] = Amount(formats, formats.price, m.lastPrice);
            line[COL_LAST_AMOUNT] = Amount(formats, formats.money, m.lastAmount);
            rows.push_back(line);
        }
    }
    // This reference may be taken only after the last push_back, since growing the vector can move
    // its elements.
    RowTexts& totals = rows.front();
    totals[COL_ROW] = u"合计";
    totals[COL_IN_QTY] = Number(formats.count, inQty);
    totals[COL_IN_AMOUNT] = Amount(formats, formats.money, inAmount);
    totals[COL_OUT_QTY] = Number(formats.count, outQty);
    totals[COL_OUT_AMOUNT] = Amount(formats, formats.money, outAmount);
    // The closing quantity is worked out from the sums: an opening of 10 with 5 in and 3 out gives
    // 12. The price columns of the totals row stay empty.
    totals[COL_LAST_QTY] = Number(formats.count, ledger.initQty + inQty - outQty);
    // The closing amount is the last balance, not a sum.
    totals[COL_LAST_AMOUNT] =
        rows.size() > 1 ? rows.back()[COL_LAST_AMOUNT] : Amount(formats, formats.money, ledger.initAmount);
    return rows;
}

// With ids 4, 7, 9 a step of -1 from 7 gives 4, a step of 1 from 9 stays at 9, and an unlisted 5
// gives 9 for either step. A repeated id is found at its first place.
int SteppedId(const std::vector<int>& ids, int nCurrent, int nStep)
{
    if (ids.empty())
        return nCurrent;
    const auto found = std::find(ids.begin(), ids.end(), nCurrent);
    if (found == ids.end())
        return ids.back();
    // The position is signed so that a step back from index 0 gives -1 and is caught below,
    // instead of wrapping to a huge value.
    const long at = static_cast<long>(found - ids.begin()) + nStep;
    if (at < 0 || at >= static_cast<long>(ids.size()))
        return nCurrent;
    return ids[static_cast<std::size_t>(at)];
}

// Only the two ends are compared. An id that is not in the list enables both buttons, and a list
// holding just the current id disables both.
ProductButtons ButtonsFor(const std::vector<int>& ids, int nCurrent)
{
    if (ids.empty())
        return {};
    return {ids.front() != nCurrent, ids.back() != nCurrent};
}

void RepairFrom(CTime& from, const CTime& to, const CTime& now)
{
    // The negative time is replaced first, because the current time may itself lie after the end
    // and must then still be cut back to it.
    if (from.GetTime() < 0)
        from = now;
    if (from > to)
        from = to;
}

// Mirrors RepairFrom: a current time before the start is raised to the start.
void RepairTo(CTime& to, const CTime& from, const CTime& now)
{
    if (to.GetTime() < 0)
        to = now;
    if (to < from)
        to = from;
}

RowFit FitRows(int nPageHeight, long nGridRows)
{
    RowFit fit;
    // A height of 600 gives 435 / 23 = 18, plus 1 is 19 rows. A height of 400 gives 11, which is
    // raised to 15.
    fit.minRows = std::max((nPageHeight - 165) / 23 + 1, 15);
    // With 19 fitting rows a grid of 40 shows 20, while a grid of 19 stays at 19. At the minimum
    // of 15 no row is added.
    fit.visibleRows = fit.minRows < nGridRows && fit.minRows > 15 ? fit.minRows + 1 : fit.minRows;
    return fit;
}

// Fills vars for the print form. Row key "-1" holds the values that occur once, the header and the
// sums; keys "1", "2" and so on hold the detail lines.
int FillLedgerVariables(const Json::Value& shop, const CString& strFrom, const CString& strTo,
                        const CString& strProductName, const Ledger& ledger, const PrintFormats& formats,
                        PrintVariableMap& vars)
{
    const Formats& numbers = formats.numbers;
    const bool mayShow = numbers.mayShowAmounts;
    // The number types need real numbers, so hidden amounts fall back to "varchar". The line types
    // also depend on useSymbol, while the sums' type depends on the right alone.
    const CString priceType = mayShow && formats.useSymbol ? u"varPricefloat" : u"varchar";
    const CString moneyType = mayShow && formats.useSymbol ? u"varMoneyfloat" : u"varchar";
    const CString sumMoneyType = mayShow ? u"varMoneyfloat" : u"varchar";
    auto put = [&vars](const CString& row, const char16_t* name, const CString& value, const CString& type) {
        CMVGetJsonData::SetPrintVariable(row, name, value, type, vars);
    };
    auto count = [&](const CString& row, const char16_t* name, double value) {
        put(row, name, Number(numbers.count, value), u"varCountfloat");
    };
    auto price = [&](const CString& row, const char16_t* name, double value) {
        put(row, name, Amount(numbers, numbers.price, value), priceType);
    };
    auto money = [&](const CString& row, const char16_t* name, double value, const CString& type) {
        put(row, name, Amount(numbers, numbers.money, value), type);
    };
    PutShopPrintHeader(shop, vars);
    put(u"-1", u"BillSdt", strFrom, u"varchar");
    put(u"-1", u"BillEdt", strTo, u"varchar");
    put(u"-1", u"ProductName", strProductName, u"varchar");
    // The shop header, period and product name are already in vars here, so a form without lines
    // still has them.
    if (ledger.isNull)
        return 0;

    put(u"1", u"RowNo", u"1", u"varchar");
    put(u"1", u"BillType", u"期初", u"varchar");
    count(u"1", u"LastCount", ledger.initQty);
    money(u"1", u"LastAmount", ledger.initAmount, moneyType);
    price(u"1", u"LastPrice", ledger.initPrice);
    int lines = 1;
    double inQty = 0, inAmount = 0, outQty = 0, outAmount = 0;
    // Starting from the opening balance makes it the closing one too when there are no movements.
    double lastQty = ledger.initQty, lastAmount = ledger.initAmount;
    CString kind;
    for (const Movement& m : ledger.movements) {
        ++lines;
        CString row;
        row.Format(u"%d", lines);
        // Another type keeps the kind of the line before, as in KindText, except that type 1 is
        // not given its own text here.
        if (m.type == 2)
            kind = u"进货";
        else if (m.type == 3)
            kind = u"出货";
        put(row, u"RowNo", row, u"varchar");
        put(row, u"BillType", kind, u"varchar");
        // Here the type itself decides, not the kind text as in GridRows: a line of another type
        // gets neither in nor out values and adds to no sum, but still prints its balance.
        if (m.type == 2) {
            price(row, u"InPrice", m.inPrice);
            money(row, u"InAmount", m.inAmount, moneyType);
            count(row, u"InCount", m.inQty);
            inQty += m.inQty;
            inAmount += m.inAmount;
        } else if (m.type == 3) {
            price(row, u"OutPrice", m.costPrice);
            money(row, u"OutAmount", m.costAmount, moneyType);
            count(row, u"OutCount", m.outQty);
            outQty += m.outQty;
            outAmount += m.costAmount;
        }
        put(row, u"BillDate", m.date, u"varchar");
        put(row, u"CompanyName", m.company, u"varchar");
        money(row, u"LastAmount", m.lastAmount, moneyType);
        price(row, u"LastPrice", m.lastPrice);
        count(row, u"LastCount", m.lastQty);
        // Overwritten by every movement, so after the loop these hold the balance of the last
        // line, which becomes the closing balance.
        lastQty = m.lastQty;
        lastAmount = m.lastAmount;
    }
    // Written after the loop because the sums are complete only then.
    money(u"-1", u"SumInAmount", inAmount, sumMoneyType);
    count(u"-1", u"SumInCount", inQty);
    money(u"-1", u"SumOutAmount", outAmount, sumMoneyType);
    count(u"-1", u"SumOutCount", outQty);
    money(u"-1", u"SumLastAmount", lastAmount, sumMoneyType);
    count(u"-1", u"SumLastCount", lastQty);
    return lines;
}

} // namespace ledger
