// The print of one product's ledger: the opening line, each movement as in or out,
// the running amount and the sums in the store's decimals; appended to what is staged.
#include "StockPrintSteps.h"

#include <MVBLL/StocksBLL.h>

#include <platform/CRuntime.h>

namespace {

using mvbll::PrintType;

// A number as the store shows it: formatted with the setting's decimals (2 when the
// setting is empty) and read back.
class StoreDecimals {
  public:
    // Reads the setting once, so later roundings only format. Text that is not a number parses as
    // 0 decimals, while a value outside 0 to 12 falls back to 2.
    StoreDecimals(CppSQLite3DB& db, const char16_t* setting)
    {
        const CString text = CSysBLL().GetSysSetting(db, setting);
        int decimals = text.IsEmpty() ? 2 : _wtoi(text);
        if (decimals < 0 || decimals > 12)
            decimals = 2;
        // Builds a printf format: 3 decimals give "%.03f", which means the same as "%.3f".
        m_format.Format(u"%%.0%df", decimals);
    }
    // Goes through text so that the sums add up figures as they are shown: with 2 decimals, 1.239
    // counts as 1.24.
    double Round(double value) const
    {
        CString text;
        text.Format(m_format.GetString(), value);
        return _wtof(text);
    }

  private:
    CString m_format;
};

// Gathered while the first copy reads the lines, then reused by the later copies. An opening
// amount of 100 with 50 in and 30 out gives a running amount of 120.
struct LedgerSums {
    double openingCount = 0, openingAmount = 0, inCount = 0, outCount = 0, inAmount = 0, outAmount = 0;
    double Running() const { return openingAmount + inAmount - outAmount; }
};

} // namespace

// Returns nothing, so a failure shows only as entries being 0, the same as a ledger without lines.
// With copies below 1 nothing is staged.
void CStocksBLL::InsertPrintDataByID(CppSQLite3DB& db, int productId, CString startDate, CString endDate,
                                     CString billType, long copies, long& entries)
{
    CSysBLL sys;
    // Without this right prices and amounts are staged as "0.0", while counts stay visible. The
    // sums are still calculated, only not shown.
    const bool amounts = sys.CheckUserResource(db, u"0100", 0) != 0;
    mvbll::Statements st(db);
    long lines = 0;
    const bool done = mvbll::StockPrintFill(
        st, u"LedgerPrintData",
        [&] {
            st.Calling(u"GetStocksByProduct");
            long count = 0;
            CppSQLite3Query rows = GetStocksByProduct(db, productId, startDate, endDate, count);
            const StoreDecimals counts(db, u"CountDecimalDot");
            const StoreDecimals prices(db, u"PriceDecimalDot");
            const StoreDecimals money(db, u"MoneyDecimalDot");
            if (rows.isNull())
                return;
            const CString productName =
                st.ScalarText(u"SELECT ProductName FROM Products WHERE ProductID = ?", productId);
            // Ledger lines go through this stage, which has no copy number; header and sums go
            // through one made for each copy.
            mvbll::PrintStaging plain(st, billType);
            // A price or amount as the line gives it, "0.0" without the right.
            const auto shown = [&](int n, const char16_t* column, const char16_t* name, PrintType type) {
                if (amounts)
                    mvbll::StageColumn(plain, n, rows, column, name, type);
                else
                    plain.Text(n, name, u"0.0", type);
            };
            LedgerSums sums;
            // The lines are read once, in the first copy; later copies repeat header and sums.
            for (int r = 1; r <= copies; ++r) {
                mvbll::PrintStaging copy(st, billType, r);
                int n = 0;
                copy.Text(0, u"BillSdt", startDate);
                copy.Text(n, u"BillEdt", endDate);
                copy.Text(n, u"ProductName", productName);
                mvbll::StageStoreBlock(copy, n);
                // The result set moves forward only, so the first copy uses it up. The check on r
                // keeps the later copies from reading it again.
                for (; r == 1 && !rows.eof(); rows.nextRow(), ++n) {
                    const int entry = n + 1;
                    // The first row is the opening line: it sets the starting count and amount and
                    // has no in or out columns. A count of 10 at a price of 2.50 opens with 25.
                    if (n == 0) {
                        sums.openingCount = counts.Round(rows.getFloatField(u"LastCount"));
                        sums.openingAmount = prices.Round(rows.getFloatField(u"LastPrice")) * sums.openingCount;
                    } else {
                        // Any bill type containing "进货" (purchase) counts as in, and all others
                        // count as out. The choice settles both the source columns and the sums
                        // that grow.
                        const bool in = CString(rows.getStringField(u"BillType")).Find(u"进货") >= 0;
                        const char16_t* countName = in ? u"InCount" : u"OutCount";
                        const char16_t* priceName = in ? u"InPrice" : u"OutPrice";
                        const char16_t* amountName = in ? u"InAmount" : u"OutAmount";
                        mvbll::StageColumn(plain, entry, rows, countName, countName, PrintType::Count);
                        shown(entry, priceName, priceName, PrintType::Price);
                        shown(entry, amountName, amountName, PrintType::Money);
                        const double moved = rows.getFloatField(countName);
                        // A line with a count of 0 adds nothing to the sums, not even its amount.
                        if (moved != 0) {
                            (in ? sums.inCount : sums.outCount) += counts.Round(moved);
                            (in ? sums.inAmount : sums.outAmount) += money.Round(rows.getFloatField(amountName));
                        }
                    }
                    mvbll::StageColumn(plain, entry, rows, u"BillType", u"BillType");
                    mvbll::StageColumn(plain, entry, rows, u"BillDate", u"BillDate");
                    mvbll::StageColumn(plain, entry, rows, u"BillCode", u"BillCode");
                    mvbll::StageColumn(plain, entry, rows, u"CompanyName", u"CompanyName");
                    mvbll::StageColumn(plain, entry, rows, u"LastCount", u"LastCount", PrintType::Count);
                    shown(entry, u"LastPrice", u"LastPrice", PrintType::Price);
                    // Must come after the sums have taken in this row, so that the amount includes
                    // its own movement: opening 25 plus 15 in shows 40 here.
                    if (amounts)
                        plain.Number(entry, u"LastAmount", sums.Running(), PrintType::Money);
                    else
                        plain.Text(entry, u"LastAmount", u"0.0", PrintType::Money);
                    plain.RowNo(entry);
                }
                // Only the first copy counts lines; n stays 0 in later ones and would move their
                // sums to the header. With 3 rows the sums share entry 3 with the last line, and
                // without rows they land on entry 0.
                if (r == 1)
                    lines = n;
                // Every copy's sums stand where the first copy's lines end.
                const int sumsEntry = static_cast<int>(lines);
                copy.Number(sumsEntry, u"SumInCount", sums.inCount, PrintType::Count);
                copy.Number(sumsEntry, u"SumOutCount", sums.outCount, PrintType::Count);
                // Hides the summed amounts by the same right as the line amounts, so a total
                // cannot reveal what the lines withhold.
                const auto amount = [&](const char16_t* name, double value) {
                    if (amounts)
                        copy.Number(sumsEntry, name, value, PrintType::Money);
                    else
                        copy.Text(sumsEntry, name, u"0.0", PrintType::Money);
                };
                amount(u"SumInAmount", sums.inAmount);
                amount(u"SumOutAmount", sums.outAmount);
                // Closing count from the same rounded parts: 10 at the opening, 6 in and 4 out
                // give 12.
                copy.Number(sumsEntry, u"SumLastCount", sums.openingCount + sums.inCount - sums.outCount,
                            PrintType::Count);
                amount(u"SumLastAmount", sums.Running());
            }
            rows.finalize();
        },
        [](const CppSQLite3Exception* e) {
            // Only a database error brings a text to log; for other failures the pointer is null
            // and nothing is written.
            if (e)
                CSuperLog::WriteLog(CString(e->errorMessage()), enLogError, true);
        });
    // The header is not counted: 3 ledger rows give 3, however many copies were made.
    entries = done ? lines : 0;
}
