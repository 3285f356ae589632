// The window-free checks and texts of a bill save.
#include "billentry/BillSaveRules.h"

#include "billentry/BillLines.h"
#include "client/MVGetJsonData.h"

#include <cmath>
#include <platform/CRuntime.h>

namespace billsave {
namespace {

// Reads the leading number of the text; an empty or non-numeric text gives 0, so the checks below
// treat it as a zero amount.
double Value(const CString& text)
{
    return wcstod(text, nullptr);
}

SaveCheck Stop(SaveStop stop, const char16_t* text, long nRow = 0)
{
    return {stop, CString(text), nRow};
}

// The sign a header amount must share with the total.
const char16_t* SignText(double dTotal)
{
    return dTotal > 0 ? u"请输入大于或等于0的数" : u"请输入小于或等于0的数";
}

// A 0 on either side passes: total 100 with -5 is wrong, total 0 with -5 is not.
// ZeroAmountsWithoutTotal is what clears the amounts of a bill without a total.
bool WrongSign(double dTotal, double dAmount)
{
    return (dTotal > 0 && dAmount < 0) || (dTotal < 0 && dAmount > 0);
}

CString Percent(const CString& text)
{
    static const char16_t* kHex = u"0123456789ABCDEF";
    CString out;
    // Encoding goes byte by byte, so one character can become several %XX groups. The bytes are
    // read as unsigned to keep c >> 4 within the 16 digits; a space (0x20) becomes %20.
    const std::string bytes = CMVGetJsonData::ToJsonString(text);
    for (unsigned char c : bytes) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char16_t>(c);
        } else {
            out += u'%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

} // namespace

int CountNamedLines(const std::vector<BillSaveLine>& lines)
{
    int count = 0;
    for (const BillSaveLine& line : lines) {
        // TrimRight changes the string it is called on, so it works on a copy. A name of blanks
        // alone is not counted.
        CString name = line.strName;
        if (!name.TrimRight().IsEmpty())
            ++count;
    }
    return count;
}

void ReadHeaderAmounts(BillSaveSnapshot& snap, double dTotal, const CString& strDueText, const CString& strPaidText)
{
    // The total is formatted first because an empty due text takes it over. A typed "0" is not
    // empty and stays.
    snap.strTotal = billlines::Fmt(dTotal, snap.nMoneyDecimals);
    snap.strDue = strDueText.IsEmpty() ? snap.strTotal : strDueText;
    snap.strPaid = strPaidText.IsEmpty() ? CString(u"0") : strPaidText;
}

SaveCheck CheckLinesAndSigns(const BillSaveSnapshot& snap)
{
    // The first failing check is the one reported: lines, then the due amount, then the paid
    // amount.
    if (CountNamedLines(snap.lines) == 0)
        return Stop(SaveStop::NoLines, u"请输入单据货品明细");
    const double total = Value(snap.strTotal);
    if (WrongSign(total, Value(snap.strDue)))
        return Stop(SaveStop::DueSign, SignText(total));
    if (WrongSign(total, Value(snap.strPaid)))
        return Stop(SaveStop::PaidSign, SignText(total));
    return {};
}

SaveCheck CheckAccountAndPaid(const BillSaveSnapshot& snap)
{
    const double paid = Value(snap.strPaid);
    if (snap.strAccount.IsEmpty() && paid != 0)
        return Stop(SaveStop::AccountMissing, u"请输入结算账户");
    // Absolute values let one test serve return bills too: -80 paid against -100 due passes, -120
    // stops.
    if (std::fabs(paid) > std::fabs(Value(snap.strDue)))
        return Stop(SaveStop::PaidAboveDue, u"请输入绝对值不超过折后金额的数值");
    return {};
}

CString DiscountRatio(const CString& strTotal, const CString& strDue)
{
    const double total = Value(strTotal);
    CString ratio;
    // A total this close to 0 cannot be divided by, so the ratio is 1. Otherwise the factor lowers
    // the quotient by about a hundred-millionth, and 180 of 200 still prints as 0.900000.
    if (std::fabs(total) < 1e-6)
        ratio.Format(u"%0.6f", 1.0);
    else
        ratio.Format(u"%0.6f", Value(strDue) / (total * 1.00000001));
    return ratio;
}

SaveCheck CheckPurchasePrices(const BillSaveSnapshot& snap)
{
    if (!snap.bSale || !snap.bCheckPrice)
        return {};
    // Only the first line below cost is reported, with its row. The true makes a price of 0 count
    // as well.
    for (const BillSaveLine& line : snap.lines)
        if (billlines::SellsBelowPurchasePrice(line.dPurchasePrice, line.dPrice, true))
            return Stop(SaveStop::PriceBelowCost, u"销售价低于进货价,是否继续保存单据？", line.nRow);
    return {};
}

// Changes the snapshot in place, so ArrearsFlag and RequestArgs see the zeros only when called
// afterwards.
void ZeroAmountsWithoutTotal(BillSaveSnapshot& snap)
{
    if (std::fabs(Value(snap.strTotal)) < 1e-7) {
        snap.strDue = u"0";
        snap.strPaid = u"0";
    }
}

int ArrearsFlag(const BillSaveSnapshot& snap)
{
    // The numbers are compared, not the texts, so "100" and "100.00" leave no arrears. Any other
    // difference sets the flag, whichever side is larger.
    return std::fabs(Value(snap.strPaid) - Value(snap.strDue)) > 0 ? 1 : 0;
}

LineTexts CleanLine(const BillSaveLine& line)
{
    // The members are filled by position, so this order must follow the declaration of LineTexts.
    LineTexts texts{line.strName, line.strCode,     line.strRemark,
                    line.strUnit, line.strCategory, billlines::Fmt(line.dListPrice, 6)};
    for (CString* text : {&texts.strName, &texts.strCode, &texts.strRemark, &texts.strUnit, &texts.strCategory})
        CMVGetJsonData::CleanInputText(*text);
    texts.strName.Replace(u'\u00BA', u'o');
    return texts;
}

SaveCheck CheckQuantity(const BillSaveLine& line, int nCountDecimals)
{
    // Rounding comes first: 0.004 with two decimals is 0 and is refused.
    if (std::fabs(billlines::Round(line.dQty, nCountDecimals)) < 1e-6)
        return Stop(SaveStop::ZeroQty, u"请输入非零数值", line.nRow);
    return {};
}

CString LineRate(const BillSaveLine& line, int nCountDecimals)
{
    // An empty or unreadable rate, or one that rounds to 0, becomes 1, so the stored ratio is
    // never 0.
    const double rate = billlines::Round(Value(line.strRate), nCountDecimals);
    return billlines::Fmt(rate == 0 ? 1.0 : rate, nCountDecimals);
}

// The stored price is not the line's dPrice but the rounded amount divided by the rounded
// quantity: 100 for 3 pieces is stored as 33.333333. Amounts are rounded with the price decimals
// here, so the division and the kAmount text agree.
BillLineRecord MakeRecord(const BillSaveLine& line, const CString& strProductId, const CString& strUnitKind,
                          const CString& strRate, int nCountDecimals, int nPriceDecimals)
{
    BillLineRecord record;
    const double qty = billlines::Round(line.dQty, nCountDecimals);
    const double amount = billlines::Round(line.dAmount, nPriceDecimals);
    record[BillLineRecord::kProductId] = strProductId;
    record[BillLineRecord::kUnitKind] = strUnitKind;
    record[BillLineRecord::kRatio] = strRate;
    record[BillLineRecord::kListPrice] = billlines::Fmt(line.dListPrice, 6);
    // The percent becomes a fraction: 90 is stored as 0.9.
    record[BillLineRecord::kDiscount] = billlines::Fmt(line.dDiscountPct / 100, 6);
    // The quantity was refused below 1e-6 before any record is made.
    record[BillLineRecord::kPrice] = billlines::Fmt(std::fabs(qty) < 1e-6 ? 0 : amount / qty, 6);
    record[BillLineRecord::kQty] = billlines::Fmt(line.dQty, nCountDecimals);
    record[BillLineRecord::kAmount] = billlines::Fmt(line.dAmount, nPriceDecimals);
    record[BillLineRecord::kRemark] = CleanLine(line).strRemark;
    return record;
}

BillRequestArgs RequestArgs(const BillSaveSnapshot& snap)
{
    // The amounts and ids are parsed from the snapshot's texts, so strTotal, strDue, strPaid,
    // strRatio and the records must be final before this call. An empty id text gives 0.
    BillRequestArgs args;
    args.strCode = snap.strBillCode;
    args.strDate = snap.strDate;
    args.strRemark = snap.strRemark;
    args.nKind = _wtoi(snap.strKind);
    args.dBillAmt = Value(snap.strTotal);
    args.dDiscAmt = Value(snap.strDue);
    args.dDisc = Value(snap.strRatio);
    args.dPayAmt = Value(snap.strPaid);
    args.nCompanyId = _wtoi(snap.strPartnerId);
    args.nAcctId = _wtoi(snap.strAccountId);
    args.nUserId = _wtoi(snap.strSalesmanId);
    args.nSorderId = _wtoi(snap.strOrderId);
    // The end of the range is exclusive, hence the + 1 that keeps the remark as the last cell of
    // the row.
    for (const BillLineRecord& record : snap.records)
        args.lines.AddRow(std::vector<CString>(record.text.begin(), record.text.begin() + BillLineRecord::kRemark + 1));
    return args;
}

CString TrackingAddress(const CString& strHost, const CString& strCourierCode, const CString& strNumber)
{
    CString host = strHost;
    // A host made of blanks counts as none, and the caller gets an empty address.
    host.Trim();
    if (host.IsEmpty())
        return CString();
    CString address;
    address.Format(u"https://%s/result.jsp?com=%s&nu=%s", host.GetString(), Percent(strCourierCode).GetString(),
                   Percent(strNumber).GetString());
    return address;
}

} // namespace billsave
