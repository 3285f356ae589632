// The save of a 10-line sales bill as the operator waits for it: from pressing
// 保存 (the screen read into its snapshot) to the bill stored by a real data
// service, against the floor of the same "sale.i" sent straight through the
// client's AddSaleBill. The screen's run also reports how many requests one
// save sent. Aim: at most 40 times the floor and under 150 ms.
#include "../tests/OxaMain/bills/BillScreenRig.h"
#include "../tests/OxaMain/billsave/RequestRecorder.h"

#include <platform/GuiThread.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int kLines = 10;

// The bill screen's test rig on a store of its own, with ten products and a named customer.
class SaveRig : public oxa::test::BillScreen {
  public:
    SaveRig()
    {
        SetUp();
        for (int i = 0; i < kLines; ++i)
            products[i] = MakeProduct("货品" + std::to_string(i), "HP" + std::to_string(i), 2.0 + i, 1.5, 1.2);
        customer = NewPartner(1, "张三");
        Open(u"销售");
        SSSetMaxRows(grid, std::max<long>(kLines + 1, SSGetMaxRows(grid)));
    }
    ~SaveRig() override
    {
        oxa::test::PointClientAt(h.Port());
        TearDown();
    }
    void TestBody() override {}
    using BillScreen::client;
    using BillScreen::dlg;
    using BillScreen::h;

    // Ten lines and the customer typed, the totals recomputed: what the screen holds before 保存.
    void FillBill()
    {
        SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
        for (int i = 0; i < kLines; ++i) {
            const long row = i + 1;
            CString name, code, price;
            name.Format(u"货品%d", i);
            code.Format(u"HP%d", i);
            price.Format(u"%d", 2 + i);
            SetCell(CBillEditDlg::kColCode, row, code);
            SetCell(CBillEditDlg::kColName, row, name);
            SetCell(CBillEditDlg::kColUnit, row, u"个");
            SetCell(CBillEditDlg::kColQty, row, u"1");
            SetCell(CBillEditDlg::kColListPrice, row, price);
            SetCell(CBillEditDlg::kColRate, row, u"100");
            SetCell(CBillEditDlg::kColPrice, row, price);
            SetCell(CBillEditDlg::kColAmount, row, price);
            SetCell(CBillEditDlg::kColProductId, row, billcells::IdText(products[i]));
        }
        dlg.RecalcTotals(true);
    }
    bool Saved()
    {
        return oxa::test::WaitFor([this] { return !dlg.IsSaving(); }, 30000);
    }

    TextRowTable Lines() const
    {
        TextRowTable lines;
        for (int i = 0; i < kLines; ++i)
            lines.AddRow({billcells::IdText(products[i]), u"1", u"1", u"2", u"1", u"2", u"1", u"2", u""});
        return lines;
    }

    int products[kLines] = {};
    int customer = 0;
};

void BM_BillScreenSave10Lines(benchmark::State& state)
{
    SaveRig rig;
    oxa::test::RequestRecorder recorder(rig.h.Port());
    oxa::test::PointClientAt(recorder.Port());
    std::size_t requests = 0;
    int saves = 0;
    for (auto _ : state) {
        rig.FillBill();
        recorder.Clear();
        QElapsedTimer clock;
        clock.start();
        const BOOL started = rig.dlg.OnSave();
        const bool ended = started && rig.Saved();
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        const auto commands = recorder.Commands();
        if (!ended || std::find(commands.begin(), commands.end(), "sale.i") == commands.end()) {
            state.SkipWithError(
                ("the save stopped before the bill was stored, after " + std::to_string(commands.size()) + " requests")
                    .c_str());
            break;
        }
        requests += commands.size();
        ++saves;
    }
    if (saves > 0)
        state.counters["requests"] = static_cast<double>(requests) / saves;
}
BENCHMARK(BM_BillScreenSave10Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_BareSaleInsert10Lines(benchmark::State& state)
{
    SaveRig rig;
    const TextRowTable lines = rig.Lines();
    for (auto _ : state) {
        CString newId;
        Json::Value reply;
        if (!rig.client.AddSaleBill(u"2026-03-05", u"", 1, 20, 20, 1, 0, u"", rig.customer, 1, 0, 0, lines, kLines,
                                    newId, reply)) {
            state.SkipWithError("sale.i failed");
            break;
        }
    }
}
BENCHMARK(BM_BareSaleInsert10Lines)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
