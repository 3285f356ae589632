// The bill-summary prints (by product, and line by line) over a fresh staging table:
// the clearing and every row one unit, so a failure gives the old rows back.
#include "StockPrintSteps.h"

#include <MVBLL/StocksBLL.h>

namespace {

using mvbll::kPrintHeader;
using mvbll::PrintType;

// Chooses between the two layouts. The detail layout adds date, code, partner, price and discount
// to each line; the total layout adds sums to the header instead.
struct BillRptForm {
    bool total; // by product with its totals; else one entry per line
    const char16_t* unitName;
};

// -1 when the report gave no result set (the old rows are cleared all the same);
// after a failure 0 with the old rows and no entries.
template <typename RunReport>
int FillBillRpt(CppSQLite3DB& db, const BillRptForm& form, const CString& billType, const CString& partner,
                const CString& startDate, const CString& endDate, long& entries, RunReport&& runReport)
{
    mvbll::Statements st(db);
    bool noResult = false;
    // Declared outside the fill so that the row count outlives it; it stays 0 when the report
    // gives no result set.
    long next = 0;
    const bool done = mvbll::StockPrintFill(
        st, form.unitName,
        [&] {
            mvbll::ClearPrintStaging(st);
            st.Calling(form.total ? u"QueryBillRptTotal" : u"QueryBillRptDetail");
            CppSQLite3Query rows = runReport();
            if (rows.isNull()) {
                // Returning here ends the fill normally, so the clearing stands. The flag is what
                // lets the code after the fill tell this case (-1) from a failure (0).
                noResult = true;
                return;
            }
            mvbll::PrintStaging stage(st, billType);
            mvbll::StageStoreBlock(stage);
            // An empty partner prints as "全部" (all); other text goes into the header just as the
            // caller gave it.
            stage.Text(kPrintHeader, u"CompanyName", partner.IsEmpty() ? CString(u"全部") : partner);
            stage.Text(kPrintHeader, u"BeginDate", startDate);
            stage.Text(kPrintHeader, u"EndDate", endDate);
            double count = 0, amount = 0, billDiscount = 0, billAmount = 0;
            // Lines are numbered from 1 because the header has an entry of its own. The loop
            // leaves next one past the last line: after 3 rows it is 4.
            for (next = 1; !rows.eof(); rows.nextRow(), ++next) {
                const int n = static_cast<int>(next);
                stage.RowNo(n);
                if (!form.total) {
                    mvbll::StageColumn(stage, n, rows, u"BillDate", u"BillDate");
                    mvbll::StageColumn(stage, n, rows, u"BillCode", u"BillCode");
                    // Staged as CompanyName1 because the header already uses CompanyName for the
                    // partner the report was asked for.
                    mvbll::StageColumn(stage, n, rows, u"CompanyName", u"CompanyName1");
                }
                mvbll::StageColumn(stage, n, rows, u"ProductCode", u"ProdCode");
                mvbll::StageColumn(stage, n, rows, u"ProductName", u"ProdName");
                mvbll::StageColumn(stage, n, rows, u"UnitName", u"UnitName");
                stage.Number(n, u"ItemCount", rows.getFloatField(u"ItemCount"), PrintType::Count);
                if (!form.total)
                    mvbll::StageColumn(stage, n, rows, u"Price", u"Price", PrintType::Price);
                stage.Number(n, u"ItemAmount", rows.getFloatField(u"ItemAmount"), PrintType::Money);
                if (!form.total) {
                    // The sign is turned, so a discount of 5 is printed as -5. The total layout
                    // does the same with TotalDisAmount.
                    stage.Number(n, u"DisAmount", -rows.getFloatField(u"DiscountAmount"), PrintType::Money);
                    stage.Number(n, u"RealAmount", rows.getFloatField(u"RealAmount"), PrintType::Money);
                }
                count += rows.getFloatField(u"ItemCount");
                amount += rows.getFloatField(u"ItemAmount");
                // The report puts its bill-level totals on every line.
                billDiscount = rows.getFloatField(u"DiscountAmount");
                // Assigned, not added: with 3 lines that each carry a bill total of 100, the
                // header must show 100 and not 300. Without rows both totals stay 0.
                billAmount = rows.getFloatField(u"BillAmount");
            }
            rows.finalize();
            // These sums can only be staged after the loop, and they go to the header entry, not
            // to a line of their own.
            if (form.total) {
                stage.Number(kPrintHeader, u"TotalCount", count, PrintType::Count);
                stage.Number(kPrintHeader, u"TotalAmount", amount, PrintType::Money);
                stage.Number(kPrintHeader, u"TotalDisAmount", -billDiscount, PrintType::Money);
                stage.Number(kPrintHeader, u"TotalRalAmount", billAmount, PrintType::Money);
            }
        },
        [](const CppSQLite3Exception* e) { mvbll::LogPrintFailure(u"打印 %d,%s", e); });
    if (!done) {
        entries = 0;
        return 0;
    }
    // Counts the header as well: 3 rows give 4 entries and an empty result set gives 1.
    entries = noResult ? 0 : next;
    return noResult ? -1 : 0;
}

} // namespace

// A kind of 1 takes the sales title, any other value the purchase title. The title is also the
// bill type under which the rows are staged, and companyKey serves both as the query's filter and
// as the partner in the header.
int CStocksBLL::InsertPrintBillRptTotal(CppSQLite3DB& db, int kind, CString companyKey, CString startDate,
                                        CString endDate, long& entries)
{
    const BillRptForm form{true, u"BillRptTotalPrintData"};
    return FillBillRpt(db, form, kind == 1 ? u"销售统计报告" : u"进货统计报告", companyKey, startDate, endDate,
                       entries, [&] {
                           // The query's own count is dropped, since entries is worked out from
                           // the rows that were staged.
                           long count = 0;
                           return QueryBillRptTotal(db, kind, companyKey, startDate, endDate, count);
                       });
}

// The product name narrows the query but does not appear in the header, which shows only partner
// and dates. The parameter called unused is still passed on to the query.
int CStocksBLL::InsertPrintBillRptDetail(CppSQLite3DB& db, int kind, CString companyName, CString productName,
                                         CString unused, CString startDate, CString endDate, long& entries)
{
    const BillRptForm form{false, u"BillRptDetailPrintData"};
    return FillBillRpt(db, form, kind == 1 ? u"销售统计报告明细" : u"进货统计报告明细", companyName, startDate,
                       endDate, entries, [&] {
                           long count = 0;
                           return QueryBillRptDetail(db, kind, companyName, productName, unused, startDate, endDate,
                                                     count);
                       });
}
