// The password check of the settings screens: the service compares, the client
// never reads a password back.
#include "client/MVGetJsonData.h"

#include "ClientHarness.h"

#include <gtest/gtest.h>

using oxa::test::ClientHarness;

// Tries one right password and several near misses, by text and by operator, against a user whose
// password was just set.
TEST(CheckPassword, OnlyTheServiceConfirmedPasswordPasses)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.AddUser(u"收银员", reply));
    ASSERT_TRUE(data.SetUserPassword(u"收银员", u"密码123"));
    // Clears whatever the preparation showed, so the final check speaks for the password checks
    // alone.
    ClientHarness::TakeBoxes();

    EXPECT_TRUE(data.CheckPassword(u"收银员", u"密码123"));
    EXPECT_FALSE(data.CheckPassword(u"收银员", u" 密码123 ")) << "a password is asked as typed";
    EXPECT_FALSE(data.CheckPassword(u"收银员", u"密码12"));
    EXPECT_FALSE(data.CheckPassword(u"收银员", u"")) << "empty is never a password here";
    EXPECT_FALSE(data.CheckPassword(u"老板", u"密码123")) << "another operator's password";
    EXPECT_FALSE(data.CheckPassword(u"没有这个人", u"密码123"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "a wrong password is the screen's message";
}

// CleanInputText would turn the percent sign and the comma into their full-width forms. A password
// must bypass that both when it is set and when it is checked, or the two would stop matching.
TEST(CheckPassword, SignsAndCommasMatchAsTheyWereSet)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.AddUser(u"收银员", reply));
    ASSERT_TRUE(data.SetUserPassword(u"收银员", u"a%b,c"));
    ClientHarness::TakeBoxes();

    EXPECT_TRUE(data.CheckPassword(u"收银员", u"a%b,c"));
    EXPECT_FALSE(data.CheckPassword(u"收银员", u"a％b，c")) << "the cleaned form is another password";
}

// A user just added has no password, and then the empty text passes; in the first test it fails
// because a password was set. The optional third argument receives the reason for a refusal.
TEST(CheckPassword, AnEmptyPasswordIsTheServicesQuestionAndARefusalCarriesItsReason)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value reply;
    ASSERT_TRUE(data.AddUser(u"无密码", reply));
    ClientHarness::TakeBoxes();

    EXPECT_TRUE(data.CheckPassword(u"无密码", u"")) << "an operator without a password";
    CString refusal;
    EXPECT_FALSE(data.CheckPassword(u"无密码", u"x", &refusal));
    EXPECT_EQ(refusal, u"密码错误");
    // Repeated wrong tries: the service's pause, in its own words.
    for (int i = 0; i < 12 && refusal.Find(u"秒后再试") < 0; ++i)
        data.CheckPassword(u"无密码", u"x", &refusal);
    // The loop gives up after 12 tries. Find returns -1 while the text is absent, so a pause that
    // did not come fails here.
    EXPECT_GE(refusal.Find(u"秒后再试"), 0);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}
