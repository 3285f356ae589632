// The anchor layout and the window skin on one window: whichever comes first,
// both replacement procedures stay in the chain and pass messages on.
#include "ControlsTestSupport.h"

#include <Widgetry/LayoutWindow.h>
#include <Widgetry/SkinSubWindow.h>

#include <gtest/gtest.h>

using namespace controlstest;

TEST(LayoutAndSkin, BothProceduresChainInEitherOrder)
{
    // Each row runs the whole scenario on new windows, so neither order can lean on what the other
    // one left behind.
    const struct {
        const char* name;
        bool layoutFirst;
    } rows[] = {{"layout_then_skin", true}, {"skin_then_layout", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is a single list for the whole program, so entries from the other row would
        // otherwise count here if a handle value came back.
        Log().clear();
        HWND window = CreateRecorder(WS_POPUP | WS_VISIBLE, RECT{0, 0, 200, 100}, nullptr, u"标题");
        HWND button = CreateRecorder(WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10}, window);
        auto layout = [&] { EXPECT_EQ(CLayoutWindow::AddLayoutItemEx(window, button, -95, -34, 80, 24), 1); };
        auto skin = [&] { EXPECT_EQ(CSkinSubWindow::SubclassWindow(window, 0, 0), 1); };
        if (row.layoutFirst) {
            layout();
            skin();
        } else {
            skin();
            layout();
        }

        // A bare popup's client area is as large as the window, and the negative offsets count
        // back from its far edges: 300 - 95 = 205 and 160 - 34 = 126.
        SetWindowPos(window, nullptr, 0, 0, 300, 160, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const RECT moved = RectInParent(button);
        EXPECT_EQ(moved.left, 205) << "the layout saw WM_SIZE";
        EXPECT_EQ(moved.top, 126);
        EXPECT_GE(Find(window, WM_SIZE), 0) << "and so did the window itself";

        InvalidateRect(window, nullptr, TRUE);
        UpdateWindow(window);
        EXPECT_GE(Find(window, WM_SKINPAINT), 0) << "the skin painted and its message got through";
        // The skin answers WM_PAINT itself, so the recorder sees only the skin's own message.
        EXPECT_EQ(Count(window, WM_PAINT), 0);

        // Afterwards the handle serves only as a key into the log.
        DestroyWindow(window);
        EXPECT_EQ(Count(window, WM_NCDESTROY), 1) << "WM_NCDESTROY reaches the original procedure once";
    }
}
