// The system options page on a real service: both modes, the store-information
// checks, the options' save, the decimal places rule and the autostart entry.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "settings/SetCenterMessages.h"
#include "settings/SystemInfoDlg.h"

#include <platform/AutoStart.h>
#include <platform/CodePage.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// One notice as the page sent it. In these tests kind is 0 for a refused save and 1 for a
// successful one.
struct Notice {
    std::string text;
    int kind;
};

// The settings centre's part: it takes the page's notices.
std::vector<Notice> g_notices;

// Stands in for the centre as the page's parent window. It records into a global because a window
// procedure gets no pointer to the fixture.
LRESULT CentreProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == setcenter::WM_NOTICE) {
        // The text is converted and copied at once, so the record doesn't depend on how long the
        // sender keeps its buffer.
        g_notices.push_back({platform::WideToUtf8(reinterpret_cast<const char16_t*>(wParam)), static_cast<int>(lParam)});
        return 1;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND MakeCentre()
{
    // The window class lasts for the whole process, and registering the same name again would
    // fail, so only the first test does it.
    static bool registered = false;
    if (!registered) {
        WNDCLASS cls{};
        cls.lpfnWndProc = CentreProc;
        cls.lpszClassName = u"SystemOptionsCentre";
        RegisterClassW(&cls);
        registered = true;
    }
    // Just large enough for the page that Open places in it: 166 + 680 = 846 wide and 30 + 460 =
    // 490 high.
    return CreateWindowExW(0, u"SystemOptionsCentre", u"", WS_POPUP | WS_VISIBLE, 0, 0, 846, 490, nullptr, nullptr,
                           nullptr, nullptr);
}

// The page with its members in reach.
class PageProbe : public CSystemInfoDlg {
public:
    using CSystemInfoDlg::CSystemInfoDlg;
    CSkinComboBox& CountList() { return m_cmbCountDecimals; }
    CSkinComboBox& PriceList() { return m_cmbPriceDecimals; }
    // The number of decimals that a new choice is measured against. It is not simply the last
    // choice, as LoweringDecimalsAsks shows.
    int CountBaseline() const { return m_nCountBaseline; }
};

class SystemOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sends the autostart entry into the harness's work folder, so that the tests leave the
        // user's own configuration alone.
        m_xdg = m_harness.NativeWorkPath() + "/xdg";
        // Copied into a string before setenv, which may make the pointer from getenv invalid. An
        // unset variable is kept as an empty string, and TearDown then unsets it again.
        m_oldXdg = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
        ::setenv("XDG_CONFIG_HOME", m_xdg.c_str(), 1);
        const std::filesystem::path industries =
            std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "SystemProdType.ini";
        // copy_file doesn't make missing folders, so the parent has to exist first.
        std::filesystem::create_directories(industries.parent_path());
        std::filesystem::copy_file(OXA_SHIPPED_PRODTYPE, industries, std::filesystem::copy_options::overwrite_existing);
        g_notices.clear();
        // The answer is kept outside the fixture, so a 否 chosen by another test could otherwise
        // still be in force.
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The page is a child of the centre window and goes before it.
        if (m_page.m_hWnd)
            m_page.DestroyWindow();
        if (m_centre)
            DestroyWindow(m_centre);
        if (m_oldXdg.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_oldXdg.c_str(), 1);
    }
    void Open(int mode)
    {
        m_centre = MakeCentre();
        ASSERT_NE(m_centre, nullptr);
        ASSERT_TRUE(m_page.Create(CSystemInfoDlg::IDD, CWnd::FromHandle(m_centre)));
        m_page.MoveWindow(166, 30, 680, 460);
        m_page.SetMode(mode);
        m_page.ShowWindow(SW_SHOW);
        Settle();
    }
    HWND Item(int id) const { return GetDlgItem(m_page.m_hWnd, id); }
    // Sends the notification a button would send, without any mouse. It therefore reaches the
    // page's handler even for a hidden control, which OtherOperatorsChangeNothing makes use of.
    void Click(int id) { SendMessageW(m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    void SetText(int id, const CString& text) { SetWindowTextW(Item(id), text); }
    // index is the place in the list, not the number of decimals. SetCurSel sends no CBN_SELCHANGE
    // of its own, so the page would not notice the choice without the message that follows.
    void Choose(CSkinComboBox& list, int index, int id)
    {
        list.SetCurSel(index);
        SendMessageW(m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
    }
    // Asks the service for the stored value, so a check on it is independent of what the page
    // displays. A failed read is reported here, and the test goes on.
    std::string Kv(const char16_t* key)
    {
        CString value;
        EXPECT_TRUE(CMVGetJsonData().AccessKeyValue(0, key, CString(), CString(), value));
        return Utf8(value);
    }
    // Keeps the order of arrival and leaves out the kinds, so one comparison covers both the
    // number and the wording of the notices.
    std::vector<std::string> NoticeTexts() const
    {
        std::vector<std::string> texts;
        for (const Notice& n : g_notices)
            texts.push_back(n.text);
        return texts;
    }

    // Declared first and so destroyed last, after the page that works with it.
    ClientHarness m_harness;
    std::string m_xdg;
    std::string m_oldXdg;
    HWND m_centre = nullptr;
    PageProbe m_page;
};

TEST_F(SystemOptions, ModesShowTheirGroupsAndTheirPlaces)
{
    Open(0);
    EXPECT_EQ(m_page.GetMode(), CSystemInfoDlg::MODE_SHOP);
    EXPECT_TRUE(IsWindowVisible(Item(CSystemInfoDlg::IDC_NAME)));
    EXPECT_FALSE(IsWindowVisible(Item(CSystemInfoDlg::IDC_PROD_CODE)));
    EXPECT_FALSE(IsWindowVisible(Item(CSystemInfoDlg::IDC_RECALC_PROGRESS))) << "the bar rests hidden";
    EXPECT_EQ(RectInParent(Item(CSystemInfoDlg::IDC_NAME)).left, 175);
    EXPECT_EQ(RectInParent(Item(CSystemInfoDlg::IDC_SAVE)).left, 175);
    EXPECT_TRUE(IsWindowVisible(Item(CSystemInfoDlg::IDC_WHOLESALE)));
    EXPECT_TRUE(static_cast<CGrapChexBox*>(CWnd::FromHandle(Item(CSystemInfoDlg::IDC_WHOLESALE)))->GetCheck())
        << "a record without a mode shows 批发";
    EXPECT_TRUE(SaveShot(m_centre, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/system-info-shop")));

    // The same window changes its mode. The save button shows the move, from left 175 in the shop
    // mode to 210 here.
    m_page.SetMode(1);
    Settle();
    EXPECT_EQ(m_page.GetMode(), CSystemInfoDlg::MODE_OPTIONS);
    EXPECT_FALSE(IsWindowVisible(Item(CSystemInfoDlg::IDC_NAME)));
    EXPECT_TRUE(IsWindowVisible(Item(CSystemInfoDlg::IDC_RECALC)));
    const RECT save = RectInParent(Item(CSystemInfoDlg::IDC_SAVE));
    EXPECT_EQ(save.left, 210);
    EXPECT_EQ(save.top, 413);
    EXPECT_EQ(RectInParent(Item(CSystemInfoDlg::IDC_PRICE_DECIMALS)).left, 465);
    // Seven entries for 0 to 6 decimals, so in this list the index is the number itself.
    EXPECT_EQ(m_page.CountList().GetCount(), 7);
    EXPECT_EQ(m_page.PriceList().GetCount(), 5) << "price decimals run 2 to 6";
    EXPECT_TRUE(SaveShot(m_centre, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/system-info-options")));
}

TEST_F(SystemOptions, RefusedStoreInformationSaves)
{
    Open(0);
    struct Case {
        const char16_t* name;
        const char16_t* mail;
        const char* notice;
    };
    // The hint texts shown in unfilled fields count as empty. The bad addresses have, in turn, no
    // dot after the @, too many dots, two @, nothing between the @ and the dot, and a dot at the
    // end.
    const Case cases[] = {
        {u"", u"a@b.cn", "请填写店铺名称"},
        {u"设置后显示在打印表头", u"a@b.cn", "请填写店铺名称"},
        {u"小店", u"", "请填写电子邮箱用于找回密码"},
        {u"小店", u"设置后可以通过邮箱找回密码", "请填写电子邮箱用于找回密码"},
        {u"小店", u"abc@defcn", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"a@b.c.d.e.f", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"a@b@c.cn", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"a@.c", "电子邮箱的格式应为：**@**.** ！"},
        {u"小店", u"abc@de.cn.", "电子邮箱的格式应为：**@**.** ！"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a size of 1 means that this save gave exactly one notice and
        // stopped at its first objection.
        g_notices.clear();
        SetText(CSystemInfoDlg::IDC_NAME, c.name);
        SetText(CSystemInfoDlg::IDC_MAIL, c.mail);
        m_page.SaveSettings();
        ASSERT_EQ(g_notices.size(), 1u) << Utf8(c.name) << " " << Utf8(c.mail);
        EXPECT_EQ(g_notices[0].text, c.notice) << Utf8(c.mail);
        EXPECT_EQ(g_notices[0].kind, 0);
    }
    // Read back from the service. 小店 is the name in the cases refused for their mail, so finding
    // it would mean that a refused save had stored part of its data.
    Json::Value shop;
    ASSERT_TRUE(CMVGetJsonData().ReadShopInfo(shop));
    EXPECT_NE(Utf8(JsonText(JsonMember(shop, "name"))), "小店") << "nothing was stored";
}

TEST_F(SystemOptions, GoodStoreInformationIsStored)
{
    Open(0);
    SetText(CSystemInfoDlg::IDC_NAME, u"青禾小店");
    SetText(CSystemInfoDlg::IDC_MAIL, u"ab@cd.cn");
    SetText(CSystemInfoDlg::IDC_CONTACT, u"13800000000");
    // A record without a mode shows 批发, so 零售 below can only come from this click.
    Click(CSystemInfoDlg::IDC_RETAIL);
    m_page.SaveSettings();
    // An ASSERT, because the next line reads the first element.
    ASSERT_EQ(NoticeTexts(), std::vector<std::string>{"数据保存成功！"});
    EXPECT_EQ(g_notices[0].kind, 1);
    Json::Value shop;
    ASSERT_TRUE(CMVGetJsonData().ReadShopInfo(shop));
    EXPECT_EQ(Utf8(JsonText(JsonMember(shop, "name"))), "青禾小店");
    EXPECT_EQ(Utf8(JsonText(JsonMember(shop, "mail"))), "ab@cd.cn");
    EXPECT_EQ(Utf8(JsonText(JsonMember(shop, "contact"))), "13800000000");
    EXPECT_EQ(Utf8(JsonText(JsonMember(shop, "mode"))), "零售");
}

TEST_F(SystemOptions, SavedOptionsReadBackThroughTheService)
{
    Open(1);
    Click(CSystemInfoDlg::IDC_PROD_CODE);
    Click(CSystemInfoDlg::IDC_SYMBOL);
    Click(CSystemInfoDlg::IDC_EXIT);
    // Index 4 is 4 decimals here, but the price list starts at 2, so its index 3 below means 5.
    Choose(m_page.CountList(), 4, CSystemInfoDlg::IDC_COUNT_DECIMALS);
    Choose(m_page.PriceList(), 3, CSystemInfoDlg::IDC_PRICE_DECIMALS);
    // Read after the click but before the save. A click on this box stores nothing yet, so this is
    // still the old value to compare with.
    const std::string prodCodeBefore = Kv(u"cfg.IsProdCode");
    m_page.SaveSettings();
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"数据保存成功！"});
    EXPECT_EQ(Kv(u"cfg.CountDecimalDot"), "4");
    EXPECT_EQ(Kv(u"cfg.PriceDecimalDot"), "5");
    EXPECT_NE(Kv(u"cfg.IsProdCode"), prodCodeBefore) << "the click turned it";
    EXPECT_EQ(Kv(u"cfg.IsUseSymbol"), "1");
    // These boxes were not clicked. The save must still leave a plain 0 or 1 for them and not an
    // empty value.
    for (const char16_t* key : {u"cfg.IsStockWarning", u"cfg.IsCheckPrice", u"cfg.IsUsePicture", u"cfg.IsUseCustPrice",
                                u"cfg.IsUseEachDiscount"}) {
        const std::string value = Kv(key);
        EXPECT_TRUE(value == "0" || value == "1") << Utf8(key) << " " << value;
    }
    // The choice on exit goes to a profile file in the work folder and not to the service. The
    // default of -1 can't be mistaken for a stored 1.
    EXPECT_EQ(GetPrivateProfileIntW(u"SYSCONFIG", u"ExitValue", -1,
                                    m_harness.WorkPath() + u"\\UserCfg\\SysSetting.ini"),
              1u);
    // The main dialog holds its own copy of the setting, and the save has to renew that too.
    EXPECT_EQ(m_harness.Main().m_nCountDecimals, 4) << "the session took the new values";
}

TEST_F(SystemOptions, LoweringDecimalsAsks)
{
    Open(1);
    // The steps below are worked out from a baseline of 2, so another start value would make them
    // meaningless.
    ASSERT_EQ(m_harness.Main().m_nCountDecimals, 2);
    ClientHarness::AnswerBoxesWith(2);  // 否
    // 1 is below the baseline 2, so the page asks. After 否 the list returns to index 2 and the
    // baseline stays.
    Choose(m_page.CountList(), 1, CSystemInfoDlg::IDC_COUNT_DECIMALS);
    std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Utf8(boxes[0].text), "小数位变小，会影响以前的数据，确定变更吗？");
    EXPECT_EQ(boxes[0].iconKind, 32);
    EXPECT_EQ(m_page.CountList().GetCurSel(), 2) << "否 puts the list back";

    Choose(m_page.CountList(), 4, CSystemInfoDlg::IDC_COUNT_DECIMALS);
    // Going from 4 to 3 is a step down from the last choice but still above the baseline, so no
    // question comes.
    Choose(m_page.CountList(), 3, CSystemInfoDlg::IDC_COUNT_DECIMALS);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "3 is not below the baseline 2";

    ClientHarness::AnswerBoxesWith(1);  // 是
    // The same choice as at the start, now confirmed. The list keeps index 1 and the baseline
    // follows it down to 1.
    Choose(m_page.CountList(), 1, CSystemInfoDlg::IDC_COUNT_DECIMALS);
    EXPECT_EQ(ClientHarness::TakeBoxes().size(), 1u);
    EXPECT_EQ(m_page.CountList().GetCurSel(), 1);
    EXPECT_EQ(m_page.CountBaseline(), 1);
    // Index 0 stands for 2 decimals, the lowest price entry, so no choice in this list can fall
    // below it.
    Choose(m_page.PriceList(), 0, CSystemInfoDlg::IDC_PRICE_DECIMALS);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty()) << "price decimals 2 are the least";
}

TEST_F(SystemOptions, AutoStartIsWrittenAtTheClick)
{
    Open(1);
    // Off at the start, because SetUp pointed the configuration folder into the harness's work
    // folder.
    EXPECT_FALSE(CSystemInfoDlg::IsAutoStart());
    Click(CSystemInfoDlg::IDC_AUTO_START);
    EXPECT_TRUE(std::filesystem::exists(m_xdg + "/autostart/OxaMain.desktop"));
    EXPECT_TRUE(CSystemInfoDlg::IsAutoStart());
    // The second click takes the file away again. SaveSettings is not called in this test, so the
    // clicks alone do the writing.
    Click(CSystemInfoDlg::IDC_AUTO_START);
    EXPECT_FALSE(std::filesystem::exists(m_xdg + "/autostart/OxaMain.desktop"));
}

TEST_F(SystemOptions, OtherOperatorsChangeNothing)
{
    // Set before Open, since the save button is already hidden and the list disabled once the page
    // is up.
    m_harness.Main().m_bIsAdmin = 0;
    Open(1);
    EXPECT_FALSE(IsWindowVisible(Item(CSystemInfoDlg::IDC_SAVE)));
    EXPECT_FALSE(IsWindowEnabled(Item(CSystemInfoDlg::IDC_COUNT_DECIMALS)));
    // The cast relies on FromHandle returning the page's own control object for a window that is
    // attached to one.
    auto* prodCode = static_cast<CGrapChexBox*>(CWnd::FromHandle(Item(CSystemInfoDlg::IDC_PROD_CODE)));
    const int before = prodCode->GetCheck();
    // IDC_WHOLESALE belongs to the shop mode, yet its click is refused here like the others.
    for (int id : {CSystemInfoDlg::IDC_PROD_CODE, CSystemInfoDlg::IDC_AUTO_START, CSystemInfoDlg::IDC_EXIT,
                   CSystemInfoDlg::IDC_WHOLESALE})
        Click(id);
    EXPECT_EQ(prodCode->GetCheck(), before);
    EXPECT_FALSE(CSystemInfoDlg::IsAutoStart());
    // Four clicks give four notices, so each attempt is answered and not just the first.
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>(4, "非管理员无法修改！"));
}

} // namespace
} // namespace oxa::test
