// Flat base data and the category tree over older-layout files, on both number declarations.
#include "BaseDataFixture.h"

#include <MVBLL/Savepoint.h>

#include <BothNumberColumns.h>
#include <Golden.h>
#include <OlderLayoutRows.h>

#include <string>
#include <vector>

namespace oxa::test {
namespace {

// The tables compared around a unit rename. A refused or failed rename must leave every row in
// them as it was.
const std::vector<CString> kUnitTables = {u"BaseData",           u"Products", u"SaleBillItems", u"PurBillItems",
                                          u"SaleOrderBillItems", u"Stocks",   u"CompPrice"};
// The tables compared around a move in the tree. OperateData is among them, so a failed move may
// not leave a journal row either.
const std::vector<CString> kTreeTables = {u"AdvancedBaseData", u"Products", u"SaleBillItems",
                                          u"PurBillItems",     u"Stocks",   u"CompPrice",
                                          u"OperateData"};

TEST_P(LegacyBaseData, EndsWithMatchTakesPercentAndUnderscoreLiterally)
{
    for (const char16_t* name : {u"纸箱", u"箱", u"箱子", u"a_b", u"axb"})
        ASSERT_EQ(base.InsertBaseData(db(), name, 2, err), 0) << Utf8(err);
    // The same name under type 3 is accepted. It must not show up in the type 2 answers below,
    // where 箱 is expected only once.
    ASSERT_EQ(base.InsertBaseData(db(), u"箱", 3, err), 0);

    struct Case {
        const char16_t* text;
        const char16_t* names;
    };
    const Case cases[] = {
        {u"箱", u"纸箱|箱"},       // ends with, not starts with
        {u" 箱 ", u"纸箱|箱"},     // cleaned before the match
        {u"x", u"纸箱|箱"},        // the search code ends with it
        {u"箱子", u"箱子"},
        {u"_b", u"a_b"},           // "_" is no wildcard
        {u"%", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        EXPECT_EQ(Utf8(Joined(base.GetBaseDataByType(db(), c.text, 2, err), u"BaseName")), Utf8(c.names));
    }

    AddEntry(20, u"办公_类", 1, 1);
    AddEntry(21, u"办公X类", 1, 1);
    // This entry ends with "_类" as well, but its type is 5, so the type 1 query below must skip
    // it.
    AddEntry(22, u"纸_类", 1, 1, 5);
    EXPECT_EQ(Utf8(Joined(base.GetAdBaseDataByType(db(), u"_类", 1, err), u"BaseName")), "办公_类");
    // The higher id comes first. The built-in 全部类别 and 其他类别 contain 类 but end with 别, so they do
    // not match.
    EXPECT_EQ(Utf8(Joined(base.GetAdBaseDataByType(db(), u"类", 1, err), u"ID")), "21|20");
    EXPECT_EQ(Utf8(base.GetTypeIDsByName(db(), u"类别", 1, err)), "1,2");
    EXPECT_EQ(Utf8(base.GetTypeIDsByName(db(), u"无此类", 1, err)), "");
}

TEST_P(LegacyBaseData, InsertBaseDataRefusesEmptyAndTakenNames)
{
    // An empty name gets the same result 0 as a successful insert, so only the row count shows
    // that nothing was written.
    EXPECT_EQ(base.InsertBaseData(db(), u"", 2, err), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM BaseData"), 0);

    ASSERT_EQ(base.InsertBaseData(db(), u"个", 2, err), 0);
    EXPECT_TRUE(base.IsExist(db(), u"个", 2, err));
    // A name is taken per type: 个 exists in type 2 and is still free in type 3.
    EXPECT_FALSE(base.IsExist(db(), u"个", 3, err));
    EXPECT_EQ(base.InsertBaseData(db(), u"个", 2, err), 1);
    EXPECT_EQ(Utf8(err), "个存在");
    // The insert has to fill the search code and the dates itself. Both dates must be equal and
    // start like "2000-01-31 12:", which the GLOB pattern checks digit by digit.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM BaseData WHERE BaseName = '个' AND BaseType = 2 AND UserID = '0' "
                           u"AND UserName = '' AND Remark = '' AND SearchCode <> '' AND CreateDate = LastUpdateDate "
                           u"AND CreateDate GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:*'"),
              1);

    // The copies' own units: the unit and the second unit of a product.
    store.Exec(u"INSERT INTO BaseData(ID, BaseName, BaseType) VALUES (40, '箱', 2)");
    // SecUnitID 1 means 个, the first row inserted into the empty BaseData. The expected answer
    // lists the main unit 40 before it.
    store.Exec(u"INSERT INTO Products(ProductName, SearchCode, UnitID, SecUnitID) VALUES ('毛巾', 'MJ', 40, 1)");
    EXPECT_EQ(Utf8(Joined(base.GetBaseDataByProd(db(), u"MJ", err), u"BaseName")), "箱|个");
    // The product is found by its search code MJ. The start of its name, 毛, finds nothing.
    EXPECT_EQ(Utf8(Joined(base.GetBaseDataByProd(db(), u"毛", err), u"BaseName")), "");

    EXPECT_EQ(base.DeleteBaseDataByName(db(), u"个", 2, err), 0);
    EXPECT_EQ(base.DeleteBaseData(db(), 40, err), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM BaseData"), 0);
}

TEST_P(LegacyBaseData, UnitRenameRenamesTheUnitCopiesNotTheCategoryNames)
{
    LoadGolden(db(), "basedata/units.golden");
    const std::string before = DumpGolden(db(), kUnitTables);

    // The two refusals have separate results, 2 for the new name 只 and 1 for the unknown old name.
    // The dump after each one shows that no copy was changed before the refusal.
    EXPECT_EQ(base.UpdateBaseData(db(), 2, u"个", u"只", err), 2);
    EXPECT_TRUE(MatchesGoldenText(db(), before, "before the rename"));
    EXPECT_EQ(base.UpdateBaseData(db(), 2, u"无此单位", u"盒", err), 1);
    EXPECT_TRUE(MatchesGoldenText(db(), before, "before the rename"));

    EXPECT_EQ(base.UpdateBaseData(db(), 2, u"个", u"盒", err), 0) << Utf8(err);
    EXPECT_TRUE(MatchesGolden(db(), "basedata/units_renamed.golden"));
}

TEST_P(LegacyBaseData, UnitRenameIsOneUnitUnderAPlantedFailure)
{
    LoadGolden(db(), "basedata/units.golden");
    const std::string before = DumpGolden(db(), kUnitTables);
    // The first update of each of these tables fails in turn, which breaks the rename off at
    // different points. Whatever was written before that point, the unit's own row included, has
    // to be undone.
    for (const char16_t* table : {u"Products", u"Stocks", u"CompPrice"}) {
        SCOPED_TRACE(Utf8(table));
        store.FailNthWrite(table, 1, WriteKind::Update);
        // Emptied so that the message found below comes from this round and not from the one
        // before.
        err.Empty();
        EXPECT_EQ(base.UpdateBaseData(db(), 2, u"个", u"盒", err), 1);
        EXPECT_NE(Utf8(err).find("planted failure"), std::string::npos) << Utf8(err);
        EXPECT_TRUE(MatchesGoldenText(db(), before, "before the rename"));
        // Without this the failure planted for Products would still be in force when the next
        // table's turn comes.
        store.ClearPlantedFailures();
    }
}

TEST_P(LegacyBaseData, OtherListsRenameTheirTypeNameCopies)
{
    store.Exec(u"INSERT INTO BaseData(ID, BaseName, BaseType) VALUES (5, '日用', 3)");
    // 日用 stands in both TypeName and UnitName, so a rename in list 3 that also touched the unit
    // copies would show. IsSend starts at 1 and must drop to 0 on the renamed rows.
    store.Exec(u"INSERT INTO Products(ProductName, TypeName, UnitName, IsSend) VALUES ('毛巾', '日用', '日用', 1)");
    store.Exec(u"INSERT INTO Stocks(ProductName, TypeName, IsSend) VALUES ('毛巾', '日用', 1)");
    ASSERT_EQ(base.UpdateBaseData(db(), 3, u"日用", u"家居", err), 0) << Utf8(err);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT TypeName || '/' || UnitName || '/' || IsSend FROM Products")),
              "家居/日用/0");
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT TypeName || '/' || IsSend FROM Stocks")), "家居/0");
}

TEST_P(LegacyBaseData, SubtreeWalkOfTheTree1_3_7_9)
{
    // A chain below the root entry 1: 3 at level 1, 7 at level 2, 9 at level 3. Display names are
    // indented by two blanks per level, so 七 gets four and 九 gets six.
    AddEntry(3, u"三", 1, 1);
    AddEntry(7, u"七", 3, 2);
    AddEntry(9, u"九", 7, 3);
    AddEntry(11, u"别的", 3, 2, 5);  // another type below 3

    struct Case {
        const char16_t* ids;
        const char16_t* namesBefore;
        const char* result;
        const char* names;
    };
    const Case cases[] = {
        {u"3", u"", "7,9", "    七,      九"},
        {u"3", u"全部,", "7,9", "全部,    七,      九"},
        {u"1", u"", "3,7,9,2", "  三,    七,      九,  其他类别"},  // depth first, newest first
        {u"9", u"x", "", "x"},
        {u"3,9", u"", "7", "    七"},                    // listed ids are not walked again
        {u" 3 ,x,", u"", "7,9", "    七,      九"},        // only integers count
        {u"3) OR (1=1", u"", "", ""},
        {u"", u"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.ids));
        // The names argument is read and extended: walked names are appended to the text already
        // there. A walk that finds nothing, as for 9, leaves the "x" untouched.
        CString names = c.namesBefore;
        EXPECT_EQ(Utf8(base.GetBaseChildIDsByID(db(), c.ids, 1, names)), c.result);
        EXPECT_EQ(Utf8(names), c.names);
    }

    AddEntry(8, u"八", 3, 2);
    AddEntry(10, u"十", 8, 3);
    CString names;
    // 8 was added after 7, so it comes first, and its child 10 is listed before the walk goes on
    // to 7 and 9.
    EXPECT_EQ(Utf8(base.GetBaseChildIDsByID(db(), u"3", 1, names)), "8,10,7,9");
    EXPECT_TRUE(base.IsExistSubType(db(), u"七"));
    EXPECT_FALSE(base.IsExistSubType(db(), u"九"));
}

TEST_P(LegacyBaseData, LoopingTreeEnds)
{
    // 3 and 7 are each other's parent, 9 hangs below 7, and 12 is its own parent. A walk that did
    // not remember visited ids would never end here.
    AddEntry(3, u"三", 7, 3);
    AddEntry(7, u"七", 3, 2);
    AddEntry(9, u"九", 7, 3);
    AddEntry(12, u"自己", 12, 1);
    CString names;
    // The walk goes 3, 7, then 9, and stops where 7 leads back to 3. The starting id is not part
    // of the answer, which is why 12 gives an empty text.
    EXPECT_EQ(Utf8(base.GetBaseChildIDsByID(db(), u"3", 1, names)), "7,9");
    EXPECT_EQ(Utf8(base.GetBaseChildIDsByID(db(), u"12", 1, names)), "");

    // Moving 3 under the root breaks the loop; the entries below it take their levels from it.
    ASSERT_EQ(base.UpdateADBaseData(db(), 1, 3, 1, u"三", err), 0) << Utf8(err);
    // 3 was stored with level 3 and now gets 1 from its new parent. That makes 7 level 2 and 9
    // level 3.
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT group_concat(ID || ':' || ParentID || ':' || Level, ' ') FROM "
                                    u"(SELECT * FROM AdvancedBaseData WHERE ID IN (3, 7, 9) ORDER BY ID)")),
              "3:1:1 7:3:2 9:7:3");
}

TEST_P(LegacyBaseData, MoveUnderADescendantOrItselfOrOntoATakenNameChangesNothing)
{
    LoadGolden(db(), "basedata/tree.golden");
    const std::string before = DumpGolden(db(), kTreeTables);
    struct Case {
        int id;
        int parent;
        const char16_t* name;
        int result;
    };
    // Result -3 means the new parent is the entry itself or lies below it, which would close a
    // loop. Result -2 means the new name already belongs to another entry.
    const Case cases[] = {
        {3, 9, u"三", -3},
        {3, 7, u"三", -3},
        {3, 3, u"三", -3},
        {7, 1, u"其他类别", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parent);
        EXPECT_EQ(base.UpdateADBaseData(db(), 1, c.id, c.parent, c.name, err), c.result);
        EXPECT_TRUE(MatchesGoldenText(db(), before, "the tree before"));
    }
}

TEST_P(LegacyBaseData, MoveReLevelsTheSubtreeAndRenamesTheCopies)
{
    LoadGolden(db(), "basedata/tree.golden");
    // err serves as input here: on success the method appends the subtree's names to it, so 前 must
    // still lead the text. 九 keeps the six blanks of level 3 although the move takes it to level
    // 2.
    err = u"前";
    ASSERT_EQ(base.UpdateADBaseData(db(), 1, 7, 1, u"七号", err), 0) << Utf8(err);
    EXPECT_EQ(Utf8(err), "前,      九");  // the subtree's display names, as they stood
    EXPECT_TRUE(MatchesGolden(db(), "basedata/tree_moved.golden"));

    // Back under 3: the levels follow again.
    ASSERT_EQ(base.UpdateADBaseData(db(), 1, 7, 3, u"七", err), 0) << Utf8(err);
    // 3 is at level 1 and 7 returns to level 2, so 9 must be back at 3.
    EXPECT_EQ(store.Scalar(u"SELECT Level FROM AdvancedBaseData WHERE ID = 9"), 3);
}

TEST_P(LegacyBaseData, MoveRollsBackUnderAPlantedFailure)
{
    LoadGolden(db(), "basedata/tree.golden");
    const std::string before = DumpGolden(db(), kTreeTables);
    struct Case {
        const char16_t* table;
        int n;
    };
    // The copies, the last copy written, and the re-levelling of the entry below the moved one.
    const Case cases[] = {{u"Products", 1}, {u"CompPrice", 1}, {u"AdvancedBaseData", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.table));
        // The number counts updates of that table. For AdvancedBaseData the first one writes the
        // moved entry 7 and the second one the new level of 9.
        store.FailNthWrite(c.table, c.n, WriteKind::Update);
        EXPECT_EQ(base.UpdateADBaseData(db(), 1, 7, 1, u"七号", err), -1);
        EXPECT_NE(Utf8(err).find("planted failure"), std::string::npos) << Utf8(err);
        EXPECT_TRUE(MatchesGoldenText(db(), before, "the tree before"));
        // A failed move must also end the transaction it opened, or later work would run inside it
        // unnoticed.
        EXPECT_FALSE(mvbll::InTransaction(db()));
        store.ClearPlantedFailures();
    }

    // Inside a caller's transaction only the move is undone; the caller's own work stays.
    store.Exec(u"BEGIN");
    store.Exec(u"INSERT INTO Stocks(ProductName, TypeID, TypeName) VALUES ('调用者', 0, '')");
    store.FailNthWrite(u"CompPrice", 1, WriteKind::Update);
    EXPECT_EQ(base.UpdateADBaseData(db(), 1, 7, 1, u"七号", err), -1);
    // The caller's transaction has to be still open. A full rollback would have dropped the row
    // inserted above and left the COMMIT below with nothing to commit.
    EXPECT_TRUE(mvbll::InTransaction(db()));
    store.Exec(u"COMMIT");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM Stocks WHERE ProductName = '调用者'"), 1);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT BaseName FROM AdvancedBaseData WHERE ID = 7")), "七");
}

TEST_P(LegacyBaseData, TreeEntriesAddedAndDeleted)
{
    AddEntry(3, u"三", 1, 1);
    AddEntry(7, u"七", 3, 2);

    EXPECT_EQ(base.InsertADBaseData(db(), u"七", 1, 3, err), 1);
    EXPECT_EQ(Utf8(err), "类别[七]已经存在,请确认!");
    ASSERT_EQ(base.InsertADBaseData(db(), u"九", 1, 7, err), 0) << Utf8(err);
    // An unknown parent is accepted: 孤 keeps ParentID 99 and gets level 0, while 九 gets 3, one
    // more than the level of its parent 7.
    ASSERT_EQ(base.InsertADBaseData(db(), u"孤", 1, 99, err), 0) << Utf8(err);
    EXPECT_EQ(Utf8(store.ScalarText(u"SELECT group_concat(BaseName || ':' || ParentID || ':' || Level, ' ') FROM "
                                    u"(SELECT * FROM AdvancedBaseData WHERE ID > 7 ORDER BY ID)")),
              "九:7:3 孤:99:0");
    EXPECT_EQ(base.GetADBaseDataID(db(), u"九", 1, err), store.Scalar(u"SELECT ID FROM AdvancedBaseData WHERE BaseName = '九'"));
    EXPECT_EQ(base.GetADBaseDataID(db(), u"九", 2, err), 0);
    EXPECT_EQ(base.GetProdTypeIDByTypeName(db(), u"三"), 3);
    EXPECT_EQ(Utf8(Joined(base.GetADBaseChildDataByName(db(), u"三", 1, err), u"BaseName")), "七");
    // An unknown name does not give an empty list but the root entry.
    EXPECT_EQ(Utf8(Joined(base.GetADBaseChildDataByName(db(), u"无此类", 1, err), u"BaseName")), "全部类别");

    // Deletion has to go from the bottom up: 七 is refused while 九 is below it and succeeds once 九
    // is gone.
    EXPECT_EQ(base.DeleteAdBaseData(db(), u"七", 1, err), -1);
    EXPECT_EQ(Utf8(err), "该类别存在子类别，不容许删除，请确认！");
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM AdvancedBaseData WHERE ID = 7"), 1);
    EXPECT_EQ(base.DeleteAdBaseData(db(), u"九", 1, err), 0);
    EXPECT_EQ(base.DeleteAdBaseData(db(), u"七", 1, err), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM AdvancedBaseData WHERE BaseName IN ('七', '九')"), 0);
}

TEST_P(LegacyBaseData, TreeChangesAreJournalledWhileSyncIsOn)
{
    LoadGolden(db(), "basedata/tree.golden");
    SetSysSetting(db(), u"IsUseDataSync", u"1");
    ASSERT_EQ(base.InsertADBaseData(db(), u"十", 1, 9, err), 0) << Utf8(err);
    ASSERT_EQ(base.InsertADBaseData(db(), u"八", 1, 3, err), 0) << Utf8(err);
    ASSERT_EQ(store.Scalar(u"SELECT ID FROM AdvancedBaseData WHERE BaseName = '八'"), 11);

    // A move that fails takes its journal rows back with it.
    const std::string journal = DumpGolden(db(), {u"OperateData"});
    // The second update is the re-levelling of 9, so the move fails after entry 7 itself has been
    // written.
    store.FailNthWrite(u"AdvancedBaseData", 2, WriteKind::Update);
    EXPECT_EQ(base.UpdateADBaseData(db(), 1, 7, 1, u"七号", err), -1);
    EXPECT_TRUE(MatchesGoldenText(db(), journal, "the journal before"));
    store.ClearPlantedFailures();

    ASSERT_EQ(base.UpdateADBaseData(db(), 1, 7, 1, u"七号", err), 0) << Utf8(err);
    ASSERT_EQ(base.DeleteAdBaseData(db(), u"八", 1, err), 0) << Utf8(err);
    // Deleting an unknown name and moving an unknown id both return 0, as if they had worked. Only
    // the journal compared at the end shows what they recorded.
    EXPECT_EQ(base.DeleteAdBaseData(db(), u"无此类", 1, err), 0);
    EXPECT_EQ(base.UpdateADBaseData(db(), 1, 99, 1, u"九九", err), 0);
    // AddEntry writes the rows directly, because InsertADBaseData refuses a name that is already
    // taken. The delete by name then meets two entries at once.
    AddEntry(20, u"双", 1, 1);
    AddEntry(21, u"双", 1, 1);
    ASSERT_EQ(base.DeleteAdBaseData(db(), u"双", 1, err), 0) << Utf8(err);
    EXPECT_TRUE(MatchesGolden(db(), "basedata/tree_journal.golden"));
}

TEST_P(LegacyBaseData, TreeChangesAreNotJournalledWhileSyncIsOff)
{
    LoadGolden(db(), "basedata/tree.golden");
    // The cast gives both list elements the same type; a bare nullptr beside a string literal
    // would not compile in this loop.
    for (const char16_t* sync : {static_cast<const char16_t*>(nullptr), u"0"}) {
        SCOPED_TRACE(sync ? "\"0\"" : "no row");
        SetSysSetting(db(), u"IsUseDataSync", sync);
        ASSERT_EQ(base.InsertADBaseData(db(), u"十", 1, 9, err), 0) << Utf8(err);
        ASSERT_EQ(base.UpdateADBaseData(db(), 1, 7, 1, u"七号", err), 0) << Utf8(err);
        // Moving 7 back and deleting 十 restore the tree for the second round, where a leftover 十
        // would make the insert fail as a taken name.
        ASSERT_EQ(base.UpdateADBaseData(db(), 1, 7, 3, u"七", err), 0) << Utf8(err);
        ASSERT_EQ(base.DeleteAdBaseData(db(), u"十", 1, err), 0) << Utf8(err);
        EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OperateData"), 0);
    }
}

// Runs every test of the suite once for each declaration of the number columns, with
// NumberColumnsName naming the runs.
INSTANTIATE_TEST_SUITE_P(Both, LegacyBaseData, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
