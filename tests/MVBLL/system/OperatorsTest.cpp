// Operators of the older layout: sign-in, names, passwords, enabling and deleting.
#include "UsersRig.h"

#include <platform/Collections.h>
#include <platform/Time.h>

namespace oxa::test {
namespace {


// ValidateLogin accepts a name stored twice and gives the lowest id, 20, although 21 was added
// first; ValidateLogin2 accepts only a single match and refuses that name. Blanks around the typed
// name are ignored.
TEST_P(LegacyUsers, SignInTakesTheFirstEnabledRowAndCountsDuplicatesAsAmbiguous)
{
    AddOperator(10, u"amy", u"pw");
    AddOperator(11, u"boss", u"pw", 0, 1);
    AddOperator(12, u"off", u"pw", 1);
    AddOperator(21, u"twin", u"pw");
    AddOperator(20, u"twin", u"pw");
    struct Case {
        const char* what;
        const char16_t* name;
        const char16_t* password;
        bool signsIn;
        int id;
        bool admin;
        bool second;  // ValidateLogin2
    } cases[] = {
        {"an operator", u"amy", u"pw", true, 10, false, true},
        {"the name typed with blanks", u"  amy ", u"pw", true, 10, false, true},
        {"an administrator", u"boss", u"pw", true, 11, true, true},
        {"a disabled operator", u"off", u"pw", false, -7, true, false},
        {"a wrong password", u"amy", u"PW", false, -7, true, false},
        {"a name stored twice", u"twin", u"pw", true, 20, false, false},
        {"a name of blanks", u"  \u3000", u"pw", false, -7, true, false},
        {"a quote meant to end the text", u"amy' OR '1'='1", u"x", false, -7, true, false},
    };
    for (const Case& c : cases) {
        // -7 is no operator's id, and admin starts true so that an ordinary operator must have it
        // cleared. A refused sign-in leaves both as they were, which is why those cases expect -7
        // and true.
        int id = -7;
        bool admin = true;
        EXPECT_EQ(bll.ValidateLogin(store.db(), c.name, c.password, id, admin, 1), c.signsIn) << c.what;
        EXPECT_EQ(id, c.id) << c.what;
        EXPECT_EQ(admin, c.admin) << c.what;
        EXPECT_EQ(bll.ValidateLogin2(store.db(), c.name, c.password), c.second) << c.what;
    }
    // A sign-in keeps the remember flag and marks the row for sending; the others stay.
    EXPECT_EQ(store.Scalar(u"SELECT IsRemPwd * 10 + IsSend FROM User WHERE ID = 10"), 10);
    // The query packs two columns into one number: 10 above is IsRemPwd 1 with IsSend 0, and 1
    // here is IsRemPwd 0 with IsSend 1. IsSend 0 therefore means the row still has to be sent, and
    // the refused operator 12 was not touched.
    EXPECT_EQ(store.Scalar(u"SELECT IsRemPwd * 10 + IsSend FROM User WHERE ID = 12"), 1);
    EXPECT_TRUE(boxes.texts().empty());
}

TEST_P(LegacyUsers, WithoutAnIsAdminColumnTheOperatorSignsInButNotAsAdministrator)
{
    store.Exec(u"DROP TABLE User");
    store.Exec(u"CREATE TABLE User (ID INTEGER PRIMARY KEY AUTOINCREMENT, UserName TEXT, Password TEXT, "
               u"IsDisable INTEGER DEFAULT 0, IsRemPwd INTEGER DEFAULT 0, IsSend INTEGER DEFAULT 0)");
    store.Exec(u"INSERT INTO User (ID, UserName, Password) VALUES (4, 'old', 'pw')");
    int id = 0;
    // Starts true, so the missing column has to clear it actively; a file lacking IsAdmin must not
    // grant administrator rights.
    bool admin = true;
    EXPECT_TRUE(bll.ValidateLogin(store.db(), u"old", u"pw", id, admin, 0));
    EXPECT_EQ(id, 4);
    EXPECT_FALSE(admin);
    const auto lines = LogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ValidateLogin(): q.getIntField(L'IsAdmin',0)异常. ");
}

TEST_P(LegacyUsers, APasswordWithAQuoteIsKeptCleanedAndStillSignsIn)
{
    AddOperator(10, u"amy", u"old");
    // Cleaning trims the blanks at both ends and replaces four characters: the quote becomes *,
    // and the comma, percent sign and bar become their full-width forms.
    ASSERT_TRUE(bll.ChangePassword(store.db(), u"amy", u" it's,50%|ok "));
    // The form the earlier editions stored, which their files and the conversion read.
    EXPECT_EQ(store.ScalarText(u"SELECT Password FROM User WHERE ID = 10"), CString(u"it*s\uFF0C50\uFF05\uFF5Cok"));
    EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM User WHERE ID = 10"), 0);
    int id = 0;
    bool admin = false;
    // The password is typed with its original characters, so sign-in has to match it in the
    // cleaned form; if cleaning changed on one side only, these operators would be locked out.
    EXPECT_TRUE(bll.ValidateLogin(store.db(), u"amy", u"it's,50%|ok", id, admin, 0));
    EXPECT_TRUE(bll.ValidateLogin2(store.db(), u"amy", u"it's,50%|ok"));
    EXPECT_FALSE(bll.ValidateLogin2(store.db(), u"amy", u"old"));

    // An empty password is stored too.
    EXPECT_FALSE(bll.IsPwdEmpty(store.db(), u"amy"));
    EXPECT_TRUE(bll.ChangePassword(store.db(), u"amy", u""));
    EXPECT_TRUE(bll.IsPwdEmpty(store.db(), u"amy"));
    // A name without an operator also answers true, so the result alone does not prove that the
    // operator exists.
    EXPECT_TRUE(bll.IsPwdEmpty(store.db(), u"nobody"));
    EXPECT_FALSE(bll.ChangePassword(store.db(), u" ", u"x"));
}

TEST_P(LegacyUsers, AFailedSignInShowsTheErrorButNeverThePassword)
{
    AddOperator(10, u"amy", u"secret-1");
    // With the table renamed, each of the three calls below fails in its query and shows one box,
    // hence the three texts.
    store.Exec(u"ALTER TABLE User RENAME TO UserGone");
    int id = -1;
    bool admin = false;
    EXPECT_FALSE(bll.ValidateLogin(store.db(), u"amy", u"secret-1", id, admin, 0));
    EXPECT_FALSE(bll.ValidateLogin2(store.db(), u"amy", u"secret-1"));
    EXPECT_TRUE(bll.GetLocalUsers(store.db(), 1).eof());
    ASSERT_EQ(boxes.texts().size(), 3u);
    for (const CString& text : boxes.texts()) {
        EXPECT_GE(text.Find(u"User"), 0) << Narrow(text);
        EXPECT_LT(text.Find(u"secret"), 0) << Narrow(text);
    }
    for (const std::string& line : LogLines())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(id, -1);
}

// A clash answers -2 from AddUser and UpdateUserByID but plain false from ChangeUsername, and the
// counts show that both operators keep their names.
TEST_P(LegacyUsers, ATakenNameIsRefusedByEveryRename)
{
    AddOperator(10, u"amy", u"pw");
    AddOperator(11, u"bob", u"pw");
    EXPECT_EQ(bll.AddUser(store.db(), u"amy", u"x", u"女", u"1", u"a@b"), -2);
    EXPECT_EQ(bll.UpdateUserByID(store.db(), u"amy", 11), -2);
    EXPECT_FALSE(bll.ChangeUsername(store.db(), u"bob", u"amy"));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM User WHERE UserName = 'amy'"), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM User WHERE UserName = 'bob'"), 1);

    // The operator's own name is no clash.
    EXPECT_EQ(bll.UpdateUserByID(store.db(), u"amy", 10), 1);
    EXPECT_TRUE(bll.ChangeUsername(store.db(), u"amy", u"amy"));
    // Blanks around the old name do not matter: " bob" still finds operator 11.
    EXPECT_TRUE(bll.ChangeUsername(store.db(), u" bob", u"carl"));
    EXPECT_EQ(bll.GetUserNameByID(store.db(), 11), CString(u"carl"));
    EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM User WHERE ID = 11"), 0);
    EXPECT_FALSE(bll.ChangeUsername(store.db(), u"carl", u"  "));
    // Also when no operator had the old name.
    EXPECT_TRUE(bll.ChangeUsername(store.db(), u"nobody", u"dan"));
}

TEST_P(LegacyUsers, ANewOperatorHasTodayAndEmptyPersonalColumns)
{
    ASSERT_EQ(bll.AddUser(store.db(), u"eve", u"p'w", u"女", u"139", u"e@x.cn"), 1);
    const int id = bll.GetUserIDByName(store.db(), u"eve");
    ASSERT_GT(id, 0);
    CppSQLite3Query q = store.db().execQuery(u"SELECT * FROM User WHERE UserName = 'eve'");
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(CString(q.getStringField(u"CreateDate")), bll.CTime2CString(CTime::GetCurrentTime()));
    for (const char16_t* column : {u"Birthday", u"Emotion", u"HeadPic"})
        EXPECT_EQ(CString(q.getStringField(column)), CString()) << Narrow(column);
    EXPECT_EQ(CString(q.getStringField(u"Password")), CString(u"p*w"));
    EXPECT_EQ(CString(q.getStringField(u"Tel")), CString(u"139"));
    q.finalize();
    int signedIn = 0;
    bool admin = true;
    EXPECT_TRUE(bll.ValidateLogin(store.db(), u"eve", u"p'w", signedIn, admin, 0));
    EXPECT_EQ(signedIn, id);
    EXPECT_EQ(bll.GetUserIDByName(store.db(), u"nobody"), 0);
}

TEST_P(LegacyUsers, EnablingDisablingAndTheListOfOperatorsWhoMaySignIn)
{
    AddOperator(10, u"amy", u"a1");
    AddOperator(11, u"bob", u"b1", 1);
    AddOperator(12, u"cat", u"c1");
    ASSERT_EQ(bll.DisableUserByID(store.db(), 12, 1), 1);
    EXPECT_FALSE(bll.IsEnableUserItem(store.db(), u"cat"));
    EXPECT_FALSE(bll.IsEnableUserItem(store.db(), u"bob"));
    EXPECT_TRUE(bll.IsEnableUserItem(store.db(), u"amy"));
    EXPECT_FALSE(bll.IsEnableUserItem(store.db(), u"nobody"));

    EXPECT_TRUE(bll.EnableUserItem(store.db(), u"bob", true));
    EXPECT_FALSE(bll.EnableUserItem(store.db(), u"nobody", true));
    EXPECT_TRUE(bll.IsEnableUserItem(store.db(), u"bob"));
    // Packed again: 0 is IsDisable 0 with IsSend 0, so enabling also marks the row for sending.
    EXPECT_EQ(store.Scalar(u"SELECT IsDisable * 10 + IsSend FROM User WHERE ID = 11"), 0);

    store.Exec(u"UPDATE User SET IsRemPwd = 1 WHERE ID = 11");
    CStringArray entries;
    // A stale entry: the call must clear the array, or the list would hold four entries instead of
    // three.
    entries.Add(u"left over");
    bll.GetLocalUsers(store.db(), entries);
    std::vector<std::string> got;
    for (int i = 0; i < entries.GetSize(); ++i)
        got.push_back(Narrow(entries[i]));
    // The administrator of the built-in rows comes first.
    ASSERT_EQ(got.size(), 3u);
    // An entry is name, password and remember flag, parted by semicolons; the disabled cat is
    // missing, and bob's flag is the 1 set above.
    EXPECT_EQ(got[1], "amy;a1;0");
    EXPECT_EQ(got[2], "bob;b1;1");
    EXPECT_EQ(bll.GetLocalUsers(store.db(), 0).numFields(), bll.GetLocalUsers(store.db(), 1).numFields());
}

TEST_P(LegacyUsers, DeletesQueueTheUploadOnlyForRowsThatWent)
{
    AddOperator(10, u"amy", u"pw");
    AddOperator(20, u"twin", u"pw");
    AddOperator(21, u"twin", u"pw");
    const int queuedBefore = store.Scalar(u"SELECT COUNT(*) FROM UpLoadList");
    // No row goes, so nothing may be queued; otherwise an upload record would name an operator who
    // was not deleted.
    EXPECT_EQ(bll.DeleteUserByID(store.db(), 99), 0);
    EXPECT_FALSE(bll.DeleteUserItem(store.db(), u"nobody"));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList"), queuedBefore);

    EXPECT_EQ(bll.DeleteUserByID(store.db(), 10), 1);
    // Deleting by name takes both operators of that name, 20 and 21, and each gets its own queue
    // record.
    EXPECT_TRUE(bll.DeleteUserItem(store.db(), u"twin"));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM User WHERE ID IN (10, 20, 21)"), 0);
    // The comparison in the column list yields 1 when both dates are equal, and 19 is the length
    // of a date with time such as 2020-01-01 08:00:00. Sorting by RecID makes the result
    // independent of the order of the deletes.
    CppSQLite3Query q = store.db().execQuery(
        u"SELECT TableID, RecID, TableName, CreateDate = LastUpdateDate, length(CreateDate) FROM UpLoadList "
        u"ORDER BY RecID");
    std::vector<std::string> rows;
    for (; !q.eof(); q.nextRow())
        rows.push_back(Narrow(CString(q.getStringField(0)) + u" " + q.getStringField(1) + u" " + q.getStringField(2) +
                              u" " + q.getStringField(3) + u" " + q.getStringField(4)));
    EXPECT_EQ(rows, (std::vector<std::string>{"1 10 User 1 19", "1 20 User 1 19", "1 21 User 1 19"}));
}

// The delete and its queue record succeed or fail together: a deletion without the record would
// not be queued for upload, so the operator's row must survive a failed insert. The two methods
// report it differently, -1 by id and an exception by name.
TEST_P(LegacyUsers, ADeleteWhoseQueueRecordFailsKeepsTheOperator)
{
    AddOperator(10, u"amy", u"pw");
    AddOperator(11, u"bob", u"pw");
    store.FailNthWrite(u"UpLoadList", 1, WriteKind::Insert);
    EXPECT_EQ(bll.DeleteUserByID(store.db(), 10), -1);
    store.ClearPlantedFailures();
    store.FailNthWrite(u"UpLoadList", 1, WriteKind::Insert);
    EXPECT_THROW(bll.DeleteUserItem(store.db(), u"bob"), CppSQLite3Exception);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM User WHERE ID IN (10, 11)"), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM UpLoadList WHERE RecID IN (10, 11)"), 0);
}

TEST_P(LegacyUsers, TheAdministratorsPhoneAndFailuresOfTheUnguardedWriters)
{
    AddOperator(10, u"amy", u"pw");
    AddOperator(11, u"boss", u"pw", 0, 1);
    // Counted beforehand because the store brings an administrator of its own besides boss, and
    // the update reaches them all.
    const int admins = store.Scalar(u"SELECT COUNT(*) FROM User WHERE IsAdmin = 1");
    EXPECT_EQ(bll.UpdateAdminUserTel(store.db(), u"400-1"), admins);
    EXPECT_EQ(store.ScalarText(u"SELECT Tel FROM User WHERE ID = 11"), CString(u"400-1"));
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM User WHERE ID = 10 AND Tel = '400-1'"), 0);

    // From here on the table is missing, and the methods differ in what they hand back: -1, false
    // or an empty text.
    store.Exec(u"ALTER TABLE User RENAME TO UserGone");
    EXPECT_EQ(bll.AddUser(store.db(), u"x", u"p", u"", u"", u""), -1);
    EXPECT_EQ(bll.UpdateUserByID(store.db(), u"x", 10), -1);
    EXPECT_EQ(bll.DisableUserByID(store.db(), 10, 1), -1);
    EXPECT_EQ(bll.DeleteUserByID(store.db(), 10), -1);
    EXPECT_EQ(bll.UpdateAdminUserTel(store.db(), u"1"), -1);
    EXPECT_EQ(bll.GetUserNameByID(store.db(), 10), CString());
    EXPECT_FALSE(bll.ChangeUsername(store.db(), u"amy", u"x"));
    EXPECT_FALSE(bll.ChangePassword(store.db(), u"amy", u"x"));
    // These two let the exception out, so their callers have to catch it.
    EXPECT_THROW(bll.GetUserIDByName(store.db(), u"amy"), CppSQLite3Exception);
    EXPECT_THROW(bll.IsEnableUserItem(store.db(), u"amy"), CppSQLite3Exception);
    // No log line and no box: the return value or the exception is all a caller gets.
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(boxes.texts().empty());
}

// Once for every file of the suite.
INSTANTIATE_TEST_SUITE_P(Both, LegacyUsers, BothNumberColumns(), NumberColumnsName);

} // namespace
} // namespace oxa::test
