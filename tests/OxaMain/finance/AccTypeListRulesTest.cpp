// The income and expense items page's rules over plain values, without a window.
#include "../bills/ExportReadBack.h"

#include "finance/AccTypeListRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <climits>

namespace oxa::test {
namespace {

namespace rules = acctypelist;

// Lets the checks compare with plain narrow literals; the conversion gives UTF-8 bytes, so the
// expected literals must be UTF-8 as well.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The filter and a save read the same text differently. A text that is neither kind gives the
// filter 0, no restriction, but gives a save 2, an expense. The match is exact: 收入 with one
// trailing blank already falls through to 0 and 2.
TEST(AccTypeListRules, KindTextsAndCodes)
{
    const struct {
        const char16_t* text;
        int filterKind; // what the filter sends as "tye" (0: none)
        int savedKind;  // what a save sends
    } cases[] = {
        {u"收入", 1, 1}, {u"支出", 2, 2}, {u"全部", 0, 2}, {u"", 0, 2}, {u"收入 ", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.text));
        EXPECT_EQ(rules::FilterKind(c.text), c.filterKind);
        EXPECT_EQ(rules::KindOfText(c.text), c.savedKind);
    }
    EXPECT_EQ(U8(rules::KindText(1)), "收入");
    EXPECT_EQ(U8(rules::KindText(2)), "支出");
    EXPECT_EQ(U8(rules::KindText(0)), "支出") << "anything but an income shows as an expense";
    // Profit is a yes only for the code 1 here; 2 reads as a no, so the code is not treated as a
    // plain nonzero flag.
    EXPECT_EQ(U8(rules::ProfitText(1)), "是");
    EXPECT_EQ(U8(rules::ProfitText(0)), "否");
    EXPECT_EQ(U8(rules::ProfitText(2)), "否");
}

// The last kind wins even against the filter: filter 支出 with last kind 收入 gives 收入. With no last
// kind and the filter on 全部 the result is 收入, not the filter's own text, which KindOfText would
// turn into 2, an expense.
TEST(AccTypeListRules, ANewItemTakesTheLastKindElseTheFilters)
{
    const struct {
        const char16_t* filter;
        const char16_t* lastKind;
        const char* want;
    } cases[] = {
        {u"全部", u"", "收入"},     {u"收入", u"", "收入"},     {u"支出", u"", "支出"},
        {u"全部", u"支出", "支出"}, {u"收入", u"支出", "支出"}, {u"支出", u"收入", "收入"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.filter) + " / " + U8(c.lastKind));
        EXPECT_EQ(U8(rules::NewItemKind(c.filter, c.lastKind)), c.want);
    }
}

TEST(AccTypeListRules, TheNameIsCleanedAndHeldToFiftyCharacters)
{
    // Exactly the longest name that survives uncut, so the cases around it show the limit from
    // both sides.
    const CString fifty(u'名', 50);
    // Quotes, tilde and caret become an asterisk, while bar, percent and comma become their
    // full-width forms. A doubled ellipsis or dash gives one asterisk, not two. Some literals are
    // split because a hex escape takes every hex digit after it: a c written directly behind
    // \x2018 would become part of the escape.
    const struct {
        const char* name;
        CString typed;
        CString want;
    } cases[] = {
        {"blanks at both ends", u"  房租 ", u"房租"},
        {"ideographic spaces", u"\x3000水\x3000电\x3000", u"水电"},
        {"quotes, tilde, caret",
         u"a'b\x2018"
         u"c~d^e",
         u"a*b*c*d*e"},
        {"bar, percent, comma", u"x|y%z,w", u"x\xFF5Cy\xFF05z\xFF0Cw"},
        {"double ellipsis and dash",
         u"a\x2026\x2026"
         u"b\x2014\x2014"
         u"c",
         u"a*b*c"},
        {"exactly fifty", fifty, fifty},
        {"fifty-one is cut", fifty + u"尾", fifty},
        {"cut after cleaning", CString(u"   ") + fifty + u"   ", fifty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case fixes the order of steps. Its text has 3 + 50 + 3 = 56 characters;
        // trimming first leaves all fifty, whereas cutting first would keep the three leading
        // blanks and only 47 characters of the name. The kind is passed with blanks too, since
        // KindOfText matches exactly and needs them gone.
        const rules::SaveInput input = rules::CleanSaveInput(c.typed, u" 支出 ");
        EXPECT_EQ(U8(input.strName), U8(c.want));
        EXPECT_EQ(U8(input.strKind), "支出");
        // A name that is too long is shortened, not refused.
        EXPECT_EQ(rules::CheckSaveInput(input), rules::SaveRefusal::None);
    }
}

// When both are missing, the name is the one reported. Blankness is judged on the cleaned text, so
// a name of ordinary and ideographic spaces counts as empty.
TEST(AccTypeListRules, ASaveNeedsANameAndThenAKind)
{
    const struct {
        const char16_t* name;
        const char16_t* kind;
        rules::SaveRefusal want;
        const char* text;
    } cases[] = {
        {u"", u"收入", rules::SaveRefusal::EmptyName, "请输入项目名称！"},
        {u" \x3000 ", u"收入", rules::SaveRefusal::EmptyName, "请输入项目名称！"},
        {u"", u"", rules::SaveRefusal::EmptyName, "请输入项目名称！"},
        {u"房租", u"", rules::SaveRefusal::EmptyKind, "请选择收支类型！"},
        {u"房租", u"  ", rules::SaveRefusal::EmptyKind, "请选择收支类型！"},
        {u"房租", u"支出", rules::SaveRefusal::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.name) + " / " + U8(c.kind));
        const rules::SaveRefusal refusal = rules::CheckSaveInput(rules::CleanSaveInput(c.name, c.kind));
        EXPECT_EQ(refusal, c.want);
        EXPECT_EQ(U8(rules::SaveRefusalText(refusal)), c.text);
    }
}

// The first row has every reason at once and shows the order: a change reports the missing right
// before the missing item. A delete takes no right as input, so the same row reports the missing
// item. The id -1 is what SelectedIdOfCell gives for an empty cell.
TEST(AccTypeListRules, ChangesAndDeletesMeetTheirRefusalsInOrder)
{
    const struct {
        const char* name;
        bool mayChange;
        int id;
        bool builtIn;
        const char* change;
        const char* remove;
    } cases[] = {
        {"no right comes first", false, -1, true, "您没有收支项目的修改权限！\r\n", "请选择需要删除的收支项目！\r\n"},
        {"no item", true, -1, false, "请选择一项收支项目！\r\n", "请选择需要删除的收支项目！\r\n"},
        {"a built-in item", true, 3, true, "该项目为系统固有数据，不允许修改！\r\n",
         "该项目为系统固有数据，不允许被删除！\r\n"},
        {"an item of the shop", true, 22, false, "", ""},
        {"id 0 is no refusal of its own", true, 0, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(U8(rules::ChangeRefusal(c.mayChange, c.id, c.builtIn)), c.change);
        EXPECT_EQ(U8(rules::DeleteRefusal(c.id, c.builtIn)), c.remove);
    }
}

// Use locks only the kind; name and profit stay open. Being built in outranks use and locks all
// three.
TEST(AccTypeListRules, AnItemInUseKeepsItsKindAndABuiltInKeepsEverything)
{
    const struct {
        const char* name;
        bool builtIn, inUse;
        bool nameMay, profitMay, kindMay;
    } cases[] = {
        {"free", false, false, true, true, true},
        {"in use", false, true, true, true, false},
        {"built in", true, false, false, false, false},
        {"built in and in use", true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const rules::AllowedChange allowed = rules::AllowedChangeOf(c.builtIn, c.inUse);
        EXPECT_EQ(allowed.bName, c.nameMay);
        EXPECT_EQ(allowed.bProfit, c.profitMay);
        EXPECT_EQ(allowed.bKind, c.kindMay);
    }
}

TEST(AccTypeListRules, TheInUseQuestionHoldsNothingButTheId)
{
    // One live entry is enough to lock the kind, hence the limit of 1; entries marked deleted do
    // not count.
    EXPECT_EQ(U8(rules::InUseSql(7)), "select id from funds where project_id = 7 and is_del = 0 limit 1");
    EXPECT_EQ(U8(rules::InUseSql(INT_MAX)),
              "select id from funds where project_id = 2147483647 and is_del = 0 limit 1");
    EXPECT_TRUE(rules::InUseSql(0).IsEmpty()) << "a new item asks nothing";
    EXPECT_TRUE(rules::InUseSql(-1).IsEmpty());
    EXPECT_TRUE(rules::InUseSql(INT_MIN).IsEmpty());

    // The answer depends on whether a row came back: a null reply and an empty row list both mean
    // not in use.
    EXPECT_FALSE(rules::InUseAnswer(Json::Value()));
    EXPECT_FALSE(rules::InUseAnswer(ParseJson(R"({"flds": ["id"], "rows": []})")));
    EXPECT_TRUE(rules::InUseAnswer(ParseJson(R"({"flds": ["id"], "rows": [[12]]})")));
}

TEST(AccTypeListRules, ItemRowsReadTheColumnsByName)
{
    // The columns are shuffled on purpose of the check: in the second row the first value is 0 and
    // the id is 22, so reading by position would fail.
    const Json::Value reply = ParseJson(R"({"flds": ["is_sys", "tye", "name", "is_profit", "id"],
        "rows": [[1, 1, "sales", 0, 1],
                 [0, 2, "rent", 1, 22],
                 [null, null, null, null, null]]})");
    const std::vector<rules::ItemRow> rows = rules::ItemRows(reply);
    // Stops here on a wrong count, because the lines below index the rows. The row of nulls is
    // kept, not skipped.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].nId, 1);
    EXPECT_EQ(U8(rows[0].strName), "sales");
    EXPECT_EQ(U8(rows[0].strKind), "收入");
    EXPECT_EQ(U8(rows[0].strProfit), "否");
    EXPECT_TRUE(rows[0].bBuiltIn);
    EXPECT_EQ(rows[1].nId, 22);
    EXPECT_EQ(U8(rows[1].strName), "rent");
    EXPECT_EQ(U8(rows[1].strKind), "支出");
    EXPECT_EQ(U8(rows[1].strProfit), "是");
    EXPECT_FALSE(rows[1].bBuiltIn);
    EXPECT_EQ(rows[2].nId, 0) << "nulls read as 0 and empty";
    EXPECT_TRUE(rows[2].strName.IsEmpty());
    EXPECT_TRUE(rules::ItemRows(Json::Value()).empty());
}

// The action cannot be derived from the selected number alone. The header text and a cell of 0
// both select 0, yet only the second opens a new item; an empty cell gives -1 and opens one, while
// -3 does nothing.
TEST(AccTypeListRules, TheIdCellDecidesWhatADoubleClickDoes)
{
    const struct {
        const char16_t* cell;
        rules::DoubleClick action;
        int selected;
    } cases[] = {
        {u"ID", rules::DoubleClick::Nothing, 0}, // the header
        {u"", rules::DoubleClick::NewItem, -1},  // an empty row
        {u"0", rules::DoubleClick::NewItem, 0},    {u"1", rules::DoubleClick::Change, 1},
        {u" 22 ", rules::DoubleClick::Change, 22}, {u"-3", rules::DoubleClick::Nothing, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.cell));
        EXPECT_EQ(rules::DoubleClickAction(c.cell), c.action);
        EXPECT_EQ(rules::SelectedIdOfCell(c.cell), c.selected);
    }
}

TEST(AccTypeListRules, RowArithmetic)
{
    // The extra row needs both more than 17 fitting rows and fewer than the grid has. Open panel:
    // (700-5-159-26)/23 = 22, with no extra because the grid has only 17. Tiny page: 100-5-159-26
    // is -90, so the result is raised to 1.
    const struct {
        const char* name;
        int height, top;
        long gridRows;
        int want;
    } pages[] = {
        {"closed panel, 700 high", 700, 80, 17, 25},         // (700-5-80-26)/23 = 25, not below 17 rows
        {"one more below the grid's rows", 700, 80, 40, 26}, // 25 > 17 and < 40
        {"open panel", 700, 159, 17, 22},
        {"exactly 17 gets no extra", 5 + 80 + 26 + 17 * 23, 80, 40, 17},
        {"18 gets the extra", 5 + 80 + 26 + 18 * 23, 80, 40, 19},
        {"a tiny page keeps one row", 100, 159, 17, 1},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rules::RowsPerPage(c.height, c.top, c.gridRows), c.want);
    }
    // The larger of the two wins: 3 items still fill a page of 17 rows, and 30 items get 30.
    EXPECT_EQ(rules::GridRowCount(17, 3), 17);
    EXPECT_EQ(rules::GridRowCount(17, 30), 30);

    // The selection moves to the row above, but never below row 1, the first data row.
    EXPECT_EQ(rules::RowAfterDelete(3), 2);
    EXPECT_EQ(rules::RowAfterDelete(2), 1);
    EXPECT_EQ(rules::RowAfterDelete(1), 1);

    EXPECT_EQ(rules::StepRow(1, 17, false), 17) << "Up from row 1: the last row";
    EXPECT_EQ(rules::StepRow(17, 17, true), 1) << "Down from the last row: row 1";
    EXPECT_EQ(rules::StepRow(5, 17, true), 6);
    EXPECT_EQ(rules::StepRow(5, 17, false), 4);
    EXPECT_EQ(rules::StepRow(1, 1, true), 1);
    EXPECT_EQ(rules::StepRow(3, 0, true), 3) << "no rows: nowhere to go";
}

} // namespace
} // namespace oxa::test
