// The tree view ("SysTreeView32") through CTreeCtrl.
#include "CoreTestSupport.h"

#include <platform/afxwin.h>

#include <functional>
#include <iterator>

using namespace coretest;

namespace {

// MakeTree gives the control this id and the parent's handler compares it with wParam, so a
// notification that arrives under another id is not recorded.
constexpr int kTreeId = 1830;

// Fixture with a probe window as parent, a tree control inside it and a log of what the tree tells
// that parent. A test calls MakeParent, then MakeTree, then acts through tree or through mouse and
// key messages. The handler installed by MakeParent fills codes, changes and asked, and replies
// with the three answer fields, so a test sets an answer before the action it should affect. The
// logs grow until a test clears them.
class TreeView : public WindowTest {
  protected:
    // Builds the top window that stands in for an application's parent. Clicks, double clicks and
    // expanding requests are answered with the fixture's current values; other codes are noted and
    // left unanswered.
    HWND MakeParent()
    {
        Probe& probe = NewProbe();
        // The handler captures this and reads the answer fields when a notification arrives, not
        // when the window is made. A test can therefore change its reply between two actions.
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (msg == WM_NOTIFY && wp == kTreeId) {
                const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
                // Logged before the code is examined, so a notification counts whether or not it
                // is answered below. The order of entries is the order of arrival, which the
                // expanding test relies on.
                codes.push_back(hdr->code);
                if (hdr->code == TVN_SELCHANGEDW) {
                    // A selection notification carries both ends of the move; a null handle stands
                    // for no item, as in the first selection of a fresh tree.
                    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lp);
                    changes.push_back({nm->itemOld.hItem, nm->itemNew.hItem});
                }
                if (hdr->code == NM_DBLCLK) {
                    *result = dblclkAnswer;
                    return true;
                }
                if (hdr->code == NM_CLICK) {
                    *result = clickAnswer;
                    return true;
                }
                if (hdr->code == TVN_ITEMEXPANDINGW) {
                    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lp);
                    // The handle and action are stored before the hook runs, because onExpanding
                    // may delete the very item being asked about.
                    asked.push_back({nm->itemNew.hItem, nm->action});
                    if (onExpanding)
                        onExpanding(nm->itemNew.hItem);
                    *result = expandingAnswer;
                    return true;
                }
            }
            // False leaves the notification without an answer from the test, TVN_SELCHANGEDW and
            // the focus codes among them.
            return false;
        };
        return MakeTop(&probe, 300, 300);
    }
    // Places the tree at (10, 10), 200 wide. Height is the lever for scrolling: the tests pass 100
    // to make 30 rows overflow and 400 to fit six open rows. The window is attached to the member
    // tree, so a test has one tree at a time.
    HWND MakeTree(HWND parent, DWORD style, int height = 200)
    {
        HWND hwnd = MakeControl(WC_TREEVIEWW, u"", style, 10, 10, 200, height, parent, kTreeId);
        tree.Attach(hwnd);
        return hwnd;
    }
    void TearDown() override
    {
        // The wrapper lets go of the window before the base class cleans up. A CWnd destroyed
        // while still attached would destroy the window itself. The check covers a test that
        // stopped before MakeTree.
        if (tree.m_hWnd)
            tree.Detach();
        WindowTest::TearDown();
    }
    // Counts since the start of the test or the last codes.clear(), not since the last action, so
    // expected numbers add up over the steps of a test.
    int Count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    // A client point that surely hits the text: 3 pixels in from the left edge, at half height. A
    // label at left 40, top 16, height 16 gives (43, 24). The item must be shown, since
    // GetItemRect fails for one hidden under a closed parent.
    QPoint LabelPoint(HTREEITEM item) const
    {
        CRect rc;
        EXPECT_TRUE(tree.GetItemRect(item, &rc, TRUE));
        return QPoint(rc.left + 3, rc.top + rc.Height() / 2);
    }
    // Reads the rows from the top one shown downwards, so children of closed items are left out.
    // In a scrolled tree the rows above the top are missing too, which is why callers use trees
    // tall enough for their rows.
    std::vector<CString> VisibleTexts() const
    {
        std::vector<CString> texts;
        for (HTREEITEM at = tree.GetFirstVisibleItem(); at; at = tree.GetNextVisibleItem(at))
            texts.push_back(tree.GetItemText(at));
        return texts;
    }

    CTreeCtrl tree;
    std::vector<int> codes;
    // Old caret first, new caret second, one pair for each TVN_SELCHANGEDW.
    std::vector<std::pair<HTREEITEM, HTREEITEM>> changes;
    // Reply to NM_DBLCLK. Zero leaves the toggling to the tree; nonzero says the parent has dealt
    // with it.
    LRESULT dblclkAnswer = 0;
    // Reply to NM_CLICK. Nonzero keeps the tree from toggling a check box.
    LRESULT clickAnswer = 0;
    // Reply to TVN_ITEMEXPANDINGW. Zero allows the change, nonzero refuses it, for closing as well
    // as for opening.
    LRESULT expandingAnswer = 0;
    std::vector<std::pair<HTREEITEM, UINT>> asked; // TVN_ITEMEXPANDING: the item and the action
    // Runs inside the notification, before the reply is given, so a test can change the tree while
    // it waits for the answer. Empty means no extra work.
    std::function<void(HTREEITEM)> onExpanding;
};

// Three 13-pixel state pictures in a 39 x 13 bitmap, white where transparent;
// a dot of colour marks each: picture 1 blue, picture 2 red (picture 0, none, is all white).
constexpr COLORREF kUncheckedMark = RGB(0, 0, 255);
constexpr COLORREF kCheckedMark = RGB(255, 0, 0);

// Returns a 32-bit bitmap that the caller owns; the test hands it to a CBitmap.
HBITMAP StatePictures()
{
    // One entry per pixel, row after row. The white fill is the colour the test later names as
    // transparent when it adds the bitmap to the image list.
    std::vector<std::uint32_t> bits(39 * 13, 0x00FFFFFFu);
    // Fills the square from (4, 4) to (8, 8) of one picture, so (6, 6) is coloured and (1, 1)
    // stays white, the two spots sampled later. Picture 2 begins at column 26, so its first dot
    // pixel is 4 * 39 + 26 + 4 = 186. Red and blue change places because a COLORREF keeps red in
    // the low byte and a 32-bit bitmap pixel keeps blue there.
    const auto dot = [&](int picture, COLORREF colour) {
        for (int y = 4; y < 9; ++y)
            for (int x = 4; x < 9; ++x)
                bits[y * 39 + picture * 13 + x] = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    };
    dot(1, kUncheckedMark);
    dot(2, kCheckedMark);
    return CreateBitmap(39, 13, 1, 32, bits.data());
}

// Pictures of the normal list, 20 x 20, white where transparent, each with a
// square of its colour in the middle.
constexpr COLORREF kPictureMarks[] = {RGB(0, 128, 0), RGB(255, 128, 0)};
// Side of a picture in pixels. It has to be larger than a plain text row allows, or the test could
// not see the rows grow; the test asserts this first.
constexpr int kPicture = 20;

// Puts the pictures side by side in a bitmap of 40 x 20 that the caller owns. The width follows
// from the number of colours in kPictureMarks.
HBITMAP NormalPictures()
{
    constexpr int count = static_cast<int>(std::size(kPictureMarks));
    // The coloured square runs from 6 to 13 both ways, so it covers the centre (10, 10) that the
    // test samples. For picture 1 its first pixel is 6 * 40 + 20 + 6 = 266.
    std::vector<std::uint32_t> bits(count * kPicture * kPicture, 0x00FFFFFFu);
    for (int picture = 0; picture < count; ++picture) {
        const COLORREF c = kPictureMarks[picture];
        for (int y = 6; y < 14; ++y)
            for (int x = 6; x < 14; ++x)
                bits[y * count * kPicture + picture * kPicture + x] =
                    (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
    return CreateBitmap(count * kPicture, kPicture, 1, 32, bits.data());
}

// The state picture's number sits in bits 12 to 15 of the item state, so 0x2000 gives 2. With
// check boxes 1 is unchecked, 2 is checked and 0 means no box.
UINT StateIndex(const CTreeCtrl& tree, HTREEITEM item)
{
    return tree.GetItemState(item, TVIS_STATEIMAGEMASK) >> 12;
}

} // namespace

// Mixes the insert positions on purpose. B alone becomes A, B with TVI_FIRST, then A, C, B with C
// after A, and TVI_SORT puts AB before C, the first text greater than it.
TEST_F(TreeView, ItemsNestAndWalkInTheirInsertOrder)
{
    HWND parent = MakeParent();
    MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM root = tree.InsertItem(u"全部类别", TVI_ROOT, TVI_LAST);
    HTREEITEM b = tree.InsertItem(u"B", root);
    HTREEITEM a = tree.InsertItem(u"A", root, TVI_FIRST);
    HTREEITEM c = tree.InsertItem(u"C", root, a); // after A, before B
    HTREEITEM sorted = tree.InsertItem(u"AB", root, TVI_SORT);
    HTREEITEM grand = tree.InsertItem(u"C1", c);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_EQ(tree.GetRootItem(), root);
    EXPECT_EQ(tree.GetParentItem(grand), c);
    EXPECT_EQ(tree.GetParentItem(root), nullptr);
    std::vector<CString> children;
    for (HTREEITEM at = tree.GetChildItem(root); at; at = tree.GetNextSiblingItem(at))
        children.push_back(tree.GetItemText(at));
    // TVI_SORT finds its place among the others' texts as they stand.
    EXPECT_EQ(children, (std::vector<CString>{u"A", u"AB", u"C", u"B"}));
    EXPECT_EQ(tree.GetPrevSiblingItem(b), c);
    EXPECT_EQ(tree.GetNextSiblingItem(b), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(root));
    EXPECT_FALSE(tree.ItemHasChildren(b));
    EXPECT_TRUE(tree.SetItemData(sorted, 42));
    EXPECT_EQ(tree.GetItemData(sorted), 42u);
    // The number is not the handle of an item in this tree. The insert has to fail with null
    // rather than fall back to the root level.
    EXPECT_EQ(tree.InsertItem(u"orphan", reinterpret_cast<HTREEITEM>(static_cast<LONG_PTR>(9999))), nullptr);

    // Collapsed items hide their children from the rows; expanding shows them.
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{u"全部类别"}));
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(tree.Expand(c, TVE_EXPAND));
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{u"全部类别", u"A", u"AB", u"C", u"C1", u"B"}));
    EXPECT_TRUE(tree.GetItemState(c, TVIS_EXPANDED) & TVIS_EXPANDED);
    CRect rc;
    EXPECT_TRUE(tree.GetItemRect(grand, &rc, TRUE));
    EXPECT_TRUE(tree.Expand(c, TVE_COLLAPSE));
    EXPECT_FALSE(tree.GetItemRect(grand, &rc, TRUE)); // hidden under its parent

    // Deleting an item takes its subtree; the handles stay dead.
    EXPECT_TRUE(tree.DeleteItem(c));
    // Six items less C and its child C1.
    EXPECT_EQ(tree.GetCount(), 4u);
    // A dead handle must be harmless: it reads as an empty text here, and deleting it again below
    // reports failure.
    EXPECT_EQ(tree.GetItemText(grand), u"");
    EXPECT_FALSE(tree.DeleteItem(grand));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_NE(tree.InsertItem(u"again"), root); // handles are never given out twice
}

// Follows the caret through three moves, one by call, one by collapsing and one by deleting, and
// checks that the parent hears of each.
TEST_F(TreeView, TheCaretIsOneItemAndEveryChangeIsNotified)
{
    HWND parent = MakeParent();
    MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM root = tree.InsertItem(u"root");
    HTREEITEM child = tree.InsertItem(u"child", root);
    HTREEITEM grand = tree.InsertItem(u"grand", child);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    // Selecting a hidden item opens its ancestors.
    EXPECT_TRUE(tree.SelectItem(grand));
    EXPECT_EQ(tree.GetSelectedItem(), grand);
    EXPECT_TRUE(tree.GetItemState(grand, TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_FALSE(tree.GetItemState(root, TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{u"root", u"child", u"grand"}));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(HTREEITEM(nullptr), grand));
    // Collapsing over the caret moves it to the collapsed item.
    tree.Expand(root, TVE_COLLAPSE);
    EXPECT_EQ(tree.GetSelectedItem(), root);
    // The caret goes with its item.
    tree.DeleteItem(root);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    // The three are nothing to grand, grand to root when root closes, and root to nothing when
    // root is deleted.
    EXPECT_EQ(Count(TVN_SELCHANGEDW), 3);
}

// Probes are derived from the rectangles the tree reports, not from fixed row sizes, so the test
// holds for other fonts and indents.
TEST_F(TreeView, HitTestsTellTheButtonTheLabelAndTheRestOfTheRow)
{
    HWND parent = MakeParent();
    MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM root = tree.InsertItem(u"全部类别");
    HTREEITEM child = tree.InsertItem(u"食品", root);
    tree.Expand(root, TVE_EXPAND);
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(child, &label, TRUE));
    CRect row;
    ASSERT_TRUE(tree.GetItemRect(child, &row, FALSE));
    EXPECT_EQ(row.top, label.top);
    // TVS_LINESATROOT gives the root level a column of its own, so a child's label begins beyond
    // one whole indent.
    EXPECT_GT(label.left, tree.GetIndent()); // one level in, past the root's column
    const int midY = label.top + label.Height() / 2;

    struct Case {
        int x;
        int y;
        HTREEITEM item;
        UINT flags;
    };
    CRect rootLabel;
    tree.GetItemRect(root, &rootLabel, TRUE);
    // The child has no children, so the space left of its label is plain indent, while the root's
    // column holds a button. The tree is 200 high with two rows: y 190 is inside it but under the
    // rows, y 250 is outside it.
    const Case cases[] = {
        {label.left + 2, midY, child, TVHT_ONITEMLABEL},
        {label.right + 10, midY, child, TVHT_ONITEMRIGHT},
        {label.left - 3, midY, child, TVHT_ONITEMINDENT},
        {static_cast<int>(tree.GetIndent()) / 2, rootLabel.top + rootLabel.Height() / 2, root, TVHT_ONITEMBUTTON},
        {20, 190, nullptr, TVHT_NOWHERE},
        {20, 250, nullptr, TVHT_BELOW},
        {-5, 5, nullptr, TVHT_TOLEFT},
    };
    for (const Case& c : cases) {
        UINT flags = 0;
        EXPECT_EQ(tree.HitTest(CPoint(c.x, c.y), &flags), c.item) << c.x << "," << c.y;
        EXPECT_EQ(flags, c.flags) << c.x << "," << c.y;
    }
    UINT flags = 0;
    tree.HitTest(CPoint(label.left + 2, midY), &flags);
    // TVHT_ONITEM is a mask of the icon, label and state icon bits, so it is tested with & where
    // the table compares for equality.
    EXPECT_TRUE(flags & TVHT_ONITEM);
}

TEST_F(TreeView, MouseSelectsTogglesAndNotifiesTheParent)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM root = tree.InsertItem(u"全部类别");
    HTREEITEM child = tree.InsertItem(u"食品", root);
    HTREEITEM grand = tree.InsertItem(u"饮料", child);
    tree.Expand(root, TVE_EXPAND);
    Pump();

    // A click on a label selects the item; the release clicks.
    Click(hwnd, LabelPoint(child));
    EXPECT_EQ(tree.GetSelectedItem(), child);
    EXPECT_EQ(GetFocus(), hwnd);
    EXPECT_EQ(Count(NM_SETFOCUS), 1);
    EXPECT_EQ(Count(NM_CLICK), 1);

    // A click on the button opens the item without selecting it.
    CRect label;
    tree.GetItemRect(child, &label, TRUE);
    // The button lies in the indent column that ends just left of the label, so half an indent
    // back from the label, less one pixel, falls near its middle.
    Click(hwnd, QPoint(label.left - tree.GetIndent() / 2 - 1, label.top + label.Height() / 2));
    EXPECT_TRUE(tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(tree.GetSelectedItem(), child);
    // Just one, although root was opened too: that went through Expand, which does not notify.
    EXPECT_EQ(Count(TVN_ITEMEXPANDEDW), 1);

    // A double click the parent leaves unanswered toggles the item; an answered one does not.
    SendMouse(hwnd, QEvent::MouseButtonDblClick, LabelPoint(child), Qt::LeftButton, Qt::LeftButton);
    Release(hwnd, LabelPoint(child));
    EXPECT_EQ(Count(NM_DBLCLK), 1);
    // The button click had left the child open, so one toggle closes it.
    EXPECT_FALSE(tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED);
    // The child is closed now. A toggle despite this answer would open it and be seen.
    dblclkAnswer = 1;
    SendMouse(hwnd, QEvent::MouseButtonDblClick, LabelPoint(child), Qt::LeftButton, Qt::LeftButton);
    Release(hwnd, LabelPoint(child));
    EXPECT_EQ(Count(NM_DBLCLK), 2);
    EXPECT_FALSE(tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED);
    (void)grand;

    // Losing the focus tells the parent.
    SetFocus(parent);
    EXPECT_EQ(Count(NM_KILLFOCUS), 1);
}

// Sends the keys straight to the tree and follows the caret over the rows root, a, a1 and b. Where
// a step depends on it, the same key is sent twice to show its two meanings.
TEST_F(TreeView, KeysWalkTheRowsOpenAndCloseAndEnterReturns)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM root = tree.InsertItem(u"root");
    HTREEITEM a = tree.InsertItem(u"a", root);
    HTREEITEM a1 = tree.InsertItem(u"a1", a);
    HTREEITEM b = tree.InsertItem(u"b", root);
    tree.Expand(root, TVE_EXPAND);
    tree.SelectItem(root);
    SetFocus(hwnd);
    Pump();
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetSelectedItem(), a);
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0); // opens a
    EXPECT_EQ(tree.GetSelectedItem(), a);
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0); // to its first child
    EXPECT_EQ(tree.GetSelectedItem(), a1);
    // With a open, the row after a1 is b, so Down crosses from one level to another.
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0); // the last row stays
    EXPECT_EQ(tree.GetSelectedItem(), b);
    SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0); // to the parent
    EXPECT_EQ(tree.GetSelectedItem(), root);
    SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0); // closes it
    EXPECT_FALSE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    // Root has just been closed and is the one row left, so End finds it as the last row and not
    // the hidden b.
    SendMessageW(hwnd, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(tree.GetSelectedItem(), root);
    SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Count(NM_RETURN), 1);
    EXPECT_EQ(Count(TVN_KEYDOWN), 9); // one for every key, before the tree acts
}

TEST_F(TreeView, ManyRowsScrollAndTheCaretIsKeptInView)
{
    HWND parent = MakeParent();
    // 30 rows cannot fit in 100 pixels, so the tree needs its scroll bar.
    HWND hwnd = MakeTree(parent, TVS_HASLINES, 100);
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 30; ++i) {
        CString text;
        text.Format(u"item %d", i);
        items.push_back(tree.InsertItem(text));
    }
    Pump();
    const int perPage = static_cast<int>(tree.GetVisibleCount());
    // These two are preconditions for the rest: with no row per page, or with all 30 fitting,
    // nothing below would prove scrolling.
    ASSERT_GT(perPage, 0);
    ASSERT_LT(perPage, 30);
    HWND bar = GetWindow(hwnd, GW_CHILD); // the tree's one child
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    tree.SelectItem(items[20]);
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(items[20], &rc, FALSE));
    // The whole row has to lie within the 100 pixels of the client area, not just touch it.
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, 100);
    EXPECT_NE(tree.GetFirstVisibleItem(), items[0]);
    SendMessageW(hwnd, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[0]);
    tree.DeleteAllItems();
    // An empty tree has nothing to scroll, so the bar leaves the view.
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(TreeView, PaintsLinesButtonsAndTheSelection)
{
    HWND parent = MakeParent();
    // TVS_SHOWSELALWAYS is needed here: without it a tree that lacks the focus shows no selection,
    // and the pixel test of the label would have nothing to find.
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    HTREEITEM root = tree.InsertItem(u"全部类别");
    HTREEITEM child = tree.InsertItem(u"食品", root);
    tree.InsertItem(u"饮料", child);
    tree.Expand(root, TVE_EXPAND);
    tree.SelectItem(child);
    SetFocus(parent); // not focused: the selection shows in the button face
    // Everything is drawn anew before pixels are read, so the samples show the present selection
    // and focus and not an earlier paint.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    Pump();
    HDC dc = GetDC(hwnd);
    CRect label;
    tree.GetItemRect(child, &label, TRUE);
    EXPECT_EQ(GetPixel(dc, label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE));
    // The button of the closed child: a grey frame round a white square.
    const int cx = label.left - 1 - static_cast<int>(tree.GetIndent()) + static_cast<int>(tree.GetIndent()) / 2;
    // The point (cx, cy) is the middle of the child's button column. With a label at 43 and an
    // indent of 19, cx is 43 - 1 - 19 + 9 = 32. The frame is then 4 pixels to the left, and (cx -
    // 3, cy - 3) is inside it but off the arms of the plus.
    const int cy = label.top + label.Height() / 2;
    EXPECT_EQ(GetPixel(dc, cx - 4, cy), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, cx, cy), GetSysColor(COLOR_WINDOWTEXT)); // the plus
    EXPECT_EQ(GetPixel(dc, cx - 3, cy - 3), GetSysColor(COLOR_WINDOW));
    // Past the labels the background.
    EXPECT_EQ(GetPixel(dc, 190, cy), GetSysColor(COLOR_WINDOW));
    ReleaseDC(hwnd, dc);
}

TEST_F(TreeView, StatePicturesComeFromTheStateListAndHitTestAsTheStateIcon)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES);
    CImageList states;
    ASSERT_TRUE(states.Create(13, 13, ILC_COLOR24 | ILC_MASK, 3, 1));
    CBitmap bitmap;
    bitmap.Attach(StatePictures());
    // White becomes the mask. Add returns the index of the first new picture, and the 39 pixel
    // width is cut into three pictures of 13.
    ASSERT_EQ(states.Add(&bitmap, RGB(255, 255, 255)), 0);
    ASSERT_EQ(states.GetImageCount(), 3);
    EXPECT_EQ(tree.SetImageList(&states, TVSIL_STATE), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_STATE), states.GetSafeHandle());

    HTREEITEM plain = tree.InsertItem(u"销售单");
    HTREEITEM checked = tree.InsertItem(TVIF_TEXT | TVIF_STATE, u"采购单", 0, 0, INDEXTOSTATEIMAGEMASK(2),
                                        TVIS_STATEIMAGEMASK, 0, TVI_ROOT, TVI_LAST);
    // State 0 with the state picture mask set asks for no box. Without the mask the item would get
    // the default of a new one, as plain does.
    HTREEITEM none = tree.InsertItem(TVIF_TEXT | TVIF_STATE, u"无框", 0, 0, 0, TVIS_STATEIMAGEMASK, 0, TVI_ROOT,
                                     TVI_LAST);
    EXPECT_EQ(StateIndex(tree, plain), 1u) << "with check boxes a new item starts unchecked";
    EXPECT_EQ(StateIndex(tree, checked), 2u);
    EXPECT_TRUE(tree.GetCheck(checked));
    EXPECT_FALSE(tree.GetCheck(plain));

    // The picture stands left of the label and takes its width; an item without one does not.
    CRect withBox, withoutBox;
    tree.GetItemRect(plain, &withBox, TRUE);
    tree.GetItemRect(none, &withoutBox, TRUE);
    // The difference is the width of one state picture. The three items share a level, so nothing
    // else can move their labels apart.
    EXPECT_EQ(withBox.left - withoutBox.left, 13);
    UINT flags = 0;
    // The box takes the 13 pixels that end one short of the label, from left - 14 to left - 2, so
    // 7 to the left is inside it. For the item without a box the same offset must report something
    // else.
    EXPECT_EQ(tree.HitTest(CPoint(withBox.left - 7, withBox.top + withBox.Height() / 2), &flags), plain);
    EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);
    EXPECT_EQ(tree.HitTest(CPoint(withoutBox.left - 7, withoutBox.top + withoutBox.Height() / 2), &flags), none);
    EXPECT_NE(flags, TVHT_ONITEMSTATEICON);

    // Painted: each item's own picture, white left transparent.
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    Pump();
    HDC dc = GetDC(hwnd);
    // Finds the top left corner of a painted box from its label: 1 pixel of gap, 13 of width,
    // centred in the row. A row 16 high puts it (16 - 13) / 2 = 1 pixel down.
    const auto boxOrigin = [&](HTREEITEM item) {
        CRect rc;
        tree.GetItemRect(item, &rc, TRUE);
        return CPoint(rc.left - 1 - 13, rc.top + (rc.Height() - 13) / 2);
    };
    EXPECT_EQ(GetPixel(dc, boxOrigin(plain).x + 6, boxOrigin(plain).y + 6), kUncheckedMark);
    EXPECT_EQ(GetPixel(dc, boxOrigin(checked).x + 6, boxOrigin(checked).y + 6), kCheckedMark);
    EXPECT_EQ(GetPixel(dc, boxOrigin(checked).x + 1, boxOrigin(checked).y + 1), GetSysColor(COLOR_WINDOW));
    ReleaseDC(hwnd, dc);
    // The list is taken from the tree before states goes out of scope and destroys it, or the tree
    // would keep a dead handle.
    tree.SetImageList(nullptr, TVSIL_STATE);
}

TEST_F(TreeView, AClickOnTheBoxTogglesItUnlessTheParentAnswersIt)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_CHECKBOXES);
    HTREEITEM first = tree.InsertItem(u"销售单");
    HTREEITEM second = tree.InsertItem(u"采购单");
    Pump();
    // No state list is set in this test, so the boxes are the tree's own. The point is worked out
    // at each use, 7 pixels left of the label.
    const auto boxPoint = [&](HTREEITEM item) {
        CRect rc;
        tree.GetItemRect(item, &rc, TRUE);
        return QPoint(rc.left - 7, rc.top + rc.Height() / 2);
    };
    // The steps build on one another: expected is the state picture after the click, starting from
    // 1, unchecked.
    struct Step {
        LRESULT answer;
        bool onBox;
        UINT expected;
    } steps[] = {
        {0, true, 2},  // unanswered: the tree checks it
        {0, true, 1},  // and unchecks it again
        {1, true, 1},  // answered: the parent dealt with it, the tree leaves it
        {0, false, 1}, // a click on the label never toggles
    };
    // Serves as the step number in a failure message and as the running total of NM_CLICK. The
    // parent is told of a click even when it answers it or when the label was hit.
    int clicks = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(clicks);
        clickAnswer = step.answer;
        Click(hwnd, step.onBox ? boxPoint(first) : LabelPoint(first));
        EXPECT_EQ(Count(NM_CLICK), ++clicks);
        EXPECT_EQ(StateIndex(tree, first), step.expected);
    }
    EXPECT_EQ(StateIndex(tree, second), 1u);
    // Only the label selected: the box is not a way to the caret.
    EXPECT_EQ(tree.GetSelectedItem(), first);
    // Moves the caret away from first, so that a click on first's box would show if it took the
    // caret along. The box still toggles, from unchecked to checked.
    tree.SelectItem(second);
    clickAnswer = 0;
    Click(hwnd, boxPoint(first));
    EXPECT_EQ(tree.GetSelectedItem(), second);
    EXPECT_TRUE(tree.GetCheck(first));
    // Without TVS_CHECKBOXES a state picture is the parent's business.
    SetWindowLongPtrW(hwnd, GWL_STYLE, GetWindowLongPtrW(hwnd, GWL_STYLE) & ~TVS_CHECKBOXES);
    // Starts second off unchecked, so a toggle by the click would turn it checked and fail the
    // last line.
    tree.SetCheck(second, FALSE);
    Click(hwnd, boxPoint(second));
    EXPECT_FALSE(tree.GetCheck(second));
}

TEST_F(TreeView, EveryLevelOpensAndClosesItemByItem)
{
    HWND parent = MakeParent();
    // Six open rows fit in 400 pixels without scrolling, so VisibleTexts begins at A.
    MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 400);
    HTREEITEM a = tree.InsertItem(u"A");
    HTREEITEM a1 = tree.InsertItem(u"A1", a);
    tree.InsertItem(u"A1a", a1);
    tree.InsertItem(u"A2", a);
    HTREEITEM b = tree.InsertItem(u"B");
    tree.InsertItem(u"B1", b);
    // Depth first over every item, as a screen walks the whole tree.
    const auto walk = [&](UINT code) {
        // Holds the first item of sibling chains still to be walked; the inner loop follows a
        // chain to its end. A and B come first and push A1 and B1, then B1 is taken, then A1 with
        // A2, which pushes A1a.
        std::vector<HTREEITEM> pending{tree.GetRootItem()};
        while (!pending.empty()) {
            HTREEITEM at = pending.back();
            pending.pop_back();
            for (; at; at = tree.GetNextSiblingItem(at)) {
                if (tree.ItemHasChildren(at))
                    tree.Expand(at, code);
                // Children are reached whether their parent is open or not. The collapsing walk
                // closes A first and must still get to A1 hidden beneath it.
                if (HTREEITEM child = tree.GetChildItem(at))
                    pending.push_back(child);
            }
        }
    };
    walk(TVE_EXPAND);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{u"A", u"A1", u"A1a", u"A2", u"B", u"B1"}));
    walk(TVE_COLLAPSE);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{u"A", u"B"}));
    // Opening A alone shows whether the walk closed A1 as well: had it been missed, A1a would
    // appear here.
    tree.Expand(a, TVE_EXPAND);
    EXPECT_EQ(VisibleTexts(), (std::vector<CString>{u"A", u"A1", u"A2", u"B"})) << "the inner level stayed closed";
}

TEST_F(TreeView, TheParentIsAskedBeforeTheUsersExpandingAndMayRefuse)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    HTREEITEM root = tree.InsertItem(u"全部类别");
    HTREEITEM child = tree.InsertItem(u"食品", root);
    tree.InsertItem(u"饮料", child);
    tree.SelectItem(root);
    SetFocus(hwnd);
    Pump();
    // Selecting the root and taking the focus have already been notified. The logs are emptied so
    // that the checks see just what the steps cause.
    codes.clear();
    changes.clear();
    // Worked out when a step runs, because the label's place is read from the tree at that moment.
    const auto buttonPoint = [&](HTREEITEM item) {
        CRect label;
        tree.GetItemRect(item, &label, TRUE);
        return QPoint(label.left - static_cast<int>(tree.GetIndent()) / 2 - 1, label.top + label.Height() / 2);
    };
    // One action by the user, the parent's reply to it, the action the parent should be asked
    // about, and whether the root is open when it is over.
    struct Step {
        const char* what;
        std::function<void()> act;
        LRESULT answer;
        UINT action;
        bool open; // afterwards
    };
    // The order matters, as each step starts from the state the last one left: closed, still
    // closed, open, still open, closed, still closed. A refusal is therefore tried on opening and
    // on closing.
    const Step steps[] = {
        {"a refused key", [&] { SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0); }, 1, TVE_EXPAND, false},
        {"an allowed key", [&] { SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0); }, 0, TVE_EXPAND, true},
        {"a refused button", [&] { Click(hwnd, buttonPoint(root)); }, 1, TVE_COLLAPSE, true},
        {"an allowed button", [&] { Click(hwnd, buttonPoint(root)); }, 0, TVE_COLLAPSE, false},
        {"a refused double click",
         [&] {
             SendMouse(hwnd, QEvent::MouseButtonDblClick, LabelPoint(root), Qt::LeftButton, Qt::LeftButton);
             Release(hwnd, LabelPoint(root));
         },
         1, TVE_EXPAND, false},
    };
    int expanded = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        asked.clear();
        codes.clear();
        expandingAnswer = step.answer;
        step.act();
        // Asked once for each act. An assertion, because the next line reads the first entry.
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], std::make_pair(root, step.action));
        EXPECT_EQ((tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, step.open);
        // Told first; the result follows only when allowed.
        const auto asking = std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDINGW);
        const auto told = std::find(codes.begin(), codes.end(), TVN_ITEMEXPANDEDW);
        EXPECT_NE(asking, codes.end());
        if (step.answer == 0) {
            ASSERT_NE(told, codes.end());
            // Compares positions in the log: the question has to come before the report that the
            // item has changed.
            EXPECT_LT(asking, told);
            ++expanded;
        } else {
            EXPECT_EQ(told, codes.end());
        }
    }
    EXPECT_EQ(expanded, 2);
    EXPECT_TRUE(changes.empty()) << "no refusal and no toggle moved the caret";

    // Calls change the item without asking, as they do without telling.
    asked.clear();
    // A refusal stands ready, so the item opening all the same proves that Expand did not ask.
    expandingAnswer = 1;
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_TRUE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(asked.empty());

    // A parent that deletes the item while it is asked leaves nothing to open.
    expandingAnswer = 0;
    // Deletes the item in the middle of its own notification. The tree must look at the handle
    // again after the parent returns and not go on with an item that is gone.
    onExpanding = [&](HTREEITEM item) { tree.DeleteItem(item); };
    tree.SelectItem(child);
    codes.clear();
    SendMessageW(hwnd, WM_KEYDOWN, VK_RIGHT, 0);
    // The child took its own child with it, so of three items the root is left.
    EXPECT_EQ(tree.GetCount(), 1u);
    EXPECT_EQ(Count(TVN_ITEMEXPANDEDW), 0);
    // Taken off so that a later expanding notification does not delete an item.
    onExpanding = nullptr;
}

TEST_F(TreeView, NormalPicturesStandBeforeTheLabelAndTheCaretShowsItsSelectedOne)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT);
    // Picture 0 normally and picture 1 while selected. The numbers are given before there is a
    // list; they are kept and take effect once one is set.
    HTREEITEM first = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, u"销售单", 0, 1, 0, 0, 0,
                                      TVI_ROOT, TVI_LAST);
    // Number 7 is beyond the two pictures of the list, to show that such an item keeps its column
    // but draws nothing.
    HTREEITEM outside = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, u"采购单", 7, 7, 0, 0, 0,
                                        TVI_ROOT, TVI_LAST);
    // Measured without a list, as the base for the shift of the label now and for its return at
    // the end.
    CRect before;
    tree.GetItemRect(first, &before, TRUE);
    const int heightBefore = tree.GetItemHeight();
    ASSERT_LT(heightBefore, kPicture + 2) << "the pictures are to raise the rows";

    CImageList pictures;
    ASSERT_TRUE(pictures.Create(kPicture, kPicture, ILC_COLOR24 | ILC_MASK, 2, 1));
    CBitmap bitmap;
    bitmap.Attach(NormalPictures());
    ASSERT_EQ(pictures.Add(&bitmap, RGB(255, 255, 255)), 0);
    EXPECT_EQ(tree.SetImageList(&pictures, TVSIL_NORMAL), nullptr);
    EXPECT_EQ(tree.GetImageList(TVSIL_NORMAL), pictures.GetSafeHandle());

    // Starts at -1, so that the expected 0 shows the call wrote it.
    int image = -1;
    int selected = -1;
    ASSERT_TRUE(tree.GetItemImage(first, image, selected));
    EXPECT_EQ(image, 0);
    EXPECT_EQ(selected, 1);
    // Every row keeps the picture's column, an item whose number the list lacks too.
    CRect label;
    CRect outsideLabel;
    tree.GetItemRect(first, &label, TRUE);
    tree.GetItemRect(outside, &outsideLabel, TRUE);
    EXPECT_EQ(label.left - before.left, kPicture);
    EXPECT_EQ(outsideLabel.left, label.left);
    EXPECT_GE(tree.GetItemHeight(), kPicture);
    EXPECT_EQ(label.Height(), tree.GetItemHeight());

    UINT flags = 0;
    // Ten pixels left of the label is within the picture, which spans the 20 pixels from left - 21
    // to left - 2.
    const CPoint onPicture(label.left - kPicture / 2, label.top + label.Height() / 2);
    EXPECT_EQ(tree.HitTest(onPicture, &flags), first);
    EXPECT_EQ(flags, TVHT_ONITEMICON);
    EXPECT_TRUE(flags & TVHT_ONITEM);

    // Steps back over the one pixel gap and half the picture, to a point inside the 8 x 8 coloured
    // square.
    const auto pictureCentre = [&](HTREEITEM item) {
        CRect rc;
        tree.GetItemRect(item, &rc, TRUE);
        return CPoint(rc.left - 1 - kPicture / 2, rc.top + rc.Height() / 2);
    };
    // Repaints the whole tree before each reading, so a change of caret or picture number just
    // made is in the pixel it returns.
    const auto pixelAt = [&](CPoint at) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        Pump();
        HDC dc = GetDC(hwnd);
        const COLORREF colour = GetPixel(dc, at.x, at.y);
        ReleaseDC(hwnd, dc);
        return colour;
    };
    EXPECT_EQ(pixelAt(pictureCentre(first)), kPictureMarks[0]);
    EXPECT_EQ(pixelAt(pictureCentre(outside)), GetSysColor(COLOR_WINDOW)) << "a number the list lacks draws nothing";
    // A press on the picture selects the item, which then shows its selected picture.
    Click(hwnd, QPoint(onPicture.x, onPicture.y));
    EXPECT_EQ(tree.GetSelectedItem(), first);
    EXPECT_EQ(pixelAt(pictureCentre(first)), kPictureMarks[1]);
    // Gives the item a number the list does have, for both states, and the same spot that was
    // blank now shows the first picture.
    EXPECT_TRUE(tree.SetItemImage(outside, 0, 0));
    EXPECT_EQ(pixelAt(pictureCentre(outside)), kPictureMarks[0]);

    // Taken away, the column goes with the list.
    EXPECT_EQ(tree.SetImageList(nullptr, TVSIL_NORMAL), pictures.GetSafeHandle());
    tree.GetItemRect(first, &label, TRUE);
    EXPECT_EQ(label.left, before.left);
    // Row height, like the label's left edge, falls back to its first value, so the list leaves
    // nothing behind.
    EXPECT_EQ(tree.GetItemHeight(), heightBefore);
}

// Tests the way from the bar, a child window of its own, to the tree: the click goes to the bar
// and the result is read from the tree's first row.
TEST_F(TreeView, AClickOnItsScrollBarReachesTheTreeAsAScroll)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASLINES, 100);
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 30; ++i) {
        CString text;
        text.Format(u"item %d", i);
        items.push_back(tree.InsertItem(text));
    }
    Pump();
    HWND bar = GetWindow(hwnd, GW_CHILD);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(IsWindowVisible(bar));
    CRect barRect;
    GetClientRect(bar, &barRect);
    Click(bar, QPoint(barRect.Width() / 2, barRect.bottom - 3)); // the arrow at the bottom
    Pump();
    // One press of the arrow moves by one row, from item 0 to item 1.
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[1]);
    // The rows end left of the bar.
    CRect row;
    tree.GetItemRect(items[1], &row, FALSE);
    CRect client;
    GetClientRect(hwnd, &client);
    EXPECT_EQ(row.right, client.right - barRect.Width());
}

// The tree and the combo box paint into a DC handed over in WM_PAINT's wParam
// (a memory bitmap their owner composes in), give the DC back as it was, and
// leave their update region for their own paint.
TEST_F(TreeView, BuiltInControlsPaintIntoAGivenDcWithoutValidating)
{
    HWND parent = MakeParent();
    HWND treeWnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 100);
    for (int i = 0; i < 30; ++i)
        tree.InsertItem(u"食品");
    // Its id differs from kTreeId, so the parent's log of tree notifications stays clear of it.
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWNLIST | WS_VSCROLL, 220, 10, 70, 200, parent, 1831);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"现金"));
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    Pump();

    // what names the control in a failure message; expected is the colour the pixel must have
    // after painting, in place of the red laid down first.
    struct Case {
        const char* what;
        HWND hwnd;
        POINT background; // a pixel that shows the control's own background
        COLORREF expected;
    };
    CRect treeClient;
    GetClientRect(treeWnd, &treeClient);
    const Case cases[] = {
        // Under the scroll bar too: the caller's bitmap has no child painted over it.
        {"tree", treeWnd, {treeClient.right - 3, treeClient.bottom / 2}, GetSysColor(COLOR_WINDOW)},
        {"combo box", combo, {2, 2}, GetSysColor(COLOR_WINDOW)},
    };
    HDC screen = GetDC(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRect client;
        GetClientRect(c.hwnd, &client);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, client.Width(), client.Height());
        HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
        RECT all{0, 0, client.Width(), client.Height()};
        // Red is not a colour expected at the sampled pixels, so a control that fails to paint its
        // background there leaves it showing.
        HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
        FillRect(memory, &all, red);
        DeleteObject(red);
        // Marked values for the text background mode and colour, and the font noted below, let the
        // test see whether the control put them back.
        SetBkMode(memory, OPAQUE);
        SetTextColor(memory, RGB(1, 2, 3));
        HGDIOBJ font = GetCurrentObject(memory, OBJ_FONT);

        // Makes an update region first. Without one, the check after the message could not tell a
        // region left alone from one that had not been there.
        InvalidateRect(c.hwnd, nullptr, TRUE);
        SendMessageW(c.hwnd, WM_PAINT, reinterpret_cast<WPARAM>(memory), 0);
        EXPECT_TRUE(GetUpdateRect(c.hwnd, nullptr, FALSE)) << "the update region is left for the window's paint";
        EXPECT_EQ(GetPixel(memory, c.background.x, c.background.y), c.expected);
        EXPECT_EQ(GetBkMode(memory), OPAQUE);
        EXPECT_EQ(GetTextColor(memory), RGB(1, 2, 3));
        EXPECT_EQ(GetCurrentObject(memory, OBJ_FONT), font);
        // The window's own paint now runs and clears the region, which shows that it had only been
        // left waiting.
        UpdateWindow(c.hwnd);
        EXPECT_FALSE(GetUpdateRect(c.hwnd, nullptr, FALSE));

        // The bitmap must be out of the DC before it is deleted, since GDI does not delete a
        // bitmap that is still selected.
        SelectObject(memory, oldBitmap);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    ReleaseDC(nullptr, screen);
}
