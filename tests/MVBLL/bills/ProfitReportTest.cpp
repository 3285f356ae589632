// The profit summaries, total, detail and charts over a small ledger
// (golden/reports/profit/ledger.golden) and a few fixtures of their own.
#include <MVBLL/StocksBLL.h>

#include <BothNumberColumns.h>
#include <Golden.h>
#include <LogCapture.h>
#include <MessageAnswerer.h>
#include <OlderLayoutSuite.h>

#include <platform/CppSQLite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using oxa::test::BothNumberColumns;
using oxa::test::LoadGolden;
using oxa::test::LoadGoldenText;
using oxa::test::MatchesGolden;
using oxa::test::MessageAnswerer;
using oxa::test::NumberColumnsName;
using oxa::test::OlderLayoutSuite;

// Each test starts from the same ledger, loaded in SetUp, and may drop tables or delete rows, as
// the later ones do. As a parameterized suite it runs every test once per declaration of the
// number columns, so the expected figures have to hold for both.
class LegacyProfit : public OlderLayoutSuite {
protected:
    void SetUp() override { LoadGolden(db(), "reports/profit/ledger.golden"); }

    // A report's rows as a table of that name, RowNo first, for the golden comparison.
    void Keep(CppSQLite3Query rows, const CString& table)
    {
        // RowNo is counted here, not read from the report, so a change in the report's row order
        // shows up as a difference.
        CString columns = u"RowNo";
        for (int c = 0; c < rows.numFields(); ++c)
            columns += CString(u", ") + rows.fieldName(c);
        // The columns carry no type, so SQLite applies no conversion and keeps each value as the
        // text the report gave. The field names go in unquoted and must be plain and distinct.
        store.Exec(u"CREATE TEMP TABLE " + table + u" (" + columns + u")");
        for (int n = 1; !rows.eof(); rows.nextRow(), ++n) {
            CString values;
            values.Format(u"%d", n);
            // NULL is written as NULL and not as '', which keeps a missing value apart from an
            // empty one. Other values are pasted between quotes unescaped, so a ledger name with
            // an apostrophe would break the INSERT.
            for (int c = 0; c < rows.numFields(); ++c)
                values += rows.fieldIsNull(c) ? CString(u", NULL") : u", '" + CString(rows.fieldValue(c)) + u"'";
            store.Exec(u"INSERT INTO " + table + u" VALUES (" + values + u")");
        }
    }

    CStocksBLL stocks;
};

TEST_P(LegacyProfit, MarchReportsMatchGolden)
{
    // Per-row rates of a sale of 0, 0.004 + 0.004 costing 0, the uncosted row adding its
    // sale only, the loss left out of the ordered summary, the total over every customer.
    long byCust = -1, ordered = -1, byProd = -1, total = -1, detail = -1;
    Keep(stocks.GetProfitSumByCust(db(), u"", u"2024-03-01", u"2024-03-31", byCust), u"ProfitByCust");
    Keep(stocks.GetProfitSumByCustOrderByProfit(db(), u"", u"2024-03-01", u"2024-03-31", ordered),
         u"ProfitByCustOrdered");
    Keep(stocks.GetProfitSumByProd(db(), u"", u"", u"2024-03-01", u"2024-03-31", byProd), u"ProfitByProd");
    Keep(stocks.GetProfitSumByTotal(db(), u"2024-03-01", u"2024-03-31", total), u"ProfitTotal");
    Keep(stocks.GetProfitDetailByCustProd(db(), 1, u"", u"", u"2024-03-01", u"2024-03-31", detail), u"ProfitDetail");
    EXPECT_TRUE(MatchesGolden(db(), "reports/profit/march.golden"));
    // The counts began at -1, so a report that never sets its count fails here even if its rows
    // match.
    EXPECT_EQ(byCust, 4);
    EXPECT_EQ(ordered, 2);
    EXPECT_EQ(byProd, 3);
    EXPECT_EQ(total, 3); // 丁商店 sold nothing but 0
    EXPECT_EQ(detail, 6);
}

TEST_P(LegacyProfit, KeysAndRangesSelectRows)
{
    struct Case {
        const char* what;
        CString key, from, to;
        std::string names;
    };
    const std::vector<Case> cases = {
        {"empty keys and dates take every sales row", u"", u"", u"", "丁商店|丙商店|乙商店|甲商店"},
        {"the name contained", u"乙", u"", u"", "乙商店"},
        {"a partner's search code", u"JS", u"", u"", "甲商店"},
        {"the to date is inclusive", u"", u"", u"2024-03-05", "乙商店|甲商店"},
        {"the from date is inclusive", u"", u"2024-03-07", u"", "丁商店|甲商店"},
        {"a wildcard matches itself only", u"_", u"", u"", ""},
    };
    for (const Case& c : cases) {
        long count = -1;
        EXPECT_EQ(Joined(stocks.GetProfitSumByCust(db(), c.key, c.from, c.to, count), u"CompanyName"), c.names)
            << c.what;
        // The expected count comes from the names: one separator in "乙商店|甲商店" gives 2. An empty
        // string has no separator and would give 1, hence its own case.
        EXPECT_EQ(count, c.names.empty() ? 0 : static_cast<long>(std::count(c.names.begin(), c.names.end(), '|') + 1))
            << c.what;
    }
    long count = -1;
    CppSQLite3Query all = stocks.GetProfitSumByProd(db(), u"", u"", u"", u"", count);
    EXPECT_DOUBLE_EQ(all.getFloatField(u"OutCount"), 6); // 可乐 with April's row
    // The key "fb" is no part of the name 方便面, so this row must be found through something other
    // than the name.
    EXPECT_EQ(Joined(stocks.GetProfitSumByProd(db(), u"fb", u"", u"", u"", count), u"ProductName"), "方便面");
    EXPECT_EQ(Joined(stocks.GetProfitSumByProd(db(), u"", u"食品", u"", u"", count), u"ProductName"), "方便面");
}

TEST_P(LegacyProfit, TotalWithoutNonZeroSaleIsEmpty)
{
    // Nothing in 2025; only 丁商店's sale of 0 on the 7th.
    for (const CString& day : {CString(u"2025-01-01"), CString(u"2024-03-07")}) {
        long count = -1;
        // The same day serves as both ends of the range. An empty total must still be a usable
        // query that is at its end, not a null one.
        CppSQLite3Query total = stocks.GetProfitSumByTotal(db(), day, day, count);
        EXPECT_EQ(count, 0);
        EXPECT_FALSE(total.isNull());
        EXPECT_TRUE(total.eof());
    }
}

TEST_P(LegacyProfit, DetailByProductAndType)
{
    long count = -1;
    // A type must match the ledger row and the sales line; 方便面 has no line.
    CppSQLite3Query rows = stocks.GetProfitDetailByCustProd(db(), 2, u"XB", u"饮料", u"", u"", count);
    // The 2 does not name a customer, since rows of two customers come back for it.
    EXPECT_EQ(Joined(rows, u"CompanyName"), "乙商店|丙商店"); // by product, then date
    EXPECT_EQ(count, 2);
    // The product summary does find 方便面 by this same type, because it does not ask for a sales
    // line.
    EXPECT_EQ(Joined(stocks.GetProfitDetailByCustProd(db(), 2, u"", u"食品", u"", u"", count), u"ProductName"), "");
}

TEST_P(LegacyProfit, FailedDetailShowsItsBox)
{
    store.Exec(u"DROP TABLE SaleBillItems");
    // Must exist before the call, so that the box raised inside it is captured.
    MessageAnswerer boxes;
    long count = -1;
    // The count runs the same statement and its failure reaches the caller.
    EXPECT_THROW(stocks.GetProfitDetailByCustProd(db(), 1, u"", u"", u"", u"", count), CppSQLite3Exception);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(Utf8(boxes.texts()[0]).find("SaleBillItems"), std::string::npos);
}

TEST_P(LegacyProfit, CustomerChartLeavesLossesOut)
{
    CString data[5][2];
    CString message;
    // The 5 is the number of entries in data and must not exceed the array. Only two customers
    // qualify, so the third entry stays empty.
    EXPECT_EQ(stocks.GetCustProfitChartData(db(), 5, u"2024-03-01", u"2024-03-31", u"", data, message, u""), 2);
    EXPECT_EQ(Utf8(data[0][0]), "[甲商店]");
    EXPECT_EQ(Utf8(data[0][1]), "10.00000000");
    EXPECT_EQ(Utf8(data[1][0]), "[丙商店]");
    EXPECT_EQ(Utf8(data[1][1]), "5.75000000");
    EXPECT_TRUE(data[2][0].IsEmpty());
}

TEST_P(LegacyProfit, ProductChartFillsTheFirstEntries)
{
    store.Exec(u"DELETE FROM Stocks");
    // Eight products with profits 8 down to 1; the first name has seven characters.
    const char16_t* names[] = {u"七个字的商品名", u"乙", u"丙", u"丁", u"戊", u"己", u"庚", u"辛"};
    for (int i = 0; i < 8; ++i) {
        CString sql;
        // Profit is SaleAmount less OutAmount: 9 - i less 1, so 8 for the first product and 4 for
        // the fifth, 戊.
        sql.Format(u"INSERT INTO Stocks (BillType, BillDate, ProductCode, ProductName, OutCount, OutAmount, "
                   u"SaleAmount) VALUES ('出货', '2024-03-01', 'P%d', '%s', 1, 1, %d)",
                   i, names[i], 9 - i);
        store.Exec(sql);
    }
    CString data[5][2];
    CString message;
    // The answer is the number of products found, 8, not the 5 entries filled, so it cannot serve
    // as a bound for reading data.
    EXPECT_EQ(stocks.GetProdProfitChartData(db(), 5, u"", u"", u"", data, message, u""), 8);
    // Names are cut to six characters plus dots; the seventh, 名, is lost.
    EXPECT_EQ(Utf8(data[0][0]), "[七个字的商品...]");
    EXPECT_EQ(Utf8(data[0][1]), "8.00000000");
    EXPECT_EQ(Utf8(data[4][0]), "[戊]");
    EXPECT_EQ(Utf8(data[4][1]), "4.00000000");
}

TEST_P(LegacyProfit, ChartFailureAnswersMinusOne)
{
    store.Exec(u"DROP TABLE Stocks");
    oxa::test::LogCapture log;
    CString data[2][2];
    CString message;
    // -1 keeps a failure apart from 0, a chart without rows. The same error text must reach both
    // the message and the log.
    EXPECT_EQ(stocks.GetProdProfitChartData(db(), 2, u"", u"", u"", data, message, u""), -1);
    EXPECT_NE(Utf8(message).find("Stocks"), std::string::npos);
    EXPECT_NE(log.All().find(Utf8(message)), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Both, LegacyProfit, BothNumberColumns(), NumberColumnsName);

} // namespace
