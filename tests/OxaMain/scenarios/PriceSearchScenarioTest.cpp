// The owner looks prices up from the main window's search box on the demo store
// with a range of mineral waters added: 使用图片 turned on in the settings, "矿"
// and 查价格 open the page "报价"; hovering a row shows 修改 and the product's
// picture; a double click lays the editor over the row, where a rename onto
// another product is refused and a new price is saved; the pages are walked with
// the page buttons, >> and <<; an unknown text finds nothing. Then a cashier
// without the right to change products meets the refusal.
#include "BillSteps.h"
#include "ProductListSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/ShowPicture.h"
#include "products/PriceSearchDlg.h"
#include "products/PriceSearchEditDlg.h"
#include "settings/SystemInfoDlg.h"
#include "shell/MVMainDlg.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/GrapChexBox.h>

#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/QtText.h>

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace oxa::scenario {
namespace {

using bills::Retype;
using bills::Utf8;
using products::WaitBalloon;
using S = CPriceSearchDlg;

// The demo window's page holds this many rows: 25 pages of waters but the last, and 矿泉水 550ml after them.
constexpr int kRowsPerPage = 16;
constexpr int kWaters = 24 * kRowsPerPage + 5;
const QString kCashier = QStringLiteral("收银员");

std::string WaterName(int n)
{
    char name[64];
    std::snprintf(name, sizeof name, "矿物质水 %03d", n);
    return name;
}

void PrepareWaters(ScenarioHarness& harness, const std::string& picture)
{
    harness.PrepareStore([&](const auto& request) {
        std::string sql = "INSERT INTO products(name, code, pinyin, unit, ptype_id, pur_prc, trade_prc, sale_prc,"
                          " cur_stock) VALUES";
        for (int n = 1; n <= kWaters; ++n) {
            // The initials a save writes, so that a saved water keeps its place in the list.
            CString name(platform::Utf8ToWide(WaterName(n)).c_str());
            CString initials;
            CSysBLL().GetFirstPY(name, initials);
            char row[200];
            std::snprintf(row, sizeof row, "%s('%s', '', '%s', '瓶', 2, 0.6, 1.2, 1.5, %d)", n == 1 ? " " : ", ",
                          WaterName(n).c_str(), Utf8(initials).c_str(), n);
            sql += row;
        }
        Json::Value exec;
        exec["cmd"] = "exec_sql";
        exec["sql"] = sql;
        ASSERT_EQ(request(exec)["rst"].asInt(), 1);
        // 矿物质水 002 has its picture as a local file.
        exec["sql"] = "INSERT INTO pics(product_id, local_path) SELECT id, '" + picture +
                      "' FROM products WHERE name = '" + WaterName(2) + "'";
        ASSERT_EQ(request(exec)["rst"].asInt(), 1);
        exec["sql"] = "UPDATE products SET has_pic = 1 WHERE name = '" + WaterName(2) + "'";
        ASSERT_EQ(request(exec)["rst"].asInt(), 1);
        // A cashier who may look prices up but not change products.
        Json::Value add;
        add["cmd"] = "user.i";
        add["usr"] = kCashier.toStdString();
        const Json::Value added = request(add);
        ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
        Json::Value auth;
        auth["cmd"] = "user.auth.w";
        auth["id"] = added["id"];
        auth["auth"] = "0200,0100";
        ASSERT_EQ(request(auth)["rst"].asInt(), 1);
    });
}

S* PricePage()
{
    return g_pMainDlg != nullptr ? dynamic_cast<S*>(g_pMainDlg->FindPage(S::kTabTitle)) : nullptr;
}

// Types the text into the main window's search box and presses 查价格; the page once its search
// has listed total rows (a different number than before). The page's records change only when a
// reply has come: the service's answer is awaited with the window serving other calls, the
// script's checks among them, so the checks wait for the rows themselves.
S* SearchPrices(Driver& person, HWND main, const QString& text, int total)
{
    HWND box = person.Item(main, CMVMainDlg::IDC_SEARCH_EDIT);
    Retype(person, box, text);
    person.Click(person.Item(main, CMVMainDlg::IDC_PRICE_SEARCH));
    const CString wanted = FromQString(text);
    S* page = nullptr;
    EXPECT_TRUE(person.WaitFor([&] {
        page = PricePage();
        return page != nullptr && page->IsWindowVisible() && page->m_strSearch == wanted && page->m_nTotal == total;
    })) << "报价 did not list " << total << " rows for " << text.toStdString() << ": " << person.DescribeWindows();
    return page;
}

std::string RecordField(Driver& person, S* page, int slot, int field)
{
    std::string text;
    person.OnGui([&] {
        if (slot < page->m_arrRecords.GetSize())
            text = Utf8(pricesearch::RecordField(page->m_arrRecords[slot], field));
    });
    return text;
}

QPoint SlotPoint(int slot)
{
    return QPoint(300, pricesearch::kListTop + 12 + pricesearch::kRowHeight * slot);
}

std::string ResultLine(Driver& person, S* page)
{
    return Utf8(person.Text(person.Item(page->GetSafeHwnd(), S::IDC_RESULT_LINE)));
}

// A click on the page-bar button of that id; true once the page shown is wantPage with its rows.
bool ClickPageBar(Driver& person, S* page, int id, int wantPage)
{
    HWND button = person.Item(page->GetSafeHwnd(), id);
    EXPECT_TRUE(person.WaitFor([&] { return person.IsVisible(button); })) << "button " << id << " is hidden";
    person.Click(button);
    const std::string first = WaterName((wantPage - 1) * kRowsPerPage + 1);
    const bool shown =
        person.WaitFor([&] { return page->m_paging.current == wantPage && RecordField(person, page, 0, 0) == first; });
    EXPECT_TRUE(shown) << "page " << page->m_paging.current << " of " << page->m_paging.count << " starts with "
                       << RecordField(person, page, 0, 0) << ", not " << first;
    return shown;
}

// The button of the bar whose caption is the page (0 when none shows it).
int ButtonOfPage(Driver& person, S* page, int pageNumber)
{
    CString caption;
    caption.Format(u"%d", pageNumber);
    for (int id : S::kPageButtonIds) {
        HWND button = person.Item(page->GetSafeHwnd(), id);
        if (person.IsVisible(button) && person.Text(button) == caption)
            return id;
    }
    return 0;
}

bool Checked(Driver& person, HWND box)
{
    bool checked = false;
    person.OnGui([&] {
        if (auto* check = dynamic_cast<CGrapChexBox*>(CWnd::FromHandlePermanent(box)))
            checked = check->GetCheck() == 1;
    });
    return checked;
}

// 系统设置 in the settings centre: 使用图片 ticked and saved.
void TurnPicturesOn(Driver& person)
{
    CDlgSetCenter* centre = settings::OpenCentre(person);
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(settings::ChooseItem(person, centre, setcenter::PAGE_OPTIONS));
    HWND options = centre->OptionsPage()->GetSafeHwnd();
    HWND picture = person.Item(options, CSystemInfoDlg::IDC_PICTURE);
    if (!Checked(person, picture)) {
        person.Click(picture);
        ASSERT_TRUE(person.WaitFor([&] { return Checked(person, picture); })) << "使用图片 did not tick";
    }
    person.Click(person.Item(options, CSystemInfoDlg::IDC_SAVE));
    ASSERT_TRUE(settings::WaitNotice(person, centre, u"数据保存成功！"));
    ASSERT_TRUE(person.WaitFor([] { return g_pMainDlg->m_nIsUsePicture == 1; })) << "the session kept pictures off";
}

void WalkThePages(Driver& person, S* page)
{
    ASSERT_EQ(page->m_paging.count, 25) << "rows per page " << page->m_nRowsPerPage;
    EXPECT_FALSE(person.IsVisible(person.Item(page->GetSafeHwnd(), S::IDC_PREV_GROUP))) << "<< on page 1";
    // "10" moves the window on by a page: 2 to 11.
    ASSERT_TRUE(ClickPageBar(person, page, 1612, 10));
    EXPECT_TRUE(person.WaitFor([&] { return ButtonOfPage(person, page, 11) == 1612; }));
    EXPECT_TRUE(person.WaitFor([&] { return ResultLine(person, page).find("页数 10 / 25") != std::string::npos; }))
        << ResultLine(person, page);
    EXPECT_EQ(RecordField(person, page, 0, 0), WaterName(9 * kRowsPerPage + 1));
    // >> twice: the second page of each window, 13 and 23; the last window shows 22 to 25 and no >>.
    ASSERT_TRUE(ClickPageBar(person, page, S::IDC_NEXT_GROUP, 13));
    ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(person.Item(page->GetSafeHwnd(), S::IDC_NEXT_GROUP)); }));
    ASSERT_TRUE(ClickPageBar(person, page, S::IDC_NEXT_GROUP, 23));
    EXPECT_TRUE(person.WaitFor([&] { return !person.IsVisible(person.Item(page->GetSafeHwnd(), S::IDC_NEXT_GROUP)); }));
    // The last page: the last waters and 矿泉水 550ml.
    int last = 0;
    ASSERT_TRUE(person.WaitFor([&] { return (last = ButtonOfPage(person, page, 25)) != 0; }));
    ASSERT_TRUE(ClickPageBar(person, page, last, 25));
    EXPECT_TRUE(person.WaitFor([&] { return page->m_arrRecords.GetSize() == 6; }));
    EXPECT_EQ(RecordField(person, page, 5, 0), "矿泉水 550ml");
    // << back: pages 13, 3, then page 1 of the first window.
    ASSERT_TRUE(ClickPageBar(person, page, S::IDC_PREV_GROUP, 13));
    ASSERT_TRUE(ClickPageBar(person, page, S::IDC_PREV_GROUP, 3));
    ASSERT_TRUE(ClickPageBar(person, page, S::IDC_PREV_GROUP, 1));
    EXPECT_EQ(RecordField(person, page, 0, 0), WaterName(1));
}

TEST(PriceSearchScenario, OwnerLooksPricesUpAndChangesOneInPlace)
{
    ScenarioHarness harness;
    const std::string picture = harness.Folder() + "/pic/price-search.jpg";
    std::filesystem::create_directories(harness.Folder() + "/pic");
    QImage image(150, 150, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    ASSERT_TRUE(image.save(QString::fromStdString(picture), "JPG"));
    PrepareWaters(harness, picture);
    if (HasFatalFailure())
        return;

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        ASSERT_NO_FATAL_FAILURE(TurnPicturesOn(person));

        S* page = SearchPrices(person, main, QStringLiteral("矿"), kWaters + 1);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->m_nRowsPerPage, kRowsPerPage) << "the page's height changed; kRowsPerPage follows it";
        const std::string line = "\"矿\" 共搜到 " + std::to_string(kWaters + 1) + " 条结果， 页数 1 / 25";
        EXPECT_TRUE(person.WaitFor([&] { return ResultLine(person, page) == line; })) << ResultLine(person, page);
        EXPECT_EQ(RecordField(person, page, 0, 0), WaterName(1));
        person.Shot(main, QStringLiteral("price-search-results"));

        // Hovering 矿物质水 002: 修改 at its right end and its picture beside it.
        const HWND hPage = page->GetSafeHwnd();
        HWND editRow = person.Item(hPage, S::IDC_EDIT_ROW);
        person.MoveMouse(hPage, SlotPoint(0));
        person.MoveMouse(hPage, SlotPoint(1));
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nHotRow == 1 && person.IsVisible(editRow); }));
        EXPECT_EQ(person.Text(editRow), CString(u"修改"));
        HWND popup = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            popup = page->m_pPicture != nullptr ? page->m_pPicture->GetSafeHwnd() : nullptr;
            return popup != nullptr && person.IsVisible(popup);
        })) << "no picture for 矿物质水 002";
        person.Shot(main, QStringLiteral("price-search-picture"), {popup});

        // A double click on 矿物质水 003: the editor lies over its row.
        products::DoubleClickUnderPointer(person, hPage, SlotPoint(2));
        CPriceSearchEditDlg* editor = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            editor = page->m_pEditDlg;
            return editor != nullptr && editor->IsWindowVisible();
        })) << "no editor: " << person.DescribeWindows();
        RECT pageRect{};
        RECT editorRect{};
        person.OnGui([&] {
            ::GetWindowRect(hPage, &pageRect);
            ::GetWindowRect(editor->GetSafeHwnd(), &editorRect);
        });
        EXPECT_EQ(editorRect.left, pageRect.left);
        EXPECT_EQ(editorRect.top, pageRect.top + pricesearch::kListTop + 2 * pricesearch::kRowHeight);
        EXPECT_EQ(editorRect.bottom - editorRect.top, pricesearch::kRowHeight);
        HWND name = editor->m_editName.GetSafeHwnd();
        EXPECT_EQ(person.Text(name), CString(platform::Utf8ToWide(WaterName(3)).c_str()));
        person.Shot(main, QStringLiteral("price-search-editor"), {editor->GetSafeHwnd()});

        // Renamed onto another product: refused, nothing written.
        Retype(person, name, QStringLiteral("矿泉水 550ml"));
        person.Click(editor->m_btnSave.GetSafeHwnd());
        std::string shown;
        EXPECT_TRUE(WaitBalloon(person, editor->m_tooltip, u"品名规格[", &shown)) << shown;
        EXPECT_EQ(page->m_pEditDlg, editor) << "the editor stays for the correction";

        // The right name back and a new retail price: saved, the row shows it in its place.
        Retype(person, name, QString::fromStdString(WaterName(3)));
        Retype(person, editor->m_editSalePrice.GetSafeHwnd(), QStringLiteral("9.9"));
        person.Click(editor->m_btnSave.GetSafeHwnd());
        ASSERT_TRUE(person.WaitFor([&] { return page->m_pEditDlg == nullptr; })) << "the editor did not save";
        EXPECT_TRUE(person.WaitFor([&] { return RecordField(person, page, 2, 5) == "9.90"; }))
            << RecordField(person, page, 2, 5);
        Json::Value stored;
        person.OnGui([&] {
            CMVGetJsonData().ReadRecord(u"products", _wtoi(pricesearch::RecordField(page->m_arrRecords[2], 6)),
                                        CString(), u"name,sale_prc", stored);
        });
        EXPECT_EQ(Utf8(JsonText(JsonMember(stored, "name"))), WaterName(3));
        EXPECT_DOUBLE_EQ(JsonReal(JsonMember(stored, "sale_prc")), 9.9);

        ASSERT_NO_FATAL_FAILURE(WalkThePages(person, page));

        // A text no product holds: the no-result block.
        page = SearchPrices(person, main, QStringLiteral("不存在的货品"), 0);
        ASSERT_NE(page, nullptr);
        HWND title = person.Item(page->GetSafeHwnd(), S::IDC_NONE_TITLE);
        EXPECT_TRUE(person.WaitFor([&] { return person.IsVisible(title); }));
        EXPECT_EQ(Utf8(person.Text(title)), "很抱歉，没有查到“不存在的货品”的价格");
        EXPECT_FALSE(person.IsVisible(person.Item(page->GetSafeHwnd(), S::kPageButtonIds[0])));
        person.Shot(main, QStringLiteral("price-search-none"));

        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
    if (HasFatalFailure())
        return;

    // The cashier: the prices, but no editor.
    harness.Run([&](Driver& person) {
        HWND login = person.WaitWindow(kLoginTitle);
        ASSERT_NE(login, nullptr);
        ASSERT_TRUE(settings::ChooseLoginUser(person, login, FromQString(kCashier))) << Utf8(person.Text(login));
        constexpr int kLoginButton = 1407;
        HWND main = person.WaitWindow(kMainTitle, nullptr, 3000);
        if (main == nullptr) {
            person.Click(person.Item(login, kLoginButton));
            main = person.WaitWindow(kMainTitle);
        }
        ASSERT_NE(main, nullptr) << person.DescribeWindows();
        S* page = SearchPrices(person, main, QStringLiteral("矿"), kWaters + 1);
        ASSERT_NE(page, nullptr);
        products::DoubleClickUnderPointer(person, page->GetSafeHwnd(), SlotPoint(0));
        std::string shown;
        EXPECT_TRUE(WaitBalloon(person, page->m_tipMessage, u"您没有货品资料的修改权限！", &shown)) << shown;
        EXPECT_EQ(page->m_pEditDlg, nullptr);
        EXPECT_TRUE(person.ExitByCloseButton(main));
    });
}

} // namespace
} // namespace oxa::scenario
