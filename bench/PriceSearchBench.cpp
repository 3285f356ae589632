// The price search page "报价" over the product list's store of 100,000 products
// (a copy of its own, read only): 查价格 with a name fragment and with no text to
// the first page painted, and the next page. Floor: the bare "query.product.prc"
// with the text for the page's rows (the exchange the page makes), those rows
// filled into a plain Qt model. For reference, the same command answering every
// match (what the page would cost if it fetched the whole list each time). Last,
// the page asked for on the demo store through the main window's 查价格 to its
// first paint. Aims: a screen within twice its floor and under 500 ms; the demo
// page under 150 ms.
#include "CachedStore.h"
#include "ModelFill.h"
#include "PageFirstPaint.h"
#include "ProductListStore.h"
#include "ScenarioHarness.h"
#include "ScreenRig.h"

#include "products/PriceSearchDlg.h"
#include "products/PriceSearchRules.h"
#include "shell/MVMainDlg.h"

#include "HostAccess.h"
#include <platform/GuiThread.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

// The page's size in the benches: (620 - 98) / 24 = 21 rows a page.
constexpr int kPageWidth = 1100;
constexpr int kPageHeight = 620;

struct Text {
    const char* label;
    const char16_t* text;
    const char* utf8;
};
constexpr std::array<Text, 2> kTexts = {{
    {"all", u"", ""},
    {"name", u"绿茶", "绿茶"},
}};

std::unique_ptr<bench::ServedStore> g_priceStore;

bench::ServedStore* PriceStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_priceStore, bench::ProductListStoreSpec(), "msbd-price-search-bench");
}

// The bare exchange and the model fill; bWhole asks for every match, else the page's rows alone.
void PriceFloor(benchmark::State& state, bool bWhole)
{
    bench::ServedStore* store = PriceStore(state);
    const Text& text = kTexts[static_cast<size_t>(state.range(0))];
    const int page = static_cast<int>(state.range(1));
    const int rows = pricesearch::RowsPerPage(kPageHeight);
    Json::ArrayIndex received = 0;
    for (auto _ : state) {
        if (!store)
            break;
        Json::Value ask = text.utf8[0] != '\0' ? Obj({{"strcmp", text.utf8}}) : Json::Value(Json::objectValue);
        if (!bWhole) {
            ask["ofs_num"] = (page - 1) * rows;
            ask["lmt_num"] = rows;
        }
        const Json::Value reply = store->Service().Call("query.product.prc", ask);
        if (reply["rst"].asInt() != 1) {
            state.SkipWithError("query.product.prc failed");
            break;
        }
        received = reply["rows"].size();
        Json::Value shown;
        shown["flds"] = reply["flds"];
        shown["rows"] = Json::Value(Json::arrayValue);
        const Json::ArrayIndex first = bWhole ? static_cast<Json::ArrayIndex>((page - 1) * rows) : 0;
        for (Json::ArrayIndex r = first; r < received && r < first + static_cast<Json::ArrayIndex>(rows); ++r)
            shown["rows"].append(reply["rows"][r]);
        QStandardItemModel model;
        bench::FillModel(model, shown, (page - 1) * rows);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::string(text.label) + " page " + std::to_string(page));
    state.counters["rows"] = received;
}

// Floor: the page's rows of "query.product.prc" with the text (arg 0 none, 1 a name fragment), page 1 or 2.
void BM_PriceSearchFloor(benchmark::State& state)
{
    PriceFloor(state, false);
}
BENCHMARK(BM_PriceSearchFloor)
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(10);

// Reference: every match answered, the page's rows of them filled.
void BM_PriceSearchWholeReply(benchmark::State& state)
{
    PriceFloor(state, true);
}
BENCHMARK(BM_PriceSearchWholeReply)
    ->ArgsProduct({{0, 1}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

struct PriceRun {
    explicit PriceRun(benchmark::State& state)
    {
        store = PriceStore(state);
        if (!store)
            return;
        rig = std::make_unique<bench::ScreenRig>(store->Service().Port());
        if (!rig->Ready()) {
            state.SkipWithError("the program did not sign in");
            return;
        }
        page = std::make_unique<CPriceSearchDlg>();
        if (!page->Create(CPriceSearchDlg::IDD, rig->Host())) {
            page.reset();
            state.SkipWithError("the page did not open");
            return;
        }
        page->MoveWindow(0, 0, kPageWidth, kPageHeight);
        page->ShowWindow(SW_SHOW);
        page->UpdateWindow();
    }
    ~PriceRun()
    {
        if (page && page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
    }
    void Search(const char16_t* text)
    {
        page->m_strSearch = text;
        page->SearchText();
        page->UpdateWindow();
    }
    bench::ServedStore* store = nullptr;
    std::unique_ptr<bench::ScreenRig> rig;
    std::unique_ptr<CPriceSearchDlg> page;
};

// Screen: 查价格 (the page's search) to its first page painted (floor: BM_PriceSearchFloor/text/1).
void BM_ScreenPriceSearch(benchmark::State& state)
{
    PriceRun run(state);
    const Text& text = kTexts[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        if (!run.page)
            break;
        run.Search(text.text);
    }
    state.SetLabel(text.label);
    if (run.page)
        state.counters["rows"] = run.page->m_nTotal;
}
BENCHMARK(BM_ScreenPriceSearch)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: page button "2" after a search, painted (floor: BM_PriceSearchFloor/text/2).
void BM_ScreenPriceSearchNextPage(benchmark::State& state)
{
    PriceRun run(state);
    const Text& text = kTexts[static_cast<size_t>(state.range(0))];
    for (auto _ : state) {
        if (!run.page)
            break;
        state.PauseTiming();
        run.Search(text.text);
        state.ResumeTiming();
        run.page->SendMessage(WM_COMMAND, MAKEWPARAM(CPriceSearchDlg::kPageButtonIds[1], BN_CLICKED), 0);
        run.page->UpdateWindow();
    }
    state.SetLabel(text.label);
    if (run.page && run.page->m_paging.current != 2)
        state.SkipWithError("the second page did not open");
}
BENCHMARK(BM_ScreenPriceSearchNextPage)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// ---- the demo store: 查价格 in the main window to the page's first paint ----

void BM_ScreenPriceSearchOpen(benchmark::State& state)
{
    bench::TimeFirstPaint(
        state,
        {[] {
             CWnd* page =
                 g_pMainDlg != nullptr ? MainWindow()->m_tabCtrl.FindPage(CPriceSearchDlg::kTabTitle) : nullptr;
             return page != nullptr ? page->GetSafeHwnd() : nullptr;
         },
         [](HWND main) { ::SendMessageW(main, WM_COMMAND, MAKEWPARAM(CMVMainDlg::IDC_PRICE_SEARCH, BN_CLICKED), 0); },
         [] { bench::ClosePage(CPriceSearchDlg::kTabTitle); },
         [](HWND main) { ::SetDlgItemTextW(main, CMVMainDlg::IDC_SEARCH_EDIT, u"矿泉水"); }},
        "the page was never painted");
}
BENCHMARK(BM_ScreenPriceSearchOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
