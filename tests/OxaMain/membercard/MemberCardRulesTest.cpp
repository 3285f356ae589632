// The member card's and the import's rules, without a window.
#include "members/MemberCardRules.h"
#include "members/MemberImportRules.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tables hold their expected texts as UTF-8, so results are converted before they are
// compared, which also keeps failure messages readable.
std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Zero-padded year, month and day, so dates compare as text, for example "1900-01-01".
std::string DateText(const COleDateTime& d)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.GetYear(), d.GetMonth(), d.GetDay());
    return buffer;
}

// The text is a fraction: "0.85" gives 85%, and a value above 1 is capped, so "1.2" gives 100%. An
// empty text and one that is no number differ: the first means no reduction, 100%, while "abc"
// counts as zero and gives 0%.
TEST(VipCardRules, TheDiscountIsAWholePercentageAndNeverAboveOneHundred)
{
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"0.85", "85%"},     {u"1.2", "100%"}, {u"", "100%"},
        {u"1", "100%"},       {u"0", "0%"},     {u"100.000000", "100%"}, // a level not found
        {u"0.900000", "90%"}, {u"0.95", "95%"}, {u"abc", "0%"},
    };
    for (const auto& [disc, shown] : cases)
        EXPECT_EQ(U8(vipcard::DiscountPercent(disc)), shown) << U8(disc);
}

// The two ends are not alike. Dates before 1900 become the first day allowed, 1900-01-01. At the
// other end all of 2100 is still accepted, but from 2101-01-01 on the result is 2099-12-31, which
// is earlier than the last date accepted.
TEST(VipCardRules, BirthdaysOutsideTheCalendarsBoundsAreCorrected)
{
    const std::pair<COleDateTime, const char*> cases[] = {
        {COleDateTime(1850, 5, 1, 0, 0, 0), "1900-01-01"}, {COleDateTime(1899, 12, 31, 0, 0, 0), "1900-01-01"},
        {COleDateTime(1900, 1, 1, 0, 0, 0), "1900-01-01"}, {COleDateTime(1901, 1, 1, 0, 0, 0), "1901-01-01"},
        {COleDateTime(2100, 6, 1, 0, 0, 0), "2100-06-01"}, {COleDateTime(2100, 12, 31, 0, 0, 0), "2100-12-31"},
        {COleDateTime(2101, 1, 1, 0, 0, 0), "2099-12-31"}, {COleDateTime(2500, 7, 7, 0, 0, 0), "2099-12-31"},
    };
    for (const auto& [picked, saved] : cases)
        EXPECT_EQ(DateText(vipcard::BoundBirthday(picked)), saved) << DateText(picked);
    // An empty birthday is stored as the lower bound, while a given text, here a leap day, goes
    // through unchanged.
    EXPECT_EQ(U8(vipcard::StoredBirthday(u"")), "1900-01-01");
    EXPECT_EQ(U8(vipcard::StoredBirthday(u"1988-02-29")), "1988-02-29");
}

// The text must match exactly: a longer word or a leading space already gives 1. The two
// directions have different defaults, as an unknown text is stored as male but an unknown code is
// shown as female.
TEST(VipCardRules, OnlyTheFemaleTextIsTwo)
{
    EXPECT_EQ(vipcard::SexCode(u"女"), 2);
    for (const char16_t* text : {u"男", u"", u"女士", u" 女"})
        EXPECT_EQ(vipcard::SexCode(text), 1) << U8(text);
    EXPECT_EQ(U8(vipcard::SexText(1)), "男");
    EXPECT_EQ(U8(vipcard::SexText(2)), "女");
    EXPECT_EQ(U8(vipcard::SexText(0)), "女"); // only 1 is male, as stored sexes are read
}

TEST(VipCardRules, IdsByPositionAndTheStepButtons)
{
    // Ids are joined by "~" and positions count from 1, so in "7~12~30" position 3 is 30. A
    // position outside the list, or any position in an empty list, gives 0 and not an error.
    const CStringArray ids = vipcard::SplitIds(u"7~12~30");
    ASSERT_EQ(ids.GetSize(), 3);
    EXPECT_EQ(vipcard::IdAt(ids, 1), 7);
    EXPECT_EQ(vipcard::IdAt(ids, 3), 30);
    EXPECT_EQ(vipcard::IdAt(ids, 0), 0);
    EXPECT_EQ(vipcard::IdAt(ids, 4), 0);
    EXPECT_EQ(vipcard::IdAt(vipcard::SplitIds(u""), 1), 0);

    // Previous needs a position above 1 and next a position below the count, so 2 of 3 allows both
    // and 0 of 0 neither.
    struct Case {
        int position, count;
        bool previous, next;
    } cases[] = {
        {1, 1, false, false}, {1, 3, false, true}, {2, 3, true, true}, {3, 3, true, false}, {0, 0, false, false}};
    for (const Case& c : cases) {
        const vipcard::StepButtons steps = vipcard::StepState(c.position, c.count);
        EXPECT_EQ(steps.previous, c.previous) << c.position << "/" << c.count;
        EXPECT_EQ(steps.next, c.next) << c.position << "/" << c.count;
    }
}

TEST(VipCardRules, TheRequiredFieldsAreCheckedCustomerMobileLevel)
{
    using vipcard::Missing;
    // Only the first gap is reported, in the order customer, mobile, level. With all three empty
    // the tip is the customer's, and it stays so when the other two are filled.
    struct Case {
        const char16_t *customer, *mobile, *level;
        Missing missing;
        const char* tip;
    } cases[] = {
        {u"", u"", u"", Missing::Customer, "客户名称不可为空"},
        {u"张三", u"", u"", Missing::Mobile, "手机号码不可为空"},
        {u"张三", u"138", u"", Missing::Level, "会员级别不可为空"},
        {u"", u"138", u"金卡", Missing::Customer, "客户名称不可为空"},
        {u"张三", u"138", u"金卡", Missing::None, ""},
    };
    for (const Case& c : cases) {
        const Missing missing = vipcard::FirstMissing(c.customer, c.mobile, c.level);
        EXPECT_EQ(missing, c.missing) << c.tip;
        EXPECT_EQ(U8(vipcard::MissingTip(missing)), c.tip);
    }
}

TEST(VipCardRules, ThePointsBoxAndThePointsCommands)
{
    // Blanks around the number are ignored and a lone minus sign, as while typing, counts as 0.
    // The value 9999999999 does not fit in 32 bits, so the result has to stay a long long.
    const std::pair<const char16_t*, long long> points[] = {
        {u"", 0}, {u"0", 0}, {u"-50", -50}, {u" 120 ", 120}, {u"9999999999", 9999999999LL}, {u"-", 0}};
    for (const auto& [text, value] : points)
        EXPECT_EQ(vipcard::PointsOf(text), value) << U8(text);

    using Commands = std::vector<std::string>;
    // The commands come as C strings; copying them into std::string makes the comparisons below go
    // by text and not by pointer.
    const auto commands = [](bool adjust, bool import, bool refresh) {
        Commands out;
        for (const char* cmd : vipcard::PointsCommands(adjust, import, refresh))
            out.push_back(cmd);
        return out;
    };
    EXPECT_EQ(commands(false, false, false), Commands{});
    EXPECT_EQ(commands(true, false, false), Commands{"member.score.adjust"});
    EXPECT_EQ(commands(false, false, true), Commands{"member.score.refresh"});
    // The import of history counts the bills the recount would: only the import goes.
    EXPECT_EQ(commands(false, true, true), Commands{"member.score.import"});
    // The adjustment goes first, whichever command follows it.
    EXPECT_EQ(commands(true, true, true), (Commands{"member.score.adjust", "member.score.import"}));
    EXPECT_EQ(commands(true, false, true), (Commands{"member.score.adjust", "member.score.refresh"}));
}

TEST(VipCardRules, TheLevelIsTheFirstRowOfItsNameInAnyCaseAndTheCustomerTheLastOfItsName)
{
    Json::Value reply;
    // Only "id" is listed as a field although the rows have three cells: the lookups below find
    // the id, name and discount by their position in the row.
    reply["flds"].append("id");
    const auto row = [&reply](int id, const char* name, double disc) {
        Json::Value r;
        r.append(id);
        r.append(name);
        r.append(disc);
        reply["rows"].append(r);
    };
    row(2, "金卡会员VIP", 0.8); // contains the name: not it
    row(3, "vip", 0.85);
    row(4, "VIP", 0.7);
    // Start values that no row holds, so a lookup that fails can be seen to leave both outputs
    // alone.
    int id = -1;
    double disc = -1;
    ASSERT_TRUE(vipcard::FindLevelRow(reply, u"VIP", id, disc));
    EXPECT_EQ(id, 3);
    EXPECT_DOUBLE_EQ(disc, 0.85);
    id = -1;
    disc = -1;
    EXPECT_FALSE(vipcard::FindLevelRow(reply, u"银卡", id, disc));
    EXPECT_EQ(id, -1); // left as it was
    EXPECT_EQ(disc, -1);

    // Customers: the last row of exactly the name; a part of a name is no customer.
    EXPECT_EQ(vipcard::CustomerIdNamed(reply, u"VIP"), 4);
    // Unlike the level, the customer's name is compared with its case: "vip" finds row 3 and "VIP"
    // row 4. No match gives 0, and so does a reply that is null or has no rows.
    EXPECT_EQ(vipcard::CustomerIdNamed(reply, u"vip"), 3);
    EXPECT_EQ(vipcard::CustomerIdNamed(reply, u"金卡"), 0);
    EXPECT_EQ(vipcard::CustomerIdNamed(Json::Value(), u"VIP"), 0);
    EXPECT_EQ(vipcard::CustomerIdNamed(Json::Value(Json::objectValue), u"VIP"), 0);
}

TEST(VipImportRules, TheBoxesFollowEachOtherAndGiveTheKind)
{
    using vipimport::Boxes;
    struct Step {
        int click; // 0 all, 1 with debts, 2 without
        Boxes after;
        // The kind is not numbered like the clicks: 0 is everyone, 1 only customers without debts,
        // 2 only those with debts, and -1 nobody.
        int kind;
    };
    // Each run begins with fresh boxes and checks the state after every click, since a click
    // builds on the one before. In all the steps below the box for all is ticked exactly when both
    // others are.
    const auto run = [](std::initializer_list<Step> steps) {
        Boxes boxes;
        EXPECT_EQ(vipimport::DebtKind(boxes), 0); // all three at the start
        int n = 0;
        for (const Step& s : steps) {
            // The step's index is put into the failure message, as one run clicks the same box
            // more than once.
            SCOPED_TRACE(n++);
            if (s.click == 0)
                vipimport::ClickAll(boxes);
            else if (s.click == 1)
                vipimport::ClickWithDebts(boxes);
            else
                vipimport::ClickWithoutDebts(boxes);
            EXPECT_EQ(boxes.all, s.after.all);
            EXPECT_EQ(boxes.withDebts, s.after.withDebts);
            EXPECT_EQ(boxes.withoutDebts, s.after.withoutDebts);
            EXPECT_EQ(vipimport::DebtKind(boxes), s.kind);
        }
    };
    // Unticking "欠款客户" unticks "全部客户": those without debts; ticking it again ticks all.
    run({{1, {false, false, true}, 1}, {1, {true, true, true}, 0}});
    // Only "欠款客户" left, then "无欠款客户" ticked again: all.
    run({{2, {false, true, false}, 2}, {2, {true, true, true}, 0}});
    // "全部客户" while ticked unticks all three: nothing to import; again ticks all three.
    run({{0, {false, false, false}, -1}, {0, {true, true, true}, 0}});
    // From nothing, one kind at a time.
    run({{0, {false, false, false}, -1}, {1, {false, true, false}, 2}, {2, {true, true, true}, 0}});
    // Clicking the only ticked box leads back to nothing, so -1 can also be reached without the
    // box for all.
    run({{0, {false, false, false}, -1}, {2, {false, false, true}, 1}, {2, {false, false, false}, -1}});
}

} // namespace
