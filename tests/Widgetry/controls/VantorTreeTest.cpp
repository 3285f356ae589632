// The skinned tree: its item records, opening and closing by mouse and keys
// with the parent told, the background picture where the tree shows its window
// colour, and the own item drawing (hover and selection, grayed images, action
// icons, notes) by pixels.
#include "ButtonTestSupport.h"

#include <Widgetry/VantorTreeCtrl.h>

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <vector>

using namespace buttontest;

namespace {

constexpr int kTreeId = 1450;

// A parent that writes down the tree's notifications before they are reflected.
class NotifyParent : public CWnd {
  public:
    NotifyParent() { CreateEx(0, nullptr, u"parent", WS_POPUP | WS_VISIBLE, 100, 100, 320, 240, nullptr, nullptr); }
    std::vector<int> codes;

  protected:
    // The code is kept before the base class runs, as that is where the notification is reflected
    // to the tree, which may handle it. The tree's codes count down from zero as unsigned numbers,
    // so as int they are negative and compare equal to the constants in the tests.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        codes.push_back(static_cast<int>(reinterpret_cast<const NMHDR*>(lParam)->code));
        return CWnd::OnNotify(wParam, lParam, pResult);
    }
};

// Asks only whether the code came, not how often or in what order, since one action can send
// several notifications.
bool Has(const std::vector<int>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

struct TreeRig {
    // The window is created first and attached afterwards, the way a control from a dialog
    // template comes to its class. The default client of 200 x 160 is what the pixel positions in
    // the tests are worked out from.
    explicit TreeRig(int cx = 200, int cy = 160)
    {
        // A plain tree, as a dialog would hold it; the control adds its styles.
        hwnd = ::CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE, 0, 0, cx, cy, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTreeId)), nullptr, nullptr);
        tree.SubclassWindow(hwnd);
    }
    // Items are added at the end, so rows stand in the order of the calls. Without pRec the item
    // has no record. The flags travel in the item's lParam, which is how a row asks for its action
    // icon. The const_cast is needed because the structure also serves for reading text back;
    // inserting does not write to it.
    HTREEITEM Add(const char16_t* text, HTREEITEM hParent = TVI_ROOT, TREE_ITEM_REC* pRec = nullptr, LPARAM flags = 0)
    {
        TVINSERTSTRUCTW ins{};
        ins.hParent = hParent;
        ins.hInsertAfter = TVI_LAST;
        ins.item.mask = TVIF_TEXT | TVIF_PARAM;
        ins.item.pszText = const_cast<LPWSTR>(text);
        ins.item.lParam = flags;
        return tree.InsertItemRec(&ins, pRec);
    }
    CPoint ToScreen(CPoint pt) const
    {
        ::ClientToScreen(hwnd, &pt);
        return pt;
    }
    // The whole line across the tree, where Label gives the box of the text alone. Tests use this
    // one for the height and the button, and Label for what is drawn on or beside the text.
    CRect Row(HTREEITEM item) const
    {
        CRect rc;
        tree.GetItemRect(item, &rc, FALSE);
        return rc;
    }
    CRect Label(HTREEITEM item) const
    {
        CRect rc;
        tree.GetItemRect(item, &rc, TRUE);
        return rc;
    }
    // Any pixel of the box that passes the test.
    bool AnyPixel(const CRect& box, const std::function<bool(COLORREF)>& test) const
    {
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                if (test(PixelAt(hwnd, x, y)))
                    return true;
        return false;
    }
    // Declared before the tree so that it is destroyed after it: the tree's window is a child of
    // this one.
    NotifyParent parent;
    CVantorTreeCtrl tree;
    HWND hwnd = nullptr;
};

// The defaults make a record that changes nothing in the drawing: state 1 keeps the image's
// colours, and an empty note is not drawn.
TREE_ITEM_REC Rec(const char16_t* key, const char16_t* note = u"", int state = 1, const char16_t* text1 = u"")
{
    TREE_ITEM_REC rec;
    rec.strKey = key;
    rec.strNote = note;
    rec.nState = state;
    rec.strText1 = text1;
    return rec;
}

// Compares channel by channel, because smoothed text rarely has the exact colour. With a tolerance
// of 60, magenta accepts red and blue from 195 up and green up to 60.
bool Near(COLORREF c, COLORREF want, int tolerance = 40)
{
    return std::abs(GetRValue(c) - GetRValue(want)) <= tolerance &&
           std::abs(GetGValue(c) - GetGValue(want)) <= tolerance &&
           std::abs(GetBValue(c) - GetBValue(want)) <= tolerance;
}

TEST(VantorTree, RecordsAreFoundUpdatedAndRemovedByKey)
{
    TreeRig rig;
    TREE_ITEM_REC first = Rec(u"饮料", u"12", 1, u"一");
    // Shares its key with the first record and differs in strText1, which is how the test tells
    // which of the two was found.
    TREE_ITEM_REC second = Rec(u"饮料", u"", 1, u"二");
    TREE_ITEM_REC food = Rec(u"食品");
    HTREEITEM drinks = rig.Add(u"饮料", TVI_ROOT, &first);
    rig.Add(u"饮料副本", TVI_ROOT, &second);
    HTREEITEM foods = rig.Add(u"食品", TVI_ROOT, &food);
    HTREEITEM bare = rig.Add(u"日用品");
    HTREEITEM empty = rig.Add(u"");

    // Find and Remove take the first with the key; Update changes them all.
    TREE_ITEM_REC out;
    ASSERT_TRUE(rig.tree.FindItemRec(u"饮料", &out));
    EXPECT_EQ(out.strText1, CString(u"一"));
    EXPECT_FALSE(rig.tree.FindItemRec(u"没有", &out));
    TREE_ITEM_REC change = Rec(u"饮料", u"新", 0, u"改");
    change.dwFlags = 7;
    EXPECT_TRUE(rig.tree.UpdateItemRec(change));
    EXPECT_FALSE(rig.tree.UpdateItemRec(Rec(u"没有")));
    // Takes away one record. The checks after it read the other, so they also show that the update
    // had reached both.
    EXPECT_TRUE(rig.tree.RemoveItemRec(u"饮料"));
    ASSERT_TRUE(rig.tree.FindItemRec(u"饮料", &out)) << "the second record with the key stays";
    EXPECT_EQ(out.strText1, CString(u"改"));
    EXPECT_EQ(out.strNote, CString(u"新"));
    EXPECT_EQ(out.nState, 0);
    EXPECT_EQ(out.dwFlags, 7u);
    EXPECT_TRUE(rig.tree.RemoveItemRec(u"饮料"));
    EXPECT_FALSE(rig.tree.RemoveItemRec(u"饮料"));

    // The result speaks of the record and itemGone of the tree item, and the two can differ: the
    // item without a record is deleted although the answer is FALSE.
    struct Case {
        const char* what;
        HTREEITEM item;
        BOOL result;
        bool itemGone;
    };
    const Case cases[] = {
        {"an empty text deletes nothing", empty, FALSE, false},
        {"an item without a record goes alone", bare, FALSE, true},
        {"an item with its record", foods, TRUE, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rig.tree.DeleteItemAndRec(c.item), c.result) << c.what;
        // The item with the empty text reads as empty whether it is there or not, so it is kept
        // out of this test of being gone.
        EXPECT_EQ(rig.tree.GetItemText(c.item).IsEmpty() && c.item != empty, c.itemGone) << c.what;
    }
    EXPECT_FALSE(rig.tree.FindItemRec(u"食品", &out));

    // The base class's delete leaves the records alone; deleting all takes both.
    TREE_ITEM_REC again = Rec(u"饮料");
    // No insert structure is given, only a record. The earlier records with this key have been
    // removed, so the one found below must come from this call.
    rig.tree.InsertItemRec(nullptr, &again);
    rig.tree.DeleteItem(drinks);
    EXPECT_TRUE(rig.tree.FindItemRec(u"饮料", &out));
    rig.tree.DeleteAllItemsAndRecs();
    EXPECT_FALSE(rig.tree.FindItemRec(u"饮料", &out));
    EXPECT_EQ(rig.tree.GetCount(), 0u);
}

TEST(VantorTree, ItemsOpenAndCloseByButtonAndKeysAndTheParentIsTold)
{
    TreeRig rig;
    // The window was created without these styles, so finding them shows that attaching the
    // control added them.
    EXPECT_EQ(rig.tree.GetStyle() & (TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT),
              static_cast<DWORD>(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT));
    HTREEITEM root = rig.Add(u"全部类别");
    rig.Add(u"饮料", root);
    const CRect row = rig.Row(root);
    // With lines at the root, the root's button stands in the first indent column, so half an
    // indent is its middle.
    const int indent = static_cast<int>(rig.tree.GetIndent());
    const LPARAM button = MAKELPARAM(indent / 2, (row.top + row.bottom) / 2);
    const LPARAM label = MAKELPARAM(rig.Label(root).left + 3, (row.top + row.bottom) / 2);

    struct Step {
        const char* what;
        std::function<void()> act;
        bool expanded;
        int told;
    };
    // The steps build on each other. The click on the label has to come before the arrow keys,
    // because they act on the selected item, and each step starts from the open or closed state
    // the last one left.
    const Step steps[] = {
        {"a press on the button opens",
         [&] {
             ::SendMessageW(rig.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
             ::SendMessageW(rig.hwnd, WM_LBUTTONUP, 0, button);
         },
         true, TVN_ITEMEXPANDEDW},
        {"a click on the label selects",
         [&] {
             ::SendMessageW(rig.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, label);
             ::SendMessageW(rig.hwnd, WM_LBUTTONUP, 0, label);
         },
         true, TVN_SELCHANGEDW},
        {"Left closes", [&] { ::SendMessageW(rig.hwnd, WM_KEYDOWN, VK_LEFT, 0); }, false, TVN_ITEMEXPANDINGW},
        {"Right opens", [&] { ::SendMessageW(rig.hwnd, WM_KEYDOWN, VK_RIGHT, 0); }, true, TVN_ITEMEXPANDEDW},
        {"the button closes again",
         [&] {
             ::SendMessageW(rig.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, button);
             ::SendMessageW(rig.hwnd, WM_LBUTTONUP, 0, button);
         },
         false, NM_CLICK},
    };
    for (const Step& s : steps) {
        // Cleared for each step, or a notification from an earlier one could satisfy the check.
        rig.parent.codes.clear();
        s.act();
        EXPECT_EQ((rig.tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0, s.expanded) << s.what;
        EXPECT_TRUE(Has(rig.parent.codes, s.told)) << s.what;
    }
    // Opening and closing must not move the selection away from the root.
    EXPECT_EQ(rig.tree.GetSelectedItem(), root);
}

// A w x h picture, colour a in the top band and the left band of the given
// width, colour b elsewhere.
QImage Banded(int w, int h, int band, COLORREF a, COLORREF b)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(GetRValue(b), GetGValue(b), GetBValue(b)));
    const QColor edge(GetRValue(a), GetGValue(a), GetBValue(a));
    // Paints the band over the ground already filled in. With a band of 0 the condition is never
    // true and the picture stays plain in colour b.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x < band || y < band)
                image.setPixel(x, y, edge.rgb());
    return image;
}

TEST(VantorTree, ThePictureShowsWhereTheTreeShowsItsWindowColour)
{
    constexpr COLORREF kEdge = RGB(0, 0, 200);
    constexpr COLORREF kBody = RGB(200, 40, 40);
    PictureFiles files;
    struct Case {
        const char* what;
        QImage picture;
        BOOL stretch;
        CPoint at;
        COLORREF want;
    };
    // The client is 200 x 160; rows end well above y = 100.
    const Case cases[] = {
        {"a larger picture shows its bottom-right part", Banded(260, 220, 60, kEdge, kBody), FALSE, {2, 150}, kBody},
        {"stretched, its top-left band comes into the corner",
         Banded(260, 220, 60, kEdge, kBody),
         TRUE,
         {2, 150},
         kEdge},
        {"a small one sits in the bottom-right corner", Banded(40, 30, 0, kEdge, kBody), FALSE, {190, 150}, kBody},
        {"outside a small one the ground colour shows",
         Banded(40, 30, 0, kEdge, kBody),
         FALSE,
         {20, 150},
         RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        TreeRig rig;
        HTREEITEM root = rig.Add(u"全部类别");
        rig.tree.SelectItem(root);
        // A selected row has the system's highlight colour only while the tree has the focus;
        // without it the last check of the loop would see another colour.
        rig.tree.SetFocus();
        rig.tree.SetStretchBkImage(c.stretch);
        // The position in the table goes into the file name, so every case has a picture file of
        // its own.
        ASSERT_TRUE(rig.tree.SetBkImage(files.Image(QString("bk%1.png").arg(&c - cases), c.picture))) << c.what;
        RepaintNow(rig.hwnd);
        EXPECT_EQ(PixelAt(rig.hwnd, c.at.x, c.at.y), c.want) << c.what;
        // The tree's content stays over the picture: the caret's highlight.
        const CRect label = rig.Label(root);
        // One pixel in from the label's corner, where the highlight shows and the letters do not
        // reach.
        EXPECT_EQ(PixelAt(rig.hwnd, label.left + 1, label.top + 1), ::GetSysColor(COLOR_HIGHLIGHT)) << c.what;
    }
    // A null picture takes the old one away and answers FALSE.
    TreeRig rig;
    rig.Add(u"全部类别");
    rig.tree.SetBkImage(files.Image("body.png", Banded(40, 30, 0, kEdge, kBody)));
    // The cast picks the overload that takes a bitmap handle, as a bare null would not say which
    // one is meant.
    EXPECT_FALSE(rig.tree.SetBkImage(static_cast<HBITMAP>(nullptr)));
    EXPECT_FALSE(rig.tree.SetBkImage(files.Missing("none.png")));
    RepaintNow(rig.hwnd);
    // This point lay on the small picture, which covers the bottom-right 40 x 30 pixels, so the
    // window colour here shows that it has gone.
    EXPECT_EQ(PixelAt(rig.hwnd, 190, 150), ::GetSysColor(COLOR_WINDOW));
}

TEST(VantorTree, OwnDrawingColoursTheHoveredRowAndDrawsNotesOfThreeCharacters)
{
    // Magenta with a wide tolerance, because the edges of the letters are blended with the ground
    // behind them.
    const auto hover = [](COLORREF c) { return Near(c, RGB(255, 0, 255), 60); };
    // Its teal tint, which the tree's own black text never has.
    const auto plain = [](COLORREF c) { return GetGValue(c) > GetRValue(c) + 15 && GetBValue(c) > GetRValue(c) + 15; };
    struct Case {
        const char* what;
        bool drawing;
        const char16_t* note;
        bool noteShown;
    };
    const Case cases[] = {
        {"a note of two characters is left out", true, u"ab", false},
        {"a note of three is drawn", true, u"abc", true},
        {"without own drawing nothing is overdrawn", false, u"abc", false},
    };
    for (const Case& c : cases) {
        TreeRig rig;
        TREE_ITEM_REC recA = Rec(u"饮料", c.note);
        TREE_ITEM_REC recB = Rec(u"食品", c.note);
        HTREEITEM a = rig.Add(u"饮料", TVI_ROOT, &recA);
        HTREEITEM b = rig.Add(u"食品", TVI_ROOT, &recB);
        rig.tree.EnableItemDrawing(c.drawing);
        // The pointer is put at x = 150, to the right of the short text, so the row counts as
        // hovered along its whole width and not just on its label. Both the real cursor and the
        // message name this point.
        const CRect rowA = rig.Row(a);
        ::SetCursorPos(rig.ToScreen(CPoint(150, (rowA.top + rowA.bottom) / 2)).x,
                       rig.ToScreen(CPoint(150, (rowA.top + rowA.bottom) / 2)).y);
        ::SendMessageW(rig.hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, (rowA.top + rowA.bottom) / 2));
        ::UpdateWindow(rig.hwnd);
        const CRect labelA = rig.Label(a);
        const CRect labelB = rig.Label(b);
        EXPECT_EQ(rig.AnyPixel(labelA, hover), c.drawing) << c.what;
        EXPECT_EQ(rig.AnyPixel(labelB, plain), c.drawing) << c.what;
        // Only the row under the pointer takes the hover colour; the one below must stay free of
        // it.
        EXPECT_FALSE(rig.AnyPixel(labelB, hover)) << c.what;
        // Expected in all three cases, so finding the row under the cursor does not depend on own
        // drawing being on.
        EXPECT_EQ(rig.tree.HitTestCursor(), a) << c.what;
        // The note stands right of the text.
        const CRect note(labelB.right + 6, labelB.top, 168, labelB.bottom);
        EXPECT_EQ(rig.AnyPixel(note, [](COLORREF px) { return px != ::GetSysColor(COLOR_WINDOW); }), c.noteShown)
            << c.what;
    }
}

TEST(VantorTree, ARecordInStateZeroGraysTheImageAndTheActionIconFramesUnderThePointer)
{
    constexpr COLORREF kRed = RGB(255, 0, 0);
    const COLORREF grayRed = RGB(76, 76, 76); // (3 x 255) / 10
    CImageList images;
    images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    CBitmap red;
    // No bits are given, so the contents are undefined until the fill below.
    red.CreateBitmap(16, 16, 1, 32, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&red);
        dc.FillSolidRect(0, 0, 16, 16, kRed);
        // The old bitmap goes back before the picture is added to the image list, because a bitmap
        // can be selected into only one device context at a time and the list needs it for its own
        // copying.
        dc.SelectObject(old);
    }
    // Magenta is the colour to be made transparent. The picture has none of it, so all 16 x 16
    // pixels stay solid red.
    images.Add(&red, RGB(255, 0, 255));
    PictureFiles files;
    QImage iconImage(12, 12, QImage::Format_ARGB32);
    iconImage.fill(QColor(0, 160, 0));
    const CString iconFile = files.Image("a.ico", iconImage);

    struct Case {
        const char* what;
        bool record;
        int state;
        bool grayed;
    };
    // Graying takes a record and state 0 together. In the last case the 0 is never used, as the
    // item is added without a record.
    const Case cases[] = {
        {"state 0 grays", true, 0, true},
        {"state 1 keeps the colours", true, 1, false},
        {"no record keeps the colours", false, 0, false},
    };
    for (const Case& c : cases) {
        TreeRig rig;
        rig.tree.SetImageList(&images, TVSIL_NORMAL);
        // Only the first icon has a file; the second path leads nowhere, and its hot flag is
        // expected to stay false.
        rig.tree.SetActionIcons(iconFile, files.Missing("b.ico"), nullptr);
        rig.tree.EnableItemDrawing(true);
        TREE_ITEM_REC rec = Rec(u"饮料", u"", c.state);
        HTREEITEM first = rig.Add(u"饮料", TVI_ROOT, c.record ? &rec : nullptr, CVantorTreeCtrl::kIconA);
        // This row has the same icon and is drawn after the first, with the pointer not on it. Its
        // drawing must not wipe out the hot state found for the row above.
        rig.Add(u"食品", TVI_ROOT, nullptr, CVantorTreeCtrl::kIconA);
        const CRect row = rig.Row(first);
        const CRect label = rig.Label(first);
        // Over the first row's icon A: framed and hot, though the next row draws after it.
        const CPoint over(200 - 12, label.top + 8);
        const CPoint screen = rig.ToScreen(over);
        ::SetCursorPos(screen.x, screen.y);
        // No mouse message is sent, so the hot state has to come from the cursor's position at the
        // time of painting.
        RepaintNow(rig.hwnd);
        // 16 + 2 + 8 puts the point 26 pixels from the row's left, and half the row's height puts
        // it in the middle of the image.
        const CPoint inGray(row.left + 16 + 2 + 8, row.top + row.Height() / 2);
        EXPECT_EQ(PixelAt(rig.hwnd, inGray.x, inGray.y) == grayRed, c.grayed) << c.what;
        EXPECT_TRUE(rig.tree.GetHotIconA()) << c.what;
        EXPECT_FALSE(rig.tree.GetHotIconB()) << c.what;
        // This is (180, label.top + 3), a point on the icon's frame, drawn in the shadow colour
        // while the pointer is over the icon.
        EXPECT_EQ(PixelAt(rig.hwnd, 200 - 20, label.top + 8 - 5), ::GetSysColor(COLOR_BTNSHADOW)) << c.what;
        EXPECT_TRUE(rig.AnyPixel(CRect(180, label.top, 196, label.bottom), [](COLORREF px) {
            return Near(px, RGB(0, 160, 0), 30);
        })) << c.what;

        // y = 150 is far below the two rows, so the next painting finds the pointer on no icon and
        // has to clear the flag again.
        const CPoint away = rig.ToScreen(CPoint(60, 150));
        ::SetCursorPos(away.x, away.y);
        RepaintNow(rig.hwnd);
        EXPECT_FALSE(rig.tree.GetHotIconA()) << c.what;
    }
}

} // namespace
