// Phone sync and remote help in the running program: 手机数据同步 over an earlier
// installation's older-layout "data.qor" (a full upload of the 14 tables, the
// question before replacing the service's copy, an empty answer, no store file),
// the download link texted to a phone, and 远程服务 opening the configured chat.
// The phone-sync and SMS services are one loopback stand-in; the desktop's opener
// is taken over. Until the app centre hosts them, a title opens each as a tab.
#include "OlderLayoutStore.h"
#include "PhoneSyncStandIn.h"
#include "ScenarioHarness.h"
#include "StoreSteps.h"

#include "client/ProtectedText.h"
#include "appcentre/DlgAdvanceStore.h"
#include "cloud/MobDataSyncMain.h"
#include "cloud/MobDataSyncUseDlg.h"
#include "cloud/RemoteServices.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>
#include <platform/Process.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using Page = CMobDataSyncUseDlg;

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString W(const std::string& text)
{
    return CString(platform::Utf8ToWide(text).c_str());
}

// The earlier installation's store: the older layout with a sale of two lines.
void LayOlderStore(const std::string& path)
{
    CppSQLite3DB db;
    db.open(W(path));
    db.execDML(W(test::OlderLayoutSchemaScript()));
    db.execDML(W(test::OlderLayoutPresetsScript()));
    db.execDML(u"INSERT INTO SaleBills (BillCode) VALUES ('XS-201');"
               u"INSERT INTO SaleBillItems (BillCode, ItemCount) VALUES ('XS-201', 2), ('XS-201', 5);");
}

std::vector<std::string> TablesOf(const std::string& folder, const std::string& bytes)
{
    const std::string copy = folder + "/uploaded.db";
    std::ofstream(copy, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::vector<std::string> names;
    CppSQLite3DB db;
    db.open(W(copy));
    CppSQLite3Query q = db.execQuery(u"select name from sqlite_master where type='table' order by name");
    for (; !q.eof(); q.nextRow())
        names.push_back(U8(q.getStringField(0)));
    return names;
}

// The page of the title's tab (GUI thread); the title opened first when asked.
template <class T> T* TabPage(Driver& person, const CString& title, bool open)
{
    T* found = nullptr;
    person.OnGui([&] {
        if (open)
            MainWindow()->OpenPageByTitle(title);
        found = dynamic_cast<T*>(MainWindow()->FindPage(title));
    });
    return found;
}

TEST(PhoneSyncScenario, ThePhonePagePushesTheOlderStoreAndTextsTheAppLink)
{
    ScenarioHarness harness;
    test::PhoneSyncStandIn service;
    const std::string store = harness.Folder() + "/data.qor";
    LayOlderStore(store);
    WriteKv(harness, "OnlineUser", U8(u"phone-owner|" + protected_text::Protect(u"Pw&1 x") + u"|老板|1"));
    const CString base = W(service.Base());
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"PhoneSyncAddress", base);
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"SmsService", base);
    std::mutex openedLock;
    std::vector<std::string> opened;
    platform::SetShellOpenHook([&](const CString& path) {
        std::lock_guard<std::mutex> lock(openedLock);
        opened.push_back(U8(path));
        return true;
    });

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Phone sync is a page of the value-added services' tab.
        CMobDataSyncMain* host = nullptr;
        person.OnGui([&] {
            MainWindow()->OpenPageByTitle(u"手机数据同步");
            if (auto* shown = dynamic_cast<CDlgAdvanceStore*>(MainWindow()->FindPage(u"高级服务")))
                host = shown->m_pMobDataSync;
        });
        ASSERT_NE(host, nullptr) << person.DescribeWindows();
        Page* page = nullptr;
        person.OnGui([&] { page = host->Page(); });
        ASSERT_NE(page, nullptr);
        const HWND hPage = page->GetSafeHwnd();
        auto idle = [&] {
            bool busy = true;
            person.OnGui([&] { busy = page->IsBusy(); });
            return !busy;
        };
        auto tip = [&] {
            CString text;
            person.OnGui([&] { text = page->TipText(); });
            return U8(text);
        };
        auto endPause = [&] { person.OnGui([&] { ::SendMessageW(hPage, WM_TIMER, Page::kPauseTimer, 0); }); };
        auto uploads = [&] { return service.RequestsTo("/tlxService/pcUpload"); };

        // "2": the full upload of the 14 tables, the time written and drawn.
        service.AnswerVersion("2");
        person.Click(person.Item(hPage, Page::IDC_SYNC));
        ASSERT_TRUE(person.WaitFor([&] { return uploads().size() == 1 && idle(); })) << person.DescribeWindows();
        EXPECT_EQ(tip(), U8(Page::kTipDone));
        const auto first = uploads()[0];
        EXPECT_EQ(first.params.find("userName")->second, "phone-owner");
        EXPECT_EQ(first.params.find("password")->second, "Pw&1 x");
        EXPECT_EQ(first.params.find("isDb")->second, "1");
        EXPECT_EQ(TablesOf(harness.Folder(), first.fileContent).size(), 14u);
        EXPECT_FALSE(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"MOBDATASYNC", u"LASTTIME").IsEmpty());
        // The tip strip and the last sync time.
        person.OnGui([&] { ::InvalidateRect(hPage, nullptr, FALSE); });
        person.Shot(host->GetSafeHwnd(), QStringLiteral("phone-sync"));
        // Within the pause a second sync asks nothing.
        person.Click(person.Item(hPage, Page::IDC_FORCE_SYNC));
        EXPECT_TRUE(person.WaitFor([&] { return tip() == U8(Page::kTipPause); }));
        EXPECT_EQ(service.RequestsTo("/tlxService/pcDbVersionCheck").size(), 1u);

        // "0": the question first; 是 replaces the service's copy.
        endPause();
        service.AnswerVersion("0");
        person.Click(person.Item(hPage, Page::IDC_FORCE_SYNC));
        HWND question = person.WaitMessageBox(u"需要覆盖服务器上的数据库");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        ASSERT_TRUE(person.WaitGone(question));
        ASSERT_TRUE(person.WaitFor([&] { return uploads().size() == 2 && idle(); }));
        EXPECT_EQ(tip(), U8(Page::kTipDone));

        // An empty answer fails with its tip and sends nothing.
        endPause();
        service.AnswerVersion("");
        person.Click(person.Item(hPage, Page::IDC_SYNC));
        EXPECT_TRUE(person.WaitFor([&] { return idle() && tip() == U8(Page::kTipFailed); }));
        EXPECT_EQ(uploads().size(), 2u);

        // Without the store file: the failure tip, nothing sent.
        std::filesystem::remove(store);
        service.AnswerVersion("2");
        person.Click(person.Item(hPage, Page::IDC_SYNC));
        EXPECT_TRUE(person.WaitFor([&] { return idle() && tip() == U8(Page::kTipFailed); }));
        EXPECT_EQ(uploads().size(), 2u);

        // The download link: ten digits refused, eleven texted.
        person.Click(person.Item(hPage, Page::IDC_SHOW_LINK));
        HWND phone = person.Item(hPage, Page::IDC_PHONE);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(phone); }));
        person.Click(phone);
        person.TypeText(phone, QStringLiteral("1380000000"));
        EXPECT_EQ(U8(person.Text(phone)), "1380000000");
        person.Click(person.Item(hPage, Page::IDC_SEND_LINK));
        HWND refused = person.WaitMessageBox(u"请输入正确手机号码");
        ASSERT_NE(refused, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(refused);
        ASSERT_TRUE(person.WaitGone(refused));
        EXPECT_TRUE(service.RequestsTo("/tlx/sms/sendSysSMS").empty());
        person.Click(phone);
        person.Key(phone, Qt::Key_End);
        person.TypeText(phone, QStringLiteral("1"));
        EXPECT_EQ(U8(person.Text(phone)), "13800000001");
        person.Click(person.Item(hPage, Page::IDC_SEND_LINK));
        HWND sent = person.WaitMessageBox(u"下载地址已发，请留意手机短信！");
        ASSERT_NE(sent, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(sent);
        const auto sms = service.RequestsTo("/tlx/sms/sendSysSMS");
        ASSERT_EQ(sms.size(), 1u);
        EXPECT_EQ(sms[0].params.find("mobileNum")->second, "13800000001");
        EXPECT_EQ(sms[0].params.find("content")->second, "青禾门市版Andriod版下载地址：" + service.Base() + "/tlx/msb.apk");
        EXPECT_TRUE(person.WaitFor([&] { return !person.IsVisible(phone); }));

        // 远程服务: without an address its box, then the configured chat.
        auto* help = TabPage<CRemoteServices>(person, u"远程服务", true);
        ASSERT_NE(help, nullptr) << person.DescribeWindows();
        person.Shot(help->GetSafeHwnd(), QStringLiteral("remote-help"));
        HWND button = person.Item(help->GetSafeHwnd(), CRemoteServices::IDC_REMOTE_HELP);
        person.Click(button);
        HWND none = person.WaitMessageBox(u"此服务地址尚未配置。");
        ASSERT_NE(none, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(none);
        ASSERT_TRUE(person.WaitGone(none));
        harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"RemoteHelpAddress",
                             u"https://chat.example/im?service=8001&eid=42");
        person.Click(button);
        EXPECT_TRUE(person.WaitFor([&] {
            std::lock_guard<std::mutex> lock(openedLock);
            return opened == std::vector<std::string>{"https://chat.example/im?service=8001&eid=42"};
        }));

        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
    platform::SetShellOpenHook({});
}

} // namespace
} // namespace oxa::scenario
