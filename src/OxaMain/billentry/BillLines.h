// The arithmetic of the bill lines and of the bill header over plain values:
// what a line's cells become when one of them was edited, the totals row,
// the due amount and the whole-bill rate, the return sign and the purchase-
// price comparison. The screen reads the cells, calls these and writes the
// texts back; tests call them without windows. Every rounding goes through
// CUtils::FormatNumber, so a value rounds exactly as it will show.
#pragma once

#include <platform/CString.h>

#include <optional>
#include <vector>

namespace billlines {

// The decimals of the main window's options: counts, prices, money.
struct Decimals {
    int nCount = 2;
    int nPrice = 2;
    int nMoney = 2;
};

// The text of dValue with nDecimals decimals, and that text read back.
CString Fmt(double dValue, int nDecimals);
double Round(double dValue, int nDecimals);

// The numbers of one line as its cells hold them (0 for an empty cell).
struct LineNumbers {
    double dQty = 0;         // 数量
    double dListPrice = 0;   // 原价
    double dRatePercent = 0; // 折扣率(%)
    double dPrice = 0;       // 折后价
    double dAmount = 0;      // 金额
    double dRatio = 0;       // 换算率
};

struct LineRules {
    Decimals dec;
    bool bReturn = false;       // bill kind "2"
    bool bEachDiscount = false; // per-line discount columns in use
};

// The cell texts a recalculation writes; a cell left empty here keeps its text.
struct LineTexts {
    std::optional<CString> qty, baseQty, basePrice, listPrice, ratePercent, price, amount;
};

// 原价 or 折扣率 edited: the price follows the list price and the rate.
LineTexts FromListPrice(const LineNumbers& line, const LineRules& rules);
// 数量 or 折后价 edited: the amount follows quantity × price; without a list
// price (or without per-line discounts and at 100 %) the list price follows the price.
LineTexts FromQtyOrPrice(const LineNumbers& line, const LineRules& rules);
// 金额 edited: the price is given back as amount ÷ quantity.
LineTexts FromAmount(const LineNumbers& line, const LineRules& rules);
// Leaving an edited 金额. *pZeroQty: the quantity is 0, only the amount is
// reset (to 0) and nothing else of the line changes.
LineTexts LeaveAmount(const LineNumbers& line, const LineRules& rules, bool* pZeroQty);
// The amount the key handler writes while 数量 or 折后价 is typed.
CString KeyAmount(double dQty, double dPrice, const Decimals& dec);

// A line on a return bill: a positive quantity turns the quantity, the base
// quantity and the amount negative. Answers whether it changed anything.
struct SignedLine {
    double dQty = 0;
    double dBaseQty = 0;
    double dAmount = 0;
};
bool ApplyReturnSign(SignedLine& line, bool bReturn);

// ---- the totals row ----
struct TotalsLine {
    bool bNamed = false; // 品名规格 not blank
    double dBaseQty = 0;
    double dQty = 0;
    double dListPrice = 0;
    std::optional<double> ratePercent; // none: the cell holds no number
    double dPrice = 0;
    double dAmount = 0;
};
struct TotalsFix {
    std::optional<CString> price, amount; // texts the line takes (fixPrices only)
};
struct Totals {
    double dBaseQty = 0;
    double dQty = 0;
    double dAmount = 0;
    std::vector<TotalsFix> fixes; // one per line
};
// With bFixPrices each named line's price is made list price × rate again and
// its amount quantity × price, where they no longer agree.
Totals SumLines(const std::vector<TotalsLine>& lines, bool bFixPrices, const Decimals& dec);

// ---- the header amounts ----
// What the header takes after the bill total changed to strNewTotal.
struct HeaderAfterTotal {
    std::optional<CString> rate; // the rate text is rewritten
    CString due;
    CString paid;
    bool bCashAccount = false; // the account becomes "现金"
};
HeaderAfterTotal HeaderForTotal(const CString& strNewTotal, const CString& strRateText, bool bWalkIn);
// The same when the paid amount is kept (a stored bill's, or one the operator
// typed): it stays, and so does its account; it is only cut to the new due
// where the due fell below it.
HeaderAfterTotal HeaderForKeptPaid(const CString& strNewTotal, const CString& strRateText,
                                   const CString& strKeptPaid);
// A kept paid amount against the due: unchanged while it lies between 0 and
// the due, the due where it is larger, "0" where the due has the other sign.
CString PaidWithinDue(const CString& strPaid, const CString& strDue);
// The paid amount changed outside the screen's own writes: the operator typed
// it, unless it still holds the value the screen last put there.
bool PaidTyped(const CString& strNow, const CString& strScreenWrote);
// The whole-bill rate typed (percent text, empty counts as 0): the due amount.
CString DueFromRate(double dTotal, const CString& strRateText, int nMoneyDecimals);
// The due amount typed: the whole-bill rate in percent ("%0.4f"); 100 when
// the total is 0.
CString RateFromDue(double dTotal, double dDue);
// Partners who pay at once: none, the prompt, or the mode's anonymous partners
// ("零售客户" and "批发客户" on sales, "零散供应商" on purchases). An empty mode
// takes the anonymous partners of either mode, as the totals and the product
// fill do.
bool IsWalkInPartner(const CString& strPartner, const CString& strPrompt, const CString& strMode);

// ---- purchase-price marks ----
// The line sells below its purchase price. A price of 0 counts only at the save.
bool SellsBelowPurchasePrice(double dInPrice, double dPrice, bool bZeroPriceCounts);

} // namespace billlines
