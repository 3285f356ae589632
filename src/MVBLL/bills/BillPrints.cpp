// The print fills of one bill of each class.
#include "BillPrintSteps.h"

#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

namespace {

using mvbll::BillPrintForm;
using T = mvbll::BillPrintTail;

// StageBillPrint walks a tail from first to last, so the order here is the order in which the
// values are staged.
constexpr T kSaleTail[] = {T::UserName,     T::SaleOrderCode, T::SaleCodeRemark, T::DiscountAmount,
                           T::OweAmount,    T::HisAmount,     T::HisAmountRMB,   T::SettleAcct,
                           T::DisCountRate, T::BillAmountRMB, T::BillAmount,     T::GetAmount};
// Leaves out UserName, SaleOrderCode and SaleCodeRemark, whose columns kPur answers as NULL.
constexpr T kPurTail[] = {T::BillAmount, T::SettleAcct,   T::BillAmountRMB, T::DiscountAmount, T::OweAmount,
                          T::HisAmount,  T::HisAmountRMB, T::DisCountRate,  T::GetAmount};
// Goes without DiscountAmount, OweAmount, the two HisAmount values and DisCountRate, since the
// order statement answers the columns behind them as NULL.
constexpr T kOrderTail[] = {T::SettleAcct, T::BillAmountRMB, T::BillAmount, T::GetAmount};

// The LEFT JOIN keeps a bill that has no lines, where an inner join would make it look like a
// missing bill. The line's Remark needs the alias ItemRemark because the bill has a Remark too and
// values are read by name.
const BillPrintForm kSale{
    .billType = u"销售单",
    .read = u"SELECT b.CompanyName, b.BillDate, b.BillCode, b.DiscountAmount, b.OweAmount, b.DisCountRate, "
            u"b.BillAmount, b.GetAmount, b.Remark, b.SettleAcctName, b.SaleOrderCode, b.UserName, i.ProductName, "
            u"i.ProductCode, i.ShowUnitName, i.ShowItemCount, i.OriginalPrice, i.DisRate, i.ShowPrice, i.Amount, "
            u"i.Remark AS ItemRemark FROM SaleBills b LEFT JOIN SaleBillItems i ON i.BillCode = b.BillCode "
            u"WHERE b.BillCode = ? ORDER BY i.SaleItemID",
    .companyType = 1,
    .remarkName = u"CustomerRemark",
    .points = true,
    .linePrices = true,
    .tail = kSaleTail};

// The NULL columns are still named because ReadBill asks for them by name whatever the form.
const BillPrintForm kPur{
    .billType = u"进货单",
    .read = u"SELECT b.CompanyName, b.BillDate, b.BillCode, b.DiscountAmount, b.OweAmount, b.DisCountRate, "
            u"b.BillAmount, b.GetAmount, b.Remark, b.SettleAcctName, NULL AS SaleOrderCode, NULL AS UserName, "
            u"i.ProductName, i.ProductCode, i.ShowUnitName, i.ShowItemCount, i.OriginalPrice, i.DisRate, "
            u"i.ShowPrice, i.Amount, i.Remark AS ItemRemark FROM PurBills b "
            u"LEFT JOIN PurBillItems i ON i.BillCode = b.BillCode WHERE b.BillCode = ? ORDER BY i.PurItemID",
    .companyType = 2,
    .remarkName = u"ProviderRemark",
    .points = true,
    .linePrices = true,
    .tail = kPurTail};

// linePrices is off, so the NULL OriginalPrice and DisRate are not staged as zeros on every line.
const BillPrintForm kOrder{
    .billType = u"销售单",
    .read = u"SELECT b.CompanyName, b.BillDate, b.BillCode, NULL AS DiscountAmount, NULL AS OweAmount, "
            u"NULL AS DisCountRate, b.BillAmount, b.GetAmount, b.Remark, b.SettleAcctName, NULL AS SaleOrderCode, "
            u"NULL AS UserName, i.ProductName, i.ProductCode, i.ShowUnitName, i.ShowItemCount, "
            u"NULL AS OriginalPrice, NULL AS DisRate, i.ShowPrice, i.Amount, i.Remark AS ItemRemark "
            u"FROM SaleOrderBills b LEFT JOIN SaleOrderBillItems i ON i.BillCode = b.BillCode "
            u"WHERE b.BillCode = ? ORDER BY i.SaleOrderItemID",
    .companyType = 1,
    .remarkName = u"CustomerRemark",
    .points = false,
    .linePrices = false,
    .tail = kOrderTail};

int FillBill(CppSQLite3DB& db, const BillPrintForm& form, const char16_t* unitName, bool report,
             const CString& billCode, int& entries, CString& message)
{
    // Shared by PrintFill and the staging, so a reported failure can quote the statement that st
    // recorded last.
    mvbll::Statements st(db);
    int staged = 0;
    const int result =
        mvbll::PrintFill(st, unitName, report, message, [&] { mvbll::StageBillPrint(st, form, billCode, staged); });
    // Copied only on success, so a fill that fails after staging does not report lines that were
    // not kept.
    if (result == 0)
        entries = staged;
    return result;
}

} // namespace

int CSaleBLL::InsertPrintData(CppSQLite3DB& db, CString billCode, int, int& entries, CString& message)
{
    return FillBill(db, kSale, u"SalePrintData", true, billCode, entries, message);
}

int CPurBLL::InsertPrintData(CppSQLite3DB& db, CString billCode, int, int& entries, CString& message)
{
    // With report off, a database failure shows only as -1: PrintFill's handler leaves message and
    // the log alone, unlike for sales and orders.
    return FillBill(db, kPur, u"PurPrintData", false, billCode, entries, message);
}

int COrderSaleBLL::InsertPrintData(CppSQLite3DB& db, CString billCode, int, int& entries, CString& message)
{
    return FillBill(db, kOrder, u"OrderPrintData", true, billCode, entries, message);
}
