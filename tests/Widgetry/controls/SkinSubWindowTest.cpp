// Window skin: the frame is painted over the window, the close button reacts
// to the mouse, the top strip drags, and every other message still reaches
// the window's own procedure.
#include "ControlsTestSupport.h"

#include <Widgetry/SkinImage.h>
#include <Widgetry/SkinSubWindow.h>
#include <platform/afxgdi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace controlstest;

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;
constexpr const char16_t* kCloseNormal = u"\\skin2\\standard\\close_normal.bmp";
constexpr const char16_t* kCloseOver = u"\\skin2\\standard\\close_over.bmp";
constexpr const char16_t* kCloseDown = u"\\skin2\\standard\\close_down.bmp";
// The key colour of the skin pictures: the window region leaves it out at the corners, and the
// close button shows the background through it.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

LPARAM At(POINT p) { return MAKELPARAM(p.x, p.y); }

CSkinImage* Image(const char16_t* name) { return CSkinImageMgr::GetInstance()->GetImage(CString(name)); }

// Reads the expected colour straight from the picture. A bitmap can be selected into only one DC
// at a time, so it is taken out again before the DC is deleted, leaving the picture free for other
// use.
COLORREF ImagePixel(const char16_t* name, int x, int y)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, Image(name)->GetImageHandle());
    const COLORREF colour = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return colour;
}

COLORREF WindowPixel(HWND hwnd, int x, int y)
{
    HDC dc = GetDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// The close button sits at the top right in the size of its normal picture.
RECT CloseRect() { return RECT{kWidth - Image(kCloseNormal)->GetWidth(), 0, kWidth, Image(kCloseNormal)->GetHeight()}; }
// Worked out from the picture on every call, so it is right only once the skin pictures can be
// loaded; SetUp checks that first.
POINT OnClose() { const RECT r = CloseRect(); return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
// Lies away from the close button and below the strip that drags the window.
const POINT kBody{150, 100};

enum class Act { Move, Down, Up, Leave };
// One mouse action in client coordinates. Leave carries no position, so the rows give it an empty
// one.
struct Step {
    Act act;
    POINT at;
};

// SendMessageW returns only after the window has handled the message, so the next step sees its
// effect at once. Whatever the handling posts still waits for Pump.
void Send(HWND hwnd, const Step& step)
{
    switch (step.act) {
    case Act::Move:
        SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(step.at));
        break;
    case Act::Down:
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(step.at));
        break;
    case Act::Up:
        SendMessageW(hwnd, WM_LBUTTONUP, 0, At(step.at));
        break;
    case Act::Leave:
        SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);
        break;
    }
}

// The recorder windows write what they receive to a log shared by all tests, and an optional
// observer sees messages as they arrive. Both are reset in SetUp so that no test sees the entries
// of another. The owner is there to receive WM_SKINCLOSE.
class SkinSubWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The button's position comes from the size of its picture, so with a width of 0 the mouse
        // steps would miss; the failed assertion skips the test body.
        ASSERT_GT(Image(kCloseNormal)->GetWidth(), 0) << "the skin pictures lie beside the test program";
        Log().clear();
        Observer() = nullptr;
        owner = CreateRecorder(WS_POPUP | WS_VISIBLE, RECT{0, 0, 40, 40});
        ASSERT_NE(owner, nullptr);
    }
    void TearDown() override
    {
        // An observer may refer to variables of the test body, which are gone by now, and
        // destroying the owner sends messages again. It is therefore removed first.
        Observer() = nullptr;
        DestroyWindow(owner);
        Pump();
    }

    // A shown recorder window of kWidth x kHeight, skinned and painted once.
    HWND Skinned(int endDialog, int noCloseButton, DWORD style = WS_POPUP | WS_VISIBLE)
    {
        HWND hwnd = CreateRecorder(style, RECT{10, 10, 10 + kWidth, 10 + kHeight}, owner, u"标题");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a handle.
        EXPECT_EQ(CSkinSubWindow::SubclassWindow(hwnd, endDialog, noCloseButton), 1);
        // Delivers the pending WM_PAINT now, so the caller finds the frame, the button and the
        // region already in place.
        UpdateWindow(hwnd);
        return hwnd;
    }

    HWND owner = nullptr;
};

} // namespace

// The second call passes other flags, yet it returns 0 and leaves both the window procedure and
// the skin_proc property as they were: it is refused, not merged into the first.
TEST_F(SkinSubWindowTest, SecondSubclassChangesNothing)
{
    HWND hwnd = Skinned(0, 0);
    const LONG_PTR proc = GetWindowLongPtrW(hwnd, GWL_WNDPROC);
    const HANDLE skin = GetPropW(hwnd, u"skin_proc");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(CSkinSubWindow::SubclassWindow(hwnd, 1, 1), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_WNDPROC), proc);
    EXPECT_EQ(GetPropW(hwnd, u"skin_proc"), skin);
    EXPECT_EQ(CSkinSubWindow::SubclassWindow(nullptr, 0, 0), 0) << "no window";
}

TEST_F(SkinSubWindowTest, PaintDrawsTheFrameThenAsksForTheContent)
{
    struct Seen {
        int count = 0;
        RECT rect{};
        COLORREF text = 0;
        int bkMode = 0;
        LOGFONTW font{};
    } seen;
    // WM_SKINPAINT carries the DC in wParam and a pointer to the rectangle in lParam. Everything
    // wanted is copied out while the message is being handled, since neither is kept for later.
    Observer() = [&](const Received& r) {
        if (r.msg != WM_SKINPAINT)
            return;
        HDC dc = reinterpret_cast<HDC>(r.wParam);
        ++seen.count;
        seen.rect = *reinterpret_cast<const RECT*>(r.lParam);
        seen.text = GetTextColor(dc);
        seen.bkMode = GetBkMode(dc);
        GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(seen.font), &seen.font);
    };
    const struct {
        const char* name;
        DWORD style;
    } rows[] = {{"top_level", WS_POPUP | WS_VISIBLE}, {"child", WS_CHILD | WS_VISIBLE}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset before Skinned, because the first paint already happens inside that call.
        seen = Seen{};
        HWND hwnd = Skinned(0, 0, row.style);
        EXPECT_GE(seen.count, 1) << "the first WM_PAINT draws, a child's too";
        const int first = seen.count;
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        EXPECT_GT(seen.count, first) << "every later paint draws";
        EXPECT_EQ(seen.rect.right, kWidth);
        EXPECT_EQ(seen.rect.bottom, kHeight);
        EXPECT_EQ(seen.text, RGB(89, 89, 89));
        EXPECT_EQ(seen.bkMode, TRANSPARENT);
        EXPECT_EQ(seen.font.lfHeight, 12);
        EXPECT_EQ(seen.font.lfWeight, FW_BOLD);
        EXPECT_EQ(std::u16string(seen.font.lfFaceName), u"宋体") << "the title font is selected";
        EXPECT_EQ(Count(hwnd, WM_PAINT), 0) << "the window's own painting never runs";
        EXPECT_EQ(Count(hwnd, WM_ERASEBKGND), 0);
        DestroyWindow(hwnd);
    }
}

TEST_F(SkinSubWindowTest, RegionCutsTheMagentaCornersAndFollowsTheSize)
{
    HWND hwnd = Skinned(0, 0);
    // GetWindowRgn copies into a region that must already exist, so an empty one is made first.
    // The result ERROR means that the window has no region.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
    for (POINT corner : {POINT{0, 0}, POINT{kWidth - 1, 0}, POINT{0, kHeight - 1}, POINT{kWidth - 1, kHeight - 1}})
        EXPECT_FALSE(PtInRegion(region, corner.x, corner.y)) << corner.x << "," << corner.y;
    EXPECT_TRUE(PtInRegion(region, kWidth / 2, kHeight / 2));
    // The examined square covers 0 to 2 in each direction, so (3, 3) is the first diagonal point
    // outside it.
    EXPECT_TRUE(PtInRegion(region, 3, 3)) << "only the 3 x 3 corner squares are examined";

    // The window grows from 300 x 200 to 400 x 250. The region has to be rebuilt for the new size,
    // which moves the last corner pixel from (299, 199) to (399, 249).
    SetWindowPos(hwnd, nullptr, 0, 0, kWidth + 100, kHeight + 50, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(hwnd);
    ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
    EXPECT_FALSE(PtInRegion(region, kWidth + 99, kHeight + 49)) << "the new corner is cut";
    EXPECT_TRUE(PtInRegion(region, kWidth - 1, kHeight - 1)) << "the old corner is inside now";
    DeleteObject(region);
    DestroyWindow(hwnd);
}

// With n = 3 the pixels 0 to 2 are examined, so (2, 2) is cut and the magenta pixel at (3, 3)
// stays; with n = 4 both are cut.
TEST_F(SkinSubWindowTest, CornerSquareSizeOfTheRegion)
{
    // Key-coloured pixels at the top left diagonal; n of 0 or less examines 3 x 3.
    const struct {
        const char* name;
        int n;
        bool cut22;
        bool cut33;
    } rows[] = {{"zero_means_three", 0, true, false},
                {"negative_means_three", -5, true, false},
                {"three", 3, true, false},
                {"four", 4, true, true}};
    HWND hwnd = CreateRecorder(WS_POPUP, RECT{0, 0, 20, 12});
    HDC screen = GetDC(nullptr);
    CDC dc;
    dc.Attach(CreateCompatibleDC(screen));
    // Made from the screen DC, because a fresh memory DC holds a monochrome bitmap and a bitmap
    // compatible with it could not store magenta.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 12);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = dc.SelectObject(bitmap);
    dc.FillSolidRect(0, 0, 20, 12, RGB(255, 255, 255));
    for (int i = 0; i < 4; ++i)
        dc.SetPixel(i, i, kMagenta);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each call sets a new region in place of the last, so the rows can share one window.
        CSkinSubWindow::ChangeWindowRgn(hwnd, &dc, kMagenta, row.n);
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(GetWindowRgn(hwnd, region), ERROR);
        EXPECT_FALSE(PtInRegion(region, 0, 0));
        EXPECT_EQ(PtInRegion(region, 2, 2) == FALSE, row.cut22);
        EXPECT_EQ(PtInRegion(region, 3, 3) == FALSE, row.cut33);
        EXPECT_TRUE(PtInRegion(region, 1, 0)) << "a white corner pixel stays";
        DeleteObject(region);
    }
    // The bitmap must be out of the DC before it is deleted. The DC itself is deleted by the CDC,
    // which owns it since Attach.
    dc.SelectObject(old);
    DeleteObject(bitmap);
    DestroyWindow(hwnd);
}

// A pressed button shows its pressed face only while the mouse is over it; moving off or leaving
// brings back the normal face.
TEST_F(SkinSubWindowTest, CloseButtonFaceFollowsHoverAndPress)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        const char16_t* face;
    } rows[] = {
        {"normal", {}, kCloseNormal},
        {"hover", {{Act::Move, OnClose()}}, kCloseOver},
        {"pressed", {{Act::Move, OnClose()}, {Act::Down, OnClose()}}, kCloseDown},
        {"pressed_then_moved_out", {{Act::Move, OnClose()}, {Act::Down, OnClose()}, {Act::Move, kBody}}, kCloseNormal},
        {"hover_then_left", {{Act::Move, OnClose()}, {Act::Leave, {}}}, kCloseNormal},
    };
    const RECT close = CloseRect();
    // Points inside the picture; the button's left and top are added when the window is read.
    const POINT probes[] = {{1, 1}, {(close.right - close.left) / 2, (close.bottom - close.top) / 2}, {4, 18}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hwnd = Skinned(0, 0);
        for (const Step& step : row.steps)
            Send(hwnd, step);
        // Forces any pending paint, so that the pixels read below show the state after the last
        // step.
        UpdateWindow(hwnd);
        int compared = 0;
        for (POINT p : probes) {
            const COLORREF expected = ImagePixel(row.face, p.x, p.y);
            if (expected == kMagenta)
                continue;  // shows the background
            ++compared;
            EXPECT_EQ(WindowPixel(hwnd, close.left + p.x, close.top + p.y), expected) << p.x << "," << p.y;
        }
        // Points in the key colour are skipped, so this makes sure that at least one real
        // comparison took place.
        EXPECT_GT(compared, 0);
        DestroyWindow(hwnd);
        Pump();
    }
}

// A press on the button is remembered while the mouse moves off and back, so that release still
// closes. WM_MOUSELEAVE forgets the press, and a press that began elsewhere never counts.
TEST_F(SkinSubWindowTest, CloseClickNeedsPressAndReleaseOverTheButton)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        bool closes;
    } rows[] = {
        {"click", {{Act::Move, OnClose()}, {Act::Down, OnClose()}, {Act::Up, OnClose()}}, true},
        {"press_move_out_release",
         {{Act::Move, OnClose()}, {Act::Down, OnClose()}, {Act::Move, kBody}, {Act::Up, kBody}}, false},
        {"press_move_out_and_back_release",
         {{Act::Move, OnClose()}, {Act::Down, OnClose()}, {Act::Move, kBody}, {Act::Move, OnClose()}, {Act::Up, OnClose()}},
         true},
        {"press_outside_release_on_button",
         {{Act::Move, kBody}, {Act::Down, kBody}, {Act::Move, OnClose()}, {Act::Up, OnClose()}}, false},
        {"mouse_left_between_press_and_release",
         {{Act::Move, OnClose()}, {Act::Down, OnClose()}, {Act::Leave, {}}, {Act::Move, OnClose()}, {Act::Up, OnClose()}},
         false},
        {"release_without_press", {{Act::Move, OnClose()}, {Act::Up, OnClose()}}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Log().clear();
        HWND hwnd = Skinned(0, 0);
        for (const Step& step : row.steps)
            Send(hwnd, step);
        // WM_SKINCLOSE is posted, so the owner logs it only once the queue has been emptied.
        Pump();
        EXPECT_EQ(Count(hwnd, WM_LBUTTONUP), 1) << "the release reaches the window first";
        EXPECT_EQ(IsWindow(hwnd) == FALSE, row.closes);
        EXPECT_EQ(Count(owner, WM_SKINCLOSE), row.closes ? 1 : 0) << "posted to the owner";
        if (row.closes) {
            EXPECT_EQ(Count(hwnd, WM_NCDESTROY), 1) << "the replaced procedure sees the end";
            EXPECT_LT(Find(hwnd, WM_LBUTTONUP), Find(hwnd, WM_NCDESTROY));
        }
        // In the rows that close, the window is already gone, and DestroyWindow then just returns
        // FALSE.
        DestroyWindow(hwnd);
    }
}

// The click is posted, not sent, so that it is handled inside RunModalLoop; a sent click would
// destroy the window before the loop began. With endDialog set the loop returns IDCANCEL,
// otherwise it ends with -1 because its window has gone.
TEST_F(SkinSubWindowTest, CloseClickEndsAModalLoopOnlyWhenAskedTo)
{
    const struct {
        const char* name;
        int endDialog;
        INT_PTR result;
    } rows[] = {{"end_dialog", 1, IDCANCEL}, {"destroy_only", 0, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HWND hwnd = Skinned(row.endDialog, 0);
        PostMessageW(hwnd, WM_MOUSEMOVE, 0, At(OnClose()));
        PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(OnClose()));
        PostMessageW(hwnd, WM_LBUTTONUP, 0, At(OnClose()));
        EXPECT_EQ(platform::ui::RunModalLoop(hwnd), row.result);
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

// With noCloseButton set, a full click in the corner closes nothing, and the window gets the press
// and the release with their coordinates unchanged.
TEST_F(SkinSubWindowTest, WithoutCloseButtonTheCornerBelongsToTheWindow)
{
    HWND hwnd = Skinned(1, 1);
    const RECT close = CloseRect();
    const POINT centre{(close.right - close.left) / 2, (close.bottom - close.top) / 2};
    EXPECT_NE(WindowPixel(hwnd, close.left + centre.x, close.top + centre.y), ImagePixel(kCloseNormal, centre.x, centre.y))
        << "no close button is drawn";
    for (const Step& step : {Step{Act::Move, OnClose()}, Step{Act::Down, OnClose()}, Step{Act::Up, OnClose()}})
        Send(hwnd, step);
    Pump();
    ASSERT_TRUE(IsWindow(hwnd));
    const int down = Find(hwnd, WM_LBUTTONDOWN);
    const int up = Find(hwnd, WM_LBUTTONUP);
    // Both positions are used as indexes into the log, so a negative one has to stop the test
    // here.
    ASSERT_GE(down, 0);
    ASSERT_GE(up, 0);
    EXPECT_EQ(Log()[down].lParam, At(OnClose()));
    EXPECT_EQ(Log()[up].lParam, At(OnClose()));
    EXPECT_EQ(Count(owner, WM_SKINCLOSE), 0);
    DestroyWindow(hwnd);
}

// The strip covers rows 0 to 29, so a press at y = 29 drags and one at y = 30 does not. The close
// button is left out of it unless the window has none, and a child window never drags.
TEST_F(SkinSubWindowTest, PressInTheTopStripDragsTheWindow)
{
    const struct {
        const char* name;
        DWORD style;
        int noCloseButton;
        POINT at;
        bool drags;
    } rows[] = {
        {"top_strip", WS_POPUP, 0, {100, 10}, true},
        {"last_row_of_the_strip", WS_POPUP, 0, {100, 29}, true},
        {"below_the_strip", WS_POPUP, 0, {100, 30}, false},
        {"body", WS_POPUP, 0, kBody, false},
        {"on_the_close_button", WS_POPUP, 0, OnClose(), false},
        {"corner_without_close_button", WS_POPUP, 1, OnClose(), true},
        {"child_window", WS_CHILD | WS_VISIBLE, 0, {100, 10}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Log().clear();
        // Built by hand and not through Skinned, because the extra subclass must go in between
        // creating the window and skinning it.
        HWND hwnd = CreateRecorder(row.style | WS_VISIBLE, RECT{10, 10, 10 + kWidth, 10 + kHeight}, owner, u"标题");
        Interpose(hwnd);  // a subclass below the skin
        ASSERT_EQ(CSkinSubWindow::SubclassWindow(hwnd, 0, row.noCloseButton), 1);
        UpdateWindow(hwnd);
        Send(hwnd, {Act::Move, row.at});
        Send(hwnd, {Act::Down, row.at});
        EXPECT_EQ(CountInterposed(hwnd, WM_LBUTTONDOWN), 1) << "the press is passed on";
        Pump();
        // A drag shows up as a press on the caption, which is how Windows starts moving a window.
        // It is looked for below the skin and only after Pump, and it carries the same coordinates
        // as the original press.
        const int drag = FindInterposed(hwnd, WM_NCLBUTTONDOWN);
        EXPECT_EQ(drag >= 0, row.drags);
        if (drag >= 0) {
            EXPECT_EQ(Log()[drag].wParam, static_cast<WPARAM>(HTCAPTION));
            EXPECT_EQ(Log()[drag].lParam, At(row.at));
        }
        Send(hwnd, {Act::Up, row.at});
        DestroyWindow(hwnd);
    }
}

// noCloseButton is 0 here, so it is the child style alone that removes the button; a click where
// it would be neither closes the window nor tells the parent.
TEST_F(SkinSubWindowTest, ChildGetsNoCloseButton)
{
    HWND parent = CreateRecorder(WS_POPUP, RECT{0, 0, kWidth + 20, kHeight + 20});
    HWND hwnd = CreateRecorder(WS_CHILD | WS_VISIBLE, RECT{0, 0, kWidth, kHeight}, parent, u"标题");
    ASSERT_EQ(CSkinSubWindow::SubclassWindow(hwnd, 0, 0), 1);
    UpdateWindow(hwnd);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(hwnd, region), ERROR) << "no region";
    DeleteObject(region);
    for (const Step& step : {Step{Act::Move, OnClose()}, Step{Act::Down, OnClose()}, Step{Act::Up, OnClose()}})
        Send(hwnd, step);
    Pump();
    EXPECT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(Count(parent, WM_SKINCLOSE), 0);
    // Destroying the parent takes the child with it, and the child's own procedure must still see
    // exactly one WM_NCDESTROY through the skin.
    DestroyWindow(parent);
    EXPECT_EQ(Count(hwnd, WM_NCDESTROY), 1);
}
