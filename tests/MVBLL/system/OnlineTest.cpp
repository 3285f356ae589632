// Online accounts, app version, SMS signature and templates and the cloud-disk
// account on older-layout files.
#include "SettingsRig.h"

#include <MVBLL/SysBLL.h>

#include <LogCapture.h>
#include <OlderLayoutStore.h>

#include <gtest/gtest.h>

namespace {

using oxa::test::LogCapture;
using oxa::test::OlderLayoutStore;
using oxa::test::WriteKind;
using settingsrig::Column;
using settingsrig::Utf8;

// The two saves share only the operator name 王; account, password and operator id all differ. The
// one row is still rewritten instead of a second being added, and it keeps operator id 2 although
// the second call passes 9.
TEST(LegacyOnline, AnOperatorsAccountIsRewrittenInPlaceKeepingItsCreationDate)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM OnlineUser");
    CSysBLL bll;
    CString error;
    EXPECT_EQ(bll.SaveOnlineUser(store.db(), u"acc", u"first", u"a@b", u"N1", u"2", u"王", error), 1);
    // Both dates are set back to one fixed moment, so a rewrite shows at once: CreateDate must
    // still hold the old text afterwards and LastUpdateDate must not.
    store.Exec(u"UPDATE OnlineUser SET CreateDate = '2020-01-01 08:00:00', LastUpdateDate = '2020-01-01 08:00:00'");
    EXPECT_EQ(bll.SaveOnlineUser(store.db(), u"acc2", u"it's second", u"c@d", u"N2", u"9", u"王", error), 1);
    CppSQLite3Query row = store.db().execQuery(u"SELECT * FROM OnlineUser");
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(Utf8(row.getStringField(u"Password")), "it's second");
    EXPECT_EQ(Utf8(row.getStringField(u"UserName")), "acc2");
    EXPECT_EQ(Utf8(row.getStringField(u"LocUserID")), "2") << "the operator id stays";
    EXPECT_EQ(Utf8(row.getStringField(u"CreateDate")), "2020-01-01 08:00:00");
    EXPECT_NE(Utf8(row.getStringField(u"LastUpdateDate")), "2020-01-01 08:00:00");
    row.nextRow();
    EXPECT_TRUE(row.eof());
    EXPECT_TRUE(error.IsEmpty());
}

// The choice between insert and update looks for an enabled row, but the update itself takes
// disabled ones along. One disabled row leads to an insert (answer 1, two rows); the next call
// finds the new enabled row and rewrites both (answer 2).
TEST(LegacyOnline, ADisabledRowGetsASecondRowAndLaterCallsRewriteBoth)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM OnlineUser;"
               u"INSERT INTO OnlineUser(UserName, Password, LocUserID, LocUserName, IsDisable) "
               u"VALUES ('old', 'p0', '2', '王', 1)");
    CSysBLL bll;
    CString error;
    EXPECT_EQ(bll.isRegisterBondLocal(store.db(), u"2"), 0);
    EXPECT_EQ(bll.SaveOnlineUser(store.db(), u"acc", u"p1", u"", u"", u"2", u"王", error), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OnlineUser"), 2);
    EXPECT_EQ(bll.isRegisterBondLocal(store.db(), u"2"), 1);
    EXPECT_EQ(Column(bll.GetOnlineLocUser(store.db(), u"2"), u"Password"), std::vector<std::string>{"p1"});
    EXPECT_EQ(bll.SaveOnlineUser(store.db(), u"acc", u"p2", u"", u"", u"2", u"王", error), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OnlineUser WHERE Password = 'p2'"), 2);
    EXPECT_TRUE(bll.GetOnlineLocUser(store.db(), u"3").eof());
}

// The rule of the operators' accounts holds for the shop's table too: a disabled row does not
// prevent the insert, and once an enabled row exists a save rewrites both rows, so the second call
// answers 2.
TEST(LegacyOnline, TheShopsAccountIsInsertedOnlyWithoutAnEnabledRow)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM OnlineUser1;"
               u"INSERT INTO OnlineUser1(UserName, Password, IsDisable) VALUES ('gone', 'x', 1)");
    CSysBLL bll;
    CString error;
    EXPECT_EQ(bll.isRegister(store.db()), 0);
    EXPECT_EQ(bll.SaveOnlineUser2(store.db(), u"shop", u"p1", u"m", u"N", error), 1);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OnlineUser1"), 2);
    EXPECT_EQ(bll.isRegister(store.db()), 1);
    EXPECT_EQ(Column(bll.GetOnlineUser(store.db()), u"UserName"), std::vector<std::string>{"shop"});
    EXPECT_EQ(bll.SaveOnlineUser2(store.db(), u"shop2", u"p2", u"m2", u"N2", error), 2);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OnlineUser1 WHERE UserName = 'shop2' AND Password = 'p2'"), 2);

    // An enabled row without a name is no registration.
    store.Exec(u"DELETE FROM OnlineUser1; INSERT INTO OnlineUser1(UserName, IsDisable) VALUES ('', 0)");
    EXPECT_EQ(bll.isRegister(store.db()), 0);
    // The lookup and the check must agree on this, or callers would be given an account that
    // isRegister denies.
    EXPECT_TRUE(bll.GetOnlineUser(store.db()).eof());
}

TEST(LegacyOnline, AFailedAccountWriteAnswersMinusOneWithTheMessageAndNoPassword)
{
    OlderLayoutStore store;
    store.Exec(u"DELETE FROM OnlineUser; DELETE FROM OnlineUser1");
    // Planted after the clearing deletes, so the first write each table sees is the one made by
    // the save.
    store.FailNthWrite(u"OnlineUser", 1);
    store.FailNthWrite(u"OnlineUser1", 1);
    LogCapture log;
    CSysBLL bll;
    CString error;
    EXPECT_EQ(bll.SaveOnlineUser(store.db(), u"acc", u"secret-1", u"", u"", u"2", u"王", error), -1);
    EXPECT_NE(Utf8(error).find("planted failure"), std::string::npos) << Utf8(error);
    CString shopError;
    EXPECT_EQ(bll.SaveOnlineUser2(store.db(), u"shop", u"secret-2", u"", u"", shopError), -1);
    EXPECT_NE(Utf8(shopError).find("planted failure"), std::string::npos);
    EXPECT_EQ(store.Scalar(u"SELECT COUNT(*) FROM OnlineUser") + store.Scalar(u"SELECT COUNT(*) FROM OnlineUser1"), 0);
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << "only the operator's account logs";
    EXPECT_NE(lines[0].find("planted failure"), std::string::npos);
    // Both passwords start with "secret", so one search of the log covers the two calls.
    EXPECT_EQ(log.All().find("secret"), std::string::npos);
}

TEST(LegacyOnline, SingleValuesOfTheSystemRow)
{
    OlderLayoutStore store;
    store.Exec(u"UPDATE SystemInfo SET CompanyName = '小店', Field4 = '', Field5 = NULL, Version = '3.1'");
    CSysBLL bll;
    EXPECT_EQ(Utf8(bll.GetSMSSign(store.db())), "小店") << "the shop's name stands in";
    // Blanks at both ends go and the quote becomes *, as the next read shows; once a signature is
    // stored, the shop's name no longer stands in.
    bll.SaveSMSSign(store.db(), u" 【小店'】 ");
    EXPECT_EQ(Utf8(bll.GetSMSSign(store.db())), "【小店*】");
    EXPECT_EQ(Utf8(bll.GetSuxiaAccount(store.db())), "");
    bll.SaveSuxiaAccount(store.db(), u"disk|1");
    EXPECT_EQ(Utf8(bll.GetSuxiaAccount(store.db())), "disk｜1");
    EXPECT_EQ(Utf8(bll.GetAppVersion(store.db())), "3.1");
    EXPECT_EQ(bll.SaveNewAppVersion(store.db(), u"3.2"), 1);
    EXPECT_EQ(Utf8(bll.GetAppVersion(store.db())), "3.2");

    store.Exec(u"DELETE FROM SystemInfo");
    // With no row the version falls back to a fixed text, while the signature has no shop name
    // left to fall back on.
    EXPECT_EQ(Utf8(bll.GetAppVersion(store.db())), "1.0.0.1");
    EXPECT_EQ(Utf8(bll.GetSMSSign(store.db())), "");
    // Only an existing row is updated: the answer is the number of rows changed, and none is
    // created.
    EXPECT_EQ(bll.SaveNewAppVersion(store.db(), u"3.3"), 0);

    // These swallow every failure.
    store.Exec(u"DROP TABLE SystemInfo");
    EXPECT_NO_THROW(bll.SaveSMSSign(store.db(), u"x"));
    EXPECT_NO_THROW(bll.SaveSuxiaAccount(store.db(), u"x"));
    EXPECT_EQ(Utf8(bll.GetSMSSign(store.db())), "");
    EXPECT_EQ(Utf8(bll.GetSuxiaAccount(store.db())), "");
}

TEST(LegacyOnline, SmsTemplatesByTitle)
{
    OlderLayoutStore store;
    // Inserted out of order, so the expected a, b, c cannot be the insertion order.
    store.Exec(u"DELETE FROM SMSTemplet; INSERT INTO SMSTemplet(tittle) VALUES ('b'), ('a'), ('c')");
    CSysBLL bll;
    // The number passed does not narrow the list: 7 still gives all three titles.
    EXPECT_EQ(Column(bll.GetSMSTempletInfo(store.db(), 7), u"tittle"), (std::vector<std::string>{"a", "b", "c"}));
    store.Exec(u"DROP TABLE SMSTemplet");
    LogCapture log;
    // The failure comes back as a query without rows plus one log line, not as an exception, so a
    // loop over the result simply ends at once.
    EXPECT_TRUE(bll.GetSMSTempletInfo(store.db(), 0).eof());
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("GetSMSTempletInfo(): 异常."), std::string::npos);
}

} // namespace
