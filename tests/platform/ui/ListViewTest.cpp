// The list view ("SysListView32") in report view through CListCtrl.
#include "CoreTestSupport.h"

#include <platform/afxwin.h>

using namespace coretest;

namespace {

// MakeList gives the control this id, and the parent compares it with wParam of WM_NOTIFY and
// WM_DRAWITEM, so messages from another child, such as the edit with id 77 in the focus test, are
// not recorded.
constexpr int kListId = 2471;

// One notification flattened into plain values. The structure behind lParam is valid only while
// the message is handled, so the fields are copied out at once.
struct Note {
    int code;
    // -1 when the notification carries no row, and also when a click lands on no row.
    int item;
    int subItem;
    // Both states are filled for LVN_ITEMCHANGED alone and stay 0 for the other codes.
    UINT newState;
    UINT oldState;
};

// Fixture for a parent that records what its list tells it. MakeParent comes first, as the list
// needs a parent, then MakeList, then AddRows. The recording already runs during that set-up, so a
// test that counts notes, requests or draws clears the container just before the step it looks at.
class ListView : public WindowTest {
  protected:
    HWND MakeParent(int w = 300, int h = 300)
    {
        // The handler captures the fixture and writes to its containers, so they have to be there
        // for as long as the parent can still get messages.
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
            if (msg == WM_NOTIFY && wp == kListId) {
                const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
                // A request for text, not news: the answer goes back inside the structure.
                // Returning here keeps it out of notes, so repaints of an owner-data list do not
                // disturb the counts.
                if (hdr->code == LVN_GETDISPINFOW) {
                    AnswerDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(lp));
                    return false;
                }
                // The defaults serve codes that bring a bare NMHDR: NM_SETFOCUS is kept as {code,
                // -1, 0, 0, 0}.
                Note note{hdr->code, -1, 0, 0, 0};
                // The type behind lParam depends on the code, so each cast stands behind its own
                // test; reading a bare NMHDR as NMLISTVIEW would run past its end.
                if (hdr->code == LVN_ITEMCHANGED) {
                    const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lp);
                    note = {hdr->code, nm->iItem, nm->iSubItem, nm->uNewState, nm->uOldState};
                } else if (hdr->code == LVN_COLUMNCLICK) {
                    // Only the column has a meaning in a header click, so item keeps its -1.
                    note.subItem = reinterpret_cast<const NMLISTVIEW*>(lp)->iSubItem;
                } else if (hdr->code == NM_CLICK || hdr->code == NM_DBLCLK || hdr->code == NM_RCLICK) {
                    const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lp);
                    note = {hdr->code, nm->iItem, nm->iSubItem, 0, 0};
                }
                // Kept in order of arrival; the tests that look at notes.front() or at notes[0]
                // and notes[1] rely on it.
                notes.push_back(note);
            }
            if (msg == WM_DRAWITEM && wp == kListId) {
                const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                // A copy of the structure. Its hDC is for use during the message only, so
                // afterwards tests read just the plain fields such as itemID, itemState and
                // rcItem.
                drawn.push_back(*draw);
            }
            return false;
        };
        return MakeTop(&probe, w, h);
    }
    // A report list 200 wide; rows 24 high through a 1 x 24 image list.
    HWND MakeList(HWND parent, DWORD style, int height = 24 * 4 + 4, int imageHeight = 24)
    {
        // The default height of 100 holds four rows of 24 (96) and leaves a strip of 4 pixels in
        // which a fifth row can show partly.
        HWND hwnd = MakeControl(WC_LISTVIEWW, u"", LVS_REPORT | style, 10, 10, 200, height, parent, kListId);
        // The wrapper holds one window at a time, so a test that makes several lists detaches
        // between them.
        list.Attach(hwnd);
        // emplace_back on a deque leaves references to the earlier elements valid, so a list made
        // before keeps pointing at a living image list; a vector could move them.
        CImageList& images = imageLists.emplace_back();
        // One pixel wide, so that the picture sets the row height but takes almost no room: the
        // label starts at x = 1.
        images.Create(1, imageHeight, ILC_COLOR32 | ILC_MASK, 1, 1);
        list.SetImageList(&images, LVSIL_SMALL);
        // The columns take 40 + 120 = 160 of the 200 pixels. The 40 left over at the right belong
        // to no column, which the hit tests use.
        list.InsertColumn(0, u"ID", LVCFMT_LEFT, 40);
        list.InsertColumn(1, u"名称", LVCFMT_LEFT, 120);
        return hwnd;
    }
    // Appends n rows with the texts "1", "name 1" and so on. The numbering starts again with each
    // call, so after AddRows(4) and AddRows(6) the texts are not unique.
    void AddRows(int n)
    {
        for (int i = 0; i < n; ++i) {
            CString id;
            id.Format(u"%d", i + 1);
            // The returned index, not i, addresses the new row: with four rows already there, the
            // first pass writes to row 4.
            const int row = list.InsertItem(list.GetItemCount(), id);
            CString name;
            name.Format(u"name %d", i + 1);
            list.SetItemText(row, 1, name);
        }
    }
    // Counts since the last notes.clear(), not since the start of the test.
    int Count(int code) const
    {
        return static_cast<int>(
            std::count_if(notes.begin(), notes.end(), [&](const Note& n) { return n.code == code; }));
    }
    // Searches from the back for the newest note of this code, or gives null if there is none, so
    // tests assert a count before they dereference. The pointer leads into notes and is good only
    // until the next note is added or the vector is cleared.
    const Note* LastNote(int code) const
    {
        for (auto it = notes.rbegin(); it != notes.rend(); ++it)
            if (it->code == code)
                return &*it;
        return nullptr;
    }
    // Walks the selection with the list's own iteration and gives the rows in ascending order,
    // whatever the order they were selected in. An empty selection gives a null POSITION at once
    // and so an empty vector.
    std::vector<int> Selected() const
    {
        std::vector<int> rows;
        POSITION pos = list.GetFirstSelectedItemPosition();
        while (pos)
            rows.push_back(list.GetNextSelectedItem(pos));
        return rows;
    }
    // The vertical middle of a row in the list's client coordinates; row 1 without a header gives
    // y = 24 + 12 = 36. The default x of 60 lies in column 1 (40 to 159), so it hits the row only
    // when full-row select is on.
    QPoint RowPoint(int row, int x = 60) const
    {
        CRect rc;
        list.GetItemRect(row, &rc, LVIR_BOUNDS);
        return QPoint(x, rc.top + rc.Height() / 2);
    }

    // An owner-data list's parent: "r<row>c<column>", the row's text pointed at
    // for column 1 (the parent's own text), and every request kept.
    void AnswerDispInfo(NMLVDISPINFOW& info)
    {
        // Recorded before the mask is looked at, so a request for something other than text counts
        // too.
        asked.push_back({info.item.iItem, info.item.iSubItem});
        if (!(info.item.mask & LVIF_TEXT))
            return;
        CString text;
        text.Format(u"r%dc%d", info.item.iItem, info.item.iSubItem);
        if (info.item.iSubItem == 1) {
            // The text lives in a member because the list reads it through the pointer after this
            // handler has returned; a local would be gone by then. The next request for column 1
            // overwrites it.
            ownText = text + u"-own";
            info.item.pszText = const_cast<LPWSTR>(ownText.GetString());
            return;
        }
        // One place is kept for the terminator: "r12c0" has five characters, and a cchTextMax of 4
        // lets three through, giving "r12".
        const int n = std::min(text.GetLength(), info.item.cchTextMax - 1);
        std::copy_n(text.GetString(), n, info.item.pszText);
        info.item.pszText[n] = u'\0';
    }

    // Wraps the window made last by MakeList; the helpers below and above all go through it.
    CListCtrl list;
    std::vector<std::pair<int, int>> asked; // (row, column) of each LVN_GETDISPINFO
    CString ownText;
    std::deque<CImageList> imageLists; // outlive the lists that show them
    std::vector<Note> notes;
    std::vector<DRAWITEMSTRUCT> drawn;
};

} // namespace

TEST_F(ListView, ColumnsItemsAndSubItemsReadBack)
{
    HWND parent = MakeParent();
    MakeList(parent, LVS_NOCOLUMNHEADER);
    AddRows(3);
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, 0), u"1");
    EXPECT_EQ(list.GetItemText(2, 1), u"name 3");
    // Reading outside the rows gives an empty text, while writing to a column that does not exist
    // is refused with FALSE.
    EXPECT_EQ(list.GetItemText(5, 0), u"");
    EXPECT_FALSE(list.SetItemText(0, 2, u"no such column"));

    // A row inserted in the middle moves the later ones; texts stay with their rows.
    EXPECT_EQ(list.InsertItem(1, u"new"), 1);
    EXPECT_EQ(list.GetItemText(1, 0), u"new");
    // InsertItem sets the text of column 0 alone, so the new row's second cell is empty and not
    // taken over from the row that was there.
    EXPECT_EQ(list.GetItemText(1, 1), u"");
    EXPECT_EQ(list.GetItemText(2, 1), u"name 2");
    EXPECT_EQ(list.InsertItem(99, u"last"), 4); // past the end appends

    // A text longer than any first buffer comes back whole; a short buffer gets its share.
    const CString longText(u'长', 3000);
    list.SetItemText(0, 1, longText);
    EXPECT_EQ(list.GetItemText(0, 1), longText);
    char16_t small[4] = {};
    // The result counts the characters copied without the terminator: a buffer of 4 holds 3.
    EXPECT_EQ(list.GetItemText(0, 1, small, 4), 3);
    EXPECT_EQ(std::u16string(small), u"长长长");

    // Item data belongs to the row, not to the index: set on row 2, it is read at row 1 once the
    // row before it is deleted.
    EXPECT_TRUE(list.SetItemData(2, 77));
    EXPECT_EQ(list.GetItemData(2), 77u);
    EXPECT_TRUE(list.DeleteItem(1));
    EXPECT_EQ(list.GetItemText(1, 1), u"name 2");
    EXPECT_EQ(list.GetItemData(1), 77u);
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(list.GetItemCount(), 0);

    // The columns outlive DeleteAllItems. A width of 0 hides a column but does not remove it, so
    // the header still counts two.
    EXPECT_EQ(list.GetColumnWidth(1), 120);
    list.SetColumnWidth(0, 0);
    EXPECT_EQ(list.GetColumnWidth(0), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 2);
}

TEST_F(ListView, RowHeightFollowsTheSmallImageListAndTheHeader)
{
    // One list per case: its style, the height of its pictures, and what the rows and the header
    // should then look like.
    struct Case {
        DWORD style;
        int imageHeight;
        int rowHeight;
        bool headerShown;
    };
    const Case cases[] = {
        {LVS_NOCOLUMNHEADER, 24, 24, false},
        {LVS_NOCOLUMNHEADER, 19, 19, false},
        {0, 24, 24, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imageHeight);
        HWND parent = MakeParent();
        MakeList(parent, c.style, 100, c.imageHeight);
        AddRows(2);
        CRect bounds, label;
        ASSERT_TRUE(list.GetItemRect(0, &bounds, LVIR_BOUNDS));
        ASSERT_TRUE(list.GetItemRect(0, &label, LVIR_LABEL));
        EXPECT_EQ(bounds.Height(), c.rowHeight);
        EXPECT_EQ(label.Height(), c.rowHeight);
        EXPECT_EQ(label.left, 1); // after the 1-pixel picture
        // The bounds cover the columns, 40 + 120, and not the whole width of 200.
        EXPECT_EQ(bounds.Width(), 160);
        CRect second;
        list.GetItemRect(1, &second, LVIR_BOUNDS);
        EXPECT_EQ(second.top, bounds.bottom);
        // Without a header row 0 starts at y = 0; with one it starts below it.
        EXPECT_EQ(bounds.top > 0, c.headerShown);
        EXPECT_EQ(IsWindowVisible(list.GetHeaderCtrl()->m_hWnd) != FALSE, c.headerShown);
        // Lets go of this pass's window so that the next MakeList can attach its own.
        list.Detach();
    }
}

TEST_F(ListView, StateChangesNotifyAndKeepOneFocus)
{
    HWND parent = MakeParent();
    MakeList(parent, LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS);
    AddRows(4);
    // Drops whatever the set-up reported, so the counts below start at 0.
    notes.clear();

    // Two state bits changed in one call are expected as one notification that carries both.
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_EQ(Count(LVN_ITEMCHANGED), 1);
    EXPECT_EQ(LastNote(LVN_ITEMCHANGED)->item, 1);
    EXPECT_EQ(LastNote(LVN_ITEMCHANGED)->newState, LVIS_SELECTED | LVIS_FOCUSED);
    EXPECT_EQ(LastNote(LVN_ITEMCHANGED)->oldState, 0u);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED); // no change, no note
    EXPECT_EQ(Count(LVN_ITEMCHANGED), 1);

    // The focus moves; selection adds up without LVS_SINGLESEL.
    list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Focus belongs to one row at a time, so row 1 loses it when row 3 gets it but stays selected.
    EXPECT_EQ(list.GetItemState(1, LVIS_FOCUSED), 0u);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);

    // -1 reaches every row.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    EXPECT_TRUE(Selected().empty());
    // Row 9 is outside the four rows; only -1 has a special meaning.
    EXPECT_FALSE(list.SetItemState(9, LVIS_SELECTED, LVIS_SELECTED));

    // The selection mark follows inserts and deletes before it.
    list.SetSelectionMark(2);
    // A row put in at 0 moves the mark from 2 to 3. Deleting row 3 then removes the marked row
    // itself, and the mark falls back to -1 instead of passing to a neighbour.
    list.InsertItem(0, u"x");
    EXPECT_EQ(list.GetSelectionMark(), 3);
    list.DeleteItem(3);
    EXPECT_EQ(list.GetSelectionMark(), -1);
}

TEST_F(ListView, SingleSelectionKeepsOneSelectedRow)
{
    HWND parent = MakeParent();
    MakeList(parent, LVS_NOCOLUMNHEADER | LVS_SINGLESEL);
    AddRows(3);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting by call, not by click, has to drop row 0 under LVS_SINGLESEL.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListView, EnsureVisibleScrollsByWholeRowsAndTheBarShowsOnlyOnOverflow)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeList(parent, LVS_NOCOLUMNHEADER, 24 * 4 + 4);
    AddRows(4);
    // Only whole rows count: 100 / 24 gives 4, and the 4 pixels left over add nothing.
    EXPECT_EQ(list.GetCountPerPage(), 4);
    // The bar is looked for as a child window of class "ScrollBar". No such child and a hidden one
    // give the same answer, so the test does not depend on when the bar is created.
    auto barShown = [&] {
        for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (char16_t name[32] = {}; GetClassNameW(child, name, 32) && std::u16string(name) == u"ScrollBar")
                return IsWindowVisible(child) != FALSE;
        return false;
    };
    EXPECT_FALSE(barShown());
    // Ten rows against a page of four, so the list now overflows.
    AddRows(6);
    EXPECT_TRUE(barShown());

    // A row to bring into view and the top index expected afterwards. The steps build on each
    // other, as each starts from the scroll position the one before left.
    struct Step {
        int row;
        int top;
    };
    // The list moves no further than needed. From top 0, row 7 becomes the last of four, so the
    // top is 7 - 3 = 4; row 5 is already in 4 to 7; row 2 lies above and becomes the top; row 9
    // gives 9 - 3 = 6; row 0 goes back to 0.
    for (const Step& step : {Step{7, 4}, Step{5, 4}, Step{2, 2}, Step{9, 6}, Step{0, 0}}) {
        SCOPED_TRACE(step.row);
        EXPECT_TRUE(list.EnsureVisible(step.row, FALSE));
        EXPECT_EQ(list.GetTopIndex(), step.top);
    }
    CRect rc;
    list.EnsureVisible(9, FALSE);
    list.GetItemRect(9, &rc, LVIR_BOUNDS);
    // Row 9 is fourth in view with the top at 6, and its rectangle is relative to the scrolled
    // view: 3 * 24 = 72.
    EXPECT_EQ(rc.top, 3 * 24);
    list.DeleteAllItems();
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_FALSE(barShown());
}

TEST_F(ListView, HitTestsWithAndWithoutFullRowSelect)
{
    HWND parent = MakeParent();
    MakeList(parent, LVS_NOCOLUMNHEADER);
    AddRows(2);
    struct Case {
        DWORD exStyle;
        CPoint pt;
        int item;
        UINT flags;
    };
    // Without a header, row 0 covers y 0 to 23 and row 1 covers 24 to 47. Across, the picture is
    // at x = 0, the label runs to 39 and column 1 from 40 to 159.
    const Case cases[] = {
        {0, {20, 5}, 0, LVHT_ONITEMLABEL},
        {0, {0, 30}, 1, LVHT_ONITEMICON},
        {0, {80, 5}, -1, LVHT_NOWHERE}, // a sub-item is not the item without full-row select
        {LVS_EX_FULLROWSELECT, {80, 5}, 0, LVHT_ONITEMLABEL},
        {LVS_EX_FULLROWSELECT, {20, 60}, -1, LVHT_NOWHERE}, // below the last row
        {LVS_EX_FULLROWSELECT, {180, 5}, -1, LVHT_NOWHERE}, // right of the columns
        {LVS_EX_FULLROWSELECT, {20, -3}, -1, LVHT_ABOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pt.x * 1000 + c.pt.y);
        list.SetExtendedStyle(c.exStyle);
        UINT flags = 0;
        EXPECT_EQ(list.HitTest(c.pt, &flags), c.item);
        EXPECT_EQ(flags, c.flags);
    }
    LVHITTESTINFO info;
    info.pt = CPoint(80, 30);
    // Full-row select is still on from the last case. The point (80, 30) lies in row 1 and, past x
    // = 40, in column 1.
    EXPECT_EQ(list.SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 1);
}

TEST_F(ListView, ClicksSelectFocusAndNotifyOnRelease)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeList(parent, LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    AddRows(3);
    // Lets pending messages of the set-up run before notes is cleared, so the first note
    // afterwards comes from the press.
    Pump();
    notes.clear();

    // Selection, focus and mark change on the press; NM_CLICK waits for the release. The x of 100
    // lies in column 1, hence the sub-item 1 below.
    Press(hwnd, RowPoint(1, 100));
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(list.GetSelectionMark(), 1);
    EXPECT_EQ(Count(NM_CLICK), 0);
    Release(hwnd, RowPoint(1, 100));
    ASSERT_EQ(Count(NM_CLICK), 1);
    EXPECT_EQ(LastNote(NM_CLICK)->item, 1);
    EXPECT_EQ(LastNote(NM_CLICK)->subItem, 1);
    // The focus note has to come before the state notes of the same press.
    EXPECT_EQ(notes.front().code, NM_SETFOCUS);

    // Ctrl adds a row, a plain click takes one alone, a click below the rows clears.
    SendMouse(hwnd, QEvent::MouseButtonPress, RowPoint(2), Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    SendMouse(hwnd, QEvent::MouseButtonRelease, RowPoint(2), Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));
    Click(hwnd, RowPoint(0));
    EXPECT_EQ(Selected(), std::vector<int>{0});
    // Three rows end at y = 72, so 90 is inside the list but below them; the click is still
    // reported, with item -1.
    Click(hwnd, QPoint(60, 90));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(LastNote(NM_CLICK)->item, -1);

    SendMouse(hwnd, QEvent::MouseButtonDblClick, RowPoint(2), Qt::LeftButton, Qt::LeftButton);
    Release(hwnd, RowPoint(2));
    ASSERT_EQ(Count(NM_DBLCLK), 1);
    EXPECT_EQ(LastNote(NM_DBLCLK)->item, 2);

    // Keys move the focused row and select it alone.
    Type(hwnd, Qt::Key_Up);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    Type(hwnd, Qt::Key_End);
    EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListView, OwnerDrawnRowsAreDrawnByTheParent)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeList(parent, LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
    AddRows(2);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Cleared after the state change, since that may already have caused a draw.
    drawn.clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    // Paints at once instead of waiting for the message loop, so drawn holds exactly one entry for
    // each of the two rows, in row order.
    UpdateWindow(hwnd);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].CtlType, ODT_LISTVIEW);
    EXPECT_EQ(drawn[0].CtlID, static_cast<UINT>(kListId));
    EXPECT_EQ(drawn[1].itemID, 1u);
    EXPECT_TRUE(drawn[1].itemState & ODS_SELECTED);
    EXPECT_FALSE(drawn[0].itemState & ODS_SELECTED);
    EXPECT_EQ(drawn[1].rcItem.top, 24);
}

TEST_F(ListView, HeaderClicksReportTheColumnUnlessTheHeaderIsDisabled)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeList(parent, 0);
    AddRows(2);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    CRect second;
    ASSERT_TRUE(header->GetItemRect(1, &second));
    EXPECT_EQ(second.left, 40);
    // Set-up messages are handled first, so the one column click counted below is the one made
    // here.
    Pump();
    notes.clear();

    // The point is in the header's own coordinates: 10 pixels into the second column, x = 50.
    Click(header->m_hWnd, QPoint(second.left + 10, second.Height() / 2));
    ASSERT_EQ(Count(LVN_COLUMNCLICK), 1);
    EXPECT_EQ(LastNote(LVN_COLUMNCLICK)->subItem, 1);

    // Disabled: the click reaches the list above its rows and changes nothing.
    header->EnableWindow(FALSE);
    Click(hwnd, QPoint(second.left + 10, second.Height() / 2));
    EXPECT_EQ(Count(LVN_COLUMNCLICK), 1);
    // Unlike a click below the rows, a click at the header's place neither clears the selection
    // nor reports NM_CLICK.
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(Count(NM_CLICK), 0);
}

TEST_F(ListView, FocusComingAndGoingIsNotified)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeList(parent, LVS_NOCOLUMNHEADER);
    // A second window to take the focus. Its own notifications carry id 77 and so stay out of
    // notes.
    HWND other = MakeControl(u"Edit", u"", 0, 10, 150, 100, 20, parent, 77);
    Pump();
    notes.clear();
    SetFocus(hwnd);
    SetFocus(other);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, NM_SETFOCUS);
    EXPECT_EQ(notes[1].code, NM_KILLFOCUS);
}

TEST_F(ListView, AutoSizedColumnsFitTheirTextsAndTheLastFillsTheView)
{
    HWND parent = MakeParent();
    MakeList(parent, LVS_NOCOLUMNHEADER);
    AddRows(2);
    list.SetItemText(1, 0, u"a much longer text");
    // Fits the widest text in the column. The second call, after the long text is gone, shows that
    // the width also shrinks again.
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    const int fitted = list.GetColumnWidth(0);
    EXPECT_GT(fitted, 40);
    list.SetItemText(1, 0, u"x");
    list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    EXPECT_LT(list.GetColumnWidth(0), fitted);
    // On the last column this takes the rest of the view: 200 less the width of column 0.
    list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1), 200); // the view's whole width
}

// A virtual list: the count makes the rows, the parent gives each cell's text
// on demand, states and multi-selection live in the list.
TEST_F(ListView, OwnerDataRowsComeFromTheCountAndTheParent)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeList(parent, LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | LVS_OWNERDATA);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    // No row is stored for this; GetItemCount simply reports the number given.
    list.SetItemCount(10000);
    EXPECT_EQ(list.GetItemCount(), 10000);
    EXPECT_EQ(list.InsertItem(0, u"x"), -1); // rows come only from the count
    EXPECT_FALSE(list.SetItemText(0, 0, u"x"));

    asked.clear();
    EXPECT_EQ(list.GetItemText(9999, 0), CString(u"r9999c0"));
    EXPECT_EQ(list.GetItemText(5, 1), CString(u"r5c1-own"));
    // One request for each read and in the order of the reads, so nothing else was fetched along
    // the way.
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{9999, 0}, {5, 1}}));
    char16_t small[4] = {};
    EXPECT_EQ(list.GetItemText(12, 0, small, 4), 3); // cut to the caller's buffer
    EXPECT_EQ(CString(small), CString(u"r12"));
    asked.clear();
    EXPECT_EQ(list.GetItemText(10000, 0), CString()); // past the count: the parent is not asked
    EXPECT_TRUE(asked.empty());

    // A paint asks only for the rows in view (four 24-pixel rows, one partly).
    Pump();
    asked.clear();
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    ASSERT_FALSE(asked.empty());
    for (const auto& [row, column] : asked)
        EXPECT_LT(row, 5);

    // Several rows selected by calls and by Ctrl and Shift clicks.
    list.SetItemState(9000, LVIS_SELECTED, LVIS_SELECTED);
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), (std::vector<int>{2, 9000}));
    list.SetItemState(-1, 0, LVIS_SELECTED);
    // The plain click selects row 0 and makes it the start of the range that the Shift click
    // extends to row 2.
    Click(hwnd, RowPoint(0));
    SendMouse(hwnd, QEvent::MouseButtonPress, RowPoint(2), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    SendMouse(hwnd, QEvent::MouseButtonRelease, RowPoint(2), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(LastNote(NM_CLICK)->item, 2);

    // A smaller count keeps the states of the rows that stay and drops the mark beyond it.
    list.SetSelectionMark(2);
    // With two rows left, rows 0 and 1 stay selected, while the selected row 2 and the mark on it
    // are gone.
    EXPECT_TRUE(list.SetItemCountEx(2, LVSICF_NOSCROLL));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    EXPECT_EQ(list.GetSelectionMark(), -1);
    list.SetItemCount(0);
    EXPECT_TRUE(Selected().empty());
}
