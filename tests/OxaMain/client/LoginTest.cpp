// Sign-in against the service, the remembered operators of UserInfo.ini and the
// per-user settings file.
#include "CoreTestSupport.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using oxa::test::ClientHarness;
using namespace oxa::test::core;

namespace {

// Built from the harness's own work folder, so the tests read and write the file the client uses
// there.
CString UserInfo(const ClientHarness& harness)
{
    return harness.WorkPath() + u"\\UserCfg\\UserInfo.ini";
}

// Returns nothing because ASSERT needs a void function. A failed write ends only this helper, and
// the calling test goes on.
void SetUserInfo(const ClientHarness& harness, const char16_t* key, const char16_t* value)
{
    ASSERT_TRUE(WritePrivateProfileString(u"UserInfo", key, value, UserInfo(harness)));
}

// Reads the stored text as it stands, past the client's own parsing. A missing key and an empty
// one both give an empty text.
CString GetUserInfo(const ClientHarness& harness, const char16_t* key)
{
    char16_t buffer[4096] = {};
    GetPrivateProfileString(u"UserInfo", key, u"", buffer, 4096, UserInfo(harness));
    return buffer;
}

// Gives what the client loads for a folder, each entry as name;password;flag.
std::vector<std::string> Remembered(const CString& folder)
{
    CMVGetJsonData data;
    CStringArray list;
    data.LoadRememberedLogin(list, folder);
    std::vector<std::string> entries;
    for (const CString& entry : list)
        entries.push_back(Utf8(entry));
    return entries;
}

} // namespace

TEST(Login, RightPasswordGivesTheSession)
{
    ClientHarness harness;
    CMVGetJsonData data;
    int id = 0;
    // Neither 0 nor 1, so the later check shows that the call wrote the flag.
    int admin = 7;
    CString sid;
    ASSERT_TRUE(data.Login(u"老板", u"", id, admin, nullptr, sid, 1));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(admin, 1);
    EXPECT_EQ(sid.GetLength(), 32);
    // The harness has a session too; a sign-in that handed out the same one would tie two users
    // together.
    EXPECT_NE(sid, harness.Main().GetSid()) << "every sign-in opens a session of its own";

    // The new session works for a command that needs one.
    Json::Value check;
    check["cmd"] = "kv.r";
    check["key"] = "cfg.IsUseCustPrice";
    check["sid"] = Utf8(sid);
    EXPECT_EQ(harness.Raw(check)["rst"].asInt(), 1);
}

TEST(Login, OrdinaryOperatorClearsTheAdministratorFlag)
{
    ClientHarness harness;
    CMVGetJsonData data;
    Json::Value added;
    ASSERT_TRUE(data.AddUser(u"收银员", added));
    int id = 0;
    // Set beforehand, so the 0 below can only come from the call clearing it.
    int admin = 1;
    CString sid;
    ASSERT_TRUE(data.Login(u"收银员", u"", id, admin, nullptr, sid, 1));
    EXPECT_EQ(id, added["id"].asInt());
    EXPECT_EQ(admin, 0);
}

TEST(Login, RefusalChangesNothingAndShowsABoxOnlyWithoutFlag)
{
    ClientHarness harness;
    // Drops whatever was collected before, so the later counts concern these two sign-ins alone.
    ClientHarness::TakeBoxes();
    CMVGetJsonData data;
    int id = 5;
    int admin = 5;
    CString sid = u"old";

    EXPECT_FALSE(data.Login(u"老板", u"wrong", id, admin, nullptr, sid, 1));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "\"$flag\" 1: the login screen reports";

    EXPECT_FALSE(data.Login(u"没有这个人", u"", id, admin, nullptr, sid, 0));
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "用户名或密码错误");

    // The values are checked after both refusals. A caller may therefore pass its live session
    // values and keep them when the sign-in fails.
    EXPECT_EQ(id, 5);
    EXPECT_EQ(admin, 5);
    EXPECT_EQ(sid, CString(u"old"));
}

TEST(RememberedLogin, LoadWalksTheListsInStep)
{
    // Names lead and the other two lists follow by position; where they run short the part stays
    // empty. With two names, one password and the flags 1,0, the second entry becomes name,
    // nothing, 0. A password that cannot be opened is left empty, while its flag and the entries
    // after it keep their places.
    struct Case {
        const char* name;
        const char16_t* names;
        const char16_t* passwords; // nullptr: no such key
        const char16_t* flags;
        std::vector<std::string> entries;
    } cases[] = {
        {"short password list", u"甲,乙", u"YWJj", u"1,0", {"甲;abc;1", "乙;;0"}},
        {"older form in code page 936", u"老板", u"w9zC6w==", u"1", {"老板;密码;1"}},
        {"protected entry that cannot be opened", u"甲,乙", u"dp1:AAAAAAAA,YWJj", u"1,1", {"甲;;1", "乙;abc;1"}},
        {"no password key, short flags", u"甲,乙,丙", nullptr, u"1", {"甲;;1", "乙;;", "丙;;"}},
        {"empty entries kept in place", u"甲,乙", u",YWJj", u",1", {"甲;;", "乙;abc;1"}},
    };
    for (const Case& c : cases) {
        // A new harness for each case, so a key written by an earlier case cannot show up in the
        // one where the password key is missing.
        ClientHarness harness(NoService());
        SetUserInfo(harness, u"UserName", c.names);
        if (c.passwords)
            SetUserInfo(harness, u"Password", c.passwords);
        SetUserInfo(harness, u"IsRemberPsw", c.flags);
        EXPECT_EQ(Remembered(harness.WorkPath()), c.entries) << c.name;
    }
}

TEST(RememberedLogin, LoadAppendsAndIgnoresMissingFiles)
{
    ClientHarness harness(NoService());
    CMVGetJsonData data;
    CStringArray list;
    // Stands for entries the caller already has; loading must add behind them and not clear the
    // list.
    list.Add(u"earlier");
    data.LoadRememberedLogin(list, harness.WorkPath());
    data.LoadRememberedLogin(list, u"");
    ASSERT_EQ(list.GetSize(), 1) << "a missing file loads nothing, not one empty name";
    EXPECT_EQ(list.GetAt(0), CString(u"earlier"));

    SetUserInfo(harness, u"UserName", u"甲");
    data.LoadRememberedLogin(list, harness.WorkPath());
    ASSERT_EQ(list.GetSize(), 2);
    // With only the name key present, both separators are still there, so an entry can be split
    // the same way in each case.
    EXPECT_EQ(list.GetAt(1), CString(u"甲;;"));
}

// The password is chosen to hold a comma, which separates entries in the file, and a semicolon,
// which separates the parts of a loaded entry. It must survive both.
TEST(RememberedLogin, SavedPasswordIsProtectedAndReadsBack)
{
    ClientHarness harness(NoService());
    SetUserInfo(harness, u"UserName", u"老板,收银员");
    SetUserInfo(harness, u"Password", u"YWJj,");
    SetUserInfo(harness, u"IsRemberPsw", u"1,0");

    CMVGetJsonData data;
    // Password and flag are saved by separate calls, each rewriting the list of one key.
    ASSERT_TRUE(data.SaveRememberedLogin(u"收银员", u"", u"Password", u"秘,密;1", harness.WorkPath()));
    ASSERT_TRUE(data.SaveRememberedLogin(u"收银员", u"", u"IsRemberPsw", u"1", harness.WorkPath()));

    const std::string stored = Utf8(GetUserInfo(harness, u"Password"));
    // A position of 0 means that the text starts so: the first entry is left in its older form and
    // only the second, saved one bears the dp1: mark.
    EXPECT_EQ(stored.rfind("YWJj,dp1:", 0), 0u) << "the first operator's entry stays: " << stored;
    EXPECT_EQ(stored.find("秘"), std::string::npos) << "never in clear";
    EXPECT_EQ(Utf8(GetUserInfo(harness, u"IsRemberPsw")), "1,1");
    // The loaded entry is not escaped, so its last part is the flag and everything between the
    // first and the last semicolon is the password.
    EXPECT_EQ(Remembered(harness.WorkPath()), (std::vector<std::string>{"老板;abc;1", "收银员;秘,密;1;1"}));
}

// A save brings the key's list to the length of the name list, three here. With 1 stored and the
// second name set to 1 the result is 1,1 and an empty third entry; five stored values are cut to
// three.
TEST(RememberedLogin, SaveKeepsOneEntryPerName)
{
    struct Case {
        const char* name;
        const char16_t* before; // the key's list before
        const char16_t* user;
        const char16_t* value;
        const char* after;
    } cases[] = {
        {"second replaced", u"1,0,1", u"乙", u"1", "1,1,1"},
        {"short list padded", u"1", u"乙", u"1", "1,1,"},
        {"long list cut", u"1,0,1,1,1", u"甲", u"0", "0,0,1"},
        {"unknown name changes no entry", u"1,0,1", u"丁", u"0", "1,0,1"},
        {"empty value writes an empty entry", u"1,0,1", u"丙", u"", "1,0,"},
    };
    for (const Case& c : cases) {
        ClientHarness harness(NoService());
        SetUserInfo(harness, u"UserName", u"甲,乙,丙");
        SetUserInfo(harness, u"IsRemberPsw", c.before);
        CMVGetJsonData data;
        // An unknown name also returns true: it is no error, and the stored list stays as it was.
        EXPECT_TRUE(data.SaveRememberedLogin(c.user, u"", u"IsRemberPsw", c.value, harness.WorkPath())) << c.name;
        EXPECT_EQ(Utf8(GetUserInfo(harness, u"IsRemberPsw")), c.after) << c.name;
    }
}

TEST(RememberedLogin, EmptyPasswordAndEmptyFolder)
{
    ClientHarness harness(NoService());
    SetUserInfo(harness, u"UserName", u"甲,乙");
    SetUserInfo(harness, u"Password", u"YWJj,YWJj");
    CMVGetJsonData data;
    ASSERT_TRUE(data.SaveRememberedLogin(u"乙", u"", u"Password", u"", harness.WorkPath()));
    // An empty password is stored as an empty entry without the dp1: mark, and the comma stays so
    // that the position of the first one is kept.
    EXPECT_EQ(Utf8(GetUserInfo(harness, u"Password")), "YWJj,");
    EXPECT_TRUE(data.SaveRememberedLogin(u"甲", u"", u"Password", u"x", u""));
    EXPECT_EQ(Utf8(GetUserInfo(harness, u"Password")), "YWJj,") << "nothing written without a folder";
}

// Each save reads the whole password list and writes it back longer. If the list were cut short at
// any point, entries would be lost or could no longer be opened, which the last ones would show.
TEST(RememberedLogin, ManyProtectedEntriesSurviveASave)
{
    ClientHarness harness(NoService());
    CString names;
    for (int i = 0; i < 30; ++i) {
        CString name;
        name.Format(u"操作员%d", i);
        names += (i ? u"," : u"") + name;
    }
    SetUserInfo(harness, u"UserName", names);
    CMVGetJsonData data;
    for (int i = 0; i < 30; ++i) {
        CString name, pwd;
        name.Format(u"操作员%d", i);
        pwd.Format(u"密码%d", i);
        ASSERT_TRUE(data.SaveRememberedLogin(name, u"", u"Password", pwd, harness.WorkPath()));
    }
    const auto entries = Remembered(harness.WorkPath());
    ASSERT_EQ(entries.size(), 30u);
    // The entry ends in a semicolon because no flag was ever saved for these names.
    EXPECT_EQ(entries.front(), "操作员0;密码0;");
    EXPECT_EQ(entries.back(), "操作员29;密码29;");
}

TEST(WriteSysSetting, WritesThePerUserSettingsFile)
{
    ClientHarness harness(NoService());
    CMVGetJsonData data;
    ASSERT_TRUE(data.WriteSysSetting(u"LastPage", u"销售单"));
    char16_t buffer[64] = {};
    // Read straight from the file under the global work folder, to prove where the setting went.
    GetPrivateProfileString(u"SysSetting", u"LastPage", u"", buffer, 64, g_strWorkPath + u"\\UserCfg\\SysSetting.ini");
    EXPECT_EQ(Utf8(buffer), "销售单");

    // With the file made read-only the write must fail. The caller learns it from the return value
    // alone, as no box may appear.
    std::filesystem::permissions(std::filesystem::path(harness.NativeWorkPath()) / "UserCfg" / "SysSetting.ini",
                                 std::filesystem::perms::owner_read);
    EXPECT_FALSE(data.WriteSysSetting(u"LastPage", u"进货单"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}
