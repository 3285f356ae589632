// The screen dispatcher: rows with their rights, counts, tabs and messages,
// rows whose screens are not there yet, the lock, and the app list with the
// checked roads its apps take out of the program.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "ShellTestSupport.h"

#include "finance/AccProfitDlg.h"
#include "finance/AccReportDlg.h"
#include "finance/AccTypeListDlg.h"
#include "finance/DlgClearanceAccount.h"
#include "finance/DlgStatementAccount.h"
#include "receivables/PartnerMainDlg.h"
#include "receivables/ProfitListDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/ScreenTable.h"
#include "shell/UserApps.h"
#include "sms/SmsAppDlg1.h"
#include "sms/StoreMgr.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <sys/stat.h>

namespace oxa::test {
namespace {

namespace fs = std::filesystem;

using Message = std::tuple<UINT, WPARAM, LPARAM>;

// What a factory and its pages saw.
struct PageLog {
    int made = 0;
    int reopened = 0;
    // Filled by making a page and by reopening it, in the order of the calls, so requests[1] can
    // belong to a reopening.
    std::vector<ScreenRequest> requests;
    std::vector<Message> messages;
};

// A page of the tab strip that notes the messages the dispatcher sends to pages.
class RecordingPage : public CWnd {
  public:
    // Without bWindow the object exists but has no window handle, which stands for a page that
    // could not be created. The log is bound before CreateEx sends its first messages.
    RecordingPage(CWnd* pParent, PageLog& log, bool bWindow) : m_log(log)
    {
        if (bWindow)
            CreateEx(0, nullptr, u"page", WS_CHILD, 0, 0, 100, 100, pParent->m_hWnd, nullptr);
    }
    // The count is static because the object is gone when a test asks. It runs on from test to
    // test, so tests compare it with an earlier reading.
    ~RecordingPage() override { ++m_deleted; }
    static int m_deleted;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Just the four messages the tests look for are noted; window messages such as those of
        // creation and resizing would spoil the exact comparisons. They are handed on to CWnd as
        // well.
        if (message == 1137 || message == 2326 || message == 2337 || message == 2364)
            m_log.messages.emplace_back(message, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }

  private:
    // The log is usually a local of the test body, while an open page can live until TearDown
    // destroys the main window. None of the four noted messages may therefore reach a page after
    // the body has ended.
    PageLog& m_log;
};
int RecordingPage::m_deleted = 0;

// Makes a factory whose two functions write to the given log. They hold it by reference, so it
// must live as long as pages are opened through the factory. The new page is handed to the
// dispatcher.
ScreenFactory Recording(PageLog& log, bool bWindow = true)
{
    ScreenFactory factory;
    factory.create = [&log, bWindow](CMVMainDlg& main, const ScreenRequest& request) -> CWnd* {
        ++log.made;
        log.requests.push_back(request);
        return new RecordingPage(&main, log, bWindow);
    };
    factory.reopen = [&log](CWnd*, const ScreenRequest& request) {
        ++log.reopened;
        log.requests.push_back(request);
    };
    return factory;
}

// Apps are looked up by FuncName, counted under FuncId and opened by FuncStyle: in these tests 2
// leads to a document, 1 to a web address, while 3 and 4001 lead to the box. Some names, such as
// 短信群发 and 商铺秘书, have windows of their own although their style is 1.
const char kUserApps[] = R"(<?xml version="1.0" encoding="utf-8"?>
<root><serviceList>
<service><FuncCode>A1</FuncCode><FuncName>使用说明</FuncName><FuncId>501</FuncId><FuncStyle>2</FuncStyle><FuncURL>guide.pdf</FuncURL></service>
<service><FuncCode>A2</FuncCode><FuncName>在线帮助</FuncName><FuncId>502</FuncId><FuncStyle>1</FuncStyle><FuncURL>https://help.example.com/start</FuncURL></service>
<service><FuncCode>A3</FuncCode><FuncName>应用页</FuncName><FuncId>503</FuncId><FuncStyle>3</FuncStyle><FuncURL>https://apps.example.com/a3</FuncURL></service>
<service><FuncCode>A4</FuncCode><FuncName>插件页</FuncName><FuncId>504</FuncId><FuncStyle>4001</FuncStyle><FuncURL>plugin.dll</FuncURL></service>
<service><FuncCode>A5</FuncCode><FuncName>短信群发</FuncName><FuncId>505</FuncId><FuncStyle>1</FuncStyle><FuncURL>https://sms.example.com</FuncURL></service>
<service><FuncCode>A6</FuncCode><FuncName>快递单打印</FuncName><FuncId>506</FuncId><FuncStyle>1</FuncStyle><FuncURL>https://express.example.com</FuncURL></service>
<service><FuncCode>A7</FuncCode><FuncName>备忘录</FuncName><FuncId>507</FuncId><FuncStyle>1</FuncStyle><FuncURL>http://notes.example.com/</FuncURL></service>
<service><FuncCode>A8</FuncCode><FuncName>打印模板设置</FuncName><FuncId>508</FuncId><FuncStyle>1</FuncStyle><FuncURL>http://print.example.com/</FuncURL></service>
<service><FuncCode>A9</FuncCode><FuncName>无地址</FuncName><FuncId>509</FuncId><FuncStyle>1</FuncStyle><FuncURL></FuncURL></service>
<service><FuncCode>B1</FuncCode><FuncName>商铺秘书</FuncName><FuncId>510</FuncId><FuncStyle>1</FuncStyle><FuncURL>https://x.example.com</FuncURL></service>
</serviceList></root>
)";

// A signed-in main window object with a plain window of its own and a tab
// strip, the app list of the fixture, and the roads out of the program recorded.
class ScreenDispatcher : public ::testing::Test {
  protected:
    void SetUp() override
    {
        CMVMainDlg& main = harness.Main();
        // The tab strip below is a child of this window and the pages are created as its children,
        // so it has to exist first. It is created without WS_VISIBLE and stays hidden.
        ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 880, 660, nullptr, nullptr));
        ASSERT_TRUE(main.m_tabCtrl.Create(CRect(8, 111, 870, 135), &main, CMVMainDlg::IDC_TAB_STRIP));
        AppOpenHook hook;
        // The recorders answer TRUE, as if the document or address had been opened, so that no
        // outside program starts during a test.
        hook.document = [this](const CString& path) {
            documents.push_back(path);
            return TRUE;
        };
        hook.web = [this](const CString& url) {
            webAddresses.push_back(url);
            return TRUE;
        };
        SetAppOpenHook(hook);
        // Drops boxes left from the setup, so that a test's first look shows its own.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The hook's functions hold this fixture's address, so they must be taken out before the
        // fixture ends.
        SetAppOpenHook({});
        // Registrations are global and would carry over to the next test with references to a log
        // that is gone.
        for (const CString& title : registered)
            RegisterScreenFactory(title, {});
        if (harness.Main().GetSafeHwnd() != nullptr)
            harness.Main().DestroyWindow();
        ClientHarness::TakeBoxes();
    }

    CMVMainDlg& Main() { return harness.Main(); }

    // Notes the title so that TearDown can undo the registration. Registering a title again
    // replaces its factory, and the repeated entry in the list does no harm.
    void Register(const CString& title, ScreenFactory factory)
    {
        registered.push_back(title);
        RegisterScreenFactory(title, std::move(factory));
    }
    // An operator who is no administrator and holds only these rights.
    void Rights(std::vector<CString> rights)
    {
        Main().m_bIsAdmin = 0;
        // Emptied first, so a second call in the same test replaces the rights; Rights({}) leaves
        // an operator with none.
        Main().m_arrRights.RemoveAll();
        for (const CString& right : rights)
            Main().m_arrRights.Add(right);
    }
    // The path is relative to the native work folder and uses forward slashes; missing folders are
    // created. Binary mode writes the text unchanged.
    void WriteFile(const std::string& relative, const std::string& text)
    {
        const fs::path path = fs::path(harness.NativeWorkPath()) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void WriteUserApps() { WriteFile("SysCfg/UserApp.xml", kUserApps); }

    // This month's count of a function number in x_OperateInfo.
    int Uses(const std::string& funNo)
    {
        // The count is read from the database by a raw request, independent of the main window. A
        // number without a row gives 0.
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "SELECT UseTimes FROM x_OperateInfo WHERE FunNo='" + funNo + "'";
        const Json::Value reply = harness.Raw(request);
        int total = 0;
        // The cell may arrive as a string or as a number, and both forms are accepted.
        for (const Json::Value& row : reply["rows"])
            total += row[0].isString() ? std::stoi(row[0].asString()) : row[0].asInt();
        return total;
    }
    // Taking the boxes also empties the store, so a call returns just those shown since the last
    // one.
    std::vector<CString> BoxTexts()
    {
        std::vector<CString> texts;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            texts.push_back(box.text);
        return texts;
    }

    ClientHarness harness;
    std::vector<CString> registered;
    std::vector<CString> documents;
    std::vector<CString> webAddresses;
};

const CString kNotProvided = u"此功能尚未提供";
const CString kNoRight = u"您没有相应的权限！";

// ---- standard rows ----

TEST_F(ScreenDispatcher, StandardRowChecksTheRightCountsAndOpensOnceThenReopensWithoutCheckOrCount)
{
    PageLog log;
    Register(u"货品库存", Recording(log));
    Rights({u"1000"});

    Main().OpenPageByTitle(u"货品库存");
    // One request with the right held makes one page, one tab and one use.
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 1);
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"货品库存"));
    EXPECT_EQ(Uses("106"), 1);

    // The right is gone: an open page still comes forward, unchecked and uncounted.
    // Back on the home page, as the home tab leaves it.
    Rights({});
    CWnd* pPage = Main().m_tabCtrl.FindPage(u"货品库存");
    ASSERT_NE(pPage, nullptr);
    // Hiding the page and clearing the active tab make the next request do visible work; otherwise
    // the page would be in front already and the checks below would hold by themselves.
    pPage->ShowWindow(SW_HIDE);
    Main().m_tabCtrl.ClearActiveTab();
    Main().OpenPageByTitle(u"货品库存", 3);
    EXPECT_EQ(log.made, 1);
    // The open page is handed to reopen and no second one is made.
    EXPECT_EQ(log.reopened, 1);
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 1);
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"货品库存"));
    // The style bit is read because the main window is hidden: IsWindowVisible would be FALSE for
    // a child of it in either case.
    EXPECT_NE(pPage->GetStyle() & WS_VISIBLE, 0u);
    EXPECT_EQ(Uses("106"), 1);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ScreenDispatcher, RefusedRightOpensNothingAndCountsNothing)
{
    PageLog log;
    Register(u"货品库存", Recording(log));
    // The row asks for 1000, as the test above shows, so 1100 must not open it.
    Rights({u"1100"});

    Main().OpenPageByTitle(u"货品库存");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kNoRight});
    EXPECT_EQ(log.made, 0);
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);
    EXPECT_EQ(Uses("106"), 0);
}

TEST_F(ScreenDispatcher, PageThatIsNoWindowGetsNoTabAndIsDeleted)
{
    PageLog log;
    Register(u"客户欠款", Recording(log, false));
    const int deletedBefore = RecordingPage::m_deleted;

    Main().OpenPageByTitle(u"客户欠款");
    EXPECT_EQ(log.made, 1);
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);
    // The dispatcher has to delete a page it cannot show, since no window or tab will do so later.
    EXPECT_EQ(RecordingPage::m_deleted, deletedBefore + 1);

    // A dialog page whose template is not there is no page either.
    Register(u"供应商欠款", PageOnTemplate<CDialog>(65000));
    Main().OpenPageByTitle(u"供应商欠款");
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ScreenDispatcher, CountedFirstRowsCountEveryRequestAndKeepOnePage)
{
    PageLog print;
    PageLog members;
    Register(u"打印模板设置", Recording(print));
    Register(u"会员管理", Recording(members));

    // These rows count before they look for an open page: three requests give one page and three
    // uses. The standard row above stays at one use when it is reopened.
    for (int round = 0; round < 3; ++round)
        Main().OpenPageByTitle(u"打印模板设置");
    Main().OpenPageByTitle(u"会员管理");
    Main().OpenPageByTitle(u"会员管理");

    EXPECT_EQ(print.made, 1);
    EXPECT_EQ(members.made, 1);
    EXPECT_EQ(Uses("405"), 3);
    EXPECT_EQ(Uses("463"), 2);
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 2);
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"会员管理"));
}

// ---- other names, shared tabs, sub-pages and the messages to pages ----

TEST_F(ScreenDispatcher, OtherNamesOpenTheirRowsPageAndRight)
{
    PageLog prices;
    PageLog settings;
    Register(u"客户报价", Recording(prices));
    Register(u"系统设置", Recording(settings));

    // "大客户批发价" is 客户报价: its right 1201 is asked.
    Rights({});
    // The refusal shows that the other name is resolved to its row before the right is checked.
    Main().OpenPageByTitle(u"大客户批发价", 7);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kNoRight});
    EXPECT_EQ(prices.made, 0);

    Rights({u"1201"});
    Main().OpenPageByTitle(u"大客户批发价", 7);
    ASSERT_EQ(prices.made, 1);
    // The request carries the title of the row's tab, not the name that was asked for.
    EXPECT_EQ(prices.requests[0].strTabTitle, CString(u"客户报价"));
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"客户报价"));
    // The parameter 7 arrives as the lParam of message 1137, with a wParam of 0.
    EXPECT_EQ(prices.messages, (std::vector<Message>{{1137, 0, 7}}));
    EXPECT_EQ(Uses("105"), 1);

    // "设置" is 系统设置, made on its sub-page; found again it is told the new one.
    Main().OpenPageByTitle(u"设置", 3);
    // The page was made with 3 in its request and got no message for it. The second call finds it
    // open, so 5 has to travel as the wParam of message 2364.
    Main().OpenPageByTitle(u"系统设置", 5);
    ASSERT_EQ(settings.made, 1);
    EXPECT_EQ(settings.requests[0].nParam, 3);
    EXPECT_EQ(settings.messages, (std::vector<Message>{{2364, 5, 0}}));
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 2);
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"系统设置"));
}

TEST_F(ScreenDispatcher, SettingsRowsShareTheSettingsTabOnTheirSubPages)
{
    struct Case {
        const char16_t* title;
        int param;
        int madeOn;                 // the sub-page of a new page
        std::vector<Message> made;  // messages to a new page
        std::vector<Message> found; // messages to the open page
    };
    // The parameter is 2 in the three rows, but just the first uses it; the other two go to their
    // fixed sub-pages 8 and 4. The last row also sends its message to a page that has just been
    // made.
    const Case cases[] = {
        {u"系统设置", 2, 2, {}, {{2364, 2, 0}}},
        {u"短信提醒设置", 2, 8, {}, {{2364, 8, 0}}},
        {u"数据备份恢复", 2, 4, {{2364, 4, 0}}, {{2364, 4, 0}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(Utf8(row.title));
        PageLog log;
        // Registered anew in each round, because the factory of the round before refers to a log
        // that has ended.
        Register(u"系统设置", Recording(log));
        Main().OpenPageByTitle(row.title, row.param);
        ASSERT_EQ(log.made, 1);
        EXPECT_EQ(log.requests[0].nParam, row.madeOn);
        EXPECT_EQ(log.requests[0].strTabTitle, CString(u"系统设置"));
        EXPECT_EQ(log.messages, row.made);
        // Cleared so that the next comparison sees just what the open page is sent.
        log.messages.clear();
        Main().OpenPageByTitle(row.title, row.param);
        EXPECT_EQ(log.made, 1);
        EXPECT_EQ(log.messages, row.found);
        EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 1);
        EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"系统设置"));
        // Without this the next round would find the page open and make none.
        Main().m_tabCtrl.RemoveTab(u"系统设置");
    }
}

TEST_F(ScreenDispatcher, ListModeAndTemplateModeMessagesGoToNewPagesOnly)
{
    PageLog sales;
    PageLog custom;
    Register(u"销售单查询", Recording(sales));
    Register(u"打印模板定制", Recording(custom));

    Main().OpenPageByTitle(u"销售单查询");
    Main().OpenPageByTitle(u"销售单查询");
    // Two requests, but one message and one use: the second request finds the page already open.
    EXPECT_EQ(sales.messages, (std::vector<Message>{{2326, 1, static_cast<LPARAM>(-1)}}));
    EXPECT_EQ(Uses("217"), 1);

    // 2337 only for the parameters 1 and 4.
    Main().OpenPageByTitle(u"打印模板定制", 2);
    EXPECT_TRUE(custom.messages.empty());
    // The message goes to new pages, so the tab must go before parameter 4 can be tried.
    Main().m_tabCtrl.RemoveTab(u"打印模板定制");
    Main().OpenPageByTitle(u"打印模板定制", 4);
    EXPECT_EQ(custom.messages, (std::vector<Message>{{2337, 4, 0}}));
}

TEST_F(ScreenDispatcher, AdvancedServicesShareOnePageTab)
{
    PageLog log;
    Register(u"高级服务", Recording(log));

    Main().OpenPageByTitle(u"网络数据同步");
    Main().OpenPageByTitle(u"我要广播");
    ASSERT_EQ(log.made, 1);
    EXPECT_EQ(log.reopened, 1);
    // The shared page learns which service was asked for from strTitle in the reopening request,
    // as the tab title is the same for both.
    EXPECT_EQ(log.requests[1].strTitle, CString(u"我要广播"));
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 1);
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"高级服务"));
}

// ---- the money pages ----

// Each money page opens under its own right only, counted under its function number, as the page of its
// class (the statements in their mode, the partner reports as their host pages).
TEST_F(ScreenDispatcher, MoneyPagesOpenUnderTheirRightAsTheirClassesAndCountTheirUse)
{
    // The title, the right that opens it, the function number it is counted under, and a test for
    // the class of the page.
    const struct {
        const char16_t* title;
        const char16_t* right;
        const char* funNo;
        std::function<bool(CWnd*)> isPage;
    } cases[] = {
        {u"结算账户", u"1800", "140", [](CWnd* p) { return dynamic_cast<CDlgClearanceAccount*>(p) != nullptr; }},
        {u"收支项目", u"1400", "110", [](CWnd* p) { return dynamic_cast<CAccTypeListDlg*>(p) != nullptr; }},
        {u"资金统计报告", u"1600", "204", [](CWnd* p) { return dynamic_cast<CAccReportDlg*>(p) != nullptr; }},
        {u"利润统计报告", u"0900", "205", [](CWnd* p) { return dynamic_cast<CProfitListDlg*>(p) != nullptr; }},
        {u"应收对账单", u"1900", "207",
         [](CWnd* p) {
             // Both statements are of one class, so the class alone would not tell them apart and
             // the mode is compared as well.
             auto* page = dynamic_cast<CDlgStatementAccount*>(p);
             return page != nullptr && page->Mode() == statement::kReceivable;
         }},
        {u"应付对账单", u"2000", "208",
         [](CWnd* p) {
             auto* page = dynamic_cast<CDlgStatementAccount*>(p);
             return page != nullptr && page->Mode() == statement::kPayable;
         }},
        {u"应收欠款报告", u"0600", "202", [](CWnd* p) { return dynamic_cast<CRecMainDlg*>(p) != nullptr; }},
        {u"应付欠款报告", u"0700", "203", [](CWnd* p) { return dynamic_cast<CPayMainDlg*>(p) != nullptr; }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(platform::WideToUtf8(row.title));
        // Every other money right, but not this one.
        std::vector<CString> others;
        // This compares pointers, not texts. It works because a row compared with itself has the
        // same pointer, and the rights in the table differ from one another. Each round therefore
        // collects the seven rights of the other rows.
        for (const auto& other : cases)
            if (other.right != row.right)
                others.push_back(other.right);
        Rights(others);
        Main().OpenPageByTitle(row.title);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{kNoRight});
        // The refused request must leave no page behind; pages from earlier rounds are still open,
        // so the search is by title and not by the number of tabs.
        EXPECT_EQ(Main().m_tabCtrl.FindPage(row.title), nullptr);
        EXPECT_EQ(Uses(row.funNo), 0);

        Rights({row.right});
        Main().OpenPageByTitle(row.title);
        EXPECT_TRUE(BoxTexts().empty());
        CWnd* page = Main().m_tabCtrl.FindPage(row.title);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(row.isPage(page));
        EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(row.title));
        // The refused request had left the count at 0, so 1 stands for the one that succeeded.
        EXPECT_EQ(Uses(row.funNo), 1);
    }
}

// The business performance report opens under its right alone as its class and counts no use.
TEST_F(ScreenDispatcher, TheBusinessPerformanceReportOpensUnderItsRightAndCountsNothing)
{
    // Counts the rows of the whole table, so that a use noted under some unexpected number would
    // show up as a new row.
    const auto counted = [this] {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "SELECT count(*) FROM x_OperateInfo";
        const Json::Value cell = harness.Raw(request)["rows"][0][0];
        return cell.isString() ? std::stoi(cell.asString()) : cell.asInt();
    };
    const int before = counted();
    // Neighbouring codes must not open the report; 2901 and 2902 share their first three digits
    // with the 2900 it needs.
    Rights({u"0900", u"2901", u"2902"});
    Main().OpenPageByTitle(u"经营业绩报告");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kNoRight});
    EXPECT_EQ(Main().m_tabCtrl.FindPage(u"经营业绩报告"), nullptr);

    Rights({u"2900"});
    Main().OpenPageByTitle(u"经营业绩报告");
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_NE(dynamic_cast<CAccProfitDlg*>(Main().m_tabCtrl.FindPage(u"经营业绩报告")), nullptr);
    EXPECT_EQ(Main().m_tabCtrl.GetActiveTitle(), CString(u"经营业绩报告"));
    EXPECT_EQ(counted(), before);
}

// ---- rows whose screens are not there yet, unknown titles, the lock ----

TEST_F(ScreenDispatcher, UnbuiltRowsCheckTheirRightThenShowTheBoxAndCountNothing)
{
    // Every row with a right of its own has its screen now: the receivables report stands in for one
    // that has not, its screen taken away for this test.
    const struct FactoryAway {
        // The initialiser saves the factory before the constructor's body clears it, and the
        // destructor puts it back even when the test ends early. The order matters: saving after
        // the clearing would keep an empty factory.
        ScreenFactory kept = FindScreenFactory(*FindScreenRow(u"应收欠款报告"));
        FactoryAway() { RegisterScreenFactory(u"应收欠款报告", {}); }
        ~FactoryAway() { RegisterScreenFactory(u"应收欠款报告", kept); }
    } away;
    struct Case {
        const char16_t* title;
        const char* funNo;
        bool hasRight;
    };
    const Case cases[] = {
        {u"应收欠款报告", "202", true},
        {u"应用商店", "445", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(Utf8(row.title));
        Rights({});
        Main().OpenPageByTitle(row.title);
        // The right is checked before the missing screen is noticed: 应收欠款报告 is refused for lack of
        // the right, while 应用商店 asks for none and goes straight to the other box.
        EXPECT_EQ(BoxTexts(), std::vector<CString>{row.hasRight ? kNoRight : kNotProvided});

        // An administrator passes the right check, so both rows now reach the missing screen.
        Main().m_bIsAdmin = 1;
        Main().OpenPageByTitle(row.title);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{kNotProvided});
        EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);
        if (*row.funNo != '\0') {
            EXPECT_EQ(Uses(row.funNo), 0);
        }
    }
}

TEST_F(ScreenDispatcher, TitleThatMatchesNothingOpensNothingSilently)
{
    // Titles must match exactly: a trailing blank or a blank in the middle is enough to miss.
    for (const char16_t* title : {u"", u"销售单 ", u"不存在的功能", u"首 页"}) {
        SCOPED_TRACE(Utf8(title));
        Main().OpenPageByTitle(title);
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);
    }
}

TEST_F(ScreenDispatcher, LockedScreenOpensNothing)
{
    PageLog log;
    Register(u"打印模板设置", Recording(log));
    // With the app list in place it must be the lock that stops 在线帮助, not a missing list.
    WriteUserApps();
    Main().m_bScreenLocked = 1;

    for (const char16_t* title : {u"打印模板设置", u"销售单", u"在线帮助"})
        Main().OpenPageByTitle(title);
    EXPECT_EQ(log.made, 0);
    // This row counts before it opens, so 0 shows that the lock is asked before the counting.
    EXPECT_EQ(Uses("405"), 0);
    EXPECT_TRUE(webAddresses.empty());
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);

    // The same request works once the lock is off, so nothing but the lock held it back.
    Main().m_bScreenLocked = 0;
    Main().OpenPageByTitle(u"打印模板设置");
    EXPECT_EQ(log.made, 1);
}

// ---- the app list ----

TEST_F(ScreenDispatcher, AppKindsTakeTheirRoads)
{
    WriteUserApps();
    // The document has to exist, since a name without a file gives no path to open.
    WriteFile("guide.pdf", "%PDF-1.4\n");
    PageLog print;
    Register(u"打印模板设置", Recording(print));

    Main().OpenPageByTitle(u"使用说明");
    EXPECT_EQ(documents, std::vector<CString>{harness.WorkPath() + u"\\guide.pdf"});
    EXPECT_EQ(Uses("501"), 1);

    Main().OpenPageByTitle(u"在线帮助");
    EXPECT_EQ(webAddresses, std::vector<CString>{u"https://help.example.com/start"});
    EXPECT_EQ(Uses("502"), 1);

    // Not there yet: the box, nothing counted, no tab.
    for (const char16_t* title : {u"应用页", u"插件页"}) {
        SCOPED_TRACE(Utf8(title));
        Main().OpenPageByTitle(title);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{kNotProvided});
    }
    // The SMS send page: a window of its own beside the main window, nothing counted.
    Main().OpenPageByTitle(u"短信群发");
    EXPECT_TRUE(BoxTexts().empty());
    ASSERT_NE(Main().m_pSmsPage, nullptr);
    EXPECT_TRUE(IsWindowVisible(Main().m_pSmsPage->GetSafeHwnd()));
    Main().DestroySmsPage();
    // The shop secretary opens as a modal window of its own.
    {
        // The window is found by its caption, which must match the product name and suffix
        // exactly.
        const CString caption = CString(CMainHost::kProductName) + u"-商铺秘书";
        HWND shown = nullptr;
        // Serves both as the script's last step and as the function given to its constructor.
        // While no window has been found, shown is null and it does nothing.
        const auto close = [&] {
            if (shown != nullptr)
                ::SendMessage(shown, WM_COMMAND, MAKEWPARAM(CStoreMgr::IDC_CLOSE, BN_CLICKED), 0);
        };
        ModalScript script(close);
        script
            .WaitFor("the shop secretary is up",
                     [&] {
                         shown = ::FindWindowW(nullptr, caption.GetString());
                         return shown != nullptr && ::IsWindowVisible(shown);
                     })
            .Do(close);
        // Started before the request, because OpenPageByTitle does not return until the modal
        // window is closed.
        script.Start();
        Main().OpenPageByTitle(u"商铺秘书");
        EXPECT_EQ(script.Failure(), "");
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(BoxTexts().empty());
    }
    for (const char* funNo : {"503", "504", "505", "510"})
        EXPECT_EQ(Uses(funNo), 0) << funNo;
    EXPECT_EQ(Main().m_tabCtrl.GetTabCount(), 0);

    // Counted and nothing further; an app without an address likewise.
    Main().OpenPageByTitle(u"快递单打印");
    Main().OpenPageByTitle(u"无地址");
    EXPECT_EQ(Uses("506"), 1);
    EXPECT_EQ(Uses("509"), 1);
    // Still the one address from 在线帮助: 快递单打印 has an address in the list but it is not opened, and
    // 无地址 has none to open.
    EXPECT_EQ(webAddresses.size(), 1u);

    // The list is asked after the rows before it and before the rows after it.
    Main().OpenPageByTitle(u"打印模板设置");
    EXPECT_EQ(print.made, 1);
    // The built-in row comes before the list, so the app of the same name is neither counted nor
    // opened. 备忘录 below is the opposite case: the list is asked first and its address wins.
    EXPECT_EQ(Uses("508"), 0);
    Main().OpenPageByTitle(u"备忘录");
    EXPECT_EQ(webAddresses.back(), CString(u"http://notes.example.com/"));
    EXPECT_EQ(Uses("507"), 1);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ScreenDispatcher, WithoutAnAppListAppTitlesOpenNothing)
{
    Main().OpenPageByTitle(u"在线帮助");
    // The first request met no file; this one meets a file that is not XML. Both are passed over
    // in silence.
    WriteFile("SysCfg/UserApp.xml", "Error");
    Main().OpenPageByTitle(u"在线帮助");
    EXPECT_TRUE(webAddresses.empty());
    EXPECT_TRUE(BoxTexts().empty());
    // The rows after the list still answer.
    Main().OpenPageByTitle(u"应用商店");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kNotProvided});
}

TEST_F(ScreenDispatcher, OnlyPlainDocumentNamesOfTheProgramFolderOpen)
{
    WriteFile("guide.pdf", "%PDF");
    WriteFile("Notes.TXT", "notes");
    WriteFile("tool.sh", "#!/bin/sh\n");
    // The name is that of a document; it is the execute permission set next that makes it refused.
    WriteFile("run.pdf", "#!/bin/sh\n");
    fs::permissions(fs::path(harness.NativeWorkPath()) / "run.pdf", fs::perms::owner_exec, fs::perm_options::add);
    WriteFile("SysCfg/inner.pdf", "%PDF");
    fs::create_directories(fs::path(harness.NativeWorkPath()) / "folder.pdf");

    struct Case {
        const char16_t* address;
        bool opens;
    };
    // The name must be a single plain one with an accepted ending and belong to an ordinary file
    // in the folder. Upper and lower case do not matter: GUIDE.PDF finds guide.pdf.
    const Case cases[] = {
        {u"guide.pdf", true},
        {u"GUIDE.PDF", true},
        {u"Notes.TXT", true},
        {u"tool.sh", false}, // a script
        {u"run.pdf", false}, // executable whatever its name
        {u"missing.pdf", false},
        {u"folder.pdf", false},
        {u"SysCfg/inner.pdf", false}, // a path, not a name
        {u"SysCfg\\inner.pdf", false},
        {u"../guide.pdf", false},
        {u"..\\guide.pdf", false},
        {u"..guide.pdf", false},
        {u"http://host/guide.pdf", false},
        {u"guide.pdf.exe", false},
        {u"guide", false},
        {u".pdf", false},
        {u"", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(Utf8(row.address));
        const CString path = AppDocumentPath(harness.WorkPath(), row.address);
        // An empty path is the refusal.
        EXPECT_EQ(!path.IsEmpty(), row.opens);
        if (row.opens) {
            // The path keeps the spelling that was asked for, so GUIDE.PDF stays in capitals.
            EXPECT_EQ(path, harness.WorkPath() + u"\\" + row.address);
        }
    }
}

TEST_F(ScreenDispatcher, OnlyWebAddressesGoToTheBrowser)
{
    const struct {
        const char16_t* url;
        bool opens;
    } cases[] = {
        {u"http://example.com/a", true}, {u"HTTPS://example.com", true},  {u"ftp://example.com/", false},
        {u"file:///etc/passwd", false},  {u"javascript:alert(1)", false}, {u"/usr/bin/xterm", false},
        {u"example.com", false},         {u"http:///x", false},           {u"", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(Utf8(row.url));
        // Emptied in each round so that the size below speaks for this address alone.
        webAddresses.clear();
        EXPECT_EQ(OpenAppWebAddress(row.url), row.opens ? TRUE : FALSE);
        // A refused address must not even reach the hook, in addition to the FALSE result.
        EXPECT_EQ(webAddresses.size(), row.opens ? 1u : 0u);
    }
}

TEST_F(ScreenDispatcher, LookupReadsTheFirstServiceOfTheNameInTheFilesOrder)
{
    // Two services share the name 甲, and the first in the file must win. 乙 has its style ahead of
    // its name and no address.
    WriteFile("a.xml", R"(<r><serviceList>
<service><FuncName>甲</FuncName><FuncId>1</FuncId><FuncStyle>2</FuncStyle><FuncURL>a.pdf</FuncURL></service>
<service><FuncName>甲</FuncName><FuncId>2</FuncId><FuncStyle>1</FuncStyle><FuncURL>http://b/</FuncURL></service>
<service><FuncStyle>1</FuncStyle><FuncName>乙</FuncName><FuncId>3</FuncId></service>
</serviceList></r>)");
    WriteFile("b.xml", "<r><other/></r>");
    WriteFile("c.xml", "not xml");
    const CString folder = harness.WorkPath() + u"\\";

    UserAppEntry entry;
    // The result is 1 when the name was found, 0 when the file was read but lacks it, and -1 when
    // the file is absent or is not XML.
    EXPECT_EQ(LookupUserAppIn(folder + u"a.xml", u"甲", entry), 1);
    EXPECT_EQ(entry.strFuncId, CString(u"1"));
    EXPECT_EQ(entry.strStyle, CString(u"2"));
    EXPECT_EQ(entry.strUrl, CString(u"a.pdf"));
    // A FuncStyle before FuncName is not where the reader looks for it.
    EXPECT_EQ(LookupUserAppIn(folder + u"a.xml", u"乙", entry), 1);
    EXPECT_EQ(entry.strFuncId, CString(u"3"));
    // The same entry held "2" from the lookup before, so the empty text also shows that old values
    // do not linger.
    EXPECT_EQ(entry.strStyle, CString(u""));
    EXPECT_EQ(LookupUserAppIn(folder + u"a.xml", u"丙", entry), 0);
    EXPECT_EQ(LookupUserAppIn(folder + u"b.xml", u"甲", entry), 0);
    EXPECT_EQ(LookupUserAppIn(folder + u"c.xml", u"甲", entry), -1);
    EXPECT_EQ(LookupUserAppIn(folder + u"none.xml", u"甲", entry), -1);

    // The main window's lookup reads "\SysCfg\UserApp.xml" of the program folder.
    CString id, style, url;
    // The file does not exist yet. The same call succeeds right after it is written, so a failed
    // lookup is not remembered.
    EXPECT_EQ(Main().LookupUserApp(u"在线帮助", id, style, url), -1);
    WriteUserApps();
    EXPECT_EQ(Main().LookupUserApp(u"在线帮助", id, style, url), 1);
    EXPECT_EQ(url, CString(u"https://help.example.com/start"));
}

} // namespace
} // namespace oxa::test
