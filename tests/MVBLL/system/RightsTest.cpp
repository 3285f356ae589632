// Operators' rights: the privilege tree with marks, grants and revokes, the rights
// document and the checks of the print data and the screens.
#include "UsersRig.h"

#include <Golden.h>

#include <initializer_list>

namespace oxa::test {
namespace {

// The named columns of every row, joined by blanks.
std::vector<std::string> Rows(CppSQLite3Query q, std::initializer_list<const char16_t*> columns)
{
    // Rows are read from where the query stands to its end, so an empty query gives an empty
    // vector. A blank is added only once the row has text: three columns give '0301 1 1', while an
    // empty leading column leaves no blank.
    std::vector<std::string> rows;
    for (; !q.eof(); q.nextRow()) {
        CString row;
        for (const char16_t* column : columns)
            row += (row.IsEmpty() ? u"" : u" ") + CString(q.getStringField(column));
        rows.push_back(Narrow(row));
    }
    return rows;
}

// The tree of users/resource_tree.golden; operator 5 holds 0301.
void LoadRightsTree(OlderLayoutStore& store)
{
    // Both tables are cleared first, so the counts in the tests come from the loaded tree and the
    // one right given here. UserName holds the operator's id as text, not a name.
    store.Exec(u"DELETE FROM Resource; DELETE FROM UserResource;");
    LoadGolden(store.db(), "users/resource_tree.golden");
    store.Exec(u"INSERT INTO UserResource(UserName, ResCode) VALUES ('5', '0301')");
}

TEST_P(LegacyUsers, TheMarkedTreesOrderAndMarkEveryEntryOnce)
{
    LoadRightsTree(store);
    // A right stored twice marks its entry once.
    store.Exec(u"INSERT INTO UserResource(UserName, ResCode) VALUES ('5', '0301')");
    // Top entries carry OrderID -1 and their children count from 1 under each parent: 0300 -1,
    // 0301 1, 0302 2. The doubled right must not list 0301 twice, as a plain join would.
    EXPECT_EQ(Rows(bll.GetUserRescNew(store.db(), u"5"), {u"ResCode", u"OrderID", u"IsOK"}),
              (std::vector<std::string>{"0100 -1 0", "0101 1 0", "0300 -1 0", "0301 1 1", "0302 2 0", "0500 -1 0",
                                        "0501 1 0"}));
    EXPECT_EQ(Rows(bll.GetUserResc(store.db(), u"5"), {u"ResCode", u"Level", u"IsOK"}),
              (std::vector<std::string>{"0100 1 0", "0101 2 0", "0300 1 0", "0301 2 1", "0302 2 0", "0500 1 0",
                                        "0501 2 0"}));
    EXPECT_EQ(Rows(bll.GetUserRescByPID(store.db(), u"5", 1), {u"ResCode", u"IsLeaf", u"IsOK"}),
              (std::vector<std::string>{"0301 1 1", "0302 1 0"}));
    // Without a parent: the top entries stored with the empty code, not the one stored as NULL.
    EXPECT_EQ(Rows(bll.GetUserRescByPID(store.db(), u"5", 0), {u"ResCode"}),
              (std::vector<std::string>{"0300", "0100"}));
    // Operator 9 holds nothing; the entries are marked 0 for such an operator.
    for (const std::string& row : Rows(bll.GetUserRescNew(store.db(), u"9"), {u"IsOK"}))
        EXPECT_EQ(row, "0");
    EXPECT_EQ(bll.GetRescTreeNum(store.db()), 3);
    // The last argument takes part in the search: 销售开单 gives 0301 with 3 and an empty code with 2.
    // An id without an entry gives an empty code too.
    EXPECT_EQ(bll.GetResCode(store.db(), u"销售开单", 3), CString(u"0301"));
    EXPECT_EQ(bll.GetResCode(store.db(), u"销售开单", 2), CString());
    EXPECT_EQ(bll.GetResCodeByID(store.db(), 4), CString(u"0100"));
    EXPECT_EQ(bll.GetResCodeByID(store.db(), 0), CString());
}

TEST_P(LegacyUsers, HasPrivilegeGuardsOnlyEntriesTheTreeKnows)
{
    LoadRightsTree(store);
    // A known entry answers 1 when held and 0 when not. A name that is not found under the given
    // parent answers 1, even for operator 6, who holds nothing.
    struct Case {
        const char16_t *key, *name, *parent;
        int answer;
    } cases[] = {
        {u"5", u"销售开单", u"销售管理", 1},
        {u"5", u"销售查看", u"销售管理", 0},
        {u"6", u"销售开单", u"销售管理", 0},
        {u"5", u"销售开单", u"基础资料", 1},  // not under that parent: unknown to the tree
        {u"6", u"报表", u"销售管理", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bll.HasPrivilege(store.db(), c.key, c.name, c.parent), c.answer) << Narrow(c.name);
    // A failed query answers 0, the opposite of an unknown entry, so a database error refuses the
    // right.
    store.Exec(u"DROP TABLE UserResource");
    EXPECT_EQ(bll.HasPrivilege(store.db(), u"5", u"销售开单", u"销售管理"), 0);
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"HasPrivilege()执行语句异常！"}));
}

TEST_P(LegacyUsers, GrantAllIsOneUnit)
{
    LoadRightsTree(store);
    EXPECT_EQ(bll.SetUserAllResc(store.db(), u"6"), 1);
    for (const std::string& row : Rows(bll.GetUserResc(store.db(), u"6"), {u"IsOK"}))
        EXPECT_EQ(row, "1");
    // The second grant starts with the rights already held. The golden comparison comes after it,
    // so rows added twice would show.
    EXPECT_EQ(bll.SetUserAllResc(store.db(), u"6"), 1);
    EXPECT_TRUE(MatchesGolden(store.db(), "users/rights_granted.golden"));

    // A failure part way leaves the rights as they were.
    store.FailNthWrite(u"UserResource", 3, WriteKind::Insert);
    // Operator 5 starts with 0301 alone. With the failure planted on the third insert, the rights
    // must be 0301 again afterwards, neither emptied nor half granted.
    EXPECT_EQ(bll.SetUserAllResc(store.db(), u"5"), -1);
    EXPECT_EQ(Rows(bll.GetUserPriv(store.db(), u"5"), {u"ResCode"}), (std::vector<std::string>{"0301"}));
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"SetUserAllResc error"}));
    store.ClearPlantedFailures();

    // Revoking reaches one operator only: the single row left in the table is 0301 of operator 5.
    EXPECT_EQ(bll.DelUserAllResc(store.db(), u"6"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserResource WHERE UserName = '6'"), 0);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserResource"), 1);
}

TEST_P(LegacyUsers, SetUserRescRunsOnlyGrantsAndRevokesOfSingleRights)
{
    LoadRightsTree(store);
    // The cases share one table and build on each other, so their order matters: 0302 is granted
    // and revoked, then 0101 gives way to 0100, which stays to the end. The doubled quote in
    // 'it''s' is stored as one.
    struct Case {
        const char16_t* statement;
        int answer;
        const char* heldAfter;  // operator 5's codes
    } cases[] = {
        {u"", 1, "0301"},
        {u"insert into UserResource(UserName,ResCode) values('5','0302')", 1, "0301 0302"},
        {u"DELETE FROM userresource WHERE UserName = '5' AND ResCode = '0302';", 1, "0301"},
        {u"insert into [UserResource] (ResCode, UserName) values ('0101', 5)", 1, "0101 0301"},
        {u"delete from UserResource where ResCode='0101' and UserName='5'; "
         u"insert into UserResource values('5','0100');",
         1, "0100 0301"},
        {u"insert into UserResource(UserName,ResCode) values('5','it''s')", 1, "0100 0301 it's"},
        {u"delete from UserResource where UserName='5' and ResCode='it''s'", 1, "0100 0301"},
        // Any other shape runs nothing, not even the grants before it.
        {u"insert into UserResource values('5','0501'); drop table User", -1, "0100 0301"},
        {u"delete from UserResource where UserName='5'", -1, "0100 0301"},
        {u"delete from UserResource where UserName='5' or 1=1", -1, "0100 0301"},
        {u"delete from UserResource where UserName='5' and UserName='6'", -1, "0100 0301"},
        {u"update UserResource set ResCode='0000'", -1, "0100 0301"},
        {u"insert into UserResource(UserName,ResCode) select ID, '0501' from User", -1, "0100 0301"},
        {u"insert into User(UserName,ResCode) values('5','0501')", -1, "0100 0301"},
        {u"insert into UserResource(UserName,ResCode) values('5','0501'", -1, "0100 0301"},
        {u"insert into UserResource(UserName,ResCode) values('5','0501') -- ", -1, "0100 0301"},
    };
    // Each refusal logs two lines, the fixed text and the statement, and accepted statements log
    // none. The total must therefore be twice this counter, ending at 18 lines after the ninth
    // refusal.
    int refused = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(bll.SetUserResc(store.db(), c.statement), c.answer) << Narrow(c.statement);
        std::string held;
        for (const std::string& code :
             Rows(store.db().execQuery(u"SELECT ResCode FROM UserResource WHERE UserName = '5' ORDER BY ResCode"),
                  {u"ResCode"}))
            held += (held.empty() ? "" : " ") + code;
        EXPECT_EQ(held, c.heldAfter) << Narrow(c.statement);
        if (c.answer < 0) {
            ++refused;
            const auto lines = LogLines();
            ASSERT_EQ(lines.size(), 2u * refused);
            EXPECT_EQ(lines[lines.size() - 2], "SetUserRes error");
            EXPECT_EQ(lines.back(), Narrow(c.statement));
        }
    }
    // One refused text carried a drop of User behind a well-formed grant; the table must still
    // exist.
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM sqlite_master WHERE name = 'User'"), 1);
}

TEST_P(LegacyUsers, CurLoginUserIDStandsForTheIdGiven)
{
    LoadRightsTree(store);
    // Operator 7 holds 0100 twice, which shows that the answer is a count of rows, here 2. A
    // caller has to test for non-zero and not for 1.
    store.Exec(u"INSERT INTO UserResource(UserName, ResCode) VALUES ('5', '0100'), ('7', '0100'), ('7', '0100')");
    // Where the setting exists it decides: signed in as 6 with id 5 answers 0 although 5 holds
    // 0100. Without it the id given is used. Operator 1 gets 1 even for 0999, a code that nobody
    // was granted here.
    struct Case {
        const char* what;
        const char16_t* signedIn;  // null: no setting row
        int id;
        const char16_t* code;
        int answer;
    } cases[] = {
        {"the administrator signed in", u"1", 5, u"0999", 1},
        {"the administrator by id", nullptr, 1, u"0999", 1},
        {"no setting, id 5", nullptr, 5, u"0100", 1},
        {"no setting, id 5, a right not held", nullptr, 5, u"0302", 0},
        {"no setting, id 0", nullptr, 0, u"0100", 0},
        {"signed in 5, id 0", u"5", 0, u"0100", 1},
        {"signed in 7 counts its rows, whatever id", u"7", 5, u"0100", 2},
        {"signed in 6", u"6", 5, u"0100", 0},
    };
    for (const Case& c : cases) {
        // The setting of the round before has to go, or the cases with nullptr would run as the
        // operator last signed in.
        store.Exec(u"DELETE FROM SysSetting WHERE SettingType = 'CurLoginUserID'");
        if (c.signedIn)
            store.Exec(CString(u"INSERT INTO SysSetting(SettingType, SettingVal) VALUES ('CurLoginUserID', '") +
                       c.signedIn + u"')");
        EXPECT_EQ(bll.CheckUserResource(store.db(), c.code, c.id), c.answer) << c.what;
    }
    store.Exec(u"DELETE FROM SysSetting WHERE SettingType = 'CurLoginUserID'");
    store.Exec(u"DROP TABLE UserResource");
    // With the table missing the answer is 0, and the log gets the fixed text first and then a
    // line that names the table.
    EXPECT_EQ(bll.CheckUserResource(store.db(), u"0100", 5), 0);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "获取权限失败!");
    EXPECT_NE(lines[1].find("UserResource"), std::string::npos) << lines[1];
}

TEST_P(LegacyUsers, TheRightsDocumentIsReplacedWhole)
{
    EXPECT_EQ(bll.GetXmlFromDataBase(store.db(), u"5"), CString());
    // The documents contain single quotes, which must survive the way into the database. The
    // second call for operator 5 replaces the first document, so one row is left for that
    // operator.
    EXPECT_EQ(bll.InsertXmlToDataBase(store.db(), u"<r a='1'/>", u"5"), 1);
    EXPECT_EQ(bll.InsertXmlToDataBase(store.db(), u"<r a='2'/>", u"5"), 1);
    EXPECT_EQ(bll.InsertXmlToDataBase(store.db(), u"<r b='1'/>", u"6"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UserResourceNew WHERE UserName = '5'"), 1);
    EXPECT_EQ(bll.GetXmlFromDataBase(store.db(), u"5"), CString(u"<r a='2'/>"));

    // No operator is left without a document.
    store.FailNthWrite(u"UserResourceNew", 1, WriteKind::Insert);
    // Answer 0 with the earlier document still readable means that taking out the old row and
    // writing the new one stand or fall together.
    EXPECT_EQ(bll.InsertXmlToDataBase(store.db(), u"<r a='3'/>", u"5"), 0);
    EXPECT_EQ(bll.GetXmlFromDataBase(store.db(), u"5"), CString(u"<r a='2'/>"));
    store.ClearPlantedFailures();
    store.Exec(u"DROP TABLE UserResourceNew");
    // A missing table gives the same empty text as an operator without a document, and nothing is
    // logged, so a caller can't tell the two apart.
    EXPECT_EQ(bll.GetXmlFromDataBase(store.db(), u"5"), CString());
    EXPECT_TRUE(LogLines().empty());
}

TEST_P(LegacyUsers, BillsMarkAnOperatorUsedAndBillBranchesCarryViewRights)
{
    LoadRightsTree(store);
    store.Exec(u"INSERT INTO SaleBills(UserName) VALUES ('seller'); INSERT INTO PurBills(UserName) VALUES ('buyer')");
    // Bills are matched by the operator's name, not by the id used for rights, and one sale or one
    // purchase is enough.
    EXPECT_EQ(bll.UserIsUsed(store.db(), u"seller"), 1);
    EXPECT_EQ(bll.UserIsUsed(store.db(), u"buyer"), 1);
    EXPECT_EQ(bll.UserIsUsed(store.db(), u"idle"), 0);

    store.Exec(u"INSERT INTO Resource(ID, ResCode, ResName, ParentResCode, Level) VALUES (8, '2701', 'x', '2700', 2)");
    struct Case {
        int id;
        int answer;
    } cases[] = {{3, 1}, {2, 1}, {8, 1}, {1, 0}, {5, 0}, {6, 0}, {99, 0}};
    // Id 1 is the branch 0300, whose children the first test lists by that id, and it answers 0.
    // The entry 8 added under 2700 answers 1, and 99, which has no row, answers 0.
    for (const Case& c : cases)
        EXPECT_EQ(bll.IsHaveViewRes(store.db(), c.id), c.answer) << c.id;
    // When the sale bills can't be read the answer is 0, the same as for an operator without
    // bills.
    store.Exec(u"DROP TABLE SaleBills");
    EXPECT_EQ(bll.UserIsUsed(store.db(), u"seller"), 0);
}

} // namespace
} // namespace oxa::test
