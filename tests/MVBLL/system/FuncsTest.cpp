// The function catalogue and the function states on older-layout files.
#include "SettingsRig.h"

#include <MVBLL/SysBLL.h>

#include <LogCapture.h>
#include <OlderLayoutStore.h>

#include <platform/Collections.h>

#include <gtest/gtest.h>

namespace {

using oxa::test::LogCapture;
using oxa::test::OlderLayoutStore;
using settingsrig::Column;
using settingsrig::Utf8;

// A catalogue row: every value "<place>" except the ones given.
CStringArray CatalogueRow(std::initializer_list<std::pair<int, const char16_t*>> given)
{
    CStringArray values;
    // Each place first gets a text that names it, such as v0 or v36, so a value found in a column
    // later tells which place it came from.
    for (int i = 0; i < 37; ++i) {
        CString text;
        text.Format(u"v%d", i);
        values.Add(text);
    }
    // A given place must lie between 0 and 36, since it indexes the array directly.
    for (const auto& [place, text] : given)
        values[place] = text;
    return values;
}

TEST(LegacyFuncs, StoringByCodeKeepsTheShopsSwitchesAndShelfOfAKnownFunction)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM Func");
    CSysBLL bll;
    // The checks below show where some places end up: 0 is FuncCode, 1 FuncName, 3 Desc, 27
    // Store_Id and 36 FuncId; 13 and 14 carry the two switches IsApply and IsUse.
    CStringArray first = CatalogueRow({{0, u"F1"}, {1, u"记账"}, {13, u"1"}, {14, u"1"}, {27, u"shelf"}});
    EXPECT_EQ(bll.UpdateFunc(store.db(), first), 1);
    // Reads as IsApply 1, IsUse 1, the name, then v36, the untouched filler of place 36.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT IsApply || IsUse || FuncName || FuncId FROM Func")), "11记账v36");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Func WHERE Store_Id IS NULL OR Store_Id = ''"), 1)
        << "the shelf columns are not part of a new row";

    store.Exec(u"UPDATE Func SET Store_Id = 'mine'");
    // The same code F1 with other values everywhere that matters: name, description and FuncId
    // must be taken over, while both switches stay 1 and the shelf stays 'mine'. The quote in the
    // description shows that it is stored as a plain value.
    CStringArray second = CatalogueRow({{0, u"F1"}, {1, u"新名"}, {3, u"it's new"}, {13, u"0"}, {14, u"0"},
                                        {27, u"theirs"}, {36, u"id2"}});
    EXPECT_EQ(bll.UpdateFunc(store.db(), second), 1);
    CppSQLite3Query row = store.db().execQuery(u"SELECT * FROM Func");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(Utf8(row.getStringField(u"FuncName")), "新名");
    EXPECT_EQ(Utf8(row.getStringField(u"Desc")), "it's new");
    EXPECT_EQ(Utf8(row.getStringField(u"IsApply")), "1");
    EXPECT_EQ(Utf8(row.getStringField(u"IsUse")), "1");
    EXPECT_EQ(Utf8(row.getStringField(u"Store_Id")), "mine");
    EXPECT_EQ(Utf8(row.getStringField(u"FuncId")), "id2");
    // A second row would mean that the known code was inserted again instead of updated.
    row.nextRow();
    EXPECT_TRUE(row.eof());
}

TEST(LegacyFuncs, StoringByNameReplacesOnlyAnOlderRelease)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM Func");
    CSysBLL bll;
    // Place 17 holds the release date that decides about a later replacement, and place 2 the
    // FuncType by which the cases tell the old row from the new.
    CStringArray stored =
        CatalogueRow({{0, u"C1"}, {1, u"会员"}, {13, u"1"}, {14, u"1"}, {17, u"2024-03-01"}, {2, u"old"}});
    EXPECT_EQ(bll.UpdateFuncByName(store.db(), stored), 1);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT FuncCode || Store_Id FROM Func")), "C1v27") << "all 37 on insert";

    // The cases share one stored row, so their order counts: the earlier and the equal date must
    // leave it alone before the later date replaces it.
    struct Case {
        const char16_t* release;
        const char* type;
    } cases[] = {{u"2024-02-01", "old"}, {u"2024-03-01", "old"}, {u"2024-04-01", "new"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.release));
        CStringArray next = CatalogueRow({{0, u"C2"}, {1, u"会员"}, {13, u"0"}, {14, u"0"}, {17, c.release},
                                          {2, u"new"}});
        // The answer is 1 even when the stored release is kept, so it does not tell whether
        // anything was replaced.
        EXPECT_EQ(bll.UpdateFuncByName(store.db(), next), 1);
        EXPECT_EQ(Utf8(store.ScalarText(u"SELECT FuncType FROM Func")), c.type);
    }
    // C1, then IsUse 1, then IsApply 0 gives C110, although the last row brought C2 and 0 for both
    // switches.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT FuncCode || IsUse || IsApply FROM Func")), "C110")
        << "the code and IsUse stay, IsApply follows";
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Func"), 1);
}

TEST(LegacyFuncs, ARowOfTooFewValuesOrAFailedWriteAnswersZeroAndLogs)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM Func");
    LogCapture log;
    CSysBLL bll;
    CStringArray shortRow;
    // One value instead of 37: both calls must refuse the row and log it, without writing
    // anything.
    shortRow.Add(u"F1");
    EXPECT_EQ(bll.UpdateFunc(store.db(), shortRow), 0);
    EXPECT_EQ(bll.UpdateFuncByName(store.db(), shortRow), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Func"), 0);

    // Planted only now, so the first write to Func is the insert of the full row below.
    store.FailNthWrite(u"Func", 1);
    CStringArray row = CatalogueRow({{0, u"F1"}});
    EXPECT_EQ(bll.UpdateFunc(store.db(), row), 0);
    const auto lines = log.Lines();
    // Stops the test here if a line is missing, because the checks below index all three.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find(" UpdateFun() Err"), std::string::npos);
    EXPECT_NE(lines[1].find(" UpdateFunByName() Err"), std::string::npos);
    EXPECT_NE(lines[2].find("planted failure;"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("INSERT INTO Func"), std::string::npos) << "the statement follows";
}

TEST(LegacyFuncs, ListsFollowTheVisibilityRule)
{
    OlderLayoutStore store;
    // Each code names its state. 'hidden' has IsNormal 0 and is left out of the filtered lists,
    // while 'other' has NULL there and still counts as shown. OrderNo differs from the insert
    // order, so the sorting can be seen.
    store.Exec(u"DELETE FROM Func;"
               u"INSERT INTO Func(FuncCode, FuncName, \"Desc\", FuncType, IsNormal, IsApply, IsUse, OrderNo) VALUES"
               u" ('used', '进销存', '库存', '1', '1', '1', '1', '2'),"
               u" ('applied', '会员', '积分 50%', '3', '1', '1', '0', '1'),"
               u" ('offered', '短信', '群发', '3', '1', '0', '0', '3'),"
               u" ('hidden', '隐藏', '库存', '1', '0', '1', '1', '4'),"
               u" ('other', '500 折', '打折', '4', NULL, '1', '1', '5')");
    CSysBLL bll;
    struct Case {
        const char* name;
        const char16_t* type;
        // Wildcards are taken literally. Otherwise "50%" would also find '500 折', and "5_0" would
        // match the 500 in it.
        const char16_t* keyword;
        // False asks for functions both applied and in use; true drops the demand for use. With
        // true the type is no plain filter: type 3 leaves out 'offered', which is not applied, yet
        // still lists types 1 and 4.
        bool all;
        // Compared in order: 'offered', the one not applied, comes first in the full list, and the
        // rest follow by OrderNo.
        std::vector<std::string> codes;
    } cases[] = {
        {"applied and in use", u"", u"", false, {"used", "other"}},
        {"everything shown", u"", u"", true, {"offered", "applied", "used", "other"}},
        {"all of type 3: applied only", u"3", u"", true, {"applied", "used", "other"}},
        {"all of type 1: every shown", u"1", u"", true, {"offered", "applied", "used", "other"}},
        {"a type under the rule", u"4", u"", false, {"other"}},
        {"a type not in use", u"3", u"", false, {}},
        {"a type is a value, not a condition", u"1' OR '1'='1", u"", false, {}},
        {"a keyword in the description", u"", u"库存", false, {"used"}},
        {"a keyword among all", u"", u"群", true, {"offered"}},
        {"percent matches itself", u"", u"50%", true, {"applied"}},
        {"underscore matches itself", u"", u"5_0", true, {}},
        {"a type and a keyword", u"1", u"进", false, {"used"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Column(bll.GetFuncList(store.db(), c.type, c.keyword, c.all), u"FuncCode"), c.codes);
    }
    // This list ignores the visibility rule: all five come back by OrderNo, 'hidden' included.
    EXPECT_EQ(Column(bll.GetFuncListBySite(store.db()), u"FuncCode"),
              (std::vector<std::string>{"applied", "used", "offered", "hidden", "other"}));
    // Being hidden does not matter here, and an unknown code answers 0 instead of failing.
    EXPECT_EQ(bll.FuncIsUse(store.db(), u"hidden"), 1);
    EXPECT_EQ(bll.FuncIsUse(store.db(), u"none"), 0);
    EXPECT_EQ(Column(bll.GetFuncByName(store.db(), u"短信"), u"FuncCode"), std::vector<std::string>{"offered"});
    EXPECT_EQ(Column(bll.GetFuncByCode(store.db(), u"other"), u"FuncName"), std::vector<std::string>{"500 折"});
}

TEST(LegacyFuncs, StatesAreMadeWhenMissingAndReadAsIntegers)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM SysSetting WHERE SettingType IN ('NewState', 'SetState', 'Odd');"
               u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES ('Odd', '7abc')");
    CSysBLL bll;
    EXPECT_EQ(bll.GetFunState(store.db(), u"NewState"), 0);
    // group_concat would give "0,0" if the read had created two rows, so this checks the value and
    // the single row at once.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT group_concat(SettingVal) FROM SysSetting WHERE SettingType = "
                                    u"'NewState'")),
              "0");
    // No SetState row exists yet, so setting has to create it.
    EXPECT_EQ(bll.SetFunState(store.db(), u"SetState", 5), 1);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT group_concat(SettingVal) FROM SysSetting WHERE SettingType = "
                                    u"'SetState'")),
              "5");
    EXPECT_EQ(bll.GetFunState(store.db(), u"SetState"), 5);
    // The stored text is '7abc'; its leading digits are read and the rest is dropped.
    EXPECT_EQ(bll.GetFunState(store.db(), u"Odd"), 7);
}

} // namespace
