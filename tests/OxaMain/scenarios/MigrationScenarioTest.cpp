// The owner starts the migration to 青禾簿 on the demo store: 系统设置 → 迁移到青禾簿,
// the agreement, 立即迁移, the prompt, the identity check (a wrong, then the right
// administrator password), the binding dialog with its code countdown and the
// sign-in. The local service refuses the synchronisation: "网络不稳定，请重新迁移!",
// the store's data and the exit settings as they were.
#include "BillSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"

#include "../shell/EngineStandIn.h"

#include "client/MVGetJsonData.h"
#include "maintenance/DlgBindTlx.h"
#include "maintenance/DlgDataMove.h"
#include "maintenance/DlgTips.h"
#include "maintenance/DlgVerify.h"
#include "maintenance/MigrationRules.h"
#include "settings/DlgSetCenter.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

namespace oxa::scenario {
namespace {

using namespace settings;
using M = CDlgDataMove;

// Joins the replies of three counts, products, sales and funds, into one string, so a single
// comparison before and after the migration covers them together. The replies are kept as text and
// not parsed. Equal strings mean equal row counts; a changed value inside a row would not show
// here.
std::string StoreFigures(Driver& person)
{
    std::string out;
    person.OnGui([&] {
        for (const char16_t* sql : {u"SELECT count(*) FROM products", u"SELECT count(*) FROM sales",
                                    u"SELECT count(*) FROM funds"}) {
            Json::Value reply;
            CMVGetJsonData().SelectSql(sql, reply);
            out += reply.toStyledString();
        }
    });
    return out;
}

// The edit's text replaced, as a person selects it and types.
void Retype(Driver& person, HWND edit, const char16_t* text)
{
    // The old text goes before the click and the typing; otherwise the typed characters would join
    // what the edit already held, as when the password is entered a second time.
    person.OnGui([&] { ::SetWindowTextW(edit, u""); });
    person.Click(edit);
    person.TypeText(edit, QString::fromUtf16(text));
}

// Reads the user's settings under UserCfg, a different file from the SysCfg one that the test
// writes the engine address to.
CString ExitSetting(ScenarioHarness& harness, const char16_t* key)
{
    return harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SYSCONFIG", key);
}

TEST(MigrationScenario, TheOwnerBindsTheShopAndTheRefusedSynchronisationLeavesTheStoreAsItWas)
{
    ScenarioHarness harness;
    test::EngineStandIn engine;
    harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", u"CloudEngineAddress",
                         CString(platform::Utf8ToWide(engine.Base()).c_str()));
    // One answer serves every engine request of the run: the code, the sign-in, the binding.
    engine.Answer(R"({"rst":1,"errcode":0,"netid":"N-MIG","token":"T-MIG","shop_data":[],"migrate_date":""})");

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        bool passwordSet = false;
        // The identity check further down is passed with this password, so the test sets it itself
        // and stops if the call fails.
        person.OnGui([&] { passwordSet = CMVGetJsonData().SetUserPassword(u"老板", u"secret6") != FALSE; });
        ASSERT_TRUE(passwordSet);
        const CString backupBefore = ExitSetting(harness, u"IsBackupDB");
        const CString deleteBefore = ExitSetting(harness, u"IsNeedDeleteDB");
        // Taken before the settings centre opens, so the comparison at the end spans the whole
        // migration.
        const std::string before = StoreFigures(person);

        CDlgSetCenter* centre = OpenCentre(person);
        ASSERT_NE(centre, nullptr);
        ASSERT_TRUE(ChooseItem(person, centre, setcenter::PAGE_MIGRATE));
        HWND page = nullptr;
        // The page is fetched anew on each look and set back to null when nothing is installed, so
        // the wait cannot end on an old handle.
        ASSERT_TRUE(person.WaitFor([&] {
            person.OnGui([&] {
                CWnd* pPage = centre->InstalledPage(setcenter::PAGE_MIGRATE);
                page = pPage != nullptr ? pPage->GetSafeHwnd() : nullptr;
            });
            return page != nullptr && person.IsVisible(page);
        })) << person.DescribeWindows();
        const HWND start = person.Item(page, M::IDC_START);
        EXPECT_FALSE(::IsWindowEnabled(start)) << "立即迁移 waits for the agreement";
        person.Shot(main, QStringLiteral("migrate-page"));

        person.Click(person.Item(page, M::IDC_AGREE));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(start) != FALSE; }));
        person.Click(start);

        HWND tips = person.WaitWindow(u"迁移提示");
        ASSERT_NE(tips, nullptr) << person.DescribeWindows();
        EXPECT_NE(person.Text(person.Item(tips, CDlgTips::IDC_TEXT)).Find(u"1、迁移到青禾簿后"), -1);
        person.Shot(main, QStringLiteral("migrate-tips"), {tips});
        person.Click(person.Item(tips, IDOK));

        HWND verify = person.WaitWindow(u"身份验证");
        ASSERT_NE(verify, nullptr) << person.DescribeWindows();
        Retype(person, person.Item(verify, CDlgVerify::IDC_PASSWORD), u"wrong66");
        person.Click(person.Item(verify, IDOK));
        EXPECT_TRUE(person.WaitFor([&] { return person.IsVisible(verify); })) << "a wrong password keeps the check";
        // Goes into the same window handle as the wrong password, so the check must have stayed
        // open and not been closed and shown again.
        Retype(person, person.Item(verify, CDlgVerify::IDC_PASSWORD), u"secret6");
        person.Click(person.Item(verify, IDOK));
        ASSERT_TRUE(person.WaitGone(verify)) << person.DescribeWindows();

        HWND bind = person.WaitWindow(u"绑定青禾簿");
        ASSERT_NE(bind, nullptr) << person.DescribeWindows();
        const HWND getCode = person.Item(bind, CDlgBindTlx::IDC_GET_CODE);
        // The caption at rest is kept before the click, because the countdown is recognised by a
        // caption that differs from it together with a disabled button.
        const CString idle = person.Text(getCode);
        Retype(person, person.Item(bind, CDlgBindTlx::IDC_PHONE), u"13812345678");
        person.Click(getCode);
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(getCode) != idle && !::IsWindowEnabled(getCode); }))
            << "the code button counts down";
        person.Shot(main, QStringLiteral("migrate-bind"), {bind});

        person.Click(person.Item(bind, CDlgBindTlx::IDC_HAVE_ACCOUNT));
        Retype(person, person.Item(bind, CDlgBindTlx::IDC_ACCOUNT), u"qh_owner");
        Retype(person, person.Item(bind, CDlgBindTlx::IDC_LOGIN_PASSWORD), u"pass6word");
        person.Click(person.Item(bind, CDlgBindTlx::IDC_SUBMIT));
        ASSERT_TRUE(person.WaitGone(bind)) << person.DescribeWindows();

        // The service refuses the synchronisation.
        HWND box = person.WaitMessageBox(migration::kUnstable, 60000);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        // Answering the box does not by itself prove that the transfer has ended, so the figures
        // are compared after the page reports it. The flag starts as true, and a page that is gone
        // counts as stopped.
        ASSERT_TRUE(person.WaitFor([&] {
            bool running = true;
            person.OnGui([&] {
                auto* pPage = static_cast<M*>(centre->InstalledPage(setcenter::PAGE_MIGRATE));
                running = pPage != nullptr && pPage->IsTransferRunning();
            });
            return !running;
        }));
        EXPECT_EQ(StoreFigures(person), before);
        EXPECT_EQ(ExitSetting(harness, u"IsBackupDB"), backupBefore);
        EXPECT_EQ(ExitSetting(harness, u"IsNeedDeleteDB"), deleteBefore);
        // Starts at 1, the value that fails the check below, so a flag that was not read cannot
        // pass for one that is off.
        int cloudSync = 1;
        person.OnGui([&] { cloudSync = g_pMainDlg->m_bCloudSync.load(); });
        EXPECT_EQ(cloudSync, 0);
    });
}

} // namespace
} // namespace oxa::scenario
