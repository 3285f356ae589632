// Dragging a home item: the drop target turns the drag into messages 3000 to
// 3004 for a plain window and leaves a view its own handlers; the feedback
// window follows the cursor, translucent, lets the mouse through and paints
// the item on its frame.
#include "ButtonTestSupport.h"
#include "HostAccess.h"

#include <Widgetry/UIToolBarDropTarget.h>
#include <Widgetry/UIToolBarDropWnd.h>

#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The answer by which a drop-ex handler declines, after which the ordinary drop is tried. It is
// also the effect that a default COleDropInfo carries.
constexpr auto kUnhandled = static_cast<DROPEFFECT>(-1);
// The longest a wait or a drag may last before the test gives up on it.
constexpr int kGuardMs = 5000;

// Runs events until the condition holds or the guard time is over. The condition is asked once
// more at the end, so a change made by the last turn still counts.
bool RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < kGuardMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return done();
}

// Delivers the event directly to the window's widget, whatever lies on top of it on screen. The
// button is the one that changed and held is the state afterwards, so a release passes the left
// button with nothing held, and a drag move passes no button with the left one held.
void SendMouse(HWND hwnd, QEvent::Type type, QPoint client, Qt::MouseButton button, Qt::MouseButtons held)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(host, nullptr);
    QMouseEvent e(type, client, host->mapToGlobal(client), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &e);
}

QPoint ScreenOf(HWND hwnd, QPoint client)
{
    POINT p{client.x(), client.y()};
    ::ClientToScreen(hwnd, &p);
    return {p.x, p.y};
}

// What a window was told, with the record's contents copied while it lived.
struct Told {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool isInfo = false; // wParam was a COleDropInfo
    // Only compared with null later on; the object may be gone once the message has returned.
    COleDataObject* data = nullptr;
    COleDataSource* dragged = nullptr; // the data object's source, read while it lived
    DWORD keys = 0;
    DROPEFFECT effect = 0;
    DROPEFFECT list = 0;
    CPoint point;
};

// Reduces the records to their message numbers, so that a whole sequence can be compared at once.
std::vector<UINT> Messages(const std::vector<Told>& told)
{
    std::vector<UINT> out;
    for (const Told& t : told)
        out.push_back(t.msg);
    return out;
}

// A plain window that answers the drag messages: copies welcome, drop-ex as set.
class DropWindow : public CWnd {
  public:
    std::vector<Told> told;
    DROPEFFECT dropExAnswer = kUnhandled;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The five drag messages are consecutive numbers from enter to leave, so one range check
        // picks them out.
        if (message < WM_DROPTARGET_DRAGENTER || message > WM_DROPTARGET_DRAGLEAVE)
            return CWnd::WindowProc(message, wParam, lParam);
        Told t{};
        t.msg = message;
        t.wParam = wParam;
        t.lParam = lParam;
        // The leave message comes with a wParam of 0; its entry then keeps the defaults, with
        // isInfo false.
        if (auto* info = reinterpret_cast<COleDropInfo*>(wParam)) {
            t.isInfo = info->IsKindOf(RUNTIME_CLASS(COleDropInfo));
            t.data = info->m_pDataObject;
            t.dragged = t.data ? t.data->GetDataSource() : nullptr;
            t.keys = info->m_dwKeyState;
            t.effect = info->m_dropEffect;
            t.list = info->m_dropEffectList;
            t.point = info->m_point;
        }
        told.push_back(t);
        // Accepting copies on enter and over is what lets a release become a drop. Drop-ex answers
        // as the test set it, and the drop itself reports success.
        switch (message) {
        case WM_DROPTARGET_DRAGENTER:
        case WM_DROPTARGET_DRAGOVER:
            return DROPEFFECT_COPY;
        case WM_DROPTARGET_DROPEX:
            return static_cast<LRESULT>(dropExAnswer);
        case WM_DROPTARGET_DROP:
            return TRUE;
        default:
            return 0;
        }
    }
};

// A view taking copies; it must never see the messages.
class DropView : public CView {
  public:
    // Handler names in call order. Together with the message list it shows which of the two routes
    // the target took.
    std::vector<std::string> calls;
    std::vector<UINT> messages;

    DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) override
    {
        calls.push_back("enter");
        return DROPEFFECT_COPY;
    }
    DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) override
    {
        calls.push_back("over");
        return DROPEFFECT_COPY;
    }
    void OnDragLeave() override { calls.push_back("leave"); }
    BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) override
    {
        calls.push_back("drop");
        return TRUE;
    }
    DROPEFFECT OnDropEx(COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) override
    {
        calls.push_back("dropex");
        return kUnhandled;
    }

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Noted and still passed on, so the recording does not change how the view behaves.
        if (message >= WM_DROPTARGET_DRAGENTER && message <= WM_DROPTARGET_DRAGLEAVE)
            messages.push_back(message);
        return CView::WindowProc(message, wParam, lParam);
    }
};

// A screen with a source at the left, a plain drop window at the right and a
// view below the source, each registered with its own target.
class DragFeedback : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Assertions here stop the set-up at the first failure, since each later step needs the
        // windows made before it.
        ASSERT_TRUE(top.CreateEx(0, nullptr, u"host", WS_POPUP | WS_VISIBLE, 40, 40, 320, 220, nullptr, nullptr));
        ASSERT_TRUE(source.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &top, 1));
        ASSERT_TRUE(drop.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(150, 0, 300, 200), &top, 2));
        ASSERT_TRUE(view.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 110, 100, 210), &top, 3));
        ASSERT_TRUE(dropTarget.Register(&drop));
        ASSERT_TRUE(viewTarget.Register(&view));
        buttontest::Pump();
    }
    void TearDown() override
    {
        // The targets are revoked while their windows still exist.
        dropTarget.Revoke();
        viewTarget.Revoke();
        // A negative key state means the button is down. A drag that ended without its release
        // would otherwise leave the button held for the next test.
        if (::GetKeyState(VK_LBUTTON) < 0)
            SendMouse(top.m_hWnd, QEvent::MouseButtonRelease, {1, 1}, Qt::LeftButton, Qt::NoButton);
        top.DestroyWindow();
    }

    // Presses in the source and runs the drag; each step runs one event turn
    // after the one before, inside the drag's loop. A drag the steps leave
    // running is cancelled by the guard, so a fault fails instead of hanging.
    DROPEFFECT Drag(std::vector<std::function<void()>> steps)
    {
        // The cursor and the press are set up first, because the drag has to start with the left
        // button down over the source.
        QCursor::setPos(ScreenOf(source.m_hWnd, {10, 10}));
        buttontest::Pump();
        SendMouse(source.m_hWnd, QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
        // Cleared as soon as the drag returns, so a step whose timer fires later does nothing.
        // Shared ownership keeps the flag and the script alive for such timers.
        auto running = std::make_shared<bool>(true);
        auto script = std::make_shared<std::vector<std::function<void()>>>(std::move(steps));
        // The function schedules itself for the next step. It holds only a weak pointer to itself,
        // since a strong one would form a cycle that is never freed; each pending timer holds a
        // strong one until it has fired.
        auto next = std::make_shared<std::function<void(std::size_t)>>();
        *next = [script, running, weak = std::weak_ptr(next)](std::size_t i) {
            if (i >= script->size() || !*running)
                return;
            (*script)[i]();
            if (auto again = weak.lock())
                QTimer::singleShot(0, [again, i] { (*again)(i + 1); });
        };
        // Queued before the drag starts, because DoDragDrop runs its own event loop and returns
        // only when the drag is over.
        QTimer::singleShot(0, [next] { (*next)(0); });
        // A local timer, so leaving the function also stops it and no stray Escape reaches a later
        // test.
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [this] {
            QWidget* host = platform::ui::WidgetOfWindow(top.m_hWnd);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(host, &press);
        });
        guard.start(kGuardMs);
        const DROPEFFECT result = data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
        *running = false;
        return result;
    }
    // Returns a step to run later, so the handle and the point are captured by value.
    static std::function<void()> Over(HWND hwnd, QPoint at)
    {
        return [hwnd, at] { SendMouse(hwnd, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); };
    }
    static std::function<void()> ReleaseAt(HWND hwnd, QPoint at)
    {
        return [hwnd, at] { SendMouse(hwnd, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton); };
    }

    CWnd top;
    CWnd source;
    DropWindow drop;
    DropView view;
    MV_UIToolBarDropTarget dropTarget;
    MV_UIToolBarDropTarget viewTarget;
    COleDataSource data;
};

// The first move over the window gives the enter message and the next two give over. The release
// asks drop-ex first, and the plain drop follows only when that answer is kUnhandled. In the third
// case the source window, which has no target, takes the cursor, so the drag ends with a leave and
// no effect.
TEST_F(DragFeedback, APlainWindowIsToldByMessagesCarryingTheEvent)
{
    struct Case {
        const char* name;
        DROPEFFECT dropExAnswer;
        bool leaves; // the drag ends outside
        std::vector<UINT> messages;
        DROPEFFECT result;
    };
    const std::vector<Case> cases = {
        {"drop-ex not handled: drop follows",
         kUnhandled,
         false,
         {WM_DROPTARGET_DRAGENTER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DROPEX,
          WM_DROPTARGET_DROP},
         DROPEFFECT_COPY},
        {"drop-ex handles it",
         DROPEFFECT_COPY,
         false,
         {WM_DROPTARGET_DRAGENTER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DROPEX},
         DROPEFFECT_COPY},
        {"the cursor leaves",
         kUnhandled,
         true,
         {WM_DROPTARGET_DRAGENTER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DRAGLEAVE},
         DROPEFFECT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is shared by all the cases, so its record starts empty for each.
        drop.told.clear();
        drop.dropExAnswer = c.dropExAnswer;
        std::vector<std::function<void()>> steps = {Over(drop.m_hWnd, {20, 30}), Over(drop.m_hWnd, {21, 31}),
                                                    Over(drop.m_hWnd, {22, 32})};
        if (c.leaves) {
            steps.push_back(Over(source.m_hWnd, {50, 50}));
            steps.push_back(ReleaseAt(source.m_hWnd, {50, 50}));
        } else {
            steps.push_back(ReleaseAt(drop.m_hWnd, {22, 32}));
        }
        EXPECT_EQ(Drag(steps), c.result);
        // A wrong number of messages must end the test here, because the entries are indexed
        // below.
        ASSERT_EQ(Messages(drop.told), c.messages);
        for (const Told& t : drop.told) {
            SCOPED_TRACE(t.msg);
            EXPECT_EQ(t.lParam, 0);
            if (t.msg == WM_DROPTARGET_DRAGLEAVE) {
                EXPECT_EQ(t.wParam, 0u);
                continue;
            }
            ASSERT_TRUE(t.isInfo);
            EXPECT_NE(t.data, nullptr);
            EXPECT_EQ(t.dragged, &data);
            const bool moving = t.msg == WM_DROPTARGET_DRAGENTER || t.msg == WM_DROPTARGET_DRAGOVER;
            EXPECT_EQ(t.keys != 0, moving) << "key state only while moving";
            if (moving) {
                EXPECT_TRUE(t.keys & MK_LBUTTON);
            }
            // Enter and over carry no effect of their own; both drop messages carry the copy that
            // the last over agreed to. The list of allowed effects comes with drop-ex alone.
            const DROPEFFECT effect = moving ? 0 : DROPEFFECT_COPY; // the drop's and drop-ex's default
            EXPECT_EQ(t.effect, effect);
            EXPECT_EQ(t.list, t.msg == WM_DROPTARGET_DROPEX ? (DROPEFFECT_COPY | DROPEFFECT_MOVE) : 0);
        }
        // The points arrive in the drop window's client coordinates, the same numbers the steps
        // were given.
        EXPECT_EQ(drop.told[0].point, CPoint(20, 30));
        EXPECT_EQ(drop.told[2].point, CPoint(22, 32));
        if (!c.leaves) {
            EXPECT_EQ(drop.told[3].point, CPoint(22, 32));
        }
    }
}

// The path runs over the view, out to the plain window, back again and ends in a release. The
// view's own drop-ex declines, so its drop handler follows, and the plain window sees just one
// enter and one leave.
TEST_F(DragFeedback, AViewKeepsItsOwnHandlers)
{
    const DROPEFFECT result = Drag({Over(view.m_hWnd, {10, 20}), Over(view.m_hWnd, {11, 20}), Over(drop.m_hWnd, {5, 5}),
                                    Over(view.m_hWnd, {12, 20}), ReleaseAt(view.m_hWnd, {12, 20})});
    EXPECT_EQ(result, DROPEFFECT_COPY);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"enter", "over", "leave", "enter", "dropex", "drop"}));
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(Messages(drop.told), (std::vector<UINT>{WM_DROPTARGET_DRAGENTER, WM_DROPTARGET_DRAGLEAVE}));
}

TEST(DragFeedbackInfo, TheRecordDefaultsAndNeverOwnsItsData)
{
    const COleDropInfo plain;
    EXPECT_EQ(plain.m_pDataObject, nullptr);
    EXPECT_EQ(plain.m_dwKeyState, 0u);
    EXPECT_EQ(plain.m_dropEffect, kUnhandled);
    EXPECT_EQ(plain.m_dropEffectList, 0u);
    EXPECT_EQ(plain.m_point, CPoint(0, 0));
    EXPECT_TRUE(plain.IsKindOf(RUNTIME_CLASS(CObject)));
    COleDataObject object;
    {
        // The inner scope ends the record while the data object lives on, so the object can be
        // examined afterwards.
        COleDropInfo info(&object, MK_LBUTTON, DROPEFFECT_COPY, DROPEFFECT_MOVE, CPoint(3, 4));
        EXPECT_EQ(info.m_pDataObject, &object);
        EXPECT_EQ(info.m_point, CPoint(3, 4));
    }
    EXPECT_EQ(object.GetDataSource(), nullptr); // untouched by the record's end
}

// The feedback window over the screen of the drag fixture.
class DragFeedbackWindow : public DragFeedback {
  protected:
    // The popup is owned by the top window, so it goes first. The check is needed because one test
    // destroys it on its own.
    void TearDown() override
    {
        if (::IsWindow(feedback.m_hWnd))
            feedback.DestroyWindow();
        DragFeedback::TearDown();
    }
    CRect WindowRect() const
    {
        CRect r;
        ::GetWindowRect(feedback.m_hWnd, &r);
        return r;
    }
    // The square that the window should cover: 90 pixels a side with the cursor 10 pixels in from
    // the top left. A cursor at (100, 100) gives (90, 90) to (180, 180).
    CRect BesideCursor() const
    {
        const QPoint at = QCursor::pos();
        return CRect(at.x() - 10, at.y() - 10, at.x() + 80, at.y() + 80);
    }

    MV_UIToolBarDropWnd feedback;
    // A name with no icon and an empty rectangle, enough to make the window show.
    tagHOMELISTITEM_a item{u"销售开单", nullptr, {}};
};

TEST_F(DragFeedbackWindow, ItIsATranslucentPopupTheMousePassesThrough)
{
    ASSERT_TRUE(feedback.Create(CRect(0, 0, 40, 40), &top));
    const DWORD exStyle = feedback.GetExStyle();
    EXPECT_EQ(exStyle & (WS_EX_LAYERED | WS_EX_TRANSPARENT), static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TRANSPARENT));
    EXPECT_TRUE(feedback.GetStyle() & WS_POPUP);
    // Creation alone does not show the window; the first SetCursorPos with an item does.
    EXPECT_FALSE(feedback.IsWindowVisible());
    EXPECT_EQ(::GetWindow(feedback.m_hWnd, GW_OWNER), top.m_hWnd);
    QWidget* widget = platform::ui::WidgetOfWindow(feedback.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // The alpha of 150 out of 255 is an opacity of about 0.588; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(widget->windowOpacity(), 150 / 255.0, 0.01);

    QCursor::setPos(ScreenOf(drop.m_hWnd, {30, 40}));
    feedback.SetCursorPos(CPoint(0, 0), &item);
    buttontest::Pump();
    EXPECT_TRUE(feedback.IsWindowVisible());
    const QPoint over = ScreenOf(drop.m_hWnd, {30, 40});
    // The feedback window covers this very point, so finding the drop window proves that hit
    // testing looks through it.
    EXPECT_EQ(::WindowFromPoint(POINT{over.x(), over.y()}), drop.m_hWnd);
}

// The cursor is moved first, so a window that followed it in spite of the null item would show up
// as a changed rectangle.
TEST_F(DragFeedbackWindow, ANullItemNeitherShowsNorMovesIt)
{
    ASSERT_TRUE(feedback.Create(CRect(5, 6, 45, 46), &top));
    QCursor::setPos(ScreenOf(drop.m_hWnd, {30, 40}));
    feedback.SetCursorPos(CPoint(0, 0), nullptr);
    buttontest::Pump();
    EXPECT_FALSE(feedback.IsWindowVisible());
    EXPECT_EQ(WindowRect(), CRect(5, 6, 45, 46));
}

TEST_F(DragFeedbackWindow, ItFollowsTheCursorAtNinetyPixelsSquare)
{
    ASSERT_TRUE(feedback.Create(CRect(0, 0, 40, 40), &top));
    QCursor::setPos(ScreenOf(drop.m_hWnd, {30, 40}));
    feedback.SetCursorPos(CPoint(-500, -500), &item); // the point is not used
    // Checked without running events: the call itself has already placed the window and enlarged
    // it from 40 to 90 pixels a side.
    EXPECT_EQ(WindowRect(), BesideCursor());
    for (const QPoint client : {QPoint(60, 70), QPoint(10, 150), QPoint(120, 5)}) {
        SCOPED_TRACE(client.x());
        // From here on only the cursor moves and SetCursorPos is not called again, so the window
        // has to follow by itself while events run.
        QCursor::setPos(ScreenOf(drop.m_hWnd, client));
        EXPECT_TRUE(RunUntil([&] { return WindowRect() == BesideCursor(); }));
    }
}

TEST_F(DragFeedbackWindow, TheHostsDragReachesTheTargetThroughIt)
{
    // The host's side: make the window, show the item, run the drag, destroy.
    ASSERT_TRUE(feedback.Create(CRect(0, 0, 90, 90), &top));
    QCursor::setPos(ScreenOf(source.m_hWnd, {10, 10}));
    feedback.SetCursorPos(CPoint(10, 10), &item);
    // The cursor moves; once the window has followed, the mouse events come to
    // its widget, at the cursor, as Qt delivers them.
    auto throughFeedback = [this](QPoint client, QEvent::Type type) {
        // Captured by value because the step runs after this helper has returned.
        return [this, client, type] {
            QCursor::setPos(ScreenOf(drop.m_hWnd, client));
            // Waiting inside a step runs events within the drag's loop. The steps stay in order
            // all the same, since the next is scheduled only after this one returns.
            EXPECT_TRUE(RunUntil([&] { return WindowRect() == BesideCursor(); }));
            const bool release = type == QEvent::MouseButtonRelease;
            // With the window 10 pixels left of and above the cursor, (10, 10) in its own
            // coordinates is the cursor's position. The drop window gets no event directly; it has
            // to be found underneath.
            SendMouse(feedback.m_hWnd, type, {10, 10}, release ? Qt::LeftButton : Qt::NoButton,
                      release ? Qt::NoButton : Qt::LeftButton);
        };
    };
    const DROPEFFECT result =
        Drag({throughFeedback({20, 30}, QEvent::MouseMove), throughFeedback({25, 35}, QEvent::MouseMove),
              throughFeedback({25, 35}, QEvent::MouseButtonRelease)});
    feedback.DestroyWindow();
    EXPECT_EQ(result, DROPEFFECT_COPY);
    // The window moving under the cursor may tell the target of more moves.
    std::vector<UINT> told = Messages(drop.told);
    // Folds neighbouring repeats, so enter, over, over counts as enter, over. The order is still
    // checked in full, but not the number of moves.
    told.erase(std::unique(told.begin(), told.end()), told.end());
    ASSERT_EQ(told, (std::vector<UINT>{WM_DROPTARGET_DRAGENTER, WM_DROPTARGET_DRAGOVER, WM_DROPTARGET_DROPEX,
                                       WM_DROPTARGET_DROP}));
    EXPECT_EQ(drop.told[0].point, CPoint(20, 30));
    EXPECT_EQ(drop.told.back().point, CPoint(25, 35));
}

TEST_F(DragFeedbackWindow, ItPaintsTheFrameTheIconAndTheName)
{
    constexpr COLORREF kIcon = RGB(20, 120, 230);
    buttontest::SkinFolder skin;
    CSkinImage* solid = CSkinImageMgr::GetInstance()->GetImage(skin.Solid("icon.bmp", kIcon, 20, 20));
    // Filled with the key colour, which is left out when the icon is drawn.
    CSkinImage* keyed = CSkinImageMgr::GetInstance()->GetImage(skin.Solid("keyed.bmp", RGB(255, 0, 255), 20, 20));
    CSkinImage* frame = CSkinImageMgr::GetInstance()->GetImage(u"\\Skin2\\skin3.0\\list_item_bk.bmp");
    // An empty picture would make the comparisons with the frame's pixels below meaningless.
    ASSERT_GT(frame->GetWidth(), 0) << "the generated frame picture";
    ASSERT_TRUE(feedback.Create(CRect(0, 0, 90, 90), &top));

    struct Shown {
        COLORREF iconCentre;
        COLORREF frameCorner;
        bool blackText;
    };
    // Paints one item and samples the result, so the three variants differ only in icon and name.
    auto paint = [&](CSkinImage* icon, const char16_t* name) {
        tagHOMELISTITEM_a shownItem{name, icon, {}};
        QCursor::setPos(ScreenOf(drop.m_hWnd, {30, 40}));
        feedback.SetCursorPos(CPoint(), &shownItem);
        buttontest::RepaintNow(feedback.m_hWnd);
        EXPECT_EQ(CRect(shownItem.rcItem), CRect(0, 0, 90, 90)) << "the item keeps where it was painted";
        // A 20 x 20 icon centred in 90 pixels covers x from 35 to 55 and, starting at 10, y from
        // 10 to 30, so (44, 19) is near its middle. (5, 5) lies in the frame's corner slice.
        Shown s{buttontest::PixelAt(feedback.m_hWnd, 44, 19), buttontest::PixelAt(feedback.m_hWnd, 5, 5), false};
        // Searches below the icon, which ends at y = 30, and inside a one-pixel border; a single
        // pure black pixel is enough to show that text was drawn.
        for (int y = 31; y < 89 && !s.blackText; ++y)
            for (int x = 1; x < 89 && !s.blackText; ++x)
                s.blackText = buttontest::PixelAt(feedback.m_hWnd, x, y) == RGB(0, 0, 0);
        return s;
    };
    // The frame's corner keeps its own pixels (nine slices, 10-pixel margins).
    HDC screen = ::GetDC(nullptr);
    // The expected corner colour is read from the picture itself. Corner slices are not stretched,
    // so (5, 5) is the same pixel in the picture and in the window.
    HDC probe = ::CreateCompatibleDC(screen);
    // The previous object is kept so it can be selected back before the device context is deleted;
    // the bitmap still belongs to the image.
    HGDIOBJ old = ::SelectObject(probe, frame->GetImageHandle());
    const COLORREF corner = ::GetPixel(probe, 5, 5);
    ::SelectObject(probe, old);
    ::DeleteDC(probe);
    ::ReleaseDC(nullptr, screen);

    // The baseline, with neither icon nor name: it shows that the frame has no black in the
    // searched area, so black found later must come from the text.
    const Shown plain = paint(nullptr, u"");
    EXPECT_EQ(plain.frameCorner, corner);
    EXPECT_FALSE(plain.blackText);
    const Shown withIcon = paint(solid, u"商品管理");
    EXPECT_EQ(withIcon.iconCentre, kIcon) << "centred across, 10 pixels from the top";
    EXPECT_EQ(withIcon.frameCorner, corner);
    EXPECT_TRUE(withIcon.blackText);
    // Compared with the baseline's centre pixel: where the key colour was, the frame must show as
    // if there were no icon.
    const Shown keyedIcon = paint(keyed, u"");
    EXPECT_EQ(keyedIcon.iconCentre, plain.iconCentre) << "the key colour leaves the frame";
}

} // namespace
