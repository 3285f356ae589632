// The receivables report, the partner ledger and the profit report's detail over stores of
// their own (ReceivablesStore.h, cached in bench/cache/): 100,000 customers opened with
// balances beside one customer with a ledger of 100,000 bills, and the sales benches'
// 100,000 sales lines with their stock ledger.
//   build/release/bench/receivables_bench [--benchmark_filter=...]
// Floors: the bare exchange with its rows filled into a plain Qt model, over the whole span
// (arg 0) and over one month (arg 1): "rpt.rece.stat" of every customer, "rpt.rece.stat.detail"
// of the ledger's customer, "rpt.profit.company.stat.detail" of every partner. Screens: the
// real program on a copy of the same store, signed in, timed on its GUI thread until the
// page's grid is painted; each reports its ratio to its floor's whole span when that ran
// before it (x_floor). Aims: each exchange under 500 ms; each screen within twice its floor
// and under 500 ms. Last, 利润统计报告 asked for on the demo store to its first paint (under
// 150 ms).
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "PageFirstPaint.h"
#include "ReceivablesStore.h"
#include "ScreenAgainstFloor.h"

#include "framework/Utils.h"
#include "receivables/PartnerLedgerDlg.h"
#include "receivables/PartnerMainDlg.h"
#include "receivables/ProfitListDlg.h"
#include "shell/MVMainDlg.h"

#include "HostAccess.h"
#include <platform/kits/Grid.h>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr const char16_t* kReceivablesTitle = u"应收欠款报告";
constexpr const char16_t* kProfitTitle = u"利润统计报告";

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

// A button of the page clicked as its message map receives it, outside any time.
void Click(CWnd* page, int button)
{
    page->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(page->GetSafeHwnd(), button)));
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

// The report's pickers over the receivables store's whole span.
void SetWholeSpan(CRecListDlg* report)
{
    bench::SetPicker(report->GetSafeHwnd(), report->Kind().ids.startDate, bench::ReceivableSpanFrom());
    bench::SetPicker(report->GetSafeHwnd(), report->Kind().ids.endDate, bench::ReceivableSpanTo());
}

// 统计 over the whole span, outside any time; false when it did not list every customer.
bool QueryWholeSpan(CRecListDlg* report)
{
    SetWholeSpan(report);
    Click(report, report->Kind().ids.query);
    return report->m_nReplyRows - 1 == bench::kReceivableRows;
}

// Floor: "rpt.rece.stat" of every customer, as the page asks for it, and its plain fill.
void BM_ReceivableStatExchangeAndFill(benchmark::State& state)
{
    const Json::Value period = ReceivablePeriod(state);
    bench::ServedStore* store = Receivables(state);
    QElapsedTimer clock;
    clock.start();
    const int rows = bench::TimeFloor(
        state, store, [&](msbd::test::MsbdHarness& service) { return service.Call("rpt.rece.stat", period); },
        "rpt.rece.stat failed");
    if (state.iterations() > 0 && rows != bench::kReceivableRows)
        state.SkipWithError("the report did not list every customer");
    if (!OneMonth(state))
        bench::KeepFloor(state, "receivables", clock);
}
BENCHMARK(BM_ReceivableStatExchangeAndFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: 统计 on 应收欠款报告 over the whole span until its grid is painted, against
// BM_ReceivableStatExchangeAndFill (arg 0).
void BM_ScreenReceivableStat(benchmark::State& state)
{
    bench::TimeScreen<CRecMainDlg>(
        state, bench::ReceivablesStoreSpec,
        {kReceivablesTitle,
         [](CRecMainDlg& host) {
             SetWholeSpan(host.ReportPage());
             return true;
         },
         [](CRecMainDlg& host, long& rows) {
             CRecListDlg* report = host.ReportPage();
             const qint64 ns = bench::TimeClick(report, report->Kind().ids.query, report->Grid());
             // The reply's rows and the totals.
             rows = report->m_nReplyRows - 1;
             return ns;
         }},
        "receivables", bench::kReceivableRows, "应收欠款报告 did not open or 统计 did not list every customer");
}
BENCHMARK(BM_ScreenReceivableStat)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the partner ledger ----

// Floor: "rpt.rece.stat.detail" of the ledger's customer and its plain fill.
void BM_LedgerExchangeAndFill(benchmark::State& state)
{
    Json::Value fields = ReceivablePeriod(state);
    fields["company_id"] = bench::kLedgerCustomerId;
    bench::ServedStore* store = Receivables(state);
    QElapsedTimer clock;
    clock.start();
    const int rows = bench::TimeFloor(
        state, store, [&](msbd::test::MsbdHarness& service) { return service.Call("rpt.rece.stat.detail", fields); },
        "rpt.rece.stat.detail failed");
    if (state.iterations() > 0 && !OneMonth(state) && rows != bench::kLedgerBills)
        state.SkipWithError("the ledger did not list every bill of the customer");
    if (!OneMonth(state))
        bench::KeepFloor(state, "ledger", clock);
}
BENCHMARK(BM_LedgerExchangeAndFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: on 应收欠款报告's report over the whole span, the customer's ledger as its 明细 hands it over (once
// outside the time), then LoadLedger again until the ledger's grid is painted; against
// BM_LedgerExchangeAndFill (arg 0).
void BM_ScreenPartnerLedger(benchmark::State& state)
{
    CString opening, id;
    id.Format(u"%d", bench::kLedgerCustomerId);
    bench::TimeScreen<CRecMainDlg>(
        state, bench::ReceivablesStoreSpec,
        {kReceivablesTitle,
         [&](CRecMainDlg& host) {
             CRecListDlg* report = host.ReportPage();
             if (!QueryWholeSpan(report) || host.LedgerPage() == nullptr)
                 return false;
             const long row = bench::GridRowOf(report->Grid(), partnerreport::kColName, bench::kLedgerCustomer);
             if (row == 0)
                 return false;
             SSSetActiveCell(report->Grid(), partnerreport::kColName, row);
             report->OpenLedger();
             opening = report->m_strOpeningText;
             CUtils::StripMoneySymbols(opening);
             return host.LedgerPage()->IsWindowVisible() != FALSE;
         },
         [&](CRecMainDlg& host, long& rows) {
             CRecItemListDlg* ledger = host.LedgerPage();
             const CReportFrame& period = host.ReportPage()->m_frame;
             QElapsedTimer clock;
             clock.start();
             ledger->LoadLedger(period.StartText(), period.EndText(), bench::kLedgerCustomer, bench::kLedgerCustomer,
                                opening, id);
             ledger->UpdateWindow();
             ::UpdateWindow(ledger->Grid());
             const qint64 ns = clock.nsecsElapsed();
             // The bills, with the opening row and the totals.
             rows = ledger->m_nUsedRows;
             return ns;
         }},
        "ledger", bench::kLedgerBills + 2,
        "应收欠款报告 did not open or the ledger did not list every bill of the customer");
}
BENCHMARK(BM_ScreenPartnerLedger)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
    bench::ServedStore* store = Profit(state);
    QElapsedTimer clock;
    clock.start();
    const int rows = bench::TimeFloor(
        state, store, [&](msbd::test::MsbdHarness& service) { return service.Call("rpt.profit.company.stat.detail", fields); },
        "rpt.profit.company.stat.detail failed");
    if (state.iterations() > 0 && !month && rows != bench::kSalesLines)
        state.SkipWithError("the detail did not list every sales line");
    if (!OneMonth(state))
        bench::KeepFloor(state, "profit", clock);
}
BENCHMARK(BM_ProfitDetailExchangeAndFill)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: 利润统计报告 by partner at its detail level (明细账 clicked once, outside the time) over the
// quarter, 统计 until its grid is painted; against BM_ProfitDetailExchangeAndFill (arg 0).
void BM_ScreenProfitDetail(benchmark::State& state)
{
    bench::TimeScreen<CProfitListDlg>(
        state, bench::ProfitStoreSpec,
        {kProfitTitle,
         [](CProfitListDlg& page) {
             bench::SetPicker(page.GetSafeHwnd(), CProfitListDlg::IDC_START_DATE, bench::kSalesFrom);
             bench::SetPicker(page.GetSafeHwnd(), CProfitListDlg::IDC_END_DATE, bench::kSalesTo);
             Click(&page, CProfitListDlg::IDC_LEVEL);
             return page.m_nLevel == profit::kDetailLevel;
         },
         [](CProfitListDlg& page, long& rows) {
             const qint64 ns = bench::TimeClick(&page, CProfitListDlg::IDC_QUERY, page.Grid());
             rows = page.m_nUsedRows;
             return ns;
         }},
        // Every line with its partner's header and subtotal, after the headers' and the totals' rows.
        "profit", bench::kSalesLines + 2 * bench::kSalesCustomers + 2,
        "利润统计报告 did not open or its detail did not list every sales line");
}
BENCHMARK(BM_ScreenProfitDetail)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the demo store: 利润统计报告 asked for to its first paint ----

void BM_ScreenProfitFirstPaint(benchmark::State& state)
{
    bench::TimeFirstPaint(state, bench::OpeningByTitle(kProfitTitle), "利润统计报告 was never painted");
}
BENCHMARK(BM_ScreenProfitFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] {
        g_receivables.reset();
        g_profit.reset();
    });
}
