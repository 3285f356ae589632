// The main window's small services: one stored key, the bound network account,
// the owner's contact, the enciphered value of the online account, the
// backslash list and the busy mark.
#include "ClientHarness.h"
#include "ShellTestSupport.h"
#include "StandInService.h"

#include "client/JsonAccess.h"

#include <platform/CodePage.h>
#include <platform/Profile.h>
#include <platform/Sync.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {
namespace {

// For tests that need the work folder and its settings but no running service.
ClientHarness::Options Offline()
{
    ClientHarness::Options options;
    options.start = false;
    return options;
}

// Names the same file as WriteSettingsFile does, but with backslashes for the profile functions;
// the stream there needs the native path.
CString SettingsFile(const ClientHarness& harness)
{
    return harness.WorkPath() + u"\\SysCfg\\SysSetting.ini";
}

// Replaces the whole file. The stream is a temporary, so it is closed and its text written out by
// the end of the statement, before a caller reads the settings.
void WriteSettingsFile(const ClientHarness& harness, const std::string& lines)
{
    std::ofstream(std::filesystem::path(harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini") << lines;
}

// ---- GetKvValue, GetNetId, GetOwnerContact ----

TEST(GetKvValueTest, AnswersTheStoredValueOrEmpty)
{
    ClientHarness harness;
    // The value is stored by a raw request, so the reading method is tested apart from any writing
    // method. Its quotes have to survive the trip through JSON.
    Json::Value write;
    write["cmd"] = "kv.w";
    write["key"] = "memo.标题";
    write["val"] = "店铺\"备忘\"";
    ASSERT_EQ(harness.Raw(write)["rst"].asInt(), 1);

    EXPECT_EQ(harness.Main().GetKvValue(u"memo.标题"), CString(u"店铺\"备忘\""));
    EXPECT_EQ(harness.Main().GetKvValue(u"no.such.key"), CString());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(GetKvValueTest, EmptyKeySendsNothing)
{
    // With no service running, any request would make the transport start one.
    ClientHarness harness(Offline());

    EXPECT_EQ(harness.Main().GetKvValue(CString()), CString());
    // A process id of zero shows that no service was started, so the empty answer was given
    // without a request.
    EXPECT_EQ(harness.ServicePid(), 0u);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(GetNetIdTest, AnswersTheBoundAccount)
{
    ClientHarness harness;
    EXPECT_EQ(harness.Main().GetNetId(), CString());  // this store is bound to none

    StandInService standIn(200, R"({"rst":1,"netid":"N-20481"})");
    standIn.PointClientHere();
    EXPECT_EQ(harness.Main().GetNetId(), CString(u"N-20481"));
    const Json::Value sent = standIn.LastRequest();
    EXPECT_EQ(sent["cmd"].asString(), "sync.netid.r");
    EXPECT_EQ(sent["$flag"].asInt(), 0);
    EXPECT_EQ(sent["sid"].asString(), Utf8(harness.Main().GetSid()));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST(GetNetIdTest, FailureIsShownAndAnswersEmpty)
{
    ClientHarness harness;
    // A failing reply with a message: the caller gets an empty account, and the service's text
    // must reach the operator once and unchanged.
    StandInService standIn(200, R"({"rst":-1,"msg":"云同步服务不可用"})");
    standIn.PointClientHere();

    EXPECT_EQ(harness.Main().GetNetId(), CString());
    const auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"云同步服务不可用"));
}

TEST(GetOwnerContactTest, AnswersOperatorOnesContact)
{
    ClientHarness harness;
    Json::Value write;
    write["cmd"] = "user.u2";
    // The contact is stored for id 1, the operator whose contact the method is expected to read.
    write["id"] = 1;
    write["contact"] = "13800138000";
    ASSERT_EQ(harness.Raw(write)["rst"].asInt(), 1);

    EXPECT_EQ(harness.Main().GetOwnerContact(), CString(u"13800138000"));
}

TEST(GetOwnerContactTest, ExpiredSessionAnswersEmptyWithoutAMessage)
{
    // The text road signs in again for nobody.
    ClientHarness harness;
    // Puts a session id in place that the service did not give out, so the next request is
    // refused.
    harness.Main().SetSid(u"0123456789abcdef0123456789abcdef");

    EXPECT_EQ(harness.Main().GetOwnerContact(), CString());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// ---- SaveEncryptedKv ----

CString StoredValue(const ClientHarness& harness, const CString& key)
{
    // Reads back through a raw request. When the reply has no val, the JSON null turns into an
    // empty text, so empty here means that nothing is stored under the key.
    Json::Value read;
    read["cmd"] = "kv.r";
    read["key"] = Utf8(key);
    return CString(platform::Utf8ToWide(harness.Raw(read)["val"].asString()));
}

TEST(SaveEncryptedKvTest, StoresTheEncipheredValueUnderTheCloudAccount)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    // Quotes and backslashes in the account and the value cannot break the request.
    main.m_strCloudAccount = u"云\"账号\\1";
    // The value is itself JSON with escaped quotes inside, so it needs careful quoting when it is
    // put into another request.
    const CString value = u"{\"apps\":\"记账,\\\"短信\\\"\"}";

    ASSERT_TRUE(main.SaveEncryptedKv(value));
    const CString stored = StoredValue(harness, main.m_strCloudAccount);
    EXPECT_FALSE(stored.IsEmpty());
    EXPECT_EQ(stored.Find(u"记账"), -1);
    // Deciphering gives the original back only if the key and the vector used here, in this order,
    // are the ones the saving took. They apply when this test writes neither AesKey nor AesIv.
    EXPECT_EQ(main.m_wts.AESDecryption(stored, u"PRQ47WNA-5803-LT", u"7f3a52d8-c0e4-93"), value);
}

TEST(SaveEncryptedKvTest, KeyAndVectorComeFromTheSettings)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    // Written when the main window already exists, so the two settings have to be read at the time
    // of saving. Both are 16 characters long.
    WritePrivateProfileString(u"SysSetting", u"AesKey", u"0123456789abcdef", SettingsFile(harness));
    WritePrivateProfileString(u"SysSetting", u"AesIv", u"fedcba9876543210", SettingsFile(harness));
    main.m_strCloudAccount = u"mv_user";

    ASSERT_TRUE(main.SaveEncryptedKv(u"服务清单"));
    const CString stored = StoredValue(harness, u"mv_user");
    EXPECT_EQ(main.m_wts.AESDecryption(stored, u"0123456789abcdef", u"fedcba9876543210"), CString(u"服务清单"));
}

TEST(SaveEncryptedKvTest, KeyTheCipherRefusesStoresNothing)
{
    ClientHarness harness;
    CMVMainDlg& main = harness.Main();
    // Thirty characters fit no AES key length, which is 16, 24 or 32 bytes. The refusal must come
    // before the request, so that no empty or plain value is stored under the account.
    WritePrivateProfileString(u"SysSetting", u"AesKey", u"a key much longer than sixteen", SettingsFile(harness));
    main.m_strCloudAccount = u"mv_user";

    EXPECT_FALSE(main.SaveEncryptedKv(u"服务清单"));
    EXPECT_EQ(StoredValue(harness, u"mv_user"), CString());
}

TEST(SaveEncryptedKvTest, NoCloudAccountIsRefusedWithoutAMessage)
{
    ClientHarness harness;

    // The account serves as the key of the stored value, and here it was never set, so there is
    // nothing to store under.
    EXPECT_FALSE(harness.Main().SaveEncryptedKv(u"服务清单"));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

// ---- LoadBackslashCharList ----

// The harness loads the list as the start-up does; these tests start from a window that has not.
CMVMainDlg& NotYetLoaded(ClientHarness& harness)
{
    // Loading leaves a filled list alone, so without emptying it first the tests would see the
    // list the harness loaded.
    harness.Main().m_arrBackslashChars.RemoveAll();
    return harness.Main();
}

TEST(BackslashListTest, BuiltInListHoldsTheNinetyOneCharacters)
{
    ClientHarness harness(Offline());
    CMVMainDlg& main = NotYetLoaded(harness);

    main.LoadBackslashCharList();
    ASSERT_EQ(main.m_arrBackslashChars.GetSize(), 91);
    // The first, one inner and the last entry pin the order as well as the count.
    EXPECT_EQ(main.m_arrBackslashChars[0], CString(u"礬"));
    EXPECT_EQ(main.m_arrBackslashChars[61], CString(u"衆"));
    EXPECT_EQ(main.m_arrBackslashChars[90], CString(u"齖"));
    // Each entry is one character whose GB18030 form is two bytes with the second equal to the
    // backslash. Read byte by byte, such a character seems to contain an escape sign, which is
    // what puts it on this list.
    for (const CString& entry : main.m_arrBackslashChars) {
        ASSERT_EQ(entry.GetLength(), 1) << Utf8(entry);
        const std::string bytes = platform::ToBytes(entry.str(), CP_GB18030);
        ASSERT_EQ(bytes.size(), 2u) << Utf8(entry);
        EXPECT_EQ(bytes[1], '\\') << Utf8(entry);
    }
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ListCase {
    const char* name;
    std::string file;  // SysCfg/SysSetting.ini
    std::vector<CString> expected;  // empty: the built-in list
};

class BackslashListSettingTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(BackslashListSettingTest, ReadsTheSetting)
{
    const ListCase& row = GetParam();
    ClientHarness harness(Offline());
    WriteSettingsFile(harness, row.file);
    CMVMainDlg& main = NotYetLoaded(harness);

    main.LoadBackslashCharList();
    // For the built-in list the count and the first entry are enough, as its content is checked in
    // the test above.
    if (row.expected.empty()) {
        ASSERT_EQ(main.m_arrBackslashChars.GetSize(), 91);
        EXPECT_EQ(main.m_arrBackslashChars[0], CString(u"礬"));
        return;
    }
    ASSERT_EQ(main.m_arrBackslashChars.GetSize(), static_cast<INT_PTR>(row.expected.size()));
    for (std::size_t i = 0; i < row.expected.size(); ++i)
        EXPECT_EQ(main.m_arrBackslashChars[static_cast<INT_PTR>(i)], row.expected[i]) << i;
}

// The setting is split at each comma, so "運,表," gives three entries with an empty last one. A
// value of blanks alone counts as not set and gives the built-in list, as does a section without
// the key.
INSTANTIATE_TEST_SUITE_P(
    Settings, BackslashListSettingTest,
    ::testing::Values(ListCase {"own_list", "[SysSetting]\nUnKnowString=運,表\n", {u"運", u"表"}},
                      ListCase {"trailing_comma_gives_empty_last", "[SysSetting]\nUnKnowString=運,表,\n",
                                {u"運", u"表", u""}},
                      ListCase {"blanks_only_gives_built_in", "[SysSetting]\nUnKnowString=  \t \n", {}},
                      ListCase {"other_keys_only", "[SysSetting]\nAesKey=x\n", {}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(BackslashListTest, LoadedOncePerRun)
{
    ClientHarness harness(Offline());
    WriteSettingsFile(harness, "[SysSetting]\nUnKnowString=運\n");
    CMVMainDlg& main = NotYetLoaded(harness);
    main.LoadBackslashCharList();

    WriteSettingsFile(harness, "[SysSetting]\nUnKnowString=表,礬\n");
    // The file now names two characters, but the list is already filled, so the second call must
    // leave the single 運 in place.
    main.LoadBackslashCharList();
    ASSERT_EQ(main.m_arrBackslashChars.GetSize(), 1);
    EXPECT_EQ(main.m_arrBackslashChars[0], CString(u"運"));
}

// ---- the busy mark ----

TEST(BusyMarkTest, HeldUntilReleased)
{
    CMVMainDlg main;

    // Zero means the mark was taken. A second try gives another value even from the same window,
    // so the mark cannot be taken twice in a row.
    EXPECT_EQ(main.LockUpgradeOrSync(), 0);
    EXPECT_NE(main.m_hUpgradeOrSync, nullptr);
    EXPECT_NE(main.LockUpgradeOrSync(), 0);

    main.UnlockUpgradeOrSync();
    EXPECT_EQ(main.m_hUpgradeOrSync, nullptr);
    // A release without a held mark must do no harm, and the mark can be taken again afterwards.
    main.UnlockUpgradeOrSync();
    EXPECT_EQ(main.LockUpgradeOrSync(), 0);
}

TEST(MainWindowLifeTest, ConstructionSetsTheProcessPointerAndDestructionClearsItAndTheMark)
{
    {
        // The inner block ends the window's life before the checks below it. The mark is
        // deliberately not released by hand, so that the destructor has to do it.
        CMVMainDlg main;
        EXPECT_EQ(g_pMainDlg, &main);
        EXPECT_EQ(main.LockUpgradeOrSync(), 0);
        HANDLE other = OpenMutex(SYNCHRONIZE, FALSE, u"IsUpgradeOrSync");
        EXPECT_NE(other, nullptr);
        // A named mutex exists as long as one handle to it is open. Left open, this handle would
        // keep the name alive and the last check would find the mark although the window had let
        // it go.
        CloseHandle(other);
    }
    EXPECT_EQ(g_pMainDlg, nullptr);
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, u"IsUpgradeOrSync"), nullptr);
}

TEST(MainWindowLifeTest, RedrawOfTheButtonAreaWithoutWindowsDoesNothing)
{
    CMVMainDlg main;
    CWnd unattached;
    CWnd target;
    ASSERT_TRUE(target.CreateEx(0, nullptr, u"target", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    // A new visible window starts with a pending repaint. Clearing it gives a known start, so an
    // update region found later can come only from the calls under test.
    target.ValidateRect(nullptr);
    RECT update {};
    ASSERT_FALSE(GetUpdateRect(target.m_hWnd, &update, FALSE));

    RedrawMainControlArea(nullptr);
    RedrawMainControlArea(&unattached);
    RedrawMainControlArea(&main);
    // The main window has no window, so there is no button area to repaint.
    RedrawMainControlArea(&target);
    // Still no update region, so none of the four calls asked the target to repaint; the two
    // checks below show that no window was created on the way either.
    EXPECT_FALSE(GetUpdateRect(target.m_hWnd, &update, FALSE));
    EXPECT_EQ(unattached.GetSafeHwnd(), nullptr);
    EXPECT_EQ(main.GetSafeHwnd(), nullptr);

    target.InvalidateRect(nullptr, TRUE);  // the probe itself sees a repaint
    EXPECT_TRUE(GetUpdateRect(target.m_hWnd, &update, FALSE));
    target.DestroyWindow();
}

} // namespace
} // namespace oxa::test
