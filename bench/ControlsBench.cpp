// Widgetry's controls on the release build. The month calendar repaints itself
// whole on every processed mouse move (at most one per 50 ms), so a full paint
// of a month with day texts and a hot day, and a hover move to another day with
// its paint, must stay well below that (the target is 15 ms).
//   build/release/bench/controls_bench [--benchmark_filter=...]
#include <Widgetry/CalendarCtrl.h>

#include <platform/afxwin.h>

#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 700;
constexpr int kHeight = 525;

struct CalendarBench {
    CalendarBench()
    {
        parent.CreateEx(0, nullptr, u"calendar bench", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
        HWND hwnd = ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, parent.m_hWnd,
                                      reinterpret_cast<HMENU>(1), nullptr, nullptr);
        calendar.SubclassWindow(hwnd);
        CStringArray texts;
        texts.SetSize(31);
        const char16_t* memos[] = {u"盘点", u"进货 可乐 5箱", u"会员日", u"供应商对账 月结"};
        for (int day = 2; day <= 31; day += 3)
            texts[day - 1] = memos[day % 4];
        calendar.SetTime(COleDateTime(2026, 12, 1, 0, 0, 0), texts);
        Hover(8);
    }
    ~CalendarBench() { calendar.DoRelease(); }

    void Hover(int day)
    {
        // Timer 200 is what reopens the move gate.
        calendar.SendMessage(WM_TIMER, CCalendarCtrl::kMoveTimer, 0);
        const CPoint pt = calendar.GetDayRect(day).CenterPoint();
        calendar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }

    CWnd parent;
    CCalendarCtrl calendar;
};

void BM_CalendarFullPaint(benchmark::State& state)
{
    CalendarBench bench;
    for (auto _ : state)
        bench.calendar.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    state.SetLabel("700 x 525, 10 day texts, a hot day");
}
BENCHMARK(BM_CalendarFullPaint)->Unit(benchmark::kMillisecond);

void BM_CalendarHoverMove(benchmark::State& state)
{
    CalendarBench bench;
    int day = 8;
    for (auto _ : state) {
        day = day == 8 ? 9 : 8;
        bench.Hover(day);
        bench.calendar.UpdateWindow();
    }
    state.SetLabel("one processed move and its repaint");
}
BENCHMARK(BM_CalendarHoverMove)->Unit(benchmark::kMillisecond);

} // namespace
