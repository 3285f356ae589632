// The cloud-sync pages on a real service whose cloud_sync= is the cloud-sync
// stand-in. The synchronisation's own service steps are scripted (the page's
// worker, its reports, the flag and the lock are the real ones).
#include "ClientHarness.h"
#include "CloudSyncStandIn.h"
#include "GuiWait.h"
#include "SyncReplies.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "cloud/CloudSyncRules.h"
#include "cloud/DlgUpLoadMain.h"
#include "cloud/DlgUpLoadOne.h"
#include "cloud/DlgUpLoadThree.h"

#include <platform/CodePage.h>
#include <platform/FileSystem.h>
#include <platform/Process.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace oxa::test {
namespace {

using msbd::test::CloudSyncStandIn;
namespace fs = std::filesystem;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// What the scripted service steps answer, and what the page's worker reported.
struct Script {
    // Guards the fields that the worker thread and the test share while a run is going on; the
    // accessors below take it for the test's side.
    std::mutex lock;
    std::condition_variable changed;
    BOOL started = TRUE;
    Json::Value startReply;
    // Taken from the front, one per poll; once the queue is empty a poll answers FALSE.
    std::deque<std::pair<BOOL, Json::Value>> polls;
    bool hold = false;   // a poll waits while set
    bool inPoll = false; // a poll is waiting
    int starts = 0;
    BOOL oldTables = TRUE;
    std::vector<std::string> statuses;
    int restarts = 0;

    // Clears hold under the lock before notifying, so a poll waiting on the condition sees the
    // change when it wakes.
    void Release()
    {
        std::lock_guard<std::mutex> guard(lock);
        hold = false;
        changed.notify_all();
    }
    bool InPoll()
    {
        std::lock_guard<std::mutex> guard(lock);
        return inPoll;
    }
    int Restarts()
    {
        std::lock_guard<std::mutex> guard(lock);
        return restarts;
    }
    int Starts()
    {
        std::lock_guard<std::mutex> guard(lock);
        return starts;
    }
    std::vector<std::string> Statuses()
    {
        std::lock_guard<std::mutex> guard(lock);
        return statuses;
    }
};

// The real page with its service steps replaced and its protected state readable. The script is
// shared, not owned outright, because the worker may go on using it after the page object is gone.
class Page : public CDlgUpLoadThree {
  public:
    std::shared_ptr<Script> script = std::make_shared<Script>();
    using CDlgUpLoadThree::CDlgUpLoadThree;

    bool Visible(int id) const { return ::IsWindowVisible(::GetDlgItem(m_hWnd, id)) != FALSE; }
    // The two corners are converted from screen to client coordinates one by one, so the result
    // can be compared with the layout's own numbers.
    CRect Place(int id) const
    {
        CRect rect;
        ::GetWindowRect(::GetDlgItem(m_hWnd, id), &rect);
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect.left));
        ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect.right));
        return rect;
    }
    // SendMessage returns after the click handler has run, so whatever the handler sets directly
    // can be checked on the next line; what the worker reports needs a wait.
    void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    std::string Tip() const { return Utf8(m_tip.GetShownText()); }
    std::string Status() { return Utf8(GetDlgItemTextOf(IDC_STATUS)); }
    std::string LastSync() const { return Utf8(m_strLastSync); }
    int Checked() { return m_chkAutoSync.GetCheck(); }
    int Progress() const { return m_progress.GetPos(); }
    int Shops() const { return m_nCloudShops; }
    int Bound() const { return m_bBound; }
    CString GetDlgItemTextOf(int id)
    {
        CString text;
        GetDlgItemText(id, text);
        return text;
    }

  protected:
    // Starts from the page's own steps and overrides the ones scripted here; a step not assigned
    // below keeps the page's behaviour.
    cloudsync::SyncSteps MakeSteps(bool bForced, const std::shared_ptr<Link>& link) override
    {
        cloudsync::SyncSteps steps = CDlgUpLoadThree::MakeSteps(bForced, link);
        // The lambdas capture this copy of the shared pointer and never the page, which may be
        // destroyed while the worker still calls them.
        auto s = script;
        steps.hasOldStockTables = [s] { return s->oldTables; };
        steps.uploadPictures = [] { return TRUE; };
        steps.deleteRemovedPictures = [] {};
        steps.downloadPictures = [] {};
        steps.start = [s](Json::Value& reply) {
            std::lock_guard<std::mutex> guard(s->lock);
            ++s->starts;
            reply = s->startReply;
            return s->started;
        };
        steps.poll = [s](const CString&, Json::Value& reply) {
            std::unique_lock<std::mutex> guard(s->lock);
            s->inPoll = true;
            // The wait gives up the lock, so the test can call InPoll and Release meanwhile. After
            // 30 seconds the poll goes on even if hold is still set, which keeps a failed test
            // from blocking the worker forever.
            s->changed.wait_for(guard, std::chrono::seconds(30), [&s] { return !s->hold; });
            s->inPoll = false;
            if (s->polls.empty())
                return FALSE;
            auto [ok, answer] = s->polls.front();
            s->polls.pop_front();
            reply = answer;
            return ok;
        };
        // No delay between polls, so a run lasts only as long as the script holds it.
        steps.pause = [](unsigned) {};
        steps.restart = [s] {
            std::lock_guard<std::mutex> guard(s->lock);
            ++s->restarts;
        };
        // The page's own status step is kept and called after the text is recorded. The inner
        // scope ends first, so that step does not run with the script's lock held.
        auto toPage = steps.status;
        steps.status = [s, toPage](const CString& text) {
            {
                std::lock_guard<std::mutex> guard(s->lock);
                s->statuses.push_back(Utf8(text));
            }
            toPage(text);
        };
        return steps;
    }
};

class AccountPage : public CDlgUpLoadOne {
  public:
    using CDlgUpLoadOne::CDlgUpLoadOne;
    std::string Tip() const { return Utf8(m_tip.GetShownText()); }
    void Type(const CString& text) { SetDlgItemText(IDC_ACCOUNT, text); }
    void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

class CloudSyncPage : public ::testing::Test {
  protected:
    CloudSyncPage() : m_cloud("", ""), m_harness(ClientHarness::Options{true, true, m_cloud.ConfLine(), true}) {}

    void SetUp() override
    {
        g_pMainDlg = &m_harness.Main();
        // One account with one named shop; tests that need other shops add the account again with
        // their own list.
        m_cloud.AddAccount("shop@net", {{"C-001", "总店", "m1@x.cn", "c1", "服装", "东路1号", "13800000001"}});
        m_host = ::CreateWindowExW(0, u"#32770", u"", WS_POPUP, 0, 0, 900, 520, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_host, nullptr);
        ::ShowWindow(m_host, SW_SHOWNOACTIVATE);
        ::DeleteFileW(SwitchFile());
        // Drops message boxes left from setting up, so a test counts its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The hook may refer to a local variable of the test that has just ended, so it is removed
        // before anything else can open a link.
        platform::SetShellOpenHook({});
        EXPECT_TRUE(LockFree()) << "every worker gave the lock back";
        // The page's window goes before the page object, and both go before the host window that
        // is its parent.
        if (m_page) {
            m_page->script->Release();
            if (m_page->GetSafeHwnd() != nullptr)
                m_page->DestroyWindow();
        }
        m_page.reset();
        ::DestroyWindow(m_host);
        m_harness.Main().m_bCloudSync = 0;
    }

    CString SwitchFile() const { return m_harness.WorkPath() + u"\\UserCfg\\SysSetting.ini"; }
    // Call it before the page is created: the page and the container take the bound net id from
    // the service when they are set up. A failed assertion here ends this helper, not the calling
    // test.
    void Bind(const CString& netId)
    {
        Json::Value reply;
        ASSERT_TRUE(CMVGetJsonData().BindNetId(netId, reply));
    }
    // The reference stays good until m_page is reset or MakePage is called again, since the
    // fixture owns the page.
    Page& MakePage()
    {
        m_page = std::make_unique<Page>();
        EXPECT_TRUE(m_page->Create(CDlgUpLoadThree::IDD, CWnd::FromHandle(m_host)));
        m_page->MoveWindow(0, 0, 870, 500);
        m_page->ShowWindow(SW_SHOW);
        Settle();
        return *m_page;
    }
    // The lock is free once a test can take it (it is given back at once).
    bool LockFree()
    {
        // LockUpgradeOrSync answers 0 when it took the lock, and then it must be given back before
        // the next try. The flag has to be 0 as well: a free lock with the flag still set counts
        // as not finished, and the wait goes on.
        return WaitFor([this] {
            if (m_harness.Main().LockUpgradeOrSync() != 0)
                return false;
            m_harness.Main().UnlockUpgradeOrSync();
            return m_harness.Main().m_bCloudSync.load() == 0;
        });
    }
    void WriteServices(const std::string& lines)
    {
        // Opening the stream truncates the file, so earlier settings in it are lost. The temporary
        // stream closes at the end of the statement, which puts the lines on disk before a page
        // reads them.
        std::ofstream(fs::path(m_harness.NativeWorkPath()) / "SysCfg" / "SysSetting.ini")
            << "[OnlineServices]\n" << lines;
    }

    // Declaration order matters: members are built top down, and m_harness uses m_cloud.ConfLine()
    // in its initialiser. Swapping the two would read an object not yet constructed.
    CloudSyncStandIn m_cloud;
    ClientHarness m_harness;
    HWND m_host = nullptr;
    std::unique_ptr<Page> m_page;
};

TEST_F(CloudSyncPage, TheBindButtonOnlyWithANamedCloudShopAndTheShiftWithout)
{
    // The first case has two shops but one name, so one shop counts and the incremental button
    // stays at 355. With an unnamed shop or none, the bind button is hidden and the incremental
    // button moves to 245, the forced one following at 255.
    const struct {
        std::vector<CloudSyncStandIn::Shop> shops;
        bool offered;
        int left; // of the incremental button: x0 + 255, or 110 further left
    } cases[] = {{{{"C-001", "总店", "", "", "", "", ""}, {"C-002", "", "", "", "", "", ""}}, true, 100 + 255},
                 {{{"C-009", "", "", "", "", "", ""}}, false, 100 + 145},
                 {{}, false, 100 + 145}};
    Bind(u"shop@net");
    for (const auto& c : cases) {
        // Adding the account again has to replace its shops; otherwise the named shop of the first
        // case would still be offered in the later ones.
        m_cloud.AddAccount("shop@net", c.shops);
        Page& page = MakePage();
        EXPECT_EQ(Utf8(page.m_strNetId), "shop@net");
        EXPECT_EQ(page.Shops(), c.offered ? 1 : 0);
        EXPECT_EQ(page.Bound(), 0);
        page.Invalidate();
        page.UpdateWindow();
        Settle();
        EXPECT_EQ(page.Visible(CDlgUpLoadThree::IDC_BIND), c.offered) << c.shops.size();
        EXPECT_EQ(page.Place(CDlgUpLoadThree::IDC_SYNC).left, c.left) << c.shops.size();
        EXPECT_EQ(page.Place(CDlgUpLoadThree::IDC_FORCE).left, c.left + 10);
        EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_STATUS)) << "idle: no status line";
        EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_PROGRESS));
        page.DestroyWindow();
        m_page.reset();
    }
}

TEST_F(CloudSyncPage, TheSwitchShowsBAutoSyncAndWritesIt)
{
    Bind(u"shop@net");
    // Just the stored text "0" switches it off: a missing key and even "yes" show as on. The click
    // then writes the opposite of what was shown. Passing null to WritePrivateProfileStringW
    // deletes the key, which clears what the case before wrote.
    const struct {
        const char16_t* stored; // null: no key
        int checked;
        const char* written;
    } cases[] = {{nullptr, 1, "0"}, {u"0", 0, "1"}, {u"1", 1, "0"}, {u"yes", 1, "0"}};
    for (const auto& c : cases) {
        ::WritePrivateProfileStringW(u"AutoSync", u"bAutoSync", c.stored, SwitchFile());
        Page& page = MakePage();
        EXPECT_EQ(page.Checked(), c.checked);
        page.Click(CDlgUpLoadThree::IDC_AUTO_SYNC);
        // The default "-" makes a key that was not written differ from both expected values.
        std::vector<char16_t> value(16, 0);
        ::GetPrivateProfileStringW(u"AutoSync", u"bAutoSync", u"-", value.data(), 15, SwitchFile());
        EXPECT_EQ(Utf8(CString(value.data())), c.written);
        EXPECT_EQ(page.script->Starts(), 0) << "the switch starts nothing";
        page.DestroyWindow();
        m_page.reset();
    }
}

// Holds the worker inside its first poll to look at the page in mid-run, then releases it and
// checks the end state. A second run on the same page covers the restart.
TEST_F(CloudSyncPage, ARunHoldsTheFlagAndTheLockAndAnotherClickOnlyShowsTheBusyTip)
{
    Bind(u"shop@net");
    Page& page = MakePage();
    page.script->startReply = Reply({{"task_id", Text(u"T-7")}, {"remark", Text(u"共 2 张表")}});
    // The value 100 in the second reply ends the run; 50 alone would lead to another poll.
    page.script->polls = {{TRUE, Reply({{"prog", 50}})}, {TRUE, Reply({{"prog", 100}})}};
    page.script->hold = true;

    page.Click(CDlgUpLoadThree::IDC_SYNC);
    // Waiting for the poll proves that the worker has passed the start step, so the flag, the lock
    // and the remark can be checked without a race.
    ASSERT_TRUE(WaitFor([&] { return page.script->InPoll(); }));
    EXPECT_EQ(m_harness.Main().m_bCloudSync.load(), 1);
    EXPECT_NE(m_harness.Main().LockUpgradeOrSync(), 0) << "the lock is the run's";
    // The worker's reports reach the page on the GUI thread, so they need time to be handled
    // before the controls are read.
    Settle();
    EXPECT_EQ(page.Status(), "正在进行云同步，数据量较大，请耐心等候...");
    EXPECT_TRUE(page.Visible(CDlgUpLoadThree::IDC_STATUS));
    EXPECT_TRUE(page.Visible(CDlgUpLoadThree::IDC_PROGRESS));
    EXPECT_TRUE(page.Visible(CDlgUpLoadThree::IDC_BUSY));
    EXPECT_EQ(page.Tip(), "共 2 张表") << "the start's remark";

    // Both buttons are refused while the flag is set, and the busy tip replaces the remark. The
    // start count below shows that neither click reached the service.
    for (int id : {CDlgUpLoadThree::IDC_SYNC, CDlgUpLoadThree::IDC_FORCE}) {
        page.Click(id);
        EXPECT_EQ(page.Tip(), "正在进行云同步，请耐心等待！");
    }
    EXPECT_EQ(page.script->Starts(), 1);

    page.script->Release();
    ASSERT_TRUE(LockFree());
    Settle();
    // One text went through the status step. The waiting line seen above is not in the list, so
    // the page put it there by itself.
    EXPECT_EQ(page.script->Statuses(), (std::vector<std::string>{"正在数据绑定，同步已成功，绑定已成功!"}));
    EXPECT_EQ(page.Progress(), 100);
    EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_STATUS));
    EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_PROGRESS));
    EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_BUSY));
    EXPECT_EQ(page.LastSync().rfind("最近一次同步时间: ", 0), 0u) << page.LastSync();
    // The 19 is the length of the stamp: 10 characters of date, one blank and 8 of time.
    EXPECT_EQ(page.LastSync().size(), std::string("最近一次同步时间: ").size() + 19) << "%Y-%m-%d %H:%M:%S";
    EXPECT_EQ(Utf8(page.GetDlgItemTextOf(CDlgUpLoadThree::IDC_LAST_SYNC)), page.LastSync());
    EXPECT_EQ(page.script->Restarts(), 0) << "the store had its tables";

    // Without them the next success restarts, once the lock is free.
    page.script->oldTables = FALSE;
    // The reply now names no task, and the earlier run has used up both polls. The run must still
    // count as a success, as a failure does not restart.
    page.script->startReply = Json::Value();
    page.Click(CDlgUpLoadThree::IDC_SYNC);
    ASSERT_TRUE(LockFree());
    // The restart comes after the lock is given back, so LockFree alone does not prove that it has
    // happened; hence the second wait.
    EXPECT_TRUE(WaitFor([&] { return page.script->Restarts() == 1; }));
}

// Here the lock is taken but the flag is not set, as when something other than a sync holds it.
// The click must back out silently: the empty tip tells this case from the busy tip of a running
// sync.
TEST_F(CloudSyncPage, ALockHeldElsewhereStartsNothingAndShowsNothing)
{
    Bind(u"shop@net");
    Page& page = MakePage();
    ASSERT_EQ(m_harness.Main().LockUpgradeOrSync(), 0);
    page.Click(CDlgUpLoadThree::IDC_FORCE);
    Settle();
    EXPECT_EQ(page.script->Starts(), 0);
    EXPECT_EQ(m_harness.Main().m_bCloudSync.load(), 0);
    EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_STATUS));
    EXPECT_EQ(page.Tip(), "");
    // Without this the check in TearDown would find the lock still taken.
    m_harness.Main().UnlockUpgradeOrSync();
}

TEST_F(CloudSyncPage, FailedStartsShowTheirTextAndKeepTheLastSync)
{
    Bind(u"shop@net");
    Page& page = MakePage();
    // An incremental run puts the service's message behind a fixed introduction, while a forced
    // run shows the message alone. A null reply, or rst -99 without a message, gives the network
    // text in both modes.
    const struct {
        Json::Value reply;
        bool forced;
        std::string shown;
    } cases[] = {
        {Reply({{"rst", -1}, {"msg", Text(u"shop closed")}}), false,
         "\r\n无法同步，请联系客服。出错原因：\r\nshop closed"},
        {Reply({{"rst", -1}, {"msg", Text(u"店铺已停用")}}), true, "店铺已停用"},
        {Json::Value(), false, "\r\n网络连接不上，请稍后再试..."},
        {Reply({{"rst", -99}}), true, "\r\n网络连接不上，请稍后再试..."},
    };
    page.script->oldTables = FALSE; // a success would restart; a failure must not
    for (const auto& c : cases) {
        page.script->started = FALSE;
        page.script->startReply = c.reply;
        {
            // The list is emptied under the lock for each case, so the comparison below sees the
            // texts of this run alone.
            std::lock_guard<std::mutex> guard(page.script->lock);
            page.script->statuses.clear();
        }
        page.Click(c.forced ? CDlgUpLoadThree::IDC_FORCE : CDlgUpLoadThree::IDC_SYNC);
        // A failed start has to give the lock back too, or the next case could not start.
        ASSERT_TRUE(LockFree());
        Settle();
        EXPECT_EQ(page.script->Statuses(), (std::vector<std::string>{c.shown}));
        EXPECT_EQ(page.LastSync(), "") << "a failure stamps nothing";
        EXPECT_EQ(page.script->Restarts(), 0);
        EXPECT_FALSE(page.Visible(CDlgUpLoadThree::IDC_STATUS));
    }
}

// Destroys the window and then the object while the worker waits in a poll. The flag belongs to
// the page and is cleared at once; the lock belongs to the worker and stays taken until the run
// ends.
TEST_F(CloudSyncPage, ThePageDestroyedMidRunLetsTheWorkerFinish)
{
    Bind(u"shop@net");
    Page& page = MakePage();
    // A copy of the shared pointer, because the page that holds the other one is deleted before
    // the script is released and read.
    auto script = page.script;
    script->startReply = Reply({{"task_id", Text(u"T-8")}});
    script->polls = {{TRUE, Reply({{"prog", 100}})}};
    script->hold = true;
    page.Click(CDlgUpLoadThree::IDC_SYNC);
    ASSERT_TRUE(WaitFor([&] { return script->InPoll(); }));

    page.DestroyWindow();
    EXPECT_EQ(m_harness.Main().m_bCloudSync.load(), 0) << "cleared with the page";
    m_page.reset(); // the object goes too: the worker holds nothing of it
    EXPECT_NE(m_harness.Main().LockUpgradeOrSync(), 0) << "the worker still holds the lock";

    script->Release();
    EXPECT_TRUE(LockFree());
    Settle();
    // The final text is still recorded although there is no page left: the wrapper notes it first,
    // and the page's own step must then cope with the missing window.
    EXPECT_EQ(script->Statuses(), (std::vector<std::string>{"正在数据绑定，同步已成功，绑定已成功!"}));
}

TEST_F(CloudSyncPage, TheLinksOpenOnlyConfiguredWebAddresses)
{
    // The values cover the forms to tell apart: an address ending in a slash, one that is not http
    // or https, one with blanks around it, a full file address and an empty value. They are
    // written before the pages exist.
    WriteServices("CloudReportsPage=https://reports.example/\nCloudSyncGuidePage=ftp://guide.example/a.html\n"
                  "ServiceChatPage= https://chat.example/c?x=1 \nWebRegistrationPage=https://reg.example/web/portal/"
                  "register.html\nCustomerCasesPage=\n");
    std::vector<std::string> opened;
    // Records the address in place of opening it; true tells the caller that the opening worked.
    platform::SetShellOpenHook([&opened](const CString& path) {
        opened.push_back(Utf8(path));
        return true;
    });
    Bind(u"shop@net");
    Page& page = MakePage();
    page.Click(CDlgUpLoadThree::IDC_REPORTS);
    page.Click(CDlgUpLoadThree::IDC_CHAT);
    page.Click(CDlgUpLoadThree::IDC_GUIDE);
    // The reports address gets the page name and the net id added, with "@" escaped as %40. The
    // chat address loses the blanks around it and keeps its own query.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://reports.example/index.html?server_id=shop%40net",
                                                "https://chat.example/c?x=1"}));
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the ftp guide counts as not configured";
    EXPECT_EQ(Utf8(boxes[0].text), "此服务地址尚未配置。");

    opened.clear();
    AccountPage account;
    ASSERT_TRUE(account.Create(CDlgUpLoadOne::IDD, CWnd::FromHandle(m_host)));
    account.Click(CDlgUpLoadOne::IDC_REGISTER);
    // The empty setting opens nothing and raises the same kind of box as the ftp address, so one
    // box is expected again.
    account.Click(CDlgUpLoadOne::IDC_CASES);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://reg.example/web/portal/register.html"}));
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    account.DestroyWindow();
}

TEST_F(CloudSyncPage, TheAccountPageWantsAnAccountThatTheServiceKnows)
{
    AccountPage account;
    ASSERT_TRUE(account.Create(CDlgUpLoadOne::IDD, CWnd::FromHandle(m_host)));
    // Taken after the page is created, so requests made while setting up do not count against the
    // empty input.
    const std::size_t before = m_cloud.Received().size();
    // The cue text is what the field shows as a hint, so finding it there counts as nothing typed,
    // just like the empty string.
    for (const char16_t* typed : {CDlgUpLoadOne::kAccountCue, u""}) {
        account.Type(typed);
        account.Click(CDlgUpLoadOne::IDC_BIND);
        EXPECT_EQ(account.Tip(), "网络账号不能为空！") << Utf8(typed);
    }
    EXPECT_EQ(m_cloud.Received().size(), before) << "nothing sent for an empty account";
    // An unknown account, and blanks only (they pass the emptiness test and go out trimmed to nothing).
    for (const char16_t* typed : {u"nobody@net", u"   "}) {
        account.Type(typed);
        account.Click(CDlgUpLoadOne::IDC_BIND);
        EXPECT_EQ(account.Tip(), "网络账号不存在或验证网络账号失败,请稍后再试！") << Utf8(typed);
    }
    // Read back from the service rather than from the page, to show that the refused attempts left
    // no binding behind.
    Json::Value netId;
    ASSERT_TRUE(CMVGetJsonData().ReadNetId(netId));
    EXPECT_EQ(Utf8(JsonText(JsonMember(netId, "netid"))), "") << "nothing bound";
    account.DestroyWindow();
}

// Follows one container from the account page to the cloud-sync page after a successful bind, then
// creates a second one that finds the net id already bound and skips the account page.
TEST_F(CloudSyncPage, TheContainerSwitchesOnceToTheCloudSyncPage)
{
    CDlgUpLoadMain container;
    ASSERT_TRUE(container.Create(CDlgUpLoadMain::IDD, CWnd::FromHandle(m_host)));
    container.MoveWindow(0, 0, 870, 500);
    container.ShowWindow(SW_SHOW);
    // An assertion that stops the test, since the next lines use the pointer.
    ASSERT_NE(container.AccountPage(), nullptr) << "no net id: the account page";
    EXPECT_EQ(container.CloudSyncPage(), nullptr);
    EXPECT_EQ(container.CurrentPage(), container.AccountPage()->GetSafeHwnd());
    EXPECT_TRUE(::IsWindowVisible(container.AccountPage()->GetSafeHwnd()));

    container.AccountPage()->SetDlgItemText(CDlgUpLoadOne::IDC_ACCOUNT, u"  shop@net ");
    // The container's page is the plain dialog class without the test's Click helper, so the
    // message is sent by hand. The switch happens inside this call, which is why the new page is
    // checked without a wait.
    container.AccountPage()->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgUpLoadOne::IDC_BIND, BN_CLICKED), 0);
    ASSERT_NE(container.CloudSyncPage(), nullptr);
    EXPECT_EQ(container.CurrentPage(), container.CloudSyncPage()->GetSafeHwnd());
    EXPECT_EQ(Utf8(container.CloudSyncPage()->m_strNetId), "shop@net") << "trimmed, and read back";
    EXPECT_FALSE(::IsWindowVisible(container.AccountPage()->GetSafeHwnd())) << "hidden, not destroyed";
    CRect rect;
    container.CloudSyncPage()->GetClientRect(&rect);
    // The new page takes the container's width of 870, although it was created after the container
    // had been sized.
    EXPECT_EQ(rect.Width(), 870);
    container.DestroyWindow();

    // A fresh object, so what it shows depends on the stored net id and not on the first
    // container's state.
    CDlgUpLoadMain again; // a bound net id: the cloud-sync page at once
    ASSERT_TRUE(again.Create(CDlgUpLoadMain::IDD, CWnd::FromHandle(m_host)));
    EXPECT_EQ(again.AccountPage(), nullptr);
    ASSERT_NE(again.CloudSyncPage(), nullptr);
    EXPECT_EQ(again.CurrentPage(), again.CloudSyncPage()->GetSafeHwnd());
    again.DestroyWindow();
}

} // namespace
} // namespace oxa::test
