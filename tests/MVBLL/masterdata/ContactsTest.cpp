// Address-book entries over older-layout files, on both number declarations.
#include "ContactsFixture.h"

#include <algorithm>

namespace oxa::test {
namespace {

TEST_P(LegacyContacts, AddingAContactTwiceWritesItOnce)
{
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(book.AddContacts(db(), u"朋友", u"张三", u"138"), 0);
    const long long id = Count(u"SELECT CompanyID FROM Companies WHERE CompanyName = '张三'");
    EXPECT_EQ(Entry(id, u"CompanyName || ':' || CompanyCode || ':' || SearchCode || ':' || CompanyType || ':' || "
                        u"Mobile || ':' || ifnull(Tel, '-') || ':' || ContactGroup"),
              "张三:ZS:ZS:3:138:-:朋友");
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM OperateData WHERE TName = 'Companies' AND CName = 'CompanyName' AND "
                    u"CValue = '张三' AND OType = 'A'"),
              1);

    // The second time answers the contact's id and writes nothing.
    const std::string before = Everything();
    EXPECT_EQ(book.AddContacts(db(), u"朋友", u"张三", u"139"), id);
    EXPECT_EQ(Everything(), before);
    // The same name in another group is another contact; a customer of the name does not count.
    AddPartner(db(), {.name = u"李四", .type = 1});
    EXPECT_EQ(book.AddContacts(db(), u"同事", u"张三", u""), 0);
    EXPECT_EQ(book.AddContacts(db(), u"朋友", u"李四", u""), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE CompanyType = 3"), 3);
}

TEST_P(LegacyContacts, AddingIntoAMissingGroupCreatesItFirst)
{
    AddGroupRecord(u"旧同学", 4);
    ASSERT_EQ(book.AddContacts(db(), u"家人", u"王五", u"1"), 0);
    EXPECT_EQ(Text(u"SELECT ProjectType || ':' || AccountType || ':' || SearchCode || ':' || IsDisable || IsDelete || "
                   u"IsSystem || SyncState || ':' || UserID || ':' || UserName || ':' || (CreateDate = "
                   u"LastUpdateDate) || ':' || length(CreateDate) FROM Project WHERE ProjectName = '家人'"),
              "6::JR:0000:::1:19");
    // An existing group of any of the three types is left alone.
    ASSERT_EQ(book.AddContacts(db(), u"旧同学", u"赵六", u"2"), 0);
    ASSERT_EQ(book.AddContacts(db(), u"家人", u"孙七", u"3"), 0);
    EXPECT_EQ(Text(u"SELECT group_concat(ProjectName || ProjectType, ',') FROM Project WHERE ProjectType > 3"),
              "旧同学4,家人6");
    EXPECT_EQ(book.AddContactsGroup(db(), u"家人"), 1);
}

TEST_P(LegacyContacts, AddContactsNoSamTakesAnyRowOfTheName)
{
    const long long customer = AddPartner(db(), {.name = u"老王", .type = 1});
    const long long contact = AddEntry(u"小李", u"同事");
    const std::string before = Everything();
    struct Case {
        const char16_t* group;
        const char16_t* name;
        long long id;
    };
    for (const Case& c : {Case{u"朋友", u"老王", customer}, Case{u"朋友", u"小李", contact}}) {
        SCOPED_TRACE(Utf8(c.name));
        EXPECT_EQ(book.AddContactsNoSam(db(), c.group, c.name, u"1"), c.id);
    }
    // Not even the group is added.
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(book.AddContactsNoSam(db(), u"朋友", u"新人", u"1"), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Project WHERE ProjectName = '朋友'"), 1);
}

TEST_P(LegacyContacts, AChangedEntryTakesTheKindOfItsNewGroup)
{
    struct Case {
        int kind;
        const char16_t* group;
        int becomes;
    };
    const Case cases[] = {
        {3, u"供应商", 2},
        {3, u"客户", 1},
        {3, u"同事", 3},
        {1, u"供应商", 1}, // only a contact changes its kind
        {2, u"朋友", 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.group) + " from " + std::to_string(c.kind));
        CString name;
        name.Format(u"条目%d", ++n);
        const long long id = AddEntry(name, u"旧组", c.kind);
        ASSERT_EQ(book.UpdateContactByID(db(), c.group, name, u"5", static_cast<int>(id)), 0);
        EXPECT_EQ(Entry(id, u"CompanyType || ':' || ContactGroup"), std::to_string(c.becomes) + ":" + Utf8(c.group));
    }
}

TEST_P(LegacyContacts, AChangedEntryTakesTheNewNamesInitials)
{
    const long long id = AddEntry(u"张三", u"朋友");
    mvbll::BoundDML(db(), u"UPDATE Companies SET IsSend = 1, SearchCode = 'ZS', Tel = '1' WHERE CompanyID = ?", id);
    mvbll::BoundDML(db(), u"INSERT INTO CompPrice(CompanyID, CompanyName, CompanyCode, CompSearchCode) "
                          u"VALUES (?, '张三', 'ZS', 'ZS')",
                    id);
    ASSERT_EQ(book.UpdateContactByID(db(), u"同事", u"李四", u"139", static_cast<int>(id)), 0);
    // Code and search code both follow the name, so the entry is found by its initials.
    EXPECT_EQ(Entry(id, u"CompanyName || ':' || CompanyCode || ':' || SearchCode || ':' || Tel || ':' || Mobile || "
                        u"':' || IsSend"),
              "李四:LS:LS:139:139:0");
    EXPECT_EQ(Text(u"SELECT CompanyName || ':' || CompanyCode || ':' || CompSearchCode FROM CompPrice"),
              "李四:LS:ZS");
    // The new group is added.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Project WHERE ProjectName = '同事' AND ProjectType = 6"), 1);
    CString msg;
    EXPECT_EQ(Joined(book.QueryContactList(db(), u"LS", msg), u"CompanyName"), "李四");
}

TEST_P(LegacyContacts, AChangedEntrysNameReachesItsBillsAndJournalOrNothingChanges)
{
    const long long customer = AddPartner(db(), {.name = u"张三", .type = 1});
    AddBill(db(), {.kind = BillKind::Sale, .companyId = customer});
    AddJournalRow(db(), {.companyId = customer});
    CString copies;
    copies.Format(u"SELECT (SELECT group_concat(CompanyName || ':' || CompanyCode) FROM SaleBills WHERE CompanyID = "
                  u"%lld) || '|' || (SELECT group_concat(CompanyName || ':' || CompanyCode) FROM Account WHERE "
                  u"CompanyID = %lld)",
                  customer, customer);

    // The last rename (the journal) fails: the entry and every copy stay as they were.
    const std::string before = Everything();
    const std::string copiesBefore = Text(copies);
    store.FailNthWrite(u"Account", 1, WriteKind::Update);
    EXPECT_EQ(book.UpdateContactByID(db(), u"客户", u"李四", u"1", static_cast<int>(customer)), -1);
    store.ClearPlantedFailures();
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(Text(copies), copiesBefore);

    ASSERT_EQ(book.UpdateContactByID(db(), u"客户", u"李四", u"1", static_cast<int>(customer)), 0);
    EXPECT_EQ(Text(copies), "李四:LS|李四:LS");
}

TEST_P(LegacyContacts, AChangeToATakenNameIsRefused)
{
    const long long customer = AddPartner(db(), {.name = u"甲客户", .type = 1});
    AddPartner(db(), {.name = u"乙供应商", .type = 2});
    const long long contact = AddEntry(u"丙", u"朋友");
    AddEntry(u"丁", u"朋友");
    struct Case {
        long long id;
        const char16_t* group;
        const char16_t* name;
        int answer;
    };
    const Case cases[] = {
        {customer, u"客户", u"乙供应商", 1}, // another supplier's name
        {contact, u"朋友", u"丁", 1},        // another entry of the group
        {contact, u"同事", u"丁", 0},        // the name in another group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + " in " + Utf8(c.group));
        const std::string before = Everything();
        EXPECT_EQ(book.UpdateContactByID(db(), c.group, c.name, u"1", static_cast<int>(c.id)), c.answer);
        if (c.answer == 1) {
            EXPECT_EQ(Everything(), before);
        }
    }
    // A contact may take a customer's name: only customers and suppliers share one name space.
    const long long other = AddEntry(u"戊", u"朋友");
    EXPECT_EQ(book.UpdateContactByID(db(), u"朋友", u"甲客户", u"1", static_cast<int>(other)), 0);
}

TEST_P(LegacyContacts, SelectionMarksAreSetClearedAndListed)
{
    const long long a = AddEntry(u"甲", u"朋友", 3);
    const long long b = AddEntry(u"乙", u"客户", 1);
    const long long loose = AddEntry(u"丙", u"", 3);
    for (long long id : {a, b, loose})
        ASSERT_EQ(book.UpdateIsSelectByID(db(), 1, static_cast<int>(id)), 0);
    // Only grouped entries are listed, customers before contacts.
    EXPECT_EQ(Joined(book.GetContactsBySelect(db()), u"CompanyName"), "乙|甲");
    store.Exec(u"UPDATE Companies SET IsSend = 1");
    ASSERT_EQ(book.ClearSelect(db()), 0);
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE IsSelect = 1"), 0);
    // Only the rows that were marked are flagged for sending.
    EXPECT_EQ(Count(u"SELECT COUNT(*) FROM Companies WHERE IsSend = 0"), 3);
}

TEST_P(LegacyContacts, GetContactsByGroupCountsWhatItLists)
{
    AddEntry(u"甲", u"朋友", 3);
    AddEntry(u"a_b", u"同事", 3);
    AddEntry(u"乙", u"客户", 1);
    AddEntry(u"散户", u"", 1); // in no group
    store.Exec(u"UPDATE Companies SET ContactGroup = '客户' WHERE CompanyID = 1"); // a preset
    struct Case {
        const char16_t* group;
        const char16_t* keyword;
        const char* names;
    };
    const Case cases[] = {
        {u"", u"", "乙|甲|a_b"},
        {u"朋友", u"", "甲"},
        {u"", u"_", "a_b"}, // literal, no wildcard
        {u"", u"A_", "a_b"}, // LIKE's case rule for Latin letters
        {u"", u"%", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.group) + "/" + Utf8(c.keyword));
        int count = -5;
        EXPECT_EQ(Joined(book.GetContactsByGroup(db(), c.group, c.keyword, count), u"CompanyName"), c.names);
        const std::string names = c.names;
        const int listed = names.empty() ? 0 : 1 + static_cast<int>(std::count(names.begin(), names.end(), '|'));
        EXPECT_EQ(count, listed);
    }
}

TEST_P(LegacyContacts, QueryContactListSearchesTheWholeBook)
{
    AddEntry(u"甲", u"朋友", 3);
    AddEntry(u"散户", u"", 1);
    AddEntry(u"甲'乙", u"同事", 3);
    CString msg = u"unchanged";
    // The keyword is cleaned as stored names are ("'" becomes "*").
    EXPECT_EQ(Joined(book.QueryContactList(db(), u"甲'", msg), u"CompanyName"), "");
    store.Exec(u"UPDATE Companies SET CompanyName = '甲*乙' WHERE CompanyName = '甲''乙'");
    EXPECT_EQ(Joined(book.QueryContactList(db(), u"甲'", msg), u"CompanyName"), "甲*乙");
    // Every ordinary row, grouped or not, by group then search code.
    EXPECT_EQ(Joined(book.QueryContactList(db(), u"", msg), u"CompanyName"), "散户|甲*乙|甲");
    EXPECT_EQ(Utf8(msg), "unchanged");
}

} // namespace
} // namespace oxa::test
