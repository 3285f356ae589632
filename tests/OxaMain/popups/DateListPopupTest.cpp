// The date-period popup (CDateListDlg) with a clock of the test's own.
#include "PopupTestSupport.h"

#include "framework/DateListDlg.h"

#include <map>

using namespace popuptest;

namespace {

// Date controls that record the times set on them.
std::map<HWND, std::vector<std::u16string>>& Times()
{
    // Shared by the window procedure, which has no fixture to reach, and the tests. It outlives a
    // single test, so the fixture's SetUp empties it.
    static std::map<HWND, std::vector<std::u16string>> times;
    return times;
}

LRESULT PickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // A message without a time falls through to the default handling and leaves no record, so each
    // entry in Times() stands for a real date.
    if (msg == 0x1002 && lParam) { // the picker's set-time message
        const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
        CString text;
        // Zero-padded, so that the 5th of March 2024 becomes "2024-03-05" and can be compared as
        // plain text with what Day() gives.
        text.Format(u"%04d-%02d-%02d", st->wYear, st->wMonth, st->wDay);
        Times()[hwnd].push_back(std::u16string(text.GetString()));
        return TRUE;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* PickerClass()
{
    // The static makes the registration run once per process, on the first call. A second
    // RegisterClassW with the same name would fail.
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = PickerProc;
        wc.lpszClassName = u"PopupTestPicker";
        return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    return u"PopupTestPicker";
}

std::u16string Day(const CTime& t)
{
    return std::u16string(t.Format(u"%Y-%m-%d").GetString());
}

// Fixture with the popup, two recording date controls and a settable day. A test shows the popup,
// moves, clicks or presses Enter, then reads the anchor's text, Times() and the owner's inbox to
// see what was applied.
class DateListPopup : public OwnerFixture {
  protected:
    void SetUp() override
    {
        // The base comes first, since the date controls and the popup need its owner window as
        // their parent.
        OwnerFixture::SetUp();
        Times().clear();
        start = CreateWindowExW(0, PickerClass(), u"", WS_CHILD | WS_VISIBLE, 10, 60, 100, 24, owner, nullptr, nullptr,
                                nullptr);
        end = CreateWindowExW(0, PickerClass(), u"", WS_CHILD | WS_VISIBLE, 120, 60, 100, 24, owner, nullptr, nullptr,
                              nullptr);
        // The clock reads the member each time it is called, so a test can set `today` after SetUp
        // and the next period is worked out from the new day.
        dlg.SetClock([this] { return today; });
        ASSERT_TRUE(dlg.Create(CDateListDlg::IDD, CWnd::FromHandle(owner)));
    }
    void TearDown() override
    {
        // The popup goes before the owner that the base class destroys. The handle is null if
        // Create never succeeded.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        OwnerFixture::TearDown();
    }
    void ShowPeriods() { dlg.ShowDropDown(anchor, start, end, CWnd::FromHandle(owner), 0); }
    std::vector<std::u16string> Rows()
    {
        std::vector<std::u16string> rows;
        for (int i = 0; i < dlg.m_list.GetItemCount(); ++i)
            rows.push_back(std::u16string(dlg.m_list.GetItemText(i, 0).GetString()));
        return rows;
    }
    // Indexing adds an empty entry for a control that was never set, so "no date was set" reads as
    // an empty vector.
    std::vector<std::u16string> Set(HWND picker) { return Times()[picker]; }

    CDateListDlg dlg;
    HWND start = nullptr;
    HWND end = nullptr;
    CString today = u"2024-03-15";
};

} // namespace

// Calls PeriodOfRow directly with a day of its own, so neither the shown popup nor the fixture's
// clock matters. Row 3 starts 30 days before the day: from 2024-03-15 that is 2024-02-14, counting
// the leap day, and from 2024-01-10 it crosses into the old year, 2023-12-11.
TEST_F(DateListPopup, RowsGiveTheirPeriodForTheDay)
{
    struct Case {
        const char16_t* today;
        int row;
        const char16_t* start;
        const char16_t* end;
    };
    const Case cases[] = {
        {u"2024-03-15", 0, u"2024-03-15", u"2024-03-15"}, {u"2024-03-15", 1, u"2024-03-01", u"2024-03-15"},
        {u"2024-03-15", 2, u"2024-01-01", u"2024-03-15"}, {u"2024-03-15", 3, u"2024-02-14", u"2024-03-15"},
        {u"2024-03-15", 7, u"2024-02-14", u"2024-03-15"}, // any other row is the last 30 days
        {u"2024-01-10", 3, u"2023-12-11", u"2024-01-10"}, {u"2024-01-10", 1, u"2024-01-01", u"2024-01-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(CStringA(c.today).GetString()) + " row " + std::to_string(c.row));
        CTime from;
        CTime to;
        CDateListDlg::PeriodOfRow(c.row, c.today, from, to);
        EXPECT_EQ(Day(from), c.start);
        EXPECT_EQ(Day(to), c.end);
    }
}

TEST_F(DateListPopup, EachKindFillsItsRowsAndWidth)
{
    struct Case {
        int kind;
        std::vector<std::u16string> rows;
        int current;
        int width;
    };
    // Kind 0 is the odd one out: its current row starts at 3, 自定义, while the others start at 0.
    // The highlight is on row 0 for each kind, so current row and selected row are separate
    // things.
    const Case cases[] = {
        {0, {u"今日", u"本月", u"本年", u"自定义"}, 3, 50},
        {1, {u"5", u"10", u"15", u"20"}, 0, 35},
        {2, {u"按往来单位", u"按货品"}, 0, 75},
        {3, {u"全部", u"收入", u"支出"}, 0, 40},
        {4, {u"收入", u"支出"}, 0, 40},
        {5, {u"全部", u"执行中", u"已完成", u"已关闭"}, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        dlg.ShowChoiceList(anchor, c.kind, c.kind);
        EXPECT_EQ(Rows(), c.rows);
        EXPECT_EQ(dlg.m_nCurRow, c.current);
        EXPECT_EQ(dlg.m_nItemCount, static_cast<int>(c.rows.size()));
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), c.width);
        // Always 25 wider than the anchor and 93 high.
        const CRect a = WindowRectOf(anchor);
        const CRect p = WindowRectOf(dlg.m_hWnd);
        EXPECT_EQ(p.left, a.left);
        EXPECT_EQ(p.top, a.bottom);
        EXPECT_EQ(p.Width(), a.Width() + 25);
        EXPECT_EQ(p.Height(), 93);
        EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 0);
    }
    // An unknown kind empties the list and keeps count and current row.
    dlg.FillList(9);
    EXPECT_TRUE(Rows().empty());
    // Both values are left over from kind 5, the last in the table: four rows, current row 0.
    EXPECT_EQ(dlg.m_nItemCount, 4);
    EXPECT_EQ(dlg.m_nCurRow, 0);
}

// The moves start from the current row, 3, and not from the highlighted row 0. Down therefore
// wraps from 3 to 0, 今日, and Up goes from 3 to 2, 本年.
TEST_F(DateListPopup, JustShownDownAppliesTodayAndUpThisYear)
{
    ShowPeriods();
    ASSERT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_nCurRow, 3);
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_SELECTED), 0); // 今日 highlighted
    dlg.MoveSelectionAndApply(TRUE);
    EXPECT_EQ(TextOf(anchor), u"今日");
    EXPECT_EQ(Set(start), std::vector<std::u16string>{u"2024-03-15"});
    EXPECT_EQ(Set(end), std::vector<std::u16string>{u"2024-03-15"});
    ASSERT_EQ(Count(1500), 1);
    // Message 1500 names the edit box by its control id, so an owner with several boxes can tell
    // which one changed.
    EXPECT_EQ(Last(1500)->lParam, kAnchorId);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(GetFocus(), anchor);
    EXPECT_EQ(dlg.m_hAnchor, nullptr);

    // Emptied so that the exact comparisons below see just the dates of the second move.
    Times().clear();
    ShowPeriods();
    dlg.MoveSelectionAndApply(FALSE);
    EXPECT_EQ(TextOf(anchor), u"本年");
    EXPECT_EQ(Set(start), std::vector<std::u16string>{u"2024-01-01"});
    EXPECT_EQ(Set(end), std::vector<std::u16string>{u"2024-03-15"});
}

TEST_F(DateListPopup, MovesWrapAtBothEndsAndDoNothingWithoutRows)
{
    today = u"2024-01-10";
    ShowPeriods();
    // Set by hand so that the wrap is tested from a stated row, whatever row the show starts with.
    dlg.m_nCurRow = 3;
    dlg.MoveSelectionAndApply(TRUE); // last row: wraps to 今日
    EXPECT_EQ(TextOf(anchor), u"今日");
    ShowPeriods();
    dlg.m_nCurRow = 0;
    dlg.MoveSelectionAndApply(FALSE); // first row: wraps to 自定义
    EXPECT_EQ(TextOf(anchor), u"自定义");
    // The first move already recorded 2024-01-10 for this control, hence back(). 自定义 then sets the
    // day 30 days earlier.
    EXPECT_EQ(Set(start).back(), u"2023-12-11");

    CDateListDlg empty;
    ASSERT_TRUE(empty.Create(CDateListDlg::IDD, CWnd::FromHandle(owner)));
    empty.FillList(9);
    empty.MoveSelectionAndApply(TRUE);
    empty.MoveSelectionAndApply(FALSE);
    EXPECT_EQ(empty.m_nCurRow, -1);
    // The two are from the moves with rows above. The empty popup has the same owner, so a message
    // from it would have raised this count.
    EXPECT_EQ(Count(1500), 2);
    empty.DestroyWindow();
}

TEST_F(DateListPopup, ClickOnARowAppliesItAndBesideTheRowsOnlyCloses)
{
    ShowPeriods();
    SetWindowTextW(anchor, u"本月");
    // Four rows of 19 pixels end at y = 76, so a click at 85 hits the list but no row.
    ClickAt(dlg.m_list, 20, 85); // below the last of four 19-pixel rows
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(TextOf(anchor), u"本月");
    EXPECT_TRUE(Set(start).empty());
    EXPECT_EQ(Count(1500), 0);

    ShowPeriods();
    ClickRow(dlg.m_list, 1);
    EXPECT_EQ(TextOf(anchor), u"本月");
    EXPECT_EQ(Set(start), std::vector<std::u16string>{u"2024-03-01"});
    EXPECT_EQ(Count(1500), 1);
    EXPECT_EQ(dlg.m_nCurRow, 1);
}

// ShowChoiceList takes no date controls. Had the popup kept those of the earlier period show,
// picking a row here would also set dates on them.
TEST_F(DateListPopup, ChoiceListChangesOnlyTheEditBox)
{
    dlg.ShowDropDown(anchor, start, end, CWnd::FromHandle(owner), 0);
    dlg.ShowChoiceList(anchor, 3, 3); // the date controls of the earlier show are let go
    ClickRow(dlg.m_list, 2);
    EXPECT_EQ(TextOf(anchor), u"支出");
    EXPECT_EQ(Count(1500), 1);
    EXPECT_TRUE(Set(start).empty());
    EXPECT_TRUE(Set(end).empty());
}

TEST_F(DateListPopup, EnterAppliesTheSelectedRowAndWithoutOneDoesNothing)
{
    ShowPeriods();
    // Item -1 means every row, so this clears the highlight that the show put on row 0.
    dlg.m_list.SetItemState(-1, 0, LVIS_SELECTED);
    // Row 2 is highlighted while a fresh period list has 3 as its current row. The 本年 below shows
    // that Enter follows the highlight.
    dlg.m_list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    KeyIn(dlg.m_list.m_hWnd, VK_RETURN);
    EXPECT_EQ(TextOf(anchor), u"本年");
    EXPECT_FALSE(dlg.IsWindowVisible());

    ShowPeriods();
    dlg.m_list.SetItemState(-1, 0, LVIS_SELECTED);
    KeyIn(dlg.m_list.m_hWnd, VK_RETURN);
    EXPECT_TRUE(dlg.IsWindowVisible());
    // Still the one message from the first Enter. The popup also stays open, so the user can go on
    // to choose a row.
    EXPECT_EQ(Count(1500), 1);
}

TEST_F(DateListPopup, ShowDropDownNeedsAnAnchorAndAWindow)
{
    dlg.ShowDropDown(nullptr, start, end, CWnd::FromHandle(owner), 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.ShowDropDown(anchor, start, end, nullptr, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.ShowChoiceList(nullptr, 1, 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    // The refused calls return before the list is filled, so no rows are left behind by them.
    EXPECT_EQ(dlg.m_list.GetItemCount(), 0);
}

TEST_F(DateListPopup, ShownPopupHighlightsItsFirstRowInsideTheFrame)
{
    ShowPeriods();
    oxa::test::Settle();
    const QImage shot = Shot(dlg.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    SaveShot(shot, "date-list.png");
    // The row is in the list's client coordinates and the screenshot in the popup's, so the list's
    // own position inside the popup has to be added to the row's.
    CRect row;
    dlg.m_list.GetItemRect(0, &row, LVIR_BOUNDS);
    CRect list;
    dlg.m_list.GetWindowRect(&list);
    dlg.ScreenToClient(&list);
    const QColor highlight = ToQColor(::GetSysColor(COLOR_HIGHLIGHT));
    // The first point is 45 pixels into a column 50 wide, in the top row. The second lies 19 + 19
    // + 3 = 41 pixels down, inside the third row, which is not selected.
    EXPECT_EQ(shot.pixelColor(list.left + row.left + 45, list.top + row.top + 3), highlight);
    EXPECT_NE(shot.pixelColor(list.left + row.left + 45, list.top + row.bottom + 19 + 3), highlight);
}
