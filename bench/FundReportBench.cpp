// The fund statistics report and the statement of account over a store of 100,000
// entries of one expense item among 40, and one customer with 10,000 sales bills of 10
// lines and their receipts (FundReportStore.h, cached in bench/cache/). Each measurement
// runs the real program on a copy of the store, signed in, its client on the program's
// own data service, and times work on its GUI thread.
//   build/release/bench/fund_report_bench [--benchmark_filter=...]
// Floors: "rpt.inout.stat.detail" of the item, and the statement's exchanges
// ("rpt.rece.stat.detail", one "saleitem.r" for all its bills, one "puritem.r"), each
// through the client with its rows filled into plain Qt models. Screens: 资金统计报告's
// drill into the item until its detail grid is painted, and 应收对账单 of the customer
// until its grid is painted. Aims: each screen within twice its floor and under 500 ms.
// Last, 资金统计报告 asked for on the demo store to its first paint (under 150 ms).
#include "FundReportStore.h"
#include "GuiBenchRun.h"
#include "PageFirstPaint.h"
#include "SignedInProgram.h"
#include "StoreScreenRun.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "finance/AccReportDlg.h"
#include "finance/DlgStatementAccount.h"
#include "shell/MVMainDlg.h"

#include "HostAccess.h"
#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <filesystem>
#include <functional>
#include <vector>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kReportTitle = u"资金统计报告";
constexpr const char16_t* kStatementTitle = u"应收对账单";

CString Wide(const std::string& utf8)
{
    return CString(platform::Utf8ToWide(utf8).c_str());
}

bool PutFundStore(oxa::scenario::ScenarioHarness& harness)
{
    return bench::CopyCachedStore(bench::FundReportStoreSpec(), fs::path(harness.Folder()) / "tlxd" / "data.db");
}

void TimeOnStore(benchmark::State& state, const bench::Measurement& m, const char* failure)
{
    bench::TimeOnStore(state, PutFundStore, m, failure);
}

// Noon of a "%Y-%m-%d" day.
CTime Day(const std::string& day)
{
    return CTime(std::stoi(day.substr(0, 4)), std::stoi(day.substr(5, 2)), std::stoi(day.substr(8, 2)), 12, 0, 0);
}

// The id of the drilled item, by name (0 when missing).
int DrillItemId()
{
    Json::Value reply;
    if (!CMVGetJsonData().ReadRecord(u"projects", 0, bench::kDrillItem, u"id,tye", reply))
        return 0;
    return reply.isMember("id") ? reply["id"].asInt() : 0;
}

// ---- the fund statistics report ----

// Floor: the detail of the item over the whole span and its plain fill.
void BM_InOutDetailExchangeAndFill(benchmark::State& state)
{
    bench::FloorTimes times;
    int item = 0;
    const CString from = Wide(bench::FundSpanFrom()), to = Wide(bench::FundSpanTo());
    TimeOnStore(state,
                {[&] {
                     item = DrillItemId();
                     return item > 0;
                 },
                 [&] {
                     return bench::TimeFloorOnce(times, [&](std::vector<Json::Value>& replies) {
                         replies.emplace_back();
                         return CMVGetJsonData().ReportInOutStatDetail(bench::kDrillItemKind, item, from, to,
                                                                       replies[0]);
                     });
                 }},
                "rpt.inout.stat.detail failed");
    times.Report(state);
    if (state.iterations() > 0 && times.rows != bench::kDrillEntries)
        state.SkipWithError("the reply did not hold every entry of the item");
}
BENCHMARK(BM_InOutDetailExchangeAndFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The totals' row of the item (0 when none).
long ReportRowOf(CAccReportDlg* page, const CString& item)
{
    return bench::GridRowOf(page->Grid(), CAccReportDlg::kColItem, item);
}

// Screen: on 资金统计报告's totals over the whole span, a double-click on the item's line until its
// detail grid is painted; 返回 after each drill, outside the time.
void BM_ScreenFundStatDetail(benchmark::State& state)
{
    CAccReportDlg* page = nullptr;
    long listed = 0;
    TimeOnStore(state,
                {[&] {
                     page = bench::OpenPage<CAccReportDlg>(kReportTitle);
                     if (page == nullptr)
                         return false;
                     bench::SetPicker(page->GetSafeHwnd(), CAccReportDlg::IDC_START_DATE, bench::FundSpanFrom());
                     bench::SetPicker(page->GetSafeHwnd(), CAccReportDlg::IDC_END_DATE, bench::FundSpanTo());
                     page->QueryReport();
                     return ReportRowOf(page, bench::kDrillItem) > 1;
                 },
                 [&] {
                     const long row = ReportRowOf(page, bench::kDrillItem);
                     if (row < 2)
                         return qint64(-1);
                     SSSetActiveCell(page->Grid(), CAccReportDlg::kColItem, row);
                     QElapsedTimer clock;
                     clock.start();
                     page->SendMessage(SSM_DBLCLK, CAccReportDlg::IDC_GRID, 0);
                     page->UpdateWindow();
                     ::UpdateWindow(page->Grid());
                     const qint64 ns = clock.nsecsElapsed();
                     listed = page->m_nMode == 2 ? page->m_frame.m_nRowCount - 1 : 0;
                     page->OnBack();
                     return listed == bench::kDrillEntries ? ns : qint64(-1);
                 }},
                "资金统计报告 did not open or its drill did not list every entry of the item");
    state.counters["rows"] = static_cast<double>(listed);
}
BENCHMARK(BM_ScreenFundStatDetail)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the statement of account ----

// The customer's id (0 when missing).
int StatementCustomerId()
{
    Json::Value reply;
    if (!CMVGetJsonData().ReadRecord(u"companies", 0, bench::kStatementCustomer, u"id", reply))
        return 0;
    return reply.isMember("id") ? reply["id"].asInt() : 0;
}

// The ids of the statement's sales bills, joined by commas.
CString SalesBillIds(const Json::Value& detail)
{
    int idAt = -1, codeAt = -1;
    const Json::Value& fields = detail["flds"];
    for (Json::ArrayIndex f = 0; f < fields.size(); ++f) {
        if (fields[f].asString() == "id")
            idAt = static_cast<int>(f);
        else if (fields[f].asString() == "code")
            codeAt = static_cast<int>(f);
    }
    std::string ids;
    if (idAt < 0 || codeAt < 0)
        return CString();
    for (const Json::Value& row : detail["rows"]) {
        if (row[codeAt].asString().find("XSD") == std::string::npos)
            continue;
        if (!ids.empty())
            ids += ',';
        ids += std::to_string(row[idAt].asInt64());
    }
    return Wide(ids);
}

// Floor: the statement's three exchanges over the whole span and their plain fills.
void BM_StatementExchangesAndFill(benchmark::State& state)
{
    bench::FloorTimes times;
    int customer = 0;
    const CString from = Wide(bench::FundSpanFrom()), to = Wide(bench::FundSpanTo());
    TimeOnStore(state,
                {[&] {
                     customer = StatementCustomerId();
                     return customer > 0;
                 },
                 [&] {
                     return bench::TimeFloorOnce(times, [&](std::vector<Json::Value>& replies) {
                         CMVGetJsonData data;
                         replies.resize(3);
                         return data.ReportReceivableStatDetail(customer, from, to, replies[0]) &&
                                data.ReadSaleItems(SalesBillIds(replies[0]), replies[1]) &&
                                data.ReadPurchaseItems(u"", replies[2]);
                     });
                 }},
                "the statement's exchanges failed");
    times.Report(state);
    if (state.iterations() > 0 && times.rows != bench::kStatementDetailRows + bench::kStatementLines)
        state.SkipWithError("the replies did not hold every bill, receipt and line of the customer");
}
BENCHMARK(BM_StatementExchangesAndFill)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Screen: 统计 on 应收对账单 of the customer over the whole span, until its grid is painted.
void BM_ScreenStatement(benchmark::State& state)
{
    CDlgStatementAccount* page = nullptr;
    int built = 0;
    TimeOnStore(state,
                {[&] {
                     page = bench::OpenPage<CDlgStatementAccount>(kStatementTitle);
                     if (page == nullptr)
                         return false;
                     page->m_edPartner.SetWindowText(bench::kStatementCustomer);
                     page->m_frame.m_tmStart = Day(bench::FundSpanFrom());
                     page->m_frame.m_tmEnd = Day(bench::FundSpanTo());
                     page->UpdateData(FALSE);
                     return true;
                 },
                 [&] {
                     const qint64 ns = bench::TimeClick(page, CDlgStatementAccount::IDC_STATISTICS, page->StatementGrid());
                     built = page->m_nBuiltRows;
                     return built == bench::kStatementDetailRows + bench::kStatementLines ? ns : -1;
                 }},
                "应收对账单 did not open or 统计 did not list every bill, line and receipt of the customer");
    state.counters["rows"] = built;
}
BENCHMARK(BM_ScreenStatement)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the demo store: 资金统计报告 asked for to its first paint ----

void BM_ScreenFundStatFirstPaint(benchmark::State& state)
{
    bench::TimeFirstPaint(state, bench::OpeningByTitle(kReportTitle), "资金统计报告 was never painted");
}
BENCHMARK(BM_ScreenFundStatFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] {});
}
