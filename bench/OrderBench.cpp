// The order list over a store of 100,000 sale orders with 300,000 lines over two
// years (OrderListStore.h, cached in bench/cache/; each run serves a copy).
//   build/release/bench/order_bench [--benchmark_filter=...]
// Floor: the bare "sorder.q" over the whole span with its cells filled into a plain
// Qt model. The screen: the order list's 查询 over the same span to the painted list.
// Where the time goes: the same exchange through the program's client, no grid.
// Aim: the list within twice its floor and under 500 ms. The entry screen's
// measurements are in OrderScreenBench.cpp.
#include "CachedStore.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "OrderListStore.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "orders/OrderBillListDlg.h"

#include <platform/kits/Grid.h>
#include <platform/ui/DateTimePicker.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kListGrid = 2118;
constexpr int kFromPicker = 2113;
constexpr int kToPicker = 2115;
constexpr int kQueryButton = 2116;
constexpr int kIdColumn = 9;

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store, bench::OrderListStoreSpec(), "msbd-order-bench");
}

// Floor: "sorder.q" over the whole span, every state, no search, and its fill.
void BM_OrderListFloor100k(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    const int rows = bench::TimeFloor(
        state, store,
        [](msbd::test::MsbdHarness& service) {
            return service.Call(
                "sorder.q", Obj({{"from_on", bench::kOrderSpanFrom}, {"to_on", bench::kOrderSpanTo}, {"strcmp", ""}}));
        },
        "sorder.q failed");
    if (store && rows != bench::kOrders)
        state.SkipWithError("the reply did not hold every order");
}
BENCHMARK(BM_OrderListFloor100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The bare floor: the SQL of "sorder.q" over the whole span run by SQLite straight on the served store.
void BM_OrderListSqlFloor100k(benchmark::State& state)
{
    bench::TimeSqlFloor(
        state, TheStore(state),
        "SELECT o.id AS id, o.opt_on AS opt_on, o.code AS code, o.state AS state,"
        " ifnull(c.name, '') AS company_name, o.bill_amt AS bill_amt, o.pay_amt AS pay_amt, o.remark AS remark,"
        " o.company_id AS company_id, o.acct_id AS acct_id, ifnull(a.name, '') AS acct_name"
        " FROM sorders o LEFT JOIN companies c ON c.id = o.company_id LEFT JOIN accts a ON a.id = o.acct_id"
        " WHERE o.is_del = 0 AND o.opt_on >= ?1 AND o.opt_on <= ?2 ORDER BY o.opt_on DESC, o.id DESC",
        [](msbd::Statement& st) { st.BindAll(std::string(bench::kOrderSpanFrom), std::string(bench::kOrderSpanTo)); });
}
BENCHMARK(BM_OrderListSqlFloor100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The service's part alone: "sorder.q" for one month of a customer's search (the list's usual
// narrow query), against the whole span above.
void BM_OrderListFloorSearch(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    Json::ArrayIndex rows = 0;
    for (auto _ : state) {
        if (!store)
            break;
        const Json::Value reply = store->Service().Call(
            "sorder.q", Obj({{"from_on", "2025-06-01"}, {"to_on", "2025-06-30"}, {"strcmp", "杭州便利店"}}));
        if (reply["rst"].asInt() != 1) {
            state.SkipWithError("sorder.q failed");
            break;
        }
        rows = reply["rows"].size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OrderListFloorSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The client road alone: the whole span's exchange through the program's own client, no grid.
void BM_OrderListClient100k(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    Json::ArrayIndex rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        Json::Value reply;
        if (!CMVGetJsonData().QuerySaleOrders(u"2024-01-01", u"2025-12-31", u"", 3, reply)) {
            state.SkipWithError("the exchange failed");
            break;
        }
        rows = reply["rows"].size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_OrderListClient100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void SetPicker(HWND list, int id, WORD year, WORD month, WORD day)
{
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    DateTime_SetSystemtime(::GetDlgItem(list, id), GDT_VALID, &st);
}

long ListedOrders(HWND grid)
{
    long rows = 0;
    const long last = SSGetMaxRows(grid);
    for (long r = 1; r <= last; ++r) {
        if (CUtils::GetCellText(grid, kIdColumn, r).IsEmpty())
            break;
        ++rows;
    }
    return rows;
}

// Screen: the list made as the page makes it, the pickers over the whole span, then 查询
// (the query with its grids refilled and the first order's lines) until the list is painted.
void BM_OrderListQuery100k(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    bench::ScreenRun run(state, store);
    std::unique_ptr<COrderBillListDlg> list;
    if (run.Ready()) {
        list = std::make_unique<COrderBillListDlg>();
        list->m_strBillType = u"销售";
        if (!list->Create(COrderBillListDlg::IDD, run.rig->Host()))
            list.reset();
    }
    if (run.Ready() && !list)
        state.SkipWithError("the order list did not open");
    HWND grid = nullptr;
    if (list) {
        list->MoveWindow(0, 0, 1100, 620);
        list->ShowWindow(SW_SHOW);
        list->UpdateWindow();
        SetPicker(list->GetSafeHwnd(), kFromPicker, 2024, 1, 1);
        SetPicker(list->GetSafeHwnd(), kToPicker, 2025, 12, 31);
        grid = ::GetDlgItem(list->GetSafeHwnd(), kListGrid);
    }
    for (auto _ : state) {
        if (!list)
            break;
        HWND button = ::GetDlgItem(list->GetSafeHwnd(), kQueryButton);
        list->SendMessage(WM_COMMAND, MAKEWPARAM(kQueryButton, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        list->UpdateWindow();
        ::UpdateWindow(grid);
    }
    if (list) {
        const long rows = ListedOrders(grid);
        state.counters["rows"] = static_cast<double>(rows);
        if (rows != bench::kOrders)
            state.SkipWithError("the list did not hold every order");
        list->DestroyWindow();
    }
}
BENCHMARK(BM_OrderListQuery100k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
