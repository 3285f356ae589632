// The SMS address book "通讯录" over a store of 100,000 contacts in 20 groups
// (Chinese names, pinyin initials, mobiles, every tenth ticked), written straight
// through msbd's store code once and cached in the build folder (bench/cache/);
// each run serves a copy.
//   build/release/bench/sms_bench [--benchmark_filter=...]
// Floor: the bare "linkman.q" of the book's columns with its cells filled into a
// plain Qt model. Screen: the book made as the dispatcher makes it, until its
// grid's first page is painted. Aim: the screen within twice its floor and under 500 ms.
// The send page and the template-order page are made to their first paint with every
// online service named at a port that never answers (a fresh one each time, hung up
// before the page goes, so its workers end at once); floor: a bare dialog window of
// the same size made and painted. Aim: each page under 150 ms.
#include "BareWindowFloor.h"
#include "CachedStore.h"
#include "FloorRun.h"
#include "GuiBenchRun.h"
#include "MsbdHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "SilentPort.h"

#include "sms/AddressBookRules.h"
#include "sms/DlgMsgTemp.h"
#include "sms/SmsAppDlg1.h"
#include "sms/SmsContactsDlg.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using msbd::test::Obj;

constexpr int kContacts = 100000;
constexpr int kGroups = 20;
constexpr const char* kFixtureMark = "sms-bench 1";

constexpr std::array<std::pair<const char*, const char*>, 12> kSurnames = {{{"张", "Z"}, {"王", "W"}, {"李", "L"},
                                                                            {"赵", "Z"}, {"刘", "L"}, {"陈", "C"},
                                                                            {"杨", "Y"}, {"黄", "H"}, {"周", "Z"},
                                                                            {"吴", "W"}, {"徐", "X"}, {"孙", "S"}}};
constexpr std::array<std::pair<const char*, const char*>, 8> kGiven = {
    {{"伟", "W"}, {"芳", "F"}, {"娜", "N"}, {"敏", "M"}, {"静", "J"}, {"强", "Q"}, {"磊", "L"}, {"洋", "Y"}}};

std::string Padded(int value, int width)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < static_cast<size_t>(width) ? width - text.size() : 0, '0') + text;
}

bool FillStore(msbd::Database& db)
{
    bool ok = true;
    msbd::Statement group = db.Prepare("INSERT INTO grps(id, name, pinyin) VALUES(?, ?, ?)");
    for (int g = 0; ok && g < kGroups; ++g) {
        group.Reset();
        ok = group.BindAll(10 + g, "客户组" + Padded(g + 1, 2), "KHZ" + Padded(g + 1, 2)).Run();
    }
    msbd::Statement contact = db.Prepare(
        "INSERT INTO linkmans(grp_id, name, pinyin, mobile, is_choice, is_del) VALUES(?, ?, ?, ?, ?, 0)");
    for (int c = 0; ok && c < kContacts; ++c) {
        const auto& surname = kSurnames[c % kSurnames.size()];
        const auto& given = kGiven[c / kSurnames.size() % kGiven.size()];
        contact.Reset();
        ok = contact
                 .BindAll(10 + c % kGroups, std::string(surname.first) + given.first + Padded(c, 6),
                          std::string(surname.second) + given.second + Padded(c, 6), "138" + Padded(c, 8),
                          c % 10 == 0 ? 1 : 0)
                 .Run();
    }
    return ok;
}

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store,
                            bench::CachedStoreSpec{SMS_BENCH_CACHE, "sms-bench.db", kFixtureMark, FillStore},
                            "msbd-sms-bench");
}

// Floor: "linkman.q" for every group with the book's columns, filled into a plain model.
void BM_AddressBookFloor(benchmark::State& state)
{
    const std::string fields = platform::WideToUtf8(std::u16string(addressbook::kGridFields));
    bench::TimeFloor(
        state, TheStore(state),
        [&fields](msbd::test::MsbdHarness& service) { return service.Call("linkman.q", Obj({{"flds", fields}})); },
        "the exchange failed");
}
BENCHMARK(BM_AddressBookFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Screen: the book made and shown until its grid's first page is painted, every contact listed.
void BM_AddressBookFirstPage(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    int rows = 0;
    for (auto _ : state) {
        if (!run.Ready())
            break;
        auto book = std::make_unique<CSmsContactsDlg>();
        if (!book->Create(CSmsContactsDlg::IDD, run.rig->Host())) {
            state.SkipWithError("the book did not open");
            break;
        }
        book->ShowWindow(SW_SHOW);
        book->UpdateWindow();
        ::UpdateWindow(book->Grid());
        state.PauseTiming();
        rows = book->RowCount();
        book->DestroyWindow();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    if (run.Ready() && rows != kContacts)
        state.SkipWithError("the grid did not hold every contact");
}
BENCHMARK(BM_AddressBookFirstPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// Names every service the two pages may ask at the silent port.
void NameSilentServices(bench::ScreenRun& run, int port)
{
    const std::string address = "http://127.0.0.1:" + std::to_string(port);
    std::ofstream ini(std::filesystem::path(run.rig->Program().NativeWorkPath()) / "SysCfg" / "SysSetting.ini");
    ini << "[OnlineServices]\nPortalApiServer=127.0.0.1:" << port << "\nPortalSysCode=BENCH\nSmsService=" << address
        << "\nCloudEngineAddress=" << address << "\nPrintOrderService=" << address << "\n";
}

// Makes the page (create answers whether it opened) and times it to its first paint.
template <typename Page>
void TimePageOpen(benchmark::State& state, bool (*create)(Page&, CWnd* host))
{
    bench::ScreenRun run(state, TheStore(state));
    if (!run.Ready())
        return;
    run.rig->Program().Main().m_strCloudAccount = u"bench-shop";
    for (auto _ : state) {
        state.PauseTiming();
        auto silent = std::make_unique<oxa::test::SilentPort>();
        NameSilentServices(run, silent->Port());
        auto page = std::make_unique<Page>();
        state.ResumeTiming();
        if (silent->Port() == 0 || !create(*page, run.rig->Host())) {
            state.SkipWithError("the page did not open");
            break;
        }
        page->ShowWindow(SW_SHOW);
        page->UpdateWindow();
        state.PauseTiming();
        silent.reset();
        page->DestroyWindow();
        page.reset();
        state.ResumeTiming();
    }
    run.rig->Program().Main().m_strCloudAccount.Empty();
}

// Floor: a bare dialog window of the pages' size made, shown and painted.
void BM_SmsPageFloor(benchmark::State& state)
{
    bench::TimeBareWindow(state, TheStore(state), 900, 600, true);
}
BENCHMARK(BM_SmsPageFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "短信群发": a window of its own beside the main window.
void BM_SmsSendPageOpen(benchmark::State& state)
{
    TimePageOpen<CSmsAppDlg1>(state, [](CSmsAppDlg1& page, CWnd*) { return page.Create(CSmsAppDlg1::IDD, nullptr) != FALSE; });
}
BENCHMARK(BM_SmsSendPageOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// "短信模板定制": a tab page, its order list asked for on a worker.
void BM_SmsTemplatePageOpen(benchmark::State& state)
{
    TimePageOpen<CDlgMsgTemp>(state, [](CDlgMsgTemp& page, CWnd* host) {
        if (!page.Create(CDlgMsgTemp::IDD, host))
            return false;
        page.MoveWindow(0, 0, 900, 600, TRUE);
        return true;
    });
}
BENCHMARK(BM_SmsTemplatePageOpen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
