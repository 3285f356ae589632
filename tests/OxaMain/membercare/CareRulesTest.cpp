// Member care's rules without a window: the three statements run against a
// real store on fixed days, and the checks and words of a send.
#include "CareRig.h"

#include "members/CareRules.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using membercare::CareStatement;

// Each member stands on one edge of the window, so a missing or extra name in a list points at the
// rule that slipped. The expected order goes by the whole birth date, not by the day of the year:
// newyear2 of 1985 comes before today of 1990, though 2 January falls after 28 December in the
// window.
TEST(VipCareLists, BirthdaysRunFromTodayOverTheYearsEnd)
{
    CareRig rig;
    rig.Member("today", "13900000001", "1990-12-28");
    rig.Member("newyear2", "13900000002", "1985-01-02");
    rig.Member("eve", "13900000003", "1990-12-31");
    // 28 December and the six days after end on 3 January, so 4 January is the first day outside.
    rig.Member("seventh", "13900000004", "2000-01-04");
    rig.Member("yesterday", "13900000005", "1990-12-27");
    rig.Member("nobirthday", "13900000006");
    // 1 January lies inside both the December and the January window below, yet this member is in
    // neither list: the date 1900-01-01 counts as no birthday.
    rig.Member("placeholder", "13900000007", "1900-01-01");
    const int gone = rig.Member("deleted", "13900000008", "1990-12-29");
    Json::Value del;
    del["cmd"] = "member.d";
    del["id"] = gone;
    // NewId serves here for its check that the service answered 1; the id it returns is not
    // needed.
    rig.NewId(del);
    // The member's own row stays live and 30 December is inside the window, so only the deleted
    // customer can keep this one off the list.
    const int orphan = rig.Member("customergone", "13900000009", "1990-12-30");
    rig.Sql("update companies set is_del = 1 where id = " + std::to_string(rig.CompanyOf(orphan)));

    // On 28 December: today and the six days after, in the order of the full birth dates.
    EXPECT_EQ(rig.Names(CareStatement(membercare::kModeBirthdays, CTime(2026, 12, 28, 10, 0, 0))),
              (std::vector<std::string>{"newyear2", "today", "eve"}));
    // Mid-year the window is the same seven days, the eighth left out.
    rig.Member("june10", "13900000010", "1970-06-10");
    rig.Member("june16", "13900000011", "1971-06-16");
    rig.Member("june17", "13900000012", "1972-06-17");
    // One minute before midnight still counts as 10 June: the window goes by the day, and 10 plus
    // six days ends on the 16th.
    EXPECT_EQ(rig.Names(CareStatement(membercare::kModeBirthdays, CTime(2026, 6, 10, 23, 59, 0))),
              (std::vector<std::string>{"june10", "june16"}));
    // 1 January: 31 December is behind, 7 January ahead of the window.
    EXPECT_EQ(rig.Names(CareStatement(membercare::kModeBirthdays, CTime(2027, 1, 1, 8, 0, 0))),
              (std::vector<std::string>{"newyear2", "seventh"}));
}

// Thirty days before 18 December is 18 November. A change at 00:00:00 of that day is not yet
// silent, one a second earlier is, and the 15:00 of the clock plays no part.
TEST(VipCareLists, SilentMembersChangedBeforeTheDayThirtyDaysAgo)
{
    CareRig rig;
    const int midnight = rig.Member("midnight", "13900000001");
    const int second = rig.Member("secondbefore", "13900000002");
    const int october = rig.Member("october", "13900000003");
    rig.Member("fresh", "13900000004");
    rig.SetReviseAt(midnight, "2026-11-18 00:00:00");
    rig.SetReviseAt(second, "2026-11-17 23:59:59");
    rig.SetReviseAt(october, "2026-10-01 08:00:00");
    const CTime now(2026, 12, 18, 15, 0, 0);
    EXPECT_EQ(rig.Names(CareStatement(membercare::kModeSilent, now)),
              (std::vector<std::string>{"october", "secondbefore"}));
    // Any mode but 0 and -1 lists the silent members.
    EXPECT_EQ(rig.Names(CareStatement(7, now)), rig.Names(CareStatement(membercare::kModeSilent, now)));
}

TEST(VipCareLists, AllMembersByNameLiveOnly)
{
    CareRig rig;
    // Made in the order b, a, so that a list in order of making would fail.
    rig.Member("b", "13900000002");
    rig.Member("a", "13900000001");
    const int orphan = rig.Member("c", "13900000003");
    rig.Sql("update companies set is_del = 1 where id = " + std::to_string(rig.CompanyOf(orphan)));
    EXPECT_EQ(rig.Names(CareStatement(membercare::kModeAll, CTime::GetCurrentTime())),
              (std::vector<std::string>{"a", "b"}));
}

TEST(VipCareRules, MobilesTemplatesAndJoins)
{
    // The edge lies between ten and eleven characters; a number with a leading +86 passes as it
    // stands.
    const struct {
        const char16_t* mobile;
        bool usable;
    } mobiles[] = {{u"", false}, {u"1390000000", false}, {u"13900000000", true}, {u"+8613900000000", true}};
    for (const auto& c : mobiles)
        EXPECT_EQ(membercare::IsUsableMobile(c.mobile), c.usable) << Utf8(c.mobile);

    // Five characters are too few, six are enough.
    const struct {
        const char16_t* text;
        bool chosen;
    } texts[] = {{u"", false}, {u"祝您生日快", false}, {u"祝您生日快乐", true}};
    for (const auto& c : texts)
        EXPECT_EQ(membercare::TemplateChosen(c.text), c.chosen) << Utf8(c.text);

    // The empty entry in the middle must leave no doubled separator behind.
    const std::vector<CString> numbers{u"13900000001", u"", u"13900000002"};
    EXPECT_EQ(membercare::JoinNumbers(numbers, u";"), CString(u"13900000001;13900000002"));
    EXPECT_EQ(membercare::JoinNumbers(numbers, u","), CString(u"13900000001,13900000002"));
    EXPECT_EQ(membercare::JoinNumbers({}, u","), CString());
}

TEST(VipCareRules, WhatASendSays)
{
    using K = smssend::SendOutcome;
    // Sets the kind and the reason alone; the other fields keep their defaults, since the wording
    // is checked against these two and the count of members reached.
    const auto outcome = [](K::Kind kind, const char16_t* reason = u"") {
        smssend::SendOutcome o;
        o.kind = kind;
        o.strReason = reason;
        return o;
    };
    EXPECT_EQ(membercare::OutcomeText(outcome(K::Sent), 0), CString(u"短信已发送！"));
    EXPECT_EQ(membercare::OutcomeText(outcome(K::NoBalance), 0), CString(u"余额不足，请充值！"));
    EXPECT_EQ(membercare::OutcomeText(outcome(K::NoAddress), 0), CString(u"短信发送失败!短信服务地址尚未配置。"));
    // A failure says so, and how many members the text reached before it.
    EXPECT_EQ(membercare::OutcomeText(outcome(K::Failed, u"通讯中心连接失败!"), 0),
              CString(u"短信发送失败！通讯中心连接失败!"));
    // The sentence about members reached is added for a count of 2, while the same kind of failure
    // with 0 above ends after its reason.
    EXPECT_EQ(membercare::OutcomeText(outcome(K::Failed, u"余额不够!"), 2),
              CString(u"短信发送失败！余额不够!已有2位会员收到短信，未收到的会员仍为勾选。"));
}

} // namespace
} // namespace oxa::test
