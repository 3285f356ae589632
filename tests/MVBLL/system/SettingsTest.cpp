// Settings of SysSetting and the shop's data of SystemInfo on older-layout files.
#include "SettingsRig.h"

#include <MVBLL/SysBLL.h>

#include <BothNumberColumns.h>
#include <LogCapture.h>
#include <OlderLayoutStore.h>

#include <platform/Collections.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

namespace {

using oxa::test::BothNumberColumns;
using oxa::test::LogCapture;
using oxa::test::NumberColumns;
using oxa::test::NumberColumnsName;
using oxa::test::OlderLayoutStore;
using oxa::test::Presets;
using oxa::test::WriteKind;
using settingsrig::Column;
using settingsrig::Utf8;

TEST(LegacySettings, NullValueAndMissingRowReadDifferently)
{
    OlderLayoutStore store;
    // 'given' is deleted too, so a lookup that ignored case would find the 'Given' row and answer
    // 12 where the last case expects -3.
    store.Exec(u"DELETE FROM SysSetting WHERE SettingType IN ('Given', 'Empty', 'given');"
               u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES ('Given', '12'), ('Empty', NULL)");
    CSysBLL bll;
    // asInt and asText are what the two getters with a default answer; plain belongs to the getter
    // without one, which gives empty text both for a null value and for no row.
    struct Case {
        const char16_t* name;
        int asInt;
        const char* asText;
        const char* plain;
    } cases[] = {
        {u"Given", 12, "12", "12"},
        {u"Empty", -3, "", ""},           // null: the int default, but the empty text
        {u"Missing", -3, "fallback", ""}, // no row: both defaults
        {u"given", -3, "fallback", ""},   // names match exactly
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name));
        // No row holds -3 or "fallback", so seeing either one proves that the default was used.
        EXPECT_EQ(bll.GetSysSettingForint(store.db(), c.name, -3), c.asInt);
        EXPECT_EQ(Utf8(bll.GetSysSettingForCString(store.db(), c.name, u"fallback")), c.asText);
        EXPECT_EQ(Utf8(bll.GetSysSetting(store.db(), c.name)), c.plain);
    }
}

TEST(LegacySettings, UpdateInsertsOnceThenRewritesEveryRowOfTheName)
{
    OlderLayoutStore store;
    CSysBLL bll;
    store.Exec(u"DELETE FROM SysSetting WHERE SettingType IN ('Fresh', 'Twice')");
    // The quote would end an unescaped SQL literal early; the read below also shows that it is
    // stored once, not doubled. The result is the number of rows written, here the one inserted.
    EXPECT_EQ(bll.UpdateSysSetting(store.db(), u"Fresh", u"a'b"), 1);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT SettingVal FROM SysSetting WHERE SettingType = 'Fresh'")), "a'b");

    // The table accepts two rows of one name, so an update has to reach both, or a reader could
    // still meet the old value.
    store.Exec(u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES ('Twice', '1'), ('Twice', '2')");
    EXPECT_EQ(bll.UpdateSysSetting(store.db(), u"Twice", u"9"), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SysSetting WHERE SettingType = 'Twice' AND SettingVal = '9'"), 2);
    // One 'Fresh' row and two 'Twice' rows make 3, so the second update rewrote rows without
    // inserting another.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM SysSetting WHERE SettingType IN ('Fresh', 'Twice')"), 3);
}

TEST(LegacySettings, BillKindIsTheMoreUsedOneOnATieTheFirstAndThenStored)
{
    // first and second are how many bills of kind 1 and kind 2 are stored, kind is the expected
    // answer. With {1, 2, 2}, bill B0 gets kind 1 and B1 and B2 get kind 2, so 2 wins; no bills at
    // all is a tie as well.
    struct Case {
        int first, second, kind;
    } cases[] = {{3, 3, 1}, {0, 0, 1}, {1, 2, 2}, {2, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " of kind 1, " << c.second << " of kind 2");
        // Each case needs a store of its own, because the first answer is written to SysSetting
        // and would decide the later cases.
        OlderLayoutStore store;
        // The bills are counted when no 'BillType' row exists, so a row already there would hide
        // the count.
        store.Exec(u"DELETE FROM SysSetting WHERE SettingType = 'BillType'");
        for (int i = 0; i < c.first + c.second; ++i) {
            CString sql;
            sql.Format(u"INSERT INTO SaleBills(BillCode, BillType) VALUES ('B%d', %d)", i, i < c.first ? 1 : 2);
            store.Exec(sql);
        }
        CSysBLL bll;
        EXPECT_EQ(bll.GetSysSetting_SaleBillType(store.db()), c.kind);
        EXPECT_EQ(store.Scalar(u"SELECT CAST(SettingVal AS INTEGER) FROM SysSetting WHERE SettingType = 'BillType'"),
                  c.kind);
        // Stored, the kind no longer follows the bills.
        for (int i = 0; i < 4; ++i) {
            CString sql;
            // 3 - kind is the other kind. Four more of it turn every case around, for example 3 to
            // 3 becomes 3 to 7, so a recount would change the answer. The X codes stay apart from
            // the B codes.
            sql.Format(u"INSERT INTO SaleBills(BillCode, BillType) VALUES ('X%d', %d)", i, 3 - c.kind);
            store.Exec(sql);
        }
        EXPECT_EQ(bll.GetSysSetting_SaleBillType(store.db()), c.kind);
    }
}

TEST(LegacySettings, StoreTextAndChosenTypesAreAppendedToTheCallersList)
{
    OlderLayoutStore store;
    // The null SafeEmail must keep its place as an empty piece between two bars, so that the
    // pieces after it don't shift. OperMode comes back through its own argument.
    store.Exec(u"UPDATE SystemInfo SET Industry = '服装', OperMode = '零售', SafeEmail = NULL, Contact = '王',"
               u" StoreAddress = '一路'");
    CSysBLL bll;
    CString text, mode, types;
    ASSERT_EQ(bll.GetStoreInfo(store.db(), text, mode, types), 1);
    EXPECT_EQ(Utf8(text), "服装||王|一路");
    EXPECT_EQ(Utf8(mode), "零售");
    EXPECT_EQ(Utf8(types), "");

    // 'C' belongs to another industry than the shop's and is left out. The others are joined with
    // a dash behind the caller's "X-", with no further dash in between.
    store.Exec(u"INSERT INTO UserSelProdType(TypeName, Industry) VALUES ('A', '服装'), ('B', '服装'), ('C', '鞋')");
    types = u"X-";
    ASSERT_EQ(bll.GetStoreInfo(store.db(), text, mode, types), 1);
    EXPECT_EQ(Utf8(types), "X-A-B");

    store.Exec(u"DELETE FROM SystemInfo");
    // Without a SystemInfo row the result is 0 and the caller's text is left as it was, while
    // GetContactMail further down empties both of its outputs.
    text = u"kept";
    EXPECT_EQ(bll.GetStoreInfo(store.db(), text, mode, types), 0);
    EXPECT_EQ(Utf8(text), "kept");
    EXPECT_TRUE(bll.GetStoreInfo(store.db()).eof());

    CString mail = u"m", contact = u"c";
    bll.GetContactMail(store.db(), mail, contact);
    EXPECT_TRUE(mail.IsEmpty() && contact.IsEmpty());
}

TEST(LegacySettings, StoreInfoFailureIsLoggedAndAnswersItsFailureValue)
{
    OlderLayoutStore store;
    // SystemInfo is still readable here, yet the text must stay "kept": a failure while reading
    // the types may not leave a half-filled answer.
    store.Exec(u"DROP TABLE UserSelProdType");
    LogCapture log;
    CSysBLL bll;
    CString text = u"kept", mode, types;
    EXPECT_EQ(bll.GetStoreInfo(store.db(), text, mode, types), 0);
    EXPECT_EQ(Utf8(text), "kept");
    store.Exec(u"DROP TABLE PurBills");
    // 0 is also the ordinary answer for no discount, as it is for an empty SystemInfo above, so
    // the log line is what tells a failure apart.
    EXPECT_EQ(bll.IsUseDiscountRate(store.db()), 0);
    const auto lines = log.Lines();
    // Stops the test before the indexing below if a line is absent; each failed call logs one
    // line, in call order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("GetStoreInfo Err:"), std::string::npos);
    EXPECT_NE(lines[1].find("IsUseDiscountRate Err:"), std::string::npos);
}

TEST(LegacySettings, GuidSuffixIsCutToTenAndAStoredIdentifierStands)
{
    OlderLayoutStore store;
    CSysBLL bll;
    store.Exec(u"UPDATE SystemInfo SET SysGUID = NULL");
    CString guid;
    bll.GetUserGUID(store.db(), guid, u"ABCDEFGHIJKL");
    // The first three groups may be shorter than full width, since leading zeros are not required.
    // The twelve-letter suffix ends after J, its tenth letter.
    const std::regex form("[0-9a-f]{1,8}-[0-9a-f]{1,4}-[0-9a-f]{1,4}-[0-9a-f]{4}-[0-9a-f]{12}-ABCDEFGHIJ");
    EXPECT_TRUE(std::regex_match(Utf8(guid), form)) << Utf8(guid);
    EXPECT_EQ(store.ScalarText(u"SELECT SysGUID FROM SystemInfo"), guid);

    CString again;
    bll.GetUserGUID(store.db(), again, u"OTHER");
    EXPECT_EQ(again, guid);

    // Empty text counts as no identifier, just as null does, and an empty suffix must not leave a
    // dash at the end.
    store.Exec(u"UPDATE SystemInfo SET SysGUID = ''");
    CString plain;
    bll.GetUserGUID(store.db(), plain, u"");
    EXPECT_TRUE(std::regex_match(Utf8(plain), std::regex("[0-9a-f]{1,8}-[0-9a-f]{1,4}-[0-9a-f]{1,4}-[0-9a-f]{4}-"
                                                         "[0-9a-f]{12}")))
        << Utf8(plain);
    // Whole texts would differ by the suffix alone, so the generated part is compared. Its
    // shortest form has 1+1+1+4+12 digits and 4 dashes, 23 characters, so 20 stay inside it.
    EXPECT_NE(plain.Left(20), guid.Left(20));
}

// Rates are compared as numbers also where the file declares them TEXT.
class LegacySettings : public testing::TestWithParam<NumberColumns> {};

TEST_P(LegacySettings, DiscountIsInUseWhenSomeBillHasARateBelowOne)
{
    // The rates are pasted into the INSERT as SQL, which lets a case give NULL or 1.0; a null
    // pointer means that no bill of that side is stored.
    struct Case {
        const char* name;
        const char16_t* sale;
        const char16_t* purchase;
        int used;
    } cases[] = {
        {"no bills", nullptr, nullptr, 0},
        {"full rates", u"1", u"1.0", 0},
        {"null rates count as 1", u"NULL", u"NULL", 0},
        {"a sale below 1", u"0.95", u"1", 1},
        {"a purchase below 1", u"1", u"0.5", 1},
        {"above 1 is no discount", u"10", u"1.5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OlderLayoutStore store(Presets::Built, GetParam());
        if (c.sale)
            store.Exec(CString(u"INSERT INTO SaleBills(BillCode, BillType, DisCountRate) VALUES ('S1', 1, ") + c.sale
                       + u")");
        if (c.purchase)
            store.Exec(CString(u"INSERT INTO PurBills(BillCode, BillType, DisCountRate) VALUES ('P1', 1, ")
                       + c.purchase + u")");
        EXPECT_EQ(CSysBLL().IsUseDiscountRate(store.db()), c.used);
    }
}

TEST_P(LegacySettings, NewDatabaseUntilSixSignsOfUse)
{
    OlderLayoutStore store(Presets::Built, GetParam());
    CSysBLL bll;
    // Blanked first, so that values the store was built with can't count as a sign of use.
    store.Exec(u"UPDATE SystemInfo SET CompanyName = '', Industry = ''");
    EXPECT_EQ(bll.DBIsNewCreate(store.db()), 1);
    // These rows give five signs: a company of each type, a sale bill, a purchase bill and the
    // products. That still answers 1; the name and industry set afterwards bring the sixth.
    store.Exec(u"INSERT INTO Companies(CompanyName, CompanyType, IsSystem) VALUES ('客', 1, 0), ('供', 2, 0);"
               u"INSERT INTO SaleBills(BillCode, BillType, IsSystem) VALUES ('S1', 1, 0);"
               u"INSERT INTO PurBills(BillCode, BillType, IsSystem) VALUES ('P1', 1, 0);"
               u"DELETE FROM Products;"
               u"INSERT INTO Products(ProductName, ServerID) VALUES ('a', '7'), ('b', '7')");
    EXPECT_EQ(bll.DBIsNewCreate(store.db()), 1) << "five signs";
    store.Exec(u"UPDATE SystemInfo SET CompanyName = '店', Industry = '服装'");
    EXPECT_EQ(bll.DBIsNewCreate(store.db()), 0);
}

// Runs the TEST_P cases once for each way of declaring the number columns. Their names begin with
// "Both/", so a filter of LegacySettings.* selects just the plain tests.
INSTANTIATE_TEST_SUITE_P(Both, LegacySettings, BothNumberColumns(), NumberColumnsName);

TEST(LegacySettings, IndustryLibraryRemovalQueuesEachLibraryProductAndKeepsTheShopsOwn)
{
    OlderLayoutStore store;
    // Both tables are emptied so the lists below can be compared exactly. IsLocal 0 marks a
    // library product, 1 the shop's own.
    store.Exec(u"DELETE FROM Products; DELETE FROM UpLoadList;"
               u"INSERT INTO Products(ProductID, ProductName, IsLocal) VALUES (11, '库一', 0), (12, '库二', 0),"
               u" (13, '自有', 1);"
               u"UPDATE SystemInfo SET Industry = '服装';"
               u"INSERT INTO UserSelProdType(TypeName, Industry) VALUES ('A', '服装')");
    CSysBLL bll;
    EXPECT_EQ(bll.DeleteIndustryType(store.db()), 1);
    // The queue must name the removed products by their ProductID, since their rows are gone from
    // Products afterwards.
    EXPECT_EQ(Column(store.db().execQuery(u"SELECT RecID FROM UpLoadList WHERE TableID = '3' AND TableName = "
                                          u"'Products' ORDER BY RecID"),
                     u"RecID"),
              (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(Column(store.db().execQuery(u"SELECT ProductID FROM Products"), u"ProductID"),
              std::vector<std::string>{"13"});
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserSelProdType"), 0);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT Industry FROM SystemInfo")), "");
}

TEST(LegacySettings, IndustryLibraryRemovalIsOneUnit)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM Products; DELETE FROM UpLoadList;"
               u"INSERT INTO Products(ProductID, ProductName, IsLocal) VALUES (11, '库一', 0), (13, '自有', 1);"
               u"UPDATE SystemInfo SET Industry = '服装';"
               u"INSERT INTO UserSelProdType(TypeName, Industry) VALUES ('A', '服装')");
    // Makes the first delete on UserSelProdType fail. Whatever was queued, deleted or blanked
    // before it has to be undone, which the four table checks below confirm.
    store.FailNthWrite(u"UserSelProdType", 1, WriteKind::Delete);
    LogCapture log;
    EXPECT_EQ(CSysBLL().DeleteIndustryType(store.db()), -1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Products"), 2);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT Industry FROM SystemInfo")), "服装");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserSelProdType"), 1);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("DeleteIndustryType Err:"), std::string::npos);
}

TEST(LegacySettings, StoreCheckupFamiliesLeaveOutTypeTwoHundred)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM StoreTest;"
               u"INSERT INTO StoreTest(ProjectName, ProjectType) VALUES ('低', 100), ('界', 200), ('高', 201),"
               u" ('高', 150), ('另', 300)");
    CSysBLL bll;
    // Family 0 takes types below 200 and family 1 those above. An empty name means no filter by
    // name; '界' exists just as type 200, so it is found in neither.
    struct Case {
        const char16_t* name;
        int family;
        std::vector<std::string> types;
    } cases[] = {
        {u"", 0, {"100", "150"}},
        {u"", 1, {"201", "300"}},
        {u"高", 1, {"201"}},
        {u"高", 0, {"150"}},
        {u"界", 0, {}},
        {u"' OR 1=1 --", 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.name) + " family " + std::to_string(c.family));
        auto types = Column(bll.GetStoreTestProject(store.db(), c.name, c.family), u"ProjectType");
        // Row order is not part of the check. Sorting as text agrees with number order here
        // because all the types have three digits.
        std::sort(types.begin(), types.end());
        EXPECT_EQ(types, c.types);
    }
}

} // namespace
