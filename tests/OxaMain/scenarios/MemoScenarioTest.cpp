// The memos as the owner meets them on the demo store, "备忘录" opened through the
// dispatcher as the app centre opens it and everything after it done with clicks,
// keys and typed Chinese: the calendar of this month with the demo memos, a memo
// written on a day of the calendar (the date popup with its lunar texts, the hour,
// minute, lead and repetition), the list by day and month with its row actions,
// the year stepped over and the open window brought forward; then the reminders:
// a daily memo due now read through 查看详情 and moved on to tomorrow, two due
// memos read through 查看全部, and nothing opened while the menu's window is open.
#include "BillSteps.h"
#include "MemberSteps.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"
#include "notes/AcctiveNoteAddDlg.h"
#include "notes/ActNoteCalendarDlg.h"
#include "notes/ActiveNoteGridDlg.h"
#include "notes/ActiveNoteMainDlg.h"
#include "notes/Calendar.h"
#include "notes/CalendarDlg.h"
#include "notes/NoteGridSteps.h"
#include "notes/NoteRules.h"
#include "shell/MVMainDlg.h"
#include "shell/PopupMsgBoxDlg.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using bills::Utf8;
using members::ShownWindowOf;
using members::WaitDialog;
using W = CActiveNoteMainDlg;
using E = CAcctiveNoteAddDlg;
using G = CActiveNoteGridDlg;

W* MemoWindow()
{
    return g_pMainDlg != nullptr ? dynamic_cast<W*>(g_pMainDlg->m_pMemoWnd) : nullptr;
}

// "备忘录" asked of the dispatcher; the memo window once it shows.
W* OpenMemos(Driver& person)
{
    platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"备忘录"); });
    W* window = nullptr;
    person.WaitFor([&] { return (window = MemoWindow()) != nullptr && window->IsWindowVisible(); });
    return window;
}

W* WaitMemoWindow(Driver& person)
{
    W* window = nullptr;
    person.WaitFor([&] { return (window = MemoWindow()) != nullptr && window->IsWindowVisible(); });
    return window;
}

// "id|time|content|active|ahead|frequency|lost|cancel|read|weekday" of the owner's memos, by ID.
std::vector<std::string> StoredMemos(Driver& person)
{
    std::vector<std::string> rows;
    for (const Json::Value& row : bills::Select(person, u"select ActiveNoteID, ActiveNoteTime, ActiveContent, IsActive, "
                                                        u"Aheadtime, Frequency, IsLost, IsCancel, IsRead, WeekDay from "
                                                        u"x_ActiveNotes where UserName = '老板' order by ActiveNoteID")) {
        std::string line;
        for (int i = 0; i < 10; ++i)
            line += (i ? "|" : "") + Utf8(JsonText(RowCell(row, i)));
        rows.push_back(line);
    }
    return rows;
}

std::string StoredMemo(Driver& person, const std::string& content)
{
    for (const std::string& row : StoredMemos(person))
        if (row.find("|" + content + "|") != std::string::npos)
            return row;
    return std::string();
}

// The pointer rests on a day of the memo calendar until its note buttons show, then presses one.
void PressDayButton(Driver& person, CCalendarCtrl* calendar, int day, bool add)
{
    HWND hwnd = calendar->GetSafeHwnd();
    CRect cell, strip;
    person.OnGui([&] {
        cell = calendar->GetDayRect(day);
        strip = calendar->GetDayButtonStrip(day);
    });
    ASSERT_FALSE(cell.IsRectEmpty()) << day;
    // Moves are taken at most every 50 ms: the pointer moves about the cell until the day is hot.
    bool hot = false;
    for (int i = 0; i < 40 && !hot; ++i) {
        person.MoveMouse(hwnd, QPoint(cell.left + 8 + i % 5, cell.top + 8 + i % 3));
        hot = person.WaitFor([&] { return calendar->GetCurIndex() == day && calendar->m_bShowBtn != 0; }, 100);
    }
    ASSERT_TRUE(hot) << "the buttons of day " << day << " never showed";
    int mode = 0;
    person.OnGui([&] { mode = calendar->m_nBtnMode; });
    const int x = mode == 1 ? (add ? strip.right - 10 : strip.left + 10) : strip.CenterPoint().x;
    person.ClickAtRest(hwnd, QPoint(x, strip.CenterPoint().y));
}

// A picker's row clicked where it is drawn.
void ChooseRow(Driver& person, CMonthSelDlg* picker, int row)
{
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(person.WaitFor([&] { return picker->IsWindowVisible(); })) << "the picker never opened";
    HWND list = picker->m_list.GetSafeHwnd();
    // A row below the popup's height is wheeled into view first.
    const auto shown = [&] {
        CRect item, client;
        person.OnGui([&] {
            picker->m_list.GetItemRect(row, &item, LVIR_BOUNDS);
            picker->m_list.GetClientRect(&client);
        });
        return item.top >= client.top && item.bottom <= client.bottom;
    };
    for (int i = 0; i < 30 && !shown(); ++i) {
        CRect client;
        person.OnGui([&] { picker->m_list.GetClientRect(&client); });
        person.Wheel(list, bills::CentreOf(client), -1);
    }
    ASSERT_TRUE(shown()) << "row " << row << " never came into view";
    const QPoint at = bills::ListRowCentre(person, list, row);
    person.MoveMouse(list, at);
    person.Click(list, at);
    EXPECT_TRUE(person.WaitFor([&] { return !picker->IsWindowVisible(); })) << "the picker stayed";
}

std::string Text(Driver& person, HWND hwnd)
{
    return Utf8(person.Text(hwnd));
}

TEST(MemoScenario, TheCalendarAMemoWrittenOnADayTheListAndItsActions)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        W* window = OpenMemos(person);
        ASSERT_NE(window, nullptr) << person.DescribeWindows();
        HWND hWindow = window->GetSafeHwnd();
        EXPECT_EQ(Text(person, hWindow), "岚舟青禾门市版-备忘录");
        CActNoteCalendarDlg* page = window->CalendarPage();
        ASSERT_TRUE(person.WaitFor([&] { return page->IsWindowVisible(); }));
        CCalendarCtrl* calendar = &page->Calendar();

        // The demo memos: the daily one on today, two on one day.
        const CTime now = CTime::GetCurrentTime();
        const int today = now.GetDay();
        int busy = 0;
        std::string todays;
        person.OnGui([&] {
            todays = Utf8(calendar->GetDayText(today));
            for (int day = 1; day <= 31; ++day)
                if (calendar->GetDayText(day) == u"2条备忘录")
                    busy = day;
        });
        EXPECT_EQ(todays, "给供货商回电话，确认明天的送货");
        EXPECT_GT(busy, 0) << "a day of two memos";
        person.Shot(hWindow, QStringLiteral("memos-calendar"));

        // A day without memos: its add button opens the editor on that day at the window's time.
        int free = 0;
        person.OnGui([&] {
            for (int day = 28; day >= 1 && free == 0; --day)
                if (calendar->GetDayText(day).IsEmpty())
                    free = day;
        });
        CTime windowTime;
        person.OnGui([&] { windowTime = window->m_tmCurrent; });
        PressDayButton(person, calendar, free, true);
        E* editor = WaitDialog<E>(person);
        ASSERT_NE(editor, nullptr) << person.DescribeWindows();
        HWND hEditor = editor->GetSafeHwnd();
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_DATE)),
                  Utf8(notes::DateButtonText(now.GetYear(), now.GetMonth(), free)));
        CString hour;
        hour.Format(u"%d时", windowTime.GetHour());
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_HOUR)), Utf8(hour));
        CString minute;
        minute.Format(u"%d分", notes::EditorMinute(windowTime.Format(u"%Y-%m-%d %H:%M")));
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_MINUTE)), Utf8(minute));
        EXPECT_FALSE(person.IsVisible(person.Item(hEditor, E::IDC_AHEAD))) << "no reminder yet";

        // The text, then the date popup: next month, its 15th.
        HWND content = person.Item(hEditor, E::IDC_CONTENT);
        person.Click(content);
        person.TypeText(content, QStringLiteral("月中进一批矿泉水"));
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(content) == u"月中进一批矿泉水"; }))
            << Utf8(person.Text(content));
        person.Click(person.Item(hEditor, E::IDC_DATE));
        CCalendarDlg* popup = nullptr;
        ASSERT_TRUE(person.WaitFor([&] { return (popup = editor->DatePopup()) != nullptr && popup->IsWindowVisible(); }));
        HWND hPopup = popup->GetSafeHwnd();
        CString caption;
        caption.Format(u"%d年%02d月", now.GetYear(), now.GetMonth());
        EXPECT_EQ(person.Text(person.Item(hPopup, CCalendarDlg::IDC_CAPTION)), caption);
        person.Shot(hEditor, QStringLiteral("memos-date-popup"), {hPopup});
        person.Click(person.Item(hPopup, CCalendarDlg::IDC_NEXT));
        const notes::YearMonth next = notes::StepMonth(now.GetYear(), now.GetMonth(), 1);
        caption.Format(u"%d年%02d月", next.nYear, next.nMonth);
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(person.Item(hPopup, CCalendarDlg::IDC_CAPTION)) == caption; }));
        CRect fifteenth;
        person.OnGui([&] { fifteenth = popup->Calendar().DayRect(15); });
        person.Click(popup->Calendar().GetSafeHwnd(), bills::CentreOf(fifteenth));
        const CString chosen = notes::DateButtonText(next.nYear, next.nMonth, 15);
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(person.Item(hEditor, E::IDC_DATE)) == chosen; }))
            << Utf8(person.Text(person.Item(hEditor, E::IDC_DATE)));
        EXPECT_TRUE(person.WaitGone(hPopup));

        // 18时, 30分, 提醒我, 一小时, 每周提醒一次.
        person.Click(person.Item(hEditor, E::IDC_HOUR));
        ChooseRow(person, editor->HourPicker(), 18);
        person.Click(person.Item(hEditor, E::IDC_MINUTE));
        ChooseRow(person, editor->MinutePicker(), 6);
        person.Click(person.Item(hEditor, E::IDC_REMIND));
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(person.Item(hEditor, E::IDC_AHEAD)); }));
        person.Click(person.Item(hEditor, E::IDC_AHEAD_DROP));
        ChooseRow(person, editor->AheadPicker(), 5);
        person.Click(person.Item(hEditor, E::IDC_FREQUENCY_DROP));
        ChooseRow(person, editor->FrequencyPicker(), 2);
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_HOUR)), "18时");
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_MINUTE)), "30分");
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_AHEAD)), "一小时");
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_FREQUENCY)), "每周提醒一次");
        person.Shot(hEditor, QStringLiteral("memos-editor"));
        person.Click(person.Item(hEditor, E::IDC_SAVE));
        ASSERT_TRUE(person.WaitGone(hEditor));

        const CTime when(next.nYear, next.nMonth, 15, 18, 30, 0);
        const std::string stored = StoredMemo(person, "月中进一批矿泉水");
        EXPECT_NE(stored.find("|" + Utf8(when.Format(u"%Y-%m-%d %H:%M")) + "|月中进一批矿泉水|1|60|2|0|0|0|" +
                              std::to_string(when.GetDayOfWeek())),
                  std::string::npos)
            << stored;

        // The next month's calendar shows it on the 15th; back to this month.
        person.Click(person.Item(hWindow, W::IDC_NEXT_MONTH));
        EXPECT_TRUE(person.WaitFor([&] { return calendar->GetDayText(15) == u"月中进一批矿泉水"; }))
            << Utf8(calendar->GetDayText(15));
        person.Click(person.Item(hWindow, W::IDC_PREV_MONTH));
        EXPECT_TRUE(person.WaitFor([&] { return calendar->GetDayText(busy) == u"2条备忘录"; }));

        // The list: the busy day's two memos, the whole month, a day on and back.
        person.Click(person.Item(hWindow, W::IDC_LIST_VIEW));
        G* list = window->GridPage();
        ASSERT_TRUE(person.WaitFor([&] { return list->IsWindowVisible() && !page->IsWindowVisible(); }));
        HWND hList = list->GetSafeHwnd();
        person.Click(person.Item(hList, G::IDC_WHOLE_MONTH + busy));
        EXPECT_TRUE(person.WaitFor([&] { return list->Notes().size() == 2 && list->SelectedDay() == busy; }));
        person.Click(person.Item(hList, G::IDC_WHOLE_MONTH));
        EXPECT_TRUE(person.WaitFor([&] { return list->Notes().size() == 5; })) << list->Notes().size();
        person.Click(person.Item(hList, G::IDC_WHOLE_MONTH + busy));
        ASSERT_TRUE(person.WaitFor([&] { return list->SelectedDay() == busy; }));
        const int dayAfter = busy < notes::MonthDays(now.GetYear(), now.GetMonth()) ? busy + 1 : busy;
        person.Click(person.Item(hList, G::IDC_NEXT_DAY));
        EXPECT_TRUE(person.WaitFor([&] { return list->SelectedDay() == dayAfter; }));
        person.Click(person.Item(hList, G::IDC_PREV_DAY));
        EXPECT_TRUE(person.WaitFor([&] { return list->SelectedDay() == std::max(1, dayAfter - 1); }));
        person.Click(person.Item(hList, G::IDC_WHOLE_MONTH + busy));
        ASSERT_TRUE(person.WaitFor([&] { return list->Notes().size() == 2; }));
        HWND grid = list->Grid();
        // The busy day's 15:30 memo reminds: 取消, then 恢复.
        const auto remindButton = [&] {
            SS_CELLTYPE type;
            person.OnGui([&] { SSGetCellType(grid, notegrid::COL_SWITCH, 2, &type); });
            return type.caption != nullptr ? Utf8(CString(type.caption)) : std::string("-");
        };
        EXPECT_EQ(remindButton(), "取消");
        members::ClickCell(person, grid, notegrid::COL_SWITCH, 2);
        EXPECT_TRUE(person.WaitFor([&] { return remindButton() == "恢复"; }));
        EXPECT_NE(StoredMemo(person, "交本月电费").find("|1|30|0|0|1|0|"), std::string::npos)
            << StoredMemo(person, "交本月电费");
        members::ClickCell(person, grid, notegrid::COL_SWITCH, 2);
        EXPECT_TRUE(person.WaitFor([&] { return remindButton() == "取消"; }));

        // 修改: the editor on the memo, the text changed.
        members::ClickCell(person, grid, notegrid::COL_EDIT, 1);
        editor = WaitDialog<E>(person);
        ASSERT_NE(editor, nullptr);
        hEditor = editor->GetSafeHwnd();
        EXPECT_EQ(Text(person, person.Item(hEditor, E::IDC_CONTENT)), "盘点饮料货架");
        content = person.Item(hEditor, E::IDC_CONTENT);
        bills::Retype(person, content, QStringLiteral("盘点饮料和零食货架"));
        person.Click(person.Item(hEditor, E::IDC_SAVE));
        ASSERT_TRUE(person.WaitGone(hEditor));
        EXPECT_TRUE(person.WaitFor([&] { return bills::CellText(person, grid, notegrid::COL_CONTENT, 1) == u"盘点饮料和零食货架"; }));
        person.Shot(hWindow, QStringLiteral("memos-list"));

        // 删除: the question's close box keeps the memo, 确定 deletes it.
        members::ClickCell(person, grid, notegrid::COL_DELETE, 1);
        HWND box = person.WaitMessageBox(u"您确定要删除吗？");
        ASSERT_NE(box, nullptr);
        person.Click(person.Item(box, CVTMessageBox::IDC_CLOSE_BUTTON));
        ASSERT_TRUE(person.WaitGone(box));
        EXPECT_FALSE(StoredMemo(person, "盘点饮料和零食货架").empty());
        members::ClickCell(person, grid, notegrid::COL_DELETE, 1);
        box = person.WaitMessageBox(u"您确定要删除吗？");
        ASSERT_NE(box, nullptr);
        person.AnswerMessageBox(box);
        ASSERT_TRUE(person.WaitGone(box));
        EXPECT_TRUE(person.WaitFor([&] { return list->Notes().size() == 1; }));
        EXPECT_TRUE(StoredMemo(person, "盘点饮料和零食货架").empty());

        // 12月, then the next month: 1月 of the next year.
        person.Click(person.Item(hWindow, W::IDC_MONTH));
        ChooseRow(person, window->Pickers().MonthPicker(), 11);
        person.Click(person.Item(hWindow, W::IDC_NEXT_MONTH));
        CString year;
        year.Format(u"%d年", now.GetYear() + 1);
        EXPECT_TRUE(person.WaitFor([&] {
            return person.Text(person.Item(hWindow, W::IDC_MONTH)) == u"1月" &&
                   person.Text(person.Item(hWindow, W::IDC_YEAR)) == year;
        })) << Utf8(person.Text(person.Item(hWindow, W::IDC_YEAR)));

        // 备忘录 again: the open window, in front; no second one.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"备忘录"); });
        int windows = 0;
        person.WaitFor([&] {
            QCoreApplication::processEvents();
            windows = 0;
            ::EnumWindows(
                [](HWND hwnd, LPARAM param) -> BOOL {
                    if (dynamic_cast<W*>(CWnd::FromHandlePermanent(hwnd)) != nullptr && ::IsWindowVisible(hwnd))
                        ++*reinterpret_cast<int*>(param);
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&windows));
            return MemoWindow() == window;
        });
        EXPECT_EQ(windows, 1);
        EXPECT_TRUE(person.IsVisible(hWindow));
        person.Click(person.Item(hWindow, W::IDC_CLOSE_BOX));
        EXPECT_TRUE(person.WaitGone(hWindow));
        EXPECT_TRUE(person.WaitFor([] { return MemoWindow() == nullptr; }));
        EXPECT_TRUE(person.ExitByCloseButton(person.WaitWindow(kMainTitle)));
    });
}

// The memo timer's tick, as timer 10 gives it every ten minutes; the reminder popup once it shows.
CPopupMsgBoxDlg* TickMemos(Driver& person)
{
    person.OnGui([] { MainWindow()->SendMessage(WM_TIMER, CMVMainDlg::ID_TIMER_MEMOS, 0); });
    CPopupMsgBoxDlg* popup = nullptr;
    person.WaitFor([&] { return (popup = ShownWindowOf<CPopupMsgBoxDlg>()) != nullptr; });
    return popup;
}

void AddMemo(Driver& person, const std::string& time, const std::string& content, int frequency, int ahead = 0)
{
    person.OnGui([&] {
        CString sql;
        sql.Format(u"insert into x_ActiveNotes(ActiveNoteTime, ActiveContent, IsActive, Aheadtime, Frequency, UserName,"
                   u" WeekDay) values('%s', '%s', 1, %d, %d, '老板', %d)",
                   CString(platform::Utf8ToWide(time).c_str()).GetString(),
                   CString(platform::Utf8ToWide(content).c_str()).GetString(), ahead, frequency,
                   CSysBLL().CString2CTime(CString(platform::Utf8ToWide(time).c_str())).GetDayOfWeek());
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().ExecSql(sql, reply));
    });
}

TEST(MemoScenario, TheRemindersOpenTheirMemosAndClosingReadsThem)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        ASSERT_NE(person.SignIn(), nullptr);
        const CTime now = CTime::GetCurrentTime();
        const std::string dueNow = Utf8(now.Format(u"%Y-%m-%d %H:%M"));
        // On a month's last day the demo's two memos stand on the day before, one of them due: the owner
        // switched it off, so each tick below finds only the memos of this test.
        person.OnGui([&] {
            Json::Value reply;
            CMVGetJsonData().ExecSql(u"update x_ActiveNotes set IsCancel = 1 where ActiveContent = '交本月电费' and "
                                     u"ActiveNoteTime < '" + now.Format(u"%Y-%m-%d") + u"'",
                                     reply);
        });
        AddMemo(person, dueNow, "开门前检查冷柜", 1);

        // One due memo: 查看详情 opens the window on it.
        CPopupMsgBoxDlg* popup = TickMemos(person);
        ASSERT_NE(popup, nullptr) << person.DescribeWindows();
        HWND hPopup = popup->GetSafeHwnd();
        EXPECT_EQ(popup->RecordCount(), 1);
        person.Shot(hPopup, QStringLiteral("memos-reminder"));
        person.Click(person.Item(hPopup, CPopupMsgBoxDlg::IDC_SECOND_ACTION));
        W* window = WaitMemoWindow(person);
        ASSERT_NE(window, nullptr) << person.DescribeWindows();
        HWND hWindow = window->GetSafeHwnd();
        ASSERT_TRUE(person.WaitFor([&] { return window->GridPage()->IsWindowVisible(); }));
        std::vector<std::string> listed;
        person.OnGui([&] {
            for (const CAcctiveNoteInfo& note : window->GridPage()->Notes())
                listed.push_back(Utf8(note.ActiveContent));
        });
        EXPECT_EQ(listed, std::vector<std::string>{"开门前检查冷柜"});
        person.Click(person.Item(hWindow, W::IDC_CLOSE_BOX));
        ASSERT_TRUE(person.WaitGone(hWindow));
        const CTime tomorrow = now + CTimeSpan(1, 0, 0, 0);
        const std::vector<std::string> rows = StoredMemos(person);
        int read = 0, next = 0;
        for (const std::string& row : rows) {
            if (row.find("|" + dueNow + "|开门前检查冷柜|1|0|1|1|0|1|") != std::string::npos)
                ++read;
            if (row.find("|" + Utf8(tomorrow.Format(u"%Y-%m-%d %H:%M")) + "|开门前检查冷柜|1|0|1|0|0|0|") != std::string::npos)
                ++next;
        }
        EXPECT_EQ(read, 1);
        EXPECT_EQ(next, 1) << "a new unread memo at the same time tomorrow";

        // Two due memos: 查看全部 lists them with the day's other unread memos and reads only the due ones.
        AddMemo(person, dueNow, "收快递", 0);
        AddMemo(person, dueNow, "给王芳回电话", 0);
        popup = TickMemos(person);
        ASSERT_NE(popup, nullptr);
        hPopup = popup->GetSafeHwnd();
        EXPECT_EQ(popup->RecordCount(), 2);
        person.Click(person.Item(hPopup, CPopupMsgBoxDlg::IDC_SECOND_ACTION));
        window = WaitMemoWindow(person);
        ASSERT_NE(window, nullptr);
        hWindow = window->GetSafeHwnd();
        ASSERT_TRUE(person.WaitFor([&] { return window->GridPage()->IsWindowVisible(); }));
        listed.clear();
        person.OnGui([&] {
            for (const CAcctiveNoteInfo& note : window->GridPage()->Notes())
                listed.push_back(Utf8(note.ActiveContent));
        });
        EXPECT_NE(std::find(listed.begin(), listed.end(), "收快递"), listed.end());
        EXPECT_NE(std::find(listed.begin(), listed.end(), "给王芳回电话"), listed.end());
        EXPECT_NE(std::find(listed.begin(), listed.end(), "给供货商回电话，确认明天的送货"), listed.end())
            << "the day's later memo, not due yet, is listed too";
        person.Shot(hWindow, QStringLiteral("memos-due-list"));
        person.Click(person.Item(hWindow, W::IDC_CLOSE_BOX));
        ASSERT_TRUE(person.WaitGone(hWindow));
        EXPECT_NE(StoredMemo(person, "收快递").find("|收快递|1|0|0|1|0|1|"), std::string::npos) << StoredMemo(person, "收快递");
        EXPECT_NE(StoredMemo(person, "给王芳回电话").find("|给王芳回电话|1|0|0|1|0|1|"), std::string::npos);
        EXPECT_NE(StoredMemo(person, "给供货商回电话，确认明天的送货").find("|1|10|1|0|0|0|"), std::string::npos)
            << "the later memo stays unread";

        // With the menu's window open the answers open nothing.
        W* menuWindow = OpenMemos(person);
        ASSERT_NE(menuWindow, nullptr);
        AddMemo(person, dueNow, "关店前锁门", 0);
        popup = TickMemos(person);
        ASSERT_NE(popup, nullptr);
        hPopup = popup->GetSafeHwnd();
        person.Click(person.Item(hPopup, CPopupMsgBoxDlg::IDC_SECOND_ACTION));
        ASSERT_TRUE(person.WaitGone(hPopup));
        // The answer is posted: once the window's queue is through, nothing more has opened.
        person.OnGui([] { QCoreApplication::processEvents(); });
        person.OnGui([] { QCoreApplication::processEvents(); });
        EXPECT_EQ(MemoWindow(), menuWindow);
        EXPECT_NE(StoredMemo(person, "关店前锁门").find("|关店前锁门|1|0|0|0|0|0|"), std::string::npos) << "still unread";
        person.Click(person.Item(menuWindow->GetSafeHwnd(), W::IDC_CLOSE_BOX));
        EXPECT_TRUE(person.WaitGone(menuWindow->GetSafeHwnd()));
        EXPECT_TRUE(person.ExitByCloseButton(person.WaitWindow(kMainTitle)));
    });
}

} // namespace
} // namespace oxa::scenario
