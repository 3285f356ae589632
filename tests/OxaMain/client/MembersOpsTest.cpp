/*
 * Runs the client's contact group, contact, member level and member operations against the service
 * and reads the results back through the client's own queries. The tests build on what they add: a
 * group or level yields an id, which contacts and members are then attached to. Refusals are
 * checked by the message boxes they raise, which TakeBoxes hands over and empties. Most checks
 * walk a table of cases, with SCOPED_TRACE naming the case that failed.
 */
#include "TradeFixture.h"

#include <cmath>

namespace oxa::test {
namespace {

// The helpers return the new id from the reply, so they use EXPECT: the ASSERT macros need a
// function returning void. A test that depends on the id has to check it itself.
class MembersOps : public TradeTest {
protected:
    int AddGroup(const CString& name)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddContactGroup(name, u"", reply));
        return JsonInt(JsonMember(reply, "id"));
    }
    int AddLevel(const CString& name, const CString& disc)
    {
        Json::Value reply;
        EXPECT_TRUE(client.AddMemberLevel(name, disc, reply));
        return JsonInt(JsonMember(reply, "id"));
    }
};

TEST_F(MembersOps, ContactGroupExistsComparesNamesExactly)
{
    ASSERT_GT(AddGroup(u"同事"), 0);
    ASSERT_GT(AddGroup(u"VIP组"), 0);

    struct Case {
        const char* name;
        const char16_t* group;
        int expected;
    };
    // The match is on the whole name as typed: letter case and a trailing blank both count, so
    // "vip组" does not find "VIP组".
    for (const Case& c : {
             Case{"added group", u"同事", 1},
             Case{"built-in group", u"客户", 1},
             Case{"other letter case", u"vip组", 0},
             Case{"trailing blank", u"同事 ", 0},
             Case{"unknown group", u"陌生人", 0},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(client.ContactGroupExists(c.group), c.expected);
    }

    // Four rows are the two groups added above and two the store already held, 客户 among them. The
    // lookups for unknown names must not have added a group.
    Json::Value groups;
    ASSERT_TRUE(client.QueryContactGroups(u"id,name", groups));
    EXPECT_EQ(RowCount(groups), 4);
}

TEST_F(MembersOps, ContactFiltersLeftOutDoNotRestrict)
{
    const int friends = AddGroup(u"朋友");
    Json::Value reply;
    ASSERT_TRUE(client.AddContact(friends, u"张三", u"zs", u"13800000001", reply));
    const int zhang = JsonInt(JsonMember(reply, "id"));
    // This contact is given group 0 and stays unticked, so it differs from the first in group,
    // tick, mobile and pinyin, and one filter at a time can tell them apart.
    ASSERT_TRUE(client.AddContact(0, u"李四", u"ls", u"13900000002", reply));
    // Tick 张三 in the address book.
    Json::Value tick;
    tick["cmd"] = "linkman.u.choice";
    tick["id"] = zhang;
    tick["is_choice"] = 1;
    ASSERT_EQ(h.Raw(tick)["rst"].asInt(), 1);

    struct Case {
        const char* name;
        int grpId;
        const char16_t* search;
        int isChoice;
        const char16_t* flds;
        std::vector<CString> names;
    };
    // A group of 0 or -1 and a tick value of 2 or 3 restrict nothing; only 0 and 1 select by tick.
    // Empty field names must still bring back "name", and the pinyin case finds a contact although
    // the pinyin column is not asked for.
    for (const Case& c : {
             Case{"no filter", 0, u"", 2, u"", {u"李四", u"张三"}},
             Case{"negative group", -1, u"", 3, u"", {u"李四", u"张三"}},
             Case{"one group", friends, u"", 2, u"", {u"张三"}},
             Case{"not ticked", 0, u"", 0, u"", {u"李四"}},
             Case{"ticked", 0, u"", 1, u"", {u"张三"}},
             Case{"by mobile", 0, u"1390", 2, u"id,name", {u"李四"}},
             Case{"by pinyin", 0, u"zs", 2, u"name", {u"张三"}},
         }) {
        SCOPED_TRACE(c.name);
        Json::Value rows;
        ASSERT_TRUE(client.QueryContacts(c.grpId, c.search, c.isChoice, c.flds, rows));
        ASSERT_EQ(RowCount(rows), static_cast<int>(c.names.size()));
        // Names are compared row by row, so the order of the result, 李四 before 张三, is part of what
        // is expected.
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(JsonText(Cell(rows, static_cast<Json::ArrayIndex>(i), "name")), c.names[i]);
    }
}

TEST_F(MembersOps, LevelDiscountGoesOutAsTheTypedNumber)
{
    struct Case {
        const char* name;
        const char16_t* level;
        const char16_t* disc;
        bool saved;
        double stored;
    };
    // The text goes out by its numeric prefix: "0.85折" is stored as 0.85 and empty text as 0. The
    // client does not hold back 9.5; the service refuses it and its message appears.
    for (const Case& c : {
             Case{"plain rate", u"金卡", u"0.9", true, 0.9},
             Case{"number then letters", u"银卡", u"0.85折", true, 0.85},
             Case{"empty text is 0", u"铜卡", u"", true, 0},
             Case{"out of range reaches the service", u"错卡", u"9.5", false, 0},
         }) {
        SCOPED_TRACE(c.name);
        Json::Value reply;
        EXPECT_EQ(client.AddMemberLevel(c.level, c.disc, reply), c.saved ? TRUE : FALSE);
        // Taken for saved cases too, so a box from one case cannot be counted in the next.
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        if (!c.saved) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString(u"购买折扣率需大于等于0，小于等于1"));
            continue;
        }
        Json::Value levels;
        ASSERT_TRUE(client.QueryMemberLevels(u"id,name,disc", levels));
        // Without this flag a level missing from the list would pass, as the loop would then
        // compare nothing.
        bool found = false;
        for (Json::ArrayIndex r = 0; r < static_cast<Json::ArrayIndex>(RowCount(levels)); ++r) {
            if (JsonText(Cell(levels, r, "name")) == CString(c.level)) {
                found = true;
                EXPECT_DOUBLE_EQ(JsonReal(Cell(levels, r, "disc")), c.stored);
            }
        }
        EXPECT_TRUE(found);
    }

    // The refused level must not exist afterwards, and names match exactly here as well, trailing
    // blank included.
    EXPECT_EQ(client.MemberLevelExists(u"金卡"), 1);
    EXPECT_EQ(client.MemberLevelExists(u"普通会员"), 1);
    EXPECT_EQ(client.MemberLevelExists(u"金卡 "), 0);
    EXPECT_EQ(client.MemberLevelExists(u"错卡"), 0);
}

TEST_F(MembersOps, MemberEarnsPointsAndItsDiscountReachesTheBill)
{
    const int level = AddLevel(u"金卡", u"0.9");
    const int customer = NewPartner(1, "会员客户");
    Json::Value reply;
    ASSERT_TRUE(client.AddMember(customer, level, 1, u"VIP001", u"李四", u"13900000001", u"0571-1", u"1990-01-02",
                                 u"", u"12345", u"li@example.com", u"杭州", u"老顾客", reply));

    Json::Value members;
    ASSERT_TRUE(client.QueryMembers(u"", u"VIP001", members));
    ASSERT_EQ(RowCount(members), 1);
    EXPECT_EQ(JsonInt(Cell(members, 0, "company_id")), customer);
    EXPECT_EQ(JsonText(Cell(members, 0, "linkman")), CString(u"李四"));
    EXPECT_EQ(JsonText(Cell(members, 0, "company_name")), CString(u"会员客户"));
    // A search without a match is a successful query with no rows, not a failure.
    ASSERT_TRUE(client.QueryMembers(u"id", u"没有的会员", members));
    EXPECT_EQ(RowCount(members), 0);

    // A second membership of one customer is refused.
    EXPECT_FALSE(client.AddMember(customer, level, 1, u"VIP002", u"", u"", u"", u"", u"", u"", u"", u"", u"", reply));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);

    Json::Value levels;
    ASSERT_TRUE(client.QueryMemberLevels(u"id,yuan", levels));
    // Stays 0 when the level is not in the list, and the assertion below then stops the test
    // before yuan is used as a divisor.
    int yuan = 0;
    for (Json::ArrayIndex r = 0; r < static_cast<Json::ArrayIndex>(RowCount(levels)); ++r)
        if (JsonInt(Cell(levels, r, "id")) == level)
            yuan = JsonInt(Cell(levels, r, "yuan"));
    ASSERT_GT(yuan, 0);

    ASSERT_GT(SaveSale(customer, NewProduct("积分货品"), 3), 0);
    ASSERT_TRUE(client.QueryMembers(u"cur_score", u"", members));
    ASSERT_EQ(RowCount(members), 1);
    // Points are whole: the sale of 30 earns one per full yuan of the level. If yuan were 4, 30 /
    // 4 = 7.5 would give 7 points.
    EXPECT_EQ(JsonInt(Cell(members, 0, "cur_score")), static_cast<int>(std::floor(30.0 / yuan)));

    struct Case {
        const char* name;
        int customer;
        double disc;
        const char16_t* level;
    };
    for (const Case& c : {Case{"member", customer, 0.9, u"金卡"}, Case{"no member", kWalkInCustomer, 1, u""}}) {
        SCOPED_TRACE(c.name);
        // Neither start value is a valid answer, so the customer without membership passes only if
        // the call itself writes 1 and an empty name.
        double disc = -1;
        CString name = u"旧";
        ASSERT_TRUE(client.ReadCustomerDiscount(c.customer, disc, name));
        EXPECT_DOUBLE_EQ(disc, c.disc);
        EXPECT_EQ(name, CString(c.level));
    }
}

} // namespace
} // namespace oxa::test
