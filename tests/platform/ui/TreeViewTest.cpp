// The tree view ("SysTreeView32") through CTreeCtrl.
#include "CoreTestSupport.h"

#include <platform/afxwin.h>

using namespace coretest;

namespace {

constexpr int kTreeId = 1830;

class TreeView : public WindowTest {
  protected:
    HWND MakeParent()
    {
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
            if (msg == WM_NOTIFY && wp == kTreeId) {
                const auto* hdr = reinterpret_cast<const NMHDR*>(lp);
                codes.push_back(hdr->code);
                if (hdr->code == TVN_SELCHANGEDW) {
                    const auto* nm = reinterpret_cast<const NMTREEVIEW*>(lp);
                    changes.push_back({nm->itemOld.hItem, nm->itemNew.hItem});
                }
                if (hdr->code == NM_DBLCLK) {
                    *result = dblclkAnswer;
                    return true;
                }
            }
            return false;
        };
        return MakeTop(&probe, 300, 300);
    }
    HWND MakeTree(HWND parent, DWORD style, int height = 200)
    {
        HWND hwnd = MakeControl(WC_TREEVIEWW, u"", style, 10, 10, 200, height, parent, kTreeId);
        tree.Attach(hwnd);
        return hwnd;
    }
    void TearDown() override
    {
        if (tree.m_hWnd)
            tree.Detach();
        WindowTest::TearDown();
    }
    int Count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
    QPoint LabelPoint(HTREEITEM item) const
    {
        CRect rc;
        EXPECT_TRUE(tree.GetItemRect(item, &rc, TRUE));
        return QPoint(rc.left + 3, rc.top + rc.Height() / 2);
    }
    std::vector<CString> VisibleTexts() const
    {
        std::vector<CString> texts;
        for (HTREEITEM at = tree.GetFirstVisibleItem(); at; at = tree.GetNextVisibleItem(at))
            texts.push_back(tree.GetItemText(at));
        return texts;
    }

    CTreeCtrl tree;
    std::vector<int> codes;
    std::vector<std::pair<HTREEITEM, HTREEITEM>> changes;
    LRESULT dblclkAnswer = 0;
};

} // namespace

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
    EXPECT_EQ(tree.GetCount(), 4u);
    EXPECT_EQ(tree.GetItemText(grand), u"");
    EXPECT_FALSE(tree.DeleteItem(grand));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRootItem(), nullptr);
    EXPECT_NE(tree.InsertItem(u"again"), root); // handles are never given out twice
}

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
    EXPECT_EQ(Count(TVN_SELCHANGEDW), 3);
}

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
    Click(hwnd, QPoint(label.left - tree.GetIndent() / 2 - 1, label.top + label.Height() / 2));
    EXPECT_TRUE(tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_EQ(tree.GetSelectedItem(), child);
    EXPECT_EQ(Count(TVN_ITEMEXPANDEDW), 1);

    // A double click the parent leaves unanswered toggles the item; an answered one does not.
    SendMouse(hwnd, QEvent::MouseButtonDblClick, LabelPoint(child), Qt::LeftButton, Qt::LeftButton);
    Release(hwnd, LabelPoint(child));
    EXPECT_EQ(Count(NM_DBLCLK), 1);
    EXPECT_FALSE(tree.GetItemState(child, TVIS_EXPANDED) & TVIS_EXPANDED);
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
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    SendMessageW(hwnd, WM_KEYDOWN, VK_DOWN, 0); // the last row stays
    EXPECT_EQ(tree.GetSelectedItem(), b);
    SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0); // to the parent
    EXPECT_EQ(tree.GetSelectedItem(), root);
    SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0); // closes it
    EXPECT_FALSE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED);
    SendMessageW(hwnd, WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(tree.GetSelectedItem(), root);
    SendMessageW(hwnd, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Count(NM_RETURN), 1);
    EXPECT_EQ(Count(TVN_KEYDOWN), 9); // one for every key, before the tree acts
}

TEST_F(TreeView, ManyRowsScrollAndTheCaretIsKeptInView)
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
    const int perPage = static_cast<int>(tree.GetVisibleCount());
    ASSERT_GT(perPage, 0);
    ASSERT_LT(perPage, 30);
    HWND bar = GetWindow(hwnd, GW_CHILD); // the tree's one child
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar));
    tree.SelectItem(items[20]);
    CRect rc;
    ASSERT_TRUE(tree.GetItemRect(items[20], &rc, FALSE));
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, 100);
    EXPECT_NE(tree.GetFirstVisibleItem(), items[0]);
    SendMessageW(hwnd, WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(tree.GetFirstVisibleItem(), items[0]);
    tree.DeleteAllItems();
    EXPECT_FALSE(IsWindowVisible(bar));
}

TEST_F(TreeView, PaintsLinesButtonsAndTheSelection)
{
    HWND parent = MakeParent();
    HWND hwnd = MakeTree(parent, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS);
    HTREEITEM root = tree.InsertItem(u"全部类别");
    HTREEITEM child = tree.InsertItem(u"食品", root);
    tree.InsertItem(u"饮料", child);
    tree.Expand(root, TVE_EXPAND);
    tree.SelectItem(child);
    SetFocus(parent); // not focused: the selection shows in the button face
    InvalidateRect(hwnd, nullptr, TRUE);
    UpdateWindow(hwnd);
    Pump();
    HDC dc = GetDC(hwnd);
    CRect label;
    tree.GetItemRect(child, &label, TRUE);
    EXPECT_EQ(GetPixel(dc, label.left + 1, label.top + 1), GetSysColor(COLOR_BTNFACE));
    // The button of the closed child: a grey frame round a white square.
    const int cx = label.left - 1 - static_cast<int>(tree.GetIndent()) + static_cast<int>(tree.GetIndent()) / 2;
    const int cy = label.top + label.Height() / 2;
    EXPECT_EQ(GetPixel(dc, cx - 4, cy), RGB(128, 128, 128));
    EXPECT_EQ(GetPixel(dc, cx, cy), GetSysColor(COLOR_WINDOWTEXT)); // the plus
    EXPECT_EQ(GetPixel(dc, cx - 3, cy - 3), GetSysColor(COLOR_WINDOW));
    // Past the labels the background.
    EXPECT_EQ(GetPixel(dc, 190, cy), GetSysColor(COLOR_WINDOW));
    ReleaseDC(hwnd, dc);
}
