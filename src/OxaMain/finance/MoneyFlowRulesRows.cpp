// The money-flow rules: which bill a row's number names, and what 修改 and 删除
// do with each bill.
#include "finance/MoneyFlowRules.h"

#include "client/ReplyHelpers.h"
#include "framework/Utils.h"

namespace moneyflow {

namespace {

// These two texts are compared with the row's direction exactly; BuildBook writes the same words
// into strKindText.
constexpr const char16_t* kIn = u"收入";
constexpr const char16_t* kOut = u"支出";

// One step in telling a bill from its number. The text is searched for anywhere in the number, not
// only at its start.
struct Prefix {
    const char16_t* pszText;
    FlowBill bill;
};

// "XSDD" before "XSD": every order number contains "XSD".
constexpr Prefix kPrefixes[] = {
    {u"XSDD", FlowBill::SaleOrder}, {u"XSD", FlowBill::Sale},    {u"JHD", FlowBill::Purchase},
    {u"SKD", FlowBill::Receipt},    {u"FKD", FlowBill::Payment}, {u"SZD", FlowBill::Entry},
    {u"ZKD", FlowBill::Transfer},
};

constexpr const char16_t* kEntryRefusal = u"您没有修改收支登记的权限！";

// Entry has two rows, one for each direction, told apart by bMoneyIn. The other bills have one row
// each, and ModifyActionFor does not look at the flag for them.
constexpr ModifyAction kModify[] = {
    {FlowBill::SaleOrder, u"2700", u"您没有查看销售订单的权限！", ModifyOpens::BillPage, u"销售订单", 0, false},
    {FlowBill::Sale, u"0300", u"您没有查看销售单的权限！", ModifyOpens::BillPage, u"销售单", 0, false},
    {FlowBill::Purchase, u"0400", u"您没有查看进货单的权限！", ModifyOpens::BillPage, u"进货单", 0, false},
    {FlowBill::Receipt, u"2205", u"您没有查看收款单的权限", ModifyOpens::MoneyPage, u"收款单", 0, true},
    {FlowBill::Payment, u"2305", u"您没有查看付款单的权限", ModifyOpens::MoneyPage, u"付款单", 0, false},
    {FlowBill::Entry, u"0805", kEntryRefusal, ModifyOpens::EntryPanel, nullptr, 1, true},
    {FlowBill::Entry, u"0810", kEntryRefusal, ModifyOpens::EntryPanel, nullptr, 2, false},
    {FlowBill::Transfer, u"0806", u"您没有资金转款修改的权限！", ModifyOpens::TransferPanel, nullptr, 3, false},
};

constexpr const char16_t* kEntryCaption = u"删除收支记录";
constexpr const char16_t* kEntryQuestion = u"您确认删除当前选中的收支记录吗?";
constexpr const char16_t* kEntryDeleteRefusal = u"您没有删除收支单的权限！";

// The entry actions share their texts and the call "fund.szd.d" and differ only in the right they
// ask for: "0802" for income, "0811" for expense.
constexpr DeleteAction kEntryIn{FlowBill::Entry, u"0802",       kEntryDeleteRefusal, kEntryCaption,
                                kEntryQuestion,  u"fund.szd.d", DeleteKey::RowId};
constexpr DeleteAction kEntryOut{FlowBill::Entry, u"0811",       kEntryDeleteRefusal, kEntryCaption,
                                 kEntryQuestion,  u"fund.szd.d", DeleteKey::RowId};
// An entry whose item is gone has no direction: either right could be the one.
constexpr DeleteAction kEntryEither{FlowBill::Entry, u"0802|0811",  kEntryDeleteRefusal, kEntryCaption,
                                    kEntryQuestion,  u"fund.szd.d", DeleteKey::RowId};

// Entries are absent here because DeleteActionFor settles them by direction first. Receipts and
// payments share the call "fund.payment.d" but ask for different rights, so their rows cannot be
// merged.
constexpr DeleteAction kDelete[] = {
    {FlowBill::Receipt, u"2202", u"您没有删除收款单的权限！", kEntryCaption, u"您确认删除当前选中的收款记录吗?",
     u"fund.payment.d", DeleteKey::BillKey},
    // the payment lists' delete right (2203 is the receipt print right)
    {FlowBill::Payment, u"2302", u"您没删除付款单的权限！", kEntryCaption, u"您确认删除当前选中的付款记录吗?",
     u"fund.payment.d", DeleteKey::BillKey},
    {FlowBill::Transfer, u"0807", u"您没有删除资金转账单的权限！", kEntryCaption,
     u"您确认删除当前选中的资金转账记录吗?", u"fund.zkd.d", DeleteKey::BillKey},
    {FlowBill::SaleOrder, u"2702", u"您没有删除销售订单的权限！", u"删除销售订单记录",
     u"您确认删除当前选中的销售订单记录吗?", u"sorder.d", DeleteKey::RowId},
    {FlowBill::Sale, u"0302", u"您没有删除销售单的权限！", u"删除销售单记录", u"您确认删除当前选中的销售单记录吗?",
     u"sale.d", DeleteKey::RowId},
    {FlowBill::Purchase, u"0402", u"您没有删除进货单的权限！", u"删除进货单记录", u"您确认删除当前选中的进货记录吗?",
     u"pur.d", DeleteKey::RowId},
};

} // namespace

FlowBill BillOfNumber(const CString& strNumber)
{
    if (strNumber.IsEmpty())
        return FlowBill::None;
    // The first match wins, so the table's order decides when a number holds more than one of the
    // texts.
    for (const Prefix& prefix : kPrefixes) {
        if (strNumber.Find(prefix.pszText) >= 0)
            return prefix.bill;
    }
    return FlowBill::None;
}

CString OwnIdTable(const CString& strNumber)
{
    if (strNumber.Find(u"XSD") >= 0)
        return u"sales";
    if (strNumber.Find(u"JHD") >= 0)
        return u"purs";
    // An empty answer means there is no table to ask, and the caller must test for it: OwnIdSql
    // would otherwise build a statement without a table name.
    return CString();
}

CString OwnIdSql(const CString& strTable, const CString& strNumber)
{
    // The number goes through SqlQuoted, but the table name is joined as it is, so it must be one
    // of the fixed names OwnIdTable answers.
    return u"select id from " + strTable + u" where code = " + SqlQuoted(strNumber);
}

// Picks the modify action from the number's prefix and, for receipts, payments and entries, the
// direction. The pointer leads into the constant table, so nobody frees it; null means the row has
// no modify action.
const ModifyAction* ModifyActionFor(const CString& strNumber, const CString& strDirection)
{
    FlowBill bill = BillOfNumber(strNumber);
    const bool bIn = strDirection == kIn;
    const bool bOut = strDirection == kOut;
    const bool bByDirection = bill == FlowBill::Receipt || bill == FlowBill::Payment || bill == FlowBill::Entry;
    // These three kinds need a known direction, for example when the item is gone and the text is
    // empty there is no page to choose.
    if (bByDirection && !bIn && !bOut)
        return nullptr;
    // A receipt or payment row opens the page of its direction, whichever prefix it has.
    if (bill == FlowBill::Receipt || bill == FlowBill::Payment)
        bill = bIn ? FlowBill::Receipt : FlowBill::Payment;
    for (const ModifyAction& action : kModify) {
        // An entry reaching this point has one of the two directions, so bIn being false means 支出
        // and picks the "0810" row.
        if (action.bill == bill && (bill != FlowBill::Entry || action.bMoneyIn == bIn))
            return &action;
    }
    return nullptr;
}

// Here the prefix alone decides for receipts and payments: an "SKD" row with direction 支出 is
// modified as a payment but deleted as a receipt. Direction matters only for entries, and the
// pointer again leads to constant data.
const DeleteAction* DeleteActionFor(const CString& strNumber, const CString& strDirection)
{
    const FlowBill bill = BillOfNumber(strNumber);
    if (bill == FlowBill::Entry) {
        if (strDirection == kIn)
            return &kEntryIn;
        if (strDirection == kOut)
            return &kEntryOut;
        return &kEntryEither;
    }
    for (const DeleteAction& action : kDelete) {
        if (action.bill == bill)
            return &action;
    }
    // Reached by numbers with no known prefix, for which kDelete has no row; null means there is
    // nothing to delete this way.
    return nullptr;
}

long ActiveRowAfterDelete(long nDeletedRow)
{
    // Row 5 gives 4 and row 4 gives 3, while row 3 and anything below give 0.
    return nDeletedRow > 3 ? nDeletedRow - 1 : 0;
}

CString FlowAmountText(double dAmount, const CString& strMoneyFormat)
{
    // An empty format would print nothing, so two decimals stand in for it: 12.5 becomes "12.50".
    const CString format = strMoneyFormat.IsEmpty() ? CString(u"%.02f") : strMoneyFormat;
    CString text;
    text.Format(format.GetString(), dAmount);
    // The format itself may bring a money symbol in, so the strip has to come after formatting.
    CUtils::StripMoneySymbols(text);
    return text;
}

CString RowAmountText(CString strAmount)
{
    // The parameter is a copy, so the caller's text keeps its symbols.
    CUtils::StripMoneySymbols(strAmount);
    strAmount.Remove(u'€');
    return strAmount;
}

} // namespace moneyflow
