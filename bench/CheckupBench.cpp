// The store check-up over a store of 100,000 sales lines (10,000 bills of 10
// lines over 2025, every 20th owing part of its amount), 10,000 products (every
// 500th without a sale price, every 50th under its lower limit, every 97th below
// zero) and 2,000 customers (every 10th with a balance owed, half of those paid
// something lately), written straight through msbd's store code once and cached
// in the build folder (bench/cache/); each run serves a copy.
//   build/release/bench/checkup_bench [--benchmark_filter=...]
// Floor: each item's judgement (the same judging SQL) on a connection of the
// store's own, without the exchange. Exam: "x_storetest.exam" of the item through
// the service. Aim: each item within twice its floor and under 100 ms, so the
// scan's pace (200 ms an item) sets its length. The exchange alone ("sys.ping")
// is measured too: where a judgement takes microseconds, it is what an exam costs. Open: "店铺体检" made as the
// dispatcher makes it, with its catalogue and last result, to its first paint;
// floor: a bare dialog window of its size. Aim: under 150 ms.
#include "BareWindowFloor.h"
#include "CachedStore.h"
#include "FixtureWords.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRun.h"

#include "checkup/StoreTestMain.h"
#include "commands/CheckupJudges.h"

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kProducts = 10000;
constexpr int kCustomers = 2000;
constexpr int kFirstCustomerId = 1001;
constexpr int kBills = 10000;
constexpr int kLinesPerBill = 10;
constexpr const char* kFixtureMark = "checkup-bench 1";

std::string DayOf(int bill)
{
    const int day = bill * 360 / kBills;
    return "2025-" + bench::Numbered("", 1 + day / 30, 2) + "-" + bench::Numbered("", 1 + day % 28, 2);
}

double SalePrice(int product)
{
    return product % 500 == 0 ? 0.0 : 2.0 + product % 50 * 0.5;
}

bool FillStore(msbd::Database& db)
{
    bool ok = true;
    msbd::Statement product =
        db.Prepare("INSERT INTO products(id, name, code, pinyin, unit, ptype_id, pur_prc, sale_prc, cur_stock,"
                   " min_stock) VALUES(?, ?, ?, ?, '个', 2, ?, ?, ?, ?)");
    for (int p = 1; ok && p <= kProducts; ++p) {
        product.Reset();
        const double stock = p % 97 == 0 ? -2.0 : 60.0;
        const double minimum = p % 50 == 0 ? 80.0 : 0.0;
        ok = product
                 .BindAll(p, bench::Numbered("货品", p, 5), bench::Numbered("P", p, 5), bench::Numbered("hp", p, 5),
                          1.0 + p % 50 * 0.3, SalePrice(p), stock, minimum)
                 .Run();
    }
    msbd::Statement customer =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, grp_id, cur_amt) VALUES(?, 1, ?, ?, 1, ?)");
    for (int c = 0; ok && c < kCustomers; ++c) {
        customer.Reset();
        ok = customer
                 .BindAll(kFirstCustomerId + c, bench::Numbered("客户", c + 1, 4), bench::Numbered("kh", c + 1, 4),
                          c % 10 == 0 ? 150.0 : 0.0)
                 .Run();
    }
    msbd::Statement bill = db.Prepare(
        "INSERT INTO sales(id, opt_on, code, tye, bill_amt, disc_amt, disc, pay_amt, owe_amt, company_id, acct_id,"
        " user_id) VALUES(?, ?, ?, 1, ?, ?, 1, ?, ?, ?, 1, 1)");
    msbd::Statement item =
        db.Prepare("INSERT INTO saleitems(sale_id, product_id, utye, ratio, oprc, disc, prc, qty, amt, mprc, mqty)"
                   " VALUES(?, ?, 1, 1, ?, 1, ?, ?, ?, ?, ?)");
    for (int b = 0; ok && b < kBills; ++b) {
        double amount = 0.0;
        for (int k = 0; ok && k < kLinesPerBill; ++k) {
            const int p = (b * kLinesPerBill + k) * 7 % kProducts + 1;
            const double qty = 1 + (b + k) % 5;
            const double prc = SalePrice(p) > 0 ? SalePrice(p) : 1.0;
            item.Reset();
            ok = item.BindAll(b + 1, p, prc, prc, qty, qty * prc, prc, qty).Run();
            amount += qty * prc;
        }
        const double owed = b % 20 == 0 ? amount / 2 : 0.0;
        bill.Reset();
        ok = ok && bill.BindAll(b + 1, DayOf(b), "XSD" + bench::Numbered("", b + 1, 6), amount, amount, amount - owed,
                                owed, kFirstCustomerId + b % kCustomers)
                       .Run();
    }
    // Half the owing customers paid something in the last days.
    msbd::Statement fund = db.Prepare("INSERT INTO funds(opt_on, company_id, acct_id, tye, in_amt) VALUES(date('now',"
                                      " 'localtime', '-3 days'), ?, 1, 1, 50)");
    for (int c = 0; ok && c < kCustomers; c += 20) {
        fund.Reset();
        ok = fund.BindAll(kFirstCustomerId + c).Run();
    }
    return ok && !db.Failed();
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store,
                            bench::CachedStoreSpec{CHECKUP_BENCH_CACHE, "checkup-bench.db", kFixtureMark, FillStore},
                            "msbd-checkup-bench");
}

// Floor: the item judged on a connection of the store's own.
void BM_CheckupExamFloor(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    if (store == nullptr)
        return;
    const std::string file = store->Service().StoreFile();
    msbd::Database db;
    std::string error;
    if (!db.Open(file, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    msbd::ServiceConfig config;
    config.home = std::filesystem::path(file).parent_path().string();
    const int id = static_cast<int>(state.range(0));
    int passed = -1;
    for (auto _ : state) {
        const std::optional<bool> judged = msbd::JudgeCheckupItem(db, config, id);
        if (!judged) {
            state.SkipWithError("no judgement");
            break;
        }
        passed = *judged ? 1 : 0;
        benchmark::DoNotOptimize(passed);
    }
    state.counters["passed"] = passed;
}

// The item through the service, as the scan asks it.
void BM_CheckupExamAll(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    if (store == nullptr)
        return;
    const int id = static_cast<int>(state.range(0));
    int passed = -1;
    for (auto _ : state) {
        const Json::Value reply = store->Service().Call("x_storetest.exam", Obj({{"id", id}}));
        if (reply["rst"].asInt() != 1) {
            state.SkipWithError("the exam failed");
            break;
        }
        passed = reply["ret"].asInt();
    }
    state.counters["passed"] = passed;
}

void EveryJudgedItem(benchmark::internal::Benchmark* bench)
{
    for (int id : msbd::CheckupJudgedIds())
        bench->Arg(id);
}

// The exchange alone: "sys.ping" through the service, what every exam costs besides its judgement.
void BM_CheckupExchangeFloor(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    if (store == nullptr)
        return;
    for (auto _ : state) {
        if (store->Service().Call("sys.ping")["rst"].asInt() != 1) {
            state.SkipWithError("the ping failed");
            break;
        }
    }
}
BENCHMARK(BM_CheckupExchangeFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

BENCHMARK(BM_CheckupExamFloor)->Apply(EveryJudgedItem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_CheckupExamAll)->Apply(EveryJudgedItem)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// Floor of the open: a bare dialog window of the page's size made and painted.
void BM_CheckupPageFloor(benchmark::State& state)
{
    bench::TimeBareWindow(state, TheStore(state), 1000, 600, true);
}
BENCHMARK(BM_CheckupPageFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "店铺体检" made, with its catalogue and its last result read, shown and painted.
void BM_CheckupOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    size_t items = 0;
    for (auto _ : state) {
        auto page = std::make_unique<CStoreTestMain>();
        if (!page->Create(CStoreTestMain::IDD, run.rig->Host())) {
            state.SkipWithError("the page did not open");
            break;
        }
        page->MoveWindow(0, 0, 1000, 600, TRUE);
        page->ShowWindow(SW_SHOW);
        page->UpdateWindow();
        state.PauseTiming();
        items = page->Projects().size();
        page->DestroyWindow();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_CheckupOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
