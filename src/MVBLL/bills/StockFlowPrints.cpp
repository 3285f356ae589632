// The stock-flow and stock-statistics prints: appended to what is staged, each fill
// one unit; a failure stages nothing and is logged.
#include "StockPrintSteps.h"

#include <MVBLL/StocksBLL.h>

namespace {

using mvbll::PrintType;

// Shared failure handler of both fills. The pointer is null when the failure did not come from the
// database wrapper, and then nothing is written here.
void LogMessage(const CppSQLite3Exception* e)
{
    if (e)
        CSuperLog::WriteLog(CString(e->errorMessage()), enLogError, true);
}

// One printed column of the statistics rows. The name serves twice, as the result column that is
// read and as the field it is staged under, so it must exist in the result of GetStocks.
struct StockColumn {
    const char16_t* name;
    PrintType type;
    bool amount; // empty without the right to see amounts
};

// Fields are staged in this order for each row. An entry that shows money needs true in the last
// place, or it is printed for users without the right to amounts.
constexpr StockColumn kStockColumns[] = {
    {u"ProductName", PrintType::Text, false}, {u"ProductCode", PrintType::Text, false},
    {u"UnitName", PrintType::Text, false},    {u"PreCount", PrintType::Count, false},
    {u"InCount", PrintType::Count, false},    {u"OutCount", PrintType::Count, false},
    {u"LastCount", PrintType::Count, false},  {u"PreAmount", PrintType::Money, true},
    {u"InAmount", PrintType::Money, true},    {u"OutAmount", PrintType::Money, true},
    {u"LastAmount", PrintType::Money, true},
};

// Running totals over the rows. The closing totals are not kept, because StageStockSums derives
// them from these six.
struct StockSums {
    double preCount = 0, inCount = 0, outCount = 0, preAmount = 0, inAmount = 0, outAmount = 0;
};

void StageStockSums(mvbll::PrintStaging& stage, int entryNo, const StockSums& s, bool amounts)
{
    stage.Number(entryNo, u"SumPreCount", s.preCount, PrintType::Count);
    stage.Number(entryNo, u"SumInCount", s.inCount, PrintType::Count);
    stage.Number(entryNo, u"SumOutCount", s.outCount, PrintType::Count);
    // Closing is opening plus in minus out, so sums of 10, 5 and 3 print 12.
    stage.Number(entryNo, u"SumLastCount", s.preCount + s.inCount - s.outCount, PrintType::Count);
    // Without the right, the field is still staged under its name and type, but with empty text
    // instead of a number.
    const auto amount = [&](const char16_t* name, double value) {
        if (amounts)
            stage.Number(entryNo, name, value, PrintType::Money);
        else
            stage.Text(entryNo, name, CString(), PrintType::Money);
    };
    amount(u"SumPreAmount", s.preAmount);
    amount(u"SumInAmount", s.inAmount);
    amount(u"SumOutAmount", s.outAmount);
    amount(u"SumLastAmount", s.preAmount + s.inAmount - s.outAmount);
}

} // namespace

// Entry 0 carries the header and the lines follow from 1. Everything is staged inside one
// StockPrintFill unit, so header and lines stand or fall together.
void CStocksBLL::InsertStockFlowPrintData(CppSQLite3DB& db, int kind, CString companyKey, CString productKey,
                                          CString startDate, CString endDate, long& entries, CString billType)
{
    mvbll::Statements st(db);
    long staged = 0;
    const bool done = mvbll::StockPrintFill(
        st, u"StockFlowPrintData",
        [&] {
            st.Calling(u"GetStockList");
            long count = 0;
            CppSQLite3Query lines = GetStockList(db, kind, companyKey, productKey, startDate, endDate, count);
            // This leaves the body only, which counts as success: the unit ends normally with no
            // header staged and entries 0.
            if (lines.isNull())
                return;
            mvbll::PrintStaging stage(st, billType);
            stage.Text(0, u"BillSdt", startDate);
            stage.Text(0, u"BillEdt", endDate);
            stage.Text(0, u"CompanyName", companyKey);
            mvbll::StageStoreBlock(stage, 0);
            CString lastBill;
            for (; !lines.eof(); lines.nextRow()) {
                // Counting up before use keeps entry 0 free for the header and makes staged equal
                // to the number of lines at the end.
                const int n = static_cast<int>(++staged);
                const CString billCode = lines.getStringField(u"BillCode");
                // The bill's own values go with its first line only.
                const bool firstOfBill = n == 1 || billCode != lastBill;
                lastBill = billCode;
                if (firstOfBill) {
                    mvbll::StageColumn(stage, n, lines, u"BillType", u"BillType");
                    mvbll::StageColumn(stage, n, lines, u"BillDate", u"BillDate");
                }
                mvbll::StageColumn(stage, n, lines, u"ProductCode", u"ProductCode");
                mvbll::StageColumn(stage, n, lines, u"ProductName", u"ProductName");
                mvbll::StageColumn(stage, n, lines, u"UnitName", u"UnitName");
                // From here some report columns change their name: the first name is the column
                // read, the second the field staged.
                mvbll::StageColumn(stage, n, lines, u"ItemCount", u"OutCount", PrintType::Count);
                mvbll::StageColumn(stage, n, lines, u"Price", u"SalePrice", PrintType::Price);
                mvbll::StageColumn(stage, n, lines, u"ItemAmount", u"SaleAmount", PrintType::Money);
                // The bill total goes out once per run of lines, so a bill of three lines does not
                // show it three times.
                if (firstOfBill)
                    mvbll::StageColumn(stage, n, lines, u"BillAmount", u"SumAmount", PrintType::Money);
                // The line's company needs a field name of its own, since CompanyName in the
                // header already holds the search text.
                mvbll::StageColumn(stage, n, lines, u"CompanyName", u"ItemCompanyName");
                stage.RowNo(n);
            }
            lines.finalize();
        },
        LogMessage);
    // staged may have moved on before a failure, but those rows were rolled back, so the caller is
    // told 0.
    entries = done ? staged : 0;
}

void CStocksBLL::InsertPrintDataByInfo(CppSQLite3DB& db, CString productKey, CString startDate, CString endDate,
                                       CString billType, long copies, long& entries, CString typeName,
                                       CString condition)
{
    CSysBLL sys;
    // The right is read once, ahead of the unit, so the rows and the sums of all copies follow the
    // same answer.
    const bool amounts = sys.CheckUserResource(db, u"0100", 0) != 0;
    mvbll::Statements st(db);
    long counter = 0;
    const bool done = mvbll::StockPrintFill(
        st, u"StockInfoPrintData",
        [&] {
            st.Calling(u"GetStocks");
            long count = 0;
            CppSQLite3Query rows = GetStocks(db, productKey, startDate, endDate, count, typeName, condition);
            if (rows.isNull())
                return;
            // Rows are staged without a copy number, while header and sums go through a stage that
            // carries the copy's number r.
            mvbll::PrintStaging plain(st, billType);
            // Declared outside the loop, so the totals gathered in the first copy are still there
            // for the later ones.
            StockSums sums;
            // The rows are read once, in the first copy; later copies repeat header and sums.
            for (int r = 1; r <= copies; ++r) {
                mvbll::PrintStaging copy(st, billType, r);
                copy.Text(0, u"BillSdt", startDate);
                copy.Text(static_cast<int>(counter), u"BillEdt", endDate);
                mvbll::StageStoreBlock(copy, static_cast<int>(counter));
                // The counter moves past the header here and past each row below, but not after
                // the sums. With two rows and two copies, the first copy has rows at 1 and 2 and
                // sums at 3, the second has its sums at 4, and entries becomes 4.
                ++counter;
                for (; r == 1 && !rows.eof(); rows.nextRow(), ++counter) {
                    const int n = static_cast<int>(counter);
                    for (const StockColumn& c : kStockColumns) {
                        if (c.amount && !amounts)
                            plain.Text(n, c.name, CString(), c.type);
                        else
                            mvbll::StageColumn(plain, n, rows, c.name, c.name, c.type);
                    }
                    plain.RowNo(n);
                    // The totals are added up from the numeric fields even without the right to
                    // amounts; StageStockSums then holds the money back.
                    sums.preCount += rows.getFloatField(u"PreCount");
                    sums.inCount += rows.getFloatField(u"InCount");
                    sums.outCount += rows.getFloatField(u"OutCount");
                    sums.preAmount += rows.getFloatField(u"PreAmount");
                    sums.inAmount += rows.getFloatField(u"InAmount");
                    sums.outAmount += rows.getFloatField(u"OutAmount");
                }
                StageStockSums(copy, static_cast<int>(counter), sums, amounts);
            }
            rows.finalize();
        },
        LogMessage);
    // With copies at 0 or below the loop does not run, and a successful fill reports 0.
    entries = done ? counter : 0;
}
