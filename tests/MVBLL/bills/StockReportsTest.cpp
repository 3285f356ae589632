// The stock reports over a small golden ledger: statistics, rankings, charts, the
// ledger of one product, neighbours, bill lines and the summary by product.
#include <MVBLL/StocksBLL.h>

#include "../../../src/MVBLL/bills/StockConditions.h"

#include <BothNumberColumns.h>
#include <Golden.h>
#include <LogCapture.h>
#include <OlderLayoutSuite.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using oxa::test::BothNumberColumns;
using oxa::test::LoadGolden;
using oxa::test::LogCapture;
using oxa::test::MatchesGolden;
using oxa::test::NumberColumnsName;

// Runs the CStocksBLL reports over a ledger loaded from a golden file and compares rows, counts
// and texts with literals or with other golden files. SetUp loads the ledger before each test; a
// test then calls a report and reads the query it returns, either directly, through Joined, or
// through Keep, which copies statistics rows into a table that MatchesGolden can compare. The
// shared count is an out value that the next report overwrites, so it has to be checked right
// after its call. The log is captured as well, because a refused condition shows there.
const char16_t* const kStatColumns[] = {u"ProductID", u"ProductName", u"ProductCode", u"UnitName",
                                        u"PreCount",  u"PreAmount",   u"InCount",     u"InAmount",
                                        u"OutCount",  u"OutAmount",   u"LastCount",   u"LastAmount"};

class LegacyStockReports : public oxa::test::OlderLayoutSuite {
protected:
    // Each test starts from a newly loaded ledger, which matters because the chart test empties
    // and then drops the Stocks table.
    void SetUp() override { LoadGolden(db(), "reports/stock/ledger.golden"); }

    // The statistics rows in a table "Got", to compare with a golden file.
    void Keep(CppSQLite3Query rows)
    {
        // The table is created without a check for an older one, so a test can call this once on
        // its connection. The columns have no type, so SQLite keeps the bound texts as they are
        // instead of turning them into numbers.
        db().execDML(u"CREATE TEMP TABLE Got (ProductID, ProductName, ProductCode, UnitName, PreCount, PreAmount, "
                     u"InCount, InAmount, OutCount, OutAmount, LastCount, LastAmount)");
        for (; !rows.eof(); rows.nextRow()) {
            CppSQLite3Statement st = db().compileStatement(u"INSERT INTO Got VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            int n = 0;
            // The values are bound by position, so the order of the names must match the columns
            // of the table. The number is raised first because SQLite counts parameters from 1.
            for (const char16_t* c : kStatColumns) {
                ++n;
                // A NULL is kept as NULL; read as text it could no longer be told from an empty
                // value in the comparison.
                if (rows.fieldIsNull(c))
                    st.bindNull(n);
                else
                    st.bind(n, CString(rows.fieldValue(c)));
            }
            st.execDML();
        }
    }

    CStocksBLL stocks;
    LogCapture log;
    long count = -7;
};

TEST_P(LegacyStockReports, StatisticsLeaveOutEmptyOpeningRowsAndDisabledProducts)
{
    Keep(stocks.GetStocks(db(), u"", u"2024-01-01", u"2024-12-31", count, u"", u""));
    // Of the four products, 11 and 12 remain: 13 has an empty opening row and 14 is disabled.
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(MatchesGolden(db(), "reports/stock/statistics_2024.golden"));
}

TEST_P(LegacyStockReports, RankingKeepsTheEmptyOpeningRowWithRoundedAmounts)
{
    CppSQLite3Query rows = stocks.GetStocksOrderByAmount(db(), u"", u"2024-01-01", u"2024-12-31", u"全部类别");
    Keep(std::move(rows));
    EXPECT_TRUE(MatchesGolden(db(), "reports/stock/ranking_amount_2024.golden"));
    // Product 12 is worth 40 and product 11 about 24, so 12 leads by amount. By count the two
    // change places, since 11 has more units. The empty product 13 comes last both times.
    EXPECT_EQ(Joined(stocks.GetStocksOrderByAmount(db(), u"", u"2024-01-01", u"2024-12-31", u""), u"ProductID"),
              "12|11|13");
    EXPECT_EQ(Joined(stocks.GetStocksOrderByCount(db(), u"", u"2024-01-01", u"2024-12-31"), u"ProductID"), "11|12|13");
}

TEST_P(LegacyStockReports, OpeningIsTheLatestRowBeforeTheRange)
{
    // From February the opening is the January purchase's row; before 1970 there is none.
    CppSQLite3Query rows = stocks.GetStocks(db(), u"苹果", u"2024-02-01", u"2024-12-31", count, u"", u"");
    ASSERT_FALSE(rows.eof());
    // The second argument is what a NULL would give. With -1 a missing value cannot pass for a
    // real 0, which matters for the incoming count below.
    EXPECT_DOUBLE_EQ(rows.getFloatField(u"PreCount", -1), 15);
    EXPECT_DOUBLE_EQ(rows.getFloatField(u"LastAmount", -1), 24.004);
    EXPECT_DOUBLE_EQ(rows.getFloatField(u"InCount", -1), 0); // a row in the range sums 0, not NULL
    // The key narrows the report to one product.
    EXPECT_EQ(count, 1);

    // Nothing is dated before this start, so no product has an opening row and none is listed,
    // although their movements lie inside the range.
    EXPECT_EQ(Joined(stocks.GetStocks(db(), u"", u"1969-12-31", u"2024-12-31", count, u"", u""), u"ProductID"), "");
    EXPECT_EQ(count, 0);
    // The short form takes a query object as a parameter, but the rows are read from the returned
    // query.
    CppSQLite3Query unused;
    EXPECT_EQ(Joined(stocks.GetStocks(db(), unused, u"1969-12-31", u"2024-12-31"), u"ProductID"), "");
    // The short form keeps every product, the empty and the disabled ones too.
    EXPECT_EQ(Joined(stocks.GetStocks(db(), unused, u"2024-02-01", u"2024-12-31"), u"PreCount"), "15.0|4.0|0.0|1.0");
}

TEST_P(LegacyStockReports, KeyMatchesLiterallyAndTypeFilterUsesTheTypeList)
{
    // Taken as a wildcard, the percent sign would match any product; as plain text it matches
    // none.
    EXPECT_EQ(Joined(stocks.GetStocks(db(), u"%", u"2024-01-01", u"2024-12-31", count, u"", u""), u"ProductID"), "");
    // A key does not leave out disabled products.
    EXPECT_EQ(Joined(stocks.GetStocks(db(), u"D04", u"1970-01-02", u"2024-12-31", count, u"", u""), u"ProductID"),
              "14");
    // The list has no outer quotes, so it fits between the quotes of an SQL IN list. It holds the
    // type itself and the type below it.
    EXPECT_EQ(Utf8(stocks.GetTypeNamelst(db(), u"水果")), "水果','进口水果");
    // The upper type brings in product 12 through its subtype, while the subtype alone, checked
    // next, gives just 12.
    EXPECT_EQ(Joined(stocks.GetStocks(db(), u"", u"2024-01-01", u"2024-12-31", count, u"水果", u""), u"ProductID"),
              "11|12");
    EXPECT_EQ(Joined(stocks.GetStocks(db(), u"", u"2024-01-01", u"2024-12-31", count, u"进口水果", u""), u"ProductID"),
              "12");
}

struct ConditionCase {
    const char16_t* condition;
    const char* ids; // nullptr: refused
};

// The first five pass: a leading "and", outer blanks, lower-case names, an AND between comparisons
// and a negative decimal are allowed. The other nine are refused: OR, a second statement, a number
// on the left, a text value, a subquery, a column outside the report's figures, a comparison
// without its number, a trailing AND and a comment sign.
const ConditionCase kConditions[] = {
    {u"LastCount > 5", "11"},
    {u" and LastAmount >= 40 ", "12"},
    {u"InCount = 5 AND OutCount = 3", "11"},
    {u"lastcount <> 12", "12"},
    {u"PreCount >= -0.5", "11|12"},
    {u"LastCount > 0 OR 1 = 1", nullptr},
    {u"LastCount > 0; DROP TABLE Stocks", nullptr},
    {u"1 = 1", nullptr},
    {u"ProductName = 'x'", nullptr},
    {u"LastCount > (SELECT 1)", nullptr},
    {u"StockID > 0", nullptr},
    {u"LastCount >", nullptr},
    {u"LastCount > 1 AND", nullptr},
    {u"LastCount > 1 -- ", nullptr},
};

TEST_P(LegacyStockReports, ExtraConditionIsOnlyComparisonsOfTheColumnsWithNumbers)
{
    for (const ConditionCase& c : kConditions) {
        SCOPED_TRACE(Utf8(c.condition));
        // The log is emptied for each case; otherwise the entry of an earlier refusal would
        // satisfy the search below.
        log.Forget();
        CppSQLite3Query rows = stocks.GetStocks(db(), u"", u"2024-01-01", u"2024-12-31", count, u"", c.condition);
        if (c.ids) {
            EXPECT_EQ(Joined(std::move(rows), u"ProductID"), c.ids);
        } else {
            // A refused condition gives a null query, which differs from a valid query without
            // rows, and sets the count to 0.
            EXPECT_TRUE(rows.isNull());
            EXPECT_EQ(count, 0);
            EXPECT_NE(log.All().find("GetStocks"), std::string::npos);
        }
    }
    // All seven ledger rows are still there, so the DROP TABLE in the list was never run.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Stocks"), 7);
}

TEST_P(LegacyStockReports, ChartsOnAnEmptyFileAndTheirNames)
{
    std::vector<std::pair<CString, CString>> pairs;
    CString message;
    // The number asks for the leading products, here two, and 0 means success.
    EXPECT_EQ(stocks.GetCostChartData(db(), 2, u"2024-01-01", u"2024-12-31", u"", pairs, message, u""), 0);
    ASSERT_EQ(pairs.size(), 2u);
    // The cost chart shortens the nine-character name to six and adds dots. The ware chart below
    // shows it whole.
    EXPECT_EQ(Utf8(pairs[0].first), "[香蕉长名字水...]");
    EXPECT_EQ(Utf8(pairs[0].second), "40.00000000");
    // The amount behind this is 24.004, so it is rounded to two decimals before it is written with
    // eight.
    EXPECT_EQ(Utf8(pairs[1].second), "24.00000000");
    EXPECT_EQ(stocks.GetWareChartData(db(), 5, u"2024-01-01", u"2024-12-31", u"", pairs, message), 0);
    // Five are asked for and three exist, as the disabled product stays out. The list is replaced,
    // not extended, or it would hold five.
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(Utf8(pairs[1].first), "[香蕉长名字水果组合]");
    EXPECT_EQ(Utf8(pairs[0].second), "12.00000000");

    db().execDML(u"DELETE FROM Stocks");
    // The two charts differ on an empty ledger: the cost chart answers -1, while the ware chart
    // answers 0 and empties the list.
    EXPECT_EQ(stocks.GetCostChartData(db(), 2, u"2024-01-01", u"2024-12-31", u"", pairs, message, u""), -1);
    EXPECT_EQ(stocks.GetWareChartData(db(), 2, u"2024-01-01", u"2024-12-31", u"", pairs, message), 0);
    EXPECT_TRUE(pairs.empty());

    db().execDML(u"DROP TABLE Stocks");
    // A failed statement, here on a missing table, gives -1 and a message.
    EXPECT_EQ(stocks.GetWareChartData(db(), 2, u"2024-01-01", u"2024-12-31", u"", pairs, message), -1);
    EXPECT_FALSE(message.IsEmpty());
}

TEST_P(LegacyStockReports, LedgerOfOneProductOpensWithTheLatestEarlierRow)
{
    CppSQLite3Query rows = stocks.GetStocksByProduct(db(), 11, u"2024-02-01", u"2024-12-31", count);
    // The count includes the opening line: one opening and one sale.
    EXPECT_EQ(count, 2);
    ASSERT_FALSE(rows.eof());
    EXPECT_EQ(Utf8(rows.fieldValue(u"BillType")), "期初结存");
    // The second column has no name, as the next check shows, so it can be read just by its index.
    // Changing the column order would break such a reader.
    EXPECT_EQ(Utf8(rows.fieldValue(1)), "3");
    EXPECT_EQ(Utf8(CString(rows.fieldName(1))), "");
    EXPECT_DOUBLE_EQ(rows.getFloatField(u"LastCount", -1), 15);
    EXPECT_EQ(Utf8(rows.fieldValue(u"BillCode")), "");
    rows.nextRow();
    EXPECT_EQ(Utf8(rows.fieldValue(u"BillCode")), "XSD1");

    // No row before the range: no opening line.
    EXPECT_EQ(Joined(stocks.GetStocksByProduct(db(), 11, u"1969-01-01", u"2024-12-31", count), u"BillType"),
              "期初|进货|出货");
    EXPECT_EQ(count, 3);

    // The date in this form is the last day: the January purchase is in, and the later sale is
    // left out.
    EXPECT_EQ(Joined(stocks.GetStocksByProduct(db(), u"", u"苹果", u"", u"2024-02-10", u""), u"BillType"), "期初|进货");
    EXPECT_EQ(Joined(stocks.GetStocksByProduct(db(), u"A01", u"苹果", u"其他类别", u"2099-01-01", u""), u"BillType"),
              "");
}

TEST_P(LegacyStockReports, PreviousAndNextStopAtTheEnds)
{
    // True asks for the next product and false for the previous one.
    EXPECT_EQ(stocks.GetPreNextProductID(db(), 11, u"全部类别", u"", true), 12);
    EXPECT_EQ(stocks.GetPreNextProductID(db(), 13, u"", u"", true), 13);   // 14 is disabled
    // At either end the given ID comes back, so a caller sees that there is no neighbour when the
    // ID does not change.
    EXPECT_EQ(stocks.GetPreNextProductID(db(), 11, u"", u"", false), 11);
    EXPECT_EQ(stocks.GetPreNextProductID(db(), 13, u"水果", u"", false), 12);
    // A key that matches nothing also gives the ID back.
    EXPECT_EQ(stocks.GetPreNextProductID(db(), 11, u"", u"%", true), 11);
}

TEST_P(LegacyStockReports, StockListSpansAndSides)
{
    // Kind 0 lists sales and purchases together; 1 restricts the list to sales and 2 to purchases.
    CppSQLite3Query rows = stocks.GetStockList(db(), 0, u"", u"", u"", u"", count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(Joined(std::move(rows), u"BillCode"), "XSD2|XSD1|XSD1|JHD1|JHD1");
    // The bill XSD0 appears just with this early start date, so an empty start is not the same as
    // no limit.
    EXPECT_EQ(Joined(stocks.GetStockList(db(), 1, u"", u"", u"2000-01-01", u"", count), u"BillCode"),
              "XSD2|XSD1|XSD1|XSD0");
    EXPECT_EQ(Joined(stocks.GetStockList(db(), 2, u"GHS", u"PG", u"", u"", count), u"ItemID"), "61");
    EXPECT_EQ(count, 1);
    CppSQLite3Query sale = stocks.GetStockList(db(), 1, u"张", u"香蕉", u"", u"", count);
    ASSERT_FALSE(sale.eof());
    EXPECT_EQ(Utf8(sale.fieldValue(u"BillType")), "销售");
    // The two amounts on one row are different figures, 50 and 24, so one cannot stand in for the
    // other.
    EXPECT_DOUBLE_EQ(sale.getFloatField(u"CurAmount", 0), 50);
    EXPECT_DOUBLE_EQ(sale.getFloatField(u"ItemAmount", 0), 24);
}

TEST_P(LegacyStockReports, BillSummaryPutsTheTotalsOnEveryLine)
{
    CppSQLite3Query rows = stocks.QueryBillRptTotal(db(), 1, u"", u"", u"", count);
    EXPECT_EQ(count, 2);
    std::string names;
    for (; !rows.eof(); rows.nextRow()) {
        names += Utf8(rows.fieldValue(u"ProductName")) + ":" + Utf8(rows.fieldValue(u"BillCode")) + ";";
        // Both lines carry the same totals, so a reader takes them from one line and must not add
        // them up.
        EXPECT_DOUBLE_EQ(rows.getFloatField(u"BillAmount", -1), 3);
        EXPECT_DOUBLE_EQ(rows.getFloatField(u"DiscountAmount", -1), 52);
    }
    EXPECT_EQ(names, "苹果:XSD2;香蕉长名字水果组合:XSD1;");
    // The start date changes the totals too: the discount falls from 52 to 47, so they cover the
    // selected bills and not the whole ledger.
    CppSQLite3Query apple = stocks.QueryBillRptTotal(db(), 1, u"", u"2024-01-01", u"", count);
    ASSERT_FALSE(apple.eof());
    EXPECT_DOUBLE_EQ(apple.getFloatField(u"ItemCount", -1), 13);
    EXPECT_DOUBLE_EQ(apple.getFloatField(u"ItemAmount", -1), 26);
    EXPECT_DOUBLE_EQ(apple.getFloatField(u"Price", -1), 20);
    EXPECT_DOUBLE_EQ(apple.getFloatField(u"DiscountAmount", -1), 47);

    // An unknown partner gives a valid query without rows, while the unknown kind 3 below gives a
    // null query.
    CppSQLite3Query none = stocks.QueryBillRptTotal(db(), 1, u"nobody", u"", u"", count);
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(stocks.QueryBillRptTotal(db(), 3, u"", u"", u"", count).isNull());
    EXPECT_NE(log.All().find("SaleBills"), std::string::npos);
}

TEST_P(LegacyStockReports, BillDetailByNames)
{
    CppSQLite3Query rows = stocks.QueryBillRptDetail(db(), 1, u"张三", u"苹果", u"", u"2024-01-01", u"", count);
    EXPECT_EQ(count, 2);
    ASSERT_FALSE(rows.eof());
    EXPECT_EQ(Utf8(rows.fieldValue(u"BillCode")), "XSD1");
    // A near comparison is used because 0.6 and 5.4 have no exact binary form. Together they make
    // the full 6, so the discount is a tenth.
    EXPECT_NEAR(rows.getFloatField(u"DiscountAmount", -1), 0.6, 1e-9);
    EXPECT_NEAR(rows.getFloatField(u"RealAmount", -1), 5.4, 1e-9);
    rows.nextRow();
    EXPECT_EQ(Utf8(rows.fieldValue(u"UnitName")), "箱");
    EXPECT_EQ(Joined(stocks.QueryBillRptDetail(db(), 2, u"", u"", u"", u"", u"", count), u"ProductName"),
              "苹果|香蕉长名字水果组合");
}

// Each test runs for both number column layouts, against the same literals and golden files.
INSTANTIATE_TEST_SUITE_P(Both, LegacyStockReports, BothNumberColumns(), NumberColumnsName);

} // namespace
