// The month calendar: where the days go (Sunday or Monday first, a sixth week
// folded into row 1), the day texts, the hot day's note buttons and what they
// tell the parent, the tooltip, and the painted cells.
#include "ButtonTestSupport.h"

#include <Widgetry/CalendarCtrl.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <vector>

using buttontest::PixelAt;
using buttontest::Pump;
using buttontest::RepaintNow;

namespace {

constexpr int kId = 1460;
// 80-pixel columns and rows under the 25-pixel header.
constexpr int kWidth = 560;
// Seven columns of 80 make the width of 560, and the header with five rows makes 25 + 5 * 80 =
// 425. The cell arithmetic in the tests depends on both.
constexpr int kHeight = 425;

// Both dates are held by value, so a test can read them after the message that pointed to them has
// returned.
struct Note {
    UINT msg;
    SYSTEMTIME date;
    SYSTEMTIME lunar;
};

// Records the calendar's messages in order of arrival. It catches them in WindowProc by range, so
// one test covers the look, add and double click messages alike; the others go on to the base
// class.
class CalendarParent : public CWnd {
  public:
    CalendarParent()
    {
        CreateEx(0, nullptr, u"calendar parent", WS_POPUP | WS_VISIBLE, 50, 50, kWidth + 20, kHeight + 20, nullptr,
                 nullptr);
    }
    std::vector<Note> notes;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message >= WM_CAL_LOOKNOTE && message <= WM_CAL_ADDNOTE) {
            // Both parameters are pointers to SYSTEMTIME, the solar date in wParam and the lunar
            // one in lParam, and are copied while the call lasts.
            notes.push_back({message, *reinterpret_cast<const SYSTEMTIME*>(wParam),
                             *reinterpret_cast<const SYSTEMTIME*>(lParam)});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Puts a calendar on a child window of the recording parent. Flag 1 starts the week on Sunday and
// 0 on Monday; without arguments it shows December 2026 from Sunday.
struct CalendarRig {
    explicit CalendarRig(int year = 2026, int month = 12, int firstDayFlag = 1)
    {
        hwnd = ::CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, kHeight, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        calendar.SubclassWindow(hwnd);
        calendar.SetFirstDayFlag(firstDayFlag);
        calendar.SetTime(COleDateTime(year, month, 9, 10, 30, 0));
    }
    // The release runs in the destructor's body, while the calendar and its parent window still
    // exist; members are destroyed after it.
    ~CalendarRig() { calendar.DoRelease(); }

    CPoint Centre(int day) { return calendar.GetDayRect(day).CenterPoint(); }
    // The point of the view (left) or add (right) half of a day's button strip.
    CPoint StripPoint(int day, bool right)
    {
        const CRect strip = calendar.GetDayButtonStrip(day);
        // The strip is 70 pixels wide, so its halves are 35 each and the offsets 17 and 52 hit
        // their middles.
        return {strip.left + (right ? 52 : 17), strip.CenterPoint().y};
    }
    // One processed move: waits (bounded) for the 50 ms gate to open first.
    void Move(CPoint pt)
    {
        QElapsedTimer clock;
        clock.start();
        // Pumping lets the queued work run that opens the gate again, and the five seconds keep a
        // gate that stays shut from hanging the test.
        while (calendar.MoveGate() == 0 && clock.elapsed() < 5000)
            Pump();
        // A fatal check here leaves only this helper, so the calling test goes on with the failure
        // recorded and without the move.
        ASSERT_EQ(calendar.MoveGate(), 1) << "the move gate never reopened";
        ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
    }
    void Click(CPoint pt) { ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y)); }
    // SendMessageW goes straight to the window procedure and never passes PreTranslateMessage, so
    // the rig calls it by hand with a message that does nothing. A test does this before it reads
    // a tip.
    void MakeTip()
    {
        MSG msg{hwnd, WM_NULL, 0, 0, 0, {}};
        calendar.PreTranslateMessage(&msg);
    }
    CString TipText()
    {
        CString text;
        // The tip's text is asked for under tool id 1 of the calendar window.
        calendar.ToolTip().GetText(text, &calendar, 1);
        return text;
    }
    // The first entry belongs to day 1, so a text for day n stands at index n - 1.
    void SetTexts(int year, int month, const std::vector<CString>& texts)
    {
        CStringArray array;
        for (const CString& text : texts)
            array.Add(text);
        calendar.SetTime(COleDateTime(year, month, 1, 0, 0, 0), array);
    }

    CalendarParent parent;
    CCalendarCtrl calendar;
    HWND hwnd = nullptr;
};

// Columns count from 0 and rows from 1, with row 1 directly below the header.
struct Placement {
    const char* name;
    int year;
    int month;
    int firstDayFlag;
    std::vector<std::array<int, 3>> cells; // day, column, row
    std::vector<std::array<int, 2>> empty; // column, row of cells without a day
};

TEST(CalendarCtrl, DaysArePlacedInFiveWeekRowsAndFoundAgain)
{
    // October 2022 starts on a Saturday, column 6. Day 29 then has the index 6 + 28 = 34, the last
    // cell of row 5. Day 30 would open a sixth row and goes to column 0 of row 1 instead, with day
    // 31 beside it.
    const Placement cases[] = {
        {"31 days from Saturday", 2022, 10, 1, {{1, 6, 1}, {2, 0, 2}, {29, 6, 5}, {30, 0, 1}, {31, 1, 1}}, {{2, 1}, {5, 1}}},
        {"31 days from Friday", 2021, 10, 1, {{1, 5, 1}, {30, 6, 5}, {31, 0, 1}}, {{1, 1}, {4, 1}}},
        {"February from Sunday", 2015, 2, 1, {{1, 0, 1}, {28, 6, 4}}, {{0, 5}, {3, 5}, {6, 5}}},
        {"Monday first, from Tuesday", 2026, 12, 0, {{1, 1, 1}, {6, 6, 1}, {7, 0, 2}, {31, 3, 5}}, {{0, 1}, {4, 5}}},
        {"Monday first, from Sunday", 2026, 11, 0, {{1, 6, 1}, {2, 0, 2}, {29, 6, 5}, {30, 0, 1}}, {{1, 1}, {5, 1}}},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarRig rig(c.year, c.month, c.firstDayFlag);
        CRect client;
        rig.calendar.GetClientRect(&client);
        for (const auto& [day, col, row] : c.cells) {
            // The middle of a cell: column 6 in row 5 gives (520, 385). The point is checked in
            // both directions, from place to day and from day to rectangle.
            const CPoint inCell(col * 80 + 40, 25 + (row - 1) * 80 + 40);
            EXPECT_EQ(rig.calendar.GetSelectDay(inCell), day) << "column " << col << " row " << row;
            EXPECT_TRUE(rig.calendar.GetDayRect(day).PtInRect(inCell)) << "day " << day;
        }
        for (const auto& [col, row] : c.empty)
            EXPECT_EQ(rig.calendar.GetSelectDay(CPoint(col * 80 + 40, 25 + (row - 1) * 80 + 40)), 0)
                << "column " << col << " row " << row;
        // Every day of the month is found where it is drawn.
        for (int day = 1; day <= 31; ++day) {
            const CRect rect = rig.calendar.GetDayRect(day);
            // The loop runs to 31 for every month, so days the month does not have come back with
            // an empty rectangle and are passed over.
            if (rect.IsRectEmpty())
                continue;
            EXPECT_EQ(rig.calendar.GetSelectDay(rect.CenterPoint()), day);
        }
        // 0 stands for no day, both for the header and for points beyond the window.
        EXPECT_EQ(rig.calendar.GetSelectDay(CPoint(40, 12)), 0) << "the header";
        EXPECT_EQ(rig.calendar.GetSelectDay(CPoint(kWidth + 5, 100)), 0) << "outside";
        EXPECT_EQ(rig.calendar.GetSelectDay(CPoint(100, -3)), 0) << "outside";
    }
}

TEST(CalendarCtrl, DayTextsFollowTheArrayRules)
{
    // Two more texts than a month can use, so the last case can see that day 32 stays empty.
    std::vector<CString> many;
    for (int i = 0; i < 33; ++i)
        many.push_back(CString(QString("备忘%1").arg(i + 1).toStdU16String().c_str()));
    struct Case {
        const char* name;
        std::vector<CString> before;
        std::vector<CString> after;
        std::vector<std::pair<int, CString>> expected; // day, text
    };
    // An empty array and a short one differ: the first leaves all texts as they were, though the
    // month changes, while the second replaces the whole set and empties the days it does not
    // reach.
    const Case cases[] = {
        {"an empty array keeps the texts", {u"盘点", u"", u"会员日"}, {}, {{1, u"盘点"}, {2, u""}, {3, u"会员日"}}},
        {"a shorter array clears the old texts", {u"盘点", u"进货", u"会员日"}, {u"新品"}, {{1, u"新品"}, {2, u""}, {3, u""}}},
        {"only 31 entries are taken", {}, many, {{1, u"备忘1"}, {31, u"备忘31"}, {32, u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarRig rig;
        if (!c.before.empty())
            rig.SetTexts(2026, 12, c.before);
        rig.SetTexts(2026, 11, c.after);
        EXPECT_EQ(rig.calendar.GetShownMonth().GetMonth(), 11);
        for (const auto& [day, text] : c.expected)
            EXPECT_EQ(rig.calendar.GetDayText(day), text) << "day " << day;
    }
}

TEST(CalendarCtrl, ALongTextIsCutInItsCellAndWholeInTheTooltip)
{
    EXPECT_EQ(CCalendarCtrl::CellNote(u"进货可乐五箱整"), CString(u"进货可乐五箱整"));
    // This text has eight characters, counting the spaces. Seven are kept and three dots follow,
    // while the seven characters of the line above stay whole.
    EXPECT_EQ(CCalendarCtrl::CellNote(u"进货 可乐 5箱"), CString(u"进货 可乐 5..."));
    EXPECT_EQ(CCalendarCtrl::CellNote(u""), CString(u""));

    CalendarRig rig;
    rig.SetTexts(2026, 12, {u"", u"", u"进货 可乐 5箱"});
    // The tip has to be made before the first move, since the checks below read its text.
    rig.MakeTip();
    rig.Move(rig.Centre(3));
    EXPECT_EQ(rig.calendar.GetCurIndex(), 3);
    EXPECT_EQ(rig.TipText(), CString(u"进货 可乐 5箱"));
    EXPECT_EQ(rig.calendar.ToolTip().GetMaxTipWidth(), 400);

    // The header names the month changes; a day without text shows none.
    const std::pair<int, CString> header[] = {
        {0, u"单击: 减小月份"}, {3, u"单击: 切换到当前日期"}, {6, u"单击: 增加月份"}, {2, u""}};
    // Columns 0, 3 and 6 of the header carry a hint. Column 2 has none, which also shows that the
    // text of the column before it does not linger.
    for (const auto& [col, text] : header) {
        rig.Move(CPoint(col * 80 + 40, 12));
        EXPECT_EQ(rig.TipText(), text) << "column " << col;
    }
    rig.Move(rig.Centre(4));
    EXPECT_EQ(rig.TipText(), CString(u""));
}

// A lunar day (two characters) keeps its box; a month's name of three characters
// grows it about its middle so that it is not cut, never past the cell.
TEST(CalendarCtrl, TheLunarTextBoxHoldsAThreeCharacterMonthName)
{
    const CRect cell(100, 50, 198, 118);
    // Widths of 24 and 30 both fit the standing box of 30 pixels, so it does not change.
    EXPECT_EQ(CCalendarCtrl::LunarTextBox(cell, 24), CRect(160, 68, 190, 98));
    EXPECT_EQ(CCalendarCtrl::LunarTextBox(cell, 30), CRect(160, 68, 190, 98));
    const CRect month = CCalendarCtrl::LunarTextBox(cell, 36);
    EXPECT_GE(month.Width(), 36);
    // The sum of both edges is twice the middle, 350 for a middle of 175, so the check holds for
    // whatever width the box grows to.
    EXPECT_EQ(month.left + month.right, 160 + 190) << "still centred where the day's text is";
    // With one pixel kept free on each side, this cell has room for 28 pixels, less than the 36
    // asked for. The box has to stop at the cell's edges.
    const CRect narrow(100, 50, 130, 118);
    const CRect held = CCalendarCtrl::LunarTextBox(narrow, 36);
    EXPECT_GE(held.left, narrow.left + 1);
    EXPECT_LE(held.right, narrow.right - 1);
}

TEST(CalendarCtrl, TheNoteButtonsSendTheirMessagesWithTheDates)
{
    // 2026-02-17 is the first day of lunar 2026; day 18 has no text.
    CalendarRig rig(2026, 2);
    // Seventeen entries end exactly at day 17, at index 16, so day 18 is left without a text.
    std::vector<CString> texts(17);
    texts[16] = u"会员日";
    rig.SetTexts(2026, 2, texts);

    rig.Move(rig.Centre(17));
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.calendar.m_bShowBtn, 1);
    EXPECT_EQ(rig.calendar.m_nBtnMode, 1);
    CRect client;
    rig.calendar.GetClientRect(&client);
    const CRect cell = rig.calendar.GetDayRect(17);
    // 70 pixels centred in the inner cell, 25 to 5 pixels above its bottom.
    EXPECT_EQ(rig.calendar.GetDayButtonStrip(17), CRect(cell.left + 5, cell.bottom - 26, cell.left + 75, cell.bottom - 6));
    // The month starts on a Sunday, so day 17 has the index 16: column 16 % 7 = 2 and row 16 / 7 +
    // 1 = 3. The divisions find the same numbers from the cell's corner.
    const int col = cell.left / 80;
    const int row = (cell.top - 25) / 80 + 1;
    // The results are 1 for view, 2 for add and 0 for neither. The cell's centre lies above the
    // strip, which only begins 26 pixels from the bottom.
    EXPECT_EQ(rig.calendar.PointHitTest(client, col, row, rig.StripPoint(17, false)), 1);
    EXPECT_EQ(rig.calendar.PointHitTest(client, col, row, rig.StripPoint(17, true)), 2);
    EXPECT_EQ(rig.calendar.PointHitTest(client, col, row, rig.Centre(17)), 0);

    rig.Click(rig.StripPoint(17, false));
    RepaintNow(rig.hwnd);
    rig.Click(rig.StripPoint(17, true));
    // Fatal, because the lines below index into the notes.
    ASSERT_EQ(rig.parent.notes.size(), 2u);
    EXPECT_EQ(rig.parent.notes[0].msg, WM_CAL_LOOKNOTE);
    EXPECT_EQ(rig.parent.notes[1].msg, WM_CAL_ADDNOTE);
    for (const Note& note : rig.parent.notes) {
        EXPECT_EQ(note.date.wYear, 2026);
        EXPECT_EQ(note.date.wMonth, 2);
        EXPECT_EQ(note.date.wDay, 17);
        EXPECT_EQ(note.date.wDayOfWeek, 2) << "a Tuesday";
        EXPECT_EQ(note.date.wHour, 0);
        // The lunar date travels with the solar one: 17 February 2026 is day 1 of month 1.
        EXPECT_EQ(note.lunar.wYear, 2026);
        EXPECT_EQ(note.lunar.wMonth, 1);
        EXPECT_EQ(note.lunar.wDay, 1);
    }

    // Without a text one add button over the whole strip.
    rig.Move(rig.Centre(18));
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.calendar.m_nBtnMode, 2);
    const CRect next = rig.calendar.GetDayRect(18);
    // The left half, which was the view button on day 17, now answers 3, the code of the single
    // add button. Its click sends the same add message as before.
    EXPECT_EQ(rig.calendar.PointHitTest(client, next.left / 80, (next.top - 25) / 80 + 1, rig.StripPoint(18, false)), 3);
    rig.Click(rig.StripPoint(18, false));
    ASSERT_EQ(rig.parent.notes.size(), 3u);
    EXPECT_EQ(rig.parent.notes[2].msg, WM_CAL_ADDNOTE);
    EXPECT_EQ(rig.parent.notes[2].date.wDay, 18);
    EXPECT_EQ(rig.parent.notes[2].lunar.wDay, 2);

    // A double click anywhere repeats the day of the last button.
    ::SendMessageW(rig.hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 200));
    // The point (30, 200) lies in column 0 of row 3, the cell of day 15. The note still has to
    // name day 18, whose button was pressed last.
    ASSERT_EQ(rig.parent.notes.size(), 4u);
    EXPECT_EQ(rig.parent.notes[3].msg, WM_CAL_DAYDBLCLK);
    EXPECT_EQ(rig.parent.notes[3].date.wDay, 18);

    // The header does nothing on a click.
    rig.Click(CPoint(40, 12));
    // Both clicks fall on the header's outer columns, whose tips speak of changing the month. They
    // must send no note and leave February shown.
    rig.Click(CPoint(520, 12));
    EXPECT_EQ(rig.parent.notes.size(), 4u);
    EXPECT_EQ(rig.calendar.GetShownMonth().GetMonth(), 2);
}

TEST(CalendarCtrl, AClickBeforeHoveringOnlySelects)
{
    CalendarRig rig;
    rig.SetTexts(2026, 12, {u"盘点"});
    RepaintNow(rig.hwnd);
    EXPECT_EQ(rig.calendar.m_bShowBtn, 0);
    // The press lands where a button would be, but none is shown yet, so it must not act as a
    // button press.
    rig.Click(rig.StripPoint(1, false));
    EXPECT_EQ(rig.calendar.GetCurIndex(), 1);
    EXPECT_TRUE(rig.parent.notes.empty());

    // Buttons shown on one day: a press on another day's strip place selects it only.
    rig.Move(rig.Centre(1));
    RepaintNow(rig.hwnd);
    ASSERT_EQ(rig.calendar.m_bShowBtn, 1);
    // Day 1 still shows its buttons at this moment, so a hit on the strip's place alone must not
    // be enough; the day has to match too.
    rig.Click(rig.StripPoint(2, true));
    EXPECT_EQ(rig.calendar.GetCurIndex(), 2);
    EXPECT_TRUE(rig.parent.notes.empty());
}

TEST(CalendarCtrl, TodayTheHotDayAndDaysWithTextsArePaintedApart)
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    const int today = now.GetDay();
    // Taking the remainder by 27 keeps the three chosen days within 1 to 27, so they exist in
    // every month, and apart from each other and from today. On the 31st they are 5, 6 and 7; on
    // the 26th they are 27, 1 and 2.
    const int hot = today % 27 + 1;
    const int memo = hot % 27 + 1;
    const int plain = memo % 27 + 1;
    CalendarRig rig(now.GetYear(), now.GetMonth());
    std::vector<CString> texts(31);
    texts[static_cast<size_t>(memo - 1)] = u"盘点";
    rig.SetTexts(now.GetYear(), now.GetMonth(), texts);
    rig.Move(rig.Centre(hot));
    RepaintNow(rig.hwnd);

    // A spot of each cell away from its texts.
    auto spot = [&](int day) {
        const CRect cell = rig.calendar.GetDayRect(day);
        return PixelAt(rig.hwnd, cell.right - 6, cell.top + 5);
    };
    // Read while this day is neither today, hot nor given a text, so it serves as the reference
    // for the others.
    const COLORREF plainColour = spot(plain);
    EXPECT_NE(spot(today), plainColour) << "today";
    EXPECT_NE(spot(hot), plainColour) << "the hot day";
    EXPECT_NE(spot(memo), plainColour) << "a day with a text";
    EXPECT_NE(spot(today), spot(hot));
    EXPECT_NE(spot(hot), spot(memo));
    // The grid line between the columns stays.
    const CRect cell = rig.calendar.GetDayRect(plain);
    // The three colour bytes are equal, so the order of red and blue in a COLORREF does not matter
    // here.
    EXPECT_EQ(PixelAt(rig.hwnd, cell.left, cell.CenterPoint().y), COLORREF(0xB2B2B2));

    // Moving to the plain day hands the highlight over.
    rig.Move(rig.Centre(plain));
    RepaintNow(rig.hwnd);
    // The day left behind has no text and is not today, so it must fall back to the plain colour
    // exactly.
    EXPECT_EQ(spot(hot), plainColour);
    EXPECT_NE(spot(plain), plainColour);
}

} // namespace
