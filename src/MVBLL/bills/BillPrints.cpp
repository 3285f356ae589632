// The print fills of one bill of each class.
#include "BillPrintSteps.h"

#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

namespace {

using mvbll::BillPrintForm;
using T = mvbll::BillPrintTail;

#define BILL_PRINT_LINES                                                                                          \
    u"i.ProductName, i.ProductCode, i.ShowUnitName, i.ShowItemCount, i.ShowPrice, i.Amount, i.Remark AS ItemRemark "

constexpr T kSaleTail[] = {T::UserName,  T::SaleOrderCode, T::SaleCodeRemark, T::DiscountAmount,
                           T::OweAmount, T::HisAmount,     T::HisAmountRMB,   T::SettleAcct,
                           T::DisCountRate, T::BillAmountRMB, T::BillAmount, T::GetAmount};
constexpr T kPurTail[] = {T::BillAmount, T::SettleAcct, T::BillAmountRMB, T::DiscountAmount, T::OweAmount,
                          T::HisAmount,  T::HisAmountRMB, T::DisCountRate, T::GetAmount};
constexpr T kOrderTail[] = {T::SettleAcct, T::BillAmountRMB, T::BillAmount, T::GetAmount};

const BillPrintForm kSale{
    u"销售单",
    u"SELECT b.CompanyName, b.BillDate, b.BillCode, b.DiscountAmount, b.OweAmount, b.DisCountRate, b.BillAmount, "
    u"b.GetAmount, b.Remark, b.SettleAcctName, b.SaleOrderCode, b.UserName, i.OriginalPrice, i.DisRate, "
    BILL_PRINT_LINES u"FROM SaleBills b LEFT JOIN SaleBillItems i ON i.BillCode = b.BillCode WHERE b.BillCode = ? "
    u"ORDER BY i.SaleItemID",
    1, u"CustomerRemark", true, true, kSaleTail};

const BillPrintForm kPur{
    u"进货单",
    u"SELECT b.CompanyName, b.BillDate, b.BillCode, b.DiscountAmount, b.OweAmount, b.DisCountRate, b.BillAmount, "
    u"b.GetAmount, b.Remark, b.SettleAcctName, NULL AS SaleOrderCode, NULL AS UserName, i.OriginalPrice, i.DisRate, "
    BILL_PRINT_LINES u"FROM PurBills b LEFT JOIN PurBillItems i ON i.BillCode = b.BillCode WHERE b.BillCode = ? "
    u"ORDER BY i.PurItemID",
    2, u"ProviderRemark", true, true, kPurTail};

const BillPrintForm kOrder{
    u"销售单",
    u"SELECT b.CompanyName, b.BillDate, b.BillCode, NULL AS DiscountAmount, NULL AS OweAmount, NULL AS DisCountRate, "
    u"b.BillAmount, b.GetAmount, b.Remark, b.SettleAcctName, NULL AS SaleOrderCode, NULL AS UserName, "
    u"NULL AS OriginalPrice, NULL AS DisRate, " BILL_PRINT_LINES
    u"FROM SaleOrderBills b LEFT JOIN SaleOrderBillItems i ON i.BillCode = b.BillCode WHERE b.BillCode = ? "
    u"ORDER BY i.SaleOrderItemID",
    1, u"CustomerRemark", false, false, kOrderTail};

#undef BILL_PRINT_LINES

int FillBill(CppSQLite3DB& db, const BillPrintForm& form, const char16_t* unitName, bool report,
             const CString& billCode, int& entries, CString& message)
{
    mvbll::Statements st(db);
    int staged = 0;
    const int result = mvbll::PrintFill(st, unitName, report, message,
                                        [&] { mvbll::StageBillPrint(st, form, billCode, staged); });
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
    return FillBill(db, kPur, u"PurPrintData", false, billCode, entries, message);
}

int COrderSaleBLL::InsertPrintData(CppSQLite3DB& db, CString billCode, int, int& entries, CString& message)
{
    return FillBill(db, kOrder, u"OrderPrintData", true, billCode, entries, message);
}
