// Drag and drop within the program: the drag loop tells the registered window
// under the mouse of entering, moving over and leaving, drops through OnDropEx
// then OnDrop, cancels on Escape; a view's drags reach the view's handlers; a
// layered transparent window (the drag feedback) lets the mouse through.
#include "CoreTestSupport.h"

#include <platform/LastError.h>
#include <platform/afxole.h>
#include <platform/ui/Desktop.h>

#include <QCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using coretest::MoveTo;
using coretest::Press;
using coretest::Release;

// One event as a handler received it. A handler fills the fields its event carries and writes 0
// for the others, so a 0 in keys on a drop record means "not recorded", not "no key held".
struct Call {
    std::string what;
    HWND hwnd;
    DWORD keys;        // enter and over
    DROPEFFECT effect; // drop: the effect, drop-ex: the default
    DROPEFFECT list;   // drop-ex
    CPoint point;
    bool operator==(const std::string& name) const { return what == name; }
};

// Reduces the records to their names in order, so one comparison covers the whole sequence: a
// missing call, an extra one or a swapped pair all fail the test.
std::vector<std::string> Names(const std::vector<Call>& calls)
{
    std::vector<std::string> names;
    for (const Call& c : calls)
        names.push_back(c.what);
    return names;
}

// A target that records what it is told and answers as set.
class RecordingTarget : public COleDropTarget {
public:
    std::vector<Call> calls;
    DROPEFFECT enterAnswer = DROPEFFECT_COPY;
    DROPEFFECT overAnswer = DROPEFFECT_COPY;
    // Minus one means "not handled": the drag then goes on to OnDrop. Another answer, such as
    // DROPEFFECT_MOVE, settles the drop at OnDropEx and OnDrop is not called.
    DROPEFFECT dropExAnswer = static_cast<DROPEFFECT>(-1);
    BOOL dropAnswer = TRUE;
    // Set by each enter and not reset on leave. The data source is a local of Drag, so after the
    // drag this pointer is good for a null check but not for use.
    COleDataObject* data = nullptr;

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* d, DWORD keys, CPoint point) override
    {
        data = d;
        calls.push_back({"enter", wnd->GetSafeHwnd(), keys, 0, 0, point});
        return enterAnswer;
    }
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject*, DWORD keys, CPoint point) override
    {
        calls.push_back({"over", wnd->GetSafeHwnd(), keys, 0, 0, point});
        return overAnswer;
    }
    BOOL OnDrop(CWnd* wnd, COleDataObject*, DROPEFFECT effect, CPoint point) override
    {
        calls.push_back({"drop", wnd->GetSafeHwnd(), 0, effect, 0, point});
        return dropAnswer;
    }
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject*, DROPEFFECT effect, DROPEFFECT list, CPoint point) override
    {
        calls.push_back({"dropex", wnd->GetSafeHwnd(), 0, effect, list, point});
        return dropExAnswer;
    }
    void OnDragLeave(CWnd* wnd) override { calls.push_back({"leave", wnd->GetSafeHwnd(), 0, 0, 0, {}}); }
};

// A view that takes copies; its drags come through the base target.
class RecordingView : public CView {
public:
    std::vector<Call> calls;

    DROPEFFECT OnDragEnter(COleDataObject*, DWORD keys, CPoint point) override
    {
        calls.push_back({"enter", m_hWnd, keys, 0, 0, point});
        return DROPEFFECT_COPY;
    }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD keys, CPoint point) override
    {
        calls.push_back({"over", m_hWnd, keys, 0, 0, point});
        return DROPEFFECT_COPY;
    }
    void OnDragLeave() override { calls.push_back({"leave", m_hWnd, 0, 0, 0, {}}); }
    BOOL OnDrop(COleDataObject*, DROPEFFECT effect, CPoint point) override
    {
        calls.push_back({"drop", m_hWnd, 0, effect, 0, point});
        return TRUE;
    }
    DROPEFFECT OnDropEx(COleDataObject*, DROPEFFECT effect, DROPEFFECT list, CPoint point) override
    {
        calls.push_back({"dropex", m_hWnd, 0, effect, list, point});
        // The base class leaves the drop unhandled, which is why the view's record shows "drop"
        // right after "dropex".
        return CView::OnDropEx(nullptr, effect, list, point);
    }
};

// A window with a source at the left and a drop window at the right; the test
// presses in the source, then the drag runs its steps one event turn apart.
class OleDragDrop : public coretest::WindowTest {
protected:
    // The source covers x 0 to 100 and the drop window starts at x 150, so the two do not touch.
    // If one of the asserts fails, the test body is skipped but TearDown still runs.
    void SetUp() override
    {
        top = MakeTop(&NewProbe(), 300, 200);
        source = Make(&NewProbe(), WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top);
        dropProbe = &NewProbe();
        dropWnd = Make(dropProbe, WS_CHILD | WS_VISIBLE, 150, 0, 150, 200, top);
        ASSERT_TRUE(dropWnd);
        ASSERT_TRUE(target.Register(CWnd::FromHandle(dropWnd)));
    }
    // Runs after tests that have already revoked the target themselves, so Revoke has to accept a
    // target that holds no window. It comes before the base TearDown so that the registration ends
    // first.
    void TearDown() override
    {
        target.Revoke();
        // A held key sets the high bit of the SHORT that GetKeyState returns, so "held" reads as a
        // negative number.
        if (::GetKeyState(VK_LBUTTON) < 0)
            Release(top, {1, 1});  // a cancelled drag leaves the button noted as held
        WindowTest::TearDown();
    }

    // Presses in the source and runs the drag; the steps run inside its loop.
    DROPEFFECT Drag(std::vector<std::function<void()>> steps, DWORD effects = DROPEFFECT_COPY | DROPEFFECT_MOVE,
                    LPCRECT startRect = nullptr)
    {
        QCursor::setPos(Screen(source, {10, 10}));
        // Moving the cursor onto a window delivers an enter event later: let it pass before the drag.
        coretest::Pump();
        // The press has to come before DoDragDrop, which returns DROPEFFECT_NONE when no button is
        // held.
        Press(source, {10, 10});
        // The steps stop with the drag: those left over never run.
        auto running = std::make_shared<bool>(true);
        // The script and the running flag live on the heap because a timer that is still pending
        // can fire after this function has returned.
        auto script = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        auto next = std::make_shared<std::function<void(std::size_t)>>();
        *next = [script, running, weak = std::weak_ptr(next)](std::size_t i) {
            // The chain ends after the last step or once the drag is over. When Escape ends the
            // drag, the timer for the following step may still be waiting; it then finds running
            // false and sends nothing.
            if (i >= script->size() || !*running)
                return;
            (*script)[i]();
            // The stored function refers to itself through a weak pointer, as a strong one would
            // form a cycle and leak. The pending timer holds the strong reference, so the chain
            // lives exactly as long as there is a step to come.
            if (auto again = weak.lock())
                QTimer::singleShot(0, [again, i] { (*again)(i + 1); });
        };
        // A zero timer fires when an event loop runs, so step 0 waits until DoDragDrop has entered
        // its loop. Each step then sets the timer for the next, which gives the drag a turn to
        // react in between.
        QTimer::singleShot(0, [next] { (*next)(0); });
        // A drag the steps do not end is cancelled, so a fault fails instead of hanging.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] { coretest::Type(top, Qt::Key_Escape); });
        // The guard is a local and is destroyed on return, so it cannot type Escape into a later
        // drag. If it does fire, the result is that of a cancelled drag and the expectations of a
        // drop fail.
        guard.start(coretest::kGuardMs);
        COleDataSource data;
        // Blocks until the drop or the cancel; the steps and the guard run from inside this call.
        // The start rectangle is in screen coordinates.
        const DROPEFFECT result = data.DoDragDrop(effects, startRect);
        *running = false;
        return result;
    }
    static QPoint Screen(HWND hwnd, QPoint client)
    {
        POINT p{client.x(), client.y()};
        ::ClientToScreen(hwnd, &p);
        return {p.x, p.y};
    }
    // Builds a step and sends nothing yet. The arguments are captured by value because the step
    // runs later, from a timer. The move reports the left button as held, which is where
    // MK_LBUTTON in the recorded keys comes from.
    std::function<void()> Over(HWND hwnd, QPoint at)
    {
        return [hwnd, at] { MoveTo(hwnd, at, Qt::LeftButton); };
    }
    std::function<void()> ReleaseAt(HWND hwnd, QPoint at)
    {
        return [hwnd, at] { Release(hwnd, at); };
    }
    std::function<void()> Escape()
    {
        return [this] { coretest::Type(top, Qt::Key_Escape); };
    }

    HWND top = nullptr;
    HWND source = nullptr;
    HWND dropWnd = nullptr;
    // Probe of the drop window. It counts the mouse and key messages that reach the window itself,
    // as opposed to the calls that reach its target.
    coretest::Probe* dropProbe = nullptr;
    // Its record grows over all drags of one test, so a test that drags several times has to clear
    // it or allow for the earlier calls.
    RecordingTarget target;
};

// Four steps give four calls, but not one for one: the move over the source tells nobody, the
// first move on the drop window is an enter without an over, the second is an over, and the
// release makes both dropex and drop.
TEST_F(OleDragDrop, EnterOverAndDropReachTheRegisteredWindow)
{
    const DROPEFFECT result =
        Drag({Over(source, {50, 10}), Over(dropWnd, {20, 30}), Over(dropWnd, {25, 35}), ReleaseAt(dropWnd, {25, 35})});
    EXPECT_EQ(result, DROPEFFECT_COPY);
    ASSERT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "over", "dropex", "drop"}));
    for (const Call& c : target.calls)
        EXPECT_EQ(c.hwnd, dropWnd);
    EXPECT_EQ(target.calls[0].point, CPoint(20, 30));
    EXPECT_TRUE(target.calls[0].keys & MK_LBUTTON);
    EXPECT_EQ(target.calls[1].point, CPoint(25, 35));
    EXPECT_EQ(target.calls[2].effect, DROPEFFECT_COPY);
    // OnDropEx gets two different things: the effect the target last answered, here copy, and the
    // full set the source allows, here Drag's default of copy and move.
    EXPECT_EQ(target.calls[2].list, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    EXPECT_EQ(target.calls[3].effect, DROPEFFECT_COPY);
    EXPECT_EQ(target.calls[3].point, CPoint(25, 35));
    // The data object names the source for the whole drag; the mouse is free again after it.
    ASSERT_NE(target.data, nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// The source window has no target, so moving onto it yields a leave, and the release there reaches
// no drop handler and gives DROPEFFECT_NONE.
TEST_F(OleDragDrop, LeavingTellsTheWindowAndADropElsewhereDoesNothing)
{
    const DROPEFFECT result =
        Drag({Over(dropWnd, {20, 30}), Over(dropWnd, {21, 30}), Over(source, {50, 50}), ReleaseAt(source, {50, 50})});
    EXPECT_EQ(result, DROPEFFECT_NONE);
    EXPECT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "over", "leave"}));
}

// The target gets its leave although the mouse is still over the window. The names are compared
// after a further move and release, so they also show that the target hears nothing once the drag
// has ended.
TEST_F(OleDragDrop, EscapeCancelsAndLeaves)
{
    const DROPEFFECT result = Drag({Over(dropWnd, {20, 30}), Escape(), Over(dropWnd, {30, 30})});
    EXPECT_EQ(result, DROPEFFECT_NONE);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The mouse is the window's own again.
    MoveTo(dropWnd, {30, 30}, Qt::LeftButton);
    Release(dropWnd, {30, 30});
    EXPECT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "leave"}));
    // The press went to the source, and this one release is the first button message the drop
    // window counts.
    EXPECT_EQ(dropProbe->Count(WM_LBUTTONUP), 1);
    // The Escape reached no window.
    EXPECT_EQ(dropProbe->Count(WM_KEYDOWN), 0);
}

TEST_F(OleDragDrop, TheDropEffectFollowsTargetAndSource)
{
    constexpr auto kUnhandled = static_cast<DROPEFFECT>(-1);
    struct Case {
        const char* name;
        // Goes into enterAnswer, not overAnswer: the steps move the mouse once, so the target is
        // asked on enter and gets no over before the release.
        DROPEFFECT over;
        DROPEFFECT dropEx;
        BOOL drop;
        DWORD allowed;
        DROPEFFECT result;
        std::vector<std::string> calls;
    };
    // The results follow the overlap of the target's answer and the allowed effects. Move against
    // a source that allows copy leaves nothing, so the release becomes a leave instead of a drop.
    // In the last row move and copy cut down to the allowed copy gives copy.
    const std::vector<Case> cases = {
        {"drop-ex handles it", DROPEFFECT_MOVE, DROPEFFECT_MOVE, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE,
         DROPEFFECT_MOVE, {"enter", "dropex"}},
        {"drop refuses", DROPEFFECT_COPY, kUnhandled, FALSE, DROPEFFECT_COPY, DROPEFFECT_NONE,
         {"enter", "dropex", "drop"}},
        {"target refuses the last move", DROPEFFECT_NONE, kUnhandled, TRUE, DROPEFFECT_COPY, DROPEFFECT_NONE,
         {"enter", "leave"}},
        {"source does not allow the effect", DROPEFFECT_MOVE, kUnhandled, TRUE, DROPEFFECT_COPY, DROPEFFECT_NONE,
         {"enter", "leave"}},
        {"drop-ex claims more than allowed", DROPEFFECT_COPY, DROPEFFECT_MOVE | DROPEFFECT_COPY, TRUE,
         DROPEFFECT_COPY, DROPEFFECT_COPY, {"enter", "dropex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one target, so the record is emptied and the three answers are set again
        // for each; otherwise a row would see the calls and answers of the one before.
        target.calls.clear();
        target.enterAnswer = c.over;
        target.dropExAnswer = c.dropEx;
        target.dropAnswer = c.drop;
        EXPECT_EQ(Drag({Over(dropWnd, {20, 30}), ReleaseAt(dropWnd, {20, 30})}, c.allowed), c.result);
        EXPECT_EQ(Names(target.calls), c.calls);
    }
}

// The child has no target of its own, so the registered parent is found instead, and both window
// and point are the parent's: the child sits at (50, 50), so its (5, 6) arrives as (55, 56).
TEST_F(OleDragDrop, AChildOfTheRegisteredWindowDropsOnIt)
{
    HWND child = Make(&NewProbe(), WS_CHILD | WS_VISIBLE, 50, 50, 40, 40, dropWnd);
    const DROPEFFECT result = Drag({Over(child, {5, 6}), ReleaseAt(child, {5, 6})});
    EXPECT_EQ(result, DROPEFFECT_COPY);
    ASSERT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "dropex", "drop"}));
    EXPECT_EQ(target.calls[0].hwnd, dropWnd);
    EXPECT_EQ(target.calls[0].point, CPoint(55, 56));
}

TEST_F(OleDragDrop, AViewGetsItsDragsFromTheBaseTarget)
{
    RecordingView view;
    // Placed directly below the source, which ends at y 100, so the two do not overlap and the
    // press still lands on the source.
    ASSERT_TRUE(view.Create(nullptr, u"", WS_VISIBLE, CRect(0, 100, 100, 200), CWnd::FromHandle(top), 5));
    COleDropTarget plain;
    ASSERT_TRUE(plain.Register(&view));
    const DROPEFFECT result = Drag({Over(view.m_hWnd, {10, 20}), Over(view.m_hWnd, {11, 20}),
                                    Over(dropWnd, {5, 5}), Over(view.m_hWnd, {12, 20}),
                                    ReleaseAt(view.m_hWnd, {12, 21})});
    EXPECT_EQ(result, DROPEFFECT_COPY);
    // The visit to the drop window splits the sequence: coming back is a fresh enter, not an over.
    // The drop carries the point of the release, (12, 21), not that of the last move, (12, 20).
    EXPECT_EQ(Names(view.calls), (std::vector<std::string>{"enter", "over", "leave", "enter", "dropex", "drop"}));
    EXPECT_EQ(view.calls[0].point, CPoint(10, 20));
    EXPECT_EQ(view.calls.back().point, CPoint(12, 21));
    // The plain window between answered through its own target.
    EXPECT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "leave"}));
    // Target and view are locals, so the registration is given up while the window exists and the
    // window is destroyed while its view object is still alive.
    plain.Revoke();
    view.DestroyWindow();
}

// A window takes one target, so the recording one has to go before the plain one can register. The
// base target passes drags on to a view; with a window that is none, the answer is
// DROPEFFECT_NONE.
TEST_F(OleDragDrop, TheBaseTargetRefusesAWindowThatIsNoView)
{
    target.Revoke();
    COleDropTarget plain;
    ASSERT_TRUE(plain.Register(CWnd::FromHandle(dropWnd)));
    EXPECT_EQ(Drag({Over(dropWnd, {20, 30}), ReleaseAt(dropWnd, {20, 30})}), DROPEFFECT_NONE);
}

TEST_F(OleDragDrop, TheFeedbackWindowLetsTheMouseThrough)
{
    // A layered transparent popup over the drop window, as the drag feedback is.
    HWND feedback = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT, coretest::ProbeClass(), u"",
                                      WS_POPUP | WS_VISIBLE, 0, 0, 90, 90, top, nullptr, nullptr, &NewProbe());
    ASSERT_TRUE(feedback);
    EXPECT_TRUE(::SetLayeredWindowAttributes(feedback, 0, 150, LWA_ALPHA));
    // The popup is placed 10 pixels left of and above this point, so its (10, 10) lies over the
    // drop window's (20, 30). The points expected below rest on that shift.
    const QPoint over = Screen(dropWnd, {20, 30});
    ::SetWindowPos(feedback, nullptr, over.x() - 10, over.y() - 10, 90, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    coretest::Pump();
    EXPECT_EQ(::WindowFromPoint(POINT{over.x(), over.y()}), dropWnd);

    // The moves come to the feedback window's widget, as Qt delivers them.
    const DROPEFFECT result = Drag({[&] { MoveTo(feedback, {10, 10}, Qt::LeftButton); },
                                    [&] { MoveTo(feedback, {11, 10}, Qt::LeftButton); },
                                    [&] { Release(feedback, {11, 10}); }});
    EXPECT_EQ(result, DROPEFFECT_COPY);
    ASSERT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "over", "dropex", "drop"}));
    EXPECT_EQ(target.calls[0].point, CPoint(20, 30));

    // Without a drag a click there reaches the window below.
    dropProbe->Clear();
    coretest::Click(feedback, {10, 10});
    EXPECT_EQ(dropProbe->Count(WM_LBUTTONDOWN), 1);
    // The click at the popup's (10, 10) arrives in the lower window's own coordinates, with x in
    // the low word and y in the high word.
    EXPECT_EQ(dropProbe->Last(WM_LBUTTONDOWN)->lParam, MAKELPARAM(20, 30));
    ::DestroyWindow(feedback);
}

// The counterpart of the test above: with the same placement but without WS_EX_TRANSPARENT, the
// popup itself is found at the point. The layered style alone does not let the mouse through.
TEST_F(OleDragDrop, ALayeredWindowThatIsNotTransparentStillTakesTheMouse)
{
    HWND layered = ::CreateWindowExW(WS_EX_LAYERED, coretest::ProbeClass(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 90, 90,
                                     top, nullptr, nullptr, &NewProbe());
    ASSERT_TRUE(layered);
    const QPoint over = Screen(dropWnd, {20, 30});
    ::SetWindowPos(layered, nullptr, over.x() - 10, over.y() - 10, 90, 90, SWP_NOZORDER | SWP_NOACTIVATE);
    coretest::Pump();
    EXPECT_EQ(::WindowFromPoint(POINT{over.x(), over.y()}), layered);
    ::DestroyWindow(layered);
}

TEST_F(OleDragDrop, AReleaseInsideTheStartRectangleIsNoDrag)
{
    const QPoint at = Screen(source, {10, 10});
    // Five pixels to each side of the press at (10, 10), so (12, 12) is still inside. Screen
    // coordinates are needed, hence the conversion of the press point.
    const RECT start{at.x() - 5, at.y() - 5, at.x() + 5, at.y() + 5};
    EXPECT_EQ(Drag({Over(source, {12, 12}), ReleaseAt(source, {12, 12})}, DROPEFFECT_COPY, &start), DROPEFFECT_NONE);
    EXPECT_TRUE(target.calls.empty());
    // Once out of it the drag runs as any other.
    EXPECT_EQ(Drag({Over(source, {12, 12}), Over(dropWnd, {20, 30}), ReleaseAt(dropWnd, {20, 30})}, DROPEFFECT_COPY,
                   &start),
              DROPEFFECT_COPY);
    // The first drag left the record empty, so these names come from the second one alone, without
    // clearing in between.
    EXPECT_EQ(Names(target.calls), (std::vector<std::string>{"enter", "dropex", "drop"}));
}

// Calls DoDragDrop directly, without Drag's press and without its guard, so the call has to return
// by itself instead of waiting for a release.
TEST_F(OleDragDrop, NoDragWithoutAHeldButton)
{
    COleDataSource data;
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(OleDragDrop, RegistrationIsOneTargetPerWindow)
{
    RecordingTarget other;
    EXPECT_FALSE(other.Register(CWnd::FromHandle(dropWnd)));  // taken
    EXPECT_FALSE(target.Register(CWnd::FromHandle(source)));  // this target holds a window
    EXPECT_FALSE(other.Register(nullptr));
    EXPECT_TRUE(other.Register(CWnd::FromHandle(source)));
    other.Revoke();
    EXPECT_EQ(other.m_hWnd, nullptr);
    // A window that goes takes its registration along.
    HWND gone = Make(&NewProbe(), WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, top);
    ASSERT_TRUE(other.Register(CWnd::FromHandle(gone)));
    ::DestroyWindow(gone);
    // A target holds one window at a time, so this succeeds only because destroying the other
    // window has emptied the target. The source is free again since the Revoke above.
    EXPECT_TRUE(other.Register(CWnd::FromHandle(source)));
}

} // namespace

namespace {

// The parameter carries the vector to fill. After the first window the size is 1 and the walk goes
// on; after the second it is 2 and FALSE stops it.
BOOL CollectTopLevel(HWND hwnd, LPARAM param)
{
    auto* seen = reinterpret_cast<std::vector<HWND>*>(param);
    seen->push_back(hwnd);
    return seen->size() < 2 ? TRUE : FALSE;
}

class OleDragDropWindowFunctions : public coretest::WindowTest {};

TEST_F(OleDragDropWindowFunctions, EnumWindowsWalksTopLevelWindowsUntilToldToStop)
{
    HWND a = MakeTop(&NewProbe());
    HWND b = MakeTop(&NewProbe());
    HWND child = Make(&NewProbe(), WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a);
    std::vector<HWND> seen;
    EXPECT_TRUE(::EnumWindows(&CollectTopLevel, reinterpret_cast<LPARAM>(&seen)));
    EXPECT_EQ(seen.size(), 2u);  // stopped by the answer
    EXPECT_EQ(std::count(seen.begin(), seen.end(), child), 0);
    // The first walk stops after two windows and need not have met both a and b, so a full walk is
    // needed to show that each appears once and the child not at all.
    std::vector<HWND> all;
    ::EnumWindows([](HWND hwnd, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(hwnd);
        return TRUE;
    }, reinterpret_cast<LPARAM>(&all));
    EXPECT_EQ(std::count(all.begin(), all.end(), a), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), b), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), child), 0);
    EXPECT_FALSE(::EnumWindows(nullptr, 0));
}

TEST_F(OleDragDropWindowFunctions, AfxRegisterWndClassGivesOneClassPerAttributes)
{
    HBRUSH infoBk = ::GetSysColorBrush(COLOR_INFOBK);
    LPCTSTR name = AfxRegisterWndClass(CS_SAVEBITS, nullptr, infoBk);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::u16string(name).rfind(u"Afx:", 0), 0u);
    // Compares the pointers: asking again with the same attributes has to return the very same
    // string. The next line compares the text instead, since two different pointers would not
    // prove two different names.
    EXPECT_EQ(AfxRegisterWndClass(CS_SAVEBITS, nullptr, infoBk), name);
    EXPECT_NE(std::u16string(AfxRegisterWndClass(0)), std::u16string(name));
    WNDCLASS wc{};
    // Reads the class back to show that the attributes were kept as given, including the null
    // cursor, and that the window procedure is the default one.
    ASSERT_TRUE(::GetClassInfoW(nullptr, name, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_SAVEBITS));
    EXPECT_EQ(wc.hbrBackground, infoBk);
    EXPECT_EQ(wc.hCursor, nullptr);
    EXPECT_EQ(wc.lpfnWndProc, &::DefWindowProcW);
    EXPECT_TRUE(Make(nullptr, WS_POPUP, 0, 0, 10, 10, nullptr, 0, name));
}

TEST_F(OleDragDropWindowFunctions, GetClassInfoKnowsBuiltInAndRefusesUnknownClasses)
{
    WNDCLASS wc{};
    EXPECT_TRUE(::GetClassInfoW(nullptr, u"button", &wc));
    EXPECT_NE(wc.lpfnWndProc, nullptr);
    ::SetLastError(0);
    EXPECT_FALSE(::GetClassInfoW(nullptr, u"NoSuchClassHere", &wc));
    // The last error is set to 0 before the call, so the code read here can only come from the
    // failed lookup.
    EXPECT_EQ(::GetLastError(), ERROR_CLASS_DOES_NOT_EXIST);
    EXPECT_FALSE(::GetClassInfoW(nullptr, u"button", nullptr));
    EXPECT_TRUE(::Beep(750, 20));
}

} // namespace
