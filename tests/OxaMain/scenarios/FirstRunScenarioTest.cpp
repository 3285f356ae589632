// A store that was never set up: after the sign-in the first-run wizard asks for
// the business mode, the industry and the shop's name and mail before the main
// window comes; finished once, it never comes back. Closing it ends the program
// and leaves the shop as it was, so the wizard returns at the next start.
#include "ScenarioHarness.h"

#include "settings/SystemInfo.h"
#include "settings/WizardPages.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <string>

namespace oxa::scenario {
namespace {

const CString kWizardTitle = u"欢迎登录";
const QSize kWizardSize(550, 358);

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// A window's text (GUI thread).
CString WindowText(HWND hwnd)
{
    char16_t text[512] = {};
    ::GetWindowTextW(hwnd, text, 512);
    return text;
}

// The shop record as the service keeps it (the program has ended).
Json::Value ReadShop(ScenarioHarness& harness)
{
    Json::Value shop;
    harness.PrepareStore([&](const auto& request) {
        Json::Value read;
        read["cmd"] = "shop.r";
        shop = request(read);
    });
    return shop;
}

// Signs in (the fresh store's 老板 has no password) and waits for the wizard.
HWND SignInToTheWizard(Driver& person)
{
    HWND login = person.WaitWindow(kLoginTitle);
    EXPECT_NE(login, nullptr) << "the login never came";
    if (login == nullptr)
        return nullptr;
    person.Key(login, Qt::Key_Return);
    HWND wizard = person.WaitWindow(kWizardTitle);
    EXPECT_NE(wizard, nullptr) << person.DescribeWindows();
    return wizard;
}

// A page's window (GUI thread work).
HWND PageOf(Driver& person, HWND wizard, int step)
{
    HWND page = nullptr;
    person.OnGui([&] {
        auto* frame = dynamic_cast<CSystemInfo*>(CWnd::FromHandlePermanent(wizard));
        if (frame == nullptr)
            return;
        CWnd* pages[] = {frame->Page1(), frame->Page2(), frame->Page3(), frame->Page4()};
        if (pages[step - 1] != nullptr)
            page = pages[step - 1]->GetSafeHwnd();
    });
    return page;
}

// Waits until the page of step is the one shown.
bool WaitPage(Driver& person, HWND wizard, int step)
{
    HWND page = PageOf(person, wizard, step);
    return page != nullptr && person.WaitFor([&] { return ::IsWindowVisible(page) != FALSE; });
}

// Waits for the balloon of page 4 to show text.
bool WaitTip(Driver& person, HWND page4, const CString& text)
{
    return person.WaitFor([&] {
        auto* page = dynamic_cast<CWizardPage4*>(CWnd::FromHandlePermanent(page4));
        return page != nullptr && page->GetShownTip() == text;
    });
}

TEST(FirstRunScenario, WizardSetsUpTheShopAndIsNotShownAgain)
{
    ScenarioHarness harness(ScenarioHarness::Store::Fresh);
    ASSERT_EQ(ReadShop(harness)["industry"].asString(), "") << "a fresh store has no industry";
    harness.Run([&](Driver& person) {
        HWND wizard = SignInToTheWizard(person);
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(WaitPage(person, wizard, 1));
        EXPECT_FALSE(person.IsVisible(person.Item(wizard, CSystemInfo::IDC_BACK)));
        EXPECT_EQ(person.Shot(wizard, QStringLiteral("firstrun-page1")), kWizardSize);

        // 零售, then Next: page 2 lists the industries, the first one's categories shown.
        HWND page1 = PageOf(person, wizard, 1);
        person.Click(person.Item(page1, CWizardPage1::IDC_RETAIL));
        person.Click(person.Item(wizard, CSystemInfo::IDC_NEXT));
        ASSERT_TRUE(WaitPage(person, wizard, 2)) << "Next did not lead to page 2";
        HWND page2 = PageOf(person, wizard, 2);
        HWND combo = person.Item(page2, CWizardPage2::IDC_INDUSTRY);
        HWND categories = person.Item(page2, CWizardPage2::IDC_CATEGORIES);
        int industries = 0;
        person.OnGui([&] { industries = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0)); });
        EXPECT_EQ(industries, 8) << "the shipped industries";
        EXPECT_TRUE(person.WaitFor([&] { return WindowText(categories).Find(u"男装\r\n") == 0; }))
            << Utf8(person.Text(categories));

        // The next industry of the list shows its own categories.
        person.Click(combo);
        person.Key(combo, Qt::Key_Down);
        person.Key(combo, Qt::Key_Return);
        EXPECT_TRUE(person.WaitFor([&] {
            return WindowText(categories) == u"休闲零食\r\n酒水饮料\r\n粮油调味\r\n冲调茶饮\r\n生鲜果蔬\r\n";
        })) << Utf8(person.Text(categories));
        EXPECT_EQ(person.Text(combo), CString(u"食品饮料"));
        EXPECT_EQ(person.Shot(wizard, QStringLiteral("firstrun-page2")), kWizardSize);

        // Next: step 3 has no page, page 4 comes with OK in place of Next.
        person.Click(person.Item(wizard, CSystemInfo::IDC_NEXT));
        ASSERT_TRUE(WaitPage(person, wizard, 4)) << "Next did not lead to page 4";
        EXPECT_TRUE(person.WaitFor([&] {
            return ::IsWindowVisible(::GetDlgItem(wizard, CSystemInfo::IDC_FINISH)) &&
                   !::IsWindowVisible(::GetDlgItem(wizard, CSystemInfo::IDC_NEXT));
        }));
        EXPECT_EQ(person.Shot(wizard, QStringLiteral("firstrun-page4")), kWizardSize);

        // Alt+B in a field of page 4 goes back to page 2; Next comes to page 4 again.
        {
            HWND field = person.Item(PageOf(person, wizard, 4), CWizardPage4::IDC_NAME);
            person.Click(field);
            person.Key(field, Qt::Key_B, Qt::AltModifier);
            ASSERT_TRUE(WaitPage(person, wizard, 2)) << "Alt+B did not lead back to page 2";
            person.Click(person.Item(wizard, CSystemInfo::IDC_NEXT));
            ASSERT_TRUE(WaitPage(person, wizard, 4)) << "Next did not lead to page 4 again";
        }

        // OK without a name, then with a mail that has no dot after the @: a tip each, the wizard stays.
        HWND page4 = PageOf(person, wizard, 4);
        HWND finish = person.Item(wizard, CSystemInfo::IDC_FINISH);
        person.Click(finish);
        EXPECT_TRUE(WaitTip(person, page4, u"请填写店铺名称"));
        EXPECT_TRUE(person.IsVisible(wizard));
        HWND name = person.Item(page4, CWizardPage4::IDC_NAME);
        HWND mail = person.Item(page4, CWizardPage4::IDC_MAIL);
        person.Click(name);
        person.TypeText(name, QStringLiteral("青禾小店"));
        person.Click(mail);
        person.TypeText(mail, QStringLiteral("shop@example"));
        person.Click(finish);
        EXPECT_TRUE(WaitTip(person, page4, u"电子邮箱的格式应为：**@**.** ！"));
        EXPECT_TRUE(person.IsVisible(wizard));

        // Mended, OK (Alt+O in the field) leads on to the main window.
        person.Click(mail);
        person.TypeText(mail, QStringLiteral(".com"));
        EXPECT_TRUE(person.WaitFor([&] { return WindowText(mail) == u"shop@example.com"; })) << Utf8(person.Text(mail));
        person.Key(mail, Qt::Key_O, Qt::AltModifier);
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        EXPECT_TRUE(person.WaitGone(wizard));
        EXPECT_EQ(person.Shot(main, QStringLiteral("firstrun-main-window")), QSize(880, 660));
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
    ASSERT_TRUE(harness.WaitServiceGone(Driver::kTimeoutMs));

    const Json::Value shop = ReadShop(harness);
    EXPECT_EQ(shop["mode"].asString(), "零售");
    EXPECT_EQ(shop["industry"].asString(), "食品饮料");
    EXPECT_EQ(shop["name"].asString(), "青禾小店");
    EXPECT_EQ(shop["mail"].asString(), "shop@example.com");
    EXPECT_EQ(harness.ReadSetting(u"\\UserCfg\\SysSetting.ini", u"SysSetting", u"AccountMode"), CString(u"1"));

    // The next start goes from the sign-in straight to the main window.
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(person.WaitWindow(kWizardTitle, nullptr, 0), nullptr) << "the wizard came again";
        EXPECT_TRUE(person.ExitByCloseButton(main)) << person.DescribeWindows();
    });
    EXPECT_TRUE(harness.ExitCodes().empty());
}

TEST(FirstRunScenario, ClosingTheWizardEndsTheProgramAndItReturnsAtTheNextStart)
{
    ScenarioHarness harness(ScenarioHarness::Store::Fresh);
    harness.Run([&](Driver& person) {
        HWND wizard = SignInToTheWizard(person);
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(WaitPage(person, wizard, 1));
        // A choice on page 1 is not saved before Next.
        person.Click(person.Item(PageOf(person, wizard, 1), CWizardPage1::IDC_BOTH));
        const int service = harness.ServicePid();
        ASSERT_NE(service, 0);
        person.Click(person.Item(wizard, CSystemInfo::IDC_CLOSE_BOX));
        EXPECT_TRUE(person.WaitGone(wizard));
        EXPECT_TRUE(harness.WaitServiceGone(service, Driver::kTimeoutMs)) << "closing left the data service running";
    });
    EXPECT_EQ(harness.ExitCodes(), std::vector<int>{0});

    // The close sent the record back with nothing but its type.
    const Json::Value shop = ReadShop(harness);
    for (const char* field : {"mode", "industry", "name", "mail"})
        EXPECT_EQ(shop[field].asString(), "") << field;

    harness.Run([&](Driver& person) {
        HWND wizard = SignInToTheWizard(person);
        ASSERT_NE(wizard, nullptr) << "the wizard did not return";
        person.Click(person.Item(wizard, CSystemInfo::IDC_CLOSE_BOX));
        EXPECT_TRUE(person.WaitGone(wizard));
    });
    EXPECT_EQ(harness.ExitCodes(), (std::vector<int>{0, 0}));
}

} // namespace
} // namespace oxa::scenario
