// The shop's safety account (QQ number, mail address) and the recall list.
#include "UsersRig.h"

namespace oxa::test {
namespace {

TEST_P(LegacyUsers, TheSafetyAccountIsNamedByNumberAddressOrMailbox)
{
    // The blanks around the address must be gone when it is read back below.
    bll.UpdateSafeEmail(store.db(), u" 12345@qq.com ");
    bll.UpdateSafeQQ(store.db(), u"67890");
    EXPECT_EQ(bll.GetSafeEmail(store.db()), CString(u"12345@qq.com"));
    EXPECT_EQ(bll.GetSafeQQ(store.db()), CString(u"67890"));
    struct Case {
        const char* settings;  // "\SysCfg\SysSetting.ini"; null: no file
        const char16_t* text;
        BOOL answer;
    } cases[] = {
        {nullptr, u"12345@qq.com", TRUE},
        {nullptr, u"67890", TRUE},
        {nullptr, u"12345", TRUE},
        {nullptr, u" 12345 ", TRUE},
        {nullptr, u"1234", FALSE},
        {nullptr, u"", FALSE},
        {nullptr, u"   ", FALSE},
        {"[AccountSafety]\nFreeMailDomain=example.cn\n", u"12345", FALSE},
        {"[AccountSafety]\nFreeMailDomain=example.cn\n", u"67890", TRUE},
        {"[AccountSafety]\nFreeMailDomain=\n", u"12345", FALSE},
        {"[AccountSafety]\nFreeMailDomain=qq.com\n", u"12345", TRUE},
    };
    for (const Case& c : cases) {
        // Each case writes its own settings, so the domain of one case cannot carry over into the
        // next.
        WriteSettings(c.settings ? c.settings : "");
        EXPECT_EQ(bll.ValidateSafeEmail(store.db(), c.text), c.answer) << (c.settings ? c.settings : "") << " "
                                                                      << Narrow(c.text);
    }
    // The domain counts only after the first character: an address that begins with it names no mailbox.
    WriteSettings("");
    bll.UpdateSafeEmail(store.db(), u"qq.com@x");
    EXPECT_FALSE(bll.ValidateSafeEmail(store.db(), u"qq.com"));
    EXPECT_EQ(store.Scalar(u"SELECT IsSend FROM SystemInfo"), 0);

    // A missing row is no error: the answers are empty or FALSE and nothing is logged. The missing
    // table in the last test is the logged case.
    store.Exec(u"DELETE FROM SystemInfo");
    EXPECT_FALSE(bll.ValidateSafeEmail(store.db(), u"67890"));
    EXPECT_EQ(bll.GetSafeQQ(store.db()), CString());
    EXPECT_TRUE(LogLines().empty());
}

TEST_P(LegacyUsers, TheRecallListNamesOperatorsButNoPassword)
{
    store.Exec(u"DELETE FROM User");
    AddOperator(10, u"amy", u"secret-a");
    AddOperator(11, u"bob", u"secret-b", 1);
    AddOperator(12, u"cat", u"secret-c");
    store.Exec(u"UPDATE User SET IsDelete = 1 WHERE ID = 12");
    AddOperator(13, u"dan", u"secret-d");
    // bob, added with the extra argument 1, and cat, marked deleted, are left out. Each remaining
    // name ends with a line break, the last one too.
    EXPECT_EQ(bll.GetUserPsw(store.db()), CString(u"amy\r\ndan\r\n"));
}

TEST_P(LegacyUsers, SafetyFailuresAreLoggedWithTheirNames)
{
    // With the table gone each account call must still return, with an empty text or FALSE, and
    // log one line.
    store.Exec(u"DROP TABLE SystemInfo");
    EXPECT_EQ(bll.GetSafeQQ(store.db()), CString());
    bll.UpdateSafeQQ(store.db(), u"1");
    EXPECT_EQ(bll.GetSafeEmail(store.db()), CString());
    bll.UpdateSafeEmail(store.db(), u"a@b");
    EXPECT_FALSE(bll.ValidateSafeEmail(store.db(), u"a@b"));
    store.Exec(u"DROP TABLE User");
    EXPECT_EQ(bll.GetUserPsw(store.db()), CString());
    const auto lines = LogLines();
    const char* names[] = {"GetSafeQQ Error:", "UpdateSafeQQ Error:", "GetSafeEmail Error:",
                           "UpdateSafeEmail Error:", "ValidateSafeEmail Error:", "GetUserPsw Error:"};
    // This has to stop the test on a mismatch, because the loop below indexes names by the number
    // of logged lines.
    ASSERT_EQ(lines.size(), std::size(names));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // rfind with position 0 can only match at the start, so the line must begin with the
        // method's name.
        EXPECT_EQ(lines[i].rfind(names[i], 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find("no such table"), std::string::npos) << lines[i];
    }
}

} // namespace
} // namespace oxa::test
