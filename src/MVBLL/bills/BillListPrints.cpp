// The print fills of the bill lists: the store header, the dates, one entry per bill
// of the class's own list and the sums.
#include "BillPrintSteps.h"

#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>

#include <span>

namespace {

using mvbll::kPrintHeader;
using mvbll::PrintType;

// The values index both sums and kSumNames in StageList, so a new or moved value must be matched
// in both arrays.
enum class Sum { In, Discount, Out };

struct ListPrintForm {
    const char16_t* billType;
    bool dates;         // "StartDate" and "EndDate" after the store header
    bool saleOrderCode; // the bill's order number in each entry
    bool discount;      // "DiscountAmount" in each entry
    // Picks which totals are staged and in what order; the span only points at its array, which
    // must outlive the form.
    std::span<const Sum> sums;
};

constexpr Sum kSaleSums[] = {Sum::In, Sum::Discount, Sum::Out};
constexpr Sum kPurSums[] = {Sum::In, Sum::Out, Sum::Discount};
constexpr Sum kOrderSums[] = {Sum::In, Sum::Out};

const ListPrintForm kSaleList{u"销售单列表", true, true, true, kSaleSums};
const ListPrintForm kPurList{u"进货单列表", true, false, true, kPurSums};
// Shares its billType text with kSaleList but carries no dates, order number or discount, so
// StageList leaves DiscountAmount unread for it.
const ListPrintForm kOrderList{u"销售单列表", false, false, false, kOrderSums};

// Stages the list's bills; the number of entries staged.
int StageList(mvbll::Statements& st, const ListPrintForm& form, CppSQLite3Query& bills, const CString& startDate,
              const CString& endDate)
{
    mvbll::PrintStaging stage(st, form.billType);
    // The dates depend on StageStoreBlock answering true, and they go under entry 1, the number
    // the first bill also uses.
    if (mvbll::StageStoreBlock(stage) && form.dates) {
        stage.Text(1, u"StartDate", startDate);
        stage.Text(1, u"EndDate", endDate);
    }
    double sums[3] = {0, 0, 0};
    int n = 1;
    // n is the number of the entry being staged and ends one past the last: three bills leave it
    // at 4, and the function returns 3.
    for (; !bills.eof(); bills.nextRow(), ++n) {
        const double billAmount = bills.getFloatField(u"BillAmount");
        const double getAmount = bills.getFloatField(u"GetAmount");
        const double discountAmount = form.discount ? bills.getFloatField(u"DiscountAmount") : 0.0;
        stage.Text(n, u"BillDate", bills.getStringField(u"BillDate"));
        stage.Text(n, u"BillCode", bills.getStringField(u"BillCode"));
        if (form.saleOrderCode)
            stage.Text(n, u"SaleOrderCode", bills.getStringField(u"SaleOrderCode"));
        stage.Text(n, u"CompanyName", bills.getStringField(u"CompanyName"));
        stage.Number(n, u"BillAmount", billAmount, PrintType::Money);
        if (form.discount)
            stage.Number(n, u"DiscountAmount", discountAmount, PrintType::Money);
        stage.Number(n, u"GetAmount", getAmount, PrintType::Money);
        stage.Text(n, u"Remark", bills.getStringField(u"Remark"));
        stage.Text(n, u"SettleAcct", bills.getStringField(u"SettleAcctName"));
        stage.RowNo(n);
        // The totals add the amounts as read: two bills with BillAmount 100 and 50 and GetAmount
        // 80 and 50 give SumInAmount 150 and SumOutAmount 130.
        sums[static_cast<int>(Sum::In)] += billAmount;
        sums[static_cast<int>(Sum::Discount)] += discountAmount;
        sums[static_cast<int>(Sum::Out)] += getAmount;
    }
    bills.finalize();
    static constexpr const char16_t* kSumNames[] = {u"SumInAmount", u"SumDiscountAmount", u"SumOutAmount"};
    // The sums are staged even when the loop found no bill, so an empty list still gets them, as
    // 0.
    for (Sum sum : form.sums)
        stage.Number(kPrintHeader, kSumNames[static_cast<int>(sum)], sums[static_cast<int>(sum)], PrintType::Money);
    return n - 1;
}

// A list that failed stages nothing and is no failure of the fill (its message is
// in the caller's text); the fill's own failures leave that text alone.
template <typename ReadList>
int FillList(CppSQLite3DB& db, const ListPrintForm& form, const char16_t* unitName, const CString& startDate,
             const CString& endDate, int& entries, ReadList&& readList)
{
    mvbll::Statements st(db);
    CString unreported;
    // Stays -1 when the list query comes back null, which keeps that case apart from 0, a list
    // that was read and held no bills.
    int staged = -1;
    const int result = mvbll::PrintFill(st, unitName, false, unreported, [&] {
        st.Calling(u"QuryBillList");
        CppSQLite3Query bills = readList();
        if (!bills.isNull())
            staged = StageList(st, form, bills, startDate, endDate);
    });
    // entries is written only after the unit succeeded and a list was read; otherwise the caller's
    // value stays, even though a null list still returns 0.
    if (result == 0 && staged >= 0)
        entries = staged;
    return result;
}

} // namespace

int CSaleBLL::InsertSaleListPrintData(CppSQLite3DB& db, CString, CString startDate, CString endDate, CString word,
                                      CString, int& entries, CString& message)
{
    // The lambda runs inside PrintFill's unit and hands the caller's message to QuryBillList,
    // while PrintFill itself is given a separate string.
    return FillList(db, kSaleList, u"SaleListPrintData", startDate, endDate, entries,
                    [&] { return QuryBillList(db, startDate, endDate, word, message); });
}

int CPurBLL::InsertPurListPrintData(CppSQLite3DB& db, CString, CString startDate, CString endDate, CString word,
                                    CString, int& entries, CString& message)
{
    return FillList(db, kPurList, u"PurListPrintData", startDate, endDate, entries,
                    [&] { return QuryBillList(db, startDate, endDate, word, message); });
}

int COrderSaleBLL::InsertSaleListPrintData(CppSQLite3DB& db, int state, CString, CString startDate, CString endDate,
                                           CString word, CString, int& entries, CString& message)
{
    // state goes to the list query alone; the unnamed text parameters are ignored.
    return FillList(db, kOrderList, u"OrderListPrintData", startDate, endDate, entries,
                    [&] { return QuryBillList(db, state, startDate, endDate, word, message); });
}
