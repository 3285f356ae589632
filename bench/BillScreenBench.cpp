// The bill screen as the operator waits for it: from asking for 销售单 (the home
// tile's road through the dispatcher) to the first paint of the entry page, with
// the bill number's request to a real data service on the demo store included.
// Aim: under 150 ms. Each iteration opens a fresh page and takes it away again
// outside the timing.
#include "PageFirstPaint.h"
#include "ScenarioHarness.h"

#include "billentry/BillEditDlg.h"
#include "billlists/BillMainDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/GuiThread.h>
#include "HostAccess.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <atomic>

namespace {

using oxa::scenario::Driver;
using oxa::scenario::ScenarioHarness;

constexpr const char16_t* kTitle = u"销售单";

void BM_BillScreenFirstPaint(benchmark::State& state)
{
    bench::TimeFirstPaint(state,
                          {[] {
                               CBillMainDlg* page =
                                   g_pMainDlg != nullptr
                                       ? dynamic_cast<CBillMainDlg*>(MainWindow()->m_tabCtrl.FindPage(kTitle))
                                       : nullptr;
                               CBillEditDlg* entry = page != nullptr ? page->EntryPage() : nullptr;
                               return entry != nullptr ? entry->GetSafeHwnd() : nullptr;
                           },
                           [](HWND) { g_pMainDlg->OpenPageByTitle(kTitle); }, [] { bench::ClosePage(kTitle); }},
                          "the bill screen was never painted");
}
BENCHMARK(BM_BillScreenFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
