// The operators of an old ledger: written at once on the store's copy (never
// the store), the first of a name kept, their rights through the list, the
// names kept for "UserInfo.ini", and no password anywhere but the copy.
#include "ConversionRig.h"
#include "LogCapture.h"

#include "client/MVGetJsonData.h"
#include "maintenance/OldDataText.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Beside the preset administrator 1 "admin": a second administrator with a
// password, a stopped clerk, a second row of the administrator's name.
void AddOperators(OlderLayoutStore& ledger)
{
    ledger.Exec(u"INSERT INTO \"User\"(ID, UserName, Password, Tel, Email, IsDisable, IsAdmin) VALUES"
                u" (2, '经理', 'Secret-77', '13800000000', 'a@b.c', 0, 1),"
                u" (3, '店员''甲', '', '', '', 1, 0),"
                u" (4, '经理', 'other-pw', '', '', 0, 0)");
    ledger.Exec(u"INSERT INTO UserResource(UserName, ResCode) VALUES"
                u" ('2', '0100'), ('2', '0300'), ('2', '0301'), ('4', '0900')");
}

TEST(OldDataConvert, UsersReplaceTheCopysOperatorsAndKeepTheFirstOfAName)
{
    ConversionRig rig;
    AddOperators(rig.Ledger());
    COXAUpdateDlg& conversion = rig.Conversion();
    LogCapture log;
    ASSERT_TRUE(conversion.ImportUsers(rig.Old(), rig.List()));

    // At once on the copy: the cleared store's 老板 is gone, the old operators are there.
    const CString boss = olddata::Digest(u"老板");
    EXPECT_EQ(U8(rig.CopyRows(u"SELECT id, usr, pwd, is_mgr, contact, mail, is_stop, sync_g FROM users ORDER BY id")),
              U8(u"1|admin||1|||0|" + boss + u"\n"
                 u"2|经理|Secret-77|1|13800000000|a@b.c|0|" + boss + u"\n"
                 u"3|店员'甲||0|||1|" + olddata::Digest(u"店员'甲")));
    const CString today = olddata::TodayStamp();
    EXPECT_EQ(rig.CopyScalar(u"SELECT COUNT(*) FROM users WHERE create_at='" + today + u"' AND revise_at='" + today
                             + u"'"),
              3);
    EXPECT_TRUE(conversion.m_bHasConvertedUsers);
    EXPECT_EQ(U8(conversion.m_strConvertedUserNames), "admin,经理,店员'甲");

    // The rights come with the list: only operator 2 has rows among those written.
    ASSERT_EQ(rig.List().GetSize(), 1);
    EXPECT_EQ(U8(rig.List()[0]), "update users set auth='0100,0300,0301' where id=2");
    ASSERT_EQ(U8(rig.RunList()), "");
    EXPECT_EQ(U8(rig.CopyRows(u"SELECT id, auth FROM users ORDER BY id")), "1|\n2|0100,0300,0301\n3|");

    // The store itself still has its own operator and none of the old ones.
    int found = -1;
    ASSERT_TRUE(CMVGetJsonData().CheckUserName(found, u"老板"));
    EXPECT_EQ(found, 1);
    ASSERT_TRUE(CMVGetJsonData().CheckUserName(found, u"经理"));
    EXPECT_EQ(found, 0);
    EXPECT_EQ(log.All().find("Secret-77"), std::string::npos) << log.All();
}

TEST(OldDataConvert, UsersOfAnEmptyOldTableLeaveTheCopyAsItIs)
{
    ConversionRig rig(Presets::None);
    COXAUpdateDlg& conversion = rig.Conversion();
    ASSERT_TRUE(conversion.ImportUsers(rig.Old(), rig.List()));
    EXPECT_EQ(rig.List().GetSize(), 0);
    EXPECT_EQ(U8(rig.CopyRows(u"SELECT id, usr FROM users")), "1|老板");
    EXPECT_FALSE(conversion.m_bHasConvertedUsers);
    EXPECT_TRUE(conversion.m_strConvertedUserNames.IsEmpty());
}

// A write on the copy that fails ends the step; its message names the table, not
// the operator's values (the password among them).
TEST(OldDataConvert, UsersFailingOnTheCopyShowNoPassword)
{
    ConversionRig rig;
    AddOperators(rig.Ledger());
    ASSERT_TRUE(rig.Store().Exec(u"CREATE TRIGGER planted BEFORE INSERT ON users WHEN NEW.id = 2"
                                 u" BEGIN SELECT RAISE(ABORT, 'planted failure'); END"));
    EXPECT_FALSE(rig.Conversion().ImportUsers(rig.Old(), rig.List()));
    const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find(u"users"), -1) << U8(boxes[0].text);
    EXPECT_NE(boxes[0].text.Find(u"planted failure"), -1) << U8(boxes[0].text);
    EXPECT_EQ(boxes[0].text.Find(u"Secret-77"), -1) << U8(boxes[0].text);
    EXPECT_EQ(rig.List().GetSize(), 0);
}

// The service hashes the clear passwords of the copy it takes over: the
// converted operators sign in with their old passwords, and only with them.
TEST(OldDataConvert, UsersSignInWithTheirOldPasswordsOnceTheCopyIsHandedOver)
{
    ConversionRig rig;
    AddOperators(rig.Ledger());
    ASSERT_TRUE(rig.Conversion().ImportUsers(rig.Old(), rig.List()));
    ASSERT_EQ(U8(rig.RunList()), "");
    rig.Store().Close();
    Json::Value reply;
    ASSERT_TRUE(CMVGetJsonData().CopyBackupForRestore(rig.CopyPath(), reply)) << reply.toStyledString();

    EXPECT_TRUE(rig.Harness().SignIn(u"经理", u"Secret-77"));
    EXPECT_FALSE(rig.Harness().SignIn(u"经理", u"other-pw"));
    EXPECT_TRUE(rig.Harness().SignIn(u"admin", u""));
    EXPECT_FALSE(rig.Harness().SignIn(u"老板", u""));
    ClientHarness::TakeBoxes();
}

} // namespace
} // namespace oxa::test
