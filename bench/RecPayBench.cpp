// Receipts and payments over a store of 100,000 money rows and 10,000 partners
// (RecPayStore.h, cached in bench/cache/; each run serves a copy).
//   build/release/bench/recpay_bench [--benchmark_filter=...]
// First paint: from asking for 收款单 (the home tile's road through the dispatcher) to the
// entry screen's first paint, the bill number's request included, the program on a copy of
// the store (aim: under 150 ms). The save: 保存并新增 of a receipt over two accounts until
// the new bill is shown, against the floor of the same "fund.payment.w" sent straight
// through the client's WritePayment (aim: under 100 ms); the screen's run also reports the
// requests one save sent.
#include "CachedStore.h"
#include "GuiBenchRun.h"
#include "PageFirstPaint.h"
#include "RecPayStore.h"
#include "ScenarioHarness.h"
#include "ScreenRig.h"
#include "ScreenRun.h"

#include "../tests/OxaMain/billsave/RequestRecorder.h"

#include "client/MVGetJsonData.h"
#include "client/TextRowTable.h"
#include "framework/Utils.h"
#include "receivables/RecPayAdd.h"
#include "receivables/RecPayRules.h"
#include "shell/MVMainDlg.h"

#include <platform/CRuntime.h>
#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char16_t* kTitle = u"收款单";
constexpr const char16_t* kCashAmount = u"100";
constexpr const char16_t* kBankAmount = u"50.50";

std::unique_ptr<bench::ServedStore> g_store;

bench::ServedStore* TheStore(benchmark::State& state)
{
    return bench::KeptStore(state, g_store, bench::RecPayStoreSpec(), "msbd-recpay-bench");
}

// The program's folder gets the cached store in place of the demo store it was given.
bool PutStore(oxa::scenario::ScenarioHarness& harness)
{
    return bench::CopyCachedStore(bench::RecPayStoreSpec(), fs::path(harness.Folder()) / "tlxd" / "data.db");
}

CRecPayAdd* ReceiptPage()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CRecPayAdd*>(MainWindow()->m_tabCtrl.FindPage(kTitle)) : nullptr;
}

void BM_RecPayScreenFirstPaint(benchmark::State& state)
{
    CString number; // the last opened screen's, from the store's counter of this month
    bench::TimeFirstPaint(state,
                          {[] {
                               CRecPayAdd* page = ReceiptPage();
                               return page != nullptr ? page->GetSafeHwnd() : nullptr;
                           },
                           [](HWND) { g_pMainDlg->OpenPageByTitle(kTitle); },
                           [&number] {
                               if (CRecPayAdd* page = ReceiptPage())
                                   number = page->m_strBillNumber;
                               bench::ClosePage(kTitle);
                           },
                           {}, PutStore},
                          "the receipt screen was never painted");
    // The demo store has at most one receipt this month; the bench's store holds dozens a day.
    const int seq = number.GetLength() > 4 ? _wtoi(number.Right(4).GetString()) : 0;
    if (state.iterations() > 0 && seq <= 2)
        state.SkipWithError("the screen's number was not the bench store's");
    state.SetLabel(platform::WideToUtf8(number.GetString()));
}
BENCHMARK(BM_RecPayScreenFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

std::u16string Today()
{
    const CTime now = CTime::GetCurrentTime();
    CString text;
    text.Format(u"%04d-%02d-%02d", now.GetYear(), now.GetMonth(), now.GetDay());
    return std::u16string(text.GetString());
}

// The receipt screen as the receipt tile makes it, in the rig's host window.
class ReceiptScreen {
  public:
    explicit ReceiptScreen(bench::ScreenRun& run)
    {
        if (!run.Ready())
            return;
        const recpay::BillKind& kind = recpay::KindOf(true);
        m_dlg.m_bReceipt = true;
        m_dlg.m_strTitle = kind.pszTitle;
        m_dlg.m_strAmountLabel = kind.pszAmountLabel;
        m_dlg.m_strPartnerLabel = kind.pszPartnerLabel;
        m_dlg.m_tmBillDate = CTime::GetCurrentTime();
        m_open = m_dlg.Create(CRecPayAdd::IDD, run.rig->Host());
        if (m_open) {
            m_dlg.MoveWindow(0, 0, 1100, 620);
            m_dlg.ShowWindow(SW_SHOW);
            m_dlg.UpdateWindow();
        }
    }
    ~ReceiptScreen()
    {
        if (m_dlg.GetSafeHwnd() != nullptr)
            m_dlg.DestroyWindow();
    }
    ReceiptScreen(const ReceiptScreen&) = delete;
    ReceiptScreen& operator=(const ReceiptScreen&) = delete;

    bool Open() const { return m_open; }
    CRecPayAdd& Screen() { return m_dlg; }

    // The customer picked and two account rows typed, as the screen holds them before 保存并新增.
    void FillBill()
    {
        m_dlg.m_bOwnWrite = true;
        m_dlg.SetDlgItemText(CRecPayAdd::IDC_PARTNER, bench::kRecPayCustomer);
        m_dlg.m_bOwnWrite = false;
        m_dlg.m_strPartnerId.Format(u"%d", bench::kRecPayCustomerId);
        m_dlg.m_strBalancePartner = bench::kRecPayCustomer;
        HWND grid = m_dlg.AccountGrid();
        SSSetData(grid, recpay::kColName, 1, bench::kCashAccount);
        SSSetData(grid, recpay::kColAmount, 1, kCashAmount);
        SSSetData(grid, recpay::kColId, 1, u"1");
        SSSetData(grid, recpay::kColName, 2, bench::kBankAccount);
        SSSetData(grid, recpay::kColBankName, 2, u"工商银行");
        SSSetData(grid, recpay::kColBankCode, 2, u"6222000000000000001");
        SSSetData(grid, recpay::kColAmount, 2, kBankAmount);
        SSSetData(grid, recpay::kColId, 2, u"2");
        m_dlg.UpdateTotal();
    }

    // 保存并新增 as its click sends it, and the new bill painted.
    void SaveAndNew()
    {
        HWND button = ::GetDlgItem(m_dlg.GetSafeHwnd(), CRecPayAdd::IDC_SAVE_NEW);
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CRecPayAdd::IDC_SAVE_NEW, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        m_dlg.UpdateWindow();
    }

    // The screen shows a new bill: an empty first row under a number other than before.
    bool ShowsNewBill(const CString& before) const
    {
        return CUtils::GetCellText(m_dlg.AccountGrid(), recpay::kColName, 1).IsEmpty() &&
               !m_dlg.m_strBillNumber.IsEmpty() && m_dlg.m_strBillNumber != before;
    }

  private:
    CRecPayAdd m_dlg;
    bool m_open = false;
};

std::int64_t StoredReceiptRows(bench::ServedStore* store)
{
    const Json::Value reply = store->Service().Call(
        "sele_sql", msbd::test::Obj({{"sql", "SELECT count(*) FROM funds WHERE tye = 2 AND project_id = 3"}}));
    return reply["rows"].size() == 1 ? reply["rows"][0][0].asInt64() : -1;
}

void BM_RecPaySave2Accounts(benchmark::State& state)
{
    bench::ServedStore* store = TheStore(state);
    bench::ScreenRun run(state, store);
    ReceiptScreen screen(run);
    if (run.Ready() && !screen.Open())
        state.SkipWithError("the receipt screen did not open");
    const std::int64_t rowsBefore = screen.Open() ? StoredReceiptRows(store) : 0;
    int saves = 0;
    for (auto _ : state) {
        if (!screen.Open())
            break;
        screen.FillBill(); // outside the manual time
        const CString before = screen.Screen().m_strBillNumber;
        QElapsedTimer clock;
        clock.start();
        screen.SaveAndNew();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!screen.ShowsNewBill(before)) {
            state.SkipWithError("保存并新增 did not show a new bill");
            break;
        }
        ++saves;
    }
    if (!screen.Open() || saves == 0)
        return;
    if (StoredReceiptRows(store) != rowsBefore + 2 * saves) {
        state.SkipWithError("the saves did not store two rows each");
        return;
    }
    // One more save, untimed, through a recorder: which commands a save sends, with their counts.
    oxa::test::RequestRecorder recorder(store->Service().Port());
    oxa::test::PointClientAt(recorder.Port());
    screen.FillBill();
    screen.SaveAndNew();
    oxa::test::PointClientAt(store->Service().Port());
    const std::vector<std::string> commands = recorder.Commands();
    std::map<std::string, int> counts;
    for (const std::string& command : commands)
        ++counts[command];
    std::string label;
    for (const auto& [command, n] : counts)
        label += (label.empty() ? "" : " ") + command + "x" + std::to_string(n);
    state.counters["requests"] = static_cast<double>(commands.size());
    state.SetLabel(label);
}
BENCHMARK(BM_RecPaySave2Accounts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// Floor: the same receipt's "fund.payment.w" through the client, nothing else.
void BM_BarePaymentWrite2Accounts(benchmark::State& state)
{
    bench::ScreenRun run(state, TheStore(state));
    const TextRowTable lines{{u"1", kCashAmount}, {u"2", kBankAmount}};
    const CString day(Today().c_str());
    for (auto _ : state) {
        if (!run.Ready())
            break;
        Json::Value reply;
        if (!CMVGetJsonData().WritePayment(day, 3, u"", u"", bench::kRecPayCustomerId, lines, 2, reply)) {
            state.SkipWithError("fund.payment.w failed");
            break;
        }
    }
}
BENCHMARK(BM_BarePaymentWrite2Accounts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20)->Repetitions(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunGuiBenchmarks(argc, argv, [] { g_store.reset(); });
}
