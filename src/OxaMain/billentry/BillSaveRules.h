// The checks of a bill save that need no window, over the snapshot the save
// took: which check stopped it and where, the header amounts and the whole-bill
// rate, the accepted line's texts, the arguments of the bill request and the
// parcel-tracking address. The screen shows what they answer.
#pragma once

#include "billentry/BillSaveSnapshot.h"
#include "client/TextRowTable.h"

#include <platform/CString.h>

namespace billsave {

enum class SaveStop {
    None,
    NoLines,        // no row with a name: "请输入单据货品明细"
    DueSign,        // 2097 against the total's sign
    PaidSign,       // 2099 against the total's sign
    AccountMissing, // paid without an account: "请输入结算账户"
    PaidAboveDue,   // "请输入绝对值不超过折后金额的数值"
    PriceBelowCost, // a sale below its purchase price (a question, not a tip)
    ZeroQty,        // "请输入非零数值"
};

struct SaveCheck {
    SaveStop stop = SaveStop::None;
    CString text;  // the tooltip's text
    long nRow = 0; // the grid row of a line check
    bool Stopped() const { return stop != SaveStop::None; }
};

// Rows whose 品名规格 is not empty after trimming trailing blanks.
int CountNamedLines(const std::vector<BillSaveLine>& lines);

// The header as the save reads it: the total rounded to money decimals, the due
// amount (the total when 2097 is empty) and the paid amount ("0" when 2099 is empty).
void ReadHeaderAmounts(BillSaveSnapshot& snap, double dTotal, const CString& strDueText, const CString& strPaidText);

// The header checks in their order: lines present, the due amount's sign, the paid amount's sign.
SaveCheck CheckLinesAndSigns(const BillSaveSnapshot& snap);
// After the account was looked up: an account for a paid amount, paid within due.
SaveCheck CheckAccountAndPaid(const BillSaveSnapshot& snap);
// The whole-bill rate "%0.6f": due ÷ (total × 1.00000001); 1 when |total| < 1e-6.
CString DiscountRatio(const CString& strTotal, const CString& strDue);
// The first row selling below its purchase price (sales with the price check on only).
SaveCheck CheckPurchasePrices(const BillSaveSnapshot& snap);
// |total| < 1e-7: the due and paid amounts become "0".
void ZeroAmountsWithoutTotal(BillSaveSnapshot& snap);
// 1 when the paid amount leaves arrears (|paid − due| > 0).
int ArrearsFlag(const BillSaveSnapshot& snap);

// A line's texts as the request sends them, cleaned (the name's U+00BA read as "o").
struct LineTexts {
    CString strName, strCode, strRemark, strUnit, strCategory, strListPrice;
};
LineTexts CleanLine(const BillSaveLine& line);
// A quantity that rounds to 0 at the count decimals is refused.
SaveCheck CheckQuantity(const BillSaveLine& line, int nCountDecimals);
// The rate a line hands the product lookup: its 换算率 cell at the count
// decimals, an empty or zero cell counting as 1 as the line arithmetic reads it.
// A product the save creates keeps it; a stored product's unit decides instead.
CString LineRate(const BillSaveLine& line, int nCountDecimals);
// The accepted line's record from what the names found.
BillLineRecord MakeRecord(const BillSaveLine& line, const CString& strProductId, const CString& strUnitKind,
                          const CString& strRate, int nCountDecimals, int nPriceDecimals);

// The arguments of "sale.i"/"sale.u"/"pur.i"/"pur.u", numbers read from the snapshot's texts.
struct BillRequestArgs {
    CString strCode, strDate, strRemark;
    int nKind = 1;
    double dBillAmt = 0, dDiscAmt = 0, dDisc = 1, dPayAmt = 0;
    int nCompanyId = 0, nAcctId = 0, nUserId = 0, nSorderId = 0;
    TextRowTable lines;
};
BillRequestArgs RequestArgs(const BillSaveSnapshot& snap);

// "https://<host>/result.jsp?com=<code>&nu=<number>", both values percent-encoded;
// empty without a host.
CString TrackingAddress(const CString& strHost, const CString& strCourierCode, const CString& strNumber);

} // namespace billsave
