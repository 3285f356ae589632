// The control's window: the operator's mouse and keys reach design mode, and
// the host hears of the selection and of each change.
#include "PrintPdfSupport.h"

#include <gtest/gtest.h>

using namespace printtest;

namespace {

class NoteViewTest : public PrintTest {
  protected:
    // The client pixel over a template point, as the view last drew it.
    QPoint At(int x, int y)
    {
        InvalidateRect(note.GetSafeHwnd(), nullptr, FALSE);
        coretest::Pump();
        return state->toDevice.map(QPoint(x, y));
    }
    std::vector<std::int32_t> UndoSteps() const
    {
        std::vector<std::int32_t> steps;
        for (size_t i = 0; i < host.events.size(); ++i)
            if (host.events[i] == u"UndoRedoChange")
                steps.push_back(std::get<std::int32_t>(host.values[i]));
        return steps;
    }
};

} // namespace

TEST_F(NoteViewTest, ClickSelectsAndTellsTheHostTheKinds)
{
    HWND view = note.GetSafeHwnd();
    coretest::Click(view, At(1100, 190)); // the title "销售单"
    coretest::Pump();
    EXPECT_EQ(state->editor.Selection(), std::vector<int>{0});
    ASSERT_FALSE(host.selections.empty());
    EXPECT_EQ(host.selections.back(), (std::vector<short>{1, 1, 0, 0}));

    // Shift adds "客户名称：": two texts.
    coretest::SendMouse(view, QEvent::MouseButtonPress, At(300, 330), Qt::LeftButton, Qt::LeftButton,
                        Qt::ShiftModifier);
    coretest::SendMouse(view, QEvent::MouseButtonRelease, At(300, 330), Qt::LeftButton, Qt::NoButton,
                        Qt::ShiftModifier);
    coretest::Pump();
    EXPECT_EQ(state->editor.Selection(), (std::vector<int>{0, 1}));
    EXPECT_EQ(host.selections.back(), (std::vector<short>{2, 2, 0, 0}));
}

TEST_F(NoteViewTest, KeysChangeAndUndoWithTheStepsTold)
{
    HWND view = note.GetSafeHwnd();
    const size_t objects = state->tmpl.objects.size();
    coretest::Click(view, At(1100, 190));
    coretest::Type(view, Qt::Key_Delete);
    coretest::Pump();
    EXPECT_EQ(state->tmpl.objects.size(), objects - 1);
    coretest::Type(view, Qt::Key_Z, QStringLiteral("z"), Qt::ControlModifier);
    coretest::Pump();
    EXPECT_EQ(state->tmpl.objects.size(), objects);
    EXPECT_EQ(UndoSteps(), (std::vector<std::int32_t>{1, 0}));
}

// A drag with a drawing tool draws where the mouse went on the paper.
TEST_F(NoteViewTest, DragWithTheLineToolDrawsOnThePaper)
{
    HWND view = note.GetSafeHwnd();
    note.SetDrawTool(NOTE_TOOL_LINE);
    const QPoint from = At(200, 1400), to = At(1800, 1400); // within the window
    coretest::Press(view, from);
    coretest::MoveTo(view, (from + to) / 2, Qt::LeftButton);
    coretest::MoveTo(view, to, Qt::LeftButton);
    coretest::Release(view, to);
    coretest::Pump();
    ASSERT_EQ(state->tmpl.objects.back().type, NOTE_TYPE_LINE);
    const NoteObject& line = state->tmpl.objects.back();
    const int slack = static_cast<int>(2 / state->toDevice.m11()) + 1; // a pixel or two of rounding
    EXPECT_NEAR(line.x, 200, slack);
    EXPECT_NEAR(line.y, 1400, slack);
    EXPECT_NEAR(line.x + line.width, 1800, slack);
    EXPECT_EQ(note.GetDrawTool(), 0);
    EXPECT_EQ(UndoSteps(), std::vector<std::int32_t>{1});
}
