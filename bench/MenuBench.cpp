// A 20-item popup menu on the release build, from TrackPopupMenu to the end
// of its first paint: skinned (a CSkinMenu in draw mode 8 with the module's
// hook: frame, screen snapshot and shadow) against the same items as a plain
// popup with the module stopped. The issue wants the skinned one at most
// three times the plain one and under 50 ms. A WH_CALLWNDPROCRET hook closes
// the menu from inside once its first WM_PAINT has returned.
//   build/release/bench/menu_bench [--benchmark_filter=...]
#include <Widgetry/SkinMenu.h>

#include <platform/afxwin.h>
#include <platform/mfc/WinApp.h>
#include <platform/ui/Hooks.h>
#include <platform/ui/Menus.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kItems = 20;
using Clock = std::chrono::steady_clock;

struct FirstPaint {
    HHOOK hook = nullptr;
    Clock::time_point painted{};
    bool seen = false;
    bool skinned = false; // the module's hook had subclassed the window by then
};
FirstPaint g_paint;

bool IsMenuWindow(HWND hwnd)
{
    char16_t name[16] = {};
    return ::GetClassNameW(hwnd, name, 16) > 0 && CString(name) == u"#32768";
}

LRESULT AfterMessage(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && sent != nullptr && sent->message == WM_PAINT && !g_paint.seen &&
        IsMenuWindow(sent->hwnd)) {
        g_paint.painted = Clock::now();
        g_paint.seen = true;
        g_paint.skinned = ::GetPropW(sent->hwnd, u"OldMenuProc") != nullptr;
        EndMenu();
    }
    return CallNextHookEx(g_paint.hook, code, wParam, lParam);
}

// The owner: a visible window whose framework routing hands the owner-drawn
// items to the menu object.
struct Owner {
    Owner()
    {
        window.CreateEx(0, nullptr, u"menu bench", WS_POPUP | WS_VISIBLE, 0, 0, 400, 600, nullptr, nullptr);
        g_paint.hook = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterMessage, nullptr, 0);
    }
    ~Owner()
    {
        UnhookWindowsHookEx(g_paint.hook);
        g_paint.hook = nullptr;
        window.DestroyWindow();
    }

    // One track to the first paint; the time it took, or a negative one when
    // the menu never painted.
    double Track(HMENU menu)
    {
        g_paint.seen = false;
        const Clock::time_point start = Clock::now();
        ::TrackPopupMenu(menu, TPM_LEFTBUTTON | TPM_RETURNCMD, 40, 40, 0, window.m_hWnd, nullptr);
        if (!g_paint.seen)
            return -1.0;
        return std::chrono::duration<double>(g_paint.painted - start).count();
    }

    CWnd window;
};

CString ItemText(int i)
{
    CString text;
    text.Format(u"商品操作 %d\tCtrl+%d", i + 1, i % 10);
    return text;
}

void Run(benchmark::State& state, Owner& owner, HMENU menu, bool skinned)
{
    for (auto _ : state) {
        const double seconds = owner.Track(menu);
        if (seconds < 0) {
            state.SkipWithError("the menu never painted");
            break;
        }
        if (g_paint.skinned != skinned) {
            state.SkipWithError(skinned ? "the hook did not skin the menu window" : "the plain menu was skinned");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_PlainPopup(benchmark::State& state)
{
    AfxEndLibraryApps(); // no menu module, no hook
    Owner owner;
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < kItems; ++i)
        ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(1000 + i), ItemText(i));
    Run(state, owner, menu, false);
    ::DestroyMenu(menu);
    state.SetLabel("20 text items, no skinning");
}
BENCHMARK(BM_PlainPopup)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SkinnedPopupMode8(benchmark::State& state)
{
    AfxStartLibraryApps(); // the menu module and its hook
    {
        Owner owner;
        CSkinMenu menu;
        menu.CreatePopupMenu();
        for (int i = 0; i < kItems; ++i)
            menu.AppendMenuW(MF_STRING, static_cast<UINT_PTR>(1000 + i), ItemText(i));
        CSkinMenu::SetMenuDrawMode(8);
        Run(state, owner, menu.GetSafeHmenu(), true);
        state.SetLabel("20 owner-drawn items, mode 8: hook, frame, snapshot, shadow");
    }
    AfxEndLibraryApps();
}
BENCHMARK(BM_SkinnedPopupMode8)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
