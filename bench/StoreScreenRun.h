#pragma once
// Measurements on the real program over a bench store of its own: the store put into the
// program's folder, signed in, each measurement prepared once and then run per iteration on
// the GUI thread; the floors' split of their exchanges from their plain fills; and the steps
// a screen run takes (a page opened by its title, its dates set, a button clicked).
#include "ModelFill.h"
#include "SignedInProgram.h"

#include "framework/Utils.h"
#include "shell/MVMainDlg.h"

#include "HostAccess.h"
#include <platform/kits/Grid.h>
#include <platform/ui/DateTimePicker.h>

#include <QElapsedTimer>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>
#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

namespace bench {

// One measurement: prepare once on the GUI thread, then per iteration measure there, which
// answers its time in ns (below 0: failed).
struct Measurement {
    std::function<bool()> prepare;
    std::function<qint64()> measure;
};

// The measurement on the program over the store putStore lays into its folder; skipped with
// failure when anything failed.
inline void TimeOnStore(benchmark::State& state,
                        const std::function<bool(oxa::scenario::ScenarioHarness&)>& putStore, const Measurement& m,
                        const char* failure)
{
    const bool ok = RunSignedIn(putStore, [&](oxa::scenario::Driver& person, HWND) {
        bool ready = true;
        if (m.prepare)
            person.OnGui([&] { ready = m.prepare(); });
        if (!ready)
            return false;
        for (auto _ : state) {
            qint64 ns = -1;
            person.OnGui([&] { ns = m.measure(); });
            if (ns < 0)
                return false;
            state.SetIterationTime(static_cast<double>(ns) / 1e9);
        }
        return true;
    });
    if (!ok)
        state.SkipWithError(failure);
}

// A floor's split: the exchanges (service and reply parse) apart from the plain fill.
struct FloorTimes {
    double exchangeMs = 0, fillMs = 0;
    int rows = 0;
    void Report(benchmark::State& state) const
    {
        const double runs = static_cast<double>(state.iterations());
        state.counters["rows"] = rows;
        state.counters["exchange_ms"] = runs > 0 ? exchangeMs / runs : 0;
        state.counters["fill_ms"] = runs > 0 ? fillMs / runs : 0;
    }
};

// The exchanges are run by ask into its replies; then every reply's rows go into a plain model.
template <class Ask> qint64 TimeFloorOnce(FloorTimes& times, Ask ask)
{
    QElapsedTimer clock;
    clock.start();
    std::vector<Json::Value> replies;
    if (!ask(replies))
        return -1;
    const qint64 exchanged = clock.nsecsElapsed();
    times.rows = 0;
    for (const Json::Value& reply : replies) {
        QStandardItemModel model;
        FillModel(model, reply);
        times.rows += model.rowCount();
        benchmark::ClobberMemory();
    }
    const qint64 total = clock.nsecsElapsed();
    times.exchangeMs += static_cast<double>(exchanged) / 1e6;
    times.fillMs += static_cast<double>(total - exchanged) / 1e6;
    return total;
}

// A date picker of the page set to a "%Y-%m-%d" day.
inline void SetPicker(HWND dlg, int id, const std::string& day)
{
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(std::stoi(day.substr(0, 4)));
    st.wMonth = static_cast<WORD>(std::stoi(day.substr(5, 2)));
    st.wDay = static_cast<WORD>(std::stoi(day.substr(8, 2)));
    DateTime_SetSystemtime(::GetDlgItem(dlg, id), GDT_VALID, &st);
}

// The first row below a report's totals whose cell in col reads text (0 when none).
inline long GridRowOf(HWND grid, long col, const CString& text)
{
    for (long row = 2; row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, col, row) == text)
            return row;
    return 0;
}

// The page of the title, opened through the dispatcher as the menu opens it.
template <class Page> Page* OpenPage(const char16_t* title)
{
    g_pMainDlg->OpenPageByTitle(title);
    return dynamic_cast<Page*>(MainWindow()->m_tabCtrl.FindPage(title));
}

// A click on the page's button as its message map receives it, then the page and its grid painted.
inline qint64 TimeClick(CWnd* page, int button, HWND grid)
{
    QElapsedTimer clock;
    clock.start();
    page->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                      reinterpret_cast<LPARAM>(::GetDlgItem(page->GetSafeHwnd(), button)));
    page->UpdateWindow();
    ::UpdateWindow(grid);
    return clock.nsecsElapsed();
}

} // namespace bench
