// WH_CALLWNDPROC and WH_CALLWNDPROCRET around the window procedures, and the
// small desktop calls the skinned menus use.
#include "CoreTestSupport.h"

#include <platform/GuiThread.h>
#include <platform/LastError.h>
#include <platform/Sync.h>
#include <platform/ui/Desktop.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace coretest;

namespace {

// Checks the hooks that run around a window procedure by letting hooks and procedure append to one
// log and comparing its order. A message passes the WH_CALLWNDPROC hooks, newest first, then the
// procedure, then the WH_CALLWNDPROCRET hook. Hook functions get no context argument, so the log,
// flags and handles are globals, which the fixture resets and unhooks around each test. Most tests
// send a private message, kPing, to keep other traffic out of the log. The rest cover subclassing
// from a hook, desktop settings, opacity and the message order while a menu is tracked.
constexpr UINT kPing = WM_APP + 31;

// What the hooks of a test saw, in order: "name:message" or "name:message=result".
std::vector<std::string> g_log;
// Slots 0 and 1 hold call hooks, 2 the return hook and 3 a hook set late or used for subclassing.
// A hook function passes its own slot to CallNextHookEx, so a handle must be stored in the slot
// its function reads. Null means nothing is left for TearDown to unhook.
HHOOK g_hooks[4] = {};
// Read by slot 1 alone, as is g_stopChain.
bool g_unhookSelf = false;
bool g_stopChain = false;

std::string Entry(const char* name, UINT msg)
{
    return std::string(name) + ":" + std::to_string(msg);
}

// The slot is a template argument because a hook function has no room for user data; each instance
// is a separate function that knows its handle and its letter.
template <int Slot> LRESULT LoggingCallHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && cwp->message == kPing) {
        // WM_APP is 32768, so a ping with wParam 21 logs as "a:32799 w21 sent". The suffix comes
        // from the hook's own wParam, not from the message's.
        g_log.push_back(Entry(Slot == 0 ? "a" : "b", cwp->message) + " w" + std::to_string(cwp->wParam) +
                        (wParam ? " sent" : ""));
        // CallNextHookEx below still gets the handle that has just been unhooked, and is expected
        // to find the older hook from it.
        if (g_unhookSelf && Slot == 1)
            UnhookWindowsHookEx(g_hooks[Slot]);
        // Leaves without CallNextHookEx, so older hooks stay silent; the sender still gets the
        // procedure's 42, not this 0.
        if (g_stopChain && Slot == 1)
            return 0;
    }
    return CallNextHookEx(g_hooks[Slot], code, wParam, lParam);
}

// Takes a CWPRETSTRUCT, not the CWPSTRUCT of the call hooks: it runs after the procedure, so
// lResult already holds the answer.
LRESULT LoggingReturnHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && ret->message == kPing)
        g_log.push_back(Entry("ret", ret->message) + "=" + std::to_string(ret->lResult));
    return CallNextHookEx(g_hooks[2], code, wParam, lParam);
}

class WindowHooks : public WindowTest {
  protected:
    void SetUp() override
    {
        g_log.clear();
        g_unhookSelf = false;
        g_stopChain = false;
        probe = &NewProbe();
        probe->handle = [](HWND, UINT msg, WPARAM wParam, LPARAM, LRESULT* result) {
            if (msg != kPing)
                return false;
            // Doubling the wParam ties the result to the input: 21 must come back to the sender,
            // and to the return hook, as 42.
            g_log.push_back("proc:" + std::to_string(msg));
            *result = static_cast<LRESULT>(wParam) * 2;
            return true;
        };
        // Made while no hook is set, so its creation messages never reach a test's hooks.
        window = Make(probe, WS_POPUP, 0, 0, 50, 50);
    }
    void TearDown() override
    {
        // Runs even after a failed ASSERT, so no hook leaks into the next test, and before the
        // base cleans up, so its messages do not pass the hooks.
        for (HHOOK& hook : g_hooks) {
            if (hook)
                UnhookWindowsHookEx(hook);
            hook = nullptr;
        }
        WindowTest::TearDown();
    }
    Probe* probe = nullptr;
    HWND window = nullptr;
};

// What a ping of 21 leaves in the log, built with the same Entry helper so that the wording cannot
// drift apart.
const std::string kA = Entry("a", kPing) + " w21 sent";
const std::string kB = Entry("b", kPing) + " w21 sent";
const std::string kProc = "proc:" + std::to_string(kPing);
const std::string kRet = Entry("ret", kPing) + "=42";

} // namespace

TEST_F(WindowHooks, TheCallHooksRunBeforeTheProcedureNewestFirstAndTheReturnHookAfterWithTheResult)
{
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<0>, nullptr, GetCurrentThreadId());
    g_hooks[1] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<1>, nullptr, GetCurrentThreadId());
    g_hooks[2] = SetWindowsHookExW(WH_CALLWNDPROCRET, LoggingReturnHook, nullptr, GetCurrentThreadId());
    ASSERT_NE(g_hooks[0], nullptr);
    ASSERT_NE(g_hooks[1], nullptr);
    ASSERT_NE(g_hooks[2], nullptr);
    EXPECT_EQ(SendMessageW(window, kPing, 21, 0), 42);
    EXPECT_EQ(g_log, (std::vector<std::string>{kB, kA, kProc, kRet}));
}

TEST_F(WindowHooks, PostedAndDispatchedMessagesPassTheHooksToo)
{
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<0>, nullptr, 0);
    PostMessageW(window, kPing, 21, 0);
    // The posted message is handled only once the loop runs. Two entries are awaited, the hook's
    // and the procedure's.
    ASSERT_TRUE(RunUntil([] { return g_log.size() >= 2; }));
    EXPECT_EQ(g_log, (std::vector<std::string>{kA, kProc}));
}

TEST_F(WindowHooks, AHookThatDoesNotCallTheNextEndsTheChainButNotTheMessage)
{
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<0>, nullptr, 0);
    g_hooks[1] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<1>, nullptr, 0);
    g_stopChain = true;
    EXPECT_EQ(SendMessageW(window, kPing, 21, 0), 42);
    EXPECT_EQ(g_log, (std::vector<std::string>{kB, kProc}));
}

TEST_F(WindowHooks, AHookMayUnhookItselfWhileItRuns)
{
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<0>, nullptr, 0);
    g_hooks[1] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<1>, nullptr, 0);
    g_unhookSelf = true;
    SendMessageW(window, kPing, 21, 0);
    // The second send shows that slot 1 is gone for good, while this first one still reaches the
    // hook behind it.
    EXPECT_EQ(g_log, (std::vector<std::string>{kB, kA, kProc})) << "the chain goes on past the hook that left";
    g_log.clear();
    SendMessageW(window, kPing, 21, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{kA, kProc}));
    EXPECT_FALSE(UnhookWindowsHookEx(g_hooks[1])) << "already gone";
    g_hooks[1] = nullptr;
}

namespace {

// Hook 1 unhooks hook 0 (next in the chain) and sets hook 3, while it runs.
HHOOK g_lateHook = nullptr;

LRESULT LateHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && cwp->message == kPing)
        g_log.push_back("late");
    return CallNextHookEx(g_lateHook, code, wParam, lParam);
}

LRESULT ChangingHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // Slot 0 is cleared below, so the change happens once; on a second ping this hook logs nothing
    // and just passes the message on.
    if (code == HC_ACTION && cwp->message == kPing && g_hooks[0]) {
        g_log.push_back("changer");
        UnhookWindowsHookEx(g_hooks[0]);
        g_hooks[0] = nullptr;
        // Kept twice: LateHook passes g_lateHook on, and slot 3 lets TearDown unhook it.
        g_hooks[3] = g_lateHook = SetWindowsHookExW(WH_CALLWNDPROC, LateHook, nullptr, 0);
    }
    return CallNextHookEx(g_hooks[1], code, wParam, lParam);
}

} // namespace

TEST_F(WindowHooks, AHookUnhookedDuringACallIsSkippedAtOnceAndOneSetWaitsForTheNextMessage)
{
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<0>, nullptr, 0);
    g_hooks[1] = SetWindowsHookExW(WH_CALLWNDPROC, ChangingHook, nullptr, 0);
    EXPECT_EQ(SendMessageW(window, kPing, 21, 0), 42);
    EXPECT_EQ(g_log, (std::vector<std::string>{"changer", kProc}));
    g_log.clear();
    SendMessageW(window, kPing, 21, 0);
    // ChangingHook still runs after the new hook here, but finds slot 0 empty and leaves no entry.
    EXPECT_EQ(g_log, (std::vector<std::string>{"late", kProc}));
}

TEST_F(WindowHooks, UnhookedOrForeignThreadHooksDoNotRun)
{
    // The id is meant not to be this thread's. The handle is not checked; what counts is that the
    // log has no entry from it.
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<0>, nullptr, GetCurrentThreadId() + 12345);
    g_hooks[1] = SetWindowsHookExW(WH_CALLWNDPROC, LoggingCallHook<1>, nullptr, 0);
    EXPECT_TRUE(UnhookWindowsHookEx(g_hooks[1]));
    g_hooks[1] = nullptr;
    SendMessageW(window, kPing, 21, 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{kProc}));
}

TEST_F(WindowHooks, OtherKindsAndBadArgumentsAreRefused)
{
    EXPECT_EQ(SetWindowsHookExW(WH_KEYBOARD, LoggingReturnHook, nullptr, 0), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_FILTER);
    EXPECT_EQ(SetWindowsHookExW(WH_CALLWNDPROC, nullptr, nullptr, 0), nullptr);
    SetLastError(0);
    EXPECT_FALSE(UnhookWindowsHookEx(reinterpret_cast<HHOOK>(0x1234)));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HOOK_HANDLE);
    EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
    EXPECT_EQ(CallNextHookEx(nullptr, HC_ACTION, 0, 0), 0) << "outside a hook there is no next";
}

namespace {

// The procedure that the hook replaced. Null also means that nothing is subclassed yet, so the
// hook acts on the first WM_CREATE only.
WNDPROC g_classProc = nullptr;
int g_createsSeenBySubclass = 0;

LRESULT CountingSubclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CREATE)
        ++g_createsSeenBySubclass;
    return CallWindowProcW(g_classProc, hwnd, msg, wParam, lParam);
}

LRESULT SubclassingHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The swap happens before WM_CREATE is delivered, so the new procedure gets that message only
    // if the layer looks the procedure up after the hooks have run.
    if (code == HC_ACTION && cwp->message == WM_CREATE && !g_classProc)
        g_classProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(cwp->hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingSubclass)));
    return CallNextHookEx(g_hooks[3], code, wParam, lParam);
}

} // namespace

TEST_F(WindowHooks, ACallHookThatSubclassesAtCreateGivesTheNewProcedureThatVeryMessage)
{
    g_classProc = nullptr;
    g_createsSeenBySubclass = 0;
    g_hooks[3] = SetWindowsHookExW(WH_CALLWNDPROC, SubclassingHook, nullptr, GetCurrentThreadId());
    Probe& p = NewProbe();
    HWND made = Make(&p, WS_POPUP, 0, 0, 10, 10);
    UnhookWindowsHookEx(g_hooks[3]);
    g_hooks[3] = nullptr;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(g_createsSeenBySubclass, 1);
    EXPECT_EQ(p.Count(WM_CREATE), 1) << "and the class procedure after it";
}

TEST(DesktopSettings, WorkAreaAndTheMenuEffects)
{
    RECT area{};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    EXPECT_GT(area.right - area.left, 0);
    EXPECT_GT(area.bottom - area.top, 0);
    // Starts as TRUE so that the FALSE checked below must have been written by the call.
    BOOL fade = TRUE;
    // For these two settings the last pointer carries the value itself, so null switches the
    // effect off.
    EXPECT_TRUE(SystemParametersInfoW(SPI_SETMENUFADE, 0, nullptr, SPIF_SENDCHANGE));
    EXPECT_TRUE(SystemParametersInfoW(SPI_SETMENUANIMATION, 0, nullptr, SPIF_SENDCHANGE));
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0));
    EXPECT_FALSE(fade) << "our menus never fade";
    BOOL animation = TRUE;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animation, 0));
    EXPECT_FALSE(animation);
    EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, nullptr, 0));
}

TEST_F(WindowHooks, LayeredWindowsTakeAnOpacity)
{
    EXPECT_FALSE(SetLayeredWindowAttributes(window, 0, 128, LWA_ALPHA)) << "not layered yet";
    // XOR toggles the bit; it sets WS_EX_LAYERED because the bit was clear, as the refused call
    // before it shows.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) ^ WS_EX_LAYERED);
    EXPECT_TRUE(SetLayeredWindowAttributes(window, 0, 128, LWA_ALPHA));
    // 128 / 255 is about 0.502, and the tolerance leaves room for rounding in the widget's
    // opacity.
    EXPECT_NEAR(platform::ui::WidgetOfWindow(window)->windowOpacity(), 128 / 255.0, 0.01);
    EXPECT_FALSE(SetLayeredWindowAttributes(window, RGB(255, 0, 255), 0, LWA_COLORKEY)) << "no colour keys";
}

namespace {

// What the hooks saw of the menu windows and the owner while a menu was tracked.
std::vector<std::string> g_menuLog;
HWND g_menuOwner = nullptr;

// Windows gives its popup menus the class name #32768, which tells them from the owner without
// knowing their handles.
bool IsMenuWindow(HWND hwnd)
{
    char16_t name[16] = {};
    GetClassNameW(hwnd, name, 16);
    return std::u16string_view(name) == u"#32768";
}

std::string MenuEntry(const char* when, HWND hwnd, UINT message)
{
    return std::string(when) + (IsMenuWindow(hwnd) ? " menu " : " owner ") + std::to_string(message);
}

// Each kind of window has its own list, so a WM_SHOWWINDOW of the owner, for one, is not logged.
bool Watched(HWND hwnd, UINT message)
{
    if (IsMenuWindow(hwnd))
        return message == WM_CREATE || message == MN_SIZEWINDOW || message == WM_SHOWWINDOW;
    return hwnd == g_menuOwner && (message == WM_INITMENUPOPUP || message == WM_ENTERMENULOOP);
}

LRESULT MenuCallHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* cwp = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && Watched(cwp->hwnd, cwp->message))
        g_menuLog.push_back(MenuEntry("call", cwp->hwnd, cwp->message));
    return CallNextHookEx(g_hooks[0], code, wParam, lParam);
}

LRESULT MenuReturnHook(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* ret = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && Watched(ret->hwnd, ret->message))
        g_menuLog.push_back(MenuEntry("ret", ret->hwnd, ret->message) + "=" + std::to_string(ret->lResult));
    return CallNextHookEx(g_hooks[2], code, wParam, lParam);
}

} // namespace

TEST_F(WindowHooks, TheHooksSeeTheMessagesTheLayerSendsWhileAMenuIsTracked)
{
    g_menuLog.clear();
    g_menuOwner = window;
    ShowWindow(window, SW_SHOW);
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, 7, u"七");
    g_hooks[0] = SetWindowsHookExW(WH_CALLWNDPROC, MenuCallHook, nullptr, GetCurrentThreadId());
    g_hooks[2] = SetWindowsHookExW(WH_CALLWNDPROCRET, MenuReturnHook, nullptr, GetCurrentThreadId());
    // TrackPopupMenu returns only when the menu closes, so the call that ends it is queued
    // beforehand and runs in the menu's own loop; without it the test would hang.
    platform::PostToGuiThread([] { EndMenu(); });
    // With TPM_RETURNCMD the result is the chosen command, so 0 says the menu ended without item 7
    // being picked.
    EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 40, 40, 0, window, nullptr), 0);
    DestroyMenu(menu);
    // Gives the index of the first match, or the log's length when there is none.
    const auto at = [](const std::string& entry) {
        return std::find(g_menuLog.begin(), g_menuLog.end(), entry) - g_menuLog.begin();
    };
    const std::string create = std::to_string(WM_CREATE);
    const std::string size = std::to_string(MN_SIZEWINDOW);
    const std::string show = std::to_string(WM_SHOWWINDOW);
    const std::string init = std::to_string(WM_INITMENUPOPUP);
    const long end = static_cast<long>(g_menuLog.size());
    // Presence is checked first because a missing entry counts as the log's length: the order
    // checks below would pass if only the later entry were absent.
    for (const std::string& entry : {"call owner " + std::to_string(WM_ENTERMENULOOP), "call owner " + init,
                                     "ret owner " + init + "=0", "call menu " + create, "ret menu " + create + "=0",
                                     "call menu " + size, "call menu " + show})
        EXPECT_LT(at(entry), end) << entry << " not seen";
    EXPECT_LT(at("call owner " + init), at("call menu " + create)) << "the popup is initialised before it is made";
    EXPECT_LT(at("call menu " + create), at("ret menu " + create + "=0"));
    EXPECT_LT(at("ret menu " + create + "=0"), at("call menu " + size));
    EXPECT_LT(at("call menu " + size), at("call menu " + show));
}
