// The main window's background checks: the portal presence (with a scripted
// portal), the portal form, the waiting installer, the quick query and the
// unread-message count on the running window.
#include "ClientHarness.h"
#include "NoticesStandIn.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "host/PortalApi.h"

#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;


// The portal's answers are scripted; the calls are kept.
class ScriptedPortalDlg : public CMVMainDlg {
  public:
    // Used up from the front, one per call. When it is empty a call gets 0, which stands for a
    // failure.
    std::deque<int> answers;
    // One line per call in the form "login g-1 ab12", so a comparison covers the kind of call, its
    // arguments and the order.
    std::vector<std::string> calls;
    // This override and the next replace the real requests, so ReportOnline and SendOfflineStatus
    // run their own logic without a portal.
    int ReportClientLogin(CString strGuid, CString strNumber) override { return Answer("login", strGuid, strNumber); }
    int ReportClientLogout(CString strGuid, CString strNumber) override { return Answer("logout", strGuid, strNumber); }

  private:
    int Answer(const std::string& what, const CString& guid, const CString& number)
    {
        calls.push_back(what + " " + Utf8(guid) + " " + Utf8(number));
        const int answer = answers.empty() ? 0 : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
};

// Walks one window through its states: no guid, signed in at the second try, signed out, failed
// twice, signed in again. The steps build on each other, as m_bOnline and the list of calls carry
// over from one to the next.
TEST(BackgroundChecks, PresenceIsReportedOnceAndRetriedOnceAfterAFailure)
{
    ClientHarness harness;
    ScriptedPortalDlg main;
    EXPECT_EQ(main.ReportOnline(0), 0);
    EXPECT_TRUE(main.calls.empty()) << "no guid, no report";

    main.m_strShopGuid = u"g-1";
    main.m_strClientNumber = u"ab12";
    // The first login fails and the one retry succeeds. ReportOnline still returns 0, because its
    // answer tells whether the client was online before the call; the next call returns 1 and asks
    // nothing.
    main.answers = {0, 1};
    EXPECT_EQ(main.ReportOnline(0), 0);
    EXPECT_EQ(main.calls, (std::vector<std::string>{"login g-1 ab12", "login g-1 ab12"}));
    // The failed first try must be logged even though the retry went well.
    EXPECT_NE(LogText().find("MsbLoginOn()上线失败"), std::string::npos);
    EXPECT_EQ(main.ReportOnline(0), 1);
    EXPECT_EQ(main.calls.size(), 2u) << "signed in: no request";

    // The logout is answered with a failure. The client must count as offline all the same, and
    // the failure goes to the log.
    main.answers = {0};
    main.SendOfflineStatus();
    EXPECT_EQ(main.m_bOnline.load(), 0);
    EXPECT_EQ(main.calls.back(), "logout g-1 ab12");
    EXPECT_NE(LogText().find("MsbLoginOff()下线失败"), std::string::npos);

    // Both tries fail: still offline, so the next call tries again.
    main.answers = {0, 0};
    EXPECT_EQ(main.ReportOnline(0), 0);
    EXPECT_EQ(main.m_bOnline.load(), 0);
    main.answers = {1};
    // Returns 0 again although this login succeeded at once, so the success has to be read from
    // m_bOnline.
    EXPECT_EQ(main.ReportOnline(0), 0);
    EXPECT_EQ(main.m_bOnline.load(), 1);
}

// The values are put into a form text, so a character with a meaning there must not survive as it
// is. In "x&guid=y" both "&" and "=" are encoded, otherwise the value would add a second guid
// field. The store character becomes its three UTF-8 bytes E5 BA 97, a space becomes "+", and an
// empty value still leaves "guid=" in place.
TEST(BackgroundChecks, PortalFormEncodesEveryValueAsUtf8)
{
    struct Case {
        CString value;
        const char* encoded;
    };
    const std::vector<Case> cases = {
        {u"a b-c", "a+b%2Dc"},
        {u"店", "%E5%BA%97"},
        {u"x&guid=y", "x%26guid%3Dy"},
        {u"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(portal::FormText(u"client.login", {{u"guid", c.value}, {u"clientNumber", u"n1"}})),
                  std::string("action=client.login&guid=") + c.encoded + "&clientNumber=n1")
            << c.encoded;
}

// Acceptance needs a returnCode of 0 as a direct child of the root. The same element one level
// deeper does not count, and an empty reply or plain text is refused like any other code.
TEST(BackgroundChecks, PortalAcceptsOnlyReturnCodeZeroDirectlyUnderTheRoot)
{
    struct Case {
        const char* reply;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"<r><returnCode>0</returnCode></r>", true},
        {"<r><returnCode>1</returnCode></r>", false},
        {"<r><x><returnCode>0</returnCode></x></r>", false},
        {"", false},
        {"Error", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(portal::Accepted(CString(platform::Utf8ToWide(c.reply))), c.accepted) << c.reply;
}

// Without a server address both reports answer 0, the same as a failed request, so callers need no
// separate case for it.
TEST(BackgroundChecks, WithoutAPortalServerNothingIsAccepted)
{
    ClientHarness harness;
    EXPECT_TRUE(portal::ApiServer().IsEmpty());
    EXPECT_EQ(harness.Main().ReportClientLogin(u"g", u"n"), 0);
    EXPECT_EQ(harness.Main().ReportClientLogout(u"g", u"n"), 0);
}

// Both arguments must keep the values they came with, 5 and 6, so a caller's numbers are not
// overwritten with zeros.
TEST(BackgroundChecks, TheOnlineUserCountIsSwitchedOff)
{
    ClientHarness harness;
    int one = 5;
    int two = 6;
    EXPECT_EQ(harness.Main().GetOnlineUserCount(one, two), 0);
    EXPECT_EQ(one, 5);
    EXPECT_EQ(two, 6);
}

// The answer depends on two files: the installer and the "install" setting in upgrade.ini. Asking
// is not free of side effects, as install=1 makes the call delete the installer, which is why each
// case also states whether the file is still there afterwards.
TEST(BackgroundChecks, AWaitingInstallerIsPendingUntilItWasRun)
{
    ClientHarness harness;
    const fs::path root(harness.NativeWorkPath());
    const fs::path installer = root / "Zevedad" / "setup.exe";
    const fs::path ini = root / "upgrade" / "upgrade.ini";
    struct Case {
        const char* what;
        bool installer;
        const char* ini; // null: no file
        bool readOnly;
        BOOL pending;
        bool kept;
    };
    // A missing settings file, a missing entry and install=0 all mean that the installer has not
    // been run, so it is pending. A read-only installer is not pending, yet it stays on disk. In
    // the first case "kept" is false because no file was ever made.
    const std::vector<Case> cases = {
        {"no installer", false, nullptr, false, FALSE, false},
        {"no settings file", true, nullptr, false, TRUE, true},
        {"install missing", true, "[Options]\nother=1\n", false, TRUE, true},
        {"install=0", true, "[Options]\ninstall=0\n", false, TRUE, true},
        {"install=1 deletes it", true, "[Options]\ninstall=1\n", false, FALSE, false},
        {"read-only", true, nullptr, true, FALSE, true},
    };
    for (const Case& c : cases) {
        // Both folders are rebuilt for each case, so a settings file from the case before cannot
        // decide this one.
        fs::remove_all(root / "Zevedad");
        fs::remove_all(root / "upgrade");
        if (c.installer) {
            fs::create_directories(installer.parent_path());
            std::ofstream(installer) << "x";
            // Replaces all permissions with reading by the owner, so the file can no longer be
            // opened for writing.
            if (c.readOnly)
                fs::permissions(installer, fs::perms::owner_read, fs::perm_options::replace);
        }
        if (c.ini) {
            fs::create_directories(ini.parent_path());
            std::ofstream(ini) << c.ini;
        }
        EXPECT_EQ(harness.Main().IsUpdatePending(u"setup.exe"), c.pending) << c.what;
        EXPECT_EQ(fs::exists(installer), c.kept) << c.what;
    }
}

class BackgroundChecksQuickQuery : public ::testing::Test {
  protected:
    // The result array starts with a stray entry. It must not show up in the answer, so the tests
    // prove along the way that QuickQuery empties the array first, even when it finds nothing.
    std::vector<std::string> Query(const CString& search, int limit, const CString& category, int list2)
    {
        CStringArray result;
        result.Add(u"left over");
        m_harness.Main().QuickQuery(search, limit, result, category, list2);
        std::vector<std::string> out;
        for (INT_PTR i = 0; i < result.GetSize(); ++i)
            out.push_back(Utf8(result[i]));
        return out;
    }
    // Replaces the list instead of adding to it, so a test can set its records whatever was loaded
    // before.
    void Fill(CStringArray& list, std::vector<CString> records)
    {
        list.RemoveAll();
        for (const CString& r : records)
            list.Add(r);
    }
    ClientHarness m_harness{ClientHarness::Options{false, false, {}}};
};

TEST_F(BackgroundChecksQuickQuery, EmptyListsAnswerAnEmptyResult)
{
    EXPECT_TRUE(Query(u"a", 10, u"-1", 1).empty());
    EXPECT_TRUE(Query(u"", 10, u"全部类别", 1).empty());
}

// The last field of each answer tells where a record came from, 1 for the first list and 0 for the
// second. Hits from the first list are sorted, and those from the second follow behind them in
// their own order.
TEST_F(BackgroundChecksQuickQuery, SearchHitsAreOrderedByMatchPositionThenTheSecondListFillsUp)
{
    CMVMainDlg& main = m_harness.Main();
    Fill(main.m_arrQuickQuery1, {u"01|xxAPPLE|fruit", u"02|Apple|fruit", u"03|pear|fruit", u"04|xapple|veg"});
    Fill(main.m_arrQuickQuery2, {u"11|apple pie|cake", u"12|applet|cake"});
    // Case and the blanks around the search text do not count. In the names the text starts at 0
    // in "Apple", at 1 in "xapple" and at 2 in "xxAPPLE", which gives the order 02, 04, 01.
    EXPECT_EQ(Query(u" APPLE ", 10, u"", 1),
              (std::vector<std::string>{"02|Apple|fruit|1", "04|xapple|veg|1", "01|xxAPPLE|fruit|1",
                                        "11|apple pie|cake|0", "12|applet|cake|0"}));
    EXPECT_EQ(Query(u"apple", 4, u"", 1), (std::vector<std::string>{"02|Apple|fruit|1", "04|xapple|veg|1",
                                                                    "01|xxAPPLE|fruit|1", "11|apple pie|cake|0"}));
    // The limit is applied before the sorting. The first two hits in list order are 01 and 02, and
    // only these are then ordered, so 04 is missing although it matches earlier in its name than
    // 01.
    EXPECT_EQ(Query(u"apple", 2, u"", 1), (std::vector<std::string>{"02|Apple|fruit|1", "01|xxAPPLE|fruit|1"}));
    // With 0 as the last argument the second list is left out, so just the three hits of the first
    // one remain.
    EXPECT_EQ(Query(u"apple", 10, u"", 0).size(), 3u);
}

TEST_F(BackgroundChecksQuickQuery, TheCategoryFilterIsAnItemTestWithoutSearchAndASubstringTestWithIt)
{
    CMVMainDlg& main = m_harness.Main();
    Fill(main.m_arrQuickQuery1, {u"01|a1|fruit", u"02|a2|fru", u"03|a3|veg"});
    // Without a search text the record's category must be a whole item of "fruit,veg", so "fru"
    // fails.
    EXPECT_EQ(Query(u"", 10, u"fruit,veg", 0), (std::vector<std::string>{"01|a1|fruit|1", "03|a3|veg|1"}));
    // With a search text it is enough that the category occurs somewhere in the filter, so "fru"
    // passes as a part of "fruit". An empty filter, as in the last query, lets all categories
    // through.
    EXPECT_EQ(Query(u"a", 10, u"fruit,veg", 0),
              (std::vector<std::string>{"01|a1|fruit|1", "02|a2|fru|1", "03|a3|veg|1"}));
    EXPECT_EQ(Query(u"", 2, u"", 0), (std::vector<std::string>{"01|a1|fruit|1", "02|a2|fru|1"}));
}

TEST_F(BackgroundChecksQuickQuery, InNameFieldModeAHitWithoutTheNameEndsTheMerge)
{
    CMVMainDlg& main = m_harness.Main();
    CStringArray hits;
    // In the names the text starts at 1 in the first record and at 0 in the second. The third has
    // it in front of the name, in its first field, so the merge stops there and the fourth record
    // is lost although its name matches.
    for (const char16_t* h : {u"01|红苹果|f", u"02|苹果|f", u"苹果|03|香蕉|f", u"04|苹果汁|f"})
        hits.Add(h);
    CStringArray result;
    main.SortByMatchPosition(hits, result, u"苹果");
    ASSERT_EQ(result.GetSize(), 2);
    EXPECT_EQ(result[0], CString(u"02|苹果|f"));
    EXPECT_EQ(result[1], CString(u"01|红苹果|f"));

    // Outside name-field mode the whole record counts: the code's match comes first.
    CStringArray plain;
    // Counted over the whole record, "ab" starts at 0 in "ab|zz|f", at 3 in "b1|ab|f" and at 5 in
    // "c1|zzab|f", which is the expected order.
    for (const char16_t* h : {u"b1|ab|f", u"ab|zz|f", u"c1|zzab|f"})
        plain.Add(h);
    CStringArray merged;
    main.SortByMatchPosition(plain, merged, u"ab");
    ASSERT_EQ(merged.GetSize(), 3);
    EXPECT_EQ(merged[0], CString(u"ab|zz|f"));
    EXPECT_EQ(merged[1], CString(u"b1|ab|f"));
    EXPECT_EQ(merged[2], CString(u"c1|zzab|f"));
}

class BackgroundChecksUnreadCount : public ::testing::Test {
  protected:
    // The forum's address is known only once m_forum exists, so the setting is written here,
    // before a test builds its window. The stream creates no folders, so SysCfg has to be there
    // already.
    void SetUp() override
    {
        std::ofstream(fs::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nForumUnreadAddress=" << m_forum.Address() << "/unread\n";
    }
    ClientHarness m_harness;
    NoticesStandIn m_forum;
};

TEST_F(BackgroundChecksUnreadCount, TheWindowShowsTheCountAndHidesItBelowOne)
{
    TestMainDlg main(m_harness);
    // The steps run inside DoModal, while the window exists. The assignment itself starts nothing.
    main.inside = [this](TestMainDlg& m) {
        m_forum.Answer("{\"qty\":3}");
        // The name holds a blank and an "&", so the check of the request's "user" parameter at the
        // end shows whether it was encoded properly.
        m.LoadUnreadMessageCount(u"老 板&x");
        // The call returns before the answer is on the screen, so the test waits for the control
        // and reads its text only then.
        EXPECT_TRUE(WaitFor([&] { return m.Shown(CMVMainDlg::IDC_UNREAD); }));
        CString text;
        m.GetDlgItem(CMVMainDlg::IDC_UNREAD)->GetWindowText(text);
        EXPECT_EQ(text, CString(u"(3)"));
        EXPECT_EQ(m.m_strUnreadCount, CString(u"(3)"));

        // A count of 0 hides the control and also empties the stored text, so no old "(3)" can be
        // shown again.
        m_forum.Answer("{\"qty\":0}");
        m.LoadUnreadMessageCount(u"老板");
        EXPECT_TRUE(WaitFor([&] { return !m.Shown(CMVMainDlg::IDC_UNREAD); }));
        EXPECT_TRUE(m.m_strUnreadCount.IsEmpty());

        // An "Error" reply changes nothing and is logged.
        m_forum.Answer("{\"qty\":2}");
        m.LoadUnreadMessageCount(u"老板");
        EXPECT_TRUE(WaitFor([&] { return m.Shown(CMVMainDlg::IDC_UNREAD); }));
        m_forum.Answer("Error");
        m.LoadUnreadMessageCount(u"老板");
        // The reply should change nothing on the window, so there is no state to wait for and the
        // test can only give the reply time to be handled.
        Settle();
        EXPECT_TRUE(m.Shown(CMVMainDlg::IDC_UNREAD));
        EXPECT_NE(LogText().find("LoadMsgCount 返回值：Error"), std::string::npos);
        // The busy mark must be cleared after a bad reply too, otherwise no later check would ever
        // ask again.
        EXPECT_EQ(m.m_bUnreadBusy.load(), 0);

        // While a check runs, another asks nothing.
        const std::size_t asked = m_forum.Requests().size();
        // Sets the mark by hand, which stands for a check that is still running, and takes it back
        // afterwards.
        m.m_bUnreadBusy = 1;
        m.LoadUnreadMessageCount(u"老板");
        EXPECT_EQ(m_forum.Requests().size(), asked);
        m.m_bUnreadBusy = 0;
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    const auto requests = m_forum.Requests();
    // Guards the access to requests[0] below.
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests[0].path, "/unread");
    ASSERT_EQ(requests[0].params.count("user"), 1u);
    EXPECT_EQ(requests[0].params.find("user")->second, "老 板&x");
}

} // namespace
} // namespace oxa::test
