// Owner-drawn list boxes and combo boxes: the owner measures and draws the
// items, and what it draws is what the list shows.
#include "CoreTestSupport.h"

#include <platform/ui/Gdi.h>

#include <QImage>

using namespace coretest;

namespace {

constexpr int kId = 410;
// The tests read these colours back from the shown pixels and compare them exactly, so the two
// must differ for a pixel to tell a selected item from the others.
constexpr COLORREF kItemColour = RGB(10, 120, 200);
constexpr COLORREF kSelectedColour = RGB(200, 30, 30);

// The fields of a DRAWITEMSTRUCT that the tests check later, copied because the structure belongs
// to the message. The device context is left out, as it is good for drawing during the message and
// not after.
struct Draw {
    UINT type;
    UINT id;
    UINT item;
    UINT state;
    HWND hwndItem;
    RECT rc;
};

// A parent that answers WM_MEASUREITEM with a height per item and paints each
// item it is asked for in one colour (another for selected ones).
class OwnerDraw : public WindowTest {
protected:
    // The handler answers the two owner-draw messages and returns false for the rest. It reads
    // height through this at each request, so a test may replace the function after making the
    // owner, but before the control, which can ask while it is being created.
    HWND MakeOwner()
    {
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
            if (msg == WM_MEASUREITEM) {
                auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lp);
                // Copied before the height is filled in, so the record holds the request as the
                // control sent it.
                measured.push_back(*m);
                // The cast turns the item number of a combo box's field into -1, which lets a
                // height function tell the field from the items by its sign.
                m->itemHeight = height(static_cast<int>(m->itemID));
                *result = TRUE;
                return true;
            }
            if (msg == WM_DRAWITEM) {
                const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
                drawn.push_back({d->CtlType, d->CtlID, d->itemID, d->itemState, d->hwndItem, d->rcItem});
                HBRUSH brush = CreateSolidBrush((d->itemState & ODS_SELECTED) ? kSelectedColour : kItemColour);
                RECT inner = d->rcItem;
                // Leaves the top and bottom pixel rows of the item unpainted: an 18 pixel item
                // from 0 to 18 is filled from 1 to 17. Pixel checks therefore have to sample the
                // middle.
                InflateRect(&inner, 0, -1);
                FillRect(d->hDC, &inner, brush);
                DeleteObject(brush);
                *result = TRUE;
                return true;
            }
            return false;
        };
        return MakeTop(&probe, 320, 320);
    }
    // Appends "item a", "item b" and so on. The message is a parameter, so the same loop fills
    // list boxes and combo boxes.
    static void Fill(HWND hwnd, UINT add, int n)
    {
        for (int i = 0; i < n; ++i) {
            const std::u16string text = u"item " + std::u16string(1, static_cast<char16_t>(u'a' + i));
            SendMessageW(hwnd, add, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
    }
    // Paints the window now and forgets what was drawn before.
    void Repaint(HWND hwnd)
    {
        // Lets paints that are already waiting run first, so the clear removes them too. The
        // redraw then happens inside the call, and on return the record holds this one pass.
        Pump();
        drawn.clear();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    std::vector<UINT> DrawnItems() const
    {
        std::vector<UINT> items;
        for (const Draw& d : drawn)
            items.push_back(d.item);
        return items;
    }
    // Returns null for an item that was not drawn. The pointer goes into the drawn vector, so it
    // is stale after the next Repaint or any further draw.
    const Draw* DrawnItem(UINT item) const
    {
        for (const Draw& d : drawn)
            if (d.item == item)
                return &d;
        return nullptr;
    }
    // What the window shows at a client point, Qt's parts included.
    static COLORREF Shown(HWND hwnd, int x, int y)
    {
        QWidget* host = platform::ui::WidgetOfWindow(hwnd);
        if (!host)
            return CLR_INVALID;
        const QColor c = host->grab().toImage().pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    }

    std::function<int(int)> height = [](int) { return 18; };
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<Draw> drawn;
};

HWND DroppedList(HWND combo)
{
    RECT rc{};
    SendMessageW(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rc));
    // The dropped list is a top-level window, not a child of the combo box, so the walk covers the
    // windows on the level of the combo's parent. The visibility check passes over a list that
    // exists but is closed.
    for (HWND h = GetWindow(GetParent(combo), GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char16_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (std::u16string(cls) == u"ComboLBox" && IsWindowVisible(h))
            return h;
    }
    return nullptr;
}

} // namespace

TEST_F(OwnerDraw, AFixedListTakesTheOwnersHeightAndShowsWhatTheOwnerDraws)
{
    HWND owner = MakeOwner();
    HWND list = MakeControl(u"ListBox", u"", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 10, 10, 150, 120, owner, kId);
    // The request comes while the control is created, before there are items, and the 18 it gets
    // serves them all: the three strings added below do not raise the count.
    ASSERT_EQ(measured.size(), 1u);  // once, for all items
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(measured[0].CtlID, static_cast<UINT>(kId));
    Fill(list, LB_ADDSTRING, 3);
    EXPECT_EQ(measured.size(), 1u);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), 18);
    SendMessageW(list, LB_SETCURSEL, 1, 0);

    Repaint(list);
    EXPECT_EQ(DrawnItems(), (std::vector<UINT>{0, 1, 2}));
    const Draw* second = DrawnItem(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->type, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(second->hwndItem, list);
    EXPECT_TRUE(second->state & ODS_SELECTED);
    EXPECT_FALSE(DrawnItem(0)->state & ODS_SELECTED);
    RECT byMessage{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&byMessage));
    EXPECT_EQ(second->rc.top, byMessage.top);
    EXPECT_EQ(second->rc.bottom - second->rc.top, 18);
    EXPECT_EQ(second->rc.left, byMessage.left);

    // The Qt list paints nothing over the owner's items.
    const int x = (second->rc.left + second->rc.right) / 2;
    // Grabbing the widget paints it again, which can add to the drawn vector and invalidate
    // pointers into it. That is why x is worked out first and item 0 is looked up afresh on the
    // next line.
    EXPECT_EQ(Shown(list, x, (second->rc.top + second->rc.bottom) / 2), kSelectedColour);
    EXPECT_EQ(Shown(list, x, (DrawnItem(0)->rc.top + DrawnItem(0)->rc.bottom) / 2), kItemColour);
}

TEST_F(OwnerDraw, AVariableListMeasuresEachItemAsItComes)
{
    HWND owner = MakeOwner();
    // Set before items are added, since each one is measured as it is inserted: items 0, 1 and 2
    // get 10, 15 and 20.
    height = [](int item) { return 10 + 5 * item; };
    HWND list = MakeControl(u"ListBox", u"", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, 10, 10, 150, 150, owner, kId);
    EXPECT_TRUE(measured.empty());  // no common height to ask for
    Fill(list, LB_ADDSTRING, 3);
    ASSERT_EQ(measured.size(), 3u);
    EXPECT_EQ(measured[2].itemID, 2u);

    struct Row {
        const char* name;
        int item;
        LRESULT height;
    };
    const Row rows[] = {{"first", 0, 10}, {"second", 1, 15}, {"third", 2, 20}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, static_cast<WPARAM>(row.item), 0), row.height);
        RECT rc{};
        SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row.item), reinterpret_cast<LPARAM>(&rc));
        EXPECT_EQ(rc.bottom - rc.top, row.height);
    }
    // Setting one item's height leaves the others alone.
    EXPECT_EQ(SendMessageW(list, LB_SETITEMHEIGHT, 1, 40), 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 1, 0), 40);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 2, 0), 20);
    // With three items, index 9 is out of range and is refused.
    EXPECT_EQ(SendMessageW(list, LB_SETITEMHEIGHT, 9, 40), LB_ERR);
}

TEST_F(OwnerDraw, ScrollingDrawsFromTheNewTopItem)
{
    HWND owner = MakeOwner();
    HWND list = MakeControl(u"ListBox", u"", LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | WS_VSCROLL, 10, 10, 150, 60, owner,
                            kId);
    Fill(list, LB_ADDSTRING, 10);
    Repaint(list);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().item, 0u);
    // Rows of 18 pixels in a list 60 pixels high leave room for about three, so most of the ten
    // items must not be asked for.
    EXPECT_LT(drawn.size(), 10u);  // only what can be seen

    drawn.clear();
    SendMessageW(list, LB_SETTOPINDEX, 5, 0);
    // The record was cleared just before, so a draw that turns up here comes from the scrolling.
    // The paint may arrive later through the event loop, hence the wait.
    EXPECT_TRUE(RunUntil([&] { return !drawn.empty(); })) << "scrolling repaints";
    EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 5);
    Repaint(list);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().item, 5u);
    // Item rectangles are relative to what is visible: item 5 starts at 0 after the scroll, not at
    // 5 * 18 = 90.
    EXPECT_EQ(drawn.front().rc.top, 0);
}

TEST_F(OwnerDraw, AnOwnerDrawnComboAsksForFieldAndItemsAndDrawsBoth)
{
    HWND owner = MakeOwner();
    // Different heights for field and items, so a mix-up of the two shows in the checks below.
    height = [](int item) { return item < 0 ? 24 : 21; };
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 10, 10, 150,
                             200, owner, kId);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(static_cast<int>(measured[0].itemID), -1);  // the field
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(measured[0].CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(measured[1].itemID, 0u);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), 24);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), 21);
    RECT field{};
    GetClientRect(combo, &field);
    // The closed combo box is as high as its field plus 6 pixels of frame, 30 in all; the 200
    // passed at creation does not set it.
    EXPECT_EQ(field.bottom, 24 + 6);

    Fill(combo, CB_ADDSTRING, 4);
    SendMessageW(combo, CB_SETCURSEL, 2, 0);
    Repaint(combo);
    // Closed, the combo box draws one thing: the field, showing the selected item 2 and marked
    // with ODS_COMBOBOXEDIT. The list rows drawn later lack that mark, which is how an owner tells
    // the two apart.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].item, 2u);
    EXPECT_TRUE(drawn[0].state & ODS_COMBOBOXEDIT);
    EXPECT_EQ(drawn[0].hwndItem, combo);

    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    Repaint(list);
    EXPECT_EQ(DrawnItems(), (std::vector<UINT>{0, 1, 2, 3}));
    for (const Draw& d : drawn) {
        SCOPED_TRACE(d.item);
        EXPECT_EQ(d.type, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(d.id, static_cast<UINT>(kId));
        EXPECT_EQ(d.hwndItem, combo);  // the combo box's items, drawn by its parent
        EXPECT_FALSE(d.state & ODS_COMBOBOXEDIT);
        EXPECT_EQ(d.rc.bottom - d.rc.top, 21);
        EXPECT_EQ((d.state & ODS_SELECTED) != 0, d.item == 2) << "the highlight is on the selection";
    }
    RECT rc{};
    GetClientRect(list, &rc);
    // Four rows of 21 and 2 pixels more make 86, so the list is sized to its items.
    EXPECT_EQ(rc.bottom, 4 * 21 + 2);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(OwnerDraw, AVariableComboMeasuresItsItemsThroughItsParent)
{
    HWND owner = MakeOwner();
    height = [](int item) { return item < 0 ? 16 : 20 + item; };
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS, 10, 10, 150,
                             200, owner, kId);
    ASSERT_EQ(measured.size(), 1u);  // the field only
    Fill(combo, CB_ADDSTRING, 3);
    // One request for the field at creation and one for each of the three items as it is added.
    // The last record, index 3, is therefore item 2.
    ASSERT_EQ(measured.size(), 4u);
    EXPECT_EQ(measured[3].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(measured[3].CtlID, static_cast<UINT>(kId));
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 2, 0), 22);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = DroppedList(combo);
    ASSERT_NE(list, nullptr);
    RECT rc{};
    GetClientRect(list, &rc);
    // The list adds up the separate heights, 20, 21 and 22, plus the same 2 pixels, which makes
    // 65.
    EXPECT_EQ(rc.bottom, 20 + 21 + 22 + 2);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}
