// The combo box with its own drop-down: the drop-down's height and selection,
// choosing by click and by keys, completion of typed text, the frame colours
// and the notification its parent gets.
#include "ButtonTestSupport.h"
#include "EditTestSupport.h"

#include <Widgetry/VTComboBox.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace buttontest;

namespace {

constexpr int kComboId = 1402;
// The box is 180 wide and 24 high; the drop-down's place and width are checked against the window
// itself.
constexpr RECT kComboRect{20, 20, 200, 44};

// Makes inherited members public, so the painting test can set light and mouse state directly
// without moving a real pointer.
class ProbeCombo : public CVTComboBox {
public:
    using CVTComboBox::m_bLight;
    using CVTComboBox::m_bMouseIn;
    using CVTComboBox::m_edit;
};

// A parent that writes down the WM_COMMAND notifications of its combo box.
class ComboParent : public ParentWindow {
public:
    struct Command {
        UINT id;
        UINT code;
        HWND from;
    };
    std::vector<Command> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Notes the combo box's notifications and leaves out other controls, such as the button of
        // the last test. Everything still goes on to the base class.
        if (LOWORD(wParam) == kComboId)
            commands.push_back({LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
        return ParentWindow::OnCommand(wParam, lParam);
    }
};

struct ComboRig {
    explicit ComboRig(DWORD style, std::vector<std::u16string> items = {})
    {
        CursorAway();
        hwnd = ::CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | style, kComboRect.left,
                                 kComboRect.top, kComboRect.right - kComboRect.left, 24, parent.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(kComboId)), nullptr, nullptr);
        // The system combo box is created first and then taken over. The items are added through
        // the wrapped object afterwards, so its own handling sees them.
        combo.SubclassWindow(hwnd);
        for (const std::u16string& item : items)
            combo.AddString(item.c_str());
        Pump();
    }
    ~ComboRig()
    {
        // The window goes while the combo object and the parent are still alive, since members are
        // destroyed after this body. The check covers a window that is already gone.
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
    }
    CVTComboListBox& Drop() { return combo.DropDown(); }
    // The window is checked first, because the drop-down may not have been created yet.
    bool DropVisible() { return ::IsWindow(Drop().m_hWnd) && Drop().IsWindowVisible(); }
    int DropHeight()
    {
        CRect rc;
        Drop().GetWindowRect(&rc);
        return rc.Height();
    }
    // 1001 is the id the system gives the edit field inside a combo box. It exists with
    // CBS_DROPDOWN; a CBS_DROPDOWNLIST box has none and gives null.
    HWND Edit() { return ::GetDlgItem(hwnd, 1001); }

    ComboParent parent;
    ProbeCombo combo;
    HWND hwnd = nullptr;
};

// Two entries begin with "ab", so the completion test also shows which one wins: the earlier, "abc
// 饼干".
const std::vector<std::u16string> kShop{u"可乐 330ml", u"矿泉水 550ml", u"方便面", u"abc 饼干", u"abd 饮料"};

} // namespace

TEST(VTComboBox, TheDropDownFitsItsItems)
{
    struct Row {
        const char* name;
        std::vector<std::u16string> items;
    };
    const Row rows[] = {
        {"one item: its own row height, not a failed query", {u"方便面"}},
        {"many items", kShop},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComboRig rig(CBS_DROPDOWNLIST, row.items);
        ASSERT_TRUE(::IsWindow(rig.Drop().m_hWnd));
        rig.combo.ShowDropDown(TRUE);
        ASSERT_TRUE(rig.DropVisible());
        const int count = static_cast<int>(row.items.size());
        ASSERT_EQ(rig.Drop().m_list.GetCount(), count);
        // Row 1 is measured when there is one, otherwise row 0. Asking for a row that does not
        // exist would give an error value instead of a height.
        const int rowHeight = rig.Drop().m_list.GetItemHeight(count > 1 ? 1 : 0);
        ASSERT_GT(rowHeight, 5);
        // For the five shop items this is five rows plus 6 for the surround.
        EXPECT_EQ(rig.DropHeight(), count * rowHeight + 2 + 4);
        CRect combo;
        CRect drop;
        ::GetWindowRect(rig.hwnd, &combo);
        rig.Drop().GetWindowRect(&drop);
        EXPECT_EQ(drop.left, combo.left + 2);
        EXPECT_EQ(drop.top, combo.bottom + 2);
        EXPECT_EQ(drop.Width(), combo.Width() - 4);
    }
}

TEST(VTComboBox, TheDropDownSelectsTheEntryOfTheText)
{
    struct Row {
        const char* name;
        std::vector<std::u16string> items;
        const char16_t* text;
        int selected;
    };
    const Row rows[] = {
        {"no items: nothing selected", {}, u"", -1},
        {"no match: the first", {u"甲", u"乙", u"丙"}, u"丁", 0},
        {"a match", {u"甲", u"乙", u"丙"}, u"丙", 2},
        {"several equal: the last", {u"甲", u"乙", u"甲", u"丙"}, u"甲", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // This style has an edit field, so the text can be set to something that is not in the
        // list, as the second row needs.
        ComboRig rig(CBS_DROPDOWN, row.items);
        rig.combo.SetWindowText(row.text);
        rig.combo.ShowDropDown(TRUE);
        EXPECT_TRUE(rig.DropVisible());
        EXPECT_EQ(rig.Drop().m_list.GetCurSel(), row.selected);
    }
}

TEST(VTComboBox, AClickInTheDropDownChoosesAndTellsTheParent)
{
    ComboRig rig(CBS_DROPDOWNLIST, kShop);
    rig.combo.ShowDropDown(TRUE);
    CInsideListBox& list = rig.Drop().m_list;
    CRect item;
    ASSERT_NE(list.GetItemRect(2, &item), LB_ERR);
    EXPECT_EQ(list.HitTest(item.CenterPoint()), 2);
    EXPECT_EQ(list.HitTest(CPoint(-5, -5)), -1);
    // The item's rectangle is in the list's client coordinates, which is what mouse messages carry
    // too, so its centre can be used directly.
    const LPARAM at = MAKELPARAM(item.CenterPoint().x, item.CenterPoint().y);
    list.SendMessage(WM_MOUSEMOVE, 0, at);
    EXPECT_EQ(list.GetCurSel(), 2) << "the item under the pointer becomes the selection";
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_FALSE(rig.DropVisible());
    EXPECT_EQ(rig.combo.GetCurSel(), 2);
    // Looks for the code among all notifications, as others may come before it. The pointer goes
    // into a vector that can grow, so it is fetched anew for each use and not kept.
    const auto posted = [&]() -> const ComboParent::Command* {
        for (const ComboParent::Command& command : rig.parent.commands)
            if (command.code == CBN_SELCHANGE)
                return &command;
        return nullptr;
    };
    // The notification need not have arrived when the click returns, so the test waits for it.
    ASSERT_TRUE(edittest::WaitFor([&] { return posted() != nullptr; }));
    EXPECT_EQ(posted()->from, rig.hwnd);
    CString text;
    rig.combo.GetWindowText(text);
    EXPECT_EQ(text, CString(u"方便面"));
}

TEST(VTComboBox, KeysStepTheChoiceUnlessCompletionTakesThem)
{
    struct Row {
        const char* name;
        BOOL autoComplete;
        int after;
    };
    // The choice starts at 1. Down moves it to 2 with the system's handling and leaves it at 1
    // while completion is on.
    const Row rows[] = {{"plain: the system's keys", FALSE, 2}, {"completing: keys reach nothing", TRUE, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComboRig rig(CBS_DROPDOWNLIST, kShop);
        rig.combo.EnableAutoCompletion(row.autoComplete);
        rig.combo.SetCurSel(1);
        rig.combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
        rig.combo.SendMessage(WM_KEYUP, VK_DOWN, 0);
        EXPECT_EQ(rig.combo.GetCurSel(), row.after);
    }
}

TEST(VTComboBox, TypedTextIsCompletedFromTheItems)
{
    struct Row {
        const char* name;
        std::u16string typed;
        std::u16string shown;
        std::pair<int, int> selection;
    };
    const Row rows[] = {
        {"a prefix of an item: the rest is selected", u"ab", u"abc 饼干", {2, 6}},
        {"no item: the text stays", u"xy", u"xy", {2, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComboRig rig(CBS_DROPDOWN, kShop);
        rig.combo.EnableAutoCompletion(TRUE);
        HWND edit = rig.Edit();
        ASSERT_NE(edit, nullptr);
        edittest::Type(edit, row.typed);
        EXPECT_EQ(edittest::TextOf(edit), row.shown);
        EXPECT_EQ(edittest::Selection(edit), row.selection);
    }
}

TEST(VTComboBox, TheFrameShowsStateAndLight)
{
    struct Row {
        const char* name;
        bool enabled;
        BOOL light;
        BOOL mouseIn;
        COLORREF outer;
        COLORREF inner;
    };
    // The outer colour is settled by the disabled state first, then by light or mouse. The inner
    // one depends on the mouse alone, even when the box is disabled.
    const Row rows[] = {
        {"normal", true, FALSE, FALSE, RGB(192, 192, 192), RGB(240, 240, 240)},
        {"light", true, TRUE, FALSE, RGB(164, 222, 255), RGB(240, 240, 240)},
        {"mouse in", true, FALSE, TRUE, RGB(164, 222, 255), RGB(238, 238, 238)},
        {"disabled, light", false, TRUE, FALSE, RGB(178, 178, 178), RGB(240, 240, 240)},
        {"disabled, mouse in", false, FALSE, TRUE, RGB(178, 178, 178), RGB(238, 238, 238)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ComboRig rig(CBS_DROPDOWNLIST, kShop);
        rig.combo.EnableWindow(row.enabled ? TRUE : FALSE);
        // The fields are set after EnableWindow and before the repaint, so the pixels read below
        // belong to this row's state.
        rig.combo.m_bLight = row.light;
        rig.combo.m_bMouseIn = row.mouseIn;
        RepaintNow(rig.hwnd);
        CRect client;
        rig.combo.GetClientRect(&client);
        // Columns 0 and 1 at half height are the outer and inner line of the frame's left side,
        // away from the corners.
        EXPECT_EQ(PixelAt(rig.hwnd, 0, client.Height() / 2), row.outer);
        EXPECT_EQ(PixelAt(rig.hwnd, 1, client.Height() / 2), row.inner);
    }
}

TEST(VTComboBox, TheDropDownStaysOpenForItsOwnFocusAndKeys)
{
    ComboRig rig(CBS_DROPDOWNLIST, kShop);
    const HWND other = rig.parent.AddButton(9, RECT{20, 150, 100, 170}, u"其他");
    rig.combo.SetFocus();
    rig.combo.ShowDropDown(TRUE);
    ASSERT_TRUE(rig.DropVisible());
    rig.Drop().m_list.SetFocus();
    Pump();
    EXPECT_TRUE(rig.DropVisible()) << "the focus going into the drop-down keeps it open";

    // These are the commands that dialog handling makes of Enter and Esc, sent here without the
    // keys.
    rig.Drop().SendMessage(WM_COMMAND, IDOK, 0);
    rig.Drop().SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(rig.DropVisible()) << "Enter and Esc leave it open";

    ::SetFocus(other);
    Pump();
    EXPECT_FALSE(rig.DropVisible()) << "the list losing the focus closes it";
}
