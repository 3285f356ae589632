// The profit prints: the summaries by customer and by product and the detail, each
// over a fresh staging table, its entries read once and every copy's header and sums.
#include "StockPrintSteps.h"

#include <MVBLL/StocksBLL.h>

#include <span>

namespace {

using mvbll::kPrintHeader;
using mvbll::PrintType;

// One column of a print form: the result column read from the report, the name it is staged under
// and the type that StageColumn gets with it. The two names are equal throughout the tables below,
// but StageColumn takes them separately, so a column can be staged under another name.
struct ProfitColumn {
    const char16_t* column;
    const char16_t* name;
    PrintType type;
};

// The report also selects OutCount and ProfitRate. OutCount is left out of this form, and
// ProfitRate appears in none of the tables because StageProfitRows writes it for every form.
constexpr ProfitColumn kByCustomer[] = {
    {u"CompanyName", u"CompanyName", PrintType::Text},
    {u"SaleAmount", u"SaleAmount", PrintType::Money},
    {u"CostAmount", u"CostAmount", PrintType::Money},
    {u"Profit", u"Profit", PrintType::Money},
};
constexpr ProfitColumn kByProduct[] = {
    {u"ProductName", u"ProductName", PrintType::Text}, {u"ProductCode", u"ProductCode", PrintType::Text},
    {u"UnitName", u"UnitName", PrintType::Text},       {u"OutCount", u"OutCount", PrintType::Count},
    {u"SaleAmount", u"SaleAmount", PrintType::Money},  {u"CostAmount", u"CostAmount", PrintType::Money},
    {u"Profit", u"Profit", PrintType::Money},
};
// UnitName, OutCount and SalePrice come from the joined bill line and header in the detail
// statement, so they are NULL for a sale whose line is not found.
constexpr ProfitColumn kDetail[] = {
    {u"BillDate", u"BillDate", PrintType::Text},       {u"CompanyName", u"CompanyName", PrintType::Text},
    {u"ProductName", u"ProductName", PrintType::Text}, {u"ProductCode", u"ProductCode", PrintType::Text},
    {u"UnitName", u"UnitName", PrintType::Text},       {u"OutCount", u"OutCount", PrintType::Count},
    {u"SalePrice", u"SalePrice", PrintType::Price},    {u"SaleAmount", u"SaleAmount", PrintType::Money},
    {u"CostAmount", u"CostAmount", PrintType::Money},  {u"Profit", u"Profit", PrintType::Money},
};

// What sets the three prints apart. The span only points at its column table, so that table must
// outlive the form; the constexpr arrays above do.
struct ProfitPrintForm {
    std::span<const ProfitColumn> columns;
    bool countSum;          // "SumProdCount"
    const char16_t* logLine; // error code and message
    const char16_t* unitName;
};

// Each logLine must keep %d before %s, since the code and the message are formatted in that order.
const ProfitPrintForm kCustForm{kByCustomer, false, u"打印%d ,%s", u"CustProfitPrintData"};
const ProfitPrintForm kProdForm{kByProduct, true, u"打印%d %s", u"ProdProfitPrintData"};
const ProfitPrintForm kDetailForm{kDetail, true, u"打印%d,%s", u"ItemProfitPrintData"};

// Profit is summed from its own column and not worked out as sale minus cost, because an uncosted
// sale adds to the sale sum alone. A costed sale of 100 with cost 60 and an uncosted sale of 50
// give sale 150, cost 60 and profit 40, not 90.
struct ProfitSums {
    double sale = 0, cost = 0, profit = 0, count = 0;
};

// The rows as entries of the first copy; the last entry number.
long StageProfitRows(mvbll::Statements& st, const ProfitPrintForm& form, const CString& billType,
                     CppSQLite3Query& rows, ProfitSums& sums)
{
    // The column values go in under copy 1, while the row numbers go through a staging object that
    // has no copy number.
    mvbll::PrintStaging copy(st, billType, 1);
    mvbll::PrintStaging plain(st, billType);
    long n = 0;
    // isNull is asked before eof because the detail report can hand back a query object without a
    // result after its statement failed. Such an object, like an empty result, gives 0 entries and
    // zero sums.
    for (; !rows.isNull() && !rows.eof(); rows.nextRow()) {
        ++n;
        for (const ProfitColumn& c : form.columns)
            mvbll::StageColumn(copy, n, rows, c.column, c.name, c.type);
        copy.Text(n, u"ProfitRate", mvbll::ProfitRateText(rows.getFloatField(u"ProfitRate")));
        plain.RowNo(n);
        sums.sale += rows.getFloatField(u"SaleAmount");
        sums.cost += rows.getFloatField(u"CostAmount");
        sums.profit += rows.getFloatField(u"Profit");
        if (form.countSum)
            sums.count += rows.getFloatField(u"OutCount");
    }
    // The caller's query object lives on while the headers are written, so the statement is ended
    // here, once its last row has been read.
    if (!rows.isNull())
        rows.finalize();
    return n;
}

void StageProfitHeader(mvbll::Statements& st, const ProfitPrintForm& form, const CString& billType, int copy,
                       const CString& startDate, const CString& endDate, const ProfitSums& sums)
{
    // Both dates are staged as the caller gave them; the reports clean their own copies for the
    // query.
    mvbll::PrintStaging stage(st, billType, copy);
    stage.Text(kPrintHeader, u"BillSdt", startDate);
    stage.Text(kPrintHeader, u"BillEdt", endDate);
    stage.Number(kPrintHeader, u"SumSaleAmount", sums.sale, PrintType::Money);
    stage.Number(kPrintHeader, u"SumCostAmount", sums.cost, PrintType::Money);
    stage.Number(kPrintHeader, u"SumProfit", sums.profit, PrintType::Money);
    if (form.countSum)
        stage.Number(kPrintHeader, u"SumProdCount", sums.count, PrintType::Count);
    mvbll::StageStoreBlock(stage);
}

// The result set is read once: later copies carry the header and the same sums.
// clearFirst: the staging table is cleared before the report runs.
template <typename RunReport>
int FillProfit(CppSQLite3DB& db, const ProfitPrintForm& form, const CString& billType, const CString& startDate,
               const CString& endDate, long copies, bool clearFirst, long& entries, CString& error,
               RunReport&& runReport)
{
    // Runs one print: clear the staging table, run the report, stage its rows once, then write a
    // header per copy. Answers 0 or -1.
    mvbll::Statements st(db);
    error.Empty();
    long staged = 0;
    const bool done = mvbll::StockPrintFill(
        st, form.unitName,
        [&] {
            // The table is cleared before staging in either case. With clearFirst false the report
            // runs first, so an exception from it leaves before the clear is reached.
            if (clearFirst)
                mvbll::ClearPrintStaging(st);
            st.Calling(u"ProfitReport");
            CppSQLite3Query rows = runReport();
            if (!clearFirst)
                mvbll::ClearPrintStaging(st);
            ProfitSums sums;
            // With copies = 3, pass 1 stages the rows and fills the sums, and passes 1, 2 and 3
            // each write a header from them. The rows must therefore come before the first header.
            // With copies below 1 nothing is staged and the entry count stays 0.
            for (int r = 1; r <= copies; ++r) {
                if (r == 1)
                    staged = StageProfitRows(st, form, billType, rows, sums);
                StageProfitHeader(st, form, billType, r, startDate, endDate, sums);
            }
        },
        [&](const CppSQLite3Exception* e) {
            // The failure may come without an exception; the error text then stays as it was
            // emptied above.
            if (e)
                error = e->errorMessage();
            mvbll::LogPrintFailure(form.logLine, e);
        });
    // A failure can come after the rows were counted, for instance in a header, so the count is
    // handed out only when the whole fill succeeded.
    entries = done ? staged : 0;
    return done ? 0 : -1;
}

} // namespace

int CStocksBLL::InsertCustProfitPrintData(CppSQLite3DB& db, CString companyKey, CString startDate, CString endDate,
                                          long copies, CString billType, long& entries, CString& error)
{
    // The report's own group count is not used; the caller's entries come from the rows really
    // staged.
    return FillProfit(db, kCustForm, billType, startDate, endDate, copies, true, entries, error, [&] {
        long count = 0;
        return GetProfitSumByCust(db, companyKey, startDate, endDate, count);
    });
}

int CStocksBLL::InsertProdProfitPrintData(CppSQLite3DB& db, CString productKey, CString startDate, CString endDate,
                                          long copies, CString billType, long& entries, CString& error)
{
    return FillProfit(db, kProdForm, billType, startDate, endDate, copies, true, entries, error, [&] {
        long count = 0;
        return GetProfitSumByProd(db, productKey, CString(), startDate, endDate, count);
    });
}

int CStocksBLL::InsertItemProfitPrintData(CppSQLite3DB& db, CString key, CString startDate, CString endDate, int mode,
                                          long copies, long& entries, CString& error)
{
    // The report makes the same test, mode == 1, to choose its name filter and order. Any other
    // mode means the product detail in both places, so the two tests must change together.
    const CString billType = mode == 1 ? u"客户利润明细" : u"货品利润明细";
    return FillProfit(db, kDetailForm, billType, startDate, endDate, copies, false, entries, error, [&] {
        long count = 0;
        return GetProfitDetailByCustProd(db, mode, key, CString(), startDate, endDate, count);
    });
}
