// The operators: list, lookups, changes, passwords, mail checks and rights.
#include "CoreTestSupport.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using oxa::test::ClientHarness;
using namespace oxa::test::core;

namespace {

// Reads the list through a client object of its own and turns the rows into UTF-8 for comparison.
// A failed query is recorded but the rows are still returned, so a caller that indexes them relies
// on the operators it has added.
std::vector<std::string> OperatorRows()
{
    CMVGetJsonData data;
    CStringArray list;
    EXPECT_TRUE(data.QueryUsers(list));
    std::vector<std::string> rows;
    for (const CString& row : list)
        rows.push_back(Utf8(row));
    return rows;
}

// Adds an operator as the signed-in administrator; its id.
int AddOperator(const CString& name)
{
    CMVGetJsonData data;
    Json::Value reply;
    EXPECT_TRUE(data.AddUser(name, reply));
    return JsonInt(reply["id"]);
}

// The fields start as "x", so one that the lookup leaves untouched shows in the joined text
// instead of passing for an empty one.
struct Found {
    CString id = u"x", usr = u"x", isMgr = u"x", auth = u"x", isStop = u"x";
    // The fields stand in the order of the rows from QueryUsers. An operator that was not found
    // gives ";;;;", five empty fields and their four separators.
    std::string Joined() const { return Utf8(id + u";" + usr + u";" + isMgr + u";" + auth + u";" + isStop); }
};

// The lookup is expected to succeed for an unknown name too; the emptied fields, above all the id,
// tell that there is no such operator.
Found Find(const CString& name)
{
    CMVGetJsonData data;
    Found found;
    EXPECT_TRUE(data.FindUser(name, found.id, found.usr, found.isMgr, found.auth, found.isStop));
    return found;
}

} // namespace

TEST(QueryUsers, RowTextsReplaceTheCallersList)
{
    ClientHarness harness;
    // The owner has id 1, so the first operator added gets 2. The SQL further down addresses the
    // row by that number, hence the assert.
    ASSERT_EQ(AddOperator(u"收银员"), 2);
    CMVGetJsonData data;
    CStringArray list;
    // With a stale entry and two queries, a list that was only appended to would hold 1 + 2 + 2 =
    // 5 rows instead of 2.
    list.Add(u"stale");
    ASSERT_TRUE(data.QueryUsers(list));
    ASSERT_TRUE(data.QueryUsers(list));
    ASSERT_EQ(list.GetSize(), 2) << "cleared before it is filled";
    EXPECT_EQ(Utf8(list.GetAt(0)), "1;老板;1;;0");
    EXPECT_EQ(Utf8(list.GetAt(1)), "2;收银员;0;;0");

    // The row is changed past the client's own commands, to reach states they may not produce. The
    // result is the number of changed rows, so 1 confirms that the row was hit.
    ASSERT_EQ(RawExec(harness, "update users set auth='0301,0306', is_stop=1 where id=2"), 1);
    EXPECT_EQ(OperatorRows()[1], "2;收银员;0;0301,0306;1");
    ASSERT_EQ(RawExec(harness, "update users set auth=NULL, usr=NULL where id=2"), 1);
    // The second and fourth fields are the nulls; the last 1 is the real is_stop set by the update
    // before.
    EXPECT_EQ(OperatorRows()[1], "2;1;0;1;1") << "null texts read as \"1\"";
}

TEST(QueryUsers, NeedsNoSession)
{
    // The service runs but nobody has signed in. The list has to come without a session and
    // without an error box.
    ClientHarness harness(StartedNotSignedIn());
    EXPECT_EQ(OperatorRows(), (std::vector<std::string>{"1;老板;1;;0"}));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(QueryUserList, AsksForTheGivenFields)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.QueryUserList(u"id,usr", reply));
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(reply, u"flds"), CString(u"id,usr"));
    // An empty field list asks for the full set, in the same order as the row texts.
    ASSERT_TRUE(data.QueryUserList(u"", reply));
    EXPECT_EQ(CMVGetJsonData::JoinFieldNames(reply, u"flds"), CString(u"id,usr,is_mgr,auth,is_stop"));
}

TEST(FindUser, ExactNamesOnly)
{
    ClientHarness harness;
    AddOperator(u"lin");
    EXPECT_EQ(Find(u"lin").Joined(), "2;lin;0;;0");
    EXPECT_EQ(Find(u"老板").Joined(), "1;老板;1;;0");
    EXPECT_EQ(Find(u"LIN").Joined(), ";;;;") << "letter case counts";
    EXPECT_EQ(Find(u"li").Joined(), ";;;;");
}

TEST(Operators, RenameStopAndDelete)
{
    ClientHarness harness;
    const int id = AddOperator(u"收银员");
    // Renaming and deleting take the id as text, while the stop switch and the lookups take the
    // name.
    CString idText;
    idText.Format(u"%d", id);
    CMVGetJsonData data;

    ASSERT_TRUE(data.RenameUser(idText, u"店员"));
    // The id survives the rename: the same row has a new name and the old name finds nothing.
    EXPECT_EQ(Find(u"店员").id, idText);
    EXPECT_TRUE(Find(u"收银员").id.IsEmpty());

    // SetUserStopped is a switch, not a setter: the first call turns 0 into 1, the second call
    // further down turns it back to 0.
    ASSERT_TRUE(data.SetUserStopped(u"店员"));
    EXPECT_EQ(Utf8(Find(u"店员").isStop), "1");
    int stopped = 7;
    ASSERT_TRUE(data.GetUserFields(stopped, u"店员"));
    EXPECT_EQ(stopped, 1);
    ASSERT_TRUE(data.SetUserStopped(u"店员"));
    EXPECT_EQ(Utf8(Find(u"店员").isStop), "0");

    // An unknown name is no failure here, and the number passed in stays as it was. A caller
    // therefore has to give it a meaningful value beforehand.
    stopped = 7;
    ASSERT_TRUE(data.GetUserFields(stopped, u"没有这个人"));
    EXPECT_EQ(stopped, 7);

    ASSERT_TRUE(data.DeleteUser(idText));
    EXPECT_EQ(OperatorRows(), (std::vector<std::string>{"1;老板;1;;0"}));

    // Boxes from the steps above are dropped, so the count below covers the refused deletion
    // alone.
    ClientHarness::TakeBoxes();
    EXPECT_FALSE(data.DeleteUser(u"1"));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "不能删除店主账号");
}

TEST(Operators, UnknownNameIsNeverChangedAsIdZero)
{
    ClientHarness harness;
    ClientHarness::TakeBoxes();
    CMVGetJsonData data;
    // Sent with "id" 0 the service would answer "操作员不存在" in a box.
    EXPECT_FALSE(data.SetUserStopped(u"没有这个人"));
    EXPECT_FALSE(data.SetUserPassword(u"没有这个人", u"pw"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(Operators, NewPasswordSignsIn)
{
    ClientHarness harness;
    AddOperator(u"收银员");
    CMVGetJsonData data;
    ASSERT_TRUE(data.SetUserPassword(u"收银员", u"密码123"));

    int id = 0, admin = 0;
    CString sid;
    EXPECT_TRUE(data.Login(u"收银员", u"密码123", id, admin, nullptr, sid, 1));
    // Once a password is set, the empty one no longer signs in.
    EXPECT_FALSE(data.Login(u"收银员", u"", id, admin, nullptr, sid, 1));

    CString pwd = u"x", mail = u"x";
    ASSERT_TRUE(data.GetUserPassword(u"收银员", pwd, mail));
    EXPECT_EQ(pwd, CString(u"********")) << "only whether there is one";
    EXPECT_TRUE(mail.IsEmpty());
    ASSERT_TRUE(data.GetUserPassword(u"老板", pwd, mail));
    // The text still held the mask from the call before, so an empty result shows that it was
    // overwritten; the owner has no password in this store.
    EXPECT_TRUE(pwd.IsEmpty());
}

TEST(Rights, WriteThenRead)
{
    ClientHarness harness;
    const int id = AddOperator(u"收银员");
    CString idText;
    idText.Format(u"%d", id);
    CMVGetJsonData data;

    ASSERT_TRUE(data.WriteUserAuth(idText, u"0301,0306"));
    CString auth, isMgr;
    ASSERT_TRUE(data.ReadUserAuth(auth, isMgr, idText));
    EXPECT_EQ(auth, CString(u"0301,0306"));
    EXPECT_EQ(isMgr, CString(u"0"));

    // The rights text still holds the cashier's codes here, so the empty result shows that the
    // owner's own value was read.
    ASSERT_TRUE(data.ReadUserAuth(auth, isMgr, u"1"));
    EXPECT_TRUE(auth.IsEmpty());
    EXPECT_EQ(isMgr, CString(u"1"));

    // Null rights and empty rights are different answers: the owner's empty text above stays
    // empty, a null becomes "1".
    ASSERT_EQ(RawExec(harness, "update users set auth=NULL where id=" + std::to_string(id)), 1);
    ASSERT_TRUE(data.ReadUserAuth(auth, isMgr, idText));
    EXPECT_EQ(auth, CString(u"1")) << "null rights read as \"1\"";
}

TEST(CheckUserName, FoundNotFoundAndFailed)
{
    ClientHarness harness;
    CMVGetJsonData data;
    // The 9 is neither of the expected answers, so the 1 below must have been written by the call.
    int found = 9;
    ASSERT_TRUE(data.CheckUserName(found, u"老板"));
    EXPECT_EQ(found, 1);
    ASSERT_TRUE(data.CheckUserName(found, u"没有这个人"));
    EXPECT_EQ(found, 0);

    // The process is ended and its executable broken as well, so that the client cannot get an
    // answer from a freshly started service. The reply to a box is set before the call that may
    // raise one.
    harness.KillService();
    harness.BreakServiceExecutable();
    ClientHarness::AnswerBoxesWith(2);
    EXPECT_FALSE(data.CheckUserName(found, u"老板"));
    // The result has three states. Since -1 counts as true in a condition, callers have to compare
    // with 1 and 0.
    EXPECT_EQ(found, -1) << "a failed check is never \"does not exist\"";
}

TEST(CheckUserMail, ComparesTheCleanedText)
{
    ClientHarness harness;
    ASSERT_EQ(RawExec(harness, "update users set mail='boss@shop.cn' where id=1"), 1);
    AddOperator(u"店员");
    ASSERT_EQ(RawExec(harness, "update users set mail='o''neil@shop.cn' where usr='店员'"), 1);
    ClientHarness::TakeBoxes();
    CMVGetJsonData data;

    EXPECT_TRUE(data.CheckUserMail(u"老板", u"  boss@shop.cn "));
    EXPECT_FALSE(data.CheckUserMail(u"老板", u"other@shop.cn"));
    EXPECT_FALSE(data.CheckUserMail(u"老板", u"BOSS@shop.cn"));
    // An ordinary space and the ideographic space U+3000 are both trimmed, which leaves nothing to
    // compare.
    EXPECT_FALSE(data.CheckUserMail(u"老板", u" \x3000 ")) << "empty after cleaning";
    EXPECT_FALSE(data.CheckUserMail(u"店员", u"o'neil@shop.cn")) << "the quote becomes \"*\"";
    EXPECT_FALSE(data.CheckUserMail(u"没有这个人", u"boss@shop.cn"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "a mismatch is the dialog's message";

    CString pwd, mail;
    ASSERT_TRUE(data.GetUserPassword(u"老板", pwd, mail));
    EXPECT_EQ(mail, CString(u"boss@shop.cn"));
}

TEST(GetAdminUserName, FirstActiveAdministrator)
{
    ClientHarness harness;
    CMVGetJsonData data;
    CString name = u"x";
    ASSERT_TRUE(data.GetAdminUserName(name));
    EXPECT_EQ(Utf8(name), "老板");

    // The service keeps one active administrator whatever SQL asks, so the name stays.
    EXPECT_EQ(RawExec(harness, "update users set is_mgr=0"), -1);
    name = u"x";
    ASSERT_TRUE(data.GetAdminUserName(name));
    EXPECT_EQ(Utf8(name), "老板");
}

TEST(SelectUsers, FragmentMatchesAsCleanedText)
{
    ClientHarness harness;
    AddOperator(u"收银员");
    AddOperator(u"仓管");
    CMVGetJsonData data;
    Json::Value reply;

    ASSERT_TRUE(data.SelectUsers(u"", u"银", reply));
    // The column is found by its name in the reply, so the check does not depend on the order of
    // the fields.
    const int usr = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"usr");
    ASSERT_EQ(reply["rows"].size(), 1u);
    EXPECT_EQ(Utf8(JsonText(reply["rows"][0][usr])), "收银员");

    ASSERT_TRUE(data.SelectUsers(u"", u"", reply));
    // The owner and the two operators added above: an empty fragment matches everyone.
    EXPECT_EQ(reply["rows"].size(), 3u);

    ClientHarness::TakeBoxes();
    // If the quote ended the SQL text, the condition behind it would hold for each of the three
    // operators. No rows and no box mean that the fragment was compared as plain text.
    ASSERT_TRUE(data.SelectUsers(u"", u"x') or ('1'='1", reply));
    EXPECT_EQ(reply["rows"].size(), 0u) << "a quote cannot end the text";
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}
