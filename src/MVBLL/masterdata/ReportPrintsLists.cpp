// The list printouts: settlement accounts, stock warnings, sales per salesperson
// and the sale orders.
#include "ReportPrintSteps.h"

#include <MVBLL/AccInfoBLL.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PrintData.h>
#include <MVBLL/ProductsBLL.h>
#include <MVBLL/SaleBLL.h>

using mvbll::PrintType;
using mvbll::kPrintHeader;

// Returns early on an empty list, before the store block, so without accounts nothing is staged
// and the count is 0. Otherwise each account becomes one row, numbered from 1.
int CPrintData::InsertClearanceAccountPrintData(CppSQLite3DB& db, long& nCount, CString billType, CString& strErr)
{
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    return mvbll::ReportFill(db, u"PrintClearanceAccounts", nCount, 0, strErr, [&] {
        st.Calling(u"GetAccDateForList");
        CppSQLite3Query accounts = CAccInfoBLL().GetAccDateForList(db, u"", strErr);
        if (accounts.isNull() || accounts.eof())
            return 0L;
        mvbll::StageStoreBlock(stage);
        long n = 0;
        for (; !accounts.eof(); accounts.nextRow()) {
            stage.RowNo(++n);
            // These columns have the same name in the query and in the printout, so one loop
            // copies them. The amount stands apart because it is staged as Money.
            for (const char16_t* column : {u"SettleAcctName", u"BankName", u"BankNo"})
                stage.Text(n, column, accounts.getStringField(column));
            stage.Text(n, u"CurAmount", accounts.getStringField(u"CurAmount"), PrintType::Money);
        }
        return n;
    });
}

// Stages one row per product returned for the given kind, with the stored limits and stock as text
// and a status and count worked out here from the same three figures.
int CPrintData::InsertStockWarningPrintData(CppSQLite3DB& db, long& nCount, CString billType, CString& strErr,
                                            int kind)
{
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    return mvbll::ReportFill(db, u"PrintStockWarnings", nCount, 0, strErr, [&] {
        st.Calling(u"GetCustProductForWaring");
        CppSQLite3Query rows = CProductsBLL().GetCustProductForWaring(db, strErr, kind);
        // The store block is staged before the rows are tested, so a list without warnings still
        // prints its heading and returns 0.
        mvbll::StageStoreBlock(stage);
        long n = 0;
        for (; !rows.isNull() && !rows.eof(); rows.nextRow()) {
            stage.RowNo(++n);
            for (const char16_t* column : {u"ProductCode", u"ProductName", u"UnitName"})
                stage.Text(n, column, rows.getStringField(column));
            stage.Text(n, u"HighLimit", rows.getStringField(u"HighLimit"), PrintType::Count);
            stage.Text(n, u"LowLimit", rows.getStringField(u"LowLimit"), PrintType::Count);
            // The stock column is CurStock in the query but CurCount in the printout.
            stage.Text(n, u"CurCount", rows.getStringField(u"CurStock"), PrintType::Count);
            // The order is stock, high limit, low limit. Each is read as a number, so exchanging
            // the two limits would compile and give wrong warnings.
            const mvbll::StockWarning warning =
                mvbll::StockWarningOf(mvbll::ReportNumber(rows, u"CurStock"), mvbll::ReportNumber(rows, u"HighLimit"),
                                      mvbll::ReportNumber(rows, u"LowLimit"));
            stage.Text(n, u"Status", warning.status);
            CString count;
            // The warning count is a computed number and is turned into text with two decimals, so
            // 3 becomes "3.00"; the other counts are printed as stored.
            count.Format(u"%.02lf", warning.count);
            stage.Text(n, u"WarningCount", count, PrintType::Count);
        }
        return n;
    });
}

// Stages the sums per salesperson for a period, then three totals. The error text and the count
// are cleared first, so neither keeps a value from an earlier call.
int CPrintData::InsertSellerListPrintData(CppSQLite3DB& db, CString startDate, CString endDate, CString seller,
                                          CString billType, long& nCount, CString& strErr)
{
    strErr.Empty();
    nCount = 0;
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    return mvbll::ReportFill(db, u"PrintSellerList", nCount, 0, strErr, [&] {
        st.Calling(u"QurySellerList");
        CppSQLite3Query sellers = CSaleBLL().QurySellerList(db, startDate, endDate, seller, strErr);
        // The heading, with the name and the period asked for, is staged before the result is
        // tested, so it is there even if the query is null.
        mvbll::StageStoreBlock(stage);
        stage.Text(kPrintHeader, u"CompanyName", seller);
        stage.Text(kPrintHeader, u"BillSdt", startDate);
        stage.Text(kPrintHeader, u"BillEdt", endDate);
        // A null query ends here without totals. An empty one passes through the loop without a
        // row and stages three totals of zero.
        if (sellers.isNull())
            return 0L;
        // The order of this array ties three places together: sums[i] collects kSummed[i], and the
        // header fields below read sums[0] to sums[2] by position. DiscountAmount is at index 1
        // and so ends up in SumDisAmount. A change of order here needs the same change below.
        constexpr const char16_t* kSummed[] = {u"BillAmount", u"DiscountAmount", u"RelBillAmount"};
        double sums[3] = {0, 0, 0};
        long n = 0;
        for (; !sellers.eof(); sellers.nextRow()) {
            stage.RowNo(++n);
            stage.Text(n, u"UserName", sellers.getStringField(u"UserName"));
            for (int i = 0; i < 3; ++i) {
                // The row shows the stored text, while the total adds the numeric value of the
                // same column.
                stage.Text(n, kSummed[i], sellers.getStringField(kSummed[i]));
                sums[i] += mvbll::ReportNumber(sellers, kSummed[i]);
            }
        }
        stage.Number(kPrintHeader, u"SumBillAmount", sums[0], PrintType::Money);
        stage.Number(kPrintHeader, u"SumDisAmount", sums[1], PrintType::Money);
        stage.Number(kPrintHeader, u"SumRelBillAmount", sums[2], PrintType::Money);
        return n;
    });
}

// Stages one row per order in the given state and period, then the totals of the billed and the
// received amounts. An empty list returns 0 with totals of zero, which differs from a null one.
int CPrintData::InsertSaleOrderListPrintData(CppSQLite3DB& db, CString billType, int orderState, CString startDate,
                                             CString endDate, CString keyword, long& nCount, CString& strErr)
{
    mvbll::Statements st(db);
    mvbll::PrintStaging stage(st, billType);
    // Saved before ReportFill gets nCount by reference, so the null case below can return the
    // value the caller came with: 7 on entry is 7 in the return.
    const long before = nCount;
    return mvbll::ReportFill(db, u"PrintSaleOrderList", nCount, 0, strErr, [&] {
        st.Calling(u"QuryBillList");
        CppSQLite3Query orders = COrderSaleBLL().QuryBillList(db, orderState, startDate, endDate, keyword, strErr);
        // Without a list there is nothing to print, and the caller's count stays.
        if (orders.isNull())
            return before;
        mvbll::StageStoreBlock(stage);
        double billSum = 0, getSum = 0;
        long n = 0;
        for (; !orders.eof(); orders.nextRow()) {
            ++n;
            stage.Text(n, u"BillDate", orders.getStringField(u"BillDate"));
            stage.Text(n, u"BillCode", orders.getStringField(u"BillCode"));
            // The period is repeated in each row and is not part of the header, so an empty list
            // stages no dates.
            stage.Text(n, u"StartDate", startDate);
            stage.Text(n, u"EndDate", endDate);
            // The numeric state of the order is printed as a word.
            stage.Text(n, u"BillStatus", mvbll::OrderStateWord(orders.getIntField(u"BillState")));
            stage.Text(n, u"CompanyName", orders.getStringField(u"CompanyName"));
            // Each amount is read once and used for both the row and the sum, so the totals are
            // those of the printed figures.
            const double billAmount = mvbll::ReportNumber(orders, u"BillAmount");
            const double getAmount = mvbll::ReportNumber(orders, u"GetAmount");
            stage.Number(n, u"BillAmount", billAmount, PrintType::Money);
            stage.Number(n, u"GetAmount", getAmount, PrintType::Money);
            stage.Text(n, u"Remark", orders.getStringField(u"Remark"));
            stage.Text(n, u"SettleAcct", orders.getStringField(u"SettleAcctName"));
            stage.RowNo(n);
            billSum += billAmount;
            getSum += getAmount;
        }
        // The sum of BillAmount is staged as SumInAmount, not under a name made from its column.
        stage.Number(kPrintHeader, u"SumInAmount", billSum, PrintType::Money);
        stage.Number(kPrintHeader, u"SumGetAmount", getSum, PrintType::Money);
        return n;
    });
}
