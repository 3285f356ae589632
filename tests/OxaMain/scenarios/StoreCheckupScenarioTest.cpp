// The store check-up as the owner meets it on the demo store: the start page
// from the navigation button, a scan with its animation and score that ends with
// the store's problems under their headings, the fix buttons that open the stock
// warnings and the settings centre's operators, a rescan cancelled, the last
// result on a new tab; an operator without the fix right; a question posted to a
// loopback forum from the side panel and the phone-app page.
#include "OnlineAccountSteps.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"
#include "StoreSteps.h"

#include "checkup/APPDownLoadWnd.h"
#include "checkup/StoreTestChild.h"
#include "checkup/StoreTestInfo.h"
#include "checkup/StoreTestItem.h"
#include "checkup/StoreTestMain.h"
#include "checkup/TlxQADlg.h"
#include "client/ProtectedText.h"
#include "settings/DlgSetCenter.h"
#include "settings/SetCenterMessages.h"
#include "shell/MVMainDlg.h"
#include "shell/RecordingStandIn.h"
#include "shell/TopFunctionButton.h"
#include "stock/DlgPrewarinList.h"

#include <platform/GuiThread.h>
#include <platform/Process.h>

#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using online::Utf8;
using online::Wide;
using T = CStoreTestMain;

// What the demo store shows the check-up: a product without a sale price, two
// under their lower limit, no backup this week nor today, the owner without a
// password, the shop without a contact, the stock warning switched off. Their
// weights: 5 + 5 + 10 + 5 + 10 + 5 + 5.
constexpr int kDemoScore = 55;

// The navigation button "店铺体检" under the caption.
HWND NavigationButton(Driver& person, const CString& title)
{
    HWND button = nullptr;
    person.OnGui([&] {
        for (const auto& [id, pButton] : MainWindow()->FunctionButtons())
            if (pButton->m_strTitle == title && pButton->m_pButton)
                button = pButton->m_pButton->GetSafeHwnd();
    });
    return button;
}

T* OpenCheckup(Driver& person, HWND)
{
    HWND button = NavigationButton(person, u"店铺体检");
    EXPECT_NE(button, nullptr) << "no navigation button 店铺体检";
    if (button == nullptr)
        return nullptr;
    person.Click(button);
    T* page = WaitActivePage<T>(person, u"店铺体检");
    EXPECT_NE(page, nullptr) << person.DescribeWindows();
    return page;
}

StoreTestState StateOf(Driver& person, T* page)
{
    StoreTestState state = NotRun;
    person.OnGui([&] { state = page->State(); });
    return state;
}

// The row of a sort number, once shown.
CStoreTestItem* RowOf(T* page, int sortNo)
{
    CStoreTestChild* list = page->ResultList();
    for (int i = 0; list != nullptr && i < list->RowCount(); ++i)
        if (list->Row(i)->Project() != nullptr && list->Row(i)->Project()->SortNo == sortNo)
            return list->Row(i);
    return nullptr;
}

std::string Drawn(Driver& person, T* page, int sortNo)
{
    std::string text;
    person.OnGui([&] {
        if (CStoreTestItem* row = RowOf(page, sortNo)) {
            row->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            text = Utf8(row->DrawnText() + row->DrawnHint());
        }
    });
    return text;
}

HWND FixButton(Driver& person, T* page, int sortNo)
{
    HWND button = nullptr;
    person.OnGui([&] {
        if (CStoreTestItem* row = RowOf(page, sortNo))
            button = ::GetDlgItem(row->GetSafeHwnd(), CStoreTestItem::IDC_FIX);
    });
    return button;
}

int ScrollPositionOf(Driver& person, T* page)
{
    int position = -1;
    person.OnGui([&] { position = page->ResultList()->ScrollPosition(); });
    return position;
}

// Whether the row of a sort number stands wholly inside the list's client area.
bool RowInsideList(Driver& person, T* page, int sortNo)
{
    bool inside = false;
    person.OnGui([&] {
        CStoreTestItem* row = RowOf(page, sortNo);
        if (row == nullptr)
            return;
        CRect rc;
        CRect client;
        row->GetWindowRect(&rc);
        page->ResultList()->ScreenToClient(&rc);
        page->ResultList()->GetClientRect(&client);
        inside = rc.top >= client.top && rc.bottom <= client.bottom;
    });
    return inside;
}

// 店铺体检 (or 重新体检) pressed; the scan until it has ended.
void RunScan(Driver& person, T* page)
{
    person.Click(person.Item(page->GetSafeHwnd(), T::IDC_START));
    EXPECT_TRUE(person.WaitFor([&] { return page->IsScanning() != FALSE; }));
    EXPECT_TRUE(person.WaitFor([&] { return page->IsScanning() == FALSE; })) << "the scan never ended";
}

TEST(StoreCheckupScenario, TheScanScoresTheDemoStoreAndItsFixButtonsOpenTheScreensThatMendIt)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        T* page = OpenCheckup(person, main);
        ASSERT_NE(page, nullptr);
        person.OnGui([&] {
            EXPECT_EQ(page->LastCheckTexts().strNever, CString(u"您还有体检过，赶快点击店铺体检开始体验吧"));
            EXPECT_FALSE(page->ResultList()->IsWindowVisible());
        });
        person.Shot(main, QStringLiteral("checkup-start"));

        // The scan: the item being judged, the progress, the animation and the score counting down.
        HWND start = person.Item(page->GetSafeHwnd(), T::IDC_START);
        HWND status = person.Item(page->GetSafeHwnd(), T::IDC_STATUS);
        HWND progress = person.Item(page->GetSafeHwnd(), T::IDC_PROGRESS);
        person.Click(start);
        ASSERT_TRUE(person.WaitFor([&] {
            const int pos = static_cast<int>(::SendMessageW(progress, PBM_GETPOS, 0, 0));
            return page->IsScanning() && pos >= 30 && person.Text(status).Find(u"当前扫描项：") == 0 &&
                   page->Score() < 100;
        })) << Utf8(person.Text(status));
        EXPECT_FALSE(person.IsVisible(start));
        EXPECT_TRUE(person.IsVisible(person.Item(page->GetSafeHwnd(), T::IDC_CANCEL_CHECK)));
        person.Shot(main, QStringLiteral("checkup-scanning"));
        ASSERT_TRUE(person.WaitFor([&] { return !page->IsScanning(); }));
        EXPECT_EQ(StateOf(person, page), Finished);
        person.OnGui([&] {
            EXPECT_EQ(page->Score(), kDemoScore);
            EXPECT_EQ(page->ProblemCountText(), CString(u"7"));
            EXPECT_EQ(page->ExaminedCountText(), CString(u"13"));
        });
        EXPECT_EQ(::SendMessageW(progress, PBM_GETPOS, 0, 0), 100) << "the last of 18 items ends at 100";
        EXPECT_EQ(person.Text(start), CString(u"重新体检"));
        // Headings with their counts, the problems with their texts and fix buttons.
        EXPECT_EQ(Drawn(person, page, 10), "货品资料（2）项-推荐修复");
        EXPECT_EQ(Drawn(person, page, 11), "有货品未设置销售价格");
        EXPECT_EQ(Drawn(person, page, 12), "没有库存为负数的货品");
        EXPECT_EQ(Drawn(person, page, 20), "往来账款");
        EXPECT_EQ(Drawn(person, page, 40), "数据安全（3）项-推荐修复");
        EXPECT_EQ(Drawn(person, page, 50), "系统设置（2）项-推荐修复");
        person.Shot(main, QStringLiteral("checkup-result"));

        // 去补货: the stock warnings.
        HWND restock = FixButton(person, page, 13);
        ASSERT_NE(restock, nullptr);
        EXPECT_EQ(person.Text(restock), CString(u"去补货"));
        person.Click(restock);
        EXPECT_NE(WaitActivePage<CDlgPrewarinList>(person, u"库存预警报告"), nullptr) << person.DescribeWindows();

        // Back on the check-up, the list turned down to 设置密码: the settings centre's operators.
        ASSERT_EQ(OpenCheckup(person, main), page) << "the open page comes forward";
        HWND password = FixButton(person, page, 43);
        ASSERT_NE(password, nullptr);
        // The wheel over the list, a step at a time, until the row stands inside it.
        HWND list = page->ResultList()->GetSafeHwnd();
        for (int turn = 0; turn < 5 && !RowInsideList(person, page, 43); ++turn) {
            const int before = ScrollPositionOf(person, page);
            person.Wheel(list, QPoint(100, 40), -1);
            EXPECT_TRUE(person.WaitFor([&] { return ScrollPositionOf(person, page) == before + 1; }));
        }
        ASSERT_TRUE(RowInsideList(person, page, 43));
        person.Shot(main, QStringLiteral("checkup-result-turned"));
        EXPECT_EQ(person.Text(password), CString(u"设置密码"));
        person.Click(password);
        CDlgSetCenter* centre = WaitActivePage<CDlgSetCenter>(person, u"系统设置");
        ASSERT_NE(centre, nullptr) << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([&] { return centre->CurrentPage() == setcenter::PAGE_OPERATORS; }));

        // 重新体检, then 取消 at once: the scan is cancelled.
        ASSERT_EQ(OpenCheckup(person, main), page);
        person.Click(start);
        ASSERT_TRUE(person.WaitFor([&] { return page->IsScanning() != FALSE; }));
        EXPECT_EQ(StateOf(person, page), Rescanning);
        person.Click(person.Item(page->GetSafeHwnd(), T::IDC_CANCEL_CHECK));
        ASSERT_TRUE(person.WaitFor([&] { return !page->IsScanning(); }));
        EXPECT_EQ(StateOf(person, page), Cancelled);
        EXPECT_EQ(person.Text(person.Item(page->GetSafeHwnd(), T::IDC_SCORE_LABEL)), CString(u"体检已被取消"));
        person.Shot(main, QStringLiteral("checkup-cancelled"));

        // The tab closed and opened again: the last check-up's sentence.
        person.OnGui([] { g_pMainDlg->RemovePage(u"店铺体检"); });
        T* again = OpenCheckup(person, main);
        ASSERT_NE(again, nullptr);
        person.OnGui([&] {
            EXPECT_TRUE(again->LastCheckTexts().strNever.IsEmpty());
            EXPECT_EQ(again->LastCheckTexts().strAmount, CString(u"1"));
            EXPECT_EQ(again->LastCheckTexts().strUnit, CString(u"分钟前，您还有"));
            EXPECT_EQ(again->LastCheckTexts().strProblems, CString(u"7"));
        });
        person.Shot(main, QStringLiteral("checkup-last-result"));
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

TEST(StoreCheckupScenario, AnOperatorWithoutTheFixRightSeesTheFixButtonsDisabled)
{
    ScenarioHarness harness;
    harness.PrepareStore([](const std::function<Json::Value(Json::Value)>& request) {
        Json::Value add;
        add["cmd"] = "user.i";
        add["usr"] = "理货员";
        const Json::Value added = request(add);
        ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
        Json::Value auth;
        auth["cmd"] = "user.auth.w";
        auth["id"] = added["id"];
        auth["auth"] = "0300,1000";
        ASSERT_EQ(request(auth)["rst"].asInt(), 1);
    });
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(settings::ChooseLoginUser(person, login, u"理货员"));
        constexpr int kLoginButton = 1407;
        HWND main = person.WaitWindow(kMainTitle, nullptr, 3000);
        if (main == nullptr) {
            person.Click(person.Item(login, kLoginButton));
            main = person.WaitWindow(kMainTitle);
        }
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        T* page = OpenCheckup(person, main);
        ASSERT_NE(page, nullptr);
        RunScan(person, page);
        HWND restock = FixButton(person, page, 13);
        ASSERT_NE(restock, nullptr);
        EXPECT_TRUE(person.IsVisible(restock));
        EXPECT_FALSE(::IsWindowEnabled(restock));
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

TEST(StoreCheckupScenario, AQuestionGoesToTheForumFromTheSidePanelAndThePhoneAppPageShowsItsPicture)
{
    ScenarioHarness harness;
    test::RecordingStandIn forum;
    forum.Answer(R"({"type":"success","url":"http://forum.example/thread-77-1-1.html"})");
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"ForumHost",
                         Wide("127.0.0.1:" + std::to_string(forum.Port())));
    WriteKv(harness, "OnlineUser", Utf8(CString(u"shop01|") + protected_text::Protect(u"pw-01") + u"|老板|1"));
    std::mutex lock;
    std::vector<std::string> opened;
    platform::SetShellOpenHook([&](const CString& path) {
        std::lock_guard<std::mutex> guard(lock);
        opened.push_back(Utf8(path));
        return true;
    });
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The saved account is the session's once the start-up's sign-in has come back.
        ASSERT_TRUE(person.WaitFor([] { return g_pMainDlg->m_strCloudAccount == u"shop01"; }));

        // The main window's 提问 (its button is hidden in this frame: its command) opens the dialog too.
        ::PostMessageW(main, WM_COMMAND, MAKEWPARAM(CMVMainDlg::IDC_QUESTION, BN_CLICKED),
                       reinterpret_cast<LPARAM>(person.Item(main, CMVMainDlg::IDC_QUESTION)));
        HWND dlg = person.WaitWindow(u"我要提问题");
        ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
        person.Click(person.Item(dlg, IDCANCEL));
        ASSERT_TRUE(person.WaitGone(dlg));

        T* page = OpenCheckup(person, main);
        ASSERT_NE(page, nullptr);
        HWND ask = person.Item(page->SidePanel()->GetSafeHwnd(), CStoreTestInfo::IDC_QUESTION_LINK);
        EXPECT_EQ(person.Text(ask), CString(u"在线提问"));
        person.Click(ask);
        dlg = person.WaitWindow(u"我要提问题");
        ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
        HWND title = person.Item(dlg, CTlxQADlg::IDC_TITLE);
        HWND content = person.Item(dlg, CTlxQADlg::IDC_CONTENT);
        HWND post = person.Item(dlg, CTlxQADlg::IDC_POST);

        // A title only: the content's balloon, nothing posted.
        ASSERT_NO_FATAL_FAILURE(online::TypeInto(person, title, QStringLiteral("盘点后库存不对")));
        person.Click(post);
        HWND tip = online::WaitTooltip(person, u"请正确填写问题内容，5~1024个字符!");
        ASSERT_NE(tip, nullptr) << "no balloon";
        person.Shot(dlg, QStringLiteral("checkup-question"), {tip});
        EXPECT_TRUE(forum.Requests().empty());

        // With the content the question goes to the forum, and the dialog shows where it is.
        ASSERT_NO_FATAL_FAILURE(
            online::TypeInto(person, content, QStringLiteral("盘点以后有两种货品的库存比实际多了，怎么处理？")));
        person.Click(post);
        HWND link = person.Item(dlg, CTlxQADlg::IDC_THREAD_LINK);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(link); })) << person.DescribeWindows();
        EXPECT_FALSE(person.IsVisible(title));
        EXPECT_EQ(person.Text(post), CString(u"继续提问"));
        person.Shot(dlg, QStringLiteral("checkup-question-posted"));
        const auto requests = forum.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].path, "/plugin.php");
        httplib::Params form;
        httplib::detail::parse_query_text(requests[0].body, form);
        EXPECT_EQ(form.find("author")->second, "shop01");
        EXPECT_EQ(form.find("subject")->second, "盘点后库存不对");
        EXPECT_EQ(form.find("message")->second.rfind("盘点以后有两种货品的库存比实际多了，怎么处理？\r\n[", 0), 0u);

        // The link to the thread, then 继续提问: an empty question again.
        person.Click(link);
        EXPECT_TRUE(person.WaitFor([&] {
            std::lock_guard<std::mutex> guard(lock);
            return !opened.empty();
        }));
        person.Click(post);
        EXPECT_TRUE(person.WaitFor([&] { return person.IsVisible(title); }));
        EXPECT_EQ(person.Text(title), CString());
        EXPECT_EQ(person.Text(content), CString());
        EXPECT_EQ(person.Text(post), CString(u"提交"));
        person.Click(person.Item(dlg, IDCANCEL));
        ASSERT_TRUE(person.WaitGone(dlg));

        // APP下载: the phone app's picture in the middle of its page.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"APP下载"); });
        CAPPDownLoadWnd* app = WaitActivePage<CAPPDownLoadWnd>(person, u"APP下载");
        ASSERT_NE(app, nullptr) << person.DescribeWindows();
        person.OnGui([&] { EXPECT_EQ(app->GetDlgCtrlID(), 7906); });
        person.Shot(main, QStringLiteral("app-download"));
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
    platform::SetShellOpenHook({});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "http://forum.example/thread-77-1-1.html");
}

} // namespace
} // namespace oxa::scenario
