// The memo window against a real store: opened from the menu (the calendar of
// the month, one window at a time, nothing read), from a reminder's answers (one
// memo or the due memos, read when it closes), the year and month steps and the
// calendar's add button with the editor.
#include "MemoRig.h"
#include "MemoWindowRun.h"

#include "notes/AcctiveNoteAddDlg.h"
#include "notes/ActNoteCalendarDlg.h"
#include "notes/ActiveNoteGridDlg.h"
#include "notes/ActiveNoteMainDlg.h"
#include "notes/MemoWindowOpeners.h"
#include "notes/NoteRules.h"

#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

using W = CActiveNoteMainDlg;

// Drives the memo window along its two ways in and follows its state from opening to closing. The
// menu's window is opened by OpenMemoWindow, which returns while the window stays up, so those
// tests wait on its handle. A reminder's window runs its own loop inside RunReminderMemoWindow, so
// RunReminder starts a script beforehand that finds the window through the main dialog's
// m_pMemoWnd. That pointer also tells whether a memo window is open, and closing has to reset it.
// The tests of date steps and editor build the window themselves, set m_tmCurrent first and use
// RunWindow.
std::string Stamp(const CTime& tm)
{
    return Utf8(tm.Format(u"%Y-%m-%d %H:%M"));
}

// The IDs in the order the list page holds them, or nothing while that page has not been created.
std::vector<int> ListedIds(W& window)
{
    std::vector<int> ids;
    if (window.GridPage() != nullptr)
        for (const CAcctiveNoteInfo& note : window.GridPage()->Notes())
            ids.push_back(note.ActiveNoteID);
    return ids;
}

// A reminder's window run to its close, steps played inside its loop; what it listed.
// browse: what the operator does in the window before closing it.
std::vector<int> RunReminder(MemoRig& rig, int nMode, int nId, const CString& moment, bool* pListShown = nullptr,
                             const std::function<void(W&)>& browse = {})
{
    std::vector<int> listed;
    // Stays true unless the last step is reached, so a script that stopped early is reported even
    // if the call itself returned.
    bool failed = true;
    // The way out if the script has to end the window. It looks the window up when called, because
    // none exists yet at this point; on a null pointer the cast gives null and nothing is ended.
    ModalScript script([&rig] {
        if (auto* pWindow = dynamic_cast<W*>(rig.Main().m_pMemoWnd))
            pWindow->EndDialog(IDABORT);
    });
    script
        .WaitFor("the memo window is up",
                 [&rig] { return rig.Main().m_pMemoWnd != nullptr && ::IsWindowVisible(rig.Main().m_pMemoWnd->m_hWnd); })
        .Do([&] {
            // The wait before has made sure the pointer is set. A window of another type would
            // make this cast throw.
            auto& window = dynamic_cast<W&>(*rig.Main().m_pMemoWnd);
            // Copied before browse runs, since browsing can load another day or month into the
            // list.
            listed = ListedIds(window);
            // The list counts as shown if its page is visible, the calendar is hidden and the list
            // button is disabled, as the button of the current view is.
            if (pListShown != nullptr)
                *pListShown = window.GridPage() != nullptr && window.GridPage()->IsWindowVisible() &&
                              !window.CalendarPage()->IsWindowVisible() &&
                              !::IsWindowEnabled(Item(window, W::IDC_LIST_VIEW));
            // A second answer while this window runs opens nothing over the same memos.
            notes::RunReminderMemoWindow(rig.Main(), 4, 0, u"2024-05-16 14:00");
            EXPECT_EQ(rig.Main().m_pMemoWnd, &window);
            if (browse)
                browse(window);
            failed = false;
            window.OnCloseButton();
        });
    // Started before the call below, which comes back when the window has closed; after it there
    // would be no window left to play the steps in.
    script.Start();
    notes::RunReminderMemoWindow(rig.Main(), nMode, nId, moment);
    EXPECT_EQ(script.Failure(), "");
    EXPECT_FALSE(failed);
    EXPECT_EQ(rig.Main().m_pMemoWnd, nullptr) << "closing clears the flag";
    return listed;
}

TEST(MemoWindow, FromTheMenuTheCalendarShowsTheMonthOnceAndClosingReadsNothing)
{
    MemoRig rig;
    const CTime now = CTime::GetCurrentTime();
    // Two different days that exist in every month: today, and the 1st, or the 2nd if today is the
    // 1st. The test can thus run on any date.
    const int today = now.GetDay();
    const int other = today == 1 ? 2 : 1;
    const auto on = [&](int day, const char* at) {
        return Utf8(CTime(now.GetYear(), now.GetMonth(), day, 12, 0, 0).Format(u"%Y-%m-%d ")) + at;
    };
    // The other day has three memos, but one belongs to another user, so the calendar says 2. The
    // one without a reminder counts.
    rig.Add({.id = 1, .time = on(today, "23:00"), .content = "盘点"});
    rig.Add({.id = 2, .time = on(other, "09:00"), .content = "甲"});
    rig.Add({.id = 3, .time = on(other, "10:00"), .content = "乙", .active = 0});
    rig.Add({.id = 4, .time = on(other, "10:00"), .content = "店员的", .user = "店员"});
    const std::vector<std::string> before = rig.Rows();

    notes::OpenMemoWindow(rig.Main());
    auto* pWindow = dynamic_cast<W*>(rig.Main().m_pMemoWnd);
    ASSERT_NE(pWindow, nullptr);
    // The handle is kept apart from the pointer so that IsWindow can still be asked about it after
    // the window has closed.
    const HWND hWindow = pWindow->m_hWnd;
    ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(hWindow) != FALSE; }));
    EXPECT_EQ(TextOf(hWindow), "岚舟青禾门市版-备忘录");
    ASSERT_NE(pWindow->CalendarPage(), nullptr);
    EXPECT_TRUE(pWindow->CalendarPage()->IsWindowVisible());
    EXPECT_FALSE(pWindow->GridPage()->IsWindowVisible());
    // The button of the view on show is disabled and the other one enabled, the reverse of what
    // RunReminder expects for a list.
    EXPECT_FALSE(::IsWindowEnabled(Item(*pWindow, W::IDC_CALENDAR_VIEW)));
    EXPECT_TRUE(::IsWindowEnabled(Item(*pWindow, W::IDC_LIST_VIEW)));
    CCalendarCtrl& calendar = pWindow->CalendarPage()->Calendar();
    EXPECT_EQ(Utf8(calendar.GetDayText(today)), "盘点");
    EXPECT_EQ(Utf8(calendar.GetDayText(other)), "2条备忘录");
    EXPECT_EQ(TextOf(Item(*pWindow, W::IDC_YEAR)), std::to_string(now.GetYear()) + "年");
    EXPECT_EQ(TextOf(Item(*pWindow, W::IDC_MONTH)), std::to_string(now.GetMonth()) + "月");

    // Asked again: the same window, in front.
    notes::OpenMemoWindow(rig.Main());
    EXPECT_EQ(rig.Main().m_pMemoWnd, pWindow);
    int windows = 0;
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            // FromHandlePermanent finds the object attached to a handle and gives null for foreign
            // windows, so just memo windows are counted.
            if (dynamic_cast<W*>(CWnd::FromHandlePermanent(hwnd)) != nullptr)
                ++*reinterpret_cast<int*>(param);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    EXPECT_EQ(windows, 1);

    Click(*pWindow, W::IDC_CLOSE_BOX);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hWindow); }));
    EXPECT_EQ(rig.Main().m_pMemoWnd, nullptr);
    EXPECT_EQ(rig.Rows(), before) << "the menu's window reads nothing";

    // A closed window must not block the next opening: a new one comes up, with a handle of its
    // own.
    notes::OpenMemoWindow(rig.Main());
    ASSERT_NE(rig.Main().m_pMemoWnd, nullptr);
    EXPECT_NE(rig.Main().m_pMemoWnd->m_hWnd, hWindow);
    const HWND hSecond = rig.Main().m_pMemoWnd->m_hWnd;
    Click(*rig.Main().m_pMemoWnd, W::IDC_CLOSE_BOX);
    // Waits for the second window to be destroyed, so that it does not outlive the rig.
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hSecond); }));
}

TEST(MemoWindow, TheDetailsOfADailyMemoListItAndClosingReadsItAndAddsTomorrows)
{
    MemoRig rig;
    rig.Add({.id = 5, .time = "2024-05-06 09:00", .content = "开门", .frequency = 1});
    rig.Add({.id = 6, .time = "2024-05-06 09:00", .content = "别的"});
    bool listShown = false;
    // Mode 3 takes the memo's ID and no moment. Memo 6 has the same time but is neither listed nor
    // read. Closing marks memo 5 and adds 7 for the next day, Tuesday 2024-05-07, hence its
    // weekday 3.
    EXPECT_EQ(RunReminder(rig, 3, 5, CString(), &listShown), std::vector<int>{5});
    EXPECT_TRUE(listShown);
    EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"5|2024-05-06 09:00|开门|1|0|1|老板|1|0|1|0",
                                                     "6|2024-05-06 09:00|别的|1|0|0|老板|0|0|0|0",
                                                     "7|2024-05-07 09:00|开门|1|0|1|老板|0|0|0|3"}));
}

TEST(MemoWindow, AllDueListsTheDaysMemosAndClosingReadsOnlyThoseDueAtTheReminder)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-16 14:20", .ahead = 30});
    rig.Add({.id = 2, .time = "2024-05-16 18:00"});
    rig.Add({.id = 3, .time = "2024-05-15 09:00", .active = 0});
    rig.Add({.id = 4, .time = "2024-05-17 08:00"});
    rig.Add({.id = 5, .time = "2024-05-16 08:00", .read = 1});
    // Mode 4 takes the reminder's moment instead of an ID. The list runs in time order up to the
    // next midnight: memo 3 of the 15th, then 14:20 and 18:00. Memo 4 lies beyond that bound and
    // memo 5 is read already.
    EXPECT_EQ(RunReminder(rig, 4, 0, u"2024-05-16 14:00"), (std::vector<int>{3, 1, 2}));
    std::vector<std::string> read;
    for (const std::string& row : rig.Rows())
        read.push_back(row.substr(0, 1) + ":" + row.substr(row.size() - 3, 1));
    // At 14:00 just memo 1 is due, its reminder having come at 13:50. Memo 2 is still ahead and
    // memo 3 has no reminder, so both were listed without being read; the 1 of memo 5 was there
    // from the start.
    EXPECT_EQ(read, (std::vector<std::string>{"1:1", "2:0", "3:0", "4:0", "5:1"}));
}

// Wherever the operator browsed (another day, the whole month, months ahead), closing
// reads what was due at the reminder's time, and tomorrow's memos stay to be reminded.
TEST(MemoWindow, AllDueClosingReadsOnlyWhatWasDueAtTheReminderWhereverTheWindowBrowsed)
{
    // Each way of browsing moves the window's date past 14:00 on the 16th. Day buttons have
    // consecutive IDs beginning with day 1, so the first plus 19 is day 20.
    const struct {
        const char* name;
        std::function<void(W&)> browse;
    } cases[] = {
        {"后一天", [](W& w) { Click(*w.GridPage(), CActiveNoteGridDlg::IDC_NEXT_DAY); }},
        {"day 20", [](W& w) { Click(*w.GridPage(), CActiveNoteGridDlg::IDC_DAY_FIRST + 19); }},
        {"整月 then next month",
         [](W& w) {
             Click(*w.GridPage(), CActiveNoteGridDlg::IDC_WHOLE_MONTH);
             Click(w, W::IDC_NEXT_MONTH);
         }},
        {"next year", [](W& w) { Click(w, W::IDC_NEXT_YEAR); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case. Memo 2 repeats daily, so reading it by mistake would show
        // twice: in its own mark and in a fifth row.
        MemoRig rig;
        rig.Add({.id = 1, .time = "2024-05-16 13:50"});
        rig.Add({.id = 2, .time = "2024-05-17 09:00", .frequency = 1});
        rig.Add({.id = 3, .time = "2024-05-20 09:00"});
        rig.Add({.id = 4, .time = "2024-06-16 09:00"});
        RunReminder(rig, 4, 0, u"2024-05-16 14:00", nullptr, [&](W& window) {
            c.browse(window);
            EXPECT_NE(Stamp(window.m_tmCurrent), "2024-05-16 14:00") << "the step moved the window's date";
        });
        std::vector<std::string> read;
        for (const std::string& row : rig.Rows())
            read.push_back(row.substr(0, 1) + ":" + row.substr(row.size() - 3, 1));
        EXPECT_EQ(read, (std::vector<std::string>{"1:1", "2:0", "3:0", "4:0"}));
    }
}

TEST(MemoWindow, TheDetailsOfAMemoDeletedMeanwhileShowAnEmptyListAndChangeNothing)
{
    MemoRig rig;
    rig.Add({.id = 2, .time = "2024-05-16 08:00"});
    // ID 9 is not in the table. The window still opens, with an empty list, and closing it leaves
    // memo 2 as it was.
    EXPECT_TRUE(RunReminder(rig, 3, 9, CString()).empty());
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"2|2024-05-16 08:00|memo|1|0|0|老板|0|0|0|0"});
}

TEST(MemoWindow, WhileTheMenusWindowIsOpenTheReminderAnswersOpenNothing)
{
    MemoRig rig;
    rig.Add({.id = 1, .time = "2024-05-16 08:00"});
    notes::OpenMemoWindow(rig.Main());
    CWnd* pOpen = rig.Main().m_pMemoWnd;
    ASSERT_NE(pOpen, nullptr);
    // Were a second window to run, this would end it and the test would see it.
    bool secondRan = false;
    QTimer::singleShot(3000, [&] {
        if (auto* pEditor = dynamic_cast<W*>(rig.Main().m_pMemoWnd); pEditor != nullptr && pEditor != pOpen) {
            secondRan = true;
            pEditor->EndDialog(IDABORT);
        }
    });
    // Both kinds of answer are tried, one memo and the due ones. Each has to return without
    // replacing the open window, and memo 1, which was due at 14:00, stays unread.
    notes::RunReminderMemoWindow(rig.Main(), 3, 1, CString());
    notes::RunReminderMemoWindow(rig.Main(), 4, 0, u"2024-05-16 14:00");
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(rig.Main().m_pMemoWnd, pOpen);
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"1|2024-05-16 08:00|memo|1|0|0|老板|0|0|0|0"});
    const HWND hOpen = pOpen->m_hWnd;
    Click(*pOpen, W::IDC_CLOSE_BOX);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hOpen); }));
}

TEST(MemoWindow, TheMonthStepsCrossTheYearAndAYearBeyondTheListBuildsItAgain)
{
    MemoRig rig;
    W window;
    // Set before the window runs, as the date it opens on. The steps change month and year but
    // keep the 15th and 14:30.
    window.m_tmCurrent = CTime(2024, 12, 15, 14, 30, 0);
    std::vector<std::string> seen;
    const auto look = [&] {
        seen.push_back(TextOf(Item(window, W::IDC_YEAR)) + TextOf(Item(window, W::IDC_MONTH)) + " " +
                       Stamp(window.m_tmCurrent));
    };
    std::vector<int> firstYears;
    RunWindow(window, [&](ModalScript& script) {
        script.Do([&] {
            window.OnNextMonth();
            look();
            window.OnPrevMonth();
            look();
            window.OnPrevMonth();
            look();
            firstYears.push_back(window.Pickers().FirstYear());
            // Four steps to the list's last year, a fifth beyond it.
            for (int i = 0; i < 5; ++i)
                window.OnNextYear();
            look();
            firstYears.push_back(window.Pickers().FirstYear());
        });
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"2025年1月 2025-01-15 14:30", "2024年12月 2024-12-15 14:30",
                                               "2024年11月 2024-11-15 14:30", "2029年11月 2029-11-15 14:30"}));
    // 2019..2028 around 2024; 2029 lies beyond it, and the list is built again around 2029.
    EXPECT_EQ(firstYears, (std::vector<int>{2019, 2024}));
}

TEST(MemoWindow, AMonthChosenOnThe31stShowsThatMonthOnItsLastDay)
{
    MemoRig rig;
    // April's memo is the one expected. The memo of 1 May is there to catch a 31 April that rolls
    // over into the next month.
    rig.Add({.id = 1, .time = "2024-04-10 09:00", .content = "四月"});
    rig.Add({.id = 2, .time = "2024-05-01 09:00", .content = "五月"});
    W window;
    window.m_tmCurrent = CTime(2024, 1, 31, 8, 0, 0);
    std::string shown;
    std::vector<int> ids;
    RunWindow(window, [&](ModalScript& script) {
        script.Do([&] {
            window.OnMonthButton();
            CMonthSelDlg* pMonths = window.Pickers().MonthPicker();
            ASSERT_NE(pMonths, nullptr);
            // Rows count from 0, so row 3 is April. The row is set by hand and the choice sent as
            // the picker would send it.
            pMonths->m_nCurRow = 3;
            pMonths->SendChoice(u"4月");
            shown = TextOf(Item(window, W::IDC_MONTH)) + " " + Stamp(window.m_tmCurrent);
            for (const CAcctiveNoteInfo& note : window.Notes())
                ids.push_back(note.ActiveNoteID);
        });
    });
    // The 31st is cut to April's 30 days while the time 08:00 is kept, and the memos loaded are
    // April's.
    EXPECT_EQ(shown, "4月 2024-04-30 08:00");
    EXPECT_EQ(ids, std::vector<int>{1});
}

TEST(MemoWindow, TheCalendarsAddButtonPresetsTheEditorAndTheCalendarShowsTheSavedMemo)
{
    MemoRig rig;
    W window;
    window.m_tmCurrent = CTime(2024, 3, 10, 14, 30, 0);
    // Static because the posted message carries just a pointer to this text, which has to be valid
    // still when the window gets round to handling it.
    static const CString kDay = u"2024-03-05 14:30";
    std::string date, hour, minute, dayText;
    RunWindow(window, [&](ModalScript& script) {
        // Posted and not sent, so the step returns at once and the script can go on to wait for
        // the editor.
        script.Do([&] { window.PostMessage(W::WM_ADD_NOTE_AT, reinterpret_cast<WPARAM>(kDay.GetString()), 0); })
            .WaitFor("the editor is up", [] { return ShownEditor() != nullptr; })
            .Do([&] {
                CAcctiveNoteAddDlg* pEditor = ShownEditor();
                // Read before anything is typed: date, hour and minute have to come from the
                // posted text, 2024-03-05 14:30, and not from the window's own 10 March.
                date = TextOf(Item(*pEditor, CAcctiveNoteAddDlg::IDC_DATE));
                hour = TextOf(Item(*pEditor, CAcctiveNoteAddDlg::IDC_HOUR));
                minute = TextOf(Item(*pEditor, CAcctiveNoteAddDlg::IDC_MINUTE));
                SetWindowTextW(Item(*pEditor, CAcctiveNoteAddDlg::IDC_CONTENT), u"交房租");
                Click(*pEditor, CAcctiveNoteAddDlg::IDC_SAVE);
            })
            .WaitFor("the editor is gone", [] { return ShownEditor() == nullptr; })
            .Do([&] { dayText = Utf8(window.CalendarPage()->Calendar().GetDayText(5)); });
    });
    EXPECT_EQ(date, "2024年03月05日");
    EXPECT_EQ(hour, "14时");
    EXPECT_EQ(minute, "30分");
    EXPECT_EQ(dayText, "交房租");
    // The test typed the content and nothing else, so the reminder off and the 5 minutes ahead are
    // what the editor offers by itself. 5 March 2024 is a Tuesday, hence weekday 3.
    EXPECT_EQ(rig.Rows(), std::vector<std::string>{"1|2024-03-05 14:30|交房租|0|5|0|老板|0|0|0|3"});
}

} // namespace
} // namespace oxa::test
