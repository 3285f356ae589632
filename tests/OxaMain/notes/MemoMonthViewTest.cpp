// The month view that no screen opens, run modally against a real store: the
// calendar's day texts, the year and month steps, the day steps, the rows and
// the bar the grid keeps, and the row actions that act as on the list page.
#include "MemoRig.h"

#include "notes/ActiveNoteDlg.h"
#include "notes/NoteGridSteps.h"

#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <functional>

namespace oxa::test {
namespace {

using V = CActiveNoteDlg;

// Plays clicks and direct handler calls inside the month view's modal loop and checks what the
// window then shows and what the store then holds. A test writes its memos through MemoRig, sets
// m_tmPage to choose the month, and hands its steps to RunView. RunView waits until the window is
// up, plays the steps and clicks the close box last, so the call returns the dialog's own result.
// Steps copy what they see into the test's locals, which are compared once the loop has ended.
INT_PTR RunView(V& view, const std::function<void()>& steps)
{
    ModalScript script = ScriptFor(view);
    WaitUp(script, view).Do(steps).Do([&view] { Click(view, V::IDC_CLOSE_BOX); });
    return RunScripted(view, script);
}

std::string Labels(V& view)
{
    return TextOf(Item(view, V::IDC_YEAR)) + TextOf(Item(view, V::IDC_MONTH));
}

TEST(MemoMonthView, TheCalendarShowsADaysMemoOrHowManyItHas)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-03 09:00", .content = "盘点"});
    // Three memos on one day, at 10:00, 11:00 and 12:00, so day 9 shows a count where day 3 shows
    // its memo's text.
    for (int i = 0; i < 3; ++i)
        rig.Add({.id = 2 + i, .time = "2024-05-09 1" + std::to_string(i) + ":00"});
    V view;
    view.m_tmPage = CTime(2024, 5, 16, 9, 0, 0);
    std::string three, nine, caption;
    bool calendarShown = false;
    EXPECT_EQ(RunView(view,
                      [&] {
                          // Read while the window is still up: the step that RunView adds after
                          // these closes it.
                          caption = TextOf(view.m_hWnd);
                          calendarShown = view.Calendar().IsWindowVisible() && !::IsWindowVisible(view.Grid());
                          three = Utf8(view.Calendar().GetDayText(3));
                          nine = Utf8(view.Calendar().GetDayText(9));
                      }),
              IDCANCEL);
    EXPECT_EQ(caption, "备忘录");
    EXPECT_TRUE(calendarShown);
    EXPECT_EQ(three, "盘点");
    EXPECT_EQ(nine, "3条备忘录");
}

TEST(MemoMonthView, TheMonthStepsCrossTheYearAndTheYearStepsLeaveTheList)
{
    MemoRig rig;
    V view;
    view.m_tmPage = CTime(2024, 12, 16, 9, 0, 0);
    std::vector<std::string> seen;
    RunView(view, [&] {
        // December 2024 steps to January 2025, and the loaded date becomes the first of that month
        // although the page began on the 16th.
        Click(view, V::IDC_NEXT_MONTH);
        seen.push_back(Labels(view) + " " + Utf8(view.LoadedDate()));
        Click(view, V::IDC_PREV_MONTH);
        seen.push_back(Labels(view));
        // Six steps lead from 2024 to 2018. The year list is expected to start five years before
        // the year it is built around, so 2018 gives a first year of 2013.
        for (int i = 0; i < 6; ++i)
            Click(view, V::IDC_PREV_YEAR);
        seen.push_back(Labels(view) + " " + std::to_string(view.Pickers().FirstYear()));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"2025年1月 2025-01-01", "2024年12月", "2018年12月 2013"}));
}

TEST(MemoMonthView, TheNextDayOnTheLastDayOfAThirtyDayMonthStaysOnIt)
{
    MemoRig rig;
    V view;
    view.m_tmPage = CTime(2024, 4, 16, 9, 0, 0);
    int selected = 0;
    bool thirtyFirstHidden = false;
    std::string loaded;
    RunView(view, [&] {
        view.OnListView();
        // April has 30 days: the button for 30 has to be visible and the one for 31 hidden.
        thirtyFirstHidden = !view.DayButton(31).IsWindowVisible() && view.DayButton(30).IsWindowVisible();
        view.OnDayButton(30);
        // From day 30 the step must neither select a 31st nor move on to 1 May; selection and
        // loaded date both stay on 30 April.
        view.OnNextDay();
        selected = view.SelectedDay();
        loaded = Utf8(view.LoadedDate());
    });
    EXPECT_TRUE(thirtyFirstHidden);
    EXPECT_EQ(selected, 30);
    EXPECT_EQ(loaded, "2024-04-30");
}

TEST(MemoMonthView, TheGridGrowsForABusyMonthAndThenKeepsItsRowsWithoutTheBar)
{
    MemoRig rig;
    for (int i = 0; i < 5; ++i)
        rig.Add({.id = 1 + i, .time = "2024-05-0" + std::to_string(i + 1) + " 09:00"});
    // Days 1 to 9 get a leading zero, which keeps the stored times in the form 2024-06-01. IDs 10
    // to 29 stay clear of May's 1 to 5.
    for (int i = 0; i < 20; ++i)
        rig.Add({.id = 10 + i, .time = "2024-06-" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + " 09:00"});
    V view;
    view.m_tmPage = CTime(2024, 5, 16, 9, 0, 0);
    std::vector<std::string> seen;
    // Notes the grid's row count and whether the bar shows, as one text for each visit to a month.
    const auto look = [&] {
        seen.push_back(std::to_string(SSGetMaxRows(view.Grid())) +
                       (::IsWindowVisible(Item(view, V::IDC_BAR_MIDDLE)) ? " bar" : " no bar"));
    };
    RunView(view, [&] {
        view.OnListView();
        look();
        Click(view, V::IDC_NEXT_MONTH);
        look();
        // Back in May, five memos would fit the first 12 rows, yet the grid is expected to stay at
        // June's 20 and the bar to stay hidden.
        Click(view, V::IDC_PREV_MONTH);
        look();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"12 bar", "20 no bar", "20 no bar"}));
}

TEST(MemoMonthView, SwitchingAndDeletingARowActAsOnTheListPageAndShowThePeriodAgain)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-03 09:00", .content = "一"});
    rig.Add({.id = 2, .time = "2024-05-04 09:00", .content = "二"});
    V view;
    view.m_tmPage = CTime(2024, 5, 16, 9, 0, 0);
    std::vector<std::string> seen;
    // Takes the reminder time of row 1 and the content of row 2, so a deleted second memo leaves
    // nothing after the slash: "9:00/二" becomes "9:00/".
    const auto look = [&] {
        seen.push_back(Utf8(CUtils::GetCellText(view.Grid(), notegrid::COL_REMIND, 1) + u"/" +
                            CUtils::GetCellText(view.Grid(), notegrid::COL_CONTENT, 2)));
    };
    RunView(view, [&] {
        view.OnListView();
        look();
        // OnGridClick takes no cell as an argument, so the active cell is set first to say which
        // row and action are meant.
        SSSetActiveCell(view.Grid(), notegrid::COL_SWITCH, 1);
        view.OnGridClick();
        SS_CELLTYPE type;
        SSGetCellType(view.Grid(), notegrid::COL_SWITCH, 1, &type);
        seen.push_back(type.caption != nullptr ? Utf8(CString(type.caption)) : "-");
        // With 2 as the answer to the message box, row 2 must survive the delete; with 1, further
        // down, it goes.
        ClientHarness::AnswerBoxesWith(2);
        SSSetActiveCell(view.Grid(), notegrid::COL_DELETE, 2);
        view.OnGridClick();
        look();
        ClientHarness::AnswerBoxesWith(1);
        SSSetActiveCell(view.Grid(), notegrid::COL_DELETE, 2);
        view.OnGridClick();
        look();
        ClientHarness::TakeBoxes();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"9:00/二", "恢复", "9:00/二", "9:00/"}));
    // Memo 2 is gone, and memo 1 differs from what was added just by its cancel mark, set by the
    // switch.
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"1|2024-05-03 09:00|一|1|0|0|老板|0|1|0|0"});
}

} // namespace
} // namespace oxa::test
