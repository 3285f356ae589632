/*
 * Recalculates a bill line from plain numbers, with one function for each kind of edit, and hands
 * back texts for just the cells that should change. SumLines then adds up the lines and can
 * propose corrected prices and amounts, and the header functions derive due, paid and rate from
 * the total. The functions share no state; bill kind, decimals and discount option arrive as
 * arguments.
 */
#include "billentry/BillLines.h"

#include "billentry/BillProductRules.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <cmath>

namespace billlines {

namespace {

constexpr double kQtyEpsilon = 1e-6;
constexpr double kPriceEpsilon = 1e-7;

// Lets a missing ratio act as 1, so that base values equal the line's own and no division by zero
// occurs.
double OneIfZero(double dValue)
{
    return dValue == 0 ? 1.0 : dValue;
}

bool IsOne(double dValue)
{
    return std::fabs(dValue - 1.0) < 1e-9;
}

double TextValue(const CString& strText)
{
    return strText.IsEmpty() ? 0.0 : wcstod(strText, nullptr);
}

} // namespace

CString Fmt(double dValue, int nDecimals)
{
    return CUtils::FormatNumber(dValue, nDecimals);
}

// Rounds by way of the formatted text, so calculations use exactly the number the cell displays.
double Round(double dValue, int nDecimals)
{
    return TextValue(Fmt(dValue, nDecimals));
}

// Quantity 3, list price 10, rate 80 and ratio 12 give price 8, amount 24, base quantity 36 and,
// at two decimals, base price 0.67. The amount comes from the unrounded price, so it can differ
// slightly from quantity times the price shown.
LineTexts FromListPrice(const LineNumbers& line, const LineRules& rules)
{
    const Decimals& dec = rules.dec;
    LineTexts out;
    double q = Round(line.dQty, dec.nCount);
    const double o = Round(line.dListPrice, dec.nPrice);
    const double k = line.dRatePercent / 100;
    // Only a positive quantity is turned, so recalculating a return line does not flip it back.
    if (rules.bReturn && q > kQtyEpsilon)
        q = -q;
    out.qty = Fmt(q, dec.nCount);
    const double r = OneIfZero(Round(line.dRatio, dec.nPrice));
    out.baseQty = Fmt(q * r, dec.nCount);
    out.basePrice = Fmt(o * k / r, dec.nPrice);
    out.price = Fmt(o * k, dec.nPrice);
    out.amount = Fmt(q * o * k, dec.nPrice);
    return out;
}

LineTexts FromQtyOrPrice(const LineNumbers& line, const LineRules& rules)
{
    const Decimals& dec = rules.dec;
    LineTexts out;
    double q = Round(line.dQty, dec.nCount);
    const double d = Round(line.dPrice, dec.nPrice);
    if (rules.bReturn && q > kQtyEpsilon)
        q = -q;
    out.qty = Fmt(q, dec.nCount);
    const double r = OneIfZero(Round(line.dRatio, dec.nPrice));
    out.baseQty = Fmt(q * r, dec.nCount);
    out.basePrice = Fmt(d / r, dec.nPrice);
    const double o = line.dListPrice;
    const double k = line.dRatePercent / 100;
    // Testing for a zero list price here also protects the division in the other branch. With
    // per-line discounts on, a rate of 100 does not lead here: the list price stays and the new
    // price becomes a rate, so 15 against a list price of 20 gives 75.
    if (o == 0 || (!rules.bEachDiscount && IsOne(k))) {
        // The list price follows the price. It is not taken from the old
        // amount: that still belongs to the quantity or price before the edit.
        out.ratePercent = Fmt(100, 6);
        out.listPrice = Fmt(d, dec.nPrice);
        out.price = Fmt(d, dec.nPrice);
    } else {
        out.ratePercent = Fmt(d / o * 100, 6);
    }
    out.amount = Fmt(q * d, dec.nPrice);
    return out;
}

LineTexts FromAmount(const LineNumbers& line, const LineRules& rules)
{
    const Decimals& dec = rules.dec;
    LineTexts out;
    double q = Round(line.dQty, dec.nCount);
    double a = Round(line.dAmount, dec.nPrice);
    const double r = OneIfZero(line.dRatio);
    // A return forces the amount negative. Otherwise the quantity takes the amount's sign so that
    // the price comes out positive: amount 30 with quantity -2 gives quantity 2 and price 15.
    if (rules.bReturn) {
        if (a > 0)
            a = -a;
    } else if ((a < 0 && q > 0) || (a > 0 && q < 0)) {
        q = -q;
    }
    out.qty = Fmt(q, dec.nCount);
    out.baseQty = Fmt(q * r, dec.nCount);
    out.amount = Fmt(a, dec.nPrice);
    double d = 0;
    double basePrice = 0;
    // With a zero quantity no price can be derived: price and base price become 0, and the rate is
    // left unset so its cell stays.
    if (std::fabs(q) >= kQtyEpsilon) {
        d = a / q;
        basePrice = d / r;
        if (line.dListPrice != 0)
            out.ratePercent = Fmt(d / line.dListPrice * 100, 4);
    }
    out.basePrice = Fmt(basePrice, dec.nPrice);
    out.price = Fmt(d, dec.nPrice);
    return out;
}

LineTexts LeaveAmount(const LineNumbers& line, const LineRules& rules, bool* pZeroQty)
{
    const Decimals& dec = rules.dec;
    LineTexts out;
    // An empty or zero rate counts as 100 percent when the list price is decided below.
    const double k = OneIfZero(line.dRatePercent / 100);
    const bool bZeroQty = std::fabs(line.dQty) < kQtyEpsilon;
    if (pZeroQty)
        *pZeroQty = bZeroQty;
    // Only the amount is reset here; the other cells keep their contents. The caller can learn of
    // this case through pZeroQty, which may be null.
    if (bZeroQty) {
        out.amount = Fmt(0, dec.nPrice);
        return out;
    }
    double q = Round(line.dQty, dec.nCount);
    double a = Round(line.dAmount, dec.nPrice);
    const double r = OneIfZero(Round(OneIfZero(line.dRatio), dec.nPrice));
    if (rules.bReturn) {
        if (a > 0)
            a = -a;
    } else if (a < 0 && q > 0) {
        q = -q;
        out.qty = Fmt(q, dec.nCount);
        out.baseQty = Fmt(q * r, dec.nCount);
    }
    out.amount = Fmt(a, dec.nPrice);
    // Tested again because rounding can produce a zero that the first test let through: 0.001 at
    // two decimals is 0.
    const double d = std::fabs(q) < kQtyEpsilon ? 0.0 : a / q;
    const double basePrice = d / r;
    if (line.dListPrice == 0 || (!rules.bEachDiscount && IsOne(k))) {
        out.ratePercent = Fmt(100, 6);
        out.listPrice = Fmt(d, dec.nPrice);
    }
    out.basePrice = Fmt(basePrice, dec.nPrice);
    out.price = Fmt(d, dec.nPrice);
    return out;
}

// Rounds both factors first and formats with the money decimals, whereas the line recalculations
// format amounts with the price decimals.
CString KeyAmount(double dQty, double dPrice, const Decimals& dec)
{
    return Fmt(Round(dQty, dec.nCount) * Round(dPrice, dec.nPrice), dec.nMoney);
}

// Turns quantity, base quantity and amount together, so the price they imply keeps its sign. The
// result says whether anything changed.
bool ApplyReturnSign(SignedLine& line, bool bReturn)
{
    if (!bReturn || line.dQty <= kQtyEpsilon)
        return false;
    line.dQty = -line.dQty;
    line.dBaseQty = -line.dBaseQty;
    line.dAmount = -line.dAmount;
    return true;
}

Totals SumLines(const std::vector<TotalsLine>& lines, bool bFixPrices, const Decimals& dec)
{
    Totals totals;
    // One entry per line, unnamed ones included, so that a fix has the same index as its line.
    totals.fixes.resize(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TotalsLine& line = lines[i];
        if (!line.bNamed)
            continue;
        totals.dBaseQty += Round(line.dBaseQty, dec.nCount);
        const double q = Round(line.dQty, dec.nCount);
        totals.dQty += q;
        double a = Round(line.dAmount, dec.nPrice);
        if (bFixPrices && q != 0) {
            double x = Round(line.dPrice, dec.nPrice);
            // A line without a rate counts as 100 percent.
            const double k = line.ratePercent ? *line.ratePercent / 100 : 1.0;
            // A line without a list price keeps its price: list price × rate
            // would be 0 and wipe it out.
            if (std::fabs(line.dListPrice) >= kPriceEpsilon) {
                const double dNewPrice = Round(line.dListPrice * k, dec.nPrice);
                // Compared as formatted texts, so differences too small to be shown cause no fix.
                if (Fmt(dNewPrice, dec.nPrice) != Fmt(x, dec.nPrice)) {
                    totals.fixes[i].price = Fmt(dNewPrice, dec.nPrice);
                    x = dNewPrice;
                }
            }
            // Compares the implied price instead of the amount, which spares amounts that differ
            // only by rounding: 10 for quantity 3 at price 3.33 stays 10, since 10 / 3 also shows
            // as 3.33, and is not changed to 9.99.
            if (Fmt(a / q, dec.nPrice) != Fmt(x, dec.nPrice)) {
                a = Round(q * x, dec.nPrice);
                totals.fixes[i].amount = Fmt(a, dec.nPrice);
            }
        }
        totals.dAmount += a;
    }
    return totals;
}

HeaderAfterTotal HeaderForTotal(const CString& strNewTotal, const CString& strRateText, bool bWalkIn)
{
    HeaderAfterTotal header;
    // Only an empty rate or the exact text "100" passes the total on unchanged. Any other text is
    // multiplied in: total 200 at rate 90 gives a due of 180, always with two decimals.
    if (strRateText.IsEmpty() || strRateText == u"100") {
        header.rate = CString(u"100.0000");
        header.due = strNewTotal;
    } else {
        header.due = Fmt(TextValue(strNewTotal) * TextValue(strRateText) * 0.01, 2);
    }
    // A walk-in customer pays the full due at once; for others the paid amount starts at 0.
    header.paid = bWalkIn ? header.due : CString(u"0");
    header.bCashAccount = bWalkIn;
    return header;
}

HeaderAfterTotal HeaderForKeptPaid(const CString& strNewTotal, const CString& strRateText,
                                   const CString& strKeptPaid)
{
    // Passing false leaves the cash account off, and the 0 it puts into paid is replaced by the
    // kept amount, limited to the new due.
    HeaderAfterTotal header = HeaderForTotal(strNewTotal, strRateText, false);
    header.paid = PaidWithinDue(strKeptPaid, header.due);
    return header;
}

// Limits the paid amount to the due, on the due's side of zero. With a due of 100, 80 stays, 120
// becomes 100 and -20 becomes 0; with a due of -50, -80 becomes -50. An amount within the limit is
// returned with its text untouched.
CString PaidWithinDue(const CString& strPaid, const CString& strDue)
{
    const double paid = TextValue(strPaid);
    const double due = TextValue(strDue);
    if (paid == 0 || ((paid > 0) == (due > 0) && std::fabs(paid) <= std::fabs(due) + kPriceEpsilon))
        return strPaid;
    if (due == 0 || (paid > 0) != (due > 0))
        return CString(u"0");
    return strDue;
}

bool PaidTyped(const CString& strNow, const CString& strScreenWrote)
{
    // Compares values, not texts, so "5" and "5.00" do not count as typed over.
    return std::fabs(TextValue(strNow) - TextValue(strScreenWrote)) > kPriceEpsilon;
}

CString DueFromRate(double dTotal, const CString& strRateText, int nMoneyDecimals)
{
    return Fmt(dTotal * (TextValue(strRateText) / 100), nMoneyDecimals);
}

CString RateFromDue(double dTotal, double dDue)
{
    // A total near zero gives 100 percent instead of a division by zero. The tiny factors here and
    // in the next line practically cancel out: due 180 of total 200 gives 90.0000.
    const double rate = std::fabs(dTotal) < 1e-6 ? 1.0 : dDue / (dTotal * 1.00000001);
    return Fmt(rate * 100.000001, 4);
}

bool IsWalkInPartner(const CString& strPartner, const CString& strPrompt, const CString& strMode)
{
    using namespace billrules;
    // A blank name or the untouched prompt counts as walk-in in every mode. The fixed names count
    // only in their own mode, or in either when no mode is given.
    if (strPartner.IsEmpty() || strPartner == strPrompt)
        return true;
    const bool bSaleName = strPartner == kRetailCustomer || strPartner == kWholesaleCustomer;
    const bool bPurchaseName = strPartner == kCasualSupplier;
    if (strMode.IsEmpty())
        return bSaleName || bPurchaseName;
    if (strMode == u"销售")
        return bSaleName;
    if (strMode == u"进货")
        return bPurchaseName;
    return false;
}

bool SellsBelowPurchasePrice(double dInPrice, double dPrice, bool bZeroPriceCounts)
{
    // A price of exactly 0 is reported only if the caller asks for it. Equal prices are not below:
    // 10 against 10 gives false.
    if (!bZeroPriceCounts && dPrice == 0)
        return false;
    return dInPrice > dPrice;
}

} // namespace billlines
