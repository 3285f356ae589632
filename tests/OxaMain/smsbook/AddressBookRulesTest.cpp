// The address book's rules over plain answers: the contacts shown, the numbers
// handed back, the group lookups and the group menu by rights.
#include "ReplyRig.h"

#include "sms/AddressBookRules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace oxa::test {
namespace {

using replyrig::Reply;
using replyrig::U8;

// The header names and the cells disagree on purpose: cell 0 holds the id while the header calls
// it "mobile". Code that looked its columns up in the header would read 1 as a mobile number and
// fail.
Json::Value Contacts(const std::vector<std::vector<Json::Value>>& rows)
{
    // The rows in the order of the fields asked for, not of the answer's "flds".
    return Reply({"mobile", "id", "grp_id", "grp_name", "name", "is_choice"}, rows);
}

TEST(SmsAddressBookRules, ShownContactsReadByTheAskedOrderAndLeaveOutThePartnersWithoutName)
{
    // Rows 2, 3 and 4 bear the reserved partner names. Row 4 also has a mobile and a tick and is
    // still left out, so the name alone decides.
    const Json::Value reply = Contacts({
        {1, 7, "老客户", "张三", "13800000001", 1},
        {2, 1, "客户", "零售客户", "", 0},
        {3, 2, "供应商", "零散供应商", "", 0},
        {4, 1, "客户", "批发客户", "13800000004", 1},
        {5, 7, "老客户", "李四", "13800000005", 0},
    });
    // The field list passed here gives the cells their meaning; it has to follow the order in
    // which the rows above are written.
    const auto shown = addressbook::ShownContacts(reply, addressbook::kGridFields);
    // ASSERT, because the lines below index both entries. Contacts 1 and 5 remain, in the order of
    // the reply.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].id, 1);
    EXPECT_EQ(shown[0].grpId, 7);
    EXPECT_EQ(U8(shown[0].grpName), "老客户");
    EXPECT_EQ(U8(shown[0].name), "张三");
    EXPECT_EQ(U8(shown[0].mobile), "13800000001");
    EXPECT_EQ(shown[0].choice, 1);
    EXPECT_EQ(U8(shown[1].name), "李四");
    EXPECT_EQ(shown[1].choice, 0);
}

TEST(SmsAddressBookRules, ChosenMobilesJoinWithOneCommaAndSkipEmptyOnes)
{
    const CString fields = addressbook::kChosenFields; // id,grp_id,grp_name,name,mobile
    // With three rows of which just the middle one has a mobile, the result is that number with no
    // comma before or after it. The last case holds a full-width comma inside one mobile; it
    // passes through unchanged, as it is part of the text and not a separator.
    struct Case {
        std::vector<std::vector<Json::Value>> rows;
        const char* joined;
    } cases[] = {
        {{}, ""},
        {{{1, 7, "老客户", "张三", "13800000001"}}, "13800000001"},
        {{{1, 7, "老客户", "张三", "13800000001"}, {2, 7, "老客户", "李四", "13800000002"}},
         "13800000001,13800000002"},
        {{{1, 7, "老客户", "张三", ""}, {2, 7, "老客户", "李四", "13800000002"}, {3, 7, "老客户", "王五", ""}},
         "13800000002"},
        // The stored text as it stands: a contact's mobile is neither split nor checked.
        {{{1, 7, "老客户", "两个号", "13800000001，13800000002"}}, "13800000001，13800000002"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.joined);
        EXPECT_EQ(U8(addressbook::JoinMobiles(Reply({"id", "grp_id", "grp_name", "name", "mobile"}, c.rows), fields)),
                  c.joined);
    }
}

TEST(SmsAddressBookRules, GroupLookupIgnoresLetterCaseAndAnUnknownNameFindsNone)
{
    const auto groups = addressbook::GroupRows(Reply({"id", "name", "pinyin"},
                                                     {{1, "客户", "KH"}, {2, "供应商", "GYS"}, {9, "VIP", "VIP"}}));
    ASSERT_EQ(groups.size(), 3u);
    // An id of 0 stands for "not found", also for the empty name. The name 老客户 contains the stored
    // 客户 and still gives 0, so whole names are compared.
    struct Case {
        const char16_t* name;
        int id;
    } cases[] = {{u"VIP", 9}, {u"vip", 9}, {u"Vip", 9}, {u"客户", 1}, {u"老客户", 0}, {u"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.name));
        EXPECT_EQ(addressbook::GroupIdOfName(groups, c.name), c.id);
    }
}

TEST(SmsAddressBookRules, NamesTheSystemTreatsApart)
{
    for (const char16_t* name : {u"零售客户", u"零散供应商", u"批发客户"})
        EXPECT_TRUE(addressbook::IsHiddenContact(name)) << U8(name);
    // One added letter makes a partner an ordinary contact, and a group's name is no hidden
    // contact. Hidden contacts and built-in groups are two separate lists.
    for (const char16_t* name : {u"零售客户A", u"客户", u""})
        EXPECT_FALSE(addressbook::IsHiddenContact(name)) << U8(name);
    EXPECT_TRUE(addressbook::IsBuiltInGroup(u"客户"));
    EXPECT_TRUE(addressbook::IsBuiltInGroup(u"供应商"));
    // Ends with a built-in name and is still a normal group: no match on a part of the name.
    EXPECT_FALSE(addressbook::IsBuiltInGroup(u"老客户"));
    EXPECT_FALSE(addressbook::IsBuiltInGroup(u""));
}

TEST(SmsAddressBookRules, TheSearchHintSearchesForNothing)
{
    // The hint stands in the search box as ordinary text. Unless it is turned into an empty
    // search, a click on find would look for contacts matching the hint.
    EXPECT_EQ(U8(addressbook::SearchText(addressbook::kSearchHint)), "");
    EXPECT_EQ(U8(addressbook::SearchText(u"zs")), "zs");
    EXPECT_EQ(U8(addressbook::SearchText(u"")), "");
}

TEST(SmsGroupEditorRules, RefusesEmptyAndTheRootNameItselfAndLeavesTheRestToTheService)
{
    // The result is the message to show; an empty one means that the name may be sent to the
    // service.
    EXPECT_EQ(U8(addressbook::GroupNameRefusal(u"")), "组名不可以为空！");
    EXPECT_EQ(U8(addressbook::GroupNameRefusal(u"全部")), "组名已经存在，请重新输入！");
    // The root's name with more text behind it passes, since the comparison takes the whole name.
    EXPECT_EQ(U8(addressbook::GroupNameRefusal(u"全部客户")), "");
    EXPECT_EQ(U8(addressbook::GroupNameRefusal(u"客户")), ""); // the service refuses a duplicate
}

TEST(SmsContactEditorRules, StartUpFocusFollowsWhatTheEditorOpensWith)
{
    // The four cases are the combinations of empty and filled group and name. Both have to be
    // looked at: a filled name gives 3 with a group but 1 without one.
    struct Case {
        const char16_t* group;
        const char16_t* name;
        int timer;
    } cases[] = {
        {u"", u"", 0},           // a new contact from the root
        {u"老客户", u"", 2},     // a new contact of a group: the name
        {u"老客户", u"张三", 3}, // a stored contact: the mobile
        {u"", u"张三", 1},       // no group: the group list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(U8(c.group) + "/" + U8(c.name));
        EXPECT_EQ(addressbook::EditorFocusTimer(c.group, c.name), c.timer);
    }
}

TEST(SmsAddressBookRules, GroupMenuOnAGroupOffersOnlyTheHeldRightsAndElsewhereAddAlone)
{
    // Joins the menu texts with commas, so that one comparison covers both which items there are
    // and their order.
    const auto ids = [](const std::vector<addressbook::MenuItem>& items) {
        std::string text;
        for (const auto& item : items)
            text += (text.empty() ? "" : ",") + U8(item.text);
        return text;
    };
    // On a group each item needs its own right: 1006 to add, 1007 to rename, 1008 to delete; with
    // none the menu is empty. Off a group the rights are not consulted: adding is offered even to
    // someone who holds none.
    struct Case {
        bool onGroup;
        std::set<std::u16string> rights;
        const char* menu;
    } cases[] = {
        {true, {u"1006", u"1007", u"1008"}, "增加分组,修改组名,删除分组"},
        {true, {u"1007"}, "修改组名"},
        {true, {u"1006", u"1008"}, "增加分组,删除分组"},
        {true, {}, ""},
        {false, {}, "增加分组"},
        {false, {u"1007", u"1008"}, "增加分组"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        // Rights come in through a callback, so the rule can be tested without a main window or a
        // signed-in user.
        const auto menu = addressbook::GroupMenu(
            c.onGroup, [&c](const char16_t* code) { return c.rights.count(code) > 0; });
        EXPECT_EQ(ids(menu), c.menu);
    }
    // With every right granted the menu has its full length, and the command ids can be checked by
    // position: 1031 adds, 1032 renames, 1033 deletes.
    const auto all = addressbook::GroupMenu(true, [](const char16_t*) { return true; });
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].id, 1031u);
    EXPECT_EQ(all[1].id, 1032u);
    EXPECT_EQ(all[2].id, 1033u);
}

} // namespace
} // namespace oxa::test
