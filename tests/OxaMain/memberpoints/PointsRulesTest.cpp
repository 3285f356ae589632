// The points history's and the levels' rules over plain values, without a window.
#include "ReplyRig.h"

#include "members/LevelSetRules.h"
#include "members/PointsHistoryRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace oxa::test {
namespace {

using replyrig::Reply;
using replyrig::U8;

// The limit counts characters, not UTF-8 bytes: 15 Chinese characters stay whole, while a 16th
// makes the name its first 15 characters followed by three dots.
TEST(VipPointsHistoryRules, NameIsShortenedPast15CharactersOnly)
{
    const struct {
        const char16_t* name;
        const char* shown;
    } cases[] = {
        {u"", ""},
        {u"王芳", "王芳"},
        {u"阳光小学小卖部阳光小学小卖部阳", "阳光小学小卖部阳光小学小卖部阳"},              // 15
        {u"阳光小学小卖部阳光小学小卖部阳光", "阳光小学小卖部阳光小学小卖部阳..."},         // 16
        {u"一二三四五六七八九十一二三四五六七八九十", "一二三四五六七八九十一二三四五..."}, // 20
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U8(pointshistory::ShortName(c.name)), c.shown);
        // InfoLine shortens the name in the same way before it joins name and points with "~", so
        // an empty name gives "~70".
        EXPECT_EQ(U8(pointshistory::InfoLine(c.name, u"70")), std::string(c.shown) + "~70");
    }
}

TEST(VipPointsHistoryRules, RowsTakeTheirKindTextsAndAZeroPurchaseIsLeftOut)
{
    // The columns are amount, points, kind, remark and time. The second row tests rounding before
    // the zero check: 0.004 is not zero, but it would show as 0.00, so that purchase is dropped.
    const Json::Value reply =
        Reply({"amt", "score", "tye", "remark", "create_at"}, {{25.456, 25, 0, "销售单 XSD1", "2026-12-03 10:00:00"},
                                                               {0.004, 0, 0, "销售单 XSD2", "2026-12-03 09:00:00"},
                                                               {0.0, -10, 1, "换购\"毛巾\"\\", "2026-12-02 10:00:00"},
                                                               {0.0, 5, 2, "手工", "2026-12-01 10:00:00"},
                                                               {-12.0, -12, 0, "退货单 XSD3", "2026-11-30 10:00:00"},
                                                               {3.0, 3, 7, "?", "2026-11-29 10:00:00"}});
    const std::vector<pointshistory::HistoryRow> rows = pointshistory::HistoryRows(reply);
    ASSERT_EQ(rows.size(), 5u) << "the 0.00 purchase is skipped and the rows after it move up";
    // The amount is filled for kind 0 alone: the 3.00 of kind 7 stays blank. A zero amount drops a
    // row of kind 0 but not one of kind 1 or 2. Kind 2 shows a fixed remark in place of its own,
    // and the unknown kind 7 keeps its row but loses kind and remark.
    const struct {
        const char *amount, *points, *kind, *remark, *time;
    } expected[] = {
        {"25.46", "25", "加", "销售单 XSD1", "2026-12-03 10:00:00"},
        {"", "-10", "减", "换购\"毛巾\"\\", "2026-12-02 10:00:00"},
        {"", "5", "赠送/扣除", "积分调整", "2026-12-01 10:00:00"},
        {"-12.00", "-12", "加", "退货单 XSD3", "2026-11-30 10:00:00"},
        {"", "3", "", "", "2026-11-29 10:00:00"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(U8(rows[i].strAmount), expected[i].amount);
        EXPECT_EQ(U8(rows[i].strPoints), expected[i].points);
        EXPECT_EQ(U8(rows[i].strKind), expected[i].kind);
        EXPECT_EQ(U8(rows[i].strRemark), expected[i].remark);
        EXPECT_EQ(U8(rows[i].strTime), expected[i].time);
    }
    // A null reply, which is what a default Json::Value is, gives no rows rather than an error.
    EXPECT_TRUE(pointshistory::HistoryRows(Json::Value()).empty());
}

TEST(VipPointsHistoryRules, ExchangeChecksComeInOrderAndCountsSaturate)
{
    // A balance equal to the price is enough, as 100 of 100 shows. A price of zero is refused even
    // when the balance is zero too.
    const struct {
        int current, required;
        const char* refusal;
    } cases[] = {
        {100, 150, "该会员的积分不够本次兑换"}, {100, 100, ""}, {100, 0, "兑换积分不可为0"}, {0, 0, "兑换积分不可为0"},
        {0, 1, "该会员的积分不够本次兑换"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(U8(pointshistory::ExchangeRefusal(c.current, c.required)), c.refusal)
            << c.current << "/" << c.required;

    // Reading stops at the first character that is no digit, so "12abc" gives 12, and text without
    // digits gives 0. A number too large for an int becomes INT_MAX instead of wrapping; a minus
    // sign is kept.
    const struct {
        const char16_t* text;
        int value;
    } counts[] = {{u"", 0},       {u"0", 0},  {u"10", 10}, {u"2147483647", INT_MAX}, {u"9999999999", INT_MAX},
                  {u"12abc", 12}, {u"-5", -5}};
    for (const auto& c : counts)
        EXPECT_EQ(pointshistory::ReadCount(c.text), c.value) << U8(c.text);
}

TEST(VipPointsHistoryRules, LookupQuotesTheNameAndThePointsComeFromTheMembersOwnRow)
{
    // A quote inside the name is doubled, so the name remains one SQL literal and the "--" after
    // it is part of the text, not a comment.
    EXPECT_EQ(U8(pointshistory::MemberIdSql(u"O'Brien')--")),
              "SELECT id FROM members WHERE is_del = 0 AND company_id IN (SELECT id FROM companies WHERE name = "
              "'O''Brien'')--' AND is_del = 0)");
    // With several rows the first one's id counts, 7 here and not 9. No row gives 0.
    EXPECT_EQ(pointshistory::MemberIdOf(Reply({"id"}, {{7}, {9}})), 7);
    EXPECT_EQ(pointshistory::MemberIdOf(Reply({"id"}, {})), 0);

    // "张三" also matches 张三丰 and a member whose mobile holds the text: the last row is not the member's.
    const Json::Value reply = Reply({"id", "cur_score"}, {{3, 70}, {4, 500}, {5, 9}});
    // The output starts as "old" so that the failing calls below can show that they leave it
    // untouched.
    CString points = u"old";
    EXPECT_TRUE(pointshistory::PointsOfMember(reply, 3, points));
    EXPECT_EQ(U8(points), "70");
    points = u"old";
    EXPECT_FALSE(pointshistory::PointsOfMember(reply, 6, points));
    // Id 0 is what MemberIdOf answers when no member was found; it must match no row.
    EXPECT_FALSE(pointshistory::PointsOfMember(reply, 0, points));
    EXPECT_EQ(U8(points), "old");
}

TEST(VipLevelSetRules, DiscountShowsAsAPercentAndComesBackWithTwoDecimals)
{
    const struct {
        double disc;
        const char* cell;
    } shown[] = {{1.0, "100%"}, {0.85, "85%"}, {0.0, "0%"}, {0.95, "95%"}, {0.9, "90%"}};
    for (const auto& c : shown)
        EXPECT_EQ(U8(levelset::DiscountCellText(c.disc)), c.cell) << c.disc;

    // The percent sign is optional on the way back: "95" and "95%" would both mean 0.95. An empty
    // cell becomes "0.00", not an empty text.
    const struct {
        const char16_t* cell;
        const char* form;
    } back[] = {{u"85%", "0.85"}, {u"100%", "1.00"}, {u"0%", "0.00"}, {u"", "0.00"}, {u"95", "0.95"}};
    for (const auto& c : back)
        EXPECT_EQ(U8(levelset::DiscountFromCell(c.cell)), c.form) << U8(c.cell);

    // The value sent is rounded to two decimals, not cut: 0.857 goes out as 0.86.
    EXPECT_DOUBLE_EQ(levelset::DiscountToSend(u"0.85"), 0.85);
    EXPECT_DOUBLE_EQ(levelset::DiscountToSend(u"1"), 1.0);
    EXPECT_DOUBLE_EQ(levelset::DiscountToSend(u"0.857"), 0.86);
}

TEST(VipLevelSetRules, FormChecksNameThenDiscountThenItsBounds)
{
    using levelset::FormField;
    // With both fields empty the name is reported, so the name check runs first. Both bounds
    // belong to the allowed range: 0 and 1 pass, 1.01 and -0.1 do not.
    const struct {
        const char16_t *name, *disc;
        FormField field;
        const char* text;
    } cases[] = {
        {u"", u"", FormField::Name, "级别名称不可以为空"},
        {u"", u"0.9", FormField::Name, "级别名称不可以为空"},
        {u"金卡", u"", FormField::Discount, "购买折扣率不可以为空"},
        {u"金卡", u"1.01", FormField::Discount, "购买折扣率需大于等于0，小于等于1"},
        {u"金卡", u"-0.1", FormField::Discount, "购买折扣率需大于等于0，小于等于1"},
        {u"金卡", u"1", FormField::None, ""},
        {u"金卡", u"0", FormField::None, ""},
        {u"金卡", u"0.85", FormField::None, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(U8(c.name) + "/" + U8(c.disc));
        const levelset::FormRefusal refusal = levelset::CheckLevelForm(c.name, c.disc);
        EXPECT_EQ(refusal.field, c.field);
        EXPECT_EQ(U8(refusal.strText), c.text);
    }
}

TEST(VipLevelSetRules, RuleIsRefusedEmptyOrNotAboveZeroAndSaturatesOnTheWire)
{
    // The zero check looks at the value, not the text, so "00" is refused like "0". 9999999999 is
    // accepted and sent as INT_MAX. RuleValue does not depend on RuleRefusal: it gives 0 for the
    // refused texts.
    const struct {
        const char16_t* text;
        const char* refusal;
        int sent;
    } cases[] = {
        {u"", "积分兑换额不可以为空", 0},
        {u"0", "积分兑换额需大于0", 0},
        {u"00", "积分兑换额需大于0", 0},
        {u"1", "", 1},
        {u"5", "", 5},
        {u"2147483647", "", INT_MAX},
        {u"9999999999", "", INT_MAX},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(U8(levelset::RuleRefusal(c.text)), c.refusal) << U8(c.text);
        EXPECT_EQ(levelset::RuleValue(c.text), c.sent) << U8(c.text);
    }
}

TEST(VipLevelSetRules, LevelRowsAreReadByPosition)
{
    const std::vector<levelset::LevelRow> rows =
        levelset::LevelRows(Reply({"id", "name", "disc"}, {{1, "普通会员", 1.0}, {2, "金卡会员", 0.9}}));
    ASSERT_EQ(rows.size(), 2u);
    // The second row is checked because a reader stuck on the first row would still return the
    // right number of rows.
    EXPECT_EQ(rows[1].nId, 2);
    EXPECT_EQ(U8(rows[1].strName), "金卡会员");
    EXPECT_DOUBLE_EQ(rows[1].dDisc, 0.9);
    EXPECT_EQ(levelset::IdOfCell(u"12"), 12);
    // An empty cell gives id 0, the same value that stands for "no member" in the points lookup.
    EXPECT_EQ(levelset::IdOfCell(u""), 0);
}

} // namespace
} // namespace oxa::test
