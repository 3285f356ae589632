// The id-and-name pick list (CListBoxDlg) and the year and month popup (CMonthSelDlg).
#include "PopupTestSupport.h"

#include "framework/ListBoxDlg.h"
#include "framework/MonthSelDlg.h"

#include <memory>

using namespace popuptest;

namespace {

using Records = std::vector<CListBoxDlg::Record>;

// Ids count from 1 in the order given: {a, b} becomes (1, a), (2, b).
Records Named(std::initializer_list<const char16_t*> names)
{
    Records records;
    int id = 1;
    for (const char16_t* name : names)
        records.push_back({id++, name});
    return records;
}

// Fixture for both popups, made hidden under the same owner. The pick list drops under the base
// class's edit box, while the month popup drops under a button and writes the picked item's name
// on it.
class ListPickPopups : public OwnerFixture {
  protected:
    void SetUp() override
    {
        OwnerFixture::SetUp();
        button = CreateWindowExW(0, u"Button", u"2024年", WS_CHILD | WS_VISIBLE, 10, 50, 100, 24, owner, nullptr,
                                 nullptr, nullptr);
        ASSERT_TRUE(dlg.Create(CListBoxDlg::IDD, CWnd::FromHandle(owner)));
        ASSERT_TRUE(months.Create(CMonthSelDlg::IDD, CWnd::FromHandle(owner)));
    }
    void TearDown() override
    {
        // A test may destroy a popup itself, so the handle is checked before it is destroyed here.
        if (dlg.m_hWnd)
            dlg.DestroyWindow();
        if (months.m_hWnd)
            months.DestroyWindow();
        OwnerFixture::TearDown();
    }
    // Year or month items the test owns, as the owners do.
    void Items(int n, const char16_t* format)
    {
        owned.clear();
        std::vector<CTypeInfo*> items;
        for (int i = 1; i <= n; ++i) {
            // The popup is handed raw pointers, so `owned` must keep the items alive for as long
            // as the popup may read them. Holding each by unique_ptr keeps its address fixed when
            // the vector grows.
            auto& item = owned.emplace_back(std::make_unique<CTypeInfo>());
            item->m_nId = i;
            item->m_strName.Format(format, i);
            items.push_back(item.get());
        }
        // The second argument is the row to make current, with -1 for none.
        months.SetItems(items, 0);
    }
    std::vector<std::u16string> Column(int column)
    {
        std::vector<std::u16string> texts;
        for (int i = 0; i < dlg.m_list.GetItemCount(); ++i)
            texts.push_back(std::u16string(dlg.m_list.GetItemText(i, column).GetString()));
        return texts;
    }
    std::vector<int> Selected()
    {
        std::vector<int> rows;
        // GetNextSelectedItem returns the row at the position and moves the position on. It turns
        // null after the last selected row, which ends the loop.
        POSITION pos = dlg.m_list.GetFirstSelectedItemPosition();
        while (pos)
            rows.push_back(dlg.m_list.GetNextSelectedItem(pos));
        return rows;
    }

    CListBoxDlg dlg;
    CMonthSelDlg months;
    HWND button = nullptr;
    std::vector<std::unique_ptr<CTypeInfo>> owned;
};

} // namespace

TEST_F(ListPickPopups, FillKeepsTheCallersOrderAndAMapComesInKeyOrder)
{
    // The ids are out of order on purpose, so a list that sorted its rows would fail here.
    dlg.FillList({{30, u"丙"}, {10, u"甲"}, {20, u"乙"}});
    EXPECT_EQ(Column(0), (std::vector<std::u16string>{u"30", u"10", u"20"}));
    EXPECT_EQ(Column(1), (std::vector<std::u16string>{u"丙", u"甲", u"乙"}));
    EXPECT_EQ(dlg.m_nItemCount, 3);
    EXPECT_EQ(dlg.m_nCurRow, 0);
    EXPECT_EQ(Selected(), std::vector<int>{0});
    EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_FOCUSED), 0);
    EXPECT_EQ(dlg.m_list.GetSelectionMark(), 0);

    // The last two arguments are the write-back flag and the show flag. With the show flag clear,
    // the call only refills the list.
    dlg.ShowListPopup(anchor, std::map<int, CString>{{30, u"丙"}, {10, u"甲"}, {20, u"乙"}}, 1, 0);
    EXPECT_EQ(Column(1), (std::vector<std::u16string>{u"甲", u"乙", u"丙"}));

    // An empty list leaves the rows of the previous call.
    dlg.m_nCurRow = 2;
    // The current row was put on 2 first, so that a reset to 0 would be noticed.
    dlg.FillList({});
    EXPECT_EQ(Column(1), (std::vector<std::u16string>{u"甲", u"乙", u"丙"}));
    EXPECT_EQ(dlg.m_nItemCount, 3);
    EXPECT_EQ(dlg.m_nCurRow, 2);
}

TEST_F(ListPickPopups, PopupIsPlacedUnderTheAnchorAsHighAsTheAnchorIsWide)
{
    struct Case {
        int anchorWidth;
        int records;
        int nameWidth;
    };
    // Rows are 24 pixels high and the popup is as high as the anchor is wide. At width 120, six
    // rows need 144 and overflow, so the name column is 120 - 7 = 113, while four need 96 and it
    // is 120 + 10 = 130. At width 100, five rows need 120 and overflow, giving 93, and four fit,
    // giving 110.
    const Case cases[] = {
        {120, 6, 113}, // 144 pixels of rows overflow 120: room for the scroll bar
        {120, 4, 130},
        {100, 5, 93},
        {100, 4, 110},
    };
    for (const Case& c : cases) {
        // Packs both numbers into one trace value: 12006 is width 120 with 6 records.
        SCOPED_TRACE(c.anchorWidth * 100 + c.records);
        MakeAnchor(c.anchorWidth);
        // A popup that is already visible is refilled but not moved, so it has to be hidden for
        // the next case to be placed afresh.
        dlg.ShowWindow(SW_HIDE);
        Records records;
        for (int i = 0; i < c.records; ++i)
            records.push_back({i, u"组"});
        dlg.ShowListPopup(anchor, records, 1, 1);
        oxa::test::Settle();
        const CRect a = WindowRectOf(anchor);
        const CRect p = WindowRectOf(dlg.m_hWnd);
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(p.left, a.left);
        EXPECT_EQ(p.top, a.bottom);
        EXPECT_EQ(p.Width(), c.anchorWidth + 18);
        EXPECT_EQ(p.Height(), c.anchorWidth);
        EXPECT_EQ(dlg.m_list.GetColumnWidth(1), c.nameWidth);
        // The id column is there but has no width: the ids can be read from the list without being
        // seen.
        EXPECT_EQ(dlg.m_list.GetColumnWidth(0), 0);
    }
}

// A call always refills the list when it has records. It brings the popup up only with both flags
// set, and places it only when it was hidden.
TEST_F(ListPickPopups, ShowFlagWriteBackAndVisibilityDecideWhetherItMoves)
{
    dlg.ShowListPopup(anchor, Named({u"a", u"b"}), 0, 1); // write-back clear: filled, not shown
    EXPECT_EQ(dlg.m_nItemCount, 2);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.ShowListPopup(anchor, Named({u"a", u"b"}), 1, 0); // show flag clear
    EXPECT_FALSE(dlg.IsWindowVisible());

    dlg.ShowListPopup(anchor, Named({u"a", u"b"}), 1, 1);
    ASSERT_TRUE(dlg.IsWindowVisible());
    // Kept so that the next call, made after the anchor has moved and changed width, can be shown
    // to leave the popup where it was.
    const CRect placed = WindowRectOf(dlg.m_hWnd);
    ::MoveWindow(anchor, 50, 60, 80, 24, TRUE);
    dlg.ShowListPopup(anchor, Named({u"x", u"y", u"z"}), 1, 1); // refilled, not moved
    EXPECT_EQ(WindowRectOf(dlg.m_hWnd), placed);
    EXPECT_EQ(dlg.m_nItemCount, 3);
    EXPECT_EQ(dlg.m_list.GetItemText(2, 1), u"z");
}

// The two refusals differ. An empty list has nothing to fill in, so the count stays 0, while a
// missing anchor still lets the rows in and stops just the showing.
TEST_F(ListPickPopups, EmptyFirstListOrNoAnchorStaysHidden)
{
    dlg.ShowListPopup(anchor, Records{}, 1, 1);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_nItemCount, 0);
    dlg.ShowListPopup(nullptr, Named({u"a"}), 1, 1); // filled, but there is nothing to drop under
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(dlg.m_nItemCount, 1);
}

TEST_F(ListPickPopups, MovesWrapRoundAndAnEmptyListOnlyClearsStates)
{
    // Never filled: no rows, the current row stays -1.
    dlg.ListPopupMoveSelection(1);
    EXPECT_EQ(dlg.m_nCurRow, -1);
    dlg.ListPopupMoveSelection(0);
    EXPECT_EQ(dlg.m_nCurRow, -1);

    dlg.FillList(Named({u"a", u"b", u"c"}));
    struct Step {
        int down;
        int row;
    };
    // Starts from row 0, set by the fill. Down goes 1, 2 and wraps to 0, then Up wraps to 2 and
    // goes to 1. Selection, focus and selection mark must follow the current row at each step,
    // with the previous row deselected.
    for (const Step& step : {Step{1, 1}, Step{1, 2}, Step{1, 0}, Step{0, 2}, Step{0, 1}}) {
        dlg.ListPopupMoveSelection(step.down);
        EXPECT_EQ(dlg.m_nCurRow, step.row);
        EXPECT_EQ(Selected(), std::vector<int>{step.row});
        EXPECT_EQ(dlg.m_list.GetNextItem(-1, LVNI_FOCUSED), step.row);
        EXPECT_EQ(dlg.m_list.GetSelectionMark(), step.row);
    }
    EXPECT_EQ(Count(1500) + Count(2327), 0); // moving sends nothing
}

TEST_F(ListPickPopups, PickingWritesBackOrSendsTheText)
{
    dlg.ShowListPopup(anchor, Named({u"全部项目", u"家人", u"同事"}), 1, 1);
    dlg.ListPopupPickSelected();
    ASSERT_EQ(Count(1500), 1);
    EXPECT_EQ(TextOf(anchor), u""); // "全部项目" is written as an empty text
    EXPECT_EQ(Last(1500)->lParam, kAnchorId);
    EXPECT_EQ(Last(1500)->wParam, 0u);
    EXPECT_FALSE(dlg.IsWindowVisible());

    dlg.ShowListPopup(anchor, Named({u"全部项目", u"家人", u"同事"}), 1, 1);
    dlg.ListPopupMoveSelection(1);
    dlg.ListPopupPickSelected();
    EXPECT_EQ(TextOf(anchor), u"家人");
    EXPECT_EQ(Count(1500), 2);

    // Write-back clear: message 2327 to the anchor's parent with the text.
    dlg.ShowListPopup(anchor, Named({u"全部项目", u"家人"}), 0, 1);
    // The popup is hidden at this point, because the last pick closed it and a clear write-back
    // flag does not show it. Picking works from the current row all the same.
    dlg.ListPopupPickSelected();
    ASSERT_EQ(Count(2327), 1);
    // Sent as it stands. Only the write-back to the edit box turns this name into an empty text.
    EXPECT_EQ(Last(2327)->text, u"全部项目");
    EXPECT_EQ(Count(1500), 2);

    // No current row: nothing.
    dlg.m_nCurRow = -1;
    dlg.ListPopupPickSelected();
    // Two write-backs and one sent text, nothing more.
    EXPECT_EQ(Inbox().size(), 3u);
}

TEST_F(ListPickPopups, EnterSendsEverySelectedNameJoinedByTilde)
{
    dlg.ShowListPopup(anchor, Named({u"甲", u"乙", u"丙", u"丁"}), 0, 0);
    // With write-back clear ShowListPopup leaves the popup hidden, so the test shows it itself
    // before sending keys.
    dlg.ShowWindow(SW_SHOW);
    for (int row : {0, 2, 3})
        dlg.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    // Leaves a gap in the selection, so the joined text has to skip 乙 rather than take a run of
    // rows.
    dlg.m_list.SetItemState(1, 0, LVIS_SELECTED);
    KeyIn(dlg.m_list.m_hWnd, VK_RETURN);
    ASSERT_EQ(Count(2327), 1);
    EXPECT_EQ(Last(2327)->text, u"甲~丙~丁");

    // Nothing selected: Enter sends nothing.
    dlg.m_list.SetItemState(-1, 0, LVIS_SELECTED);
    KeyIn(dlg.m_list.m_hWnd, VK_RETURN);
    EXPECT_EQ(Count(2327), 1);

    // The popup's own Down and Up move the current row.
    dlg.FillList(Named({u"a", u"b"}));
    // The fill puts the current row on 0 of two rows, so Up wraps to row 1.
    KeyIn(dlg.m_list.m_hWnd, VK_UP);
    EXPECT_EQ(dlg.m_nCurRow, 1);
}

TEST_F(ListPickPopups, ClicksPickOnlyWithWriteBackDoubleClicksAlways)
{
    dlg.ShowListPopup(anchor, Named({u"甲", u"乙"}), 1, 1);
    ClickRow(dlg.m_list, 1);
    EXPECT_EQ(TextOf(anchor), u"乙");
    EXPECT_EQ(dlg.m_nCurRow, 1);
    EXPECT_EQ(Count(1500), 1);

    // Visible with the flag clear: a click does nothing, a double-click sends 2327.
    dlg.ShowListPopup(anchor, Named({u"甲", u"乙"}), 1, 1);
    // The call before made the popup visible with write-back set. This one turns the flag off, and
    // the popup stays up, which is the way to have it visible with the flag clear.
    dlg.ShowListPopup(anchor, Named({u"甲", u"乙"}), 0, 1);
    ASSERT_TRUE(dlg.IsWindowVisible());
    ClickRow(dlg.m_list, 0);
    EXPECT_EQ(Count(2327), 0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    ClickRow(dlg.m_list, 1, true);
    ASSERT_EQ(Count(2327), 1);
    EXPECT_EQ(Last(2327)->text, u"乙");

    // Beside the rows: nothing.
    dlg.ShowListPopup(anchor, Named({u"甲", u"乙"}), 1, 1);
    // Two rows of 24 pixels end at y = 48, so y = 100 is below them.
    ClickAt(dlg.m_list, 20, 100);
    EXPECT_EQ(Count(1500), 1);
}

TEST_F(ListPickPopups, DeactivationHides)
{
    dlg.ShowListPopup(anchor, Named({u"甲"}), 1, 1);
    ASSERT_TRUE(dlg.IsWindowVisible());
    // Sent, not posted, so the popup has handled it by the time the call returns and no waiting is
    // needed.
    dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(dlg.IsWindowVisible());
}

TEST_F(ListPickPopups, BackgroundIsFreedOnDestroyAndLoadedAgainOnCreate)
{
    const HBITMAP first = dlg.GetBackgroundHandle();
    ASSERT_NE(first, nullptr); // the generated windowbk.bmp
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.GetBackgroundHandle(), nullptr);
    BITMAP info{};
    // GetObjectW gives 0 for a handle that no longer names an object, which shows the bitmap
    // itself is gone and not merely the popup's reference to it.
    EXPECT_EQ(::GetObjectW(first, sizeof(info), &info), 0); // deleted, once
    // The same C++ object gets a second window, so Create has to load again what the destroy let
    // go. TearDown destroys this second window.
    ASSERT_TRUE(dlg.Create(CListBoxDlg::IDD, CWnd::FromHandle(owner)));
    EXPECT_NE(dlg.GetBackgroundHandle(), nullptr);
    // The width set at creation. A later show replaces it with one worked out from the anchor.
    EXPECT_EQ(dlg.m_list.GetColumnWidth(1), 285);
}

TEST_F(ListPickPopups, TypeInfoStartsEmpty)
{
    const CTypeInfo info;
    EXPECT_EQ(info.m_nId, -1);
    EXPECT_TRUE(info.m_strName.IsEmpty());
}

TEST_F(ListPickPopups, MonthHeightAndColumnFollowTheRows)
{
    struct Case {
        int items;
        int height;
        int extra;
    };
    // The button is 100 wide, so the name column is 93 for twelve items and 110 for three. Four
    // times the items gives less than twice the height: the popup does not grow in step with its
    // rows.
    for (const Case& c : {Case{12, 160, -7}, Case{3, 82, 10}}) {
        SCOPED_TRACE(c.items);
        Items(c.items, u"%d月");
        months.ShowUnder(CWnd::FromHandle(button), SW_SHOW);
        const CRect b = WindowRectOf(button);
        const CRect p = WindowRectOf(months.m_hWnd);
        EXPECT_EQ(p.left, b.left);
        EXPECT_EQ(p.top, b.bottom);
        EXPECT_EQ(p.Width(), 118);
        EXPECT_EQ(p.Height(), c.height);
        EXPECT_EQ(months.m_list.GetColumnWidth(1), 100 + c.extra);
        CString lastId;
        lastId.Format(u"%d", c.items);
        // Items() numbers from 1, so the last row, at index items - 1, has the item count as its
        // id: row 11 holds "12".
        EXPECT_EQ(months.m_list.GetItemText(c.items - 1, 0), lastId);
    }
}

TEST_F(ListPickPopups, MonthDownInThePopupWrapsAndSendsNothingUntilEnter)
{
    Items(3, u"%d年");
    // Hands the same items back with the last row current, so that the Down below has to wrap to
    // row 0.
    months.SetItems(months.m_arrItems, 2);
    months.ShowUnder(CWnd::FromHandle(button), SW_SHOW);
    KeyIn(months.m_list.m_hWnd, VK_DOWN);
    EXPECT_EQ(months.m_nCurRow, 0);
    EXPECT_EQ(Count(2024), 0);
    EXPECT_TRUE(months.IsWindowVisible());
    KeyIn(months.m_list.m_hWnd, VK_RETURN);
    ASSERT_EQ(Count(2024), 1);
    EXPECT_EQ(TextOf(button), u"1年");
    // The message carries the button's CWnd pointer, not its window handle, so a receiver must
    // cast it back to that type.
    EXPECT_EQ(Last(2024)->wParam, reinterpret_cast<WPARAM>(CWnd::FromHandle(button)));
    EXPECT_FALSE(months.IsWindowVisible());

    // The owner's forwarded keys notify at once.
    months.ShowUnder(CWnd::FromHandle(button), SW_SHOW);
    // First argument FALSE means up, the second asks for the notification. The current row is
    // still 0 from the pick above, so Up wraps to the last row, 3年.
    months.MoveSelection(FALSE, TRUE);
    EXPECT_EQ(TextOf(button), u"3年");
    EXPECT_EQ(Count(2024), 2);
}

TEST_F(ListPickPopups, MonthClickSendsAndNoCurrentRowSendsNothing)
{
    Items(3, u"%d月");
    months.SetItems(months.m_arrItems, -1);
    months.ShowUnder(CWnd::FromHandle(button), SW_SHOW);
    EXPECT_EQ(months.m_list.GetSelectedCount(), 0u); // no current row highlights nothing
    KeyIn(months.m_list.m_hWnd, VK_RETURN);
    EXPECT_EQ(Count(2024), 0);
    // A click needs no current row beforehand: it makes the clicked row current and sends it.
    ClickRow(months.m_list, 1);
    ASSERT_EQ(Count(2024), 1);
    EXPECT_EQ(TextOf(button), u"2月");
    EXPECT_EQ(months.m_nCurRow, 1);

    // Empty: moves do nothing.
    months.SetItems({}, -1);
    months.ShowUnder(CWnd::FromHandle(button), SW_SHOW);
    months.MoveSelection(TRUE, TRUE);
    EXPECT_EQ(months.m_nCurRow, -1);
    // Still the one message from the click, although the move on the empty list asked for a
    // notification.
    EXPECT_EQ(Count(2024), 1);
}

TEST_F(ListPickPopups, ShownListHasItsRowsOnTheSkinnedBackground)
{
    dlg.ShowListPopup(anchor, Named({u"全部项目", u"家人", u"同事", u"客户"}), 1, 1);
    const QImage shot = Shot(dlg.m_hWnd);
    ASSERT_FALSE(shot.isNull());
    SaveShot(shot, "list-box.png");
    CRect row;
    dlg.m_list.GetItemRect(0, &row, LVIR_BOUNDS);
    EXPECT_EQ(row.Height(), 24);
    // The list sits 2 pixels inside the window, over the painted background.
    CRect list;
    dlg.m_list.GetWindowRect(&list);
    dlg.ScreenToClient(&list);
    EXPECT_EQ(list.TopLeft(), CPoint(2, 2));
    EXPECT_EQ(list.right, shot.width() - 2);
    // Twelve pixels down is the middle of the 24-pixel first row, and twelve in from the right is
    // well clear of the short name, so the bare highlight colour is what shows there.
    EXPECT_EQ(shot.pixelColor(list.right - 12, list.top + 12), ToQColor(::GetSysColor(COLOR_HIGHLIGHT)));

    months.SetItems({}, -1);
    Items(12, u"%d月");
    months.ShowUnder(CWnd::FromHandle(button), SW_SHOW);
    // Only saved to be looked at; the month popup's sizes are checked in a test of their own.
    SaveShot(Shot(months.m_hWnd), "month-list.png");
}
