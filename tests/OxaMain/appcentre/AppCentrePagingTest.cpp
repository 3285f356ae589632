// The app centre page: which services it lists in which view, its pages and
// page buttons, the tiles' marks, and manage mode's switches written into the
// app list.
#include "AppCentreRig.h"

#include "appcentre/AppCentreRules.h"
#include "appcentre/UserAppCenter.h"
#include "appcentre/UserAppList.h"
#include "framework/TilePaging.h"

#include <Widgetry/GrapChexBox.h>
#include <platform/Paths.h>

#include <QImage>

#include <memory>

namespace oxa::test {
namespace {

// Checks the listing and paging rules as plain functions, then the page itself over an app list
// that each test's set-up writes to disk. The page sorts the listed apps into those in use and
// those switched off, and its panel shows one page's worth of the group that m_nMode selects. The
// tests drive it with the window messages its controls and panel send. They set the panel's
// columns and rows by hand, since the page size is worked out from them.
TEST(AppCentreRules, TheCentreListsByTheThirdPlaceAndMarksItsTiles)
{
    struct Site {
        const char16_t* site;
        bool shows;
    };
    // The third place decides: "1|1|0|1" has 0 there and is hidden, "0|0|2" is shown. A text too
    // short to have a third place is shown, but an empty one is not.
    for (const Site& c : {Site{u"0|0|1|0", true}, Site{u"1|1|0|1", false}, Site{u"", false}, Site{u"0|0", true},
                          Site{u"0|0|2", true}})
        EXPECT_EQ(appcentre::ShowsInCentre(c.site), c.shows) << U8(c.site);

    struct Flags {
        const char16_t* name;
        const char16_t* mark;
        const char16_t* sister;
        DWORD flags;
    };
    // Mark 1 gives new and 2 gives hot. A sister name equal to the tile's own gives hot even with
    // mark 0. Certain names add the system flag whatever their mark, so flags can combine.
    const Flags cases[] = {
        {u"记账", u"1", u"", CORELIST_NEW},
        {u"记账", u"2", u"", CORELIST_HOT},
        {u"记账", u"0", u"", 0},
        {u"记账", u"0", u"记账", CORELIST_HOT},
        {u"备忘录", u"1", u"", CORELIST_NEW | CORELIST_SYSTEM},
        {u"打印模板设置", u"", u"", CORELIST_SYSTEM},
        {u"短信群发", u"2", u"", CORELIST_HOT | CORELIST_SYSTEM},
        {u"会员管理", u"0", u"", 0},
    };
    for (const Flags& c : cases)
        EXPECT_EQ(appcentre::TileFlags(c.name, c.mark, c.sister), c.flags) << U8(c.name) << U8(c.mark);

    appcentre::TileEntry tile;
    EXPECT_TRUE(appcentre::SplitEntry(appcentre::MakeEntry(u"甲", u"A", u"a.png", u"1"), tile));
    EXPECT_EQ(U8(tile.strName + tile.strCode + tile.strIcon + tile.strMark), "甲Aa.png1");
    // Two parts are refused; an entry needs its name, code, icon and mark.
    EXPECT_FALSE(appcentre::SplitEntry(u"甲|A", tile));
}

TEST(AppCentreRules, PagesCountAndStepBackWhenTheListShrinks)
{
    // A started page counts as a whole one: 15 tiles at 10 a page make 2 pages, and so do exactly
    // 20. No tiles make no page.
    EXPECT_EQ(CTilePaging::PageCount(15, 10), 2);
    EXPECT_EQ(CTilePaging::PageCount(20, 10), 2);
    EXPECT_EQ(CTilePaging::PageCount(0, 10), 0);
    // Columns times rows, so 5 by 2 is 10. With no columns the size falls back to 10 and does not
    // become 0.
    EXPECT_EQ(CTilePaging::PageSize(5, 2), 10);
    EXPECT_EQ(CTilePaging::PageSize(0, 3), 10);
    struct Shrink {
        int count, page, size, expected;
    };
    // A page past the end becomes the last one: 25 tiles at 10 a page make 3 pages, so page 9
    // turns into 3. An empty list leaves the page number as it was.
    for (const Shrink& c : {Shrink{15, 2, 10, 2}, Shrink{10, 2, 10, 1}, Shrink{8, 3, 4, 2}, Shrink{0, 3, 10, 3},
                            Shrink{25, 9, 10, 3}})
        EXPECT_EQ(CTilePaging::PageAfterShrink(c.count, c.page, c.size), c.expected)
            << c.count << " on page " << c.page;
    // Page 2 at 10 a page covers 10 to 19, so 10 stays and 20 goes back to 10. At 6 a page it
    // covers 6 to 11, so 12 goes back to 6. A negative index becomes 0, and so does 4 when there
    // is only one page.
    struct First {
        int first, page, size, pages, expected;
    };
    // At or beyond the page's end (the page size shrank): back to its start.
    for (const First& c : {First{10, 2, 10, 2, 10}, First{20, 2, 10, 3, 10}, First{-3, 1, 10, 2, 0},
                           First{4, 1, 10, 1, 0}, First{12, 2, 6, 3, 6}})
        EXPECT_EQ(CTilePaging::CorrectedFirstIndex(c.first, c.page, c.size, c.pages), c.expected) << c.first;
}

// Notes the titles the page asks to open, in order, and opens nothing, so a test can compare the
// whole list of requests.
class TestAppCenter : public CUserAppCenter {
public:
    std::vector<std::string> opened;

protected:
    void OpenTitle(const CString& strTitle) override { opened.push_back(U8(strTitle)); }
};

class AppCentrePaging : public AppCentreRig {
protected:
    void SetUp() override
    {
        AppCentreRig::SetUp();
        std::vector<AppEntry> apps;
        for (int i = 1; i <= 15; ++i)
            apps.push_back({"A" + std::to_string(i), "应用" + std::to_string(i)});
        // The final "0" switches this app off, which puts it in the second group. The next two,
        // with 0 in the third place and with no place at all, belong to neither group.
        apps.push_back({"OFF", "停着的", "0|0|1", "x.png", "0"});
        apps.push_back({"HIDE", "不在中心", "1|1|0|1"});
        apps.push_back({"NOSITE", "没有位置", ""});
        apps.push_back({"MEMO", "备忘录"});
        // Written before Open, because the page reads the file as it comes up. A test that needs
        // another list overwrites it between the two.
        WriteApps(apps);
    }
    void Open()
    {
        m_host = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr, nullptr, nullptr);
        page = std::make_unique<TestAppCenter>();
        ASSERT_TRUE(page->Create(CUserAppCenter::IDD, CWnd::FromHandle(m_host)));
        page->MoveWindow(0, 0, 700, 420, TRUE);
        page->ShowWindow(SW_SHOW);
        Settle();
        // Comes after Settle, so that pending resize messages cannot replace the 5 by 2 with a
        // measure of the real window.
        Measure(5, 2);
    }
    // The panel measured as that many columns and rows, as its resize reports.
    void Measure(int columns, int rows)
    {
        page->m_panel.m_nColumns = columns;
        page->m_panel.m_nRows = rows;
        // The page reads the columns and rows while handling this message, so both have to be set
        // before it is sent.
        page->SendMessage(WM_CORELIST_RESIZED, 0, 0);
    }
    void TearDown() override
    {
        // Either may be missing when Open failed half-way. The page's window goes before its
        // object, and the host that holds it goes after both.
        if (page)
            page->DestroyWindow();
        page.reset();
        if (m_host)
            ::DestroyWindow(m_host);
        AppCentreRig::TearDown();
    }
    std::vector<std::string> Tiles()
    {
        std::vector<std::string> names;
        // The panel counts its items from 1, so the loop runs up to and including the count.
        for (int i = 1; i <= page->m_panel.GetItemCount(); ++i)
            names.push_back(U8(CString(page->m_panel.GetItem(i)->szName)));
        return names;
    }
    void Click(int id) { page->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    bool Shown(int id) { return ::IsWindowVisible(::GetDlgItem(page->GetSafeHwnd(), id)) != FALSE; }
    std::string UseOf(const char16_t* code)
    {
        // Stays "?" when no service has the code, which keeps a missing entry apart from one that
        // is off. The value comes from the file, not from the page's own lists.
        std::string use = "?";
        userapps::ForEachService(AppFile(), {u"FuncCode", u"IsUse"}, [&](const CStringArray& t, CMarkup&) {
            if (t[0] == code)
                use = U8(t[1]);
            return true;
        });
        return use;
    }

    HWND m_host = nullptr;
    std::unique_ptr<TestAppCenter> page;
};

TEST_F(AppCentrePaging, FifteenAppsMakeTwoPagesAndAReloadKeepsTheSecond)
{
    Open();
    // The memo tile and the fifteen apps are on; the one switched off and those not in the centre are not.
    EXPECT_EQ(page->m_arrInUse.GetSize(), 16);
    EXPECT_EQ(page->m_arrNotUse.GetSize(), 1);
    EXPECT_FALSE(Shown(CUserAppCenter::IDC_EMPTY_STORE));
    EXPECT_TRUE(Shown(CUserAppCenter::IDC_MANAGE));
    EXPECT_EQ(page->m_nPageSize, 10);
    EXPECT_EQ(page->m_nPageCount, 2);
    EXPECT_EQ(Tiles().size(), 10u);
    // The buttons are indexed from 0: index 1 is the button of page 2, and index 2 would belong to
    // a third page that does not exist here.
    EXPECT_TRUE(::IsWindowVisible(static_cast<CGrapRadioBox*>(page->m_arrPageButtons[1])->GetSafeHwnd()));
    EXPECT_FALSE(::IsWindowVisible(static_cast<CGrapRadioBox*>(page->m_arrPageButtons[2])->GetSafeHwnd()));

    page->SendMessage(WM_COMMAND, CUserAppCenter::IDC_FIRST_PAGE + 1, 0);
    EXPECT_EQ(page->m_nPageNo, 2);
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"应用11", "应用12", "应用13", "应用14", "应用15", "备忘录"}));
    // The page shown again: nothing changes.
    page->SendMessage(WM_COMMAND, CUserAppCenter::IDC_FIRST_PAGE + 1, 0);
    EXPECT_EQ(Tiles().size(), 6u);
    // A reload keeps the page.
    page->SendMessage(WM_CORELIST_RESIZED, 0, 1);
    // A last parameter of 1 makes the message reload the list from the file, where 0 only reports
    // a new measure.
    EXPECT_EQ(page->m_nPageNo, 2);
    EXPECT_EQ(Tiles().size(), 6u);

    // The list shrinks below the second page: back to the first.
    std::vector<AppEntry> few;
    for (int i = 1; i <= 8; ++i)
        few.push_back({"A" + std::to_string(i), "应用" + std::to_string(i)});
    WriteApps(few);
    page->SendMessage(WM_CORELIST_RESIZED, 0, 1);
    // Eight tiles at 10 a page need one page, so page 2 no longer exists.
    EXPECT_EQ(page->m_nPageNo, 1);
    EXPECT_EQ(page->m_nPageCount, 1);
    EXPECT_EQ(Tiles().size(), 8u);

    // A tile opens its app by its name; a mark's click opens nothing.
    page->SendMessage(WM_CORELIST_CLICK, reinterpret_cast<WPARAM>(page->m_panel.GetItem(3)), 0);
    page->SendMessage(WM_CORELIST_CLICK, reinterpret_cast<WPARAM>(page->m_panel.GetItem(3)), 1);
    // A click that carries no item is answered with 1 and opens nothing, as the list of titles at
    // the end confirms.
    EXPECT_EQ(page->SendMessage(WM_CORELIST_CLICK, 0, 0), 1);
    Click(CUserAppCenter::IDC_GO_STORE);
    EXPECT_EQ(page->opened, (std::vector<std::string>{"应用3", "应用商店"}));
}

TEST_F(AppCentrePaging, ManageModeSwitchesAppsOffAndOnInTheList)
{
    Open();
    Click(CUserAppCenter::IDC_MANAGE);
    EXPECT_TRUE(Shown(CUserAppCenter::IDC_SAVE_MANAGE));
    EXPECT_TRUE(Shown(CUserAppCenter::IDC_SWITCH_VIEW)) << "an app is off";
    EXPECT_FALSE(Shown(CUserAppCenter::IDC_GO_STORE));
    // View 1: every tile starts unmarked; saving with none marked writes nothing.
    for (int i = 1; i <= page->m_panel.GetItemCount(); ++i)
        EXPECT_EQ(page->m_panel.GetItem(i)->bMarked, 0);
    // The whole text is kept, so a change to any entry would show, not only one to the switch.
    const std::string before = ReadFile("SysCfg/UserApp.xml");
    Click(CUserAppCenter::IDC_SAVE_MANAGE);
    EXPECT_EQ(ReadFile("SysCfg/UserApp.xml"), before);
    EXPECT_TRUE(Shown(CUserAppCenter::IDC_GO_STORE));

    // An app marked and saved is off; cancelling writes nothing.
    Click(CUserAppCenter::IDC_MANAGE);
    // Marks are set straight on the panel's item, where saving looks for them. Item 2 of the first
    // page is the app with code A2.
    page->m_panel.GetItem(2)->bMarked = 1;
    Click(CUserAppCenter::IDC_CANCEL_MANAGE);
    EXPECT_EQ(ReadFile("SysCfg/UserApp.xml"), before);
    Click(CUserAppCenter::IDC_MANAGE);
    page->m_panel.GetItem(2)->bMarked = 1;
    Click(CUserAppCenter::IDC_SAVE_MANAGE);
    EXPECT_EQ(UseOf(u"A2"), "0");
    // The app that was off from the start, and A2.
    EXPECT_EQ(page->m_arrNotUse.GetSize(), 2);
    EXPECT_EQ(page->m_nMode, 1);

    // View 0 starts with every tile marked; one unmarked and saved is on again.
    Click(CUserAppCenter::IDC_MANAGE);
    // Switches from the apps in use to those that are off, which are listed in the order of the
    // file.
    Click(CUserAppCenter::IDC_SWITCH_VIEW);
    EXPECT_EQ(page->m_nMode, 0);
    EXPECT_EQ(Tiles(), (std::vector<std::string>{"应用2", "停着的"}));
    for (int i = 1; i <= page->m_panel.GetItemCount(); ++i)
        EXPECT_NE(page->m_panel.GetItem(i)->bMarked, 0);
    // In this view a mark means the app stays off. Item 1 is A2 and is switched on; the other
    // keeps its mark and so its "0".
    page->m_panel.GetItem(1)->bMarked = 0;
    Click(CUserAppCenter::IDC_SAVE_MANAGE);
    EXPECT_EQ(UseOf(u"A2"), "1");
    EXPECT_EQ(UseOf(u"OFF"), "0");
    EXPECT_EQ(page->m_nMode, 1);
}

// The manage mode's sign (停用应用 / 启用应用) is a picture with its words in it: made
// at the size of the place it is shown in, its words are not stretched and blurred.
TEST_F(AppCentrePaging, TheManageSignsPicturesFitTheirPlaceUnstretched)
{
    Open();
    Click(CUserAppCenter::IDC_MANAGE);
    CRect sign;
    ::GetClientRect(::GetDlgItem(page->GetSafeHwnd(), CUserAppCenter::IDC_VIEW_SIGN), &sign);
    // Without a real place on the page the size comparison below would mean nothing.
    ASSERT_FALSE(sign.IsRectEmpty());
    for (const char16_t* name : {u"管理停用.bmp", u"管理启用.bmp"}) {
        // The path is built with backslashes, and NativePath turns it into one that QImage can
        // open.
        const CString file = page->m_strWorkPath + u"\\skin2\\appStroe\\" + name;
        const QImage picture(QString::fromStdString(platform::NativePath(file)));
        ASSERT_FALSE(picture.isNull()) << U8(file);
        EXPECT_EQ(picture.size(), QSize(sign.Width(), sign.Height())) << U8(name);
    }
}

TEST_F(AppCentrePaging, AnEmptyListShowsTheWayToTheStore)
{
    // Replaces the list from SetUp before the page reads it. A file that cannot be parsed counts
    // as an empty list, and the page still opens.
    WriteFile("SysCfg/UserApp.xml", "broken");
    Open();
    EXPECT_TRUE(Shown(CUserAppCenter::IDC_EMPTY_STORE));
    EXPECT_TRUE(Shown(CUserAppCenter::IDC_EMPTY_TITLE));
    EXPECT_FALSE(Shown(CUserAppCenter::IDC_MANAGE));
    EXPECT_TRUE(Tiles().empty());
    Click(CUserAppCenter::IDC_EMPTY_STORE);
    EXPECT_EQ(page->opened, (std::vector<std::string>{"应用商店"}));
}

} // namespace
} // namespace oxa::test
