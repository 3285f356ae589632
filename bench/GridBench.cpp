// The spreadsheet grid: 100,000 rows x 12 columns through the set-text call
// against the same texts into a QStandardItemModel (the floor), a page of
// rows repainted at the top, middle and end, and a header sort of all rows.
//   build/release/bench/grid_bench [--benchmark_filter=...]
// After the runs it prints the ratio of the grid's fill to the model's.
#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>

#include <QApplication>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr long kRows = 100000;
constexpr long kCols = 12;

// Each stays 0 when a filter leaves its benchmark out, and main then prints no ratio.
double g_gridFill = 0;
double g_modelFill = 0;

const std::vector<std::u16string>& Texts()
{
    static const std::vector<std::u16string> texts = [] {
        std::vector<std::u16string> out;
        // 7919 shares no factor with 1000, so the numbers 0 to 999 each come up once, but out of
        // order: index 1 gives 919, index 2 gives 838.
        for (int i = 0; i < 1000; ++i)
            out.push_back(u"货品" + std::u16string(QString::number(i * 7919 % 1000).toStdU16String()));
        return out;
    }();
    return texts;
}

// Row and column count from 1, as in the grid. The texts repeat every 250 rows (250 * 12 = 3000);
// cell (1, 1) takes index 13 and the last cell 1,200,012 % 1000 = 12.
const std::u16string& TextAt(long row, long col)
{
    return Texts()[static_cast<std::size_t>((row * kCols + col) % 1000)];
}

// Answers the child window. Callers that are done with it destroy its parent, which takes the grid
// along.
HWND MakeGrid()
{
    // Registered once per process through the static: a second registration under the same name
    // would fail.
    static const bool parentClass = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"GridBenchParent";
        return RegisterClassW(&wc) != 0;
    }();
    (void)parentClass;
    HWND parent = CreateWindowExW(0, u"GridBenchParent", u"", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND grid = CreateWindowExW(0, SS_CLASSNAME, u"", WS_CHILD | WS_VISIBLE, 0, 0, 1000, 700, parent,
                                reinterpret_cast<HMENU>(1), nullptr, nullptr);
    SSSetMaxCols(grid, kCols);
    SSSetMaxRows(grid, kRows);
    return grid;
}

void Fill(HWND grid)
{
    for (long r = 1; r <= kRows; ++r)
        for (long c = 1; c <= kCols; ++c)
            SSSetData(grid, c, r, TextAt(r, c).c_str());
}

void BM_GridSetText(benchmark::State& state)
{
    // Made outside the timed loop, so from the second iteration on the same texts are written over
    // themselves.
    HWND grid = MakeGrid();
    for (auto _ : state) {
        Fill(grid);
        benchmark::ClobberMemory();
    }
    // Reads back the last cell written, so that a fill that stored nothing cannot pass as a fast
    // one.
    char16_t last[SS_READ_MAX + 1] = {};
    SSGetData(grid, kCols, kRows, last);
    if (TextAt(kRows, kCols) != last)
        state.SkipWithError("the grid was not filled");
    DestroyWindow(GetParent(grid));
}

void BM_ModelSetText(benchmark::State& state)
{
    for (auto _ : state) {
        // Building the model and destroying it at the end of the body both count in the time.
        QStandardItemModel model(static_cast<int>(kRows), static_cast<int>(kCols));
        for (long r = 0; r < kRows; ++r)
            for (long c = 0; c < kCols; ++c)
                model.setData(model.index(static_cast<int>(r), static_cast<int>(c)),
                              QString::fromStdU16String(TextAt(r + 1, c + 1)));
        benchmark::ClobberMemory();
    }
}

// A list page grown from its screenful to every row at once, as a long report loads:
// the columns carry their types, so every new cell takes its column's.
void BM_GridGrow(benchmark::State& state)
{
    HWND grid = MakeGrid();
    SS_CELLTYPE type{};
    SSSetTypeStaticText(grid, &type, 0);
    SSSetCellTypeRange(grid, 1, SS_ALL, 6, SS_ALL, &type);
    SSSetTypeFloat(grid, &type, 0, 2, -1e8, 1e10, u'.', u',', TRUE);
    SSSetCellTypeRange(grid, 7, SS_ALL, kCols, SS_ALL, &type);
    for (auto _ : state) {
        // Shrinking back to 25 rows is left out of the time; only the growth to 100,000 is
        // measured.
        state.PauseTiming();
        SSSetMaxRows(grid, 25);
        state.ResumeTiming();
        SSSetMaxRows(grid, kRows);
        benchmark::ClobberMemory();
    }
    DestroyWindow(GetParent(grid));
}

void BM_PageScroll(benchmark::State& state)
{
    // Shared by the runs for all three start rows, so the 1.2 million cells are filled once,
    // outside the loop. It is not destroyed here.
    static HWND grid = [] {
        HWND g = MakeGrid();
        Fill(g);
        return g;
    }();
    const long top = state.range(0);
    for (auto _ : state) {
        // Each move is followed by UpdateWindow, which paints at once; otherwise both moves could
        // merge into one repaint. Ending at top + 30 makes the next iteration's first move a real
        // one.
        SSSetTopRow(grid, top);
        UpdateWindow(grid);
        SSSetTopRow(grid, top + 30);
        UpdateWindow(grid);
    }
    state.SetLabel("two page repaints per iteration");
}

void BM_HeaderSort(benchmark::State& state)
{
    HWND grid = MakeGrid();
    Fill(grid);
    bool ascending = true;
    for (auto _ : state) {
        // The direction flips each time, so no iteration sorts rows already in the order asked
        // for. Column 1 holds only 250 different texts, each in 400 rows, so the sort meets many
        // ties.
        SSSortRows(grid, 1, ascending ? TRUE : FALSE);
        ascending = !ascending;
    }
    DestroyWindow(GetParent(grid));
}

// Reports each run's time and keeps the two fills' for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Compares the bare function name, because the full run name also carries parts such
            // as the iteration count.
            if (run.run_name.function_name == "BM_GridSetText")
                g_gridFill = run.GetAdjustedRealTime();
            if (run.run_name.function_name == "BM_ModelSetText")
                g_modelFill = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The reporter looks these first two up by function name, and their times are divided by each
// other: rename them there too, and keep both in the same unit.
BENCHMARK(BM_GridSetText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ModelSetText)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridGrow)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_PageScroll)->Arg(1)->Arg(50000)->Arg(99900)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeaderSort)->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::SetGuiThread();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (g_gridFill > 0 && g_modelFill > 0)
        std::printf("grid fill / model fill = %.2f\n", g_gridFill / g_modelFill);
    benchmark::Shutdown();
    return 0;
}
