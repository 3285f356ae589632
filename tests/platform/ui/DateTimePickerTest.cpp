// The "SysDateTimePick32" class and CDateTimeCtrl: the value set and read in
// each time type, refused values, the range, the shown format, and the change
// notification, which comes for the user's changes only.
#include "CoreTestSupport.h"

#include <platform/afxwin.h>

#include <QCalendarWidget>
#include <QDateTimeEdit>

using namespace coretest;

namespace {

// Checks a date picker from three sides: through window messages, through the Qt field inside it,
// and through the MFC wrapper and data exchange. Each test creates a picker under a probe parent
// that logs WM_NOTIFY, sets a value, acts on it and reads the value back. Programmatic changes
// must leave the change log empty, while keys and calendar picks must add one entry. As
// notifications may arrive through the event loop, tests pump events before looking at the log.
constexpr int kPickerId = 2113;

// Values are stored without any range check, so that tests can build impossible dates such as 30
// February or hour 24.
SYSTEMTIME Day(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME st;
    st.wYear = static_cast<WORD>(year);
    st.wMonth = static_cast<WORD>(month);
    st.wDay = static_cast<WORD>(day);
    st.wHour = static_cast<WORD>(hour);
    st.wMinute = static_cast<WORD>(minute);
    st.wSecond = static_cast<WORD>(second);
    return st;
}

class DatePicker : public WindowTest {
  protected:
    // Each call makes its own parent, so pickers in one test can share an id. The member parent
    // then names the newest one, while codes and changes collect from all of them.
    HWND MakePicker(DWORD style = 0)
    {
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
            if (msg == WM_NOTIFY) {
                // NMHDR is the first member of the larger notification structure, so the code can
                // be read before the pointer is taken as NMDATETIMECHANGE. That structure is
                // copied, since the pointer is only good during the message.
                const auto* header = reinterpret_cast<const NMHDR*>(lp);
                codes.push_back(header->code);
                if (header->code == DTN_DATETIMECHANGE) {
                    const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lp);
                    changes.push_back(*change);
                    EXPECT_EQ(wp, static_cast<WPARAM>(kPickerId));
                }
            }
            return false;
        };
        parent = MakeTop(&probe, 300, 120);
        return MakeControl(DATETIMEPICK_CLASSW, u"", style | WS_TABSTOP, 10, 10, 120, 22, parent, kPickerId);
    }
    // Answers null when the window has no widget or the widget holds no date field, so callers
    // assert on it before use.
    static QDateTimeEdit* Field(HWND picker)
    {
        QWidget* host = platform::ui::WidgetOfWindow(picker);
        return host ? host->findChild<QDateTimeEdit*>() : nullptr;
    }
    HWND parent = nullptr;
    std::vector<int> codes;
    std::vector<NMDATETIMECHANGE> changes;
};

} // namespace

TEST_F(DatePicker, SetTimeIsReadBackAndNeverNotifies)
{
    HWND picker = MakePicker();
    ASSERT_NE(picker, nullptr);
    const SYSTEMTIME set = Day(2024, 3, 15, 13, 5, 9);
    EXPECT_TRUE(DateTime_SetSystemtime(picker, GDT_VALID, &set));
    SYSTEMTIME got;
    EXPECT_EQ(DateTime_GetSystemtime(picker, &got), GDT_VALID);
    EXPECT_EQ(got.wYear, 2024);
    EXPECT_EQ(got.wMonth, 3);
    EXPECT_EQ(got.wDay, 15);
    EXPECT_EQ(got.wHour, 13);
    EXPECT_EQ(got.wMinute, 5);
    EXPECT_EQ(got.wSecond, 9);
    // Day() does not fill in the weekday; the picker has to work it out from the date. Sunday
    // counts as 0, which makes Friday 5.
    EXPECT_EQ(got.wDayOfWeek, 5) << "a Friday";
    // Gives a queued notification the chance to arrive; without this the empty log would prove
    // less.
    Pump();
    EXPECT_TRUE(changes.empty());
    ASSERT_NE(Field(picker), nullptr);
    // Only the date is shown in this style, although the time set with it is kept and was read
    // back above.
    EXPECT_EQ(Field(picker)->text().toStdString(), "2024-03-15");
}

TEST_F(DatePicker, RefusedValuesLeaveTheValueAlone)
{
    HWND picker = MakePicker();
    const SYSTEMTIME start = Day(2024, 1, 10);
    ASSERT_TRUE(DateTime_SetSystemtime(picker, GDT_VALID, &start));
    struct Case {
        const char* name;
        DWORD flag;
        SYSTEMTIME st;
    };
    // Each row breaks one rule: 2023 is no leap year and has no 29 February either, months end at
    // 12, hours at 23, and the earliest year is 1601. The last row has a good date, but its flag
    // asks for an empty picker, which needs DTS_SHOWNONE.
    const Case cases[] = {
        {"30 February", GDT_VALID, Day(2023, 2, 30)},
        {"month 13", GDT_VALID, Day(2024, 13, 1)},
        {"hour 24", GDT_VALID, Day(2024, 5, 1, 24)},
        {"before 1601", GDT_VALID, Day(1600, 12, 31)},
        {"no date without DTS_SHOWNONE", GDT_NONE, Day(2024, 5, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(DateTime_SetSystemtime(picker, c.flag, &c.st));
        SYSTEMTIME got;
        EXPECT_EQ(DateTime_GetSystemtime(picker, &got), GDT_VALID);
        EXPECT_EQ(got.wYear, 2024);
        EXPECT_EQ(got.wMonth, 1);
        EXPECT_EQ(got.wDay, 10);
    }
    EXPECT_FALSE(DateTime_SetSystemtime(picker, GDT_VALID, nullptr));
    EXPECT_EQ(DateTime_GetSystemtime(picker, nullptr), GDT_ERROR);
}

TEST_F(DatePicker, ShowNoneHoldsNoDate)
{
    HWND picker = MakePicker(DTS_SHOWNONE);
    EXPECT_TRUE(DateTime_SetSystemtime(picker, GDT_NONE, nullptr));
    // The 1999 date is a marker: with no date held, the call must report GDT_NONE and write
    // nothing into the structure.
    SYSTEMTIME got = Day(1999, 1, 1);
    EXPECT_EQ(DateTime_GetSystemtime(picker, &got), GDT_NONE);
    EXPECT_EQ(got.wYear, 1999) << "left alone";
}

TEST_F(DatePicker, TheRangeHoldsTheValue)
{
    HWND picker = MakePicker();
    SYSTEMTIME range[2] = {Day(2024, 1, 1), Day(2024, 12, 31, 23, 59, 59)};
    ASSERT_TRUE(SendMessageW(picker, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range)));
    const SYSTEMTIME late = Day(2025, 6, 1);
    // A date beyond the range is accepted and moved to the nearest bound, unlike an impossible
    // date, which is refused: 1 June 2025 becomes 31 December 2024.
    ASSERT_TRUE(DateTime_SetSystemtime(picker, GDT_VALID, &late));
    SYSTEMTIME got;
    DateTime_GetSystemtime(picker, &got);
    EXPECT_EQ(got.wYear, 2024);
    EXPECT_EQ(got.wMonth, 12);
    EXPECT_EQ(got.wDay, 31);
    SYSTEMTIME back[2];
    // The answer tells which bounds are set, here both, and the array receives the minimum first
    // and the maximum second.
    EXPECT_EQ(SendMessageW(picker, DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(back)),
              static_cast<LRESULT>(GDTR_MIN | GDTR_MAX));
    EXPECT_EQ(back[0].wYear, 2024);
    EXPECT_EQ(back[1].wMonth, 12);
}

TEST_F(DatePicker, TheFormatFollowsTheStyle)
{
    struct Case {
        DWORD style;
        const char* shown;
    };
    const Case cases[] = {
        {DTS_SHORTDATEFORMAT, "2024-03-05"}, {DTS_LONGDATEFORMAT, "2024年3月5日"}, {DTS_TIMEFORMAT, "08:07:06"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        HWND picker = MakePicker(c.style);
        const SYSTEMTIME st = Day(2024, 3, 5, 8, 7, 6);
        DateTime_SetSystemtime(picker, GDT_VALID, &st);
        ASSERT_NE(Field(picker), nullptr);
        EXPECT_EQ(Field(picker)->text().toStdString(), c.shown);
        // The window text is what it shows (a print reads the date from it).
        char16_t text[32] = {};
        // The length counts UTF-16 units, not bytes: the long form of 5 March 2024 has 9 units but
        // 15 bytes in UTF-8, so the expected text is converted before it is measured.
        EXPECT_EQ(GetWindowTextLengthW(picker), static_cast<int>(QString::fromUtf8(c.shown).size()));
        GetWindowTextW(picker, text, 32);
        EXPECT_EQ(QString::fromUtf16(text).toStdString(), c.shown);
    }
    HWND none = MakePicker(DTS_SHOWNONE);
    DateTime_SetSystemtime(none, GDT_NONE, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(none), 0) << "no date, no text";
}

TEST_F(DatePicker, AKeyThatChangesTheDateNotifiesTheParentOnce)
{
    HWND picker = MakePicker();
    const SYSTEMTIME st = Day(2024, 3, 15);
    DateTime_SetSystemtime(picker, GDT_VALID, &st);
    SetFocus(picker);
    Pump();
    // Taking the focus is reported too, under its own code. It lands in codes but not in changes,
    // so the count below covers the key alone.
    EXPECT_NE(std::find(codes.begin(), codes.end(), NM_SETFOCUS), codes.end());
    Type(picker, Qt::Key_Up); // the year, the first part
    // Waits for the notification and keeps front() from being called on an empty vector.
    ASSERT_TRUE(RunUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(changes.size(), 1u);
    const NMDATETIMECHANGE& change = changes.front();
    EXPECT_EQ(change.nmhdr.hwndFrom, picker);
    EXPECT_EQ(change.nmhdr.idFrom, static_cast<UINT_PTR>(kPickerId));
    EXPECT_EQ(change.dwFlags, GDT_VALID);
    SYSTEMTIME got;
    DateTime_GetSystemtime(picker, &got);
    // The notification must carry the value the picker already holds: Up turns 2024 into 2025 and
    // leaves 15 March as it was.
    EXPECT_EQ(change.st.wYear, got.wYear);
    EXPECT_EQ(got.wYear, 2025);
    EXPECT_EQ(got.wMonth, 3);
    EXPECT_EQ(got.wDay, 15);
}

TEST_F(DatePicker, ADayPickedInTheCalendarNotifies)
{
    HWND picker = MakePicker();
    const SYSTEMTIME st = Day(2024, 3, 15, 9, 30, 0);
    DateTime_SetSystemtime(picker, GDT_VALID, &st);
    QDateTimeEdit* field = Field(picker);
    ASSERT_NE(field, nullptr);
    // Qt hands out a calendar widget only while the calendar popup is switched on, so this is
    // checked first.
    ASSERT_TRUE(field->calendarPopup());
    QCalendarWidget* calendar = field->calendarWidget();
    ASSERT_NE(calendar, nullptr);
    // Emitting the signal stands for the user's click on a day, without opening the popup.
    emit calendar->clicked(QDate(2024, 1, 10));
    ASSERT_TRUE(RunUntil([&] { return !changes.empty(); }));
    EXPECT_EQ(changes.size(), 1u);
    SYSTEMTIME got;
    DateTime_GetSystemtime(picker, &got);
    EXPECT_EQ(got.wMonth, 1);
    EXPECT_EQ(got.wDay, 10);
    EXPECT_EQ(got.wHour, 9) << "the time of day stays";
    EXPECT_EQ(changes.front().st.wDay, 10);
}

TEST_F(DatePicker, ASubclassThatSwallowsTheKeyKeepsTheDate)
{
    HWND picker = MakePicker();
    const SYSTEMTIME st = Day(2024, 3, 15);
    DateTime_SetSystemtime(picker, GDT_VALID, &st);
    SetFocus(picker);
    // A lambda turned into a plain function pointer cannot capture, so the earlier procedure is
    // kept in a static variable.
    static WNDPROC previous = nullptr;
    previous = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        picker, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
            // The same Up key moves the year to 2025 in a picker without this subclass. Here it
            // has to stay at 2024, which requires the key to pass through the window procedure
            // before the Qt field acts on it.
            if (m == WM_KEYDOWN)
                return 0;
            return CallWindowProcW(previous, h, m, w, l);
        })));
    Type(picker, Qt::Key_Up);
    Pump();
    EXPECT_TRUE(changes.empty());
    SYSTEMTIME got;
    DateTime_GetSystemtime(picker, &got);
    EXPECT_EQ(got.wYear, 2024);
}

TEST_F(DatePicker, TheMfcWrapperTakesEachTimeType)
{
    HWND hwnd = MakePicker();
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.SubclassWindow(hwnd));

    EXPECT_TRUE(picker.SetTime(CTime(2024, 1, 10, 9, 30, 0)));
    CTime time;
    // The CTime overload answers a GDT code, whereas the COleDateTime overload further down
    // answers true or false.
    EXPECT_EQ(picker.GetTime(time), GDT_VALID);
    EXPECT_EQ(time.GetYear(), 2024);
    EXPECT_EQ(time.GetMonth(), 1);
    EXPECT_EQ(time.GetDay(), 10);
    EXPECT_EQ(time.GetHour(), 9);

    EXPECT_TRUE(picker.SetTime(COleDateTime(2023, 12, 31, 0, 0, 0)));
    COleDateTime ole;
    EXPECT_TRUE(picker.GetTime(ole));
    EXPECT_EQ(ole.GetYear(), 2023);
    EXPECT_EQ(ole.GetDay(), 31);

    COleDateTime bad(2023, 2, 30, 0, 0, 0);
    EXPECT_FALSE(picker.SetTime(bad)) << "an invalid value is refused";
    // After the refusal the picker still holds 31 December 2023 from the last accepted call.
    EXPECT_EQ(picker.GetTime(time), GDT_VALID);
    EXPECT_EQ(time.GetYear(), 2023);

    // A date before 1970 reads as a CTime before the epoch, which screens test for.
    EXPECT_TRUE(picker.SetTime(COleDateTime(1969, 6, 1, 0, 0, 0)));
    picker.GetTime(time);
    EXPECT_LT(time.GetTime(), 0);
    // The cast selects the CTime pointer overload; a null pointer there asks for no date, which
    // this picker cannot hold.
    EXPECT_FALSE(picker.SetTime(static_cast<const CTime*>(nullptr))) << "no DTS_SHOWNONE";
    // Lets go of the window before the wrapper ends; the fixture destroys it in TearDown.
    picker.UnsubclassWindow();
    Pump();
    EXPECT_TRUE(changes.empty());
}

TEST_F(DatePicker, DataExchangeMovesCTimeBothWays)
{
    HWND hwnd = MakePicker();
    CWnd dialog;
    // The exchange looks the picker up by id among the dialog's children, so the wrapper must be
    // attached to the picker's own parent.
    ASSERT_TRUE(dialog.Attach(parent));
    CTime value(2024, 3, 15, 0, 0, 0);
    {
        // FALSE moves the variable into the control, and TRUE below moves the control into the
        // variable. The picker is set to another date in between, so the second exchange has a
        // difference to show.
        CDataExchange dx(&dialog, FALSE);
        DDX_DateTimeCtrl(&dx, kPickerId, value);
    }
    SYSTEMTIME got;
    DateTime_GetSystemtime(hwnd, &got);
    EXPECT_EQ(got.wDay, 15);
    const SYSTEMTIME other = Day(2024, 1, 10);
    DateTime_SetSystemtime(hwnd, GDT_VALID, &other);
    {
        CDataExchange dx(&dialog, TRUE);
        DDX_DateTimeCtrl(&dx, kPickerId, value);
    }
    EXPECT_EQ(value.GetMonth(), 1);
    EXPECT_EQ(value.GetDay(), 10);
    // The window belongs to the fixture; detaching keeps the CWnd destructor from destroying it.
    dialog.Detach();
}
