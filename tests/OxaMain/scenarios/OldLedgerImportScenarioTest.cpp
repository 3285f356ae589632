// The owner imports a 青禾簿 ledger on the demo store: 系统设置 → 导入青禾簿账套,
// 浏览 and 导入; ledgers of the older edition, of an industry edition and a text
// file named ".db" are refused first, the store unchanged. The import ends with
// the restart; the next start lists the old stock in 货品库存 and the old
// bills in 销售单查询.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "OlderLayoutRows.h"
#include "OlderLayoutStore.h"
#include "ProductListSteps.h"
#include "ScenarioHarness.h"
#include "SettingsSteps.h"

#include "billlists/BillListDlg.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "maintenance/OXAUpdateDlg.h"
#include "maintenance/OldLedgerImportRules.h"
#include "products/ProdListDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace oxa::scenario {
namespace {

namespace fs = std::filesystem;
using namespace settings;
using U = COXAUpdateDlg;

// A day of this month: 销售单查询 opens on 本月.
CString ThisMonth(int day)
{
    CString date;
    date.Format(u"%s-%02d", CTime::GetCurrentTime().Format(u"%Y-%m").GetString(),
                std::min(day, CTime::GetCurrentTime().GetDay()));
    return date;
}

// The golden 青禾簿 ledger: two products with opening stock, a purchase and two
// sales; the older layout without Warehouse. keepWarehouse makes the older edition's.
void WriteLedger(const fs::path& file, bool keepWarehouse, const char16_t* extra = nullptr)
{
    test::OlderLayoutStore ledger;
    CppSQLite3DB& db = ledger.db();
    const long long cola = test::AddProduct(db, {.name = u"旧账可乐", .code = u"JZ01", .price = 3,
                                                 .openingCount = 40, .openingPrice = 2});
    const long long chips = test::AddProduct(db, {.name = u"旧账薯片", .code = u"JZ02", .price = 6,
                                                  .openingCount = 10, .openingPrice = 4});
    test::AddBill(db, {.kind = test::BillKind::Purchase, .code = u"JHD-JZ1", .date = ThisMonth(1),
                       .lines = {{.productId = cola, .count = 20, .price = 2}}});
    test::AddBill(db, {.kind = test::BillKind::Sale, .code = u"XSD-JZ1", .date = ThisMonth(3),
                       .lines = {{.productId = cola, .count = 5, .price = 3}, {.productId = chips, .count = 2, .price = 6}}});
    test::AddBill(db, {.kind = test::BillKind::Sale, .code = u"XSD-JZ2", .date = ThisMonth(5),
                       .lines = {{.productId = chips, .count = 1, .price = 6}}});
    // The old bill writers keep each product's stock with its ledger rows.
    ledger.Exec(u"UPDATE Products SET CurStock = InitStock + (SELECT SUM(s.InCount) - SUM(s.OutCount)"
                u" FROM Stocks s WHERE s.ProductID = Products.ProductID AND s.BillType <> '期初')");
    if (!keepWarehouse)
        ledger.Exec(u"DROP TABLE Warehouse");
    if (extra != nullptr)
        ledger.Exec(extra);
    db.close();
    fs::copy_file(ledger.path(), file, fs::copy_options::overwrite_existing);
}

QString Q(const fs::path& file)
{
    return QString::fromStdString(file.string());
}

// The path as the program's file dialog hands it over (backslashes).
CString Native(const fs::path& file)
{
    CString path = FromQString(Q(file));
    path.Replace(u'/', u'\\');
    return path;
}

// 浏览 picks the file, 导入 starts.
void BrowseAndImport(Driver& person, HWND page, const fs::path& file)
{
    person.Click(person.Item(page, U::IDC_BROWSE));
    ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("打开"), Q(file)));
    CString path;
    ASSERT_TRUE(person.WaitFor([&] {
        person.OnGui([&] {
            ::GetWindowTextW(::GetDlgItem(page, U::IDC_PATH), path.GetBuffer(1024), 1024);
            path.ReleaseBuffer();
        });
        return path == Native(file);
    })) << "the path field holds " << bills::Utf8(path) << ", not " << file;
    person.Click(person.Item(page, U::IDC_IMPORT));
}

// The store's bills and stock as the service has them.
std::string StoreFigures(Driver& person)
{
    std::string out;
    person.OnGui([&] {
        for (const char* sql : {"SELECT count(*) FROM products", "SELECT count(*) FROM sales", "SELECT count(*) FROM funds"}) {
            Json::Value reply;
            CMVGetJsonData().SelectSql(CString(platform::Utf8ToWide(sql).c_str()), reply);
            out += reply.toStyledString();
        }
    });
    return out;
}

TEST(OldLedgerImportScenario, TheOwnerImportsAQingheLedgerAfterTheRefusalsAndTheNextStartShowsIt)
{
    ScenarioHarness harness;
    const fs::path folder = fs::path(harness.Folder()) / "ledgers";
    fs::create_directories(folder);
    const fs::path golden = folder / "门市旧账.qor";
    const fs::path older = folder / "门市版.db";
    const fs::path industry = folder / "行业版.db";
    const fs::path text = folder / "说明.db";
    WriteLedger(golden, false);
    WriteLedger(older, true);
    WriteLedger(industry, false,
                u"CREATE TABLE ClthSKUBillItems (ID INTEGER); INSERT INTO ClthSKUBillItems VALUES (1)");
    std::ofstream(text) << "not a ledger\n";

    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CDlgSetCenter* centre = OpenCentre(person);
        ASSERT_NE(centre, nullptr);
        ASSERT_TRUE(ChooseItem(person, centre, setcenter::PAGE_OLD_LEDGER));
        HWND page = nullptr;
        person.OnGui([&] { page = centre->OldLedgerPage() != nullptr ? centre->OldLedgerPage()->GetSafeHwnd() : nullptr; });
        ASSERT_NE(page, nullptr);
        person.Shot(main, QStringLiteral("old-ledger-page"));
        const std::string before = StoreFigures(person);

        // The refusals: each box names its cause (the unreadable file by its path).
        const struct {
            fs::path file;
            CString text;
        } refusals[] = {
            {older, oldledger::kOlderEdition},
            {industry, oldledger::kIndustry},
        };
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(refusal.file.string());
            ASSERT_NO_FATAL_FAILURE(BrowseAndImport(person, page, refusal.file));
            HWND box = person.WaitMessageBox(refusal.text);
            ASSERT_NE(box, nullptr) << person.DescribeWindows();
            if (refusal.file == older)
                person.Shot(main, QStringLiteral("old-ledger-refused"), {box});
            person.AnswerMessageBox(box);
            ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(person.Item(page, U::IDC_IMPORT)); }));
        }
        ASSERT_NO_FATAL_FAILURE(BrowseAndImport(person, page, text));
        HWND box = person.WaitMessageBox(Native(text));
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(person.Item(page, U::IDC_IMPORT)); }));
        EXPECT_EQ(StoreFigures(person), before) << "a refusal changed the store";

        // The import: the bar and its label while it runs, then the box and the restart.
        ASSERT_NO_FATAL_FAILURE(BrowseAndImport(person, page, golden));
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(person.Item(page, U::IDC_PROGRESS)) != 0; }));
        EXPECT_TRUE(::IsWindowVisible(person.Item(page, U::IDC_PROGRESS_LABEL)));
        person.Shot(main, QStringLiteral("old-ledger-progress"));
        HWND done = person.WaitMessageBox(oldledger::kDone, 60000);
        ASSERT_NE(done, nullptr) << person.DescribeWindows();
        person.Shot(main, QStringLiteral("old-ledger-done"), {done});
        person.AnswerMessageBox(done);
        ASSERT_TRUE(person.WaitFor([&] { return !harness.ExitCodes().empty() || harness.CopiesStarted() > 0; }))
            << "the program did not restart";
    });
    EXPECT_GE(harness.CopiesStarted() + static_cast<int>(harness.ExitCodes().size()), 1);

    // The next start: 货品库存 (from the home page's base-data row) lists the old
    // stock, 销售单查询 the old bills.
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* products = products::OpenFromBaseData(person);
        ASSERT_NE(products, nullptr);
        // 40 opening + 20 bought − 5 sold; 10 − 2 − 1.
        const struct {
            const char16_t* name;
            double stock;
        } stock[] = {{u"旧账可乐", 55}, {u"旧账薯片", 7}};
        for (const auto& s : stock) {
            const long row = products::WaitRow(person, products, s.name);
            ASSERT_GT(row, 0) << "货品库存 does not list " << bills::Utf8(s.name);
            double shown = 0;
            person.OnGui([&] { shown = _wtof(CUtils::GetCellText(products->Grid(), CProdListDlg::COL_STOCK, row)); });
            EXPECT_NEAR(shown, s.stock, 1e-6) << bills::Utf8(s.name);
        }
        person.Shot(main, QStringLiteral("old-ledger-stock"));

        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单查询"); });
        for (const CString& code : {CString(u"XSD-JZ1"), CString(u"XSD-JZ2")}) {
            ASSERT_TRUE(person.WaitFor([&] {
                CBillListDlg* list = bills::BillPage() != nullptr ? bills::BillPage()->ListPage() : nullptr;
                if (!bills::Shown(list))
                    return false;
                const HWND grid = ::GetDlgItem(list->GetSafeHwnd(), CBillListDlg::IDC_GRID);
                for (long row = 1; grid != nullptr && row <= SSGetMaxRows(grid); ++row)
                    if (CUtils::GetCellText(grid, 2, row) == code)
                        return true;
                return false;
            })) << "销售单查询 does not list " << bills::Utf8(code);
        }
        person.Shot(main, QStringLiteral("old-ledger-bills"));
    });
}

} // namespace
} // namespace oxa::scenario
