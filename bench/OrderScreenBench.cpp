// The order entry screen as the operator waits for it. First paint: from asking for
// 销售订单 (the home tile's road through the dispatcher) to the first paint of the entry
// screen, the order number's request to a real data service on the demo store included
// (aim: under 150 ms). The save: from the screen's save of a typed 10-line order to the
// order stored, against the floor of the same "sorder.i" sent straight through the
// client's AddSaleOrder; the screen's run also reports how many requests one save sent.
#include "PageFirstPaint.h"
#include "ScenarioHarness.h"

#include "../tests/OxaMain/billsave/RequestRecorder.h"
#include "ClientHarness.h"

#include "client/MVGetJsonData.h"
#include "client/TextRowTable.h"
#include "orders/OrderBillEditDlg.h"
#include "orders/OrderBillMainDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include "HostAccess.h"
#include <platform/kits/Grid.h>

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using oxa::scenario::Driver;
using oxa::scenario::ScenarioHarness;

constexpr const char16_t* kTitle = u"销售订单";
constexpr int kLines = 10;
constexpr const char16_t* kOrderDate = u"2026-03-05";

void BM_OrderScreenFirstPaint(benchmark::State& state)
{
    bench::TimeFirstPaint(state,
                          {[] {
                               auto* page =
                                   g_pMainDlg != nullptr
                                       ? dynamic_cast<COrderBillMainDlg*>(MainWindow()->m_tabCtrl.FindPage(kTitle))
                                       : nullptr;
                               COrderBillEditDlg* entry = page != nullptr ? page->EntryScreen() : nullptr;
                               return entry != nullptr ? entry->GetSafeHwnd() : nullptr;
                           },
                           [](HWND) { g_pMainDlg->OpenPageByTitle(kTitle); }, [] { bench::ClosePage(kTitle); }},
                          "the order screen was never painted");
}
BENCHMARK(BM_OrderScreenFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

// The program against a fresh store of its own with ten products and a customer, and the
// entry screen made under a window of its own.
class SaveRig {
  public:
    SaveRig()
    {
        for (int i = 0; i < kLines; ++i)
            m_products[i] = NewId(Product(i));
        Json::Value customer;
        customer["cmd"] = "company.i";
        customer["tye"] = 1;
        customer["name"] = "张三";
        m_customer = NewId(customer);
        m_program.Main().m_bIsAdmin = 1;
        g_pMainDlg = &m_program.Main();
        m_owner = CreateWindowExW(0, u"#32770", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 660, nullptr, nullptr, nullptr,
                                  nullptr);
        m_dlg.m_strBillType = u"销售";
        m_open = m_owner != nullptr && m_dlg.Create(COrderBillEditDlg::IDD, CWnd::FromHandle(m_owner));
        if (m_open) {
            m_dlg.MoveWindow(0, 0, 1100, 660);
            m_dlg.ShowWindow(SW_SHOW);
            m_dlg.UpdateWindow();
        }
    }
    ~SaveRig()
    {
        if (m_dlg.GetSafeHwnd() != nullptr)
            m_dlg.DestroyWindow();
        if (m_owner != nullptr)
            DestroyWindow(m_owner);
        oxa::test::PointClientAt(m_program.Port());
    }
    SaveRig(const SaveRig&) = delete;
    SaveRig& operator=(const SaveRig&) = delete;

    bool Ready() const { return m_open && m_customer > 0 && m_products[kLines - 1] > 0; }
    int Port() const { return m_program.Port(); }
    COrderBillEditDlg& Screen() { return m_dlg; }

    // Ten lines and the customer typed as the screen holds them before its save, on a new order.
    void FillOrder()
    {
        m_dlg.m_strOrderId.Empty();
        m_dlg.SetDlgItemText(COrderBillEditDlg::IDC_PARTNER, u"张三");
        HWND grid = m_dlg.LineGrid();
        SSSetMaxRows(grid, std::max<long>(kLines + 1, SSGetMaxRows(grid)));
        for (int i = 0; i < kLines; ++i) {
            const long row = i + 1;
            CString name, code, price, id;
            name.Format(u"订单货品%d", i);
            code.Format(u"DD%d", i);
            price.Format(u"%d", 2 + i);
            id.Format(u"%d", m_products[i]);
            SSSetData(grid, ordercol::kCode, row, code);
            SSSetData(grid, ordercol::kName, row, name);
            SSSetData(grid, ordercol::kUnit, row, u"个");
            SSSetData(grid, ordercol::kUnitCopy, row, u"个");
            SSSetData(grid, ordercol::kRatio, row, u"1");
            SSSetData(grid, ordercol::kQty, row, u"1");
            SSSetData(grid, ordercol::kMainQty, row, u"1");
            SSSetData(grid, ordercol::kPrice, row, price);
            SSSetData(grid, ordercol::kMainPrice, row, price);
            SSSetData(grid, ordercol::kAmount, row, price);
            SSSetData(grid, ordercol::kProductId, row, id);
            SSSetData(grid, ordercol::kPickedId, row, id);
        }
        m_dlg.RecalcLineTotals(true);
    }

    // The same order as item records: product, unit kind, ratio, price, quantity, amount, note, shipped.
    TextRowTable Lines() const
    {
        TextRowTable lines;
        for (int i = 0; i < kLines; ++i) {
            CString id, price;
            id.Format(u"%d", m_products[i]);
            price.Format(u"%d", 2 + i);
            lines.AddRow({id, u"1", u"1", price, u"1", price, u"", u"0"});
        }
        return lines;
    }
    int Customer() const { return m_customer; }

  private:
    static Json::Value Product(int i)
    {
        Json::Value request;
        request["cmd"] = "product.i";
        request["name"] = "订单货品" + std::to_string(i);
        request["code"] = "DD" + std::to_string(i);
        request["unit"] = "个";
        request["unit2"] = "箱";
        request["ratio"] = 12;
        request["pur_prc"] = 1.0;
        request["sale_prc"] = 2.0 + i;
        request["trade_prc"] = 2.0 + i;
        request["cur_stock"] = 40;
        return request;
    }
    int NewId(const Json::Value& request) { return m_program.Raw(request)["id"].asInt(); }

    oxa::test::ClientHarness m_program;
    int m_products[kLines] = {};
    int m_customer = 0;
    HWND m_owner = nullptr;
    COrderBillEditDlg m_dlg;
    bool m_open = false;
};

void BM_OrderScreenSave10Lines(benchmark::State& state)
{
    SaveRig rig;
    if (!rig.Ready()) {
        state.SkipWithError("the order screen did not open");
        return;
    }
    oxa::test::RequestRecorder recorder(rig.Port());
    oxa::test::PointClientAt(recorder.Port());
    std::size_t requests = 0;
    int saves = 0;
    std::vector<std::string> last;
    for (auto _ : state) {
        rig.FillOrder(); // outside the manual time
        recorder.Clear();
        QElapsedTimer clock;
        clock.start();
        const BOOL stored = rig.Screen().SaveOrder(kOrderDate);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        const auto commands = recorder.Commands();
        if (!stored || std::find(commands.begin(), commands.end(), "sorder.i") == commands.end() ||
            recorder.Request("sorder.i")["items"].size() != kLines) {
            state.SkipWithError(
                ("the save stopped before the order was stored, after " + std::to_string(commands.size()) + " requests")
                    .c_str());
            break;
        }
        requests += commands.size();
        ++saves;
        last = commands;
    }
    if (saves > 0)
        state.counters["requests"] = static_cast<double>(requests) / saves;
    // Which commands one save sent, with their counts.
    std::map<std::string, int> counts;
    for (const std::string& command : last)
        ++counts[command];
    std::string label;
    for (const auto& [command, n] : counts)
        label += (label.empty() ? "" : " ") + command + "x" + std::to_string(n);
    state.SetLabel(label);
}
BENCHMARK(BM_OrderScreenSave10Lines)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

void BM_BareOrderInsert10Lines(benchmark::State& state)
{
    SaveRig rig;
    const TextRowTable lines = rig.Lines();
    double total = 0;
    for (int i = 0; i < kLines; ++i)
        total += 2 + i;
    for (auto _ : state) {
        CString newId;
        Json::Value reply;
        if (!CMVGetJsonData().AddSaleOrder(kOrderDate, total, 0, u"", rig.Customer(), 0, lines, kLines, newId, reply)) {
            state.SkipWithError("sorder.i failed");
            break;
        }
    }
}
BENCHMARK(BM_BareOrderInsert10Lines)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
