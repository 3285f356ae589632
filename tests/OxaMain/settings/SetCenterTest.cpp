// The settings centre on a real service: its items by operator kind, choosing
// pages with the mouse and by message, the notice strip, and the dispatcher's rows.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "WindowShots.h"

#include "settings/DlgSetCenter.h"
#include "settings/DlgSetCenterItemUserMgr.h"
#include "settings/ModifyPswChildDlg.h"
#include "settings/SystemInfoDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/CodePage.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

using namespace setcenter;

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// Drops the empty titles, so the result keeps the column's order but loses the page indexes. A
// check on one particular page, such as PAGE_SMS, has to look at the array itself.
std::vector<std::string> Shown(const CString (&titles)[PAGE_COUNT])
{
    std::vector<std::string> out;
    for (const CString& title : titles)
        if (!title.IsEmpty())
            out.push_back(Utf8(title));
    return out;
}

// An administrator gets the same seven items with or without the backup right. For another
// operator that right decides two items, 数据备份与恢复 and 导入青禾簿账套, and 修改密码 stands where an
// administrator has 用户管理.
TEST(SetCenterItems, TitlesFollowTheOperatorKindAndTheBackupRight)
{
    struct Case {
        bool admin;
        bool backup;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {true, false,
         {"店铺信息", "系统设置", "用户管理", "数据备份与恢复", "导入青禾簿账套", "迁移到青禾簿", "数据清空与转结"}},
        {true, true,
         {"店铺信息", "系统设置", "用户管理", "数据备份与恢复", "导入青禾簿账套", "迁移到青禾簿", "数据清空与转结"}},
        {false, true, {"店铺信息", "系统设置", "修改密码", "数据备份与恢复", "导入青禾簿账套"}},
        {false, false, {"店铺信息", "系统设置", "修改密码"}},
    };
    for (const Case& c : cases) {
        // The trace number packs both flags: 3 is an administrator with the right, 1 another
        // operator with it, 0 one without.
        SCOPED_TRACE(c.admin * 2 + c.backup);
        CString titles[PAGE_COUNT];
        CDlgSetCenter::ItemTitles(c.admin, c.backup, titles);
        EXPECT_EQ(Shown(titles), c.items);
        // The icon goes with the index, not the place in the column.
        EXPECT_TRUE(titles[PAGE_SMS].IsEmpty());
    }
}

// A centre on a host window, the owner (or another operator) signed in.
class SetCenterPage : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Each test gets a fixture and a harness of its own, so the global has to be pointed at
        // this harness's dialog again.
        g_pMainDlg = &h.Main();
        // Tests run as administrator by default. One that needs another operator clears the flag
        // before it calls Open.
        h.Main().m_bIsAdmin = 1;
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 600, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(m_host, nullptr);
        // Throws away boxes recorded earlier, so that a later check for none speaks of this test
        // only.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The centre's window goes before its object and before the host, because destroying the
        // host first would take the child window with it.
        if (m_centre && m_centre->GetSafeHwnd() != nullptr)
            m_centre->DestroyWindow();
        m_centre.reset();
        DestroyWindow(m_host);
    }

    // Starts the centre on nPage and brings it to the state the mouse helpers need. A second call
    // in one test replaces the centre, so references and page pointers from the first call must
    // not be used afterwards.
    CDlgSetCenter& Open(int nPage)
    {
        m_centre = std::make_unique<CDlgSetCenter>(nPage);
        // An ASSERT can't stand here, since it returns without a value and this function returns a
        // reference.
        EXPECT_TRUE(m_centre->Create(CDlgSetCenter::IDD, CWnd::FromHandle(m_host)));
        m_centre->MoveWindow(0, 0, 1000, 600);
        m_centre->ShowWindow(SW_SHOW);
        Settle();
        m_centre->UpdateWindow(); // the paint lays the items out
        return *m_centre;
    }

    // Aims at the middle of the item, so the page must have one in the column. A page without an
    // item has an empty rectangle and is reached by WM_SHOW_PAGE instead.
    void Press(int nItem) { Mouse(WM_LBUTTONDOWN, m_centre->ItemRect(nItem).CenterPoint()); }
    void Release(int nItem) { Mouse(WM_LBUTTONUP, m_centre->ItemRect(nItem).CenterPoint()); }
    void Click(int nItem)
    {
        Press(nItem);
        Release(nItem);
    }
    // Sent straight to the centre in client coordinates, so the handler has finished when the call
    // returns and the result can be checked at once. The up message carries no MK_LBUTTON, since
    // the button is no longer held by then.
    void Mouse(UINT msg, CPoint pt) { m_centre->SendMessage(msg, msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(pt.x, pt.y)); }

    // The page's top in the centre's client area: kNoticeStrip while the strip above it is
    // uncovered, 0 when the page covers it.
    int OptionsTop() const
    {
        CRect rc;
        m_centre->OptionsPage()->GetWindowRect(&rc);
        m_centre->ScreenToClient(&rc);
        return rc.top;
    }

    // Uses of a function this month, as the operate log counts them.
    int Uses(const std::string& funNo)
    {
        Json::Value request;
        request["cmd"] = "sele_sql";
        request["sql"] = "SELECT UseTimes FROM x_OperateInfo WHERE FunNo='" + funNo + "'";
        const Json::Value reply = h.Raw(request);
        // Sums the rows the query gives, and no row counts as 0. The query filters by function
        // number alone, so callers compare two readings and don't expect a fixed number.
        int total = 0;
        // UseTimes may arrive as text or as a number, and both are taken.
        for (const Json::Value& row : reply["rows"])
            total += row[0].isString() ? std::stoi(row[0].asString()) : row[0].asInt();
        return total;
    }

    ClientHarness h;
    HWND m_host = nullptr;
    std::unique_ptr<CDlgSetCenter> m_centre;
};

TEST_F(SetCenterPage, AnAdministratorSeesSevenItemsStackedWithoutGaps)
{
    CDlgSetCenter& centre = Open(PAGE_SHOP_INFO);
    const int order[] = {PAGE_SHOP_INFO, PAGE_OPTIONS, PAGE_OPERATORS, PAGE_BACKUP,
                         PAGE_OLD_LEDGER, PAGE_MIGRATE, PAGE_CLEAR};
    // The step of 43 is one less than the height of 44, so neighbours overlap by one row: the
    // first rectangle runs from -1 to 43 and the second from 42 to 86. The seventh starts at 257.
    int top = -1;
    for (int page : order) {
        SCOPED_TRACE(page);
        EXPECT_EQ(centre.ItemRect(page), CRect(0, top, CDlgSetCenter::kColumnWidth, top + 44));
        top += 43;
    }
    // Pages without an item have an empty rectangle and take no room, which is why top could run
    // on above without a jump.
    for (int page : {PAGE_PASSWORD, PAGE_SMS})
        EXPECT_TRUE(centre.ItemRect(page).IsRectEmpty());
    EXPECT_EQ(centre.HitItem(CPoint(80, 43)), PAGE_OPTIONS); // the shared pixel row belongs to the upper item
    // The height is that of the first item but x lies beyond the column, and a point on no item
    // gives -1.
    EXPECT_EQ(centre.HitItem(CPoint(170, 20)), -1);
    ASSERT_NE(centre.OptionsPage(), nullptr);
    // The store information has no page object of its own: the options page shows it in another
    // mode.
    EXPECT_EQ(centre.ShownPage(), centre.OptionsPage());
    EXPECT_EQ(OptionsTop(), CDlgSetCenter::kNoticeStrip);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(centre.m_hWnd, CDlgSetCenter::IDC_SAVE)));
    SaveShot(centre.m_hWnd, QStringLiteral(OXA_SHOTS_DIR "/pages"), QStringLiteral("setcenter"));
}

TEST_F(SetCenterPage, OnlyAClickThatStartsAndEndsOnAnotherItemChangesThePage)
{
    CDlgSetCenter& centre = Open(PAGE_SHOP_INFO);
    CSystemInfoDlg* pOptions = centre.OptionsPage();
    // Read after the centre is open, so only the clicks below can add to it.
    const int before = Uses("341");

    // Press and release fall on different items, which must not count as a click on either.
    Press(PAGE_SHOP_INFO);
    Release(PAGE_OPTIONS);
    EXPECT_EQ(centre.CurrentPage(), PAGE_SHOP_INFO);
    Click(PAGE_SHOP_INFO); // the current item
    EXPECT_EQ(centre.CurrentPage(), PAGE_SHOP_INFO);

    Click(PAGE_OPTIONS);
    EXPECT_EQ(centre.CurrentPage(), PAGE_OPTIONS);
    EXPECT_EQ(centre.OptionsPage(), pOptions); // one page object, its mode switched
    // Exactly one more: the release on this item after a press elsewhere must not have been
    // logged.
    EXPECT_EQ(Uses("341"), before + 1);

    Click(PAGE_OPERATORS);
    EXPECT_EQ(centre.CurrentPage(), PAGE_OPERATORS);
    ASSERT_NE(centre.OperatorsPage(), nullptr);
    EXPECT_EQ(centre.ShownPage(), centre.OperatorsPage());
    // The page left behind is hidden and not destroyed, so pOptions can still be asked.
    EXPECT_FALSE(pOptions->IsWindowVisible());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(SetCenterPage, TheMaintenanceAndSmsPagesAreMadeOnce)
{
    CDlgSetCenter& centre = Open(PAGE_OPTIONS);
    for (int page : {PAGE_BACKUP, PAGE_MIGRATE, PAGE_CLEAR}) {
        SCOPED_TRACE(page);
        Click(page);
        EXPECT_EQ(centre.CurrentPage(), page);
        CWnd* pPage = centre.InstalledPage(page);
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(centre.ShownPage(), pPage);
        // Leaves the page first, because a click on the current item does nothing and would prove
        // nothing about the second showing.
        Click(PAGE_OPTIONS);
        Click(page);
        EXPECT_EQ(centre.InstalledPage(page), pPage);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    }
    // The SMS page has no item of its own: its message and its title reach it.
    Click(PAGE_OPTIONS);
    centre.SendMessage(WM_SHOW_PAGE, PAGE_SMS, 0);
    EXPECT_EQ(centre.CurrentPage(), PAGE_SMS);
    CWnd* pSms = centre.InstalledPage(PAGE_SMS);
    ASSERT_NE(pSms, nullptr);
    EXPECT_EQ(centre.ShownPage(), pSms);
    Click(PAGE_OPTIONS);
    centre.SendMessage(WM_SHOW_PAGE, PAGE_SMS, 0);
    EXPECT_EQ(centre.InstalledPage(PAGE_SMS), pSms);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
    // Back to a known page, so that the next step can tell whether the shown page stayed.
    Click(PAGE_OPTIONS);

    // An index no page has: nothing is shown as current, the page stays.
    centre.SendMessage(WM_SHOW_PAGE, 9, 0);
    // CurrentPage takes over even an unknown index, so it doesn't prove that a page is on view;
    // ShownPage tells that. A refused page differs, as there CurrentPage keeps its old value.
    EXPECT_EQ(centre.CurrentPage(), 9);
    EXPECT_EQ(centre.ShownPage(), centre.OptionsPage());
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(SetCenterPage, AnotherOperatorHasThePasswordPageAndIsRefusedTheAdministratorsPages)
{
    // Cleared before Open, because the notice checked below already stands when the centre has
    // opened.
    h.Main().m_bIsAdmin = 0;
    h.Main().m_strUserName = u"店员";
    CDlgSetCenter& centre = Open(PAGE_SHOP_INFO);
    EXPECT_TRUE(centre.NoticeShown());
    EXPECT_EQ(centre.NoticeText(), CString(u"非管理员无法修改！"));

    // Sent as messages because this operator's column has no items for these pages. The refusal is
    // silent: the page stays and no box appears.
    for (int page : {PAGE_OPERATORS, PAGE_MIGRATE, PAGE_CLEAR}) {
        centre.SendMessage(WM_SHOW_PAGE, page, 0);
        EXPECT_EQ(centre.CurrentPage(), PAGE_SHOP_INFO);
    }
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    Click(PAGE_PASSWORD);
    ASSERT_NE(centre.PasswordPage(), nullptr);
    EXPECT_EQ(centre.ShownPage(), centre.PasswordPage());
    // The notice belongs to the page just left and is gone right after the click.
    EXPECT_FALSE(centre.NoticeShown());
    CString name;
    ::GetWindowTextW(::GetDlgItem(centre.PasswordPage()->m_hWnd, CModifyPswChildDlg::IDC_NAME), name.GetBuffer(64), 64);
    // Sets the string's length again from the terminator the call wrote, which the comparison
    // below depends on.
    name.ReleaseBuffer();
    EXPECT_EQ(name, CString(u"店员"));

    // Shown again, the page gets the signed-in name again.
    h.Main().m_strUserName = u"店员二";
    // Away and back again, since a click on the page already current would not show it anew.
    Click(PAGE_SHOP_INFO);
    Click(PAGE_PASSWORD);
    ::GetWindowTextW(::GetDlgItem(centre.PasswordPage()->m_hWnd, CModifyPswChildDlg::IDC_NAME), name.GetBuffer(64), 64);
    name.ReleaseBuffer();
    EXPECT_EQ(name, CString(u"店员二"));
}

TEST_F(SetCenterPage, TheOldLedgerPageIsMadeOnceAndRefusedWithoutTheDataRight)
{
    CDlgSetCenter& centre = Open(PAGE_OPTIONS);
    Click(PAGE_OLD_LEDGER);
    EXPECT_EQ(centre.CurrentPage(), PAGE_OLD_LEDGER);
    CWnd* pPage = centre.OldLedgerPage();
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(centre.ShownPage(), pPage);
    EXPECT_TRUE(pPage->IsWindowVisible());
    CRect rc;
    pPage->GetWindowRect(&rc);
    centre.ScreenToClient(&rc);
    // This page starts at the very top beside the column, with no room left for the notice strip.
    EXPECT_EQ(rc.TopLeft(), CPoint(CDlgSetCenter::kColumnWidth, 0));
    Click(PAGE_OPTIONS);
    EXPECT_FALSE(pPage->IsWindowVisible());
    Click(PAGE_OLD_LEDGER);
    EXPECT_EQ(centre.OldLedgerPage(), pPage);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());

    // Another operator without the right "2800" is refused the page, even by its index.
    h.Main().m_bIsAdmin = 0;
    // Emptying the rights alone would not be enough, since an administrator has this page without
    // them.
    h.Main().m_arrRights.RemoveAll();
    // This destroys the first centre together with its pages, so centre and pPage are not to be
    // used from here on.
    CDlgSetCenter& other = Open(PAGE_SHOP_INFO);
    other.SendMessage(WM_SHOW_PAGE, PAGE_OLD_LEDGER, 0);
    EXPECT_EQ(other.CurrentPage(), PAGE_SHOP_INFO);
    // The refusal comes before the page is made, so there is no hidden page either.
    EXPECT_EQ(other.OldLedgerPage(), nullptr);
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(SetCenterPage, ANoticeUncoversTheStripForAWhileAndASecondOneRestartsIt)
{
    CDlgSetCenter& centre = Open(PAGE_OPTIONS);
    // The text travels as a pointer in wParam and its kind in lParam.
    centre.SendMessage(WM_NOTICE, reinterpret_cast<WPARAM>(u"第一条"), 1);
    EXPECT_TRUE(centre.NoticeShown());
    EXPECT_EQ(OptionsTop(), CDlgSetCenter::kNoticeStrip);
    centre.SendMessage(WM_NOTICE, reinterpret_cast<WPARAM>(u"数据保存成功！"), 1);
    EXPECT_EQ(centre.NoticeText(), CString(u"数据保存成功！"));

    // Two steps in this order: the notice ends, then the page moves back over the strip. Each has
    // its own time limit.
    ASSERT_TRUE(WaitFor([&] { return !centre.NoticeShown(); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return OptionsTop() == 0; }, 2000));
    // Only the strip is covered again; the last text stays readable.
    EXPECT_EQ(centre.NoticeText(), CString(u"数据保存成功！"));
}

TEST_F(SetCenterPage, TheTabsTitlesOpenTheCentreOnTheirPages)
{
    // Four titles lead to one tab, 系统设置, and differ only in the page the centre turns to.
    struct Case {
        const char16_t* title;
        int param;
        int page;  // the centre's page afterwards
        size_t boxes;
    };
    const Case cases[] = {
        {u"系统设置", 1, PAGE_OPTIONS, 0},
        {u"数据备份恢复", 0, PAGE_BACKUP, 0},
        {u"短信提醒设置", 0, PAGE_SMS, 0},
        {u"设置", 2, PAGE_OPERATORS, 0},
    };
    CMVMainDlg& main = h.Main();
    // The main dialog needs a real window here, because the tab strip is created as its child.
    ASSERT_TRUE(main.CreateEx(0, nullptr, u"main", WS_POPUP, 0, 0, 1100, 700, nullptr, nullptr));
    ASSERT_TRUE(main.m_tabCtrl.Create(CRect(8, 111, 1090, 135), &main, CMVMainDlg::IDC_TAB_STRIP));
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.title));
        // A new centre each time, then the same title on the open one.
        for (int round = 0; round < 2; ++round) {
            main.OpenPageByTitle(c.title, c.param);
            // Gives null when the active tab holds some other kind of page, and the ASSERT then
            // stops before the pointer is used.
            auto* pCentre = dynamic_cast<CDlgSetCenter*>(main.m_tabCtrl.GetActivePage());
            ASSERT_NE(pCentre, nullptr);
            EXPECT_EQ(main.m_tabCtrl.GetActiveTitle(), CString(u"系统设置"));
            EXPECT_EQ(pCentre->CurrentPage(), c.page);
            EXPECT_EQ(ClientHarness::TakeBoxes().size(), c.boxes);
        }
        // Without this the next title would find the centre still open, and its first round would
        // not test a new one.
        main.m_tabCtrl.RemoveTab(u"系统设置");
    }
    main.DestroyWindow();
}

} // namespace
} // namespace oxa::test
