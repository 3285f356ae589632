// The bill screen as the operator waits for it: from asking for 销售单 (the home
// tile's road through the dispatcher) to the first paint of the entry page, with
// the bill number's request to a real data service on the demo store included.
// Aim: under 150 ms. Each iteration opens a fresh page and takes it away again
// outside the timing.
#include "FirstPaintWatch.h"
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


// Takes the page out of its tab and frees it, back to the home page.
void ClosePage()
{
    CWnd* page = MainWindow()->m_tabCtrl.FindPage(kTitle);
    if (page == nullptr)
        return;
    MainWindow()->m_tabCtrl.RemoveTab(kTitle);
    page->DestroyWindow();
    delete page;
}

void BM_BillScreenFirstPaint(benchmark::State& state)
{
    ScenarioHarness harness;
    bench::FirstPaintWatch watch([] {
        CBillMainDlg* page = g_pMainDlg != nullptr ? dynamic_cast<CBillMainDlg*>(MainWindow()->m_tabCtrl.FindPage(kTitle))
                                                   : nullptr;
        CBillEditDlg* entry = page != nullptr ? page->EntryPage() : nullptr;
        return entry != nullptr ? entry->GetSafeHwnd() : nullptr;
    });
    qApp->installEventFilter(&watch);
    bool failed = false;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        if (main == nullptr
            || !person.WaitFor([] { return MainWindow()->m_pHomePanel && MainWindow()->m_pHomePanel->IsWindowVisible(); })) {
            failed = true;
            return;
        }
        QElapsedTimer clock;
        for (auto _ : state) {
            person.OnGui([&] {
                watch.Arm(&clock);
                clock.start();
                g_pMainDlg->OpenPageByTitle(kTitle);
            });
            if (!person.WaitFor([&] { return watch.PaintedNs() >= 0; }, 10000)) {
                failed = true;
                break;
            }
            state.SetIterationTime(static_cast<double>(watch.PaintedNs()) / 1e9);
            person.OnGui([] { ClosePage(); });
        }
        person.ExitByCloseButton(main);
    });
    qApp->removeEventFilter(&watch);
    if (failed)
        state.SkipWithError("the bill screen was never painted");
}
BENCHMARK(BM_BillScreenFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

} // namespace
