// The app centre as the owner meets it, in the running program on the demo
// store, with the maker's services as one loopback stand-in: the navigation
// button's 应用中心 and its tiles (each opens its screen), manage mode switching
// an app off and on again, the app store adding a web app whose tile opens the
// web-app host on its page (a reopen asks nothing), the print-template service
// from the intro to the installed templates and their history, and the
// privileged services with their feedback column; and the services' tiles of
// the shipped list with no online service set.
#include "../appcentre/AppServicesStandIn.h"
#include "../appcentre/OwnSkinFolder.h"
#include "FileDialogSteps.h"
#include "ScenarioHarness.h"

#include "appcentre/DlgAdvanceStore.h"
#include "appcentre/LeaguerEspecial.h"
#include "appcentre/UserAppCenter.h"
#include "appcentre/UserAppList.h"
#include "appcentre/printmode/DlgAdvancePrintMode.h"
#include "appcentre/printmode/DlgAdvancePrintMode11.h"
#include "appcentre/printmode/DlgAdvancePrintMode22.h"
#include "appcentre/printmode/DlgAdvancePrintMode33.h"
#include "appcentre/printmode/DlgAdvancePrintMode44.h"
#include "appcentre/printmode/DlgAdvancePrintMode55.h"
#include "appcentre/web/AppStoreDialog.h"
#include "appcentre/web/SVPluginDlg.h"
#include "checkup/APPDownLoadWnd.h"
#include "cloud/DlgUpLoadMain.h"
#include "cloud/DlgUpLoadOne.h"
#include "cloud/RemoteServices.h"
#include "client/MVGetJsonData.h"
#include "client/ProtectedText.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "members/DlgVIPMember.h"
#include "shell/MVMainDlg.h"
#include "shell/TopFunctionButton.h"
#include "sms/SmsAppDlg1.h"
#include "sms/SmsContactsDlg.h"
#include "sms/StoreMgr.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>

#include "HostAccess.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace oxa::scenario {
namespace {

using test::AppServicesStandIn;

std::string U8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

CString W(const std::string& text)
{
    return CString(platform::Utf8ToWide(text));
}

std::string Png(QColor colour)
{
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(colour);
    QPainter(&image).fillRect(12, 12, 24, 24, Qt::white);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

std::string Template(const std::string& text)
{
    return "OxaNote 1\npage name=A4 width=2100 height=2970 orientation=1\n"
           "object type=4 x=10 y=10 width=300 height=60 text=" +
           text + "\nend\n";
}

// The store's page: it asks whether its app is there and, when not, hands it over.
constexpr const char* kStorePage = R"(<!doctype html><html><head><meta charset="utf-8"><title>应用商店</title></head>
<body style="font:14px sans-serif;margin:24px"><h2>应用商店</h2><div id="state">…</div><script>
appStore.isInstalled('WEB-1').then(function(installed){
  document.getElementById('state').textContent = installed === '1' ? '已安装' : '正在添加 网页记账';
  document.title = 'installed:' + installed;
  if (installed !== '1')
    appStore.addApp('<app><appName>网页记账</appName><appCode>WEB-1</appCode><url>%BASE%/webapp</url>' +
                    '<initWidth>400</initWidth><initHeight>300</initHeight><summary>在网页上记账</summary></app>',
                    '%BASE%/icons/web1.png');
});
</script></body></html>)";

constexpr const char* kWebApp = R"(<!doctype html><html><head><meta charset="utf-8"><title>网页记账</title></head>
<body style="font:16px sans-serif;background:#eef6ff;height:2000px;margin:16px"><h3>网页记账</h3>
<p>今日收入 1,280.00</p></body></html>)";

std::string Replace(std::string text, const std::string& what, const std::string& with)
{
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// The page of a tab once it is there and shown (GUI thread).
template <class T> T* Page(const CString& title)
{
    return g_pMainDlg == nullptr ? nullptr : dynamic_cast<T*>(g_pMainDlg->FindPage(title));
}

template <class T> T* WaitPage(Driver& person, const CString& title)
{
    T* page = nullptr;
    EXPECT_TRUE(person.WaitFor([&] {
        page = Page<T>(title);
        return page != nullptr && ::IsWindowVisible(page->GetSafeHwnd());
    })) << "no page " << U8(title) << "; " << person.DescribeWindows();
    return page;
}

bool AnswerBox(Driver& person, const CString& text)
{
    HWND box = person.WaitMessageBox(text);
    EXPECT_NE(box, nullptr) << "no box " << U8(text) << "; " << person.DescribeWindows();
    if (box == nullptr)
        return false;
    person.AnswerMessageBox(box);
    return person.WaitGone(box);
}

// The tile of that name on the page shown, its centre in the panel's client (GUI thread).
bool TileCentre(CUserAppCenter* centre, const CString& name, QPoint& at)
{
    for (int i = 1; i <= centre->m_panel.GetItemCount(); ++i) {
        const tagCORELISTITEM* item = centre->m_panel.GetItem(i);
        if (CString(item->szName) == name && item->rcItem.right > item->rcItem.left) {
            at = QPoint((item->rcItem.left + item->rcItem.right) / 2, (item->rcItem.top + item->rcItem.bottom) / 2 - 10);
            return true;
        }
    }
    return false;
}

// A tile clicked as a person clicks it.
void ClickTile(Driver& person, CUserAppCenter* centre, const CString& name)
{
    QPoint at;
    ASSERT_TRUE(person.WaitFor([&] { return TileCentre(centre, name, at); })) << "no tile " << U8(name);
    person.Click(centre->m_panel.GetSafeHwnd(), at);
}

// A manage mark clicked (the mark sits at the tile's top right).
void ClickMark(Driver& person, CUserAppCenter* centre, const CString& name)
{
    QPoint at;
    person.OnGui([&] {
        for (int i = 1; i <= centre->m_panel.GetItemCount(); ++i) {
            const tagCORELISTITEM* item = centre->m_panel.GetItem(i);
            if (CString(item->szName) == name)
                at = QPoint(item->rcItem.right - 38, item->rcItem.top + 6);
        }
    });
    person.Click(centre->m_panel.GetSafeHwnd(), at);
}

bool Marked(Driver& person, CUserAppCenter* centre, const CString& name)
{
    bool marked = false;
    person.OnGui([&] {
        for (int i = 1; i <= centre->m_panel.GetItemCount(); ++i)
            if (CString(centre->m_panel.GetItem(i)->szName) == name)
                marked = centre->m_panel.GetItem(i)->bMarked != 0;
    });
    return marked;
}

std::string UseOf(const ScenarioHarness& harness, const char16_t* code)
{
    std::string use = "?";
    userapps::ForEachService(userapps::UserAppFile(harness.WorkPath()), {u"FuncCode", u"IsUse"},
                             [&](const CStringArray& t, CMarkup&) {
                                 if (t[0] == code)
                                     use = U8(t[1]);
                                 return true;
                             });
    return use;
}

// Whether the web view shows its page yet: its picture holds more than the white ground (GUI thread).
bool PageShown(HWND browser)
{
    QWidget* widget = platform::ui::WidgetOfWindow(browser);
    if (widget == nullptr || widget->width() < 10 || widget->height() < 10)
        return false;
    const QImage picture = widget->grab().toImage();
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (picture.pixelColor(x, y).lightness() < 200)
                return true;
    return false;
}

// Whether the windows (each with something of its own in sight: one its children
// cover whole is never painted) have painted all they were asked to; a window
// that paints forever (a region cut at every paint) always has more to paint.
bool PaintsSettle(Driver& person, std::initializer_list<HWND> windows)
{
    return person.WaitFor(
        [&] {
            for (HWND hwnd : windows)
                if (::GetUpdateRect(hwnd, nullptr, FALSE))
                    return false;
            return true;
        },
        5000);
}

HWND VisibleWindowOf(const std::function<bool(CWnd*)>& match)
{
    struct Search {
        const std::function<bool(CWnd*)>* match;
        HWND found = nullptr;
    } search{&match};
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
            if (wnd != nullptr && ::IsWindowVisible(hwnd) && (*s->match)(wnd)) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

class AppCentreScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        services.SetPage("/store", Replace(kStorePage, "%BASE%", services.Base()));
        services.SetPage("/webapp", kWebApp);
        services.Set("/icons/web1.png", {200, Png(QColor(40, 140, 220)), "image/png"});
        services.SetText("/tlx/sc/ajax_creatOrderNumb", "PT-1001");
        services.SetText("/tlx/sc/orderUpload", "000");
        services.SetText("/tlx/sc/ajax_addOrder", "000");
        State("1", "");
        services.SetText("/plugin.php", R"({"type":"success","url":"http://forum/t/9"})");
        const CString base = W(services.Base());
        for (const auto& [key, value] : {std::pair<const char16_t*, CString>{u"PrintOrderService", base},
                                         {u"AppStoreAddress", base + u"/store"},
                                         {u"AppStoreClientCode", u"QH-2"},
                                         {u"ForumHost", W("127.0.0.1:" + std::to_string(services.Port()))}})
            harness.WriteSetting(u"\\SysCfg\\SysSetting.ini", u"OnlineServices", key, value);
        std::filesystem::create_directories(harness.Folder() + "/sample");
        std::ofstream(harness.Folder() + "/sample/小票样稿.png", std::ios::binary) << Png(QColor(200, 60, 60));
        oldTemplate = harness.ReadFile("NoteFiles/SaleBill.ndf");
        // The store's icon lands in the test's own icon folder, not the build's.
        test::OwnSkinFolder(std::string(OXA_BIN_DIR) + "/Skin2", harness.Folder() + "/Skin2");
    }
    // What the order API answers about the order.
    void State(const std::string& status, const std::string& info)
    {
        const std::string reply = R"({"contents":{"status":")" + status +
                                  R"(","auditRemark":"需求清楚，报价两个模板","auditInfo":")" + info +
                                  R"(","itemCount":2,"itemPrice":99}})";
        services.SetText("//tlx/sc/ajax_queryOrderIntf", reply);
    }

    ScenarioHarness harness;
    AppServicesStandIn services;
    std::string oldTemplate;
};

TEST_F(AppCentreScenario, TheOwnerUsesTheAppCentreItsStoreAndTheTemplateService)
{
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- 应用中心 (the navigation button): the tiles, each opening its screen ----
        HWND navButton = nullptr;
        person.OnGui([&] {
            for (const auto& [id, button] : MainWindow()->FunctionButtons())
                if (button->m_strTitle == u"应用中心")
                    navButton = button->m_pButton->GetSafeHwnd();
        });
        ASSERT_NE(navButton, nullptr);
        person.Click(navButton);
        CUserAppCenter* centre = WaitPage<CUserAppCenter>(person, u"应用中心");
        ASSERT_NE(centre, nullptr);
        QPoint at;
        ASSERT_TRUE(person.WaitFor([&] { return TileCentre(centre, u"会员管理", at); }));
        person.Shot(main, "app-centre");
        EXPECT_TRUE(PaintsSettle(person, {main, centre->GetSafeHwnd()}));

        ClickTile(person, centre, u"会员管理");
        EXPECT_NE(WaitPage<CDlgVIPMember>(person, u"会员管理"), nullptr);
        platform::PostToGuiThread([] { g_pMainDlg->ActivateTab(u"应用中心"); });
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(centre->GetSafeHwnd()) != FALSE; }));

        ClickTile(person, centre, u"短信群发");
        ASSERT_TRUE(person.WaitFor([&] {
            auto* m = static_cast<CMVMainDlg*>(g_pMainDlg);
            return m->m_pSmsPage != nullptr && ::IsWindowVisible(m->m_pSmsPage->GetSafeHwnd());
        })) << person.DescribeWindows();
        person.OnGui([] { static_cast<CMVMainDlg*>(g_pMainDlg)->DestroySmsPage(); });

        ClickTile(person, centre, u"通讯录");
        HWND book = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            book = VisibleWindowOf([](CWnd* w) { return dynamic_cast<CSmsContactsDlg*>(w) != nullptr; });
            return book != nullptr;
        })) << person.DescribeWindows();
        person.Click(person.Item(book, CSmsContactsDlg::IDC_CLOSE_BOX));
        ASSERT_TRUE(person.WaitGone(book));

        ClickTile(person, centre, u"商铺秘书");
        HWND secretary = person.WaitWindow(u"商铺秘书");
        ASSERT_NE(secretary, nullptr) << person.DescribeWindows();
        person.Click(person.Item(secretary, CStoreMgr::IDC_CLOSE));
        ASSERT_TRUE(person.WaitGone(secretary));

        // ---- 管理: an app off, saved into the list, listed among those off, on again ----
        platform::PostToGuiThread([] { g_pMainDlg->ActivateTab(u"应用中心"); });
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(centre->GetSafeHwnd()) != FALSE; }));
        person.Click(person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_MANAGE));
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_SAVE_MANAGE)); }));
        ClickMark(person, centre, u"通讯录");
        ASSERT_TRUE(person.WaitFor([&] { return Marked(person, centre, u"通讯录"); }));
        // A built-in app cannot be switched.
        ClickMark(person, centre, u"短信群发");
        person.WaitFor([] { return true; });
        EXPECT_FALSE(Marked(person, centre, u"短信群发"));
        person.Shot(main, "app-centre-manage");
        person.Click(person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_SAVE_MANAGE));
        ASSERT_TRUE(person.WaitFor([&] { return UseOf(harness, u"B-BOOK") == "0"; }));
        person.Click(person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_MANAGE));
        const HWND switchView = person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_SWITCH_VIEW);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(switchView); }));
        EXPECT_EQ(U8(person.Text(switchView)), "查看停用的应用");
        person.Click(switchView);
        ASSERT_TRUE(person.WaitFor([&] { return TileCentre(centre, u"通讯录", at) && centre->m_nMode == 0; }));
        ClickMark(person, centre, u"通讯录");
        ASSERT_TRUE(person.WaitFor([&] { return !Marked(person, centre, u"通讯录"); }));
        person.Click(person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_SAVE_MANAGE));
        ASSERT_TRUE(person.WaitFor([&] { return UseOf(harness, u"B-BOOK") == "1"; }));

        // ---- 应用商店: the page asks, adds a web app, the centre lists it at once ----
        person.Click(person.Item(centre->GetSafeHwnd(), CUserAppCenter::IDC_GO_STORE));
        CAppStoreDialog* store = WaitPage<CAppStoreDialog>(person, u"应用商店");
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(person.WaitFor([&] { return UseOf(harness, u"WEB-1") == "1"; }, 40000))
            << "the store's app never came; " << services.Requests().size() << " requests";
        const auto asked = services.RequestsTo("/store");
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked[0].Param("client"), "QH-2");
        EXPECT_EQ(asked[0].Param("ver"), "2.0");
        EXPECT_TRUE(person.WaitFor([&] { return harness.ReadFile("Skin2/FunIcon/web1.png") == Png(QColor(40, 140, 220)); }));
        ASSERT_TRUE(person.WaitFor([&] {
            for (int i = 0; i < centre->m_arrInUse.GetSize(); ++i)
                if (centre->m_arrInUse[i].Find(u"网页记账|WEB-1") == 0)
                    return true;
            return false;
        }));
        EXPECT_TRUE(person.WaitFor([&] { return PageShown(store->m_ctrlStore.GetSafeHwnd()); }));
        // The page's script has run: its state line is drawn in a later frame.
        QImage first;
        person.OnGui([&] { first = platform::ui::WidgetOfWindow(store->m_ctrlStore.GetSafeHwnd())->grab().toImage(); });
        person.WaitFor(
            [&] { return platform::ui::WidgetOfWindow(store->m_ctrlStore.GetSafeHwnd())->grab().toImage() != first; },
            5000);
        person.Shot(main, "app-store");

        // ---- its tile opens the web-app host on the page; a reopen asks nothing ----
        platform::PostToGuiThread([] { g_pMainDlg->ActivateTab(u"应用中心"); });
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(centre->GetSafeHwnd()) != FALSE; }));
        ClickTile(person, centre, u"网页记账");
        HWND host = person.WaitWindow(u"网页记账", nullptr, 40000);
        ASSERT_NE(host, nullptr) << person.DescribeWindows();
        auto* plugin = dynamic_cast<CSVPluginDlg*>(CWnd::FromHandlePermanent(host));
        ASSERT_NE(plugin, nullptr);
        ASSERT_TRUE(person.WaitFor([&] { return plugin->m_browser.HasDocument() != FALSE; }, 40000));
        RECT outer = {};
        person.OnGui([&] { ::GetWindowRect(host, &outer); });
        EXPECT_EQ(outer.right - outer.left, 424);
        EXPECT_EQ(outer.bottom - outer.top, 331);
        person.WaitFor([&] { return !person.IsVisible(person.Item(host, CSVPluginDlg::IDC_LOADING)); });
        EXPECT_TRUE(person.WaitFor([&] { return PageShown(plugin->m_browser.GetSafeHwnd()); }));
        person.Shot(host, "web-app-host");
        person.Click(person.Item(host, CSVPluginDlg::IDC_CLOSE));
        ASSERT_TRUE(person.WaitGone(host));
        ClickTile(person, centre, u"网页记账");
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(host); }));
        EXPECT_EQ(services.RequestsTo("/webapp").size(), 1u) << "the kept page, asked for once";
        person.Click(person.Item(host, CSVPluginDlg::IDC_CLOSE));
        ASSERT_TRUE(person.WaitGone(host));

        // ---- VIP尊享 without an online account: 云同步 asks for the sign-in first ----
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"VIP尊享"); });
        CLeaguerEspecial* vip = WaitPage<CLeaguerEspecial>(person, u"VIP尊享");
        ASSERT_NE(vip, nullptr);
        person.Click(person.Item(vip->GetSafeHwnd(), CLeaguerEspecial::IDC_CLOUD_SYNC));
        HWND account = person.WaitWindow(u"会员注册与登录");
        ASSERT_NE(account, nullptr) << person.DescribeWindows();
        person.Key(account, Qt::Key_Escape);
        if (!person.WaitGone(account, 3000)) {
            person.OnGui([&] { ::PostMessageW(account, WM_CLOSE, 0, 0); });
            ASSERT_TRUE(person.WaitGone(account));
        }
        person.WaitFor([] { return true; });
        bool opened = true;
        person.OnGui([&] { opened = g_pMainDlg->FindPage(u"云同步") != nullptr; });
        EXPECT_FALSE(opened) << "a cancelled sign-in opens nothing";

        // The account other scenarios sign in; saved for this operator, as a sign-in saves it.
        person.OnGui([&] {
            g_pMainDlg->m_strCloudAccount = u"shop-owner";
            g_pMainDlg->m_strCloudPassword = u"owner-pass";
            CString unused;
            CMVGetJsonData().AccessKeyValue(1, u"OnlineUser",
                                            u"shop-owner|" + protected_text::Protect(u"owner-pass") + u"|" +
                                                g_pMainDlg->m_strUserName + u"|1",
                                            u"保存云平台账号", unused);
        });
        person.Click(person.Item(vip->GetSafeHwnd(), CLeaguerEspecial::IDC_CLOUD_SYNC));
        EXPECT_NE(WaitPage<CDlgAdvanceStore>(person, u"云同步"), nullptr);
        platform::PostToGuiThread([] { g_pMainDlg->ActivateTab(u"VIP尊享"); });
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(vip->GetSafeHwnd()) != FALSE; }));
        // Shown, the page and its feedback column paint no more till asked (their regions cut
        // at every paint repainted them forever).
        const HWND feedback = vip->m_feedback.GetSafeHwnd();
        EXPECT_TRUE(PaintsSettle(person, {vip->GetSafeHwnd(), feedback}));
        // The feedback column posts a question to the forum.
        person.Click(person.Item(feedback, CADV_Top_Register_Login::IDC_TITLE));
        person.TypeText(person.Item(feedback, CADV_Top_Register_Login::IDC_TITLE), QStringLiteral("打印小票太慢"));
        person.Click(person.Item(feedback, CADV_Top_Register_Login::IDC_DESCRIPTION));
        person.TypeText(person.Item(feedback, CADV_Top_Register_Login::IDC_DESCRIPTION),
                        QStringLiteral("每次打印要等十几秒，能快一点吗"));
        person.Shot(main, "vip-services");
        person.Click(person.Item(feedback, CADV_Top_Register_Login::IDC_POST));
        ASSERT_TRUE(person.WaitFor([&] { return !services.RequestsTo("/plugin.php").empty(); }));
        const std::string post = services.RequestsTo("/plugin.php")[0].body;
        EXPECT_NE(post.find("author=shop%2Downer"), std::string::npos) << post;
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(person.Item(feedback, CADV_Top_Register_Login::IDC_TITLE)) != u"打印小票太慢"; }));

        // ---- 打印模板定制: the intro, 立即使用, the form, its upload and submission ----
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"打印模板定制"); });
        CDlgAdvancePrintMode* wizard = WaitPage<CDlgAdvancePrintMode>(person, u"打印模板定制");
        ASSERT_NE(wizard, nullptr);
        ASSERT_TRUE(person.WaitFor([&] { return dynamic_cast<CDlgAdvancePrintMode11*>(wizard->m_pCurrent) != nullptr; }));
        const HWND intro = wizard->m_pCurrent->GetSafeHwnd();
        person.Shot(main, "print-service-intro");
        EXPECT_TRUE(PaintsSettle(person, {main, intro}));
        person.Click(person.Item(intro, CDlgAdvancePrintMode11::IDC_START));
        ASSERT_TRUE(person.WaitFor([&] { return dynamic_cast<CDlgAdvancePrintMode22*>(wizard->m_pCurrent) != nullptr; }));
        const HWND form = wizard->m_pCurrent->GetSafeHwnd();
        person.Click(person.Item(form, CDlgAdvancePrintMode22::IDC_BROWSE));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("打开"),
                                       QString::fromStdString(harness.Folder() + "/sample/小票样稿.png")));
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(person.Item(form, CDlgAdvancePrintMode22::IDC_ATTACHMENT)); }));
        EXPECT_EQ(U8(person.Text(person.Item(form, CDlgAdvancePrintMode22::IDC_ATTACHMENT))), "小票样稿.png");
        const auto uploads = services.RequestsTo("/tlx/sc/orderUpload");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].Param("upload.filename"), "PT-1001.png");
        person.Click(person.Item(form, CDlgAdvancePrintMode22::IDC_DESCRIPTION));
        person.TypeText(person.Item(form, CDlgAdvancePrintMode22::IDC_DESCRIPTION),
                        QStringLiteral("销售小票加店名和电话"));
        person.Click(person.Item(form, CDlgAdvancePrintMode22::IDC_MOBILE));
        person.TypeText(person.Item(form, CDlgAdvancePrintMode22::IDC_MOBILE), QStringLiteral("13800001111"));
        person.Shot(main, "print-service-form");
        person.Click(person.Item(form, CDlgAdvancePrintMode22::IDC_SUBMIT));
        ASSERT_TRUE(AnswerBox(person, u"您的需求已经提交，我们将尽快确认！"));
        ASSERT_TRUE(person.WaitFor([&] { return dynamic_cast<CDlgAdvancePrintMode33*>(wizard->m_pCurrent) != nullptr; }));
        auto* review = static_cast<CDlgAdvancePrintMode33*>(wizard->m_pCurrent);
        const auto orders = services.RequestsTo("/tlx/sc/ajax_addOrder");
        ASSERT_EQ(orders.size(), 1u);
        EXPECT_EQ(orders[0].Param("odm.userRemark"), "销售小票加店名和电话");
        person.Shot(main, "print-service-review");
        EXPECT_TRUE(PaintsSettle(person, {wizard->GetSafeHwnd(), wizard->m_pCurrent->GetSafeHwnd()}));

        // ---- the staff finish it: the review's minute asks, the finished page installs ----
        services.SetText("/tlx/sc/ajax_fileList", R"({"contents":[{"fileName":"SaleBill.ndf"}]})");
        services.SetDownload("SaleBill.ndf", {200, Template("定制小票")});
        State("4", "两个模板已做好，请点击立即使用");
        person.OnGui([&] { review->SendMessage(WM_TIMER, CDlgAdvancePrintMode33::kRefreshTimer, 0); });
        ASSERT_TRUE(person.WaitFor([&] { return dynamic_cast<CDlgAdvancePrintMode44*>(wizard->m_pCurrent) != nullptr; }));
        const HWND finished = wizard->m_pCurrent->GetSafeHwnd();
        person.Click(person.Item(finished, CDlgAdvancePrintMode44::IDC_USE));
        ASSERT_TRUE(AnswerBox(person, u"更新打印模版成功，请在对应的功能中使用新模板！"));
        EXPECT_EQ(harness.ReadFile("NoteFiles/SaleBill.ndf"), Template("定制小票"));
        EXPECT_EQ(harness.ReadFile("AdvService/PrintMode/New/SaleBill.ndf"), oldTemplate);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(person.Item(finished, CDlgAdvancePrintMode44::IDC_NEW_REQUEST)); }));
        person.Shot(main, "print-service-finished");

        // A bad download is refused and installs nothing.
        services.SetText("/tlx/sc/ajax_fileList", R"({"contents":[{"fileName":"SaleBill.ndf"}]})");
        services.SetDownload("SaleBill.ndf", {200, "MZ\x90\x00 not a template"});
        person.Click(person.Item(finished, CDlgAdvancePrintMode44::IDC_USE));
        ASSERT_TRUE(AnswerBox(person, u"下载的打印模版无效：SaleBill.ndf（不是可用的打印模版）"));
        EXPECT_EQ(harness.ReadFile("NoteFiles/SaleBill.ndf"), Template("定制小票"));

        // ---- 历史模板: the completed orders listed ----
        services.SetText("/tlx/sc/ajax_queryOrderHistoryIntf",
                         R"({"contents":[{"orderNumb":"PT-0990","orderDate":"2024-03-01","userRemark":"进货单加备注",
                         "auditDate":"2024-03-03","auditInfo":"已完成"},{"orderNumb":"PT-1001","orderDate":"2024-05-01",
                         "userRemark":"销售小票加店名和电话","auditDate":"2024-05-02","auditInfo":"两个模板已做好"}]})");
        person.Click(person.Item(finished, CDlgAdvancePrintMode44::IDC_HISTORY));
        ASSERT_TRUE(person.WaitFor([&] { return dynamic_cast<CDlgAdvancePrintMode55*>(wizard->m_pCurrent) != nullptr; }));
        auto* history = static_cast<CDlgAdvancePrintMode55*>(wizard->m_pCurrent);
        ASSERT_TRUE(person.WaitFor([&] { return U8(CUtils::GetCellText(history->m_hGrid, 1, 2)) == "PT-1001"; }))
            << U8(CUtils::GetCellText(history->m_hGrid, 1, 1));
        ASSERT_TRUE(person.WaitFor([&] { return history->m_strStatus == u"更新成功！"; }));
        person.Shot(main, "print-service-history");
        person.Click(person.Item(history->GetSafeHwnd(), CDlgAdvancePrintMode55::IDC_BACK));
        ASSERT_TRUE(person.WaitFor([&] { return dynamic_cast<CDlgAdvancePrintMode44*>(wizard->m_pCurrent) != nullptr; }));

        ASSERT_TRUE(person.ExitByCloseButton(main));
    });
}

// The shipped list's service tiles, each pressed as a person presses it, with no
// online service set: each opens its page, and the one that needs a service says
// it is not set.
TEST(AppCentreServiceTiles, EachTileOpensItsPageAndAnUnsetServiceSaysSo)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"应用中心"); });
        CUserAppCenter* centre = WaitPage<CUserAppCenter>(person, u"应用中心");
        ASSERT_NE(centre, nullptr);
        auto backToCentre = [&] {
            platform::PostToGuiThread([] { g_pMainDlg->ActivateTab(u"应用中心"); });
            ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(centre->GetSafeHwnd()) != FALSE; }));
        };
        QPoint at;
        ASSERT_TRUE(person.WaitFor([&] { return TileCentre(centre, u"APP下载", at); }));
        person.Shot(main, "app-centre-services");

        // 高级服务: the value-added page on its cloud sync, which without a cloud shop asks for the account.
        ClickTile(person, centre, u"高级服务");
        CDlgAdvanceStore* advance = WaitPage<CDlgAdvanceStore>(person, u"高级服务");
        ASSERT_NE(advance, nullptr);
        ASSERT_TRUE(person.WaitFor([&] {
            return advance->m_pUpLoad != nullptr && advance->m_pShown == advance->m_pUpLoad &&
                   ::IsWindowVisible(advance->m_pUpLoad->GetSafeHwnd());
        })) << person.DescribeWindows();
        person.Shot(main, "app-centre-advance");
        HWND bind = nullptr;
        person.OnGui([&] { bind = advance->m_pUpLoad->AccountPage()->GetSafeHwnd(); });
        ASSERT_NE(bind, nullptr);
        person.Click(person.Item(bind, CDlgUpLoadOne::IDC_GUIDE));
        ASSERT_TRUE(AnswerBox(person, u"此服务地址尚未配置。"));
        backToCentre();

        // VIP尊享: the privileged tiles and the feedback column; its phone tile opens APP下载.
        ClickTile(person, centre, u"VIP尊享");
        CLeaguerEspecial* vip = WaitPage<CLeaguerEspecial>(person, u"VIP尊享");
        ASSERT_NE(vip, nullptr);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(vip->m_feedback.GetSafeHwnd()) != FALSE; }));
        person.Shot(main, "app-centre-vip");
        backToCentre();

        // 远程服务: its page; the help button with no chat address says so and opens nothing.
        ClickTile(person, centre, u"远程服务");
        CRemoteServices* remote = WaitPage<CRemoteServices>(person, u"远程服务");
        ASSERT_NE(remote, nullptr);
        person.Shot(main, "app-centre-remote");
        person.Click(person.Item(remote->GetSafeHwnd(), CRemoteServices::IDC_REMOTE_HELP));
        ASSERT_TRUE(AnswerBox(person, u"此服务地址尚未配置。"));
        backToCentre();

        // APP下载: the download picture's page.
        ClickTile(person, centre, u"APP下载");
        CAPPDownLoadWnd* download = WaitPage<CAPPDownLoadWnd>(person, u"APP下载");
        ASSERT_NE(download, nullptr);
        person.Shot(main, "app-centre-app-download");

        ASSERT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
