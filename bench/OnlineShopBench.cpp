// The online shop's lists over a store of 10,000 mirrored items (half linked to a
// local product) and 1,000 paid orders waiting to be shipped, three lines each,
// written straight through msbd's store code once and cached in the build folder
// (bench/cache/); each run serves a copy.
//   build/release/bench/online_shop_bench [--benchmark_filter=...]
// Items: the items page's list reloaded from the mirror until its grid is painted,
// against its floor, the bare "sele_sql" of the list with a plain Qt model fill.
// Orders: the orders page's list with the goods text of every order until its grid
// is painted, against the bare "sele_sql" of the orders and of their lines with a
// plain fill. Aim: each within twice its floor and under 500 ms.
#include "CachedStore.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "onlineshop/ItemRules.h"
#include "onlineshop/OrderRules.h"
#include "onlineshop/TBOrderDlg.h"
#include "onlineshop/TBProdDlg.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kItems = 10000;
constexpr int kOrders = 1000;
constexpr int kLinesPerOrder = 3;
// Change this together with the fill, the counts above included, so that a cached store with the
// former contents is made again.
constexpr const char* kFixtureMark = "online-shop-bench 1";

// Stops at the first failed insert, as ok guards every loop, and returns false then. Each prepared
// statement is reset before it is bound again, because SQLite refuses new bindings on a statement
// that has been stepped and not reset.
bool FillStore(msbd::Database& db)
{
    bool ok = true;
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, ptype_id, is_del) VALUES(?, ?, ?, ?, '件', 1, 0)");
    msbd::Statement item = db.Prepare(
        "INSERT INTO net_tbprod(num_iid, title, price, outer_id, sku_id, sku_outer_id, last_update) VALUES(?, ?, ?, ?, ?,"
        " ?, '2024-05-01 10:00:00')");
    msbd::Statement link = db.Prepare("INSERT INTO net_tbprodtlx(num_iid, product_id, sku_id) VALUES(?, ?, ?)");
    for (int i = 0; ok && i < kItems; ++i) {
        // Items come in pairs under one num_iid: i = 0 and 1 share 600000000, where the even row
        // has no SKU and no price and the odd one carries SKU 900001 and the price 59.00.
        const std::string numIid = std::to_string(600000000 + i / 2);
        const std::string sku = i % 2 == 0 ? std::string() : std::to_string(900000 + i);
        const std::string code = "TB" + std::to_string(10000 + i);
        const std::string title = "网店宝贝 " + std::to_string(i) + (sku.empty() ? "" : " 颜色:红");
        item.Reset();
        ok = item.BindAll(numIid, title, sku.empty() ? std::string() : "59.00", code, sku, code).Run();
        // Even rows get a local product and a link to it, 5,000 in all: i = 2, with num_iid
        // 600000001, is tied to product 1002.
        if (ok && i % 2 == 0) {
            product.Reset();
            link.Reset();
            ok = product.BindAll(1000 + i, "本店货品 " + std::to_string(i), code, "bdhp").Run() &&
                 link.BindAll(numIid, 1000 + i, sku).Run();
        }
    }
    msbd::Statement order = db.Prepare(
        "INSERT INTO net_tbbillmain(tid, buyer_nick, receiver_name, receiver_mobile, receiver_state, receiver_city,"
        " receiver_district, receiver_address, payment, status, buyer_message, local_status) VALUES(?, ?, '收货人',"
        " '13600000000', '广东省', '深圳市', '南山区', '科技园 8 号', '90.00', 'WAIT_SELLER_SEND_GOODS', '请尽快发货', '0')");
    msbd::Statement line = db.Prepare(
        "INSERT INTO net_tbbillitem(oid, tid, num_iid, title, price, num, total_fee, payment, status) VALUES(?, ?, ?, ?,"
        " '30.00', '1', '30.00', '30.00', 'WAIT_SELLER_SEND_GOODS')");
    for (int o = 0; ok && o < kOrders; ++o) {
        const std::string tid = std::to_string(3300000000000000LL + o);
        order.Reset();
        ok = order.BindAll(tid, "买家" + std::to_string(o)).Run();
        for (int l = 0; ok && l < kLinesPerOrder; ++l) {
            line.Reset();
            // The oid is the order's tid with the line index appended, unique because every tid
            // has 16 digits. The num_iids 600000000 to 600000002 exist among the items, and three
            // lines at 30.00 make up the 90.00 of the order row.
            ok = line.BindAll(tid + std::to_string(l), tid, std::to_string(600000000 + l), "宝贝 " + std::to_string(l))
                     .Run();
        }
    }
    return ok;
}

// Shared by the four benchmarks: TheStore passes it to KeptStore by reference, and main hands over
// a callback that resets it, so that its release need not wait for static destruction.
std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(
        state, g_store, bench::CachedStoreSpec{ONLINE_SHOP_BENCH_CACHE, "online-shop-bench.db", kFixtureMark, FillStore},
        "msbd-online-shop-bench");
}

std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

void BM_TBItemsReloadFloor(benchmark::State& state)
{
    const std::string sql = Utf8(tbitem::ListSql(CString()));
    // The SQL comes from the shop's own ListSql, so the floor follows changes to that query. The
    // lambda borrows the local sql, so TimeFloor must not keep it after returning.
    bench::TimeFloor(
        state, TheStore(state),
        [&sql](msbd::test::MsbdHarness& service) { return service.Call("sele_sql", Obj({{"sql", sql}})); },
        "the list query failed");
}
// Wall time is reported because the CPU time of the benchmark thread would leave out the time
// spent waiting for the service.
BENCHMARK(BM_TBItemsReloadFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TBItemsReload(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    auto page = std::make_unique<CTBProdDlg>(nullptr);
    if (!page->Create(CTBProdDlg::IDD, run.rig->Host())) {
        state.SkipWithError("the page did not open");
        return;
    }
    page->MoveWindow(0, 0, 1000, 600, TRUE);
    page->ShowWindow(SW_SHOW);
    long rows = 0;
    for (auto _ : state) {
        // UpdateWindow follows the load because it paints the invalid area at once; otherwise the
        // painting could fall outside the timed iteration.
        page->LoadProdList();
        ::UpdateWindow(page->Grid());
        rows = SSGetMaxRows(page->Grid());
    }
    // Two of the grid's rows are not counted as items, so 10,002 rows report as 10,000; a
    // different count fails the run.
    state.counters["rows"] = static_cast<double>(rows - 2);
    if (rows - 2 != kItems)
        state.SkipWithError("the grid did not hold every row");
    // The window goes while its page object and the host held by run still exist.
    page->DestroyWindow();
}
BENCHMARK(BM_TBItemsReload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TBOrdersLoadFloor(benchmark::State& state)
{
    const std::string orders = Utf8(tborder::QueryOrdersSql(CString()));
    bench::TimeFloor(
        state, TheStore(state),
        [&orders](msbd::test::MsbdHarness& service) {
            Json::Value reply = service.Call("sele_sql", Obj({{"sql", orders}}));
            const Json::Value lines = service.Call(
                "sele_sql", Obj({{"sql", "SELECT tid, title, num FROM net_tbbillitem WHERE tid IN (SELECT tid FROM"
                                         " net_tbbillmain WHERE status='WAIT_SELLER_SEND_GOODS') ORDER BY rowid"}}));
            // A failure of either query must reach TimeFloor: a failed lines reply is returned
            // itself, and otherwise the orders' reply goes back with its own rst.
            return lines["rst"].asInt() == 1 ? reply : lines;
        },
        "the orders query failed");
}
BENCHMARK(BM_TBOrdersLoadFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_TBOrdersLoad(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    auto page = std::make_unique<CTBOrderDlg>(nullptr);
    if (!page->Create(CTBOrderDlg::IDD, run.rig->Host())) {
        state.SkipWithError("the page did not open");
        return;
    }
    page->MoveWindow(0, 0, 1000, 600, TRUE);
    page->ShowWindow(SW_SHOW);
    for (auto _ : state) {
        page->LoadOrders();
        ::UpdateWindow(page->Grid());
    }
    state.counters["rows"] = static_cast<double>(SSGetMaxRows(page->Grid()));
    // Checks one cell, the goods of row kOrders (1,000), and fails the run when it is empty. The
    // rows counter above is the grid's raw maximum, without the two rows that BM_TBItemsReload
    // takes off.
    if (page->CellText(CTBOrderDlg::COL_GOODS, kOrders).IsEmpty())
        state.SkipWithError("the grid did not hold every order with its goods");
    page->DestroyWindow();
}
BENCHMARK(BM_TBOrdersLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
