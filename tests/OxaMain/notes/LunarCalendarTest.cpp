// The date popup's lunar month control and the popup itself: the lunar texts of
// the cells at the ends of the table and at its leap months, where the days of a
// month stand, the clicks on a day, an empty cell and a weekday name, the 50 ms
// gate of the pointer's moves, the month steps, the chosen date written into the
// anchor and F1 with and without the home page's address.
#include "MemoRig.h"

#include "notes/Calendar.h"
#include "notes/CalendarDlg.h"
#include "notes/NoteRules.h"

#include "client/LocalService.h"

#include <platform/Process.h>
#include <platform/Profile.h>

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// Checks the text through the plain rule, with no window. A day that begins a lunar month shows
// the month's name, any other day the name of the day, and a date outside the table an empty text.
TEST(LunarMonthCalendar, TheCellsLunarTextsAtTheTablesEndsAndItsLeapMonths)
{
    struct Case {
        int y, m, d;
        const char* text;
    };
    // 1921-02-07 and 1921-02-08 lie on either side of the table's start. 2020-05-23 opens the leap
    // fourth month, so its name carries 闰, and 2020-06-21 opens the fifth. 2021-02-11 is the
    // thirtieth of the old year's last month, one day before 正月.
    const Case cases[] = {
        {1921, 2, 7, ""},       {1921, 2, 8, "正月"},  {2020, 5, 23, "闰四月"}, {2020, 6, 21, "五月"},
        {1949, 10, 1, "初十"},  {2000, 2, 5, "正月"},  {2021, 2, 11, "三十"},   {2021, 2, 12, "正月"},
        {2101, 1, 29, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(notes::LunarCellText(c.y, c.m, c.d)), c.text) << c.y << "-" << c.m << "-" << c.d;
    // Together with the empty text expected for 2101-01-29 this pins the upper end to a single
    // day.
    EXPECT_FALSE(notes::LunarCellText(2101, 1, 28).IsEmpty()) << "the table's last day";
}

TEST(LunarMonthCalendar, MonthLengthsAndWhereTheDaysStand)
{
    // 2100 divides by 100 but not by 400, so its February has 28 days; 2000 divides by 400 and has
    // 29.
    EXPECT_EQ(notes::MonthDays(2100, 2), 28);
    EXPECT_EQ(notes::MonthDays(2000, 2), 29);
    EXPECT_EQ(notes::MonthDays(2023, 2), 28);
    EXPECT_EQ(notes::MonthDays(2024, 2), 29);
    EXPECT_EQ(notes::MonthDays(2024, 4), 30);
    // January 2022 starts on a Saturday: its 30th and 31st take the first row's first cells.
    const int first = notes::FirstWeekday(2022, 1);
    // Weekdays count from 0 for Sunday, so Saturday is 6 and the number doubles as the column of
    // day 1.
    EXPECT_EQ(first, 6);
    EXPECT_EQ(notes::DayPlace(1, first).nCol, 6);
    EXPECT_EQ(notes::DayPlace(30, first).nCol, 0);
    // Rows count from 1. Day 30 has the cell index 29 + 6 = 35, which is column 0 of a sixth row;
    // the table has five, so it folds back to row 1.
    EXPECT_EQ(notes::DayPlace(30, first).nRow, 1);
    EXPECT_EQ(notes::DayPlace(31, first).nCol, 1);
    // DayAt is the inverse of DayPlace: it takes column, row, first weekday and month length. A
    // change to the folding has to be made in both, or a click would land on another day than the
    // one drawn.
    EXPECT_EQ(notes::DayAt(0, 1, first, 31), 30);
    EXPECT_EQ(notes::DayAt(1, 1, first, 31), 31);
    EXPECT_EQ(notes::DayAt(2, 1, first, 31), 0) << "an empty cell";
    // Day 23 has the index 22 + 6 = 28, so it is column 0 of the fifth row and needs no folding.
    EXPECT_EQ(notes::DayAt(0, 5, first, 31), 23);
    // February 2022 starts on a Tuesday, so the cell that was empty in January holds day 1 here.
    EXPECT_EQ(notes::DayAt(2, 1, notes::FirstWeekday(2022, 2), 28), 1);
}

// The popup under an anchor of the test's own, made and placed.
struct PopupRig {
    PopupRig()
    {
        // The order matters: the anchor and the popup are created under the owner, and ShowBelow
        // places the popup by the anchor's window, so both must exist before it is called.
        owner.CreateEx(0, u"#32770", u"owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 700, 500), nullptr, 0);
        anchor.Create(u"", WS_CHILD | WS_VISIBLE, CRect(300, 20, 420, 45), &owner, 2282);
        popup.Create(CCalendarDlg::IDD, &owner);
        popup.ShowBelow(&anchor);
        Settle();
    }
    ~PopupRig()
    {
        // The popup goes before the window it was created under. The anchor needs no call of its
        // own, being a child of the owner.
        popup.DestroyWindow();
        owner.DestroyWindow();
    }
    CCalendar& Calendar() { return popup.Calendar(); }
    // The point is in the calendar's own client coordinates, as DayRect gives them. Both messages
    // are sent, not posted, so the click has been handled when this returns and a test can check
    // its effect at once.
    void ClickAt(CPoint at)
    {
        Calendar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        Calendar().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }
    CWnd owner;
    CStatic anchor;
    CCalendarDlg popup;
};

// Builds the expected text with the same rule the editor's date button uses, for example
// 2013年05月07日 for 7 May 2013.
std::string Today()
{
    const CTime now = CTime::GetCurrentTime();
    return Utf8(notes::DateButtonText(now.GetYear(), now.GetMonth(), now.GetDay()));
}

TEST(LunarMonthCalendar, TheDaysOfASixthWeekAreClickedInTheFirstRowAndAnEmptyCellIsNoDay)
{
    PopupRig rig;
    rig.Calendar().SetTime(COleDateTime(2022, 1, 15, 0, 0, 0));
    // The rectangles depend on the month shown, so they are taken after SetTime.
    const CRect thirty = rig.Calendar().DayRect(30);
    const CRect thirtyOne = rig.Calendar().DayRect(31);
    // The top of the first row is the lower edge of the weekday names, which proves that day 30
    // was folded up.
    EXPECT_EQ(thirty.top, CCalendar::kHeaderHeight);
    EXPECT_LT(thirty.left, thirtyOne.left);
    EXPECT_EQ(rig.Calendar().GetSelectDay(thirtyOne.CenterPoint().x, thirtyOne.CenterPoint().y), 31);
    rig.ClickAt(thirtyOne.CenterPoint());
    EXPECT_EQ(TextOf(rig.anchor.m_hWnd), "2022年01月31日");
    EXPECT_EQ(rig.Calendar().m_stClicked.wDay, 31);
    // 2022-01-31 is the day before the lunar new year, so its lunar month still belongs to the old
    // year.
    EXPECT_EQ(rig.Calendar().m_stClickedLunar.wMonth, 12) << "lunar 2021's twelfth month";
    EXPECT_FALSE(rig.popup.IsWindowVisible());

    // The third cell of the first row holds no day: today is written.
    rig.popup.ShowBelow(&rig.anchor);
    // January is set again after the popup is reopened, because the empty cell below is worked out
    // from January's rectangles.
    rig.Calendar().SetTime(COleDateTime(2022, 1, 15, 0, 0, 0));
    // No day can be asked for this cell's rectangle, so day 31's is moved right by its own width,
    // to column 2.
    const CRect empty(thirtyOne.right, thirtyOne.top, thirtyOne.right + thirtyOne.Width(), thirtyOne.bottom);
    EXPECT_EQ(rig.Calendar().GetSelectDay(empty.CenterPoint().x, empty.CenterPoint().y), 0);
    rig.ClickAt(empty.CenterPoint());
    EXPECT_EQ(TextOf(rig.anchor.m_hWnd), Today());
    EXPECT_FALSE(rig.popup.IsWindowVisible());
}

TEST(LunarMonthCalendar, AWeekdayNameTakesNoClickAndTheMovesPassAGateOf50ms)
{
    PopupRig rig;
    rig.Calendar().SetTime(COleDateTime(2013, 5, 1, 0, 0, 0));
    ::SetWindowTextW(rig.anchor.m_hWnd, u"unchanged");
    rig.ClickAt(CPoint(10, 10));
    EXPECT_EQ(TextOf(rig.anchor.m_hWnd), "unchanged");
    EXPECT_TRUE(rig.popup.IsWindowVisible());

    const CRect seventh = rig.Calendar().DayRect(7);
    const CRect eighth = rig.Calendar().DayRect(8);
    // The gate has to be open before the first move, or that move would be dropped and the check
    // for day 7 would fail.
    ASSERT_TRUE(WaitFor([&] { return rig.Calendar().HoverReady() == 1; }));
    rig.Calendar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(seventh.CenterPoint().x, seventh.CenterPoint().y));
    EXPECT_EQ(rig.Calendar().SelectedDay(), 7);
    // The accepted move closes the gate behind it.
    EXPECT_EQ(rig.Calendar().HoverReady(), 0);
    // A move before the gate opens again changes nothing.
    rig.Calendar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(eighth.CenterPoint().x, eighth.CenterPoint().y));
    EXPECT_EQ(rig.Calendar().SelectedDay(), 7);
    ASSERT_TRUE(WaitFor([&] { return rig.Calendar().HoverReady() == 1; }));
    rig.Calendar().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(eighth.CenterPoint().x, eighth.CenterPoint().y));
    EXPECT_EQ(rig.Calendar().SelectedDay(), 8);
}

TEST(CalendarPopup, OpensOnTodaysMonthUnderItsAnchorAndWritesAClickedDay)
{
    PopupRig rig;
    const CTime now = CTime::GetCurrentTime();
    CString caption;
    caption.Format(u"%d年%02d月", now.GetYear(), now.GetMonth());
    CString today;
    // The today button's text ends at the day's number, without the 日 that the anchor's text has.
    today.Format(u"%d年%02d月%02d", now.GetYear(), now.GetMonth(), now.GetDay());
    EXPECT_EQ(TextOf(Item(rig.popup, CCalendarDlg::IDC_CAPTION)), Utf8(caption));
    EXPECT_EQ(TextOf(Item(rig.popup, CCalendarDlg::IDC_CAPTION_EDIT)), Utf8(caption));
    EXPECT_EQ(TextOf(Item(rig.popup, CCalendarDlg::IDC_TODAY)), Utf8(today));
    CRect anchor, popup;
    rig.anchor.GetWindowRect(&anchor);
    rig.popup.GetWindowRect(&popup);
    // Both rectangles are in screen coordinates: the right edges line up and the popup's top
    // touches the anchor's bottom.
    EXPECT_EQ(popup.right, anchor.right);
    EXPECT_EQ(popup.top, anchor.bottom);

    // A clicked day of May 2013.
    rig.Calendar().SetTime(COleDateTime(2013, 5, 1, 0, 0, 0));
    rig.ClickAt(rig.Calendar().DayRect(7).CenterPoint());
    EXPECT_EQ(TextOf(rig.anchor.m_hWnd), "2013年05月07日");
    EXPECT_FALSE(rig.popup.IsWindowVisible());

    // The caption changes nothing; the today button writes today.
    rig.popup.ShowBelow(&rig.anchor);
    Click(rig.popup, CCalendarDlg::IDC_CAPTION);
    EXPECT_TRUE(rig.popup.IsWindowVisible());
    EXPECT_EQ(TextOf(rig.anchor.m_hWnd), "2013年05月07日");
    Click(rig.popup, CCalendarDlg::IDC_TODAY);
    EXPECT_EQ(TextOf(rig.anchor.m_hWnd), Today());
    EXPECT_FALSE(rig.popup.IsWindowVisible());
}

TEST(CalendarPopup, PreviousAndNextMoveOneCalendarMonthKeepingAValidDay)
{
    struct Case {
        COleDateTime from;
        int delta;
        const char* to;
    };
    const Case cases[] = {
        {COleDateTime(2023, 1, 31, 9, 0, 0), 1, "2023-02-28"}, {COleDateTime(2024, 1, 31, 9, 0, 0), 1, "2024-02-29"},
        {COleDateTime(2023, 3, 1, 9, 0, 0), -1, "2023-02-01"}, {COleDateTime(2023, 1, 1, 9, 0, 0), -1, "2022-12-01"},
        {COleDateTime(2023, 12, 31, 9, 0, 0), 1, "2024-01-31"},
    };
    for (const Case& c : cases) {
        // StepMonth finds the target month and InMonth cuts the day to its length: 31 January 2023
        // plus one month gives February with 28 days, hence the 28th. A step over the year's end
        // changes the year too.
        const notes::YearMonth to = notes::StepMonth(c.from.GetYear(), c.from.GetMonth(), c.delta);
        EXPECT_EQ(Utf8(notes::InMonth(c.from, to.nYear, to.nMonth).Format(u"%Y-%m-%d")), c.to);
    }
    PopupRig rig;
    const CTime now = CTime::GetCurrentTime();
    const notes::YearMonth next = notes::StepMonth(now.GetYear(), now.GetMonth(), 1);
    Click(rig.popup, CCalendarDlg::IDC_NEXT);
    CString caption;
    caption.Format(u"%d年%02d月", next.nYear, next.nMonth);
    EXPECT_EQ(TextOf(Item(rig.popup, CCalendarDlg::IDC_CAPTION)), Utf8(caption));
    EXPECT_EQ(rig.Calendar().ShownDate().GetMonth(), next.nMonth);
    // The popup stands on the next month by now, so one click returns to the current month and the
    // second reaches the one before.
    Click(rig.popup, CCalendarDlg::IDC_PREV);
    Click(rig.popup, CCalendarDlg::IDC_PREV);
    const notes::YearMonth previous = notes::StepMonth(now.GetYear(), now.GetMonth(), -1);
    caption.Format(u"%d年%02d月", previous.nYear, previous.nMonth);
    EXPECT_EQ(TextOf(Item(rig.popup, CCalendarDlg::IDC_CAPTION)), Utf8(caption));
}

TEST(CalendarPopup, F1OpensTheHomePageOnlyWhenItIsAWebAddress)
{
    MemoRig program; // a program folder of the test's own: its settings file is written
    PopupRig rig;
    std::vector<CString> opened;
    // The hook takes the place of the real opening and records each path it is given.
    platform::SetShellOpenHook([&](const CString& path) {
        opened.push_back(path);
        return true;
    });
    const CString settings = g_strWorkPath + u"\\SysCfg\\SysSetting.ini";
    // Each value is written while the popup is already open, and the last one is still obeyed, so
    // the address is read when F1 arrives and not kept from the opening.
    for (const char16_t* value : {u"", u"file:///etc/passwd", u"https://home.example.com/"}) {
        ::WritePrivateProfileStringW(u"OnlineServices", u"HomePageAddress", value, settings);
        rig.popup.SendMessage(WM_HELP, 0, 0);
    }
    ::WritePrivateProfileStringW(u"OnlineServices", u"HomePageAddress", u"", settings);
    // The hook holds a reference to the local list, so it is removed before the test returns.
    platform::SetShellOpenHook({});
    EXPECT_EQ(opened, std::vector<CString>{u"https://home.example.com/"});
}

} // namespace
} // namespace oxa::test
