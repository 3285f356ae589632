// The report frame's rules without a window: rows that fit a page, the arrow
// keys' wrap, the row a load returns to, the period's corrections, the top-N
// choice, the chart's largest entries with ties, the print's money, and the
// places of the action row and the chart bar.
#include "framework/ReportFrameRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace reportframe;

// Turns the UTF-16 text into a narrow string, so that gtest compares it with the plain literals
// below and prints it readably on a failure.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(ReportFrameRules, VisibleRowsFitThePageAndNeverFallBelowSixteen)
{
    // The heights follow one sum: the first row is covered by the 142 and each further one takes
    // 23, so 510 gives (510 - 142) / 23 + 1 = 17 rows. With 30 grid rows against those 17 an
    // eighteenth is added, but at the floor of 16 nothing is added. 532 leaves a rest of 22, which
    // is dropped, and stays at 17.
    const struct {
        const char* what;
        int height;
        long gridRows;
        int rows;
    } cases[] = {
        {"a low page still sizes for 16", 300, 16, 16},
        {"a low page with many rows: no extra row at 16", 300, 40, 16},
        {"exactly 16 fit", 142 + 15 * 23, 16, 16},
        {"17 fit, the data fits too", 142 + 16 * 23, 17, 17},
        {"17 fit, fewer grid rows", 142 + 16 * 23, 10, 17},
        {"17 fit, the data does not: one more", 142 + 16 * 23, 30, 18},
        {"a part row counts nothing", 142 + 16 * 23 + 22, 17, 17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VisibleRows(c.height, c.gridRows), c.rows) << c.what;
}

TEST(ReportFrameRules, GridRowsHeightAndTheDrawnBar)
{
    // The larger of the two counts wins. In the heights the 52 already holds the first row, so 16
    // rows come to 52 + 15 * 23 = 397 and a single row to 52.
    EXPECT_EQ(GridRowCount(3, 16), 16) << "empty rows below few data";
    EXPECT_EQ(GridRowCount(40, 16), 40);
    EXPECT_EQ(ListGridHeight(16), 52 + 15 * 23);
    EXPECT_EQ(ListGridHeight(1), 52);
    EXPECT_TRUE(DrawnBarShows(false, 16, 16));
    EXPECT_FALSE(DrawnBarShows(false, 16, 17)) << "the grid's own bar scrolls then";
    EXPECT_FALSE(DrawnBarShows(true, 16, 3)) << "never with the chart";
}

TEST(ReportFrameRules, ArrowKeysWrapBetweenTheLastRowAndTheTotalsRow)
{
    // Rows count from 1, the totals row, to the last one. Row 0 going up behaves like row 1 and
    // lands on 16, and a grid of one row stays on it in both directions.
    const struct {
        long row, rows;
        bool down;
        long next;
    } cases[] = {
        {16, 16, true, 1}, {1, 16, false, 16}, {1, 16, true, 2}, {2, 16, false, 1}, {7, 16, true, 8},
        {0, 16, false, 16}, // no active row yet
        {1, 1, true, 1},    {1, 1, false, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NextRow(c.row, c.rows, c.down), c.next) << c.row << (c.down ? " down" : " up") << " of " << c.rows;
}

TEST(ReportFrameRules, ALoadReturnsToTheDrillRowWithinTheData)
{
    // Data starts at grid row 2, below the totals row, so the last data row is the data count plus
    // 1: a remembered 9 with 3 data rows becomes 4. With nothing remembered or nothing loaded the
    // result is row 1.
    const struct {
        const char* what;
        long remembered, dataRows, row;
    } cases[] = {
        {"no drill-down yet", 0, 5, 1},      {"the drilled row", 4, 5, 4},
        {"beyond the data: its last row", 9, 3, 4}, {"no data: the totals row", 4, 0, 1},
        {"the totals row itself", 1, 5, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowAfterLoad(c.remembered, c.dataRows), c.row) << c.what;
}

TEST(ReportFrameRules, ThePeriodsCorrections)
{
    const CTime now(2026, 3, 15, 10, 30, 0);
    const CTime end(2026, 3, 10, 0, 0, 0);
    const CTime y1999(1999, 12, 31, 0, 0, 0);
    EXPECT_EQ(U8(MonthStartText(u"2026-03-15")), "2026-03-01");

    EXPECT_EQ(CorrectedStart(CTime(1998, 5, 1, 0, 0, 0), end, now), y1999);
    EXPECT_EQ(CorrectedStart(CTime(2026, 4, 1, 0, 0, 0), end, now), end) << "never after the end";
    // The end lies in April, after now, so that this case shows the replacement by now alone and
    // does not also meet the limit set by the end.
    EXPECT_EQ(CorrectedStart(CTime(-1), CTime(2026, 4, 1, 0, 0, 0), now), now) << "before 1970: now";
    EXPECT_EQ(CorrectedStart(CTime(2026, 3, 2, 0, 0, 0), end, now), CTime(2026, 3, 2, 0, 0, 0));

    const CTime start(2026, 3, 1, 0, 0, 0);
    EXPECT_EQ(CorrectedEnd(CTime(2026, 2, 1, 0, 0, 0), start, now, false), start) << "never before the start";
    EXPECT_EQ(CorrectedEnd(CTime(-1), start, now, false), now);
    const CTime early(1998, 5, 1, 0, 0, 0);
    // The start of 1990 lies before the tested end, so the limit set by the start stays out of
    // play and the last argument alone decides between 1998 and 1999-12-31.
    EXPECT_EQ(CorrectedEnd(early, CTime(1990, 1, 1, 0, 0, 0), now, false), early) << "the year kept by default";
    EXPECT_EQ(CorrectedEnd(early, CTime(1990, 1, 1, 0, 0, 0), now, true), y1999) << "the ledgers correct it";
    EXPECT_EQ(CorrectedEnd(early, start, now, true), start) << "and then never before the start";
}

TEST(ReportFrameRules, TopCountOfAChoice)
{
    // A starting value that no choice below uses, to show that an empty text reports false and
    // leaves the caller's number as it was.
    int top = 5;
    EXPECT_FALSE(TopCountOf(u"", top));
    EXPECT_EQ(top, 5);
    EXPECT_TRUE(TopCountOf(u"15", top));
    EXPECT_EQ(top, 15);
}

TEST(ReportFrameRules, TheLargestEntriesKeepTiesInTheirOrder)
{
    // By value this is b 50, f 30, then a, c and e with 20 each, then d 10. Five entries cut off
    // d, and the three equal ones must come out as a, c, e, which a sort that does not keep the
    // order of equals could break.
    const ChartData entries = {{u"a", 20}, {u"b", 50}, {u"c", 20}, {u"d", 10}, {u"e", 20}, {u"f", 30}};
    const ChartData five = LargestFirst(entries, 5);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(U8(five[0].label), "b");
    EXPECT_EQ(U8(five[1].label), "f");
    EXPECT_EQ(U8(five[2].label), "a") << "equal values in their order";
    EXPECT_EQ(U8(five[3].label), "c");
    EXPECT_EQ(U8(five[4].label), "e");
    EXPECT_EQ(LargestFirst(entries, 10).size(), entries.size()) << "a top N over the entries takes them all";
    EXPECT_TRUE(LargestFirst(entries, 0).empty());
    EXPECT_TRUE(LargestFirst(entries, -3).empty());
}

TEST(ReportFrameRules, MoneyTextsTypesAndTheChartsFormat)
{
    // The text keeps the minus sign of an amount that rounds to zero, and the chart's value is the
    // number as the format rounds it: 10.126 becomes 10.13.
    EXPECT_EQ(U8(RowMoneyType(true)), "varMoneyfloat");
    EXPECT_EQ(U8(RowMoneyType(false)), "varchar");
    EXPECT_EQ(U8(MoneyText(1234.565, u"%.02f")), "1234.57");
    EXPECT_EQ(U8(MoneyText(-0.004, u"%.02f")), "-0.00");
    EXPECT_EQ(U8(MoneyText(3, u"")), "3.00") << "no format: the main window's";
    EXPECT_DOUBLE_EQ(ChartValue(10.126, u"%.02f"), 10.13);
    EXPECT_EQ(U8(ChartValueFormat(2)), "0.00");
    EXPECT_EQ(U8(ChartValueFormat(0)), "0");
}

TEST(ReportFrameRules, MoneyTextsWriteWhatTheFormatWrites)
{
    // Each format meets each value, 104 pairs in all. The values sit where a hand-made rounding
    // goes astray: 2.675 is stored slightly below its decimal form, 0.49999999999999994 plus 0.5
    // gives 1 in double arithmetic, and 1e300 needs over 300 digits.
    const char16_t* formats[] = {u"%.02f", u"%.2f", u"%.0f", u"%.04f", u"%.3f", u"%8.2f", u"%.2lf", u"%.02f元"};
    const double values[] = {0, -0.0, 0.005, 0.015, 2.675, -2.675, 1234.565, -0.004, 1e15 + 0.5, 123456789.125, 1e300,
        -7.5, 0.49999999999999994};
    for (const char16_t* format : formats)
        for (const double value : values) {
            // CString's own Format supplies the expected text, so the test asks for agreement with
            // it and fixes no rounding of its own.
            CString expected;
            expected.Format(format, value);
            EXPECT_EQ(U8(MoneyText(value, format)), U8(expected)) << U8(CString(format)) << " " << value;
        }
}

TEST(ReportFrameRules, TheActionRowMovesWithTheBackButtonAndTheRights)
{
    // The second argument is the left edge of the row: export takes 10 to 70, print follows after
    // a gap of 10, and preview joins print directly. The mode buttons count from the right edge,
    // 1000 - 10 = 990, and so do not depend on it.
    const ActionPlaces summary = PlaceActions(1000, 10, true);
    EXPECT_EQ(summary.exportButton, CRect(10, 42, 70, 67));
    EXPECT_EQ(summary.print, CRect(80, 42, 140, 67));
    EXPECT_EQ(summary.preview, CRect(140, 42, 180, 67));
    EXPECT_EQ(summary.listMode, CRect(962, 42, 990, 67));
    EXPECT_EQ(summary.chartMode, CRect(935, 42, 962, 67));

    const ActionPlaces detail = PlaceActions(1000, 80, true);
    EXPECT_EQ(detail.back, CRect(10, 42, 70, 67));
    EXPECT_EQ(detail.exportButton.left - summary.exportButton.left, 70);
    EXPECT_EQ(detail.print.left - summary.print.left, 70);

    EXPECT_EQ(PlaceActions(1000, 10, false).print, summary.exportButton) << "print takes export's place";
}

TEST(ReportFrameRules, TheQueryBarAndTheChartBarFromTheRight)
{
    // Each pair is a width and the gap to its right, laid from the right edge. The first ends at
    // 1000 - 10 = 990 and starts at 930, the second ends at 930 - 10 = 920 and starts at 835. The
    // result keeps the order of the pairs, so bar[0] is the rightmost.
    const std::vector<CRect> bar = PlaceLeftwards(1000, 3, 27, {{60, 10}, {85, 10}, {12, 1}, {85, 1}, {25, 0}});
    ASSERT_EQ(bar.size(), 5u);
    EXPECT_EQ(bar[0], CRect(930, 3, 990, 27));
    EXPECT_EQ(bar[1], CRect(835, 3, 920, 27));
    EXPECT_EQ(bar[2], CRect(822, 3, 834, 27));
    EXPECT_EQ(bar[3], CRect(736, 3, 821, 27));
    EXPECT_EQ(bar[4], CRect(711, 3, 736, 27));

    const ChartPlaces chart = PlaceChart(1000, 700);
    EXPECT_EQ(chart.topUnit, CRect(950, 79, 990, 104));
    EXPECT_EQ(chart.topDrop, CRect(923, 79, 948, 104));
    EXPECT_EQ(chart.topEdit, CRect(898, 79, 923, 104));
    EXPECT_EQ(chart.topLabel, CRect(856, 79, 896, 104));
    EXPECT_EQ(chart.pieRadio, CRect(801, 83, 846, 108));
    EXPECT_EQ(chart.barRadio, CRect(736, 83, 796, 108));
    EXPECT_EQ(chart.chart, CRect(5, 108, 980, 660));

    // The rectangle is a 16-row grid, 80 + 397 = 477. The bar takes the right 15 pixels, its end
    // buttons 18 pixels each, and the middle part fills what remains from 98 to 459.
    const DrawnBarPlaces drawn = PlaceDrawnBar(CRect(0, 80, 1000, 477));
    EXPECT_EQ(drawn.up, CRect(985, 80, 1000, 98));
    EXPECT_EQ(drawn.bar, CRect(985, 98, 1000, 459));
    EXPECT_EQ(drawn.down, CRect(985, 459, 1000, 477));
}

} // namespace
