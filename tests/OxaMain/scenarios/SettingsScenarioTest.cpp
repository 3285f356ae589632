// The owner in the settings centre: the store's record, the system options and
// starting with the desktop, the cost recalculation on a store with distorted
// costs and one closed mid-run, the operators and their rights; then an operator
// signs in and meets the limits the owner set. On the demo store.
#include "BillSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "settings/DlgSetCenterItemUserMgr.h"
#include "settings/ModifyPswBase.h"
#include "settings/PrivilegeDlg.h"
#include "settings/SystemInfoDlg.h"
#include "settings/UserAddDlg.h"
#include "shell/MVMainDlg.h"

#include <Widgetry/GrapChexBox.h>

#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace oxa::scenario {
namespace {

using namespace bills;
using namespace settings;
using namespace setcenter;
using Info = CSystemInfoDlg;
using Ops = CDlgSetCenterItemUserMgr;

// XDG_CONFIG_HOME pointed at a folder of the test's own while it lives.
class OwnConfigHome {
  public:
    // The folder is made and the variable set at once, so the object must exist before the code
    // that works out the autostart path runs. The variable belongs to the whole process, not to
    // one window or thread.
    explicit OwnConfigHome(const std::string& folder) : m_folder(folder)
    {
        // getenv points into the environment that the setenv below changes, so the old text is
        // copied first. If the variable was not set, m_old stays empty.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_old = old;
        std::filesystem::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~OwnConfigHome()
    {
        // An unset variable and one set to an empty text are kept apart: the first is removed
        // again, the second gets its empty text back.
        if (m_old)
            ::setenv("XDG_CONFIG_HOME", m_old->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // Desktops that follow the XDG autostart rules look for .desktop files in the autostart folder
    // under the config home, so the test watches this path to see whether the entry is there.
    std::string Entry() const { return m_folder + "/autostart/OxaMain.desktop"; }

  private:
    std::string m_folder;
    std::optional<std::string> m_old;
};

// The state is read on the GUI thread into a local and returned from the test's thread, which
// relies on OnGui finishing the function before it returns. The result is -1 when the window is
// not a CGrapChexBox.
int CheckOf(Driver& person, HWND box)
{
    int state = -1;
    person.OnGui([&] {
        if (auto* check = dynamic_cast<CGrapChexBox*>(CWnd::FromHandlePermanent(box)))
            state = check->GetCheck();
    });
    return state;
}

// Empties a field as a person does: a click, everything selected, Delete.
void Clear(Driver& person, HWND field)
{
    // An empty text gives no key that would replace the old content, so it is the Delete below
    // that empties the field.
    Retype(person, field, QString());
    person.Key(field, Qt::Key_Delete);
}

// A list moved one place up with the keyboard, as a person picks the entry above: the
// arrow in the open list changes the selection, and a smaller number of places asks at
// once. No Enter follows, since a key typed while the question is up is the question's.
void OneUp(Driver& person, HWND list)
{
    person.Click(list);
    person.Key(list, Qt::Key_Up);
}

// CB_GETCURSEL counts entries from 0 and gives -1 when nothing is selected. The test reads the
// index of the decimals list as the number of places.
int CurSel(Driver& person, HWND list)
{
    int sel = -1;
    person.OnGui([&] { sel = static_cast<int>(::SendMessageW(list, CB_GETCURSEL, 0, 0)); });
    return sel;
}

// One session takes the same page through its two modes, first the store's record, then the
// options. Values are compared with what the store and the page held before each change, so little
// depends on the demo store's exact settings.
TEST(SettingsScenario, OwnerSetsTheStoreRecordTheOptionsAndTheAutostart)
{
    ScenarioHarness harness;
    // Declared after the harness because it needs the harness folder, and so destroyed before it.
    // It has to stand before Run, as the session must already see the new config home.
    OwnConfigHome config(harness.Folder() + "/xdg");
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CDlgSetCenter* centre = OpenCentre(person);
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(ShownItems(person, centre),
                  (std::vector<std::string>{"店铺信息", "系统设置", "用户管理", "数据备份与恢复", "导入青禾簿账套",
                                            "迁移到青禾簿", "数据清空与转结"}));
        // Stacked without gaps: each item starts where the one above ends (their borders shared).
        person.OnGui([&] {
            const int order[] = {PAGE_SHOP_INFO, PAGE_OPTIONS, PAGE_OPERATORS, PAGE_BACKUP,
                                 PAGE_OLD_LEDGER, PAGE_MIGRATE, PAGE_CLEAR};
            // The pages are listed from top to bottom, and each is compared with the one before
            // it, hence the start at 1. If an item's bottom is 40, the next must have its top at
            // 39.
            for (int i = 1; i < 7; ++i)
                EXPECT_EQ(centre->ItemRect(order[i]).top, centre->ItemRect(order[i - 1]).bottom - 1) << order[i];
        });
        person.Shot(main, QStringLiteral("setcenter-admin"));

        // 店铺信息: refused saves, then a good one.
        ASSERT_TRUE(ChooseItem(person, centre, PAGE_SHOP_INFO));
        HWND page = centre->OptionsPage()->GetSafeHwnd();
        HWND name = person.Item(page, Info::IDC_NAME);
        HWND mail = person.Item(page, Info::IDC_MAIL);
        // The same button is clicked again later to save the options, since both modes live in one
        // window. The comparison of handles further down guards this reuse.
        HWND save = person.Item(page, Info::IDC_SAVE);
        Json::Value before;
        person.OnGui([&] { ASSERT_TRUE(CMVGetJsonData().ReadShopInfo(before)); });
        // Each row breaks one rule and keeps the other field valid. The hint text counts as no
        // name, so it gets the notice of the empty one. The rows that expect the same notice have
        // a different one between them, so a notice left from one row cannot satisfy the wait of
        // the next.
        const struct {
            const char* what;
            QString name;
            QString mail;
            const char16_t* notice;
        } refusals[] = {
            {"an empty name", QString(), QStringLiteral("ab@cd.cn"), u"请填写店铺名称"},
            {"a bad e-mail", QStringLiteral("青禾新店"), QStringLiteral("abc@defcn"),
             u"电子邮箱的格式应为：**@**.** ！"},
            {"the hint as name", QStringLiteral("设置后显示在打印表头"), QStringLiteral("ab@cd.cn"), u"请填写店铺名称"},
        };
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(refusal.what);
            if (refusal.name.isEmpty())
                Clear(person, name);
            else
                Retype(person, name, refusal.name);
            Retype(person, mail, refusal.mail);
            person.Click(save);
            WaitNotice(person, centre, refusal.notice);
        }
        // The record is read again through the client, because the field on the page still shows
        // the refused text and would prove nothing about what was stored.
        Json::Value unchanged;
        person.OnGui([&] { ASSERT_TRUE(CMVGetJsonData().ReadShopInfo(unchanged)); });
        EXPECT_EQ(JsonText(JsonMember(unchanged, "name")), JsonText(JsonMember(before, "name")));

        Retype(person, name, QStringLiteral("青禾新店"));
        Retype(person, mail, QStringLiteral("owner@qinghe.cn"));
        person.Click(save);
        WaitNotice(person, centre, u"数据保存成功！");
        // The saved name also becomes the caption of the main window. It is polled, since it need
        // not have changed by the time the notice is up.
        EXPECT_TRUE(person.WaitFor([] { return ::MainWindow()->m_strCaptionText == u"青禾新店"; }))
            << "the caption reads " << Utf8(::MainWindow()->m_strCaptionText);
        Json::Value shop;
        person.OnGui([&] { ASSERT_TRUE(CMVGetJsonData().ReadShopInfo(shop)); });
        EXPECT_EQ(Utf8(JsonText(JsonMember(shop, "name"))), "青禾新店");
        EXPECT_EQ(Utf8(JsonText(JsonMember(shop, "mail"))), "owner@qinghe.cn");
        person.Shot(main, QStringLiteral("store-info"));

        // 系统设置: 使用货品代码 turned, the quantity decimals lowered (否 restores, 是 keeps).
        ASSERT_TRUE(ChooseItem(person, centre, PAGE_OPTIONS));
        ASSERT_EQ(centre->OptionsPage()->GetSafeHwnd(), page) << "one page in two modes";
        HWND prodCode = person.Item(page, Info::IDC_PROD_CODE);
        // The box holds 0 or 1, so 1 minus the old state is the opposite one, whichever setting
        // the store starts with.
        const int prodCodeBefore = CheckOf(person, prodCode);
        person.Click(prodCode);
        EXPECT_TRUE(person.WaitFor([&] { return CheckOf(person, prodCode) == 1 - prodCodeBefore; }));

        HWND count = person.Item(page, Info::IDC_COUNT_DECIMALS);
        // Index and number of places are the same here: with 2 places the list stands at entry 2
        // and one step up selects 1. At entry 0 there would be nothing above to pick and no
        // question would come, hence the check for at least 1.
        const int countBefore = CurSel(person, count);
        ASSERT_GE(countBefore, 1) << "the demo store keeps two places";
        const CString question = u"小数位变小，会影响以前的数据，确定变更吗？";
        // The same step is made twice. The first answer must bring the list back to where it was,
        // so that the second try starts from the same entry and asks the same question again.
        OneUp(person, count);
        HWND box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.Click(person.Item(box, IDCANCEL)); // 否
        EXPECT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.WaitFor([&] { return CurSel(person, count) == countBefore; })) << "否 puts it back";
        OneUp(person, count);
        box = person.WaitMessageBox(question);
        ASSERT_NE(box, nullptr);
        person.AnswerMessageBox(box); // 是
        EXPECT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.WaitFor([&] { return CurSel(person, count) == countBefore - 1; })) << "是 keeps it";
        person.Shot(main, QStringLiteral("system-options"));

        person.Click(save);
        WaitNotice(person, centre, u"数据保存成功！");
        // The test never changes the price decimals. Their text on the page is kept to show that
        // the save writes them as they stand.
        CString price;
        person.OnGui([&] { price = person.Text(person.Item(page, Info::IDC_PRICE_DECIMALS)); });
        // Pairs each stored key with its box on the page; a ticked box is stored as the text 1, a
        // clear one as 0.
        const struct {
            const char16_t* key;
            int box;
        } flags[] = {
            {u"cfg.IsProdCode", Info::IDC_PROD_CODE},      {u"cfg.IsStockWarning", Info::IDC_STOCK_WARNING},
            {u"cfg.IsCheckPrice", Info::IDC_CHECK_PRICE},  {u"cfg.IsUsePicture", Info::IDC_PICTURE},
            {u"cfg.IsUseCustPrice", Info::IDC_CUST_PRICE}, {u"cfg.IsUseEachDiscount", Info::IDC_EACH_DISCOUNT},
        };
        // Boxes the test did not touch are compared as well, so a save that wrote one option under
        // another's key would show as soon as the two differ.
        for (const auto& flag : flags) {
            SCOPED_TRACE(Utf8(flag.key));
            EXPECT_EQ(ReadKv(person, flag.key), CheckOf(person, person.Item(page, flag.box)) ? u"1" : u"0");
        }
        // The loop above compares only with the page. This line compares with the state before the
        // click, which shows that the turned value itself reached the store.
        EXPECT_EQ(ReadKv(person, u"cfg.IsProdCode"), prodCodeBefore ? u"0" : u"1");
        CString countText;
        // With 2 places at the start the stored text has to be 1, the entry kept by the second
        // answer.
        countText.Format(u"%d", countBefore - 1);
        EXPECT_EQ(ReadKv(person, u"cfg.CountDecimalDot"), countText);
        EXPECT_EQ(ReadKv(person, u"cfg.PriceDecimalDot"), price);
        // This one is asked with the button message and not through CheckOf, which answers only
        // for a CGrapChexBox.
        bool symbol = false;
        person.OnGui(
            [&] { symbol = ::SendMessageW(::GetDlgItem(page, Info::IDC_SYMBOL), BM_GETCHECK, 0, 0) == BST_CHECKED; });
        EXPECT_EQ(ReadKv(person, u"cfg.IsUseSymbol"), symbol ? u"1" : u"0");
        int sessionCount = -1;
        // The running session keeps its own copy of the number of places, so a save that changed
        // the store alone would pass the checks above and fail here.
        person.OnGui([&] { sessionCount = g_pMainDlg->m_nCountDecimals; });
        EXPECT_EQ(sessionCount, countBefore - 1) << "the session took the new places";

        // 开机自动启动 writes the desktop's entry at the click and takes it away at the next.
        HWND autoStart = person.Item(page, Info::IDC_AUTO_START);
        // An entry already there would let the wait after the first click succeed at once,
        // whatever the click did.
        ASSERT_FALSE(std::filesystem::exists(config.Entry()));
        person.Click(autoStart);
        EXPECT_TRUE(person.WaitFor([&] { return std::filesystem::exists(config.Entry()); }));
        person.Click(autoStart);
        EXPECT_TRUE(person.WaitFor([&] { return !std::filesystem::exists(config.Entry()); }));

        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

// The demo store's ledger figures as the service reports them: stock and profit by product.
struct Figures {
    Json::Value stock;
    Json::Value profit;
};

// The range of dates is wide enough to take in the whole demo ledger. A refused request marks the
// test as failed but still returns; if the reply has no rows, the result is a null value of size
// 0, which the size checks in the recalculation test catch.
Json::Value Report(const std::function<Json::Value(Json::Value)>& request, const char* cmd)
{
    Json::Value ask;
    ask["cmd"] = cmd;
    ask["from_on"] = "2000-01-01";
    ask["to_on"] = "2099-12-31";
    Json::Value reply = request(ask);
    EXPECT_EQ(reply["rst"].asInt(), 1) << cmd << " " << reply.toStyledString();
    return reply["rows"];
}

Figures ReadFigures(const std::function<Json::Value(Json::Value)>& request)
{
    return {Report(request, "rpt.stock.stat"), Report(request, "rpt.profit.product.stat")};
}

// The same rows, cell by cell; figures to the cent's fraction.
void ExpectSameRows(const Json::Value& rows, const Json::Value& expected, const char* what)
{
    // The sizes are asserted before the indexing, so both sides have every row and cell that the
    // loops read. Rows are matched by position, which means the report has to give the same order
    // both times.
    ASSERT_EQ(rows.size(), expected.size()) << what;
    for (Json::ArrayIndex r = 0; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), expected[r].size()) << what << " row " << r;
        for (Json::ArrayIndex c = 0; c < rows[r].size(); ++c) {
            const Json::Value& got = rows[r][c];
            const Json::Value& want = expected[r][c];
            // JsonCpp holds an integer 5 and a real 5.0 to be different values, and recalculated
            // sums can differ in their last binary digits. Numbers are therefore compared as
            // doubles with a small tolerance, other cells exactly.
            if (got.isNumeric() && want.isNumeric())
                EXPECT_NEAR(got.asDouble(), want.asDouble(), 1e-6) << what << " row " << r << " column " << c;
            else
                EXPECT_EQ(got, want) << what << " row " << r << " column " << c;
        }
    }
}

// Sends one SQL statement through the service. A failed ASSERT leaves only this function, so the
// caller goes on to its next statement with the failure recorded.
void Exec(const std::function<Json::Value(Json::Value)>& request, const std::string& sql)
{
    Json::Value ask;
    ask["cmd"] = "exec_sql";
    ask["sql"] = sql;
    const Json::Value reply = request(ask);
    ASSERT_EQ(reply["rst"].asInt(), 1) << sql << " " << reply.toStyledString();
}

// Every computed cost and running value and the stock of every product made wrong; the
// opening rows (tye 1) are what was counted, no computation, and stay.
void DistortCosts(const std::function<Json::Value(Json::Value)>& request)
{
    // The added numbers matter for zeros, which a factor alone would leave as they are. A price of
    // 2 becomes 7 and an amount of 10 becomes 37; a last quantity of 5 becomes 10 and a last
    // amount of 10 becomes 23, while zeros become 1, 7, 5 and 3.
    Exec(request, "update stocks set cost_prc = cost_prc * 3 + 1, cost_amt = cost_amt * 3 + 7,"
                  " last_qty = last_qty + 5, last_amt = last_amt * 2 + 3 where tye <> 1");
    Exec(request, "update products set cur_stock = 999");
}

// The options page of an open centre, its recalculation button and bar.
Info* OpenOptions(Driver& person)
{
    CDlgSetCenter* centre = OpenCentre(person);
    EXPECT_NE(centre, nullptr);
    // The page is returned only once ChooseItem has seen it shown. Otherwise the result is null,
    // and callers have to assert on it before they use the page.
    if (centre == nullptr || !ChooseItem(person, centre, PAGE_OPTIONS))
        return nullptr;
    return centre->OptionsPage();
}

// The expected figures are taken from the store itself before it is distorted, so none are written
// down here. The recalculation is then run from the page, and the reports are read once more after
// the session has ended and compared with the first ones.
TEST(SettingsScenario, RecalculationRepairsDistortedCosts)
{
    ScenarioHarness harness;
    Figures good, distorted;
    harness.PrepareStore([&](const auto& request) {
        // The order counts: the good figures have to be read before DistortCosts changes the rows
        // they come from.
        good = ReadFigures(request);
        DistortCosts(request);
        distorted = ReadFigures(request);
    });
    // Without these four checks the test could prove nothing: two empty reports are equal, and a
    // distortion that the reports do not show would make the comparison at the end pass without
    // any recalculation.
    ASSERT_GT(good.stock.size(), 0u);
    ASSERT_GT(good.profit.size(), 0u) << "the demo store has sales";
    ASSERT_NE(distorted.stock, good.stock) << "the distortion shows in the stock report";
    ASSERT_NE(distorted.profit, good.profit) << "the distortion shows in the profit report";

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        Info* page = OpenOptions(person);
        ASSERT_NE(page, nullptr);
        // Found before the click so that the wait can look at the bar at once. On a small store
        // the run may be short and the bar with it.
        HWND bar = person.Item(page->GetSafeHwnd(), Info::IDC_RECALC_PROGRESS);
        person.Click(person.Item(page->GetSafeHwnd(), Info::IDC_RECALC));
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(bar); })) << "the bar never ran";
        person.Shot(main, QStringLiteral("recalc-progress"));
        // The longer limit covers the whole recalculation, since this box comes at its end.
        HWND box = person.WaitMessageBox(u"利润成本全部重新核算成功!", 60000);
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitGone(box));
        // The worker is waited for separately, as the closing of the box does not by itself show
        // that the run is over. Only then is the window closed.
        EXPECT_TRUE(person.WaitFor([&] { return !page->IsRecalcRunning(); }));
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });

    harness.PrepareStore([&](const auto& request) {
        const Figures after = ReadFigures(request);
        ExpectSameRows(after.stock, good.stock, "stock");
        ExpectSameRows(after.profit, good.profit, "profit");
    });
}

// The close button of the active tab, clicked where a person sees it.
void CloseActiveTab(Driver& person)
{
    HWND strip = nullptr;
    QPoint at;
    person.OnGui([&] {
        strip = ::MainWindow()->m_tabCtrl.GetSafeHwnd();
        // The rectangle of the tab is read on the GUI thread and only the point is kept. For a tab
        // whose right edge is at 200 the cross covers 185 to 193 and the click goes to 189. If no
        // tab is active, the ASSERT leaves this inner function and the failure is recorded.
        const MainTabNode* node = ::MainWindow()->m_tabCtrl.GetActiveNode();
        ASSERT_NE(node, nullptr);
        // The cross, 9 pixels square, 15 from the tab's right edge, in the middle of its height.
        at = QPoint(node->rcItem.right - 15 + 4, node->rcItem.top + node->rcItem.Height() / 2);
    });
    person.MoveMouse(strip, at);
    person.Click(strip, at);
}

// Uses the client directly, so callers run it inside OnGui. A product that is not there gives -1,
// which cannot be mistaken for the expected stock of 5.
double StockOf(int id)
{
    Json::Value rows;
    CString sql;
    sql.Format(u"select cur_stock from products where id = %d", id);
    EXPECT_TRUE(CMVGetJsonData().SelectSql(sql, rows));
    return rows["rows"].empty() ? -1 : JsonReal(rows["rows"][0][0]);
}

TEST(SettingsScenario, ClosingTheTabMidRecalculationEndsCleanly)
{
    // The run has to be still going when the tab is closed. With only a few products it could
    // finish first and rightly show its success box, which this test takes for a failure.
    constexpr int kProducts = 400;
    ScenarioHarness harness;
    harness.PrepareStore([&](const auto& request) {
        // A larger store: products with one purchase row each, their stock made wrong.
        for (int i = 1; i <= kProducts; ++i) {
            // The products get the numbers 5001 to 5400. Each has one purchase of 5 pieces at 2,
            // amount 10, so its correct stock is 5.
            const std::string id = std::to_string(5000 + i);
            Exec(request, "insert into products(id, name) values(" + id + ", '核算" + id + "')");
            Exec(request, "insert into stocks(opt_on, tye, product_id, in_qty, in_prc, in_amt, is_calc)"
                          " values('2026-03-01', 2, " +
                              id + ", 5, 2, 10, 0)");
        }
        // The wrong stock of 99 is what makes progress visible: a product that shows 5 again has
        // been reached by the recalculation.
        Exec(request, "update products set cur_stock = 99");
    });
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        Info* page = OpenOptions(person);
        ASSERT_NE(page, nullptr);
        HWND centre = nullptr;
        // The plain handle is kept because the centre goes with its tab. IsWindow can still be
        // asked about a handle afterwards, while the page pointer must not be used once the tab is
        // closed.
        person.OnGui([&] { centre = Centre()->GetSafeHwnd(); });
        person.Click(person.Item(page->GetSafeHwnd(), Info::IDC_RECALC));
        // Closing before the worker has started would test nothing, so the run has to be seen
        // first.
        ASSERT_TRUE(person.WaitFor([&] { return page->IsRecalcRunning(); })) << "no worker";

        // The tab closes while the worker asks the service: the centre goes, the worker with it.
        CloseActiveTab(person);
        EXPECT_TRUE(person.WaitFor([&] { return !::IsWindow(centre); })) << "the centre stayed";
        // Here null is the good result: the wait runs to its limit without the box appearing.
        EXPECT_EQ(person.WaitMessageBox(u"利润成本全部重新核算成功!", 3000), nullptr)
            << "a success box for a stopped run";
        EXPECT_TRUE(person.IsVisible(main));
        // The service's task runs on to the last product.
        EXPECT_TRUE(person.WaitFor(
            [&] {
                // The highest product number is polled until its stock goes from 99 to 5. The
                // lowest one is checked after that, so both ends of the added range are covered.
                double stock = 0;
                person.OnGui([&] { stock = StockOf(5000 + kProducts); });
                return stock == 5;
            },
            120000))
            << "the service's task did not complete";
        person.OnGui([&] { EXPECT_EQ(StockOf(5001), 5); });

        // The centre opens again and recalculates at once.
        Info* again = OpenOptions(person);
        ASSERT_NE(again, nullptr);
        // The reopened centre has a page of its own, which must not show the closed page's run as
        // still going.
        EXPECT_FALSE(again->IsRecalcRunning());
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

// The operators page of an open centre, its grid filled.
Ops* OpenOperators(Driver& person, CDlgSetCenter* centre)
{
    if (!ChooseItem(person, centre, PAGE_OPERATORS))
        return nullptr;
    Ops* page = centre->OperatorsPage();
    HWND grid = person.Item(page->GetSafeHwnd(), Ops::IDC_GRID);
    // The page can be visible before its grid is filled. The demo store's operator 店员 serves as
    // the sign that the rows are there; RowOf gives 0 until then.
    EXPECT_TRUE(person.WaitFor([&] { return RowOf(person, grid, u"店员") > 0; })) << "the operators never came";
    return page;
}

// 用户新增 through the page's button: the name typed, 确定.
void AddOperator(Driver& person, Ops* page, const QString& name)
{
    person.Click(person.Item(page->GetSafeHwnd(), Ops::IDC_ADD_USER));
    HWND dialog = person.WaitWindow(u"用户新增");
    ASSERT_NE(dialog, nullptr) << person.DescribeWindows();
    HWND field = person.Item(dialog, CUserAddDlg::IDC_NAME);
    person.Click(field);
    person.TypeText(field, name);
    person.Click(person.Item(dialog, IDOK));
    EXPECT_TRUE(person.WaitGone(dialog));
    HWND grid = person.Item(page->GetSafeHwnd(), Ops::IDC_GRID);
    // Waiting for the row lets the caller look it up at once after the operator is added.
    EXPECT_TRUE(person.WaitFor([&] { return RowOf(person, grid, FromQString(name)) > 0; })) << "no row";
}

// The point is worked out from the row number at the moment of the click. A refill of the grid can
// move rows, so callers look the row up again after an action that may change the list.
void ClickCell(Driver& person, HWND grid, long col, long row)
{
    person.Click(grid, CellCentre(person, grid, col, row));
}

// The names come back as one text, so callers search it with Find, where a negative result means
// that the name is absent.
CString UserInfoNames(const ScenarioHarness& harness)
{
    return harness.ReadSetting(u"\\UserCfg\\UserInfo.ini", u"UserInfo", u"UserName");
}

// Name and password are shared by the two sessions: the first sets them, the second signs in with
// them. The name begins with that of the existing operator 店员, which does no harm in the grid
// because RowOf compares the whole cell.
const QString kClerk = QStringLiteral("店员2");
const QString kClerkPassword = QStringLiteral("qh2468");

// The owner adds 店员2 with a password and a right of 销售单, stops and enables it, adds and deletes another.
void OwnerSetsUpTheClerk(Driver& person, const ScenarioHarness& harness)
{
    // The second session depends on what is left behind here: the clerk must exist, have the
    // password and the one right, and be enabled at the end.
    HWND main = person.SignIn();
    ASSERT_NE(main, nullptr);
    CDlgSetCenter* centre = OpenCentre(person);
    ASSERT_NE(centre, nullptr);
    Ops* page = OpenOperators(person, centre);
    ASSERT_NE(page, nullptr);
    HWND grid = person.Item(page->GetSafeHwnd(), Ops::IDC_GRID);
    AddOperator(person, page, kClerk);
    const long row = RowOf(person, grid, FromQString(kClerk));
    ASSERT_GT(row, 0);
    person.Shot(main, QStringLiteral("operators-page"));

    // 修改密码: the new one twice, 保存.
    ClickCell(person, grid, Ops::COL_PASSWORD, row);
    HWND pwd = person.WaitWindow(u"修改用户密码");
    ASSERT_NE(pwd, nullptr) << person.DescribeWindows();
    for (int id : {CModifyPswBase::IDC_NEW_PASSWORD, CModifyPswBase::IDC_CONFIRM_PASSWORD}) {
        HWND field = person.Item(pwd, id);
        person.Click(field);
        person.TypeText(field, kClerkPassword);
    }
    person.Click(person.Item(pwd, IDOK));
    HWND box = person.WaitMessageBox(u"恭喜您！密码修改成功！");
    ASSERT_NE(box, nullptr) << person.DescribeWindows();
    person.AnswerMessageBox(box);
    EXPECT_TRUE(person.WaitGone(pwd));
    BOOL accepted = FALSE;
    // The success box alone is not relied on; the client checks the new password as a login would
    // give it.
    person.OnGui([&] { accepted = CMVGetJsonData().CheckPassword(FromQString(kClerk), FromQString(kClerkPassword)); });
    EXPECT_TRUE(accepted) << "the service does not take the new password";

    // 权限: one operation of 销售单 ticked; the function and its 查看 follow.
    ClickCell(person, grid, Ops::COL_RIGHTS, RowOf(person, grid, FromQString(kClerk)));
    HWND rights = person.WaitWindow(u"权限设置");
    ASSERT_NE(rights, nullptr) << person.DescribeWindows();
    HWND treeWnd = person.Item(rights, CPrivilegeDlg::IDC_TREE);
    CTreeCtrl* tree = nullptr;
    // The tree counts as filled only when the needed leaf is found, not merely when it has some
    // items. The pointer set here is used until the dialog closes.
    ASSERT_TRUE(person.WaitFor([&] {
        tree = dynamic_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(treeWnd));
        return tree != nullptr && tree->GetCount() > 0 && FindTreeItem(*tree, u"销售单/新增") != nullptr;
    })) << "the tree never filled";
    HTREEITEM add = nullptr, view = nullptr, function = nullptr;
    person.OnGui([&] {
        add = FindTreeItem(*tree, u"销售单/新增");
        view = FindTreeItem(*tree, u"销售单/查看");
        function = FindTreeItem(*tree, u"销售单");
    });
    ASSERT_NE(view, nullptr);
    // Only 新增 is clicked. Its function and 查看 have to become checked by themselves, which the next
    // wait tests for all three together.
    ClickTreeBox(person, *tree, add);
    EXPECT_TRUE(person.WaitFor([&] {
        return TreeState(person, *tree, add) == CPrivilegeDlg::kChecked &&
               TreeState(person, *tree, view) == CPrivilegeDlg::kChecked &&
               TreeState(person, *tree, function) == CPrivilegeDlg::kChecked;
    })) << "the function and its view did not follow";
    person.Shot(rights, QStringLiteral("privilege-tree"));
    person.Click(person.Item(rights, CPrivilegeDlg::IDC_SAVE));
    box = person.WaitMessageBox(u"权限设置完毕!");
    ASSERT_NE(box, nullptr) << person.DescribeWindows();
    person.AnswerMessageBox(box);
    EXPECT_TRUE(person.WaitGone(box));
    // Both ways are accepted: the dialog may close by itself after the answer, or stay open and be
    // closed with its cancel button.
    if (person.IsVisible(rights))
        person.Click(person.Item(rights, CPrivilegeDlg::IDC_CANCEL));
    EXPECT_TRUE(person.WaitGone(rights));
    CString auth;
    person.OnGui([&] {
        CString id, usr, isMgr, old, isStop, unused;
        // The rights are stored under the operator's id, so FindUser has to supply it before
        // ReadUserAuth can be asked.
        ASSERT_TRUE(CMVGetJsonData().FindUser(FromQString(kClerk), id, usr, isMgr, old, isStop));
        ASSERT_TRUE(CMVGetJsonData().ReadUserAuth(auth, unused, id));
    });
    // One tick must give three stored codes, as many as there were checked items in the tree.
    EXPECT_EQ(Utf8(auth), "0300,0301,0307");

    // 停用: a grey row where only 启用 acts.
    long clerkRow = 0;
    ASSERT_TRUE(person.WaitFor([&] { return (clerkRow = RowOf(person, grid, FromQString(kClerk))) > 0; }));
    ClickCell(person, grid, Ops::COL_STOP, clerkRow);
    // Grey: the row's actions but 启用 are drawn as not acting.
    auto greyRow = [&](long at) {
        // True only if all four other actions are grey and the stop button is live. Its negation
        // is weaker, as one action that is no longer grey is enough, so the later wait looks at
        // the caption too.
        for (long col : {long(Ops::COL_RENAME), long(Ops::COL_PASSWORD), long(Ops::COL_RIGHTS), long(Ops::COL_DELETE)})
            if (ActionColour(person, grid, col, at) != Ops::kGrey)
                return false;
        return ActionColour(person, grid, Ops::COL_STOP, at) == Ops::kLiveCaption;
    };
    // The row is looked up at each poll, since the grid may be filled anew after the click.
    // Caption and colours must both have changed before the refusals are tried.
    ASSERT_TRUE(person.WaitFor([&] {
        clerkRow = RowOf(person, grid, FromQString(kClerk));
        return clerkRow > 0 && ActionCaption(person, grid, Ops::COL_STOP, clerkRow) == u"启用" && greyRow(clerkRow);
    })) << "the stopped row is not grey";
    EXPECT_EQ(ActionCaption(person, grid, Ops::COL_STOP, clerkRow), CString(u"启用"));
    // Looking grey is not enough: each of the four cells must also refuse the click with the
    // message, and each box has to be gone before the next cell is clicked.
    for (long col : {long(Ops::COL_RENAME), long(Ops::COL_PASSWORD), long(Ops::COL_RIGHTS), long(Ops::COL_DELETE)}) {
        SCOPED_TRACE(col);
        ClickCell(person, grid, col, clerkRow);
        HWND refused = person.WaitMessageBox(u"该用户已被停用，请先启用该用户!");
        ASSERT_NE(refused, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(refused);
        EXPECT_TRUE(person.WaitGone(refused));
    }
    // The same column serves both ways, so this click enables the clerk again. Without it the
    // second session would try to sign in with a stopped operator.
    ClickCell(person, grid, Ops::COL_STOP, clerkRow);
    EXPECT_TRUE(person.WaitFor([&] {
        clerkRow = RowOf(person, grid, FromQString(kClerk));
        return clerkRow > 0 && !greyRow(clerkRow) && ActionCaption(person, grid, Ops::COL_STOP, clerkRow) == u"停用";
    })) << "启用 did not bring the row back";

    // Another operator, added and deleted after the question; the names list follows.
    AddOperator(person, page, QStringLiteral("临时工"));
    // The name has to be seen in the list first; otherwise its absence after the deletion would
    // show nothing.
    EXPECT_TRUE(person.WaitFor([&] { return UserInfoNames(harness).Find(u"临时工") >= 0; }))
        << Utf8(UserInfoNames(harness));
    ClickCell(person, grid, Ops::COL_DELETE, RowOf(person, grid, u"临时工"));
    box = person.WaitMessageBox(u"您是否确定删除该用户?");
    ASSERT_NE(box, nullptr) << person.DescribeWindows();
    person.AnswerMessageBox(box);
    // A result of 0 from RowOf means that no row has the name any more.
    EXPECT_TRUE(person.WaitFor([&] { return RowOf(person, grid, u"临时工") == 0; })) << "the row stayed";
    EXPECT_TRUE(person.WaitFor([&] { return UserInfoNames(harness).Find(u"临时工") < 0; }))
        << Utf8(UserInfoNames(harness));
    // The deletion must take out one name and leave the clerk's, which the login of the next
    // session offers for choice.
    EXPECT_GE(UserInfoNames(harness).Find(FromQString(kClerk)), 0) << Utf8(UserInfoNames(harness));

    EXPECT_TRUE(person.ExitByCloseButton(main));
}

TEST(SettingsScenario, OwnerSetsUpAnOperatorWhoThenMeetsItsLimits)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) { OwnerSetsUpTheClerk(person, harness); });
    // An ASSERT in OwnerSetsUpTheClerk returns from that function alone, so the test has to ask
    // for itself. The second session makes no sense without the clerk, the password and the right.
    if (HasFatalFailure())
        return;

    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(ChooseLoginUser(person, login, FromQString(kClerk))) << Utf8(person.Text(login));
        // Control ids of the login window; they have to match the ones the window gives to its
        // password field and button.
        constexpr int kPassword = 1365;
        constexpr int kLoginButton = 1407;
        HWND field = person.Item(login, kPassword);
        // The field is waited for because it need not be visible the moment an operator is chosen.
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(field); })) << "no password field";
        person.Click(field);
        person.TypeText(field, kClerkPassword);
        person.Click(person.Item(login, kLoginButton));
        HWND main = person.WaitWindow(kMainTitle);
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        // Starts as true so that the check below fails if the flag is never read.
        bool isAdmin = true;
        person.OnGui([&] { isAdmin = g_pMainDlg->m_bIsAdmin != 0; });
        ASSERT_FALSE(isAdmin);

        // The centre: three items; an option refuses with the notice.
        CDlgSetCenter* centre = OpenCentre(person);
        ASSERT_NE(centre, nullptr);
        EXPECT_EQ(ShownItems(person, centre), (std::vector<std::string>{"店铺信息", "系统设置", "修改密码"}));
        ASSERT_TRUE(ChooseItem(person, centre, PAGE_OPTIONS));
        HWND page = centre->OptionsPage()->GetSafeHwnd();
        HWND prodCode = person.Item(page, Info::IDC_PROD_CODE);
        const int before = CheckOf(person, prodCode);
        person.Click(prodCode);
        // The notice is waited for before the box is read. It shows that the click has been
        // handled, so an unchanged box means a refusal and not a click still on its way.
        WaitNotice(person, centre, Info::kNotAdmin);
        EXPECT_EQ(CheckOf(person, prodCode), before) << "the option changed";
        person.Shot(main, QStringLiteral("setcenter-operator"));

        // 销售单 opens; 货品库存 is refused.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单"); });
        EXPECT_NE(WaitEntryPage(person), nullptr) << person.DescribeWindows();
        // This page was not among the rights ticked in the first session, so the message must come
        // in place of the page.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"货品库存"); });
        HWND refused = person.WaitMessageBox(u"您没有相应的权限！");
        ASSERT_NE(refused, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(refused);
        EXPECT_TRUE(person.WaitGone(refused));
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
