// The rules of an order's save over plain values, no window: the checks in the
// order the save runs them, the line's item record, the "sorder.u" form of what
// the screen holds, and whether that form equals the stored order. The screen
// reads its cells and controls into these values and shows what they answer.
#pragma once

#include "billentry/BillLines.h"
#include "client/TextRowTable.h"

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace ordersave {

// What stopped a save; the steps run in this order and the first stop ends it.
enum class SaveStop {
    None,
    NoLines,           // "请输入单据货品明细"
    CodeNameMismatch,  // a code that names another product
    DuplicateLines,    // "第%d行与第%d行货品资料重复,请重新输入！"
    AccountMissing,    // a deposit without an account: "请输入结算账户"
    DepositAboveTotal, // "定金不能超过单据金额！"
    BelowCost,         // the operator chose not to save a line below cost
    NoCustomer,        // "请输入客户！"
    ZeroQuantity,      // "请输入非零数值"
};

struct SaveCheck {
    SaveStop stop = SaveStop::None;
    CString text;
    long nRow = 0;      // the line the stop points at
    long nFirstRow = 0; // the duplicate's first line
    bool Stopped() const { return stop != SaveStop::None; }
};

inline constexpr const char16_t* kCodeNameMismatch =
    u"该货品代码和名称不匹配，请修改货品代码 \r\n 或在品名规格字段直接录入以新增该货品\r\n";
inline constexpr const char16_t* kNoProductRight = u"不存在该货品，且操作员无新增货品权限！\r\n";

// ---- the lines ----

// A line as the checks read it from the grid.
struct LineCells {
    long nRow = 0;
    CString strName, strCode, strUnit, strRatio, strRemark, strShipped;
    double dQty = 0, dAmount = 0;
    double dPrice = 0, dPurchasePrice = 0;
};

// A name with its trailing blanks removed; a line counts when that is not empty.
CString FilledName(const CString& strName);
int CountFilledLines(const std::vector<LineCells>& lines);

// The first pair of lines (in row order, then later rows) with one product name.
SaveCheck FindDuplicateLines(const std::vector<LineCells>& lines);

// The SELECT that finds products of the line's name with another code or of its
// code with another name (quotes of both doubled).
CString CodeNameQuery(const CString& strName, const CString& strCode);
// Another line holding line r's non-empty code under another name: its row, 0 when none.
long OtherLineWithCode(const std::vector<LineCells>& lines, std::size_t r);

// The first line whose purchase price is above its price: its row, 0 when none.
long FirstBelowCostRow(const std::vector<LineCells>& lines);

// ---- the header ----

struct OrderHeader {
    CString strCustomer; // cleaned, the cue counted as empty
    CString strAccount;  // the cue counted as empty
    CString strDeposit;  // as typed, empty read as "0"
    CString strTotal;    // the totals row's amount at the price decimals
};
// The deposit edit's text as the save reads it.
CString DepositText(const CString& strTyped);
// Before the below-cost question: an account for a deposit, a deposit within the total.
SaveCheck CheckDeposit(const OrderHeader& header);
// After it: a customer.
SaveCheck CheckCustomer(const OrderHeader& header);
// The deposit sent: "0" when the total is 0.
CString DepositToSend(const OrderHeader& header);

// ---- the item records ----

// The eight texts of an item, in the request's order.
enum ItemField { kProductId, kUnitKind, kRatio, kPrice, kQty, kAmount, kRemark, kShipped, kItemFields };

// The quantity as sent: the count decimals; a zero quantity stops the save.
CString QuantityText(double dQty, int nCountDecimals);
bool IsZeroQuantity(const CString& strQty);
// The amount at the price decimals, the price amount ÷ quantity at 6 decimals.
CString AmountText(double dAmount, int nPriceDecimals);
CString PriceText(const CString& strAmount, const CString& strQty);
// A line's texts cleaned for the request; in the name U+00BA reads as "o".
CString CleanText(CString strText);
CString CleanName(CString strName);
// The unit kind of a stored product's line: 2 only for its second unit.
int UnitKindOf(const CString& strLineUnit, const CString& strUnit, const CString& strUnit2);

std::vector<CString> ItemRecord(const CString& strProductId, const CString& strUnitKind, const CString& strRatio,
                                const CString& strPrice, const CString& strQty, const CString& strAmount,
                                const CString& strRemark, const CString& strShipped);

// ---- the "sorder.u" form and the comparison ----

struct OrderForm {
    int nOrderId = 0;
    CString strDate;
    double dTotal = 0, dDeposit = 0;
    CString strRemark;
    int nPartnerId = 0, nAccountId = 0;
    TextRowTable items;
};
// "cmd", "ver", "id", "bill" and "items" as the update sends them (texts code page 936 bytes).
Json::Value UpdateForm(const OrderForm& form);

// The form against a stored order ("sorder.r"): 1 equal, 0 at the first
// difference, -1 when either is empty. Numbers are compared rounded to the
// decimals the request writes them with (the total, ratio and amounts at the
// price decimals, the deposit at the money decimals, quantities and shipped
// quantities at the count decimals, the price at 6); a missing key reads as 0 or "".
int CompareOrder(const Json::Value& form, const Json::Value& stored, const billlines::Decimals& dec);

} // namespace ordersave
