// The product list's import (导入) of a workbook of 1,000 rows, half of them new
// products and half existing ones, into a copy of the 100,000-product store of
// its own for each measurement (the import writes; the other measurements keep
// theirs as made).
// Floor: the same "product.i" and "product.u" through the program's client, one
// a row, with the texts the import sends. The screen's measurement adds reading
// the workbook, the category and product tables, the unit checks, the summary
// and the tree and grid read again.
#include "CachedStore.h"
#include "ProductListStore.h"
#include "ScreenRig.h"
#include "products/ProdListGridControls.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "products/ProdListDlg.h"

#include <platform/Paths.h>
#include <platform/kits/SheetWriter.h>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr int kExisting = kRows / 2;
constexpr int kExistingFrom = 40000; // the existing products are taken from the middle of the list

int g_batch = 0; // new names differ from batch to batch

// One row as the import sends it (numbers already at two decimals).
struct ImportRow {
    int id = 0; // an existing product's, 0 for a new one
    int hasPic = 0;
    int typeId = 0;
    CString code, name, category;
};

struct ImportRun {
    // Each measurement imports into a fresh copy of the store, ended with the run.
    explicit ImportRun(benchmark::State& state)
        : store(std::make_unique<bench::ServedStore>(bench::ProductListStoreSpec(), "msbd-product-import-bench"))
    {
        if (!store->Error().empty()) {
            state.SkipWithError(store->Error().c_str());
            return;
        }
        rig = std::make_unique<bench::ScreenRig>(store->Service().Port());
        if (!rig->Ready()) {
            state.SkipWithError("the program did not sign in");
            return;
        }
        Json::Value reply;
        if (!CMVGetJsonData().QueryProductsPaged(0, u"", kExisting, kExistingFrom,
                                                 u"id,name,code,ptype_name,has_pic,ptype_id", reply) ||
            ReplyRows(reply).size() != static_cast<Json::ArrayIndex>(kExisting)) {
            state.SkipWithError("the existing products could not be read");
            return;
        }
        for (const Json::Value& row : ReplyRows(reply))
            existing.push_back({JsonInt(RowCell(row, 0)), JsonInt(RowCell(row, 4)), JsonInt(RowCell(row, 5)),
                                JsonText(RowCell(row, 2)), JsonText(RowCell(row, 1)), JsonText(RowCell(row, 3))});
        ready = true;
    }

    // The next batch: the existing rows, then as many new ones under their categories.
    std::vector<ImportRow> NextBatch()
    {
        const int batch = ++g_batch;
        std::vector<ImportRow> rows = existing;
        for (int i = 0; i < kExisting; ++i) {
            ImportRow row;
            row.code.Format(u"IMP%03d%04d", batch, i);
            row.name.Format(u"导入新品 %03d-%04d", batch, i);
            row.category = existing[static_cast<size_t>(i)].category;
            row.typeId = existing[static_cast<size_t>(i)].typeId;
            rows.push_back(row);
        }
        return rows;
    }

    std::unique_ptr<bench::ServedStore> store;
    std::unique_ptr<bench::ScreenRig> rig; // after the store: it goes first
    std::vector<ImportRow> existing;
    bool ready = false;
};

double PriceOf(int i)
{
    return 2.0 + i % 40 * 0.25;
}

std::filesystem::path WorkbookPath()
{
    return std::filesystem::temp_directory_path() / ("product-import-bench-" + std::to_string(::getpid()) + ".xlsx");
}

bool WriteWorkbook(const std::vector<ImportRow>& rows, const std::filesystem::path& path)
{
    platform::kits::SheetWriter sheet;
    const char16_t* titles[] = {u"货品代码",      u"品名规格(必填)", u"货品类别", u"主计量单位", u"辅助单位",
                                u"换算率(辅/主)", u"库存数量",       u"期初成本", u"进货价",     u"零售价",
                                u"批发价",        u"最高库存",       u"最低库存", u"备注"};
    for (int c = 0; c < 14; ++c)
        sheet.SetText(0, c, titles[c]);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const ImportRow& row = rows[static_cast<size_t>(i)];
        const int r = i + 1;
        const double price = PriceOf(i);
        sheet.SetText(r, 0, row.code.str());
        sheet.SetText(r, 1, row.name.str());
        sheet.SetText(r, 2, row.category.str());
        sheet.SetText(r, 3, u"个");
        sheet.SetText(r, 4, u"箱");
        sheet.SetNumber(r, 5, 12, 0);
        sheet.SetNumber(r, 6, i % 300, 0);
        sheet.SetNumber(r, 7, price * 0.6, 2);
        sheet.SetNumber(r, 8, price * 0.6, 2);
        sheet.SetNumber(r, 9, price, 2);
        sheet.SetNumber(r, 10, price * 0.9, 2);
        sheet.SetNumber(r, 11, 1000, 0);
        sheet.SetNumber(r, 12, 5, 0);
        sheet.SetText(r, 13, u"导入");
    }
    return sheet.Save(platform::FromNativePath(path.string()));
}

CString Fixed(double value)
{
    CString text;
    text.Format(u"%.2f", value);
    return text;
}

class ImportScreen : public CProdListDlg {};

// Screen: 导入 of the workbook once chosen, to the tree and first page read again (floor: BM_ProductImportFloor).
void BM_ScreenProductImport(benchmark::State& state)
{
    ImportRun run(state);
    std::unique_ptr<ImportScreen> screen;
    if (run.ready) {
        screen = std::make_unique<ImportScreen>();
        if (!screen->Create(CProdListDlg::IDD, run.rig->Host())) {
            state.SkipWithError("the screen did not open");
            screen.reset();
        } else {
            screen->MoveWindow(0, 0, 1100, 620);
            screen->ShowWindow(SW_SHOW);
            oxa::test::EnsureProdListGridControls(*screen);
        }
    }
    const std::filesystem::path path = WorkbookPath();
    std::string summary;
    for (auto _ : state) {
        if (!screen)
            break;
        state.PauseTiming();
        const bool written = WriteWorkbook(run.NextBatch(), path);
        oxa::test::ClientHarness::TakeBoxes();
        state.ResumeTiming();
        if (!written) {
            state.SkipWithError("the workbook was not written");
            break;
        }
        screen->ImportProductsFrom(platform::FromNativePath(path.string()));
        ::UpdateWindow(::GetDlgItem(screen->GetSafeHwnd(), CProdListDlg::IDC_GRID));
        state.PauseTiming();
        const std::vector<oxa::test::ShownBox> boxes = oxa::test::ClientHarness::TakeBoxes();
        summary = boxes.empty() ? std::string() : platform::WideToUtf8(boxes.front().text.str());
        state.ResumeTiming();
        if (summary.find("500条增加，500条更新！") == std::string::npos) {
            state.SkipWithError(("the import did not take every row: " + summary).c_str());
            break;
        }
    }
    state.counters["rows"] = kRows;
    if (screen)
        screen->DestroyWindow();
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}
BENCHMARK(BM_ScreenProductImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Floor: the rows' "product.i" and "product.u" ("$flag" 1) through the client, nothing else.
void BM_ProductImportFloor(benchmark::State& state)
{
    ImportRun run(state);
    for (auto _ : state) {
        if (!run.ready)
            break;
        state.PauseTiming();
        const std::vector<ImportRow> rows = run.NextBatch();
        state.ResumeTiming();
        CMVGetJsonData client;
        int failed = 0;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            const ImportRow& row = rows[static_cast<size_t>(i)];
            const double price = PriceOf(i);
            const CString stock = Fixed(i % 300), cost = Fixed(price * 0.6), sale = Fixed(price),
                          trade = Fixed(price * 0.9);
            Json::Value reply;
            const BOOL ok = row.id > 0
                                ? client.UpdateProduct(row.id, row.name, row.code, u"", u"个", u"箱", u"12.00000000",
                                                       row.typeId, cost, sale, trade, stock, u"5.00000000",
                                                       u"1000.00000000", u"导入", cost, row.hasPic, 1, reply)
                                : client.AddProduct(row.name, row.code, u"", u"个", u"箱", u"12.00000000", row.typeId,
                                                    cost, sale, trade, stock, u"5.00000000", u"1000.00000000", u"导入",
                                                    cost, 0, nullptr, 1, reply);
            failed += ok ? 0 : 1;
        }
        if (failed > 0) {
            state.SkipWithError("a write failed");
            break;
        }
    }
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_ProductImportFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace
