// The memo window's list page inside a running memo window against a real
// store: the day buttons of a month, the day steps, the arrows, the rows the grid
// keeps, the reminder column, the delete question and its answers, rows without
// a memo, 整月, and the reloads after an action.
#include "MemoWindowRun.h"

#include "notes/ActiveNoteGridDlg.h"
#include "notes/NoteGridSteps.h"
#include "notes/NoteRules.h"

#include "framework/Utils.h"

#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using W = CActiveNoteMainDlg;
using G = CActiveNoteGridDlg;

// The window's list page, as the steps reach it once the window is up.
struct PageOf {
    // Holds the window and not the page, and asks for the page on each use. It can therefore be
    // made before the window runs, but it may be used only in steps, when the page exists.
    W& window;
    G* operator->() const { return window.GridPage(); }
    G& operator*() const { return *window.GridPage(); }
};

// The list page of a memo window on the date, run to its end with the steps.
void RunList(MemoRig&, const CTime& date, const std::function<void(W&, const PageOf&, ModalScript&)>& steps)
{
    // The window lives only for this call, so steps copy what they want to check into locals of
    // the test.
    W window;
    // Set before the window runs, so that its first load is already for this date.
    window.m_tmCurrent = date;
    const PageOf page{window};
    RunWindow(window, [&](ModalScript& script) {
        // Queued ahead of the test's own steps, so these find the list page in front.
        script.Do([&] { window.OnListView(); });
        steps(window, page, script);
    });
}

// The page has a button for each of 31 days and hides those past the month's end. A window counts
// as visible only if its parents are too, so the page itself must be showing or the count is 0.
int ShownDayButtons(G& page)
{
    int shown = 0;
    for (int day = 1; day <= 31; ++day)
        shown += page.DayButton(day).IsWindowVisible() ? 1 : 0;
    return shown;
}

// The column comes before the row, and the first memo stands in row 1.
std::string Cell(G& page, long col, long row)
{
    return Utf8(CUtils::GetCellText(page.Grid(), col, row));
}

TEST(MemoGridPage, TheDayButtonsFollowTheLengthOfTheMonth)
{
    MemoRig rig;
    struct Case {
        int year, month, days;
    };
    // The order matters as well: going from 28 days in February 2100 to 31 in January 2024 shows
    // that hidden buttons come back.
    const Case cases[] = {{2024, 4, 30}, {2024, 2, 29}, {2000, 2, 29}, {2023, 2, 28}, {2100, 2, 28}, {2024, 1, 31}};
    std::vector<int> shown;
    RunList(rig, CTime(2024, 5, 16, 9, 0, 0), [&](W&, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            for (const Case& c : cases) {
                // An empty list of memos is enough, since the buttons depend on the date alone.
                page->ShowNotes(CTime(c.year, c.month, 1, 9, 0, 0), {});
                shown.push_back(ShownDayButtons(*page));
            }
        });
    });
    // Stops here if a step did not run, because the loop below uses one index for both lists.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].days) << cases[i].year << "-" << cases[i].month;
}

TEST(MemoGridPage, TheDayStepsNeverLeaveTheMonth)
{
    MemoRig rig;
    std::vector<std::string> days;
    RunList(rig, CTime(2024, 4, 1, 9, 5, 0), [&](W& window, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            // On 1 April a step back stays on the 1st and does not go to 31 March.
            page->OnPrevDay();
            days.push_back(std::to_string(page->SelectedDay()) + " " + Utf8(window.m_tmCurrent.Format(u"%Y-%m-%d %H:%M")));
            page->OnDayButton(30);
            // April ends at 30, so the step forward stays there. The step back that follows gives
            // 29, which shows that the steps still work after being stopped at the end.
            page->OnNextDay();
            days.push_back(std::to_string(page->SelectedDay()) + " " + Utf8(window.m_tmCurrent.Format(u"%Y-%m-%d %H:%M")));
            page->OnPrevDay();
            days.push_back(std::to_string(page->SelectedDay()));
        });
    });
    // The window's date follows the marked day and keeps its time of day, 09:05.
    EXPECT_EQ(days, (std::vector<std::string>{"1 2024-04-01 09:05", "30 2024-04-30 09:05", "29"}));
}

TEST(MemoGridPage, TheArrowsWrapRoundTheGridsRowsWhateverTheMemos)
{
    MemoRig rig;
    for (int id = 1; id <= 3; ++id)
        rig.Add({.id = id, .time = "2024-05-16 0" + std::to_string(id) + ":00"});
    std::vector<long> rows;
    std::vector<BOOL> eaten;
    RunList(rig, CTime(2024, 5, 16, 9, 0, 0), [&](W&, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            page->OnDayButton(16);
            ::SetFocus(page->Grid());
            // Records the row of the active cell after each group of keys.
            const auto note = [&] {
                long col = 0, row = 0;
                SSGetActiveCell(page->Grid(), &col, &row);
                rows.push_back(row);
            };
            const auto key = [&](UINT vk) {
                // The message is built by hand and given straight to the page, so its return value
                // tells whether the key was eaten.
                MSG msg{page->Grid(), WM_KEYDOWN, vk, 0};
                eaten.push_back(page->PreTranslateMessage(&msg));
            };
            note();
            key(VK_UP);
            note();
            // The step up from row 1 went to row 12, the grid's last, though only three memos are
            // listed. Four steps down then give 1, 2, 3 and 4, ending on a row without a memo.
            for (int i = 0; i < 4; ++i)
                key(VK_DOWN);
            note();
            // Enter on the grid is eaten and does nothing.
            key(VK_RETURN);
            note();
        });
    });
    // Six keys in all: one up, four down and Enter.
    EXPECT_EQ(eaten, std::vector<BOOL>(6, TRUE));
    EXPECT_EQ(rows, (std::vector<long>{1, 12, 4, 4}));
}

TEST(MemoGridPage, TwentyMemosRaiseTheRowsAndAFollowingMonthOfThreeKeepsThem)
{
    MemoRig rig;
    // The zero is put before single digits to keep the times well formed, from 08:00 to 08:19.
    for (int i = 0; i < 20; ++i)
        rig.Add({.id = i + 1, .time = "2024-05-16 08:" + std::string(i < 10 ? "0" : "") + std::to_string(i)});
    // These fall on the 17th while the window starts on the 16th, so finding all three after the
    // month step shows that the whole month is listed.
    for (int i = 0; i < 3; ++i)
        rig.Add({.id = 30 + i, .time = "2024-06-17 08:0" + std::to_string(i)});
    long twenty = 0, three = 0;
    size_t listed = 0;
    std::string fourth, twentieth;
    RunList(rig, CTime(2024, 5, 16, 9, 0, 0), [&](W& window, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            twenty = SSGetMaxRows(page->Grid());
            window.OnNextMonth();
            listed = page->Notes().size();
            three = SSGetMaxRows(page->Grid());
            // Row 4 is the first past June's three memos. It stays in the grid but must be
            // emptied, or May's memos would show through.
            fourth = Cell(*page, notegrid::COL_ID, 4);
            twentieth = Cell(*page, notegrid::COL_TIME, 20);
        });
    });
    EXPECT_EQ(twenty, 20);
    EXPECT_EQ(listed, 3u);
    EXPECT_EQ(three, 20) << "never lowered";
    EXPECT_EQ(fourth, "");
    EXPECT_EQ(twentieth, "");
}

TEST(MemoGridPage, TheReminderColumnShowsReadNoReminderOrTheTimeLessItsLead)
{
    // 09:10 is minute 550 of the day, and 550 - 90 = 460 gives 7:40, with no leading zero on the
    // hour.
    EXPECT_EQ(notes::RemindTime(90, u"2024-03-05 09:10"), CString(u"7:40"));
    // 550 - 600 = -50 falls on the day before, so a day's 1440 minutes are added: 1390 gives
    // 23:10. The date is not shown.
    EXPECT_EQ(notes::RemindTime(600, u"2024-03-05 09:10"), CString(u"23:10"));
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-03-05 09:10", .ahead = 90});
    // A reminder switched off keeps its time, here 560 - 600 + 1440 = 1400 or 23:20, and its
    // button offers 恢复 in place of 取消.
    rig.Add({.id = 2, .time = "2024-03-05 09:20", .ahead = 600, .cancel = 1});
    // Both marks are set, and the expired one wins: the row shows 已过期 and has no button to switch
    // it back on.
    rig.Add({.id = 3, .time = "2024-03-05 09:30", .lost = 1, .cancel = 1});
    // A memo without a reminder shows 不提醒 and no time, and has no button either.
    rig.Add({.id = 4, .time = "2024-03-05 09:40", .active = 0});
    std::vector<std::string> rows;
    RunList(rig, CTime(2024, 3, 5, 9, 0, 0), [&](W&, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            page->OnDayButton(5);
            for (long row = 1; row <= 4; ++row) {
                SS_CELLTYPE type;
                SSGetCellType(page->Grid(), notegrid::COL_SWITCH, row, &type);
                // The dash is the test's own mark for a cell that is not a button or has no
                // caption.
                const std::string button =
                    type.kind == SSCellKind::Button && type.caption != nullptr ? Utf8(CString(type.caption)) : "-";
                rows.push_back(Cell(*page, notegrid::COL_TIME, row) + "|" + Cell(*page, notegrid::COL_REMIND, row) + "|" +
                               button + "|" + Cell(*page, notegrid::COL_ID, row));
            }
        });
    });
    EXPECT_EQ(rows, (std::vector<std::string>{"2024-03-05 09:10|7:40|取消|1", "2024-03-05 09:20|23:20|恢复|2",
                                              "2024-03-05 09:30|已过期|-|3", "2024-03-05 09:40|不提醒|-|4"}));
}

TEST(MemoGridPage, OnlyTheQuestionsFirstButtonDeletesAndARowWithoutAMemoDoesNothing)
{
    MemoRig rig;
    rig.Add({.id = 7, .time = "2024-05-16 09:00", .content = "留"});
    struct Answer {
        int answer;
        size_t rowsAfter;
    };
    // 取消 and the title bar's close box keep the memo; 确定 deletes it.
    const Answer answers[] = {{2, 1}, {8, 1}, {1, 0}};
    std::vector<std::vector<ShownBox>> boxes;
    std::vector<size_t> rowsAfter;
    std::vector<ShownBox> emptyRowBoxes;
    size_t listedAfterEmptyRow = 0;
    RunList(rig, CTime(2024, 5, 16, 9, 0, 0), [&](W& window, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            page->OnDayButton(16);
            // Drops boxes shown earlier, so the next take holds only what the empty row caused.
            ClientHarness::TakeBoxes();
            // A row without a memo: no question, no action.
            SSSetActiveCell(page->Grid(), notegrid::COL_DELETE, 3);
            // The click handler goes by the active cell, so the cell has to be set before each
            // call. Row 3 lies beyond the single memo.
            page->OnGridClick();
            SSSetActiveCell(page->Grid(), notegrid::COL_EDIT, 3);
            page->OnGridClick();
            SSSetActiveCell(page->Grid(), notegrid::COL_TIME, 3);
            // The double click goes in as the grid's own message and not through OnGridClick.
            page->SendMessage(SSM_DBLCLK, 0, 0);
            emptyRowBoxes = ClientHarness::TakeBoxes();
            listedAfterEmptyRow = window.Notes().size();
            // The answer that deletes comes last, as the two before it need the memo still in row
            // 1.
            for (const Answer& a : answers) {
                ClientHarness::AnswerBoxesWith(a.answer);
                SSSetActiveCell(page->Grid(), notegrid::COL_DELETE, 1);
                page->OnGridClick();
                boxes.push_back(ClientHarness::TakeBoxes());
                // Counted in the store and not in the list, so a row that had merely vanished from
                // the grid would not pass for a deletion.
                rowsAfter.push_back(rig.Rows().size());
            }
            ClientHarness::AnswerBoxesWith(1);
        });
    });
    EXPECT_TRUE(emptyRowBoxes.empty());
    EXPECT_EQ(listedAfterEmptyRow, 1u);
    ASSERT_EQ(boxes.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(answers[i].answer);
        ASSERT_EQ(boxes[i].size(), 1u);
        EXPECT_EQ(boxes[i][0].caption, CString(u"删除提醒"));
        EXPECT_EQ(boxes[i][0].text, CString(u"您确定要删除吗？"));
        EXPECT_EQ(boxes[i][0].iconKind, 32);
        EXPECT_EQ(boxes[i][0].buttonMode, 3);
        EXPECT_EQ(rowsAfter[i], answers[i].rowsAfter);
    }
}

TEST(MemoGridPage, WholeMonthListsTheMonthWithDayOneMarkedAndTheWindowInDayView)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-03 09:00"});
    rig.Add({.id = 2, .time = "2024-05-20 09:00"});
    size_t day = 0, month = 0;
    int selected = 0;
    BOOL dayView = FALSE;
    std::string current;
    RunList(rig, CTime(2024, 5, 16, 9, 0, 0), [&](W& window, const PageOf& page, ModalScript& script) {
        script.Do([&] {
            // The day's list comes first, with one memo, so that the two listed afterwards can
            // only come from a new load for the month.
            page->OnDayButton(3);
            day = page->Notes().size();
            page->OnWholeMonth();
            month = page->Notes().size();
            selected = page->SelectedDay();
            // The flag stays on although a whole month is listed, so it cannot be used to tell
            // which of the two lists is showing.
            dayView = window.m_bDayView;
            current = Utf8(window.m_tmCurrent.Format(u"%Y-%m-%d"));
        });
    });
    EXPECT_EQ(day, 1u);
    EXPECT_EQ(month, 2u);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(dayView);
    // The window's own date moves from the 3rd to the 1st along with the marked button.
    EXPECT_EQ(current, "2024-05-01");
}

TEST(MemoGridPage, SwitchingDeletingAndEditingInADaysListReloadThatDay)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-16 09:00", .content = "一"});
    rig.Add({.id = 2, .time = "2024-05-16 10:00", .content = "二"});
    rig.Add({.id = 3, .time = "2024-05-17 10:00", .content = "次日"});
    std::vector<std::string> seen;
    // Writes down the page's memos in one line, with (关) after one whose reminder is switched off.
    const auto look = [&seen](G& page) {
        std::string line;
        for (const CAcctiveNoteInfo& note : page.Notes())
            line += Utf8(note.ActiveContent) + (note.IsCancel ? "(关)" : "") + " ";
        seen.push_back(line);
    };
    RunList(rig, CTime(2024, 5, 16, 9, 0, 0), [&](W& window, const PageOf& page, ModalScript& script) {
        script.Do([&] {
               page->OnDayButton(16);
               look(*page);
               // Switching acts on the first memo and asks no question, so no answer is prepared
               // until the deletion below.
               SSSetActiveCell(page->Grid(), notegrid::COL_SWITCH, 1);
               page->OnGridClick();
               look(*page);
               ClientHarness::AnswerBoxesWith(1);
               SSSetActiveCell(page->Grid(), notegrid::COL_DELETE, 2);
               page->OnGridClick();
               ClientHarness::TakeBoxes();
               // Read straight after the click: the list has been loaded again by the time
               // OnGridClick returns.
               look(*page);
               // Posted, not sent: the editor runs its own modal loop, and a sent message would
               // hold this step until the editor closed, so the next steps could not drive it.
               window.PostMessage(W::WM_NOTE_ACTION, G::ACTION_EDIT, 1);
           })
            .WaitFor("the editor is up", [] { return ShownEditor() != nullptr; })
            .Do([&] {
                // The editor is looked up only after the wait above has seen it, so the pointer is
                // not null.
                CAcctiveNoteAddDlg* pEditor = ShownEditor();
                SetWindowTextW(Item(*pEditor, CAcctiveNoteAddDlg::IDC_CONTENT), u"一改");
                Click(*pEditor, CAcctiveNoteAddDlg::IDC_SAVE);
            })
            .WaitFor("the editor is gone", [] { return ShownEditor() == nullptr; })
            .Do([&] { look(*page); });
    });
    // The memo of the 17th appears in none of the lines, so each reload was for the day and not
    // the month. The last line has no (关): saving the memo in the editor switched its reminder on
    // again.
    EXPECT_EQ(seen, (std::vector<std::string>{"一 二 ", "一(关) 二 ", "一(关) ", "一改 "}));
}

} // namespace
} // namespace oxa::test
