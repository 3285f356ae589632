// The first-run wizard against a real service: its walk through the steps,
// the checks of the shop page and closing it.
#include "ClientHarness.h"
#include "ModalScript.h"

#include "client/JsonAccess.h"
#include "client/LocalService.h"
#include "client/Marlow.h"
#include "client/MVGetJsonData.h"
#include "settings/SystemInfo.h"
#include "settings/WizardPages.h"

#include <platform/CodePage.h>
#include <platform/Process.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The wizard with its pages' windows in reach.
class WizardRig {
public:
    WizardRig() : m_harness(FreshShop())
    {
        const std::filesystem::path file =
            std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SystemProdType.ini";
        // The overwrite option matters: without it copy_file fails if the harness has already put
        // a file there.
        std::filesystem::copy_file(OXA_SHIPPED_PRODTYPE, file, std::filesystem::copy_options::overwrite_existing);
    }
    ClientHarness& Harness() { return m_harness; }
    // A field of the shop record as the service keeps it.
    std::string Shop(const char* field) const
    {
        // Asks the service anew on each call, so a test sees what was saved and not what the
        // wizard holds in memory. It needs a running service.
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().ReadShopInfo(reply));
        return Utf8(JsonText(JsonMember(reply, field)));
    }
    // Binary mode keeps the bytes as given. The temporary stream closes at the end of the
    // statement, so the file is complete on return; call this before the wizard opens and reads
    // its list.
    void WriteIndustryFile(const std::string& utf8Json)
    {
        std::ofstream(std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SystemProdType.ini",
                      std::ios::binary)
            << utf8Json;
    }

private:
    // Static, because it runs in the constructor's initializer list before m_harness exists.
    static ClientHarness::Options FreshShop()
    {
        ClientHarness::Options options;
        options.shopSetUp = false;
        return options;
    }
    ClientHarness m_harness;
};

HWND Item(HWND parent, int id)
{
    return GetDlgItem(parent, id);
}

// BM_CLICK is sent, not posted, so the parent's click handler has run by the time this returns and
// its effects can be read on the next line.
void Click(HWND parent, int id)
{
    SendMessageW(Item(parent, id), BM_CLICK, 0, 0);
}

// IsWindowVisible also looks at the parents, so a control on a hidden page counts as not shown.
bool Shown(HWND parent, int id)
{
    return IsWindowVisible(Item(parent, id)) != FALSE;
}

// The callback lets the script end the dialog with IDABORT, which differs from the IDOK or
// IDCANCEL a test expects. It holds a reference, so declare the dialog before the script.
ModalScript ScriptFor(CDialog& dlg)
{
    return ModalScript([&dlg] { dlg.EndDialog(IDABORT); });
}

// DoModal blocks until the dialog ends, so the script has to be started first and does its steps
// from inside the modal loop.
INT_PTR RunScripted(CSystemInfo& wizard, ModalScript& script)
{
    script.Start();
    const INT_PTR result = wizard.DoModal();
    EXPECT_EQ(script.Failure(), "");
    return result;
}

// CB_GETLBTEXT is given no buffer size, so an item must fit in 256 characters including the
// terminating zero.
std::string ComboText(HWND combo, int index)
{
    char16_t buffer[256] = {};
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return platform::WideToUtf8(std::u16string_view(buffer));
}

TEST(FirstRunWizard, WalksThroughTheStepsAndFillsTheShopRecord)
{
    WizardRig rig;
    ASSERT_EQ(rig.Shop("industry"), "") << "a fresh store has no industry";
    CSystemInfo wizard;
    std::string firstIndustry, categories, account;
    // The flags start at the opposite of what is expected, so a script step that did not run fails
    // the test.
    bool backOnFirst = true, nextOnFourth = true, finishOnFourth = false;
    std::string modeAfterNext;
    ModalScript script = ScriptFor(wizard);
    script.WaitFor("the wizard is up", [&] { return IsWindowVisible(wizard.m_hWnd) != FALSE; })
        .Do([&] {
            backOnFirst = Shown(wizard.m_hWnd, CSystemInfo::IDC_BACK);
            HWND page1 = wizard.Page1()->m_hWnd;
            Click(page1, CWizardPage1::IDC_RETAIL);
            Click(wizard.m_hWnd, CSystemInfo::IDC_NEXT);
            // Read between the two Next clicks, so the value can come from the first step alone.
            modeAfterNext = rig.Shop("mode");
            HWND combo = Item(wizard.Page2()->m_hWnd, CWizardPage2::IDC_INDUSTRY);
            firstIndustry = ComboText(combo, 0);
            categories = WindowText(Item(wizard.Page2()->m_hWnd, CWizardPage2::IDC_CATEGORIES));
            // This second Next leads from the industry page to page 4.
            Click(wizard.m_hWnd, CSystemInfo::IDC_NEXT);
            nextOnFourth = Shown(wizard.m_hWnd, CSystemInfo::IDC_NEXT);
            finishOnFourth = Shown(wizard.m_hWnd, CSystemInfo::IDC_FINISH) && IsWindowVisible(wizard.Page4()->m_hWnd);
            HWND page4 = wizard.Page4()->m_hWnd;
            TypeText(Item(page4, CWizardPage4::IDC_NAME), u"青禾小店");
            TypeText(Item(page4, CWizardPage4::IDC_MAIL), u"shop@example.com");
            Click(wizard.m_hWnd, CSystemInfo::IDC_FINISH);
        });
    // The texts were copied inside the script because the page windows are gone once DoModal
    // returns.
    ASSERT_EQ(RunScripted(wizard, script), IDOK);
    EXPECT_FALSE(backOnFirst);
    EXPECT_EQ(modeAfterNext, "零售") << "Next saves its step at once";
    EXPECT_EQ(firstIndustry, "服装鞋帽") << "the shipped list, read in code page 936";
    EXPECT_NE(categories.find("男装\r\n"), std::string::npos) << categories;
    EXPECT_FALSE(nextOnFourth);
    EXPECT_TRUE(finishOnFourth);
    EXPECT_EQ(rig.Shop("mode"), "零售");
    EXPECT_EQ(rig.Shop("industry"), "服装鞋帽");
    EXPECT_EQ(rig.Shop("name"), "青禾小店");
    EXPECT_EQ(rig.Shop("mail"), "shop@example.com");
    char16_t mode[8] = {};
    // The default is empty, so a missing file or key cannot pass for the expected "1".
    GetPrivateProfileString(u"SysSetting", u"AccountMode", u"", mode, 8,
                            rig.Harness().WorkPath() + u"\\UserCfg\\SysSetting.ini");
    EXPECT_EQ(platform::WideToUtf8(std::u16string_view(mode)), "1");
    EXPECT_EQ(wizard.Page1(), nullptr) << "OK destroys the pages";
}

// The name is checked before the mail. The rows with a blank name carry a valid address, and the
// mail rows carry a valid name, so each tip points at one field.
TEST(FirstRunWizard, ShopPageRefusesMissingNameAndBadMail)
{
    struct Case {
        const char16_t* name;
        const char16_t* mail;
        const char* tip;
    } cases[] = {
        {u"", u"shop@example.com", "请填写店铺名称"},
        {u" \x3000 ", u"shop@example.com", "请填写店铺名称"},  // blanks and ideographic spaces only
        {u"小店", u"", "请填写电子邮箱用于找回密码"},
        {u"小店", u"a@b.", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"shop@@example.com", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"_shop@example.com", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"shop@example", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"shop@a.b.c.d.e", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"shop.@example.com", "电子邮箱的格式应为：**@**.** ！"},
    };
    // One rig serves all the rows, so the check after the loop covers every refused attempt.
    WizardRig rig;
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.mail) + " / " + Utf8(c.name));
        CSystemInfo wizard;
        std::string tip;
        bool stays = false;
        ModalScript script = ScriptFor(wizard);
        script.WaitFor("the wizard is up", [&] { return IsWindowVisible(wizard.m_hWnd) != FALSE; })
            .Do([&] {
                HWND page4 = wizard.Page4()->m_hWnd;
                TypeText(Item(page4, CWizardPage4::IDC_NAME), c.name);
                TypeText(Item(page4, CWizardPage4::IDC_MAIL), c.mail);
                // Page 4 has its window from the start, so its step can be saved directly without
                // walking there. False means that the wizard may not move on.
                stays = !wizard.Page4()->SaveStep();
                tip = Utf8(wizard.Page4()->GetShownTip());
                wizard.EndDialog(IDABORT);
            });
        // The result is not compared, since IDABORT is the planned end here as well; RunScripted
        // still reports a script failure.
        RunScripted(wizard, script);
        EXPECT_TRUE(stays);
        EXPECT_EQ(tip, c.tip);
    }
    EXPECT_EQ(rig.Shop("name"), "") << "nothing is sent before the checks pass";
}

// An industry without a name appears as "1" and its child is not shown. In the second industry the
// null child becomes a line "1" after the named one.
TEST(FirstRunWizard, IndustryWithoutNameIsListedAsOneAndShowsNoCategories)
{
    WizardRig rig;
    rig.WriteIndustryFile(R"({"Industry": [{"Children": ["无名"]}, {"name": "花卉", "Children": ["绿植", null]}]})");
    CSystemInfo wizard;
    std::string first, categoriesFirst, categoriesSecond;
    ModalScript script = ScriptFor(wizard);
    script.WaitFor("the wizard is up", [&] { return IsWindowVisible(wizard.m_hWnd) != FALSE; })
        .Do([&] {
            HWND page2 = wizard.Page2()->m_hWnd;
            HWND combo = Item(page2, CWizardPage2::IDC_INDUSTRY);
            first = ComboText(combo, 0);
            categoriesFirst = WindowText(Item(page2, CWizardPage2::IDC_CATEGORIES));
            // CB_SETCURSEL does not notify the parent of a change, so the handler is called by
            // hand on the next line.
            SendMessageW(combo, CB_SETCURSEL, 1, 0);
            wizard.Page2()->OnIndustryChange();
            categoriesSecond = WindowText(Item(page2, CWizardPage2::IDC_CATEGORIES));
            wizard.EndDialog(IDABORT);
        });
    RunScripted(wizard, script);
    EXPECT_EQ(first, "1");
    EXPECT_EQ(categoriesFirst, "");
    EXPECT_EQ(categoriesSecond, "绿植\r\n1\r\n");
}

// Next on the first page has already saved the mode when the window is closed. The industry page
// was reached but left without a Next of its own, so the industry stays empty.
TEST(FirstRunWizard, ClosingSendsOnlyTheTypeStopsTheServiceAndKeepsWhatNextWrote)
{
    WizardRig rig;
    CSystemInfo wizard;
    ModalScript script = ScriptFor(wizard);
    script.WaitFor("the wizard is up", [&] { return IsWindowVisible(wizard.m_hWnd) != FALSE; })
        .Do([&] {
            Click(wizard.Page1()->m_hWnd, CWizardPage1::IDC_BOTH);
            Click(wizard.m_hWnd, CSystemInfo::IDC_NEXT);
            Click(wizard.m_hWnd, CSystemInfo::IDC_CLOSE_BOX);
        });
    ASSERT_EQ(RunScripted(wizard, script), IDCANCEL);
    EXPECT_EQ(wizard.Page1(), nullptr);
    // The request has to come before the restart below; a null reply means that nobody answered.
    Json::Value ping;
    ping["cmd"] = "shop.r";
    EXPECT_TRUE(rig.Harness().Raw(ping).isNull()) << "the service was told to stop";
    // The record can be read only through a running service, so it is started and signed in to
    // again before the saved fields are compared.
    ASSERT_TRUE(g_Marlow.StartAtLaunch());
    ASSERT_TRUE(rig.Harness().SignIn());
    EXPECT_EQ(rig.Shop("mode"), "批零兼营");
    EXPECT_EQ(rig.Shop("industry"), "") << "the wizard comes back at the next start";
}

} // namespace
} // namespace oxa::test
