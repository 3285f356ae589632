#pragma once
// A page of the program on the demo store (or a store of the bench's own), asked for over
// and over to its first paint: signed in and at the home page, each iteration opens the
// page, times it to the watch's paint and closes it again, so that every iteration builds
// the page afresh.
#include "FirstPaintWatch.h"
#include "ScenarioHarness.h"
#include "SignedInProgram.h"

#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

// Takes the page out of its tab and frees it, back to the home page.
inline void ClosePage(const char16_t* title)
{
    CWnd* page = MainWindow()->m_tabCtrl.FindPage(title);
    if (page == nullptr)
        return;
    MainWindow()->m_tabCtrl.RemoveTab(title);
    page->DestroyWindow();
    delete page;
}

struct PageOpening {
    std::function<HWND()> page;                  // the watched window, null while there is none
    std::function<void(HWND main)> open;         // on the GUI thread, the clock running
    std::function<void()> close;                 // on the GUI thread, between iterations
    std::function<void(HWND main)> prepare = {}; // once after signing in, on the GUI thread; may be empty
    // Once before the program starts, its folder laid out (a store of the bench's own put in); may be empty.
    std::function<bool(oxa::scenario::ScenarioHarness&)> beforeStart = {};
};

// The page of the title asked for through the dispatcher as the menu asks for it, watched in its tab and
// taken away again.
inline PageOpening OpeningByTitle(const char16_t* title)
{
    return {[title] {
                CWnd* page = g_pMainDlg != nullptr ? MainWindow()->m_tabCtrl.FindPage(title) : nullptr;
                return page != nullptr ? page->GetSafeHwnd() : nullptr;
            },
            [title](HWND) { g_pMainDlg->OpenPageByTitle(title); }, [title] { ClosePage(title); }};
}

// Skips the benchmark with failure when the program does not come up or the page is never painted.
inline void TimeFirstPaint(benchmark::State& state, const PageOpening& opening, const char* failure)
{
    FirstPaintWatch watch(opening.page);
    qApp->installEventFilter(&watch);
    const bool ok = RunSignedIn(opening.beforeStart, [&](oxa::scenario::Driver& person, HWND main) {
        if (opening.prepare)
            person.OnGui([&] { opening.prepare(main); });
        QElapsedTimer clock;
        for (auto _ : state) {
            person.OnGui([&] {
                watch.Arm(&clock);
                clock.start();
                opening.open(main);
            });
            if (!person.WaitFor([&] { return watch.PaintedNs() >= 0; }, 10000))
                return false;
            state.SetIterationTime(static_cast<double>(watch.PaintedNs()) / 1e9);
            person.OnGui([&] { opening.close(); });
        }
        return true;
    });
    qApp->removeEventFilter(&watch);
    if (!ok)
        state.SkipWithError(failure);
}

} // namespace bench
