// CToolTipCtrl over "tooltips_class32": the tool list, and the tip of the tool
// under the mouse after the initial delay, fed by relayed mouse messages.
#include "../CoreTestSupport.h"
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ToolTipCtrl : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(tool.Create(nullptr, u"tool", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 60), &top, 7));
        ASSERT_TRUE(tip.Create(&tool));
    }
    void TearDown() override { ::SetCursorPos(0, 0); }

    // Puts the cursor on a client point of the tool and relays the message there.
    void RelayAt(UINT message, POINT pt)
    {
        POINT screen = pt;
        tool.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        MSG msg{tool.m_hWnd, message, 0, MAKELPARAM(pt.x, pt.y), 0, 0, 0};
        tip.RelayEvent(&msg);
    }
    bool Shown() const { return tip.GetCurrentTool(nullptr) != FALSE; }
    bool WaitShown()
    {
        return coretest::RunUntil([&] { return Shown(); });
    }
    // The text the tip shows, with the id of its tool.
    CString ShownText(UINT_PTR* id = nullptr) const
    {
        char16_t text[TOOLTIP_TEXT_CHARS] = {};
        TOOLINFO info{};
        info.cbSize = sizeof(info);
        info.lpszText = text;
        if (!tip.GetCurrentTool(&info))
            return {};
        if (id)
            *id = info.uId;
        return CString(text);
    }

    mfctest::TopWindow top;
    CWnd tool;
    CToolTipCtrl tip;
};

TEST_F(ToolTipCtrl, ToolsAreKeptByWindowAndIdAndAToolAddedAgainTakesTheNewText)
{
    EXPECT_EQ(tip.GetToolCount(), 0);
    EXPECT_TRUE(tip.AddTool(&tool, u"甲"));
    EXPECT_TRUE(tip.AddTool(&tool, u"乙"));
    EXPECT_EQ(tip.GetToolCount(), 1);
    const CRect left(0, 0, 100, 50);
    EXPECT_TRUE(tip.AddTool(&tool, u"丙", &left, 1));
    EXPECT_EQ(tip.GetToolCount(), 2);

    CString text;
    tip.GetText(text, &tool);
    EXPECT_EQ(text, u"乙");
    tip.UpdateTipText(u"丁", &tool, 1);
    tip.GetText(text, &tool, 1);
    EXPECT_EQ(text, u"丁");
    tip.UpdateTipText(u"戊", &tool, 9); // no such tool: nothing is added
    EXPECT_EQ(tip.GetToolCount(), 2);
    tip.GetText(text, &tool, 9);
    EXPECT_TRUE(text.IsEmpty());

    tip.DelTool(&tool);
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.DelTool(&tool, 1);
    EXPECT_EQ(tip.GetToolCount(), 0);
    EXPECT_FALSE(tip.AddTool(nullptr, u"无"));

    EXPECT_EQ(tip.SetMaxTipWidth(400), -1);
    EXPECT_EQ(tip.SetMaxTipWidth(200), 400);
    EXPECT_EQ(tip.GetMaxTipWidth(), 200);
}

TEST_F(ToolTipCtrl, TheTipShowsTheToolUnderTheMouseAsItsTextStands)
{
    struct Case {
        POINT at;
        UINT_PTR id;
        const char16_t* text;
    };
    const CRect left(0, 0, 100, 50);
    const CRect right(100, 0, 200, 50);
    ASSERT_TRUE(tip.AddTool(&tool, u"左边 <b>&amp;", &left, 1));
    ASSERT_TRUE(tip.AddTool(&tool, u"单击: 增加月份", &right, 2));
    for (const Case& c : {Case{{20, 20}, 1, u"左边 <b>&amp;"}, Case{{150, 20}, 2, u"单击: 增加月份"},
                          Case{{30, 10}, 1, u"左边 <b>&amp;"}}) {
        RelayAt(WM_MOUSEMOVE, c.at);
        EXPECT_FALSE(Shown()); // the initial delay first
        ASSERT_TRUE(WaitShown());
        UINT_PTR id = 0;
        EXPECT_EQ(ShownText(&id), c.text);
        EXPECT_EQ(id, c.id);
    }
}

TEST_F(ToolTipCtrl, AWindowToolCoversTheWholeWindow)
{
    ASSERT_TRUE(tip.AddTool(&tool, u"按钮提示"));
    RelayAt(WM_MOUSEMOVE, {190, 45});
    ASSERT_TRUE(WaitShown());
    UINT_PTR id = 0;
    EXPECT_EQ(ShownText(&id), u"按钮提示");
    EXPECT_EQ(id, reinterpret_cast<UINT_PTR>(tool.m_hWnd));
}

TEST_F(ToolTipCtrl, APressTheWheelOrARelayedLeaveHidesTheTipAtOnce)
{
    ASSERT_TRUE(tip.AddTool(&tool, u"提示"));
    for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MOUSEWHEEL, WM_MOUSELEAVE}) {
        RelayAt(WM_MOUSELEAVE, {5, 5}); // after a press the tip comes back only once the mouse has left
        RelayAt(WM_MOUSEMOVE, {5, 5});
        ASSERT_TRUE(WaitShown()) << message;
        RelayAt(message, {5, 5});
        EXPECT_FALSE(Shown()) << message;
        RelayAt(WM_MOUSEMOVE, {6, 6});
        EXPECT_FALSE(Shown()) << message;
    }
}

TEST_F(ToolTipCtrl, TheTipGoesWhenTheCursorLeavesTheTool)
{
    const CRect left(0, 0, 100, 50);
    ASSERT_TRUE(tip.AddTool(&tool, u"左边", &left, 1));
    RelayAt(WM_MOUSEMOVE, {20, 20});
    ASSERT_TRUE(WaitShown());
    // Still inside the window, but off the tool's rectangle; nothing is relayed.
    POINT off{150, 20};
    tool.ClientToScreen(&off);
    ::SetCursorPos(off.x, off.y);
    EXPECT_TRUE(coretest::RunUntil([&] { return !Shown(); }));
}

TEST_F(ToolTipCtrl, AShownTipFollowsItsUpdatedTextAndItsTool)
{
    const CRect all(0, 0, 200, 50);
    ASSERT_TRUE(tip.AddTool(&tool, u"", &all, 1));
    tip.UpdateTipText(u"三月五日", &tool, 1);
    RelayAt(WM_MOUSEMOVE, {20, 20});
    ASSERT_TRUE(WaitShown());
    tip.UpdateTipText(u"三月六日 备忘", &tool, 1);
    EXPECT_EQ(ShownText(), u"三月六日 备忘");
    tip.UpdateTipText(u"", &tool, 1); // an empty text shows no tip
    EXPECT_FALSE(Shown());
    tip.UpdateTipText(u"单击: 减小月份", &tool, 1);
    EXPECT_EQ(ShownText(), u"单击: 减小月份");
    tip.DelTool(&tool, 1);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipCtrl, AnInactiveControlShowsNothingUntilActivated)
{
    ASSERT_TRUE(tip.AddTool(&tool, u"提示"));
    tip.Activate(FALSE);
    RelayAt(WM_MOUSEMOVE, {5, 5});
    coretest::RunUntil([] { return false; }, 800); // beyond the initial delay
    EXPECT_FALSE(Shown());
    tip.Activate(TRUE);
    RelayAt(WM_MOUSEMOVE, {6, 6});
    ASSERT_TRUE(WaitShown());
    tip.Activate(FALSE);
    EXPECT_FALSE(Shown());
}

TEST_F(ToolTipCtrl, ADestroyedControlIsMadeAgainWithoutItsTools)
{
    ASSERT_TRUE(tip.AddTool(&tool, u"旧"));
    RelayAt(WM_MOUSEMOVE, {5, 5});
    ASSERT_TRUE(WaitShown());
    ASSERT_TRUE(tip.DestroyWindow());
    EXPECT_EQ(tip.GetSafeHwnd(), nullptr);
    ASSERT_TRUE(tip.Create(&tool));
    EXPECT_EQ(tip.GetToolCount(), 0);
    ASSERT_TRUE(tip.AddTool(&tool, u"新"));
    RelayAt(WM_MOUSEMOVE, {6, 6});
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(ShownText(), u"新");
}

TEST_F(ToolTipCtrl, TextsThatAreNotGivenShowNoTip)
{
    // A text asked of the owner, and a resource id in place of the text.
    ASSERT_TRUE(tip.AddTool(&tool, LPSTR_TEXTCALLBACK));
    TOOLINFO byId{sizeof(byId), 0, tool.m_hWnd, 3, {0, 0, 200, 50}, nullptr, reinterpret_cast<LPWSTR>(101), 0, nullptr};
    ASSERT_TRUE(::SendMessageW(tip.m_hWnd, TTM_ADDTOOL, 0, reinterpret_cast<LPARAM>(&byId)));
    CString text;
    tip.GetText(text, &tool, 3);
    EXPECT_TRUE(text.IsEmpty());
    RelayAt(WM_MOUSEMOVE, {5, 5});
    coretest::RunUntil([] { return false; }, 800);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(::SendMessageW(tip.m_hWnd, TTM_ADDTOOL, 0, 0));
}

TEST_F(ToolTipCtrl, AToolAddedAgainOnEveryMoveStillShowsAndShowsItsNewText)
{
    // As a tab strip does: the relay comes first, then the move handler adds the tool of the hot tab.
    const auto move = [&](POINT at, const char16_t* tabTip) {
        RelayAt(WM_MOUSEMOVE, at);
        tip.AddTool(&tool, tabTip);
    };
    move({10, 10}, u"第一页");
    move({12, 10}, u"第一页");
    ASSERT_TRUE(WaitShown());
    EXPECT_EQ(ShownText(), u"第一页");
    move({120, 10}, u"第二页");
    EXPECT_EQ(ShownText(), u"第二页");
    EXPECT_EQ(tip.GetToolCount(), 1);
}

} // namespace
