// The receivables report, the partner ledger and the profit report's detail over stores of
// their own (ReceivablesStore.h, cached in bench/cache/): 100,000 customers opened with
// balances beside one customer with a ledger of 100,000 bills, and the sales benches'
// 100,000 sales lines with their stock ledger.
//   build/release/bench/receivables_bench [--benchmark_filter=...]
// Floors: the bare exchange with its rows filled into a plain Qt model, over the whole span
// (arg 0) and over one month (arg 1): "rpt.rece.stat" of every customer, "rpt.rece.stat.detail"
// of the ledger's customer, "rpt.profit.company.stat.detail" of every partner. Aims: each
// exchange under 500 ms; each screen within twice its floor and under 500 ms.
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ReceivablesStore.h"

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

std::unique_ptr<bench::ServedStore> g_receivables;
std::unique_ptr<bench::ServedStore> g_profit;

bench::ServedStore* Receivables(benchmark::State& state)
{
    return bench::KeptStore(state, g_receivables, bench::ReceivablesStoreSpec(), "msbd-receivables-bench");
}

bench::ServedStore* Profit(benchmark::State& state)
{
    return bench::KeptStore(state, g_profit, bench::ProfitStoreSpec(), "msbd-profit-bench");
}

bool OneMonth(const benchmark::State& state)
{
    return state.range(0) == 1;
}

// The receivables store's period of the arg: its whole span, or this month.
Json::Value ReceivablePeriod(benchmark::State& state)
{
    const bool month = OneMonth(state);
    state.SetLabel(month ? "this month" : "three months");
    return Obj({{"from_on", month ? bench::ReceivableMonthFrom() : bench::ReceivableSpanFrom()},
                {"to_on", bench::ReceivableSpanTo()}});
}

// ---- the receivables report ----

// Floor: "rpt.rece.stat" of every customer, as the page asks for it, and its plain fill.
void BM_ReceivableStatExchangeAndFill(benchmark::State& state)
{
    const Json::Value period = ReceivablePeriod(state);
    const int rows = bench::TimeFloor(
        state, Receivables(state),
        [&](msbd::test::MsbdHarness& service) { return service.Call("rpt.rece.stat", period); },
        "rpt.rece.stat failed");
    if (state.iterations() > 0 && rows != bench::kReceivableRows)
        state.SkipWithError("the report did not list every customer");
}
BENCHMARK(BM_ReceivableStatExchangeAndFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen (the lead adds it when the page lands): BM_ScreenReceivableStat — 统计 on 应收欠款报告 over the
// whole span until its grid is painted, against BM_ReceivableStatExchangeAndFill (arg 0).

// ---- the partner ledger ----

// Floor: "rpt.rece.stat.detail" of the ledger's customer and its plain fill.
void BM_LedgerExchangeAndFill(benchmark::State& state)
{
    Json::Value fields = ReceivablePeriod(state);
    fields["company_id"] = bench::kLedgerCustomerId;
    const int rows = bench::TimeFloor(
        state, Receivables(state),
        [&](msbd::test::MsbdHarness& service) { return service.Call("rpt.rece.stat.detail", fields); },
        "rpt.rece.stat.detail failed");
    if (state.iterations() > 0 && !OneMonth(state) && rows != bench::kLedgerBills)
        state.SkipWithError("the ledger did not list every bill of the customer");
}
BENCHMARK(BM_LedgerExchangeAndFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen (the lead adds it when the page lands): BM_ScreenPartnerLedger — the customer's 明细 on
// 应收欠款报告 until the ledger's grid is painted, against BM_LedgerExchangeAndFill (arg 0).

// ---- the profit report's detail ----

// Floor: "rpt.profit.company.stat.detail" of every partner (company_id 0, as the page sends it)
// over the quarter or its middle month, and its plain fill.
void BM_ProfitDetailExchangeAndFill(benchmark::State& state)
{
    const bool month = OneMonth(state);
    state.SetLabel(month ? "one month" : "the quarter");
    const Json::Value fields = Obj({{"company_id", 0},
                                    {"from_on", month ? bench::kSalesMonthFrom : bench::kSalesFrom},
                                    {"to_on", month ? bench::kSalesMonthTo : bench::kSalesTo}});
    const int rows = bench::TimeFloor(
        state, Profit(state),
        [&](msbd::test::MsbdHarness& service) { return service.Call("rpt.profit.company.stat.detail", fields); },
        "rpt.profit.company.stat.detail failed");
    if (state.iterations() > 0 && !month && rows != bench::kSalesLines)
        state.SkipWithError("the detail did not list every sales line");
}
BENCHMARK(BM_ProfitDetailExchangeAndFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screens (the lead adds them when the page lands): BM_ScreenProfitDetail — 利润统计报告's 明细账 by partner
// over the quarter until its grid is painted, against BM_ProfitDetailExchangeAndFill (arg 0);
// BM_ScreenProfitFirstPaint — 利润统计报告 asked for on the demo store to its first paint (under 150 ms).

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] {
        g_receivables.reset();
        g_profit.reset();
    });
}
