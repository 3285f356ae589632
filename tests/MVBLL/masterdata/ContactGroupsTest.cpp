// Address-book groups over older-layout files, and the all-or-nothing units of
// the book's writers, on both number declarations.
#include "ContactsFixture.h"

#include <functional>

namespace oxa::test {
namespace {

TEST_P(LegacyContacts, RenamingAGroupToATakenNameChangesNothing)
{
    AddGroupRecord(u"朋友", 6);
    AddGroupRecord(u"同事", 4);
    AddGroupRecord(u"Team", 5);
    AddGroupRecord(u"ab", 6);
    const long long member = AddEntry(u"甲", u"朋友");
    struct Case {
        const char16_t* newName;
        int answer;
    };
    const Case cases[] = {
        {u"同事", 1}, // a group of another type
        {u"TEAM", 1}, // Latin letters in any case
        {u"a_", 0},   // "_" is no wildcard
        {u"a%", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.newName));
        const std::string before = Everything();
        EXPECT_EQ(book.UpdateContactsGroup(db(), u"朋友", c.newName), c.answer);
        if (c.answer == 1)
            EXPECT_EQ(Everything(), before);
        else
            ASSERT_EQ(book.UpdateContactsGroup(db(), c.newName, u"朋友"), 0);
    }

    // The records and their members move together, flagged for sending.
    store.Exec(u"UPDATE Companies SET IsSend = 1");
    store.Exec(u"UPDATE Project SET IsSend = 1");
    ASSERT_EQ(book.UpdateContactsGroup(db(), u"朋友", u"好友"), 0);
    EXPECT_EQ(Text(u"SELECT group_concat(ProjectName || IsSend, ',') FROM Project WHERE ProjectType > 3"),
              "好友0,同事1,Team1,ab1");
    EXPECT_EQ(Entry(member, u"ContactGroup || IsSend"), "好友0");
}

TEST_P(LegacyContacts, DeletingAGroupWithABusyMemberDeletesNothing)
{
    AddGroupRecord(u"客户", 6);
    AddEntry(u"联系人甲", u"客户");
    const long long busy = AddPartner(db(), {.name = u"老客户", .type = 1});
    AddBill(db(), {.kind = BillKind::Sale, .companyId = busy});
    const std::string before = Everything();
    EXPECT_EQ(book.DeletGroupandContacts(db(), u"客户"), -2);
    EXPECT_EQ(Everything(), before);
}

TEST_P(LegacyContacts, DeletingAGroupQueuesItsRecordsAndMembers)
{
    const long long group = AddGroupRecord(u"朋友", 6);
    const long long older = AddGroupRecord(u"朋友", 4);
    AddGroupRecord(u"朋友", 5, u"收入"); // an item of another kind, no group
    const long long a = AddEntry(u"甲", u"朋友");
    const long long b = AddPartner(db(), {.name = u"乙", .type = 2});
    store.Exec(u"UPDATE Companies SET ContactGroup = '朋友' WHERE CompanyName = '乙'");
    const long long stays = AddEntry(u"丙", u"同事");

    ASSERT_EQ(book.DeletGroupandContacts(db(), u"朋友"), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE ContactGroup = '朋友'"), 0);
    EXPECT_EQ(Entry(stays, u"CompanyName"), "丙");
    EXPECT_EQ(Text(u"SELECT group_concat(ProjectType || ifnull(AccountType, ''), ',') FROM Project WHERE "
                   u"ProjectName = '朋友'"),
              "5收入");
    // What went is queued, and only that.
    CString expected;
    expected.Format(u"2:%lld,2:%lld,4:%lld,4:%lld", group, older, a, b);
    EXPECT_EQ(Text(u"SELECT group_concat(TableID || ':' || RecID, ',') FROM UpLoadList"), Utf8(expected));
}

TEST_P(LegacyContacts, DeletingOnlyTheGroupRecordsKeepsTheMembers)
{
    AddGroupRecord(u"朋友", 6);
    AddGroupRecord(u"朋友", 3, u"支出");
    const long long member = AddEntry(u"甲", u"朋友");
    ASSERT_EQ(book.DeleteContactsGroup(db(), u"朋友"), 0);
    EXPECT_EQ(Text(u"SELECT group_concat(ProjectType, ',') FROM Project WHERE ProjectName = '朋友'"), "3");
    EXPECT_EQ(Entry(member, u"ContactGroup"), "朋友");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM UpLoadList"), 0);
}

TEST_P(LegacyContacts, IsUseGroupCountsOrdinaryEnabledEntries)
{
    // A fresh file holds only the presets.
    EXPECT_EQ(book.IsUseGroup(db(), u""), 0);
    AddEntry(u"散户", u"", 1);
    // An empty name: any ordinary entry, grouped or not.
    EXPECT_EQ(book.IsUseGroup(db(), u""), 1);
    EXPECT_EQ(book.IsUseGroup(db(), u"朋友"), 0);
    AddEntry(u"甲", u"朋友");
    EXPECT_EQ(book.IsUseGroup(db(), u"朋友"), 1);
    // Disabled, deleted and preset entries are not in use (the presets are ids 1 and 2).
    for (const char16_t* column : {u"IsDisable", u"IsDelete", u"IsSystem"}) {
        SCOPED_TRACE(Utf8(column));
        store.Exec(u"UPDATE Companies SET " + CString(column) + u" = 1 WHERE CompanyID > 2");
        EXPECT_EQ(book.IsUseGroup(db(), u"朋友"), 0);
        EXPECT_EQ(book.IsUseGroup(db(), u""), 0);
        store.Exec(u"UPDATE Companies SET " + CString(column) + u" = 0 WHERE CompanyID > 2");
    }
}

TEST_P(LegacyContacts, GroupListsByNameKindAndKeyword)
{
    AddGroupRecord(u"朋友", 6);
    AddGroupRecord(u"朋友", 6); // a second record of the same kind and name
    AddGroupRecord(u"同事", 4);
    AddGroupRecord(u"旧项", 6, u"收入");
    AddGroupRecord(u"10%组", 5);
    EXPECT_EQ(Joined(book.GetContactGroup(db(), u"", 1), u"ProjectName"), "同事|10%组|朋友");
    // Type 6 only, whatever its kind of item.
    EXPECT_EQ(Joined(book.GetContactGroup(db(), u"", 0), u"ProjectName"), "旧项|朋友");
    EXPECT_EQ(Joined(book.GetContactGroup(db(), u"%", 1), u"ProjectName"), "10%组");
    EXPECT_EQ(Joined(book.GetContactsGroup(db(), u"朋友"), u"ProjectType"), "6|6");
    EXPECT_EQ(Joined(book.GetContactsGroup(db(), u"旧项"), u"ProjectType"), "");
}

// Each writer of several statements fails whole: a failure at its last own
// write leaves the file as it was and logs the member's name with the statement.
TEST_P(LegacyContacts, AFailureHalfwayLeavesNothing)
{
    AddGroupRecord(u"朋友", 6);
    const long long member = AddEntry(u"甲", u"朋友");
    AddEntry(u"乙", u"朋友");
    mvbll::BoundDML(db(), u"INSERT INTO CompPrice(CompanyID, CompanyName, CompanyCode) VALUES (?, '甲', 'J')", member);
    struct Case {
        const char* logged; // the log line's start
        const char16_t* table;
        int n;
        WriteKind kind;
        std::function<int()> call;
    };
    const Case cases[] = {
        // The contact after its new group.
        {"AddContacts:INSERT INTO Companies", u"Companies", 1, WriteKind::Insert,
         [&] { return book.AddContacts(db(), u"家人", u"丙", u"1"); }},
        // The new group after the row and its prices.
        {"UpdateContactByID:UPDATE CompPrice", u"CompPrice", 1, WriteKind::Update,
         [&] { return book.UpdateContactByID(db(), u"同学", u"丁", u"2", static_cast<int>(member)); }},
        // A nested step that answers its failure undoes the row and its prices as well.
        {"AddContactsGroup:INSERT INTO Project", u"Project", 1, WriteKind::Insert,
         [&] { return book.UpdateContactByID(db(), u"同学", u"丁", u"2", static_cast<int>(member)); }},
        // The second member after the group record and the first member.
        {"UpdateContactsGroup:UPDATE Companies", u"Companies", 2, WriteKind::Update,
         [&] { return book.UpdateContactsGroup(db(), u"朋友", u"好友"); }},
        // The second member after the queue and the group record.
        {"DeletGroupandContacts:DELETE FROM Companies", u"Companies", 2, WriteKind::Delete,
         [&] { return book.DeletGroupandContacts(db(), u"朋友"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const std::string before = Everything();
        log.Forget();
        store.FailNthWrite(c.table, c.n, c.kind);
        EXPECT_EQ(c.call(), -1);
        store.ClearPlantedFailures();
        EXPECT_EQ(Everything(), before);
        EXPECT_NE(log.All().find(c.logged), std::string::npos) << log.All();
    }
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Both, LegacyContacts, BothNumberColumns(), NumberColumnsName);

} // namespace oxa::test
