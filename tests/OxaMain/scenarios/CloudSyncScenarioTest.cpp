// Cloud synchronisation as a person meets it: 云同步 opens the account page, a network
// account bound there brings the cloud-sync page, 绑定 binds a cloud shop through the
// binding dialog and starts the incremental synchronisation, which the program
// follows and which keeps the program from closing; the first one restarts the
// program, the forced one after it does not, and a refusing service is told. msbd
// forwards to the cloud-sync stand-in.
#include "OnlineAccountSteps.h"

#include "appcentre/DlgAdvanceStore.h"
#include "cloud/CloudSyncRules.h"
#include "cloud/DlgBindShop.h"
#include "cloud/DlgUpLoadMain.h"
#include "cloud/DlgUpLoadOne.h"
#include "cloud/DlgUpLoadThree.h"
#include "host/MainHost.h"

#include <platform/GuiThread.h>
#include <platform/mfc/ProgressCtrl.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::scenario {
namespace {

using namespace online;
using T = CDlgUpLoadThree;

constexpr int kCloseButton = 1194;
const char* kShop = "C-001";

// The 云同步 tab's container, a page of the value-added services (GUI thread).
CDlgUpLoadMain* Container()
{
    auto* store = g_pMainDlg == nullptr ? nullptr : dynamic_cast<CDlgAdvanceStore*>(g_pMainDlg->FindPage(u"云同步"));
    return store == nullptr ? nullptr : store->m_pUpLoad;
}

// 云同步 asked for, and the page the container shows once it is up.
HWND OpenCloudSync(Driver& person, bool bCloudSyncPage)
{
    platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"云同步"); });
    HWND page = nullptr;
    EXPECT_TRUE(person.WaitFor([&] {
        person.OnGui([&] {
            CDlgUpLoadMain* container = Container();
            CWnd* shown = nullptr;
            if (container != nullptr)
                shown = bCloudSyncPage ? static_cast<CWnd*>(container->CloudSyncPage())
                                       : static_cast<CWnd*>(container->AccountPage());
            page = shown != nullptr && ::IsWindowVisible(shown->GetSafeHwnd()) ? shown->GetSafeHwnd() : nullptr;
        });
        return page != nullptr;
    })) << person.DescribeWindows();
    return page;
}

std::string StatusOf(Driver& person, HWND page)
{
    return Utf8(person.Text(person.Item(page, T::IDC_STATUS)));
}

int ProgressOf(Driver& person, HWND page)
{
    int position = 0;
    person.OnGui([&] {
        if (auto* bar = dynamic_cast<CProgressCtrl*>(CWnd::FromHandlePermanent(person.Item(page, T::IDC_PROGRESS))))
            position = bar->GetPos();
    });
    return position;
}

// The synchronisation's ending: its text shown, then the running signs gone.
bool WaitEnding(Driver& person, HWND page, const std::string& text, std::vector<std::string>& seen)
{
    return person.WaitFor(
        [&] {
            const std::string now = StatusOf(person, page);
            if (seen.empty() || seen.back() != now)
                seen.push_back(now);
            return !person.IsVisible(person.Item(page, T::IDC_STATUS)) && now == text;
        },
        30000);
}

std::size_t StoreCount(ScenarioHarness& harness, const char* table)
{
    const Json::Value row = FirstRow(harness, (std::string("SELECT COUNT(*) FROM ") + table).c_str());
    return static_cast<std::size_t>(row[0].isString() ? std::stoul(row[0].asString()) : row[0].asUInt());
}

TEST(CloudSyncScenario, AccountBindingIncrementalSyncWithItsRestartThenTheForcedSyncAndARefusal)
{
    ScenarioHarness harness;
    CloudSyncBehindService cloud(harness);
    cloud.stand.AddAccount("80012345", {{kShop, "总店", "m1@x.cn", "c1", "服装", "东路1号", "13800000001"}});
    cloud.stand.SetPlatformAccount("cloud-user", "Pw<&>9");
    std::string progressText;
    int progressSeen = 0;
    std::string refusal;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // The online account signed in at the main window, which the binding binds to the net id.
        person.OnGui([] {
            g_pMainDlg->m_strCloudAccount = u"cloud-user";
            g_pMainDlg->m_strCloudPassword = u"Pw<&>9";
        });

        HWND account = OpenCloudSync(person, false);
        ASSERT_NE(account, nullptr);
        person.Shot(main, QStringLiteral("cloud-sync-account"));
        HWND edit = person.Item(account, CDlgUpLoadOne::IDC_ACCOUNT);
        TypeInto(person, edit, QStringLiteral("80012345"));
        person.Click(person.Item(account, CDlgUpLoadOne::IDC_BIND));

        HWND page = OpenCloudSync(person, true);
        ASSERT_NE(page, nullptr);
        HWND bind = person.Item(page, T::IDC_BIND);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(bind); })) << "a named cloud shop offers the binding";
        person.Shot(main, QStringLiteral("cloud-sync-page"));

        // The binding: the dialog, the confirmation, the shop, 立即绑定; the synchronisation starts at once.
        cloud.stand.HoldData(1);
        person.Click(bind);
        HWND dlg = person.WaitWindow(u"绑定网络账号已有的店铺数据");
        ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
        HWND shops = person.Item(dlg, CDlgBindShop::IDC_SHOPS);
        person.Click(person.Item(dlg, CDlgBindShop::IDC_CONFIRM));
        ASSERT_TRUE(person.WaitFor([&] { return ::SendMessageW(shops, CB_GETCOUNT, 0, 0) == 1; }));
        person.Click(person.Item(dlg, CDlgBindShop::IDC_BIND));
        ASSERT_TRUE(person.WaitGone(dlg)) << person.DescribeWindows();

        ASSERT_TRUE(person.WaitFor([&] { return ProgressOf(person, page) > 0; }, 30000))
            << "no progress while the stand-in holds the batches";
        progressText = StatusOf(person, page);
        progressSeen = ProgressOf(person, page);
        EXPECT_TRUE(person.IsVisible(person.Item(page, T::IDC_PROGRESS)));
        EXPECT_FALSE(person.IsVisible(bind)) << "the shop is bound now";
        person.Shot(main, QStringLiteral("cloud-sync-progress"));

        // Closing meanwhile is refused.
        person.Click(person.Item(main, kCloseButton));
        HWND busy = person.WaitMessageBox(u"云同步进行中，完成后才能退出！");
        ASSERT_NE(busy, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(busy);
        EXPECT_TRUE(person.WaitGone(busy));
        EXPECT_TRUE(person.IsVisible(main));

        // The first synchronisation made the marker tables: the program restarts once.
        cloud.stand.ReleaseData();
        HWND restart = person.WaitMessageBox(u"门市版数据云同步成功，程序将重新启动!", 30000);
        ASSERT_NE(restart, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(restart);
        EXPECT_TRUE(person.WaitFor([&] { return harness.CopiesStarted() > 0; }, 30000));
    });
    EXPECT_EQ(progressText, "正在进行云同步，数据量较大，请耐心等候...");
    EXPECT_GT(progressSeen, 0);
    EXPECT_LT(progressSeen, 100);
    EXPECT_EQ(harness.CopiesStarted(), 1);
    EXPECT_EQ(cloud.stand.CompletedSyncs(kShop), 1);
    {
        const auto rows = cloud.stand.CloudRows(kShop);
        for (const char* table : {"products", "sales", "companies"}) {
            const auto found = rows.find(table);
            EXPECT_EQ(found == rows.end() ? 0u : found->second.size(), StoreCount(harness, table)) << table;
        }
    }

    std::vector<std::string> forcedTexts, refusedTexts;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        HWND page = OpenCloudSync(person, true);
        ASSERT_NE(page, nullptr) << "a bound net id opens on the cloud-sync page";
        EXPECT_FALSE(person.IsVisible(person.Item(page, T::IDC_BIND)));
        EXPECT_NE(Utf8(person.Text(person.Item(page, T::IDC_LAST_SYNC))).find("最近一次同步时间: "), std::string::npos);

        person.Click(person.Item(page, T::IDC_FORCE));
        EXPECT_TRUE(WaitEnding(person, page, "正在进行云端数据绑定，同步已成功，绑定已成功!", forcedTexts))
            << person.DescribeWindows();

        cloud.stand.RefuseData(std::string("cloud storage is full"));
        person.Click(person.Item(page, T::IDC_SYNC));
        CString wrapped;
        wrapped.Format(cloudsync::kRefusedFormat, u"cloud storage is full");
        EXPECT_TRUE(WaitEnding(person, page, Utf8(wrapped), refusedTexts));
        refusal = refusedTexts.empty() ? std::string() : refusedTexts.back();
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
    EXPECT_EQ(harness.CopiesStarted(), 1) << "the forced synchronisation restarts nothing";
    EXPECT_EQ(cloud.stand.CompletedSyncs(kShop), 2);
    EXPECT_EQ(refusal, "\r\n无法同步，请联系客服。出错原因：\r\ncloud storage is full");
}

} // namespace
} // namespace oxa::scenario
