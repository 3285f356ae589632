// The product list "货品库存" over a store of 100,000 products in 200 categories
// (Chinese names, codes, pinyin initials), written straight through msbd's store
// code once and cached in the build folder (bench/cache/); each run serves a copy.
//   build/release/bench/product_list_bench [--benchmark_filter=...]
// Floors: the bare exchanges of a page ("ptype.q", "product.cnt.q", "product.lmt.q")
// with their cells filled into a plain Qt model, and a plain QTableView scrolled by
// pages. The screen's measurements ("Screen") run the program's own list against the
// same store: opening it to its first page painted, its page load alone, "查找" by a
// name fragment, a code and pinyin initials with their next pages, and page-down steps.
#include "CachedStore.h"
#include "FixtureWords.h"
#include "GuiBenchRun.h"
#include "ModelFill.h"
#include "MsbdHarness.h"
#include "ProductListStore.h"
#include "ScreenRig.h"
#include "ScreenRun.h"
#include "products/ProdListGridControls.h"

#include "client/MVGetJsonData.h"
#include "products/ProdListDlg.h"

#include <platform/kits/Grid.h>

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using bench::Numbered;
using msbd::test::Obj;

constexpr int kProducts = 100000;
constexpr int kCategories = 200;
constexpr int kFirstCategory = 3; // after the root and "其他类别"
constexpr int kPage = 1000;
constexpr const char* kFields = "id,name,code,unit,unit2,ratio,pur_prc,sale_prc,trade_prc,ptype_name,cur_stock,"
                                "is_stop,has_pic,remark,local_path,folder_id,file_id,file_path";
// Changed whenever the fixture's contents change, so that a cached store of another make is made again.
constexpr const char* kFixtureMark = "product-list-bench 1";

struct Word {
    const char* name;
    const char* initials;
};
constexpr std::array<Word, 25> kWords = {{
    {"矿泉水", "KQS"}, {"绿茶", "LC"},    {"红茶", "HC"}, {"苏打饼干", "SDBG"}, {"洗衣液", "XYY"},
    {"抽纸", "CZ"},    {"牙膏", "YG"},    {"香皂", "XZ"}, {"方便面", "FBM"},    {"火腿肠", "HTC"},
    {"酸奶", "SN"},    {"纯牛奶", "CNN"}, {"可乐", "KL"}, {"橙汁", "CZ"},       {"薯片", "SP"},
    {"巧克力", "QKL"}, {"口香糖", "KXT"}, {"大米", "DM"}, {"食用油", "SYY"},    {"酱油", "JY"},
    {"陈醋", "CC"},    {"白糖", "BT"},    {"食盐", "SY"}, {"面粉", "MF"},       {"鸡蛋", "JD"},
}};
constexpr std::array<const char*, 10> kKinds = {"饮料", "零食", "日化", "粮油", "调味",
                                                "乳品", "冲调", "纸品", "冷冻", "文具"};

bool FillStore(msbd::Database& db)
{
    msbd::Statement type = db.Prepare("INSERT INTO ptypes(id, pid, name, pinyin) VALUES(?, 1, ?, ?)");
    bool ok = true;
    for (int c = 0; ok && c < kCategories; ++c) {
        type.Reset();
        ok = type.BindAll(kFirstCategory + c, Numbered(kKinds[c % kKinds.size()], c + 1, 3), Numbered("LB", c + 1, 3))
                 .Run();
    }
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, unit2, ratio, ptype_id, pur_prc, sale_prc, trade_prc,"
        " cur_stock) VALUES(?, ?, ?, ?, '个', '箱', 12, ?, ?, ?, ?, ?)");
    for (int p = 1; ok && p <= kProducts; ++p) {
        const Word& word = kWords[p % kWords.size()];
        const double price = 2.0 + p % 50 * 0.5;
        product.Reset();
        ok = product
                 .BindAll(p, Numbered(std::string(word.name) + " ", p, 6), Numbered("P", p, 6),
                          Numbered(word.initials, p, 6), kFirstCategory + p % kCategories, price * 0.6, price,
                          price * 0.9, static_cast<double>(p % 7 == 0 ? 0 : p % 300))
                 .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store, bench::ProductListStoreSpec(), "msbd-product-list-bench");
}

} // namespace

bench::CachedStoreSpec bench::ProductListStoreSpec()
{
    return {PRODUCT_LIST_BENCH_CACHE, "product-list-bench.db", kFixtureMark, FillStore};
}

namespace {

struct Search {
    const char* label;
    const char16_t* text;
    const char* utf8;
};
constexpr std::array<Search, 4> kSearches = {{
    {"all", u"", ""},
    {"name", u"绿茶", "绿茶"},
    {"code", u"P01", "P01"},
    {"pinyin", u"SDBG", "SDBG"},
}};

// Floor of one page: the three exchanges of a load and the model fill; the rows shown.
int PageFloor(benchmark::State& state, bench::ServedStore& store, const char* text, int page, QStandardItemModel& model)
{
    msbd::test::MsbdHarness& service = store.Service();
    const Json::Value types = service.Call("ptype.q", Obj({{"flds", "id,pid,name"}}));
    const Json::Value count = service.Call("product.cnt.q", Obj({{"ptype_id", 1}, {"strcmp", text}}));
    const Json::Value rows = service.Call("product.lmt.q", Obj({{"ptype_id", 1},
                                                                {"strcmp", text},
                                                                {"lmt_num", kPage},
                                                                {"ofs_num", (page - 1) * kPage},
                                                                {"flds", kFields}}));
    if (types["rst"].asInt() != 1 || count["rst"].asInt() != 1 || rows["rst"].asInt() != 1) {
        state.SkipWithError("an exchange failed");
        return -1;
    }
    bench::FillModel(model, rows, (page - 1) * kPage);
    return model.rowCount();
}

// Floor: "货品库存" opened (arg 0) or a search (arg 1..3), page 1 or 2.
void BM_PageFloor(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    const Search& search = kSearches[static_cast<size_t>(state.range(0))];
    const int page = static_cast<int>(state.range(1));
    int rows = 0;
    for (auto _ : state) {
        if (!store)
            break;
        QStandardItemModel model;
        rows = PageFloor(state, *store, search.utf8, page, model);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(search.label) + " page " + std::to_string(page));
    state.counters["rows"] = rows;
}
BENCHMARK(BM_PageFloor)
    ->ArgsProduct({{0, 1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// ---- Screen: the program's product list on the same store ----
class ProdListScreen : public CProdListDlg {
  public:
    using CProdListDlg::OnFind;
    using CProdListDlg::OnNextPage;
};

// The screen as the dispatcher makes it, with its first page (the frame loads it; else the load here).
std::unique_ptr<ProdListScreen> OpenScreen(bench::ScreenRig& rig)
{
    auto screen = std::make_unique<ProdListScreen>();
    if (!screen->Create(CProdListDlg::IDD, rig.Host()))
        return nullptr;
    screen->MoveWindow(0, 0, 1100, 620);
    screen->ShowWindow(SW_SHOW);
    oxa::test::EnsureProdListGridControls(*screen);
    if (screen->m_nLoadedRows == 0)
        screen->OnFind();
    screen->UpdateWindow();
    return screen;
}

HWND ScreenGrid(ProdListScreen& screen)
{
    return ::GetDlgItem(screen.GetSafeHwnd(), CProdListDlg::IDC_GRID);
}

// Screen: "货品库存" made until its first page of 1000 rows is painted (floor: BM_PageFloor/0/1).
void BM_ScreenOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    long rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        std::unique_ptr<ProdListScreen> screen = OpenScreen(*run.rig);
        if (!screen) {
            state.SkipWithError("the screen did not open");
            break;
        }
        state.PauseTiming();
        rows = screen->m_nLoadedRows - 1;
        screen->DestroyWindow();
        state.ResumeTiming();
    }
    if (run.Ready() && rows != kPage)
        state.SkipWithError("the first page did not hold 1000 rows");
}
BENCHMARK(BM_ScreenOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the grid part's load of page 1 alone, painted (floor: BM_PageFloor/0/1).
void BM_ScreenLoadPage(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<ProdListScreen> screen = run.Ready() ? OpenScreen(*run.rig) : nullptr;
    for (auto _ : state) {
        if (!screen)
            break;
        screen->m_nCurPage = 1;
        screen->LoadProductPage(u"全部类别");
        ::UpdateWindow(ScreenGrid(*screen));
    }
    if (screen) {
        state.counters["rows"] = static_cast<double>(screen->m_nLoadedRows - 1);
        screen->DestroyWindow();
    }
}
BENCHMARK(BM_ScreenLoadPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: "查找" (arg 1 page 1) or then the next page (arg 2) for a search (floor: BM_PageFloor/search/page).
void BM_ScreenFind(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    const Search& search = kSearches[static_cast<size_t>(state.range(0))];
    const bool next = state.range(1) == 2;
    std::unique_ptr<ProdListScreen> screen = run.Ready() ? OpenScreen(*run.rig) : nullptr;
    if (screen)
        screen->SetDlgItemText(CProdListDlg::IDC_SEARCH, search.text);
    for (auto _ : state) {
        if (!screen)
            break;
        if (next) {
            state.PauseTiming();
            screen->OnFind();
            state.ResumeTiming();
            screen->OnNextPage();
        } else {
            screen->OnFind();
        }
        ::UpdateWindow(ScreenGrid(*screen));
    }
    state.SetLabel(std::string(search.label) + (next ? " next page" : " page 1"));
    if (screen) {
        state.counters["rows"] = static_cast<double>(screen->m_nLoadedRows - 1);
        screen->DestroyWindow();
    }
}
BENCHMARK(BM_ScreenFind)
    ->ArgsProduct({{1, 2, 3}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// The client road alone: the load's three exchanges through the program's own client, no grid
// (what the screen's load costs beyond it is the grid's fill and paint).
void BM_ClientExchanges(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    Json::ArrayIndex rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        CMVGetJsonData client;
        Json::Value types, count, page;
        if (!client.QueryProductTypes(u"id,pid,name", types) || !client.CountProducts(0, u"", count) ||
            !client.QueryProductsPaged(0, u"", kPage, 0, CMVGetJsonData::FromJsonString(kFields), page)) {
            state.SkipWithError("an exchange failed");
            break;
        }
        rows = page["rows"].size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ClientExchanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: one page-down step in the loaded page, repainted; from the end it starts at the top again.
void BM_ScreenPageDown(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<ProdListScreen> screen = run.Ready() ? OpenScreen(*run.rig) : nullptr;
    const HWND grid = screen ? ScreenGrid(*screen) : nullptr;
    if (grid) {
        ::SetFocus(grid);
        SSSetActiveCell(grid, 1, 1);
        ::UpdateWindow(grid);
    }
    for (auto _ : state) {
        if (!grid)
            break;
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        if (row >= SSGetMaxRows(grid)) {
            state.PauseTiming();
            SSSetActiveCell(grid, 1, 1);
            ::UpdateWindow(grid);
            state.ResumeTiming();
        }
        ::SendMessage(grid, WM_KEYDOWN, VK_NEXT, 0);
        ::UpdateWindow(grid);
    }
    if (screen)
        screen->DestroyWindow();
}
BENCHMARK(BM_ScreenPageDown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

// Floor of the page-down step: a plain QTableView over the same cells, the same size, one page scrolled and repainted.
void BM_TableViewPageDown(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    QStandardItemModel model;
    if (!store || PageFloor(state, *store, "", 1, model) != kPage)
        return;
    QTableView view;
    view.setModel(&model);
    view.resize(950, 530);
    view.verticalHeader()->setDefaultSectionSize(23);
    view.show();
    QApplication::processEvents();
    QScrollBar* bar = view.verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() >= bar->maximum()) {
            state.PauseTiming();
            bar->setValue(0);
            view.viewport()->repaint();
            state.ResumeTiming();
        }
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        view.viewport()->repaint();
    }
}
BENCHMARK(BM_TableViewPageDown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
