// The member page "会员管理" as the owner meets it on the demo store, opened
// through the dispatcher as the app centre opens it: the points rule and a new
// level (refusals first), customers without debts made members, a member's card
// changed (level, card number, mobile, a birthday three days on) and the panel
// listing it, a sales bill that earns the rule's points, an exchange refused and
// one made with the history agreeing with the store, the birthday greetings sent
// on the dedicated channel through the SMS services' stand-in (and refused on a
// count too small), a member deleted after its question and the list exported.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "MemberSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"
#include "SmsSteps.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"
#include "members/CareRules.h"
#include "members/DlgVIPHistory.h"
#include "members/DlgVIPMember.h"
#include "members/DlgVipCarefor.h"
#include "members/DlgVipImport.h"
#include "members/DlgVipInsert.h"
#include "members/DlgVipLevelset.h"
#include "members/VipMemberRules.h"
#include "shell/MVMainDlg.h"
#include "sms/MsgDlg.h"
#include "sms/MsgPanelRules.h"
#include "sms/SetMobMsg.h"

#include <Widgetry/GrapChexBox.h>

#include <platform/CRuntime.h>
#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>
#include <platform/kits/WorkbookReader.h>

#include <QDate>
#include <QDateTimeEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace members;
using bills::CellText;
using bills::Retype;
using bills::Utf8;
using online::WaitTooltip;
using M = CDlgVIPMember;

// The demo store as the member scenarios start from it: 5 yuan earn a point, a 钻石卡 level at 0.85, the
// owner's mobile for the greetings' copy.
void PrepareMembersStore(ScenarioHarness& harness)
{
    // The callback hands each request to the store and expects 1 in "rst". An ASSERT inside a
    // lambda leaves only that lambda, so after a refused request the later ones are not sent,
    // while the code after PrepareStore still runs.
    harness.PrepareStore([](const std::function<Json::Value(Json::Value)>& request) {
        Json::Value rule;
        rule["cmd"] = "level.yuan";
        rule["yuan"] = 5;
        ASSERT_EQ(request(rule)["rst"].asInt(), 1);
        Json::Value level;
        level["cmd"] = "level.i";
        level["name"] = "钻石卡";
        level["disc"] = 0.85;
        ASSERT_EQ(request(level)["rst"].asInt(), 1);
        Json::Value owner;
        owner["cmd"] = "user.u2";
        owner["id"] = 1;
        owner["contact"] = "13800138000";
        ASSERT_EQ(request(owner)["rst"].asInt(), 1);
    });
}

// FromHandlePermanent looks up the object already tied to the handle and makes no temporary
// wrapper, and the cast gives null for an object of another class. It serves controls as well as
// dialogs: the greeting scenario finds the copy check box with it.
template <class T> T* DialogOf(HWND hwnd)
{
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(hwnd));
}

// "name|code|mobile|level|points" of each member the page lists.
std::vector<std::string> ShownMembers(Driver& person, CDlgVIPMember* page)
{
    // All cells are read in one turn on the GUI thread, so the list cannot be refilled between two
    // of them. An empty field keeps its place: name "A" without a card number begins "A||". The
    // export scenario builds its lines from the workbook in this same form, so the two must change
    // together.
    std::vector<std::string> rows;
    person.OnGui([&] {
        for (long r = 1; r <= page->RowCount(); ++r) {
            std::string line;
            for (long col : {M::COL_NAME, M::COL_CODE, M::COL_MOBILE, M::COL_LEVEL, M::COL_POINTS})
                line += (line.empty() ? "" : "|") + Utf8(CUtils::GetCellText(page->Grid(), col, r));
            rows.push_back(line);
        }
    });
    return rows;
}

// Returns -1 for a name the page does not list, which keeps a missing row apart from a member with
// 0 points. The number is the one in the grid's cell, not the store's, so callers wait until it
// agrees with ReadMember.
int ShownPoints(Driver& person, CDlgVIPMember* page, const CString& name)
{
    const long row = MemberRow(person, page, name);
    return row > 0 ? _wtoi(CellText(person, page->Grid(), M::COL_POINTS, row)) : -1;
}

// A member dialog's tip as it shows it now.
template <class T> bool WaitTip(Driver& person, T* dialog, const char16_t* text)
{
    // The tip is compared whole and looked at again until it matches, because it may still show
    // the text of the refusal before when the wait begins.
    return person.WaitFor([&] { return dialog->ShownTip() == CString(text); });
}

// The store is not prepared here, so the rule starts at 10 and the level 钻石卡 does not exist yet.
// The steps build on each other: the new level is expected to carry the 5 that the first half
// stores.
TEST(MemberScenario, ThePointsRuleAndANewLevelAreSetAfterTheirRefusals)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        CDlgVIPMember* page = OpenMembers(person);
        ASSERT_NE(page, nullptr);
        HWND pageWnd = page->GetSafeHwnd();

        person.Click(person.Item(pageWnd, M::IDC_POINTS_RULE));
        auto* levels = WaitDialog<CDlgVipLevelset>(person);
        ASSERT_NE(levels, nullptr) << person.DescribeWindows();
        HWND dlg = levels->GetSafeHwnd();
        using L = CDlgVipLevelset;
        EXPECT_TRUE(person.WaitFor([&] { return levels->RuleText() == u"10"; })) << Utf8(levels->RuleText());

        // The rule: a blank and 0 are refused at its box and nothing changes; 5 is kept in the store.
        HWND ruleButton = person.Item(dlg, L::IDC_RULE_EDIT);
        // One button does both jobs: the first click opens the box and a click while it is open
        // tries to keep the value. Waiting for RuleEditing makes sure the text goes into an open
        // box and the next click counts as a save.
        person.Click(ruleButton);
        ASSERT_TRUE(person.WaitFor([&] { return levels->RuleEditing(); }));
        HWND rule = person.Item(dlg, L::IDC_RULE);
        struct RuleRefusal {
            const char* typed;
            const char16_t* tip;
        };
        for (const RuleRefusal& r : {RuleRefusal{"", u"积分兑换额不可以为空"}, RuleRefusal{"0", u"积分兑换额需大于0"}}) {
            // An ASSERT that fails inside a helper only leaves the helper. This macro checks for
            // that and ends the scenario too, instead of clicking on with a box that was not
            // filled.
            ASSERT_NO_FATAL_FAILURE(online::TypeInto(person, rule, QString::fromUtf8(r.typed)));
            person.Click(ruleButton);
            EXPECT_TRUE(WaitTip(person, levels, r.tip)) << r.typed << ": " << Utf8(levels->ShownTip());
            EXPECT_TRUE(levels->RuleEditing()) << "the box stays open";
        }
        // Read after both refusals, so one query covers the blank and the 0: the stored rule is
        // still the 10 the dialog opened with.
        EXPECT_EQ(Utf8(JsonText(RowCell(bills::Select(person, u"SELECT v FROM kvs WHERE k = 'member.yuan'")[0], 0))), "10");
        Retype(person, rule, QStringLiteral("5"));
        person.Click(ruleButton);
        // Both conditions are needed: the closed box says the save was taken, the text says which
        // value came back. Only then is the store queried, so the query cannot run ahead of the
        // save.
        ASSERT_TRUE(person.WaitFor([&] { return !levels->RuleEditing() && levels->RuleText() == u"5"; }))
            << Utf8(levels->ShownTip());
        // Two scalar subqueries give one row whatever the tables hold: the rule itself and the
        // number of levels whose yuan is not 5. The second is expected to be 0, so changing the
        // rule has to reach the existing levels too.
        const Json::Value stored = bills::Select(
            person, u"SELECT (SELECT v FROM kvs WHERE k = 'member.yuan'), (SELECT COUNT(*) FROM levels WHERE yuan <> 5)");
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(Utf8(JsonText(RowCell(stored[0], 0))), "5");
        EXPECT_EQ(JsonInt(RowCell(stored[0], 1)), 0) << "every level takes the rule";

        // A new level: a blank name, a discount over 1 and a name in use are refused, in that order.
        person.Click(person.Item(dlg, L::IDC_NEW_LEVEL));
        ASSERT_TRUE(person.WaitFor([&] { return levels->FormShown(); }));
        HWND name = person.Item(dlg, L::IDC_NAME);
        HWND disc = person.Item(dlg, L::IDC_DISC);
        HWND save = person.Item(dlg, L::IDC_SAVE);
        struct Refusal {
            const char* name;
            const char* disc;
            const char16_t* tip;
        };
        // Each case breaks one rule only, so the tip tells which check answered: a blank name with
        // a good discount, a free name with 1.01, just over the limit of 1, and a good discount
        // with a name in use.
        for (const Refusal& r : {Refusal{"", "0.9", u"级别名称不可以为空"},
                                 Refusal{"钻石卡", "1.01", u"购买折扣率需大于等于0，小于等于1"},
                                 Refusal{"金卡会员", "0.8", u"该会员类型已存在"}}) {
            Retype(person, name, QString::fromUtf8(r.name));
            Retype(person, disc, QString::fromUtf8(r.disc));
            person.Click(save);
            EXPECT_TRUE(WaitTip(person, levels, r.tip)) << r.name << " " << r.disc << ": " << Utf8(levels->ShownTip());
        }
        // The second refusal carried this very name, so an empty result shows that the refused
        // discount left no level behind.
        EXPECT_TRUE(bills::Select(person, u"SELECT id FROM levels WHERE name = '钻石卡'").empty());
        Retype(person, disc, QStringLiteral("0.85"));
        Retype(person, name, QStringLiteral("钻石卡"));
        person.Click(save);
        HWND grid = levels->Grid();
        // The list is filled after the save is answered, so the row is waited for. RowOfText gives
        // a row above 0 when it finds the text, and the store is read only after that.
        ASSERT_TRUE(person.WaitFor([&] { return RowOfText(grid, L::COL_NAME, u"钻石卡") > 0; }))
            << Utf8(levels->ShownTip());
        const long row = RowOfText(grid, L::COL_NAME, u"钻石卡");
        // The same discount has two forms: the store keeps the fraction 0.85 and the grid shows it
        // as "85%". A person types the fraction.
        EXPECT_EQ(Utf8(CellText(person, grid, L::COL_DISC, row)), "85%");
        const Json::Value level = bills::Select(person, u"SELECT disc, yuan FROM levels WHERE name = '钻石卡'");
        ASSERT_EQ(level.size(), 1u);
        EXPECT_DOUBLE_EQ(JsonReal(RowCell(level[0], 0)), 0.85);
        // The level was saved without a rule of its own being typed, so the 5 comes from the rule
        // stored earlier in this scenario.
        EXPECT_EQ(JsonInt(RowCell(level[0], 1)), 5);
        person.Shot(dlg, QStringLiteral("members-levels"));

        // 取消 closes the form; 确定 under it closes the dialog.
        person.Click(person.Item(dlg, L::IDC_CANCEL));
        // 确定 lies under the form, so the form must be hidden before the next click can reach it.
        ASSERT_TRUE(person.WaitFor([&] { return !levels->FormShown(); }));
        person.Click(person.Item(dlg, L::IDC_OK));
        ASSERT_TRUE(person.WaitGone(dlg));
    });
}

// The store gets one more customer first, who owes nothing and is no member, so that the import
// has somebody to take in. The other two names looked up at the end are customers it must pass
// over, one for a debt and one for being stopped.
TEST(MemberScenario, TheImportWithoutDebtorsMakesMembersOfTheCustomersWhoOweNothing)
{
    ScenarioHarness harness;
    harness.PrepareStore([](const std::function<Json::Value(Json::Value)>& request) {
        Json::Value customer;
        customer["cmd"] = "company.i";
        customer["tye"] = 1;
        customer["name"] = "新街口面包房";
        customer["pinyin"] = "xjkmbf";
        ASSERT_EQ(request(customer)["rst"].asInt(), 1) << "a customer who owes nothing";
    });
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        CDlgVIPMember* page = OpenMembers(person);
        ASSERT_NE(page, nullptr);
        // Being a customer does not put a name on the member page. The 0 here is what lets the row
        // found later be credited to the import.
        EXPECT_EQ(MemberRow(person, page, u"新街口面包房"), 0);

        person.Click(person.Item(page->GetSafeHwnd(), M::IDC_IMPORT));
        auto* import = WaitDialog<CDlgVipImport>(person);
        ASSERT_NE(import, nullptr) << person.DescribeWindows();
        HWND dlg = import->GetSafeHwnd();
        using I = CDlgVipImport;
        EXPECT_TRUE(import->Boxes().all && import->Boxes().withDebts && import->Boxes().withoutDebts);
        // 欠款客户 cleared: 全部客户 goes with it, 无欠款客户 stays.
        person.Click(person.Item(dlg, I::IDC_WITH_DEBTS));
        // Only the box that was clicked is waited for. The two checks after it look once, so 全部客户
        // has to be cleared by the time 欠款客户 reads as cleared.
        ASSERT_TRUE(person.WaitFor([&] { return !import->Boxes().withDebts; }));
        EXPECT_FALSE(import->Boxes().all);
        EXPECT_TRUE(import->Boxes().withoutDebts);
        person.Shot(dlg, QStringLiteral("members-import"));
        person.Click(person.Item(dlg, I::IDC_IMPORT));
        // The dialog goes away by itself once the message is answered: nothing clicks a close
        // button before the wait for it to be gone.
        ASSERT_TRUE(online::AnswerBox(person, u"导入完成")) << person.DescribeWindows();
        ASSERT_TRUE(person.WaitGone(dlg));

        // The page lists the new member at 普通会员 without points; 佳美超市, who owes 300, is left out.
        ASSERT_TRUE(person.WaitFor([&] { return MemberRow(person, page, u"新街口面包房") > 0; }))
            << ShownMembers(person, page).size();
        // This look comes after the new member has appeared. Before that, a 0 could simply mean
        // that the page had not been filled again yet.
        EXPECT_EQ(MemberRow(person, page, u"佳美超市"), 0);
        const StoredMember baker = ReadMember(person, u"新街口面包房");
        EXPECT_GT(baker.id, 0);
        EXPECT_EQ(baker.level, "普通会员");
        EXPECT_EQ(baker.points, 0);
        // ReadMember hands back an untouched StoredMember when the query finds no row, so an id of
        // 0 means the customer has no member row at all, not even a deleted one.
        EXPECT_EQ(ReadMember(person, u"佳美超市").id, 0);
        EXPECT_EQ(ReadMember(person, u"老周烟酒行").id, 0) << "a stopped customer is not imported";
    });
}

// The birthday picker moved with the keys to the month and day given (the year stays).
// One key at a time, looking at the field between keys as a person does: on a loaded machine the dialog's
// activation may reach the field late and put its cursor back on the year.
void KeyBirthday(Driver& person, HWND picker, int month, int day)
{
    person.Click(picker);
    ASSERT_TRUE(person.WaitFor([&] { return ::GetFocus() == picker; })) << "the birthday never had the focus";
    const auto shown = [&] {
        // The message writes through the pointer, so it is sent on the GUI thread and finished
        // before st is returned. With st zeroed first, a message nobody answers reads as year 0,
        // month 0 and day 0, which match no value asked for.
        SYSTEMTIME st{};
        person.OnGui([&] { ::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)); });
        return st;
    };
    const auto section = [&] { return PickerSection(person, picker); };
    // Home, then Right past the parts before it ("yyyy-" or "yyyy-MM-"), then Up or Down until it reads the value.
    const auto setPart = [&](QDateTimeEdit::Section part, int rights, const std::function<int()>& value, int to) {
        // Each round either puts the cursor back or moves the value by one, and the guard ends a
        // field that never gets there. From 1900 to 1980 takes 80 Up keys, and one more round if
        // the cursor must first be placed, so 81 of the 160 rounds; the rest are left for a cursor
        // that gets moved away.
        for (int guard = 0; guard < 160 && value() != to; ++guard) {
            if (section() != part) {
                KeyInField(person, picker, Qt::Key_Home);
                for (int i = 0; i < rights; ++i)
                    KeyInField(person, picker, Qt::Key_Right);
                // Goes round again instead of pressing Up or Down at once, so the section is
                // checked after the cursor was moved and a step does not land on the wrong part.
                continue;
            }
            // The value always moves straight towards the target, so it never has to wrap past the
            // end of a month or year: from month 1 to 12 it goes up 11 times.
            KeyInField(person, picker, value() < to ? Qt::Key_Up : Qt::Key_Down);
        }
    };
    // A birth year as a person keys it: a card without a birthday shows 1900, and 1 January 1900 is the
    // store's "no birthday".
    setPart(QDateTimeEdit::YearSection, 0, [&] { return int(shown().wYear); }, 1980);
    // 1980 is a leap year, so 29 February can be keyed when the day three days on happens to be
    // that one.
    ASSERT_EQ(shown().wYear, 1980);
    // The month goes before the day because a date field cuts the day to the length of the month.
    // A 31 keyed first would be lost while the month steps through February.
    setPart(QDateTimeEdit::MonthSection, 5, [&] { return int(shown().wMonth); }, month);
    ASSERT_EQ(shown().wMonth, month);
    setPart(QDateTimeEdit::DaySection, 8, [&] { return int(shown().wDay); }, day);
    ASSERT_EQ(shown().wDay, day);
    ASSERT_EQ(shown().wMonth, month) << "the day's keys moved the month";
}

// One member, 张记便利店, is followed through card, sale and exchange, and each stage compares with
// what the stage before left in the store: "before", then "sold", then "left". No starting balance
// is written down, so the demo store's points may change without breaking the scenario.
TEST(MemberScenario, ACardChangedASaleAndAnExchangeAgreeWithTheStore)
{
    ScenarioHarness harness;
    PrepareMembersStore(harness);
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        CDlgVIPMember* page = OpenMembers(person);
        ASSERT_NE(page, nullptr);
        HWND grid = page->Grid();
        const StoredMember before = ReadMember(person, u"张记便利店");
        ASSERT_GT(before.id, 0);
        EXPECT_EQ(ShownPoints(person, page, u"张记便利店"), before.points);

        // 修改 on 张记便利店: the new level (its discount shown), a card number, a mobile, a birthday in three days.
        const long row = MemberRow(person, page, u"张记便利店");
        ASSERT_GT(row, 0);
        ClickCell(person, grid, M::COL_EDIT, row);
        auto* card = WaitDialog<CDlgVipInsert>(person);
        ASSERT_NE(card, nullptr) << person.DescribeWindows();
        HWND dlg = card->GetSafeHwnd();
        using C = CDlgVipInsert;
        // The dialog fills its fields after it shows. The level below is read just once, so the
        // customer's name is waited for first.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(person.Item(dlg, C::IDC_CUSTOMER)) == u"张记便利店"; }));
        EXPECT_EQ(person.Text(person.Item(dlg, C::IDC_LEVEL)), CString(u"普通会员"));
        ASSERT_TRUE(ChooseFromList(person, person.Item(dlg, C::IDC_LEVEL_DROP), [card] { return card->LevelList(); },
                                   u"钻石卡"));
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(person.Item(dlg, C::IDC_LEVEL)) == u"钻石卡"; }));
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(person.Item(dlg, C::IDC_DISCOUNT)) == u"85%"; }))
            << Utf8(person.Text(person.Item(dlg, C::IDC_DISCOUNT)));
        Retype(person, person.Item(dlg, C::IDC_CODE), QStringLiteral("VIP0088"));
        Retype(person, person.Item(dlg, C::IDC_MOBILE), QStringLiteral("13912345678"));
        // The date is fixed once and reused for the card, the store and the panel. Asking for
        // today again at each place could give another day if midnight falls in between.
        const QDate birthday = QDate::currentDate().addDays(3);
        ASSERT_NO_FATAL_FAILURE(KeyBirthday(person, person.Item(dlg, C::IDC_BIRTHDAY), birthday.month(), birthday.day()));
        person.Click(person.Item(dlg, C::IDC_SAVE));
        // Success is the status line and not the closing of the dialog, which stays open until its
        // close button is clicked. The store is read only after the status shows; when it does
        // not, the tip in the failure text tells why.
        ASSERT_TRUE(person.WaitFor([&] { return card->StatusShown() && card->StatusText() == u"修改成功"; }))
            << Utf8(card->StatusText()) << " " << Utf8(card->ShownTip());
        person.Shot(dlg, QStringLiteral("members-card"));
        const StoredMember changed = ReadMember(person, u"张记便利店");
        EXPECT_EQ(changed.level, "钻石卡");
        EXPECT_EQ(changed.code, "VIP0088");
        EXPECT_EQ(changed.mobile, "13912345678");
        // Five characters from position 5 cut the month and day out of "yyyy-MM-dd": "1980-03-14"
        // gives "03-14". The year is left out because the QDate holds the current year while the
        // card holds 1980.
        EXPECT_EQ(changed.birthday.substr(5, 5), birthday.toString(QStringLiteral("MM-dd")).toStdString())
            << changed.birthday;
        EXPECT_EQ(changed.points, before.points) << "a change without 积分调整 moves no points";
        person.Click(person.Item(dlg, C::IDC_CLOSE_BTN));
        ASSERT_TRUE(person.WaitGone(dlg));

        // The page shows the change and the birthday panel lists it.
        ASSERT_TRUE(person.WaitFor([&] {
            // The row is found again by name at each look, since the list may be filled anew after
            // the card is saved and the earlier row number need not hold.
            const long r = MemberRow(person, page, u"张记便利店");
            return r > 0 && CUtils::GetCellText(grid, M::COL_LEVEL, r) == u"钻石卡";
        }));
        // Three days on (counted from the day it is now, should midnight have passed meanwhile).
        EXPECT_TRUE(person.WaitFor([&] {
            // With the birthday three days on the line reads "张记便利店~3天后". If midnight has passed
            // since, daysTo gives 2 and "~2天后" is expected, so the count is worked out inside the
            // wait.
            const std::string line = "张记便利店~" + std::to_string(QDate::currentDate().daysTo(birthday)) + "天后";
            bool listed = false;
            for (int i = 0; i < page->BirthdayLines().GetSize(); ++i)
                listed = listed || Utf8(page->BirthdayLines()[i]) == line;
            return listed;
        })) << page->BirthdayLines().GetSize();

        // A sales bill to 张记便利店 at its level's discount: 20 bottles.
        GoHome(person);
        CBillEditDlg* entry = bills::OpenFromHomeTile(person, u"销售单");
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        ASSERT_NO_FATAL_FAILURE(bills::PickPartner(person, entry, QStringLiteral("张记"), u"张记便利店"));
        HWND items = entry->ItemGrid();
        ASSERT_NO_FATAL_FAILURE(bills::PickProduct(person, entry, items, 1, QStringLiteral("kqs")));
        // The bill shows the level's 0.85 as a percentage with four decimals, so the text must be
        // exactly "85.0000".
        EXPECT_TRUE(person.WaitFor([&] { return bills::ItemText(person, entry, bills::E::IDC_RATE) == u"85.0000"; }))
            << "the bill does not take the new level's discount: "
            << Utf8(bills::ItemText(person, entry, bills::E::IDC_RATE));
        ASSERT_NO_FATAL_FAILURE(bills::TypeQuantity(person, items, 1, QStringLiteral("20")));
        double billed = 0;
        // The amount is worked out after the quantity is typed, so it is waited for until it is
        // above 0. It is the line's amount before the discount, and it must be kept now because
        // the entry is stored next.
        ASSERT_TRUE(person.WaitFor([&] {
            billed = bills::Number(CUtils::GetCellText(items, bills::E::kColAmount, 1));
            return billed > 0;
        }));
        ASSERT_NO_FATAL_FAILURE(bills::StoreWith(person, entry, bills::E::IDC_SAVE_NEW));

        // Back in the list: the points are the rule's on the amount after the discount.
        page = OpenMembers(person);
        ASSERT_NE(page, nullptr);
        // The scenario has left the page for the home page and the bill, so both the page pointer
        // and its grid are taken again instead of using the ones from before.
        grid = page->Grid();
        person.Click(person.Item(page->GetSafeHwnd(), M::IDC_FIND));
        std::vector<PointsRow> rows;
        // The newest row comes first. Kind 0 with an amount above 0 tells the sale's row from
        // whatever was on top before, so the wait ends only when the points of this bill are in
        // the store.
        ASSERT_TRUE(person.WaitFor([&] {
            rows = PointsRows(person, before.id);
            return !rows.empty() && rows.front().kind == 0 && rows.front().amount > 0;
        })) << rows.size();
        const PointsRow earned = rows.front();
        // A line of 100 yuan gives 85.00 after the discount. The tolerance of 0.005 is half a fen,
        // enough for rounding to two decimals but not for a difference of a whole fen.
        EXPECT_NEAR(earned.amount, billed * 0.85, 0.005) << "the points go on the amount after the discount";
        // Only full steps of 5 yuan count: 87 / 5 is 17.4 and earns 17 points. The 1e-9 keeps a
        // quotient that should be whole, such as 85 / 5, from falling to 16 when the division
        // comes out a hair below 17.
        EXPECT_EQ(earned.points, static_cast<int>(std::floor(earned.amount / 5 + 1e-9)));
        const StoredMember sold = ReadMember(person, u"张记便利店");
        EXPECT_EQ(sold.points, before.points + earned.points);
        // The balance is stored twice, as the member's current score and as the sum of its points
        // rows. This holds only while whatever changes the score also writes a row.
        EXPECT_EQ(PointsBalance(rows), sold.points) << "the points rows and members.cur_score differ";
        ASSERT_TRUE(person.WaitFor([&] { return ShownPoints(person, page, u"张记便利店") == sold.points; }))
            << ShownPoints(person, page, u"张记便利店");
        person.Shot(MainWindow()->GetSafeHwnd(), QStringLiteral("members-list"));

        // 兑换: more than it holds is refused; then 10 with a remark holding a quote and a backslash.
        ClickCell(person, grid, M::COL_EXCHANGE, MemberRow(person, page, u"张记便利店"));
        auto* history = WaitDialog<CDlgVIPHistory>(person);
        ASSERT_NE(history, nullptr) << person.DescribeWindows();
        HWND hdlg = history->GetSafeHwnd();
        using H = CDlgVIPHistory;
        EXPECT_EQ(Utf8(history->CurrentPoints()), std::to_string(sold.points));
        HWND points = person.Item(hdlg, H::IDC_POINTS);
        // One point more than the member holds is the smallest exchange that has to be refused, so
        // the limit itself is tested. The store is read afterwards to see that the refusal took
        // nothing.
        Retype(person, points, QString::number(sold.points + 1));
        person.Click(person.Item(hdlg, H::IDC_SAVE));
        ASSERT_TRUE(online::AnswerBox(person, u"该会员的积分不够本次兑换")) << person.DescribeWindows();
        EXPECT_EQ(ReadMember(person, u"张记便利店").points, sold.points);
        // The next exchange takes 10 points. With fewer than that it would be refused like the one
        // before and the later checks would fail for the wrong reason, so the scenario stops here.
        ASSERT_GE(sold.points, 10);
        Retype(person, points, QStringLiteral("10"));
        const QString remark = QStringLiteral("换购 \"抽纸\" C:\\一包");
        Retype(person, person.Item(hdlg, H::IDC_REMARK), remark);
        person.Click(person.Item(hdlg, H::IDC_SAVE));
        ASSERT_TRUE(person.WaitFor([&] { return history->ToastShown() && history->ToastText() == u"兑换成功"; }))
            << Utf8(history->ToastText());
        person.Shot(hdlg, QStringLiteral("members-history"));
        const int left = sold.points - 10;
        EXPECT_TRUE(person.WaitFor([&] { return Utf8(history->CurrentPoints()) == std::to_string(left); }))
            << Utf8(history->CurrentPoints());
        EXPECT_EQ(ReadMember(person, u"张记便利店").points, left);
        rows = PointsRows(person, before.id);
        ASSERT_FALSE(rows.empty());
        // An exchange is kind 1 and holds its points negative, where the sale was kind 0 with
        // positive points. That sign lets PointsBalance simply add the rows and arrive at "left".
        EXPECT_EQ(rows.front().kind, 1);
        EXPECT_EQ(rows.front().points, -10);
        EXPECT_EQ(rows.front().remark, remark.toStdString());
        EXPECT_EQ(PointsBalance(rows), left);
        // The history's rows are the store's, newest first: 减 for the exchange, 加 for the sale.
        HWND hgrid = history->Grid();
        ASSERT_TRUE(person.WaitFor([&] { return CellText(person, hgrid, H::COL_KIND, 1) == u"减"; }));
        EXPECT_EQ(Utf8(CellText(person, hgrid, H::COL_POINTS, 1)), "-10");
        EXPECT_EQ(CellText(person, hgrid, H::COL_REMARK, 1), FromQString(remark));
        EXPECT_EQ(Utf8(CellText(person, hgrid, H::COL_KIND, 2)), "加");
        EXPECT_EQ(Utf8(CellText(person, hgrid, H::COL_POINTS, 2)), std::to_string(earned.points));
        EXPECT_NEAR(bills::Number(CellText(person, hgrid, H::COL_AMOUNT, 2)), earned.amount, 0.005);
        // Grid rows count from 1 and the vector from 0, hence r - 1. The loop also covers the rows
        // from before this scenario, so the whole history is compared and not just the two new
        // lines.
        for (long r = 1; r <= static_cast<long>(rows.size()); ++r)
            EXPECT_EQ(Utf8(CellText(person, hgrid, H::COL_POINTS, r)), std::to_string(rows[r - 1].points)) << r;
        person.Click(person.Item(hdlg, H::IDC_CLOSE_BOX));
        ASSERT_TRUE(person.WaitGone(hdlg));
        // The page behind has to take the new balance without 查找 being clicked again.
        EXPECT_TRUE(person.WaitFor([&] { return ShownPoints(person, page, u"张记便利店") == left; }))
            << ShownPoints(person, page, u"张记便利店");
    });
}

// The number of requests sent is what proves the refusals. The first refusal is covered by the
// count of exactly one after the real sending, the last one by the count not having grown.
TEST(MemberScenario, TheBirthdayGreetingGoesToTheTickedMemberAndTheOwnerAndNotOnASmallCount)
{
    ScenarioHarness harness;
    PrepareMembersStore(harness);
    sms::SmsServices services(harness);
    // The count and the order are set before Run, so they are in place when the person signs in
    // and the panel asks for them. The order's text is the one expected later as the chosen
    // template.
    services.web.SetCount("20");
    const std::string greeting = "生日快乐！本店会员生日当天全场八五折。";
    services.web.AddOrder({"DM8001", "会员生日", greeting, 2});
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        HWND settings = sms::OpenSmsSettings(person);
        ASSERT_NE(settings, nullptr);
        // The sign-in comes before the member page is opened, so the greeting panel starts with an
        // account. The same account is looked for in the request as nbUserName.
        ASSERT_TRUE(sms::SignInOnline(person, services, person.Item(settings, CSetMobMsg::IDC_SWITCH_ACCOUNT)));
        CDlgVIPMember* page = OpenMembers(person);
        ASSERT_NE(page, nullptr);

        person.Click(person.Item(page->GetSafeHwnd(), M::IDC_BIRTHDAY_LINK));
        auto* care = WaitDialog<CDlgVipCarefor>(person);
        ASSERT_NE(care, nullptr) << person.DescribeWindows();
        HWND dlg = care->GetSafeHwnd();
        using V = CDlgVipCarefor;
        EXPECT_EQ(care->Mode(), membercare::kModeBirthdays);
        HWND grid = care->Grid();
        long wang = 0;
        // The assignment sits inside the condition on purpose: the wait ends when the row is
        // found, and wang keeps its number for the tick further down.
        ASSERT_TRUE(person.WaitFor([&] { return (wang = RowOfText(grid, V::COL_NAME, u"王芳")) > 0; }));
        EXPECT_EQ(care->MemberCount(), 1) << "王芳 alone has a birthday this week";
        CMsgDlg* panel = care->Panel();
        ASSERT_NE(panel, nullptr);
        HWND panelWnd = panel->GetSafeHwnd();
        HWND balance = person.Item(panelWnd, CMsgDlg::IDC_COUNT);
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(balance).Find(u"20") >= 0; })) << Utf8(person.Text(balance));

        // Nothing ticked: refused before any request.
        HWND send = person.Item(panelWnd, CMsgDlg::IDC_SEND);
        person.Click(send);
        ASSERT_TRUE(online::AnswerBox(person, membercare::kNoMobile)) << person.DescribeWindows();

        // 王芳 ticked, the template chosen; the copy to the owner is offered ticked.
        ClickCell(person, grid, V::COL_CHOICE, wang);
        // Comparing the whole list shows two things at once: the click did tick 王芳, and no other
        // number is ticked along with hers.
        ASSERT_TRUE(person.WaitFor([&] { return care->CollectCheckedMobiles() == std::vector<CString>{u"13800000003"}; }));
        person.Click(person.Item(panelWnd, CMsgDlg::IDC_TEMPLATES));
        CCompSelectDlg* picker = nullptr;
        ASSERT_TRUE(person.WaitFor([&] { return (picker = ShownWindowOf<CCompSelectDlg>()) != nullptr; }))
            << person.DescribeWindows();
        HWND list = picker->m_list.GetSafeHwnd();
        // The picker's list counts its rows from 0, unlike the grids, so this is the first
        // template. The wait below compares its text with the greeting and fails if another entry
        // stands there.
        const QPoint first = bills::ListRowCentre(person, list, 0);
        person.MoveMouse(list, first);
        person.Click(list, first);
        ASSERT_TRUE(person.WaitFor([&] { return panel->TemplateText() == sms::Wide(greeting); }))
            << Utf8(panel->TemplateText());
        HWND copy = person.Item(panelWnd, CMsgDlg::IDC_COPY_TO_OWNER);
        bool copyTicked = false;
        // Being ticked is not enough: a hidden box could be ticked too, and then nobody would be
        // offered the choice. Both are read in the same turn on the GUI thread.
        person.OnGui([&] { copyTicked = DialogOf<CGrapChexBox>(copy)->GetCheck() == 1 && ::IsWindowVisible(copy); });
        EXPECT_TRUE(copyTicked);

        CString expected;
        person.OnGui([&] {
            CString signature;
            CWnd::FromHandle(person.Item(panelWnd, CMsgDlg::IDC_SIGNATURE))->GetWindowText(signature);
            // The expected text is made by the panel's own rule from the signature shown at that
            // moment, so the scenario does not repeat how greeting and signature are joined for
            // the dedicated channel.
            expected = msgpanel::MessageToSend(sms::Wide(greeting), signature, msgpanel::kDedicated);
        });
        person.Click(send);
        ASSERT_TRUE(online::AnswerBox(person, membercare::kSent)) << person.DescribeWindows();
        const auto sends = services.web.RequestsTo("/tlx/sms/sendMsgForCharge");
        ASSERT_EQ(sends.size(), 1u);
        // The ticked member comes first, then the owner's mobile that PrepareMembersStore put in,
        // joined by a comma without a space. A different order or a missing copy fails here.
        EXPECT_EQ(sends[0].Param("mobileNum"), "13800000003,13800138000");
        EXPECT_EQ(sends[0].Param("content"), Utf8(expected));
        EXPECT_EQ(sends[0].Param("nbUserName"), sms::kAccount);
        EXPECT_EQ(sends[0].body.find(greeting), std::string::npos) << "the text went out unencoded";
        // Percent-encoding turns each UTF-8 byte into three characters, and 生 has three bytes, so
        // the first 9 characters are that one sign: "%E7%94%9F". Finding them while the plain text
        // is absent shows the body was encoded.
        EXPECT_NE(sends[0].body.find(QUrl::toPercentEncoding(QString::fromStdString(greeting)).left(9).toStdString()),
                  std::string::npos)
            << sends[0].body;
        // The next click on the same button has to wait until this sending is finished, so both
        // the sent mark and the end of the work are awaited.
        EXPECT_TRUE(person.WaitFor([&] { return panel->m_bSent == 1 && !care->Sending(); }));
        person.Shot(dlg, QStringLiteral("members-care"));

        // A count too small for the two numbers: refused, nothing goes out.
        services.web.SetCount("1");
        // The tick, the template and the owner's copy are left as they were, so this click asks
        // for two messages again with a count of 1. With nothing ticked the answer would have been
        // kNoMobile instead.
        person.Click(send);
        ASSERT_TRUE(online::AnswerBox(person, membercare::kNoBalance)) << person.DescribeWindows();
        EXPECT_EQ(services.web.RequestsTo("/tlx/sms/sendMsgForCharge").size(), 1u);

        person.Click(person.Item(dlg, V::IDC_CLOSE));
        EXPECT_TRUE(person.WaitGone(dlg));
    });
}

// The member is refused deletion once and deleted once, and the list copied after that is the
// measure for the export. The search in between narrows the page to one row, which shows that the
// export does not depend on it.
TEST(MemberScenario, AMemberDeletedAfterItsQuestionIsLeftOutOfTheSearchAndTheExport)
{
    ScenarioHarness harness;
    const QString exported = QString::fromStdString(harness.Folder()) + QStringLiteral("/会员导出.xlsx");
    OpenedFiles opened;
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        CDlgVIPMember* page = OpenMembers(person);
        ASSERT_NE(page, nullptr);
        HWND grid = page->Grid();
        const long row = MemberRow(person, page, u"阳光小学小卖部");
        ASSERT_GT(row, 0);
        const int shown = page->RowCount();

        // 否 first keeps it; 是 deletes it (softly: the store keeps the row).
        ClickCell(person, grid, M::COL_DELETE, row);
        const CString question = vipmember::DeleteQuestion(u"阳光小学小卖部");
        HWND box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Click(person.Item(box, IDCANCEL));
        // The second question has the same text, so the first box must be gone before
        // WaitMessageBox is called again, or it could find the old one.
        ASSERT_TRUE(person.WaitGone(box));
        EXPECT_FALSE(ReadMember(person, u"阳光小学小卖部").deleted);
        ClickCell(person, grid, M::COL_DELETE, MemberRow(person, page, u"阳光小学小卖部"));
        box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        ASSERT_TRUE(person.WaitFor([&] { return MemberRow(person, page, u"阳光小学小卖部") == 0; }));
        EXPECT_EQ(page->RowCount(), shown - 1);
        // ReadMember puts live rows before deleted ones, so a deleted row on top also means that
        // no live membership is left for this customer.
        EXPECT_TRUE(ReadMember(person, u"阳光小学小卖部").deleted);

        // The search by a mobile typed and 查找: 王芳 alone.
        const std::vector<std::string> members = ShownMembers(person, page);
        // The list of members was copied just before this search. Taken after it, the copy would
        // hold 王芳 alone and could not serve as the full list the export is compared with.
        HWND search = person.Item(page->GetSafeHwnd(), M::IDC_SEARCH);
        Retype(person, search, QStringLiteral("13800000003"));
        person.Click(person.Item(page->GetSafeHwnd(), M::IDC_FIND));
        ASSERT_TRUE(person.WaitFor([&] { return page->RowCount() == 1 && MemberRow(person, page, u"王芳") == 1; }))
            << page->RowCount();

        // The export: every live member with its points, whatever the search, read back from the workbook.
        person.Click(person.Item(page->GetSafeHwnd(), M::IDC_EXPORT));
        platform::kits::WorkbookSheet sheet;
        const std::string failed =
            SaveExportAndRead(person, opened, QStringLiteral("请选择文件保存位置"), exported, sheet);
        ASSERT_EQ(failed, "");
        // The sheet's first used row and column are the origin, so the checks do not depend on
        // where the table starts. The offsets below follow the header order: 0 name, 2 card
        // number, 4 mobile, 8 level and 9 points.
        const int top = sheet.FirstRow();
        const int left = sheet.FirstColumn();
        std::vector<std::string> headers;
        for (int c = left; c <= sheet.LastColumn(); ++c)
            headers.push_back(Utf8(CString(sheet.Text(top, c))));
        EXPECT_EQ(headers, (std::vector<std::string>{"会员名称", "性别", "会员卡号", "联系人", "手机号码", "会员生日",
                                                      "邮箱", "地址", "会员类型", "积分"}));
        std::set<std::string> workbook;
        for (int r = top + 1; r <= sheet.LastRow(); ++r) {
            // The points are read as a number and cut to an int before printing, because
            // std::to_string of a double would give "120.000000" where the page's line has "120".
            double points = 0;
            sheet.Number(r, left + 9, points);
            workbook.insert(Utf8(CString(sheet.Text(r, left))) + "|" + Utf8(CString(sheet.Text(r, left + 2))) + "|" +
                            Utf8(CString(sheet.Text(r, left + 4))) + "|" + Utf8(CString(sheet.Text(r, left + 8))) +
                            "|" + std::to_string(static_cast<int>(points)));
        }
        // Both sides are compared as sets because the workbook's order need not be the page's. The
        // size check after it adds that no two members share the same line, which a set would have
        // merged.
        EXPECT_EQ(workbook, std::set<std::string>(members.begin(), members.end()));
        EXPECT_EQ(workbook.size(), members.size());
        // rfind with position 0 only tests the start of the line, and the "|" closes the name, so
        // a longer name that merely begins the same way would not be taken for the deleted member.
        for (const std::string& line : workbook)
            EXPECT_EQ(line.rfind("阳光小学小卖部|", 0), std::string::npos) << line;
    });
}

} // namespace
} // namespace oxa::scenario
