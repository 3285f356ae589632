// The price search's rules without a window: the row record, rows per page and
// pages, what each page-bar button does to the page window over 25 pages, the
// bar's visibility and centring, the columns and the texts.
#include "products/PriceSearchRules.h"

#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pricesearch;

namespace {

// Turns a wide string into UTF-8 so that results compare with plain literals and a failed check
// prints readable text.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

TEST(PriceSearchRules, RowsPerPageNeverFallBelowOne)
{
    // The expected numbers follow (height - 98) / 24 rounded down, with 1 as the floor. Height 337
    // gives 239 / 24 = 9 and one pixel more gives 240 / 24 = 10; heights 0, 98 and 121 would give
    // less than one row and are raised to 1.
    const struct {
        int height;
        int rows;
    } cases[] = {{0, 1}, {98, 1}, {121, 1}, {146, 2}, {314, 9}, {337, 9}, {338, 10}, {626, 22}};
    for (const auto& c : cases)
        EXPECT_EQ(RowsPerPage(c.height), c.rows) << "height " << c.height;
}

TEST(PriceSearchRules, PagesOfTenRows)
{
    // The division rounds up, so 31 rows need a fourth page for the last one. An empty result
    // still counts as one page, which keeps "page 1 / 1" valid.
    const struct {
        int total;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {10, 1}, {11, 2}, {25, 3}, {30, 3}, {31, 4}, {250, 25}};
    for (const auto& c : cases)
        EXPECT_EQ(PageCount(c.total, 10), c.pages) << c.total << " rows";
    EXPECT_EQ(PageCount(5, 0), 5) << "no rows per page counts as one";
}

TEST(PriceSearchRules, AQueryLowersTheCurrentPageAndGivesThePageRows)
{
    PageWindow paging;
    paging.current = 4;
    // Page 4 of ten rows starts at 3 * 10 = 30. The end is exclusive and cut to the total, so the
    // span 30 to 31 holds one row.
    RowSpan span = ApplyQueryTotal(paging, 31, 10);
    EXPECT_EQ(paging.count, 4);
    EXPECT_EQ(span.first, 30);
    EXPECT_EQ(span.end, 31);
    // A smaller page (more rows each) leaves fewer pages: page 4 of 2 becomes page 2.
    span = ApplyQueryTotal(paging, 31, 20);
    EXPECT_EQ(paging.current, 2);
    EXPECT_EQ(paging.count, 2);
    EXPECT_EQ(span.first, 20);
    EXPECT_EQ(span.end, 31);
    // With no rows the current page falls back to 1 and the span is empty, so a loop from first to
    // end does nothing.
    span = ApplyQueryTotal(paging, 0, 20);
    EXPECT_EQ(paging.current, 1);
    EXPECT_EQ(paging.count, 1);
    EXPECT_EQ(span.first, 0);
    EXPECT_EQ(span.end, 0);
}

// Sample product for the record tests. The stock of 48.6 makes the decimals visible: it prints as
// 48.60 with two count decimals and as 49 with none.
PriceRow Cola()
{
    PriceRow row;
    row.id = 17;
    row.name = u"可口可乐 330ml";
    row.code = u"KL330";
    row.unit = u"罐";
    row.unit2 = u"箱";
    row.remark = u"冷藏";
    row.purPrice = 1.2;
    row.tradePrice = 2.5;
    row.salePrice = 3;
    row.stock = 48.6;
    row.maxStock = 200;
    row.minStock = 12;
    row.ratio = 24;
    return row;
}

TEST(PriceSearchRules, TheRecordHoldsNineteenFieldsInTheirDecimals)
{
    // The last three fields are the zero-based place of the search text in the name, its place in
    // the code, and the length of the name. "可乐" stands at 2 in the name and is missing from the
    // code, hence -1; the name has 10 characters.
    EXPECT_EQ(Utf8(BuildRecord(Cola(), u"可乐", 2, 2)),
              "可口可乐 330ml~48.60~罐~1.20~2.50~3.00~17~1~~KL330~箱~24.00~200.00~12.00~KL330~冷藏~2~-1~10");
    EXPECT_EQ(Utf8(BuildRecord(Cola(), u"kl", 0, 3)),
              "可口可乐 330ml~49~罐~1.200~2.500~3.000~17~1~~KL330~箱~24.000~200~12~KL330~冷藏~-1~0~10")
        << "the stock in count decimals, the prices and ratio in price decimals; the code matched upper-cased";
    EXPECT_EQ(RecordFieldCount(BuildRecord(Cola(), u"", 2, 2)), kRecordFields);
}

TEST(PriceSearchRules, ATildeInsideATextDoesNotShiftTheFields)
{
    // The tilde separates the fields, so one left inside the name would push the id out of field
    // 6, and one in the remark would raise the field count to 20. It is replaced by "*", one
    // character for one, so "大瓶" is still found at position 3.
    PriceRow row = Cola();
    row.name = u"可乐~大瓶";
    row.remark = u"a~b";
    const CString record = BuildRecord(row, u"大瓶", 2, 2);
    EXPECT_EQ(RecordFieldCount(record), kRecordFields);
    EXPECT_EQ(Utf8(RecordField(record, 0)), "可乐*大瓶");
    EXPECT_EQ(Utf8(RecordField(record, 6)), "17");
    EXPECT_EQ(Utf8(RecordField(record, 16)), "3");
}

TEST(PriceSearchRules, RowsAreReadByTheirFieldNames)
{
    // The values are matched to the members through the comma-separated name list, not by a fixed
    // order: the second value goes to the id because "id" is the second name.
    Json::Value row(Json::arrayValue);
    row.append("KL330");
    row.append(17);
    row.append(CMVGetJsonData::ToJsonString(u"可乐")); // replies hold code page 936
    row.append(3.5);
    const PriceRow read = RowFromResult(row, u"code,id,name,sale_prc");
    EXPECT_EQ(read.id, 17);
    EXPECT_EQ(Utf8(read.code), "KL330");
    EXPECT_EQ(Utf8(read.name), "可乐");
    EXPECT_DOUBLE_EQ(read.salePrice, 3.5);
    EXPECT_DOUBLE_EQ(read.purPrice, 0) << "a field the reply lacks reads as 0";
    EXPECT_TRUE(read.unit.IsEmpty());
}

// 250 rows of 10 a page: 25 pages, three groups.
PageWindow TwentyFivePages()
{
    // The query total comes first because the bar is built from the page count it sets. With 250
    // rows, 10 a page, that count is 25.
    PageWindow paging;
    ApplyQueryTotal(paging, 250, 10);
    BuildPageBar(paging, 800);
    return paging;
}

// Lists the captions of the visible page buttons from left to right. The page window is taken by
// value, so building the bar here cannot change the caller's copy.
std::vector<int> ShownPages(PageWindow paging)
{
    const PageBar bar = BuildPageBar(paging, 800);
    std::vector<int> pages;
    for (int k = 0; k < kPageButtons; ++k)
        if (bar.shown[static_cast<size_t>(k)])
            pages.push_back(bar.captions[static_cast<size_t>(k)]);
    return pages;
}

TEST(PriceSearchRules, NextAndPreviousGroupOpenTheSecondPageOfTheirWindow)
{
    // Each press returns the number of the button to highlight, and the page is Base() plus that
    // number. In the second group the base is 10, so button 2 is page 12; in the third it is 20,
    // giving page 22.
    PageWindow paging = TwentyFivePages();
    EXPECT_EQ(paging.groups, 3);
    EXPECT_EQ(PressNextGroup(paging), 2);
    EXPECT_EQ(paging.current, 12);
    EXPECT_EQ(paging.Base(), 10);
    EXPECT_EQ(PressNextGroup(paging), 2);
    EXPECT_EQ(paging.current, 22);
    EXPECT_EQ(ShownPages(paging), (std::vector<int>{21, 22, 23, 24, 25})) << "the last window shows pages 21 to 25";
    EXPECT_EQ(PressNextGroup(paging), 2) << ">> in the last window stays in it";
    EXPECT_EQ(paging.current, 22);
    EXPECT_EQ(PressPrevGroup(paging), 2);
    EXPECT_EQ(paging.current, 12);
    EXPECT_EQ(PressPrevGroup(paging), 2);
    EXPECT_EQ(paging.current, 2);
    EXPECT_EQ(PressPrevGroup(paging), 1) << "<< in the first window returns to page 1";
    EXPECT_EQ(paging.current, 1);
    EXPECT_EQ(paging.group, 1);
    EXPECT_EQ(paging.shift, 0);
}

TEST(PriceSearchRules, TheEndButtonsMoveTheWindowByOnePage)
{
    PageWindow paging = TwentyFivePages();
    // Button 10 opens page 10 and the window moves on from 1 to 10 to 2 to 11. Page 10 now stands
    // under button 9, which is why 9 is returned and not the button pressed.
    EXPECT_EQ(PressPageButton(paging, 10), 9);
    EXPECT_EQ(paging.current, 10);
    EXPECT_EQ(ShownPages(paging).front(), 2) << "the window is now 2 to 11";
    EXPECT_EQ(ShownPages(paging).back(), 11);
    // In the window 2 to 11 button 1 is page 2. The window steps back by one, so page 2 ends under
    // button 2.
    EXPECT_EQ(PressPageButton(paging, 1), 2);
    EXPECT_EQ(paging.current, 2);
    EXPECT_EQ(ShownPages(paging).front(), 1) << "back to 1 to 10";
    EXPECT_EQ(PressPageButton(paging, 1), 1) << "page 1 cannot move the window back";
    EXPECT_EQ(paging.current, 1);
    EXPECT_EQ(PressPageButton(paging, 6), 6);
    EXPECT_EQ(paging.current, 6);
}

TEST(PriceSearchRules, TheShiftPassesIntoTheNextGroupAfterNineSteps)
{
    // A window starts after (group - 1) * 10 + shift pages. Nine steps leave group 1 with shift 9,
    // showing pages 10 to 19; the tenth would make the shift 10, which is written as group 2 with
    // shift 0.
    PageWindow paging = TwentyFivePages();
    for (int step = 1; step <= 9; ++step)
        PressPageButton(paging, 10);
    EXPECT_EQ(paging.group, 1);
    EXPECT_EQ(paging.shift, 9);
    EXPECT_EQ(PressPageButton(paging, 10), 9);
    EXPECT_EQ(paging.current, 19);
    EXPECT_EQ(paging.group, 2);
    EXPECT_EQ(paging.shift, 0);
    EXPECT_EQ(paging.Base(), 10) << "the same window, counted from the next group";
    // And back: ten steps of button 1 end in the first group again.
    for (int step = 1; step <= 10; ++step)
        PressPageButton(paging, 1);
    EXPECT_EQ(paging.group, 1);
    EXPECT_EQ(paging.shift, 0);
    EXPECT_EQ(paging.current, 2);
    // Button 10 at the last page does not move the window past it.
    paging = TwentyFivePages();
    PressNextGroup(paging);
    PressNextGroup(paging);
    EXPECT_EQ(PressPageButton(paging, 5), 5);
    EXPECT_EQ(paging.current, 25);
}

TEST(PriceSearchRules, ThePreviousButtonShowsOffTheFirstPageAndTheNextButtonBeforeTheLastGroup)
{
    PageWindow paging = TwentyFivePages();
    PageBar bar = BuildPageBar(paging, 800);
    EXPECT_FALSE(bar.showPrev) << "page 1 of the first window";
    EXPECT_TRUE(bar.showNext);
    // Page 3 leaves the group at 1, so this case shows that the previous button depends on the
    // current page as well as on the group.
    PressPageButton(paging, 3);
    EXPECT_TRUE(BuildPageBar(paging, 800).showPrev) << "another page of the first window";
    PressNextGroup(paging);
    PressNextGroup(paging);
    bar = BuildPageBar(paging, 800);
    EXPECT_TRUE(bar.showPrev);
    EXPECT_FALSE(bar.showNext) << "the last window";
    // One page alone: button 1 only.
    PageWindow one;
    ApplyQueryTotal(one, 3, 10);
    bar = BuildPageBar(one, 800);
    EXPECT_FALSE(bar.showPrev);
    EXPECT_FALSE(bar.showNext);
    EXPECT_EQ(ShownPages(one), std::vector<int>{1});
}

TEST(PriceSearchRules, TheBarIsCentredOnTheButtonsItCounts)
{
    // Odd and even counts: W / 2 - (n / 2) * 25 - (n / 2) * 5 - 24, and - (n / 2 - 1) * 5 - 14.
    EXPECT_EQ(FirstButtonLeft(800, 1), 376);
    // Eleven is odd: 400 - 5 * 25 - 5 * 5 - 24 = 226.
    EXPECT_EQ(FirstButtonLeft(800, 11), 226);
    EXPECT_EQ(FirstButtonLeft(800, 2), 361);
    // Twelve is even, and the width is halved as an integer: 801 / 2 = 400, then 400 - 6 * 25 - 5
    // * 5 - 14 = 211.
    EXPECT_EQ(FirstButtonLeft(801, 12), 211);
    PageWindow paging = TwentyFivePages();
    EXPECT_EQ(BuildPageBar(paging, 800).counted, 11) << "ten pages and >>; << is not counted in the first group";
    PressNextGroup(paging);
    PressNextGroup(paging);
    EXPECT_EQ(BuildPageBar(paging, 800).counted, 7) << "five pages, << and the hidden >>";
}

TEST(PriceSearchRules, TheRowColumnsMoveRightForProductCodes)
{
    // The sizes are asserted, not expected, because the lines below index into the columns and
    // must not run on a shorter list.
    ASSERT_EQ(RowColumns(true).size(), 7u);
    ASSERT_EQ(RowColumns(false).size(), 6u);
    EXPECT_EQ(RowColumns(true)[0].field, 9);
    EXPECT_EQ(RowColumns(true)[1].left, 120);
    EXPECT_EQ(RowColumns(false)[0].left, 10);
    // With codes the code column comes first, so column i is paired with column i - 1 of the
    // shorter list. Right edges move by 10 while the column after the code starts at 120 instead
    // of 10, so that column gives up 100 pixels of its width.
    for (size_t i = 1; i < RowColumns(true).size(); ++i) {
        const Column& with = RowColumns(true)[i];
        const Column& without = RowColumns(false)[i - 1];
        EXPECT_EQ(with.field, without.field);
        EXPECT_EQ(with.right, without.right + 10) << "field " << with.field;
        EXPECT_EQ(with.rightAligned, without.rightAligned);
    }
    EXPECT_EQ(HeaderColumns(true).size(), 7u);
    EXPECT_EQ(std::u16string(HeaderColumns(false)[0].heading), u"品名规格");
    EXPECT_EQ(HeaderColumns(false)[0].left, 12);
}

TEST(PriceSearchRules, ResultLineAndNoResultTexts)
{
    // The arguments are the search text, the total, the current page and the page count. An empty
    // text drops the quoted part together with its space.
    EXPECT_EQ(Utf8(ResultLine(u"矿", 250, 3, 25)), "\"矿\" 共搜到 250 条结果， 页数 3 / 25");
    EXPECT_EQ(Utf8(ResultLine(u"", 7, 1, 1)), "共搜到 7 条结果， 页数 1 / 1");
    EXPECT_EQ(Utf8(ShortSearchText(u"一二三四五六七八九十甲乙")), "一二三四五六七八九十甲乙") << "12 characters stay";
    EXPECT_EQ(Utf8(ShortSearchText(u"一二三四五六七八九十甲乙丙")), "一二三四五六七八九十...");
    // The text has 13 characters, one over the limit of 12, so it is cut to its first 10 and "..."
    // is added. Both lines that quote it use the shortened form.
    NoResultTexts texts = NoResultLines(u"不存在的货品名称一二三四五");
    EXPECT_EQ(Utf8(texts.title), "很抱歉，没有查到“不存在的货品名称一二...”的价格");
    EXPECT_EQ(Utf8(texts.line1), "建议：1、请检查您录入的货品名称是否正确；");
    EXPECT_EQ(Utf8(texts.line2), "\u3000\u3000\u30002、请先把 “不存在的货品名称一二...” 添加到货品资料。");
    // An empty text that finds nothing means there are no products at all, so the advice to add
    // one stands alone and the other two texts stay empty.
    texts = NoResultLines(u"");
    EXPECT_EQ(Utf8(texts.line1), "您还没有录入货品,请先新增货品！");
    EXPECT_TRUE(texts.title.IsEmpty());
    EXPECT_TRUE(texts.line2.IsEmpty());
}

} // namespace
