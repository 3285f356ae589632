// Window procedures and subclassing chains, properties, window longs,
// creation and destruction.
#include "CoreTestSupport.h"

#include <platform/LastError.h>
#include <platform/ui/Gdi.h>

#include <string>

using namespace coretest;

namespace {

// Follows windows from creation to destruction and checks which messages arrive, in what order,
// and what the window functions answer. Most tests hand a Probe to Make: the probe records the
// messages its window gets, and its handle function may answer one by filling in the result and
// returning true, while false lets the usual handling go on. Chain adds subclass procedures on top
// of that. Message order, return values and last errors are compared exactly, since callers depend
// on them.
constexpr UINT kPing = WM_APP + 1;

// Two subclassings in the manner of the skin and the layout helpers: each keeps
// its replaced procedure in a property, passes on what it does not take, and on
// WM_NCDESTROY removes itself, puts the replaced procedure back and passes it on.
struct Chain {
    // Borrowed from the running test: it must point to a live vector before the first kPing or
    // WM_NCDESTROY reaches a subclassed window, and is reset once that window is gone.
    static std::vector<std::string>* trace;

    // Shared body of both subclass procedures. The property holds the procedure that was replaced;
    // without it the message ends in DefWindowProcW. A WNDPROC carries no context of its own, so
    // First and Second each pass their own property name, or one would overwrite the other's saved
    // procedure.
    static LRESULT Pass(const char16_t* prop, const char* name, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, prop));
        if (!old)
            return DefWindowProcW(hwnd, msg, wp, lp);
        if (msg == kPing || msg == WM_NCDESTROY)
            trace->push_back(std::string(name) + (msg == kPing ? ":ping" : ":ncdestroy"));
        // Unhooks before passing the message on. Second runs first and puts First back; First then
        // runs through its saved pointer and puts the class procedure back. The local copy in old
        // stays usable after the property is removed, so the rest of the chain still sees
        // WM_NCDESTROY.
        if (msg == WM_NCDESTROY) {
            RemovePropW(hwnd, prop);
            SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(old));
        }
        return CallWindowProcW(old, hwnd, msg, wp, lp);
    }
    static LRESULT First(HWND h, UINT m, WPARAM w, LPARAM l) { return Pass(u"skin_proc", "first", h, m, w, l); }
    static LRESULT Second(HWND h, UINT m, WPARAM w, LPARAM l) { return Pass(u"prop_layout", "second", h, m, w, l); }

    // SetWindowLongPtrW returns the procedure it replaces, and that value becomes the property.
    // The property is set only after the swap, so a message arriving between the two calls would
    // find none and go to DefWindowProcW.
    static void Install(HWND hwnd, const char16_t* prop, WNDPROC proc)
    {
        const LONG_PTR old = SetWindowLongPtrW(hwnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(proc));
        SetPropW(hwnd, prop, reinterpret_cast<HANDLE>(old));
    }
};
std::vector<std::string>* Chain::trace = nullptr;

class WindowProc : public WindowTest {};

} // namespace

TEST_F(WindowProc, SubclassChainRunsLastInstalledFirstAndUnwindsOnDestroy)
{
    std::vector<std::string> trace;
    Chain::trace = &trace;
    Probe& original = NewProbe();
    // Answers only kPing, with 42. WM_NCDESTROY is recorded but returned as not handled.
    original.handle = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        if (msg == kPing || msg == WM_NCDESTROY)
            trace.push_back(msg == kPing ? "original:ping" : "original:ncdestroy");
        *result = msg == kPing ? 42 : 0;
        return msg == kPing;
    };
    HWND hwnd = Make(&original, WS_POPUP, 0, 0, 50, 50);
    ASSERT_NE(hwnd, nullptr);
    const LONG_PTR classProc = GetWindowLongPtrW(hwnd, GWL_WNDPROC);

    Chain::Install(hwnd, u"skin_proc", Chain::First);
    EXPECT_EQ(GetPropW(hwnd, u"skin_proc"), reinterpret_cast<HANDLE>(classProc));
    Chain::Install(hwnd, u"prop_layout", Chain::Second);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_WNDPROC), reinterpret_cast<LONG_PTR>(&Chain::Second));

    // The 42 comes from the innermost procedure and travels back out through the return values of
    // both CallWindowProcW calls.
    EXPECT_EQ(SendMessageW(hwnd, kPing, 0, 0), 42);
    EXPECT_EQ(trace, (std::vector<std::string>{"second:ping", "first:ping", "original:ping"}));

    trace.clear();
    ASSERT_TRUE(DestroyWindow(hwnd));
    // Each link appears once, although each one replaces the window's procedure while this message
    // is being handled.
    EXPECT_EQ(trace, (std::vector<std::string>{"second:ncdestroy", "first:ncdestroy", "original:ncdestroy"}));
    EXPECT_EQ(original.Count(WM_NCDESTROY), 1);
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(GetPropW(hwnd, u"skin_proc"), nullptr);
    Chain::trace = nullptr;
}

TEST_F(WindowProc, PropertiesCompareNamesWithoutCase)
{
    HWND hwnd = Make(nullptr, WS_POPUP, 0, 0, 10, 10);
    int a = 0;
    int b = 0;
    EXPECT_TRUE(SetPropW(hwnd, u"skin_proc", &a));
    EXPECT_EQ(GetPropW(hwnd, u"SKIN_PROC"), &a);
    // Differs only in case, so it replaces the value instead of adding a second property.
    EXPECT_TRUE(SetPropW(hwnd, u"Skin_Proc", &b));  // the same property again
    EXPECT_EQ(GetPropW(hwnd, u"skin_proc"), &b);
    EXPECT_EQ(GetPropW(hwnd, u"prop_layout"), nullptr);
    // Removal hands back the stored value; for a name that is not there it gives null, as the
    // second removal below shows.
    EXPECT_EQ(RemovePropW(hwnd, u"skin_PROC"), &b);
    EXPECT_EQ(GetPropW(hwnd, u"skin_proc"), nullptr);
    EXPECT_EQ(RemovePropW(hwnd, u"skin_proc"), nullptr);
    EXPECT_FALSE(SetPropW(hwnd, nullptr, &a));
}

TEST_F(WindowProc, StyleChangesShowHideAndDisableTheWindow)
{
    Probe& probe = NewProbe();
    HWND top = MakeTop(nullptr);
    HWND child = Make(&probe, WS_CHILD, 0, 0, 20, 20, top, 7);
    EXPECT_FALSE(IsWindowVisible(child));

    const LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
    // Returns the style before the change, still without WS_VISIBLE. Writing the bit alone must
    // show the window and its widget, with no ShowWindow call.
    EXPECT_EQ(SetWindowLongPtrW(child, GWL_STYLE, style | WS_VISIBLE), style);
    EXPECT_TRUE(IsWindowVisible(child));
    EXPECT_TRUE(platform::ui::WidgetOfWindow(child)->isVisible());
    EXPECT_EQ(probe.Order({WM_STYLECHANGING, WM_STYLECHANGED}),
              (std::vector<UINT>{WM_STYLECHANGING, WM_STYLECHANGED}));

    SetWindowLongPtrW(child, GWL_STYLE, (style | WS_VISIBLE | WS_DISABLED));
    EXPECT_FALSE(IsWindowEnabled(child));
    // Writing back the first style clears both bits at once: the child is hidden and enabled
    // again.
    SetWindowLongPtrW(child, GWL_STYLE, style);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_TRUE(IsWindowEnabled(child));
}

TEST_F(WindowProc, WindowLongsKeepTheirValues)
{
    HWND top = MakeTop(nullptr);
    HWND child = Make(nullptr, WS_CHILD, 0, 0, 20, 20, top, 7, PlainClass());
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_ID), 7);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    EXPECT_EQ(SetWindowLongPtrW(child, GWL_ID, 9), 7);
    // The lookup goes by the current id, so the change through GWL_ID must reach it.
    EXPECT_EQ(GetDlgItem(top, 9), child);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_HWNDPARENT), reinterpret_cast<LONG_PTR>(top));
    // Setting a value returns the previous one, and user data starts at 0.
    EXPECT_EQ(SetWindowLongPtrW(child, GWLP_USERDATA, 1234), 0);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_USERDATA), 1234);
    EXPECT_EQ(SetWindowLongPtrW(child, GWL_EXSTYLE, WS_EX_CLIENTEDGE), 0);
    EXPECT_EQ(GetWindowLongPtrW(child, GWL_EXSTYLE), static_cast<LONG_PTR>(WS_EX_CLIENTEDGE));
    // Window extra bytes exist only as far as the class asked for them.
    SetLastError(0);
    // Zero is also a valid stored value, so only the last error, cleared beforehand, tells a
    // refused index from an empty slot.
    EXPECT_EQ(GetWindowLongPtrW(child, 0), 0);
    EXPECT_NE(GetLastError(), 0u);
}

TEST_F(WindowProc, ClassExtraBytesAndDialogValues)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.cbWndExtra = 16;
    wc.lpszClassName = u"CoreTestExtra";
    RegisterClassW(&wc);
    EXPECT_EQ(RegisterClassW(&wc), 0);  // a second time
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);

    HWND extra = Make(nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, 0, u"coretestextra");
    ASSERT_NE(extra, nullptr);
    // With 8-byte values the 16 extra bytes hold two slots, at offsets 0 and 8. Writing the second
    // must leave the first at 0.
    EXPECT_EQ(SetWindowLongPtrW(extra, 8, 77), 0);
    EXPECT_EQ(GetWindowLongPtrW(extra, 8), 77);
    EXPECT_EQ(GetWindowLongPtrW(extra, 0), 0);

    // The dialog class reserves extra bytes of its own, which the DWLP_ offsets address.
    HWND dialog = Make(nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, 0, u"#32770");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 5), 0);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_MSGRESULT), 5);
    EXPECT_EQ(SetWindowLongPtrW(dialog, DWLP_USER, 6), 0);
    EXPECT_EQ(GetWindowLongPtrW(dialog, DWLP_USER), 6);
}

TEST_F(WindowProc, CreationSendsNcCreateAndCreateWithTheParameters)
{
    Probe& probe = NewProbe();
    CREATESTRUCT seen{};
    // Copies the structure, because lParam points at it only for the duration of the message.
    // Returning false lets creation continue.
    probe.handle = [&](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT*) {
        if (msg == WM_CREATE)
            seen = *reinterpret_cast<CREATESTRUCT*>(lp);
        return false;
    };
    HWND top = MakeTop(nullptr);
    HWND child = Make(&probe, WS_CHILD | WS_VISIBLE, 5, 6, 70, 80, top, 3, nullptr, u"名字");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(probe.Order({WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    // Make passes the probe as the creation parameter, so it has to arrive here unchanged.
    EXPECT_EQ(seen.lpCreateParams, &probe);
    EXPECT_EQ(seen.hwndParent, top);
    EXPECT_EQ(seen.x, 5);
    EXPECT_EQ(seen.y, 6);
    EXPECT_EQ(seen.cx, 70);
    EXPECT_EQ(seen.cy, 80);
    EXPECT_EQ(std::u16string(seen.lpszName), u"名字");
    EXPECT_EQ(TextOf(child), u"名字");
    char16_t cls[64] = {};
    EXPECT_GT(GetClassNameW(child, cls, 64), 0);
    EXPECT_EQ(std::u16string(cls), u"CoreTestProbe");
}

TEST_F(WindowProc, CreationFailsWhenCreateAnswersMinusOne)
{
    Probe& probe = NewProbe();
    // Writes -1 for every message, but returns true only for WM_CREATE, so only there does it
    // count as the answer.
    probe.handle = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        *result = -1;
        return msg == WM_CREATE;
    };
    EXPECT_EQ(Make(&probe, WS_POPUP, 0, 0, 10, 10), nullptr);
    EXPECT_EQ(probe.Count(WM_NCDESTROY), 1);
    // Make returned null, so the handle of the failed window can only be taken from the messages
    // the probe recorded. The assertion keeps front() from being called on an empty list.
    ASSERT_FALSE(probe.seen.empty());
    EXPECT_FALSE(IsWindow(probe.seen.front().hwnd));

    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", nullptr, WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // The class exists this time; creation fails because a WS_CHILD window needs a parent.
    EXPECT_EQ(CreateWindowExW(0, ProbeClass(), nullptr, WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
}

TEST_F(WindowProc, DestroyGoesParentFirstForDestroyAndChildrenFirstForNcDestroy)
{
    std::vector<std::string> order;
    auto logger = [&](const std::string& name) {
        // Copies name but refers to order: the returned function outlives the string passed to
        // logger, while order lives until the end of the test.
        return [&order, name](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
            if (msg == WM_DESTROY || msg == WM_NCDESTROY)
                order.push_back(name + (msg == WM_DESTROY ? ":destroy" : ":ncdestroy"));
            return false;
        };
    };
    Probe& top = NewProbe();
    Probe& child = NewProbe();
    Probe& owned = NewProbe();
    top.handle = logger("top");
    child.handle = logger("child");
    owned.handle = logger("owned");
    HWND topWnd = Make(&top, WS_POPUP, 0, 0, 100, 100);
    HWND childWnd = Make(&child, WS_CHILD, 0, 0, 10, 10, topWnd, 1);
    HWND ownedWnd = Make(&owned, WS_POPUP, 0, 0, 10, 10, childWnd);  // owned by childWnd's top-level window
    EXPECT_EQ(GetWindow(ownedWnd, GW_OWNER), topWnd);
    EXPECT_EQ(GetParent(ownedWnd), topWnd);

    ASSERT_TRUE(DestroyWindow(topWnd));
    // The owned popup goes completely before its owner starts. Then WM_DESTROY runs from parent to
    // child and WM_NCDESTROY from child to parent, so a parent can still reach its children while
    // handling WM_DESTROY.
    EXPECT_EQ(order, (std::vector<std::string>{"owned:destroy", "owned:ncdestroy", "top:destroy", "child:destroy",
                                               "child:ncdestroy", "top:ncdestroy"}));
    for (HWND h : {topWnd, childWnd, ownedWnd})
        EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowProc, ADestroyedHandleIsRefusedEverywhere)
{
    Probe& probe = NewProbe();
    HWND hwnd = Make(&probe, WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, u"old");
    ASSERT_TRUE(DestroyWindow(hwnd));
    // Forgets the messages of creation and destruction, so the empty list checked below proves
    // that none of the refused calls reached the old procedure.
    probe.Clear();

    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(SendMessageW(hwnd, kPing, 1, 2), 0);
    EXPECT_FALSE(PostMessageW(hwnd, kPing, 1, 2));
    EXPECT_FALSE(DestroyWindow(hwnd));
    EXPECT_EQ(TextOf(hwnd), u"");
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_STYLE), 0);
    RECT rc{1, 2, 3, 4};
    EXPECT_FALSE(GetWindowRect(hwnd, &rc));
    EXPECT_FALSE(SetWindowPos(hwnd, nullptr, 0, 0, 5, 5, SWP_NOZORDER));
    EXPECT_EQ(SetTimer(hwnd, 1, 10, nullptr), 0u);
    EXPECT_TRUE(probe.seen.empty());

    // The handle is never given to a new window.
    HWND fresh = Make(nullptr, WS_POPUP, 0, 0, 10, 10);
    EXPECT_NE(fresh, hwnd);
}

TEST_F(WindowProc, RelationsFollowCreationOrderAndZOrderChanges)
{
    HWND top = MakeTop(nullptr);
    HWND a = Make(nullptr, WS_CHILD, 0, 0, 10, 10, top, 1);
    HWND b = Make(nullptr, WS_CHILD, 0, 0, 10, 10, top, 2);
    HWND c = Make(nullptr, WS_CHILD, 0, 0, 10, 10, a, 3);
    // GW_CHILD gives the child at the top of the Z order. Children created later go below their
    // siblings, so a comes before b.
    EXPECT_EQ(GetWindow(top, GW_CHILD), a);
    EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
    EXPECT_EQ(GetParent(c), a);
    EXPECT_EQ(GetAncestor(c, GA_ROOT), top);
    EXPECT_TRUE(IsChild(top, c));
    EXPECT_FALSE(IsChild(b, c));
    EXPECT_EQ(GetDlgItem(top, 3), nullptr);  // only direct children

    // Moves a below b: the order a, b becomes b, a, with position and size left alone.
    SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), a);

    // SetParent returns the former parent, or null when it refuses.
    EXPECT_EQ(SetParent(c, b), a);
    EXPECT_EQ(GetParent(c), b);
    EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);
    // Here c is already a child of b, so the move would close a loop of parents.
    EXPECT_EQ(SetParent(b, c), nullptr);  // not into its own child

    HWND overlapped = Make(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, top);
    // GetParent reports an owner only for WS_POPUP windows, so an owned overlapped window gives
    // null and the owner has to be asked for with GW_OWNER.
    EXPECT_EQ(GetParent(overlapped), nullptr);  // an owner, not a parent
    EXPECT_EQ(GetWindow(overlapped, GW_OWNER), top);
}

TEST_F(WindowProc, AnOwnerCanBeChangedAndKeepsTheWindowAbove)
{
    HWND first = MakeTop(nullptr);
    HWND second = MakeTop(nullptr);
    HWND popup = Make(nullptr, WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, first);
    QWidget* widget = platform::ui::WidgetOfWindow(popup);
    EXPECT_EQ(widget->parentWidget(), platform::ui::WidgetOfWindow(first));
    // For a top-level window this index means the owner, and the former owner is returned.
    EXPECT_EQ(SetWindowLongPtrW(popup, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(second)),
              reinterpret_cast<LONG_PTR>(first));
    EXPECT_EQ(GetWindow(popup, GW_OWNER), second);
    EXPECT_EQ(widget->parentWidget(), platform::ui::WidgetOfWindow(second));
    // QWidget::setParent can turn a window into an embedded child and hides the widget, so both
    // states are checked after the change.
    EXPECT_TRUE(widget->isWindow());
    EXPECT_TRUE(widget->isVisible());
    // Destroys the new owner; first still lives, so the popup's end shows that ownership really
    // moved.
    DestroyWindow(second);
    EXPECT_FALSE(IsWindow(popup));  // owned windows go with their owner
}

TEST_F(WindowProc, TheDefaultColoursOfControlsAreTheSystemOnes)
{
    HWND hwnd = Make(nullptr, WS_POPUP, 0, 0, 10, 10);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const auto window = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    const auto face = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE));
    struct Row {
        UINT msg;
        LRESULT brush;
    };
    // The first and last rows lie one below and one above the range of WM_CTLCOLOR messages and
    // must give 0. Between them, edits and list boxes get the window brush, the others the face
    // brush. These are system brushes, so the test does not delete them.
    const Row rows[] = {
        {WM_CTLCOLORMSGBOX - 1, 0}, {WM_CTLCOLORMSGBOX, face},  {WM_CTLCOLOREDIT, window},
        {WM_CTLCOLORLISTBOX, window}, {WM_CTLCOLORBTN, face},   {WM_CTLCOLORDLG, face},
        {WM_CTLCOLORSCROLLBAR, face}, {WM_CTLCOLORSTATIC, face}, {WM_CTLCOLORSTATIC + 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.msg);
        EXPECT_EQ(DefWindowProcW(hwnd, row.msg, reinterpret_cast<WPARAM>(dc), 0), row.brush);
    }
    DeleteDC(dc);
}
