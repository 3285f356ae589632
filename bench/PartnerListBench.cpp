// The customer list "客户欠款" and the wholesale price list over a store of
// 100,000 customers (Chinese names, pinyin initials, contacts, phones, balances,
// every fifth at zero) and 100,000 customer prices on 10,000 products, written
// straight through msbd's store code once and cached in the build folder
// (bench/cache/); each run serves a copy.
//   build/release/bench/partner_list_bench [--benchmark_filter=...]
// Floors: the bare exchange of a load ("company.q" with the list's fields, or
// "comprc.q.fuzzy" with both texts empty) with its cells filled into a plain Qt
// model. The screens ("Screen") run the program's own pages against the same store:
// the customer list made as the dispatcher makes it to its first paint with every
// customer in the grid, a name fragment typed and "查找", and the price list's read
// with both boxes empty. Where the time goes: the list's exchange through the
// program's client, the client's read of the reply text, the grid's fill on a bare
// grid three ways, and the list's load alone. Last, "客户欠款" asked for on the demo
// store to its first paint. Aims: a screen within twice its floor and under 500 ms;
// the demo page under 150 ms.
#include "CachedStore.h"
#include "FixtureWords.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "PageFirstPaint.h"
#include "ScenarioHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "client/ClientHost.h"
#include "client/MVGetJsonData.h"
#include "client/Marlow.h"
#include "framework/Utils.h"
#include "partners/CustListDlg.h"
#include "partners/CustPriceMainDlg.h"
#include "partners/CustomerPriceDlg.h"
#include "partners/PartnerListRules.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include "HostAccess.h"
#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStandardItemModel>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::kCities;
using bench::kGoods;
using bench::Numbered;
using bench::Word;
using msbd::test::Obj;

constexpr int kCustomers = 100000;
constexpr int kFirstCustomer = 4; // after the built-in 零售客户, 批发客户 and 零散供应商
constexpr int kProducts = 10000;
constexpr int kPrices = 100000;
constexpr const char* kListFields = "id,name,linkman,tel,mobile,fax,qq,mail,addr,postcode,cur_amt,remark,is_stop";
// Changed whenever the fixture's contents change, so that a cached store of another make is made again.
constexpr const char* kFixtureMark = "partner-list-bench 1";

constexpr std::array<Word, 20> kTrades = {{{"华联", "HL"},    {"百货", "BH"},    {"超市", "CS"},    {"商贸", "SM"},
                                           {"食品", "SP"},    {"日用", "RY"},    {"五金", "WJ"},    {"烟酒", "YJ"},
                                           {"便利店", "BLD"}, {"批发部", "PFB"}, {"粮油", "LY"},    {"副食", "FS"},
                                           {"饮品", "YP"},    {"茶行", "CH"},    {"干货", "GH"},    {"水果", "SG"},
                                           {"文具", "WJ"},    {"酒楼", "JL"},    {"小卖部", "XMB"}, {"商行", "SH"}}};
constexpr std::array<const char*, 12> kSurnames = {"张", "王", "李", "赵", "刘", "陈",
                                                   "杨", "黄", "周", "吴", "徐", "孙"};
constexpr std::array<const char*, 8> kGivenNames = {"伟", "芳", "娜", "敏", "静", "强", "磊", "洋"};
// The search typed into the list's box: one trade of twenty, some 5,000 customers.
constexpr const char16_t* kFragment = u"华联";
constexpr const char* kFragmentUtf8 = "华联";

bool FillStore(msbd::Database& db)
{
    msbd::Statement company =
        db.Prepare("INSERT INTO companies(id, tye, name, pinyin, linkman, tel, mobile, fax, addr, init_amt, cur_amt)"
                   " VALUES(?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bool ok = true;
    for (int c = 0; ok && c < kCustomers; ++c) {
        const Word& city = kCities[c % kCities.size()];
        const Word& trade = kTrades[c / kCities.size() % kTrades.size()];
        const double balance = c % 5 == 0 ? 0.0 : 10.0 + c % 997 * 1.25;
        company.Reset();
        ok = company
                 .BindAll(kFirstCustomer + c, Numbered(std::string(city.text) + trade.text, c + 1, 6),
                          Numbered(std::string(city.initials) + trade.initials, c + 1, 6),
                          std::string(kSurnames[c % kSurnames.size()]) + kGivenNames[c % kGivenNames.size()],
                          c % 3 == 0 ? std::string() : Numbered("0571-8", c, 7), Numbered("138", c, 8),
                          c % 4 == 0 ? Numbered("0571-6", c, 7) : std::string(),
                          std::string(city.text) + "市" + trade.text + "路" + std::to_string(c % 300 + 1) + "号",
                          balance, balance)
                 .Run();
    }
    msbd::Statement product = db.Prepare(
        "INSERT INTO products(id, name, code, pinyin, unit, unit2, ratio, ptype_id, pur_prc, sale_prc, trade_prc)"
        " VALUES(?, ?, ?, ?, '个', '箱', 12, 2, ?, ?, ?)");
    for (int p = 1; ok && p <= kProducts; ++p) {
        const Word& goods = kGoods[p % kGoods.size()];
        const double price = 2.0 + p % 50 * 0.5;
        product.Reset();
        ok = product
                 .BindAll(p, Numbered(std::string(goods.text) + " ", p, 5), Numbered("P", p, 5),
                          Numbered(goods.initials, p, 5), price * 0.6, price, price * 0.9)
                 .Run();
    }
    // Every price a customer of its own (37 is prime to 100,000), so that no triple repeats.
    msbd::Statement price =
        db.Prepare("INSERT INTO comprcs(company_id, product_id, utye, prc, sync_g) VALUES(?, ?, ?, ?, ?)");
    for (int i = 0; ok && i < kPrices; ++i) {
        price.Reset();
        ok = price
                 .BindAll(kFirstCustomer + static_cast<int>(static_cast<long long>(i) * 37 % kCustomers),
                          1 + i % kProducts, 1 + i / kProducts % 2, 1.5 + i % 80 * 0.25, Numbered("bench-", i, 6))
                 .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(
        state, g_store,
        bench::CachedStoreSpec{PARTNER_LIST_BENCH_CACHE, "partner-list-bench.db", kFixtureMark, FillStore},
        "msbd-partner-list-bench");
}

// A floor: one bare exchange and its fill; the rows filled.
template <class Ask> void Floor(benchmark::State& state, Ask ask)
{
    bench::TimeFloor(state, TheStore(state), ask, "the exchange failed");
}

// Floor of the list: "company.q" for the customers with the list's fields (arg 0 all, 1 the fragment).
void BM_CustListFloor(benchmark::State& state)
{
    const bool find = state.range(0) == 1;
    Floor(state, [find](msbd::test::MsbdHarness& service) {
        Json::Value ask = Obj({{"tye", 1}, {"flds", kListFields}});
        if (find)
            ask["strcmp"] = kFragmentUtf8;
        return service.Call("company.q", ask);
    });
    state.SetLabel(find ? "fragment" : "all");
}
BENCHMARK(BM_CustListFloor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The bare floor of the list: the SQL of "company.q" with the list's fields run by SQLite straight on the served
// store, every cell of every row read (the grid kit's own fill of the same cells: BM_ListGridFill).
void BM_CustListSqlFloor(benchmark::State& state)
{
    bench::TimeSqlFloor(state, TheStore(state),
                        std::string("SELECT ") + kListFields +
                            " FROM companies WHERE is_del = 0 AND tye = ?1 ORDER BY pinyin, name, id",
                        [](msbd::Statement& st) { st.BindAll(1); });
}
BENCHMARK(BM_CustListSqlFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Floor of the price list: "comprc.q.fuzzy" with both texts empty.
void BM_PriceListFloor(benchmark::State& state)
{
    Floor(state, [](msbd::test::MsbdHarness& service) {
        return service.Call("comprc.q.fuzzy", Obj({{"strcmp_comp", ""}, {"strcmp_prod", ""}}));
    });
}
BENCHMARK(BM_PriceListFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// The client road alone: the list's exchange through the program's own client, no grid
// (what the screen costs beyond it is the grid's fill and paint).
void BM_ClientCompanies(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    Json::ArrayIndex rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        Json::Value reply;
        if (!CMVGetJsonData().QueryCompanies(1, u"", CMVGetJsonData::FromJsonString(kListFields), reply)) {
            state.SkipWithError("the exchange failed");
            break;
        }
        rows = reply["rows"].size();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ClientCompanies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Rows of the list holding a customer.
long ListedRows(HWND grid)
{
    long rows = 0;
    for (long r = 1; r <= SSGetMaxRows(grid); ++r)
        rows += CUtils::GetCellText(grid, partners::PCOL_NAME, r).IsEmpty() ? 0 : 1;
    return rows;
}

// The page as the dispatcher makes it (its first load runs in its set-up), sized and painted.
// *createMs, when given, gets the creation's part (the set-up with the first load); the rest is the
// layout, the show and the paint.
std::unique_ptr<CCustListDlg> OpenCustList(bench::ScreenRig& rig, double* createMs = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    auto page = std::make_unique<CCustListDlg>();
    if (!page->Create(CCustListDlg::IDD, rig.Host()))
        return nullptr;
    if (createMs != nullptr)
        *createMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
    page->MoveWindow(0, 0, 1100, 620);
    page->ShowWindow(SW_SHOW);
    page->UpdateWindow();
    ::UpdateWindow(page->ListGrid());
    return page;
}

// Screen: "客户欠款" made until its first paint with every customer in the grid (floor: BM_CustListFloor/0).
void BM_ScreenCustListOpen(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    long rows = 0;
    double createMs = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        std::unique_ptr<CCustListDlg> page = OpenCustList(*run.rig, &createMs);
        if (!page) {
            state.SkipWithError("the page did not open");
            break;
        }
        state.PauseTiming();
        rows = ListedRows(page->ListGrid());
        page->DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["create_ms"] = state.iterations() > 0 ? createMs / static_cast<double>(state.iterations()) : 0;
    if (run.Ready() && rows != kCustomers)
        state.SkipWithError("the grid did not hold every customer");
}
BENCHMARK(BM_ScreenCustListOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: the fragment in the search box and "查找", the grid repainted (floor: BM_CustListFloor/1).
void BM_ScreenCustListFind(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<CCustListDlg> page = run.Ready() ? OpenCustList(*run.rig) : nullptr;
    const int findId = kCustomerListKind.ids.nFind;
    if (page)
        page->SetDlgItemText(kCustomerListKind.ids.nSearch, kFragment);
    for (auto _ : state) {
        if (!page)
            break;
        page->SendMessage(WM_COMMAND, MAKEWPARAM(findId, BN_CLICKED),
                          reinterpret_cast<LPARAM>(page->GetDlgItem(findId)->GetSafeHwnd()));
        ::UpdateWindow(page->ListGrid());
    }
    if (page) {
        state.counters["rows"] = static_cast<double>(ListedRows(page->ListGrid()));
        page->DestroyWindow();
    }
}
BENCHMARK(BM_ScreenCustListFind)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the price list page's read with both boxes empty ("查找" of the screen "客户报价"),
// its grid repainted (floor: BM_PriceListFloor).
void BM_ScreenPriceListLoad(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<CCustPriceMainDlg> screen;
    if (run.Ready()) {
        screen = std::make_unique<CCustPriceMainDlg>();
        if (screen->Create(CCustPriceMainDlg::IDD, run.rig->Host())) {
            screen->MoveWindow(0, 0, 1100, 620);
            screen->ShowWindow(SW_SHOW);
            // What the dispatcher sends a page it has made: the price list.
            screen->SendMessage(CCustPriceMainDlg::WM_SHOW_PAGE, 1, CCustPriceMainDlg::PAGE_LIST);
            screen->UpdateWindow();
        }
    }
    CCustomerPriceDlg* list = screen ? screen->m_pListPage : nullptr;
    if (run.Ready() && list == nullptr)
        state.SkipWithError("the price list did not open");
    for (auto _ : state) {
        if (list == nullptr)
            break;
        screen->OnFind();
        ::UpdateWindow(list->Grid());
    }
    if (list != nullptr) {
        state.counters["rows"] = static_cast<double>(list->m_nDataRows);
        if (list->m_nDataRows != kPrices)
            state.SkipWithError("the list did not hold every price");
    }
    if (screen && screen->GetSafeHwnd() != nullptr)
        screen->DestroyWindow();
}
BENCHMARK(BM_ScreenPriceListLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- where the client's time goes: the reply text of the whole list read as the client reads it ----

// arg 0: the escaping pass alone (CMarlow::AddBackslashes over the text, one scan a listed character);
// arg 1: the whole read (escaping, the text to the code page's bytes, the parse).
void BM_ClientReplyRead(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    if (CClientHost* host = GetClientHost(); host != nullptr && host->m_arrBackslashChars.IsEmpty())
        run.rig->Program().Main().LoadBackslashCharList();
    const Json::Value reply = run.store->Service().Call("company.q", Obj({{"tye", 1}, {"flds", kListFields}}));
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    compact["emitUTF8"] = true; // as the service writes its replies
    compact["precision"] = 15;
    compact["precisionType"] = "significant";
    const CString text(platform::Utf8ToWide(Json::writeString(compact, reply)).c_str());
    const bool escapeOnly = state.range(0) == 0;
    for (auto _ : state) {
        if (escapeOnly) {
            CString copy(text);
            CMarlow::AddBackslashes(copy);
            benchmark::DoNotOptimize(copy.GetLength());
        } else {
            Json::Value parsed;
            if (CMarlow::ParseText(text, parsed) != 1) {
                state.SkipWithError("the reply did not parse");
                break;
            }
        }
    }
    state.counters["chars"] = text.GetLength();
    state.counters["escaped"] = GetClientHost() != nullptr ? GetClientHost()->m_arrBackslashChars.GetSize() : 0;
    state.SetLabel(escapeOnly ? "escaping" : "escaping, bytes, parse");
}
BENCHMARK(BM_ClientReplyRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- where the list's grid time goes: its fill alone on a bare grid ----

// The list's eight texts of one customer, as the page writes them.
struct ListRow {
    std::array<CString, 8> cells;
};
std::vector<ListRow> MakeListRows()
{
    std::vector<ListRow> rows(kCustomers);
    for (int c = 0; c < kCustomers; ++c) {
        ListRow& row = rows[static_cast<std::size_t>(c)];
        const std::string name =
            Numbered(std::string(kCities[c % kCities.size()].text) + kTrades[c / kCities.size() % kTrades.size()].text,
                     c + 1, 6);
        row.cells = {CString(std::to_string(kFirstCustomer + c).c_str()),
                     CString(QString::fromStdString(name).toStdU16String().c_str()),
                     CString(u"张伟"),
                     CString(Numbered("138", c, 8).c_str()),
                     CString(),
                     CString(Numbered("", c % 997, 1).append(".25").c_str()),
                     CString(u"0"),
                     CString(std::to_string(kFirstCustomer + c).c_str())};
    }
    return rows;
}

// The fill of 100,000 rows into a grid set up as the list's: arg 0 the page's way (the row count grown
// row by row, eight texts and four cell types a row), 1 the same without the cell types, 2 the row count
// set once, the texts, and each of the four types given to its column's range once.
void BM_ListGridFill(benchmark::State& state)
{
    const int way = static_cast<int>(state.range(0));
    static const std::vector<ListRow> rows = MakeListRows();
    constexpr COLORREF kFace = 0xFFFFFF;
    for (auto _ : state) {
        state.PauseTiming();
        HWND parent = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 620, nullptr, nullptr,
                                      nullptr, nullptr);
        HWND grid = CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 40, 1000, 500, parent,
                                    reinterpret_cast<HMENU>(1), nullptr, nullptr);
        SSSetMaxCols(grid, partners::kListColumns);
        SSSetMaxRows(grid, 14);
        SS_CELLTYPE text, money, erase, edit, receive, check;
        SSSetCellType(grid, SS_ALL, SS_ALL, SSSetTypeStaticText(grid, &text, 73));
        SSSetCellType(grid, partners::PCOL_BALANCE, SS_ALL,
                      SSSetTypeCurrencyEx(grid, &money, 0x10C20000, 2, -1e15, 1e15, u'.', u',', FALSE, TRUE));
        SSSetTypeButton(grid, &erase, SSB_PUSH, u"删除", kFace, kFace, kFace, kFace, 0x6F5033);
        SSSetTypeButton(grid, &edit, SSB_PUSH, u"修改", kFace, kFace, kFace, kFace, 0x6F5033);
        SSSetTypeButton(grid, &receive, SSB_PUSH, u"收款", kFace, kFace, kFace, kFace, 0x6F5033);
        SSSetTypeCheckBox(grid, &check);
        state.ResumeTiming();
        if (way == 2)
            SSSetMaxRows(grid, kCustomers);
        long r = 1;
        for (const ListRow& row : rows) {
            if (way != 2 && r > SSGetMaxRows(grid))
                SSSetMaxRows(grid, r);
            for (long c = 0; c < 8; ++c)
                SSSetData(grid, c + 1, r, row.cells[static_cast<std::size_t>(c)]);
            if (way == 0) {
                SSSetCellType(grid, partners::PCOL_DELETE, r, &erase);
                SSSetCellType(grid, partners::PCOL_EDIT, r, &edit);
                SSSetCellType(grid, partners::PCOL_MONEY, r, &receive);
                SSSetCellType(grid, partners::PCOL_STOP, r, &check);
            }
            ++r;
        }
        if (way == 2) {
            SSSetCellTypeRange(grid, partners::PCOL_DELETE, 1, partners::PCOL_DELETE, r - 1, &erase);
            SSSetCellTypeRange(grid, partners::PCOL_EDIT, 1, partners::PCOL_EDIT, r - 1, &edit);
            SSSetCellTypeRange(grid, partners::PCOL_MONEY, 1, partners::PCOL_MONEY, r - 1, &receive);
            SSSetCellTypeRange(grid, partners::PCOL_STOP, 1, partners::PCOL_STOP, r - 1, &check);
        }
        ::UpdateWindow(grid);
        state.PauseTiming();
        DestroyWindow(parent);
        state.ResumeTiming();
    }
    state.SetLabel(way == 0 ? "page's way" : way == 1 ? "no cell types" : "types by range");
}
BENCHMARK(BM_ListGridFill)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Screen: the list's load alone on the open page ("查找" with an empty box), painted: what it costs beyond
// BM_ClientCompanies is the grid's part.
void BM_ScreenCustListLoad(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    std::unique_ptr<CCustListDlg> page = run.Ready() ? OpenCustList(*run.rig) : nullptr;
    for (auto _ : state) {
        if (!page)
            break;
        page->LoadPartnerList();
        ::UpdateWindow(page->ListGrid());
    }
    if (page)
        page->DestroyWindow();
}
BENCHMARK(BM_ScreenCustListLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// ---- the demo store: "客户欠款" asked for through the dispatcher to its first paint ----

constexpr const char16_t* kPageTitle = u"客户欠款";

void BM_ScreenPartnerPageFirstPaint(benchmark::State& state)
{
    bench::TimeFirstPaint(state,
                          {[] {
                               CWnd* page =
                                   g_pMainDlg != nullptr ? MainWindow()->m_tabCtrl.FindPage(kPageTitle) : nullptr;
                               return page != nullptr ? page->GetSafeHwnd() : nullptr;
                           },
                           [](HWND) { g_pMainDlg->OpenPageByTitle(kPageTitle); }, [] { bench::ClosePage(kPageTitle); }},
                          "the page was never painted");
}
BENCHMARK(BM_ScreenPartnerPageFirstPaint)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(3);

} // namespace

// The service's resident size in MB (VmRSS of /proc/<pid>/status), 0 when it cannot be read.
double ServiceRssMb(int pid)
{
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (status == nullptr)
        return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb / 1024.0;
}

// The service's memory: its resident size after the first whole customer list ("company.q", 100,000 rows)
// and after the 50th, each asked on a connection of its own (arg 0) or all on one kept connection (arg 1),
// on a service of its own started for the run. Aim: after 50 within 1.5x of after 1.
void BM_ServiceMemory(benchmark::State& state)
{
    const bool kept = state.range(0) == 1;
    bench::ServedStore store(
        bench::CachedStoreSpec{PARTNER_LIST_BENCH_CACHE, "partner-list-bench.db", kFixtureMark, FillStore},
        "msbd-partner-list-memory");
    if (!store.Error().empty()) {
        state.SkipWithError(store.Error().c_str());
        return;
    }
    msbd::test::MsbdHarness& service = store.Service();
    Json::Value ask = Obj({{"cmd", "company.q"}, {"ver", 1}, {"sid", service.Sid()}, {"tye", 1}, {"flds", kListFields}});
    const std::string body = Json::writeString(Json::StreamWriterBuilder(), ask);
    httplib::Client keptClient("127.0.0.1", service.Port());
    keptClient.set_keep_alive(true);
    keptClient.set_read_timeout(120, 0);
    const auto askOnce = [&]() -> std::size_t {
        if (!kept)
            return service.PostRaw(body).body.size();
        auto answer = keptClient.Post("/tlxd", body, "application/x-www-form-urlencoded; charset=UTF-8");
        return answer && answer->status == 200 ? answer->body.size() : 0;
    };
    const double startMb = ServiceRssMb(service.Pid());
    double firstMb = 0, lastMb = 0, peakMb = 0;
    std::size_t replyBytes = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 50; ++i) {
            replyBytes = askOnce();
            if (replyBytes < 1000000) {
                state.SkipWithError("the list did not come");
                return;
            }
            const double mb = ServiceRssMb(service.Pid());
            peakMb = std::max(peakMb, mb);
            if (i == 1)
                firstMb = mb;
            lastMb = mb;
        }
    }
    state.counters["start_mb"] = startMb;
    state.counters["rss1_mb"] = firstMb;
    state.counters["rss50_mb"] = lastMb;
    state.counters["peak_mb"] = peakMb;
    state.counters["ratio"] = firstMb > 0 ? lastMb / firstMb : 0;
    state.counters["reply_mb"] = static_cast<double>(replyBytes) / 1e6;
    state.SetLabel(kept ? "kept connection" : "new connections");
}
BENCHMARK(BM_ServiceMemory)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
