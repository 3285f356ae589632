// The main window's timers on the running window: which timers a tick leaves
// armed, the unread badge and the shop keep-alive without an account, the
// keep-alive's address, and a gateway that never answers not holding the tick.
#include "ClientHarness.h"
#include "NoticesStandIn.h"
#include "ShellTestSupport.h"
#include "TestMainDlg.h"

#include "sms/CommonFun.h"
#include "sms/SmsBalance.h"

#include <platform/SuperLog.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;


constexpr UINT kLongPeriodMs = 3600000; // armed by the test, never fires during it

class MainWindowTimers : public ::testing::Test {
  protected:
    void SetUp() override
    {
        std::ofstream(fs::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\nForumUnreadAddress=" << m_forum.Address() << "/unread\n"
            << "ShopGatewayAddress=" << m_gateway.Address() << "/\n";
    }
    static LRESULT Tick(CMVMainDlg& m, UINT_PTR id) { return m.SendMessage(WM_TIMER, id, 0); }
    static bool WorkersIdle(CMVMainDlg& m)
    {
        return !m.m_unreadTickWorker.Busy() && !m.m_memoTickWorker.Busy() && !m.m_keepAliveWorker.Busy() &&
               !m.m_dailySummaryWorker.Busy() && !m.m_lateStartWorker.Busy();
    }
    ClientHarness m_harness;
    NoticesStandIn m_forum;
    NoticesStandIn m_gateway;
};

TEST_F(MainWindowTimers, EachTickLeavesOnlyTheRepeatingTimersArmed)
{
    struct Case {
        UINT_PTR id;
        bool armedAfter;
    };
    const std::vector<Case> cases = {
        {CMVMainDlg::ID_TIMER_UPGRADE, false},
        {CMVMainDlg::ID_TIMER_UNREAD, true},
        {CMVMainDlg::ID_TIMER_MENU_RELEASE, false},
        {CMVMainDlg::ID_TIMER_MEMOS, true},
        {CMVMainDlg::ID_TIMER_LATE_START, false},
        {CMVMainDlg::ID_TIMER_PHONE_SYNC, true},
        {CMVMainDlg::ID_TIMER_DAILY_SUMMARY, true},
        {CMVMainDlg::ID_TIMER_STARTUP_SPARE, false},
        {77, true}, // an id without work only reaches the default processing
    };
    const std::size_t mark = LogMark();
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        for (const Case& c : cases) {
            m.SetTimer(c.id, kLongPeriodMs);
            Tick(m, c.id);
            // KillTimer answers whether the timer was still armed.
            EXPECT_EQ(m.KillTimer(c.id) != FALSE, c.armedAfter) << c.id;
        }
        EXPECT_TRUE(m.m_lateStartWorker.Started());
        EXPECT_NE(m.ArmTimer20(), 0u);
        EXPECT_TRUE(m.KillTimer(CMVMainDlg::ID_TIMER_PHONE_SYNC));
        EXPECT_TRUE(WaitFor([&] { return WorkersIdle(m); }));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(LogTextSince(mark).find("异常"), std::string::npos) << "no tick failed";
    EXPECT_EQ(LogTextSince(mark).find("计算提示信息出错"), std::string::npos);
}

TEST_F(MainWindowTimers, Timer7WithoutAnAccountEmptiesTheBadgeAndWithOneShowsTheCount)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        m.SendMessage(CMVMainDlg::WM_UNREAD_COUNT, 5, 0);
        ASSERT_TRUE(m.Shown(CMVMainDlg::IDC_UNREAD));

        Tick(m, CMVMainDlg::ID_TIMER_UNREAD);
        EXPECT_TRUE(WaitFor([&] { return !m.Shown(CMVMainDlg::IDC_UNREAD) && WorkersIdle(m); }));
        CString text;
        m.GetDlgItem(CMVMainDlg::IDC_UNREAD)->GetWindowText(text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_TRUE(m_forum.Requests().empty()) << "no account, no count asked for";

        // With an account the forum is asked and the badge shows its count.
        m_forum.Answer("{\"qty\":4}");
        m.m_strForumUserName = u"店主";
        Tick(m, CMVMainDlg::ID_TIMER_UNREAD);
        EXPECT_TRUE(WaitFor([&] { return m.Shown(CMVMainDlg::IDC_UNREAD) && WorkersIdle(m); }));
        m.GetDlgItem(CMVMainDlg::IDC_UNREAD)->GetWindowText(text);
        EXPECT_EQ(text, CString(u"(4)"));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    const auto requests = m_forum.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].params.find("user")->second, "店主");
}

TEST_F(MainWindowTimers, Timer12WithoutAnAccountKillsItselfAndSendsNothing)
{
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        m.SetTimer(CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE, kLongPeriodMs);
        Tick(m, CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE);
        EXPECT_FALSE(m.KillTimer(CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE));
        EXPECT_FALSE(m.m_keepAliveWorker.Started());
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_TRUE(m_gateway.Requests().empty());
}

TEST_F(MainWindowTimers, TheKeepAliveCarriesTheAccountEncodedAndIsNeverLogged)
{
    EXPECT_TRUE(CMVMainDlg::ShopKeepAliveUrl(CString(), u"a").IsEmpty()) << "no gateway, no address";
    const std::vector<std::string> accounts = {"shop1", "店 铺&x=1", "a/b?c#d%"};
    const std::size_t mark = LogMark();
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        for (const std::string& account : accounts) {
            m.m_strShopAccount = CString(platform::Utf8ToWide(account));
            const std::size_t before = m_gateway.Requests().size();
            m.SendShopKeepAlive();
            EXPECT_TRUE(WaitFor([&] { return m_gateway.Requests().size() > before && !m.m_keepAliveWorker.Busy(); }))
                << account;
        }
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    const auto requests = m_gateway.Requests();
    ASSERT_EQ(requests.size(), accounts.size());
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        EXPECT_EQ(requests[i].path, "/qor/taobao/keepalive");
        ASSERT_EQ(requests[i].params.count("nbaccount"), 1u);
        EXPECT_EQ(requests[i].params.find("nbaccount")->second, accounts[i]);
        EXPECT_EQ(requests[i].params.find("format")->second, "xml");
        EXPECT_EQ(requests[i].params.find("caller")->second, "tlx");
        EXPECT_EQ(LogTextSince(mark).find(accounts[i]), std::string::npos) << accounts[i];
    }
}

TEST_F(MainWindowTimers, AGatewayThatNeverAnswersDoesNotHoldTheTick)
{
    m_gateway.Hold();
    TestMainDlg main(m_harness);
    main.inside = [&](TestMainDlg& m) {
        m.m_strShopAccount = u"shop1";
        m.SetTimer(CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE, kLongPeriodMs);
        Tick(m, CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE);
        // The tick is back; the request arrives and stays unanswered meanwhile.
        EXPECT_TRUE(WaitFor([&] { return !m_gateway.Requests().empty(); }));
        EXPECT_TRUE(m.m_keepAliveWorker.Busy()) << "the request is still out";
        // A tick while it is out starts no second request.
        Tick(m, CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE);
        EXPECT_TRUE(m.KillTimer(CMVMainDlg::ID_TIMER_SHOP_KEEPALIVE)) << "the timer repeats";
        m_gateway.Release();
        EXPECT_TRUE(WaitFor([&] { return !m.m_keepAliveWorker.Busy(); }));
    };
    EXPECT_EQ(main.DoModal(), IDOK);
    EXPECT_EQ(m_gateway.Requests().size(), 1u);
}

TEST_F(MainWindowTimers, TheDailySummaryStopsAtAnEmptyBalance)
{
    const std::size_t mark = LogMark();
    EXPECT_EQ(QuerySmsBalanceCount(u"any"), 0);
    CCommonFun fun;
    CString strError;
    EXPECT_TRUE(fun.AlwaysTrue(strError));
    EXPECT_TRUE(strError.IsEmpty());
    m_harness.Main().m_strSummaryAccount = u"acct";
    EXPECT_EQ(CMVMainDlg::DailySummaryThread(&m_harness.Main()), 0u);
    EXPECT_EQ(CMVMainDlg::DailySummaryThread(nullptr), 0u);
    EXPECT_EQ(LogTextSince(mark).find("计算提示信息出错"), std::string::npos);
}

} // namespace
} // namespace oxa::test
