// The ListBox and ComboBox classes.
#include "CoreTestSupport.h"

#include <platform/ui/Gdi.h>

using namespace coretest;

namespace {

// Drives list boxes and combo boxes with their LB_ and CB_ messages, and with clicks and keys, and
// checks the replies and what the parent is told. MakeParent gives a window that stores each
// notification code from the control with this id in the fixture's notes, in order of arrival.
// Changes made by the program should mostly leave notes empty while those of the user fill it, so
// tests clear it between steps. The helpers take the message numbers as arguments, which lets both
// classes share them.
constexpr int kListId = 400;

class ListCombo : public WindowTest {
protected:
    HWND MakeParent()
    {
        Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
            // WM_COMMAND carries the control id in the low word and the notification code in the
            // high word. Returning false leaves the message to the default handling.
            if (msg == WM_COMMAND && LOWORD(wp) == kListId)
                notes.push_back(HIWORD(wp));
            return false;
        };
        return MakeTop(&probe, 300, 300);
    }
    static void Fill(HWND hwnd, UINT add, std::initializer_list<const char16_t*> items)
    {
        for (const char16_t* item : items)
            SendMessageW(hwnd, add, 0, reinterpret_cast<LPARAM>(item));
    }
    // Asks for the length first and sizes the buffer by it. A negative length is the control's
    // error reply and comes back as "<err>", a text no test puts into a list.
    static std::u16string ItemText(HWND hwnd, UINT getText, UINT getLength, int index)
    {
        const LRESULT length = SendMessageW(hwnd, getLength, static_cast<WPARAM>(index), 0);
        if (length < 0)
            return u"<err>";
        // One more place for the terminating null, which is cut off again below: "Apple" has
        // length 5, is read into 6 characters and resized to 5.
        std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
        SendMessageW(hwnd, getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length));
        return text;
    }
    std::vector<UINT> notes;
};

// The search begins at the item after start, so -1 begins at the first one.
LRESULT Find(HWND hwnd, UINT msg, int start, const char16_t* text)
{
    return SendMessageW(hwnd, msg, static_cast<WPARAM>(start), reinterpret_cast<LPARAM>(text));
}

} // namespace

TEST_F(ListCombo, ListStringsSortFindAndKeepData)
{
    HWND parent = MakeParent();
    HWND list = MakeControl(u"ListBox", u"", LBS_NOTIFY | LBS_SORT | WS_BORDER, 10, 10, 120, 150, parent, kListId);
    // Sorting ignores case, which gives Apple, apricot, banana, cherry at 0 to 3. The indexes
    // below rely on that order.
    Fill(list, LB_ADDSTRING, {u"banana", u"Apple", u"cherry", u"apricot"});
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(ItemText(list, LB_GETTEXT, LB_GETTEXTLEN, 0), u"Apple");
    EXPECT_EQ(ItemText(list, LB_GETTEXT, LB_GETTEXTLEN, 1), u"apricot");
    EXPECT_EQ(ItemText(list, LB_GETTEXT, LB_GETTEXTLEN, 9), u"<err>");

    struct Row {
        const char* name;
        UINT msg;
        int start;
        const char16_t* text;
        LRESULT found;
    };
    // With start 0 the search begins at 1 and finds apricot. With start 1 it passes banana and
    // cherry, wraps round and finds Apple at 0.
    const Row rows[] = {
        {"prefix, any case", LB_FINDSTRING, -1, u"AP", 0},
        {"after the start", LB_FINDSTRING, 0, u"ap", 1},
        {"wrapping round", LB_FINDSTRING, 1, u"ap", 0},
        {"exact, any case", LB_FINDSTRINGEXACT, -1, u"BANANA", 2},
        {"exact is not a prefix", LB_FINDSTRINGEXACT, -1, u"ban", LB_ERR},
        {"missing", LB_FINDSTRING, -1, u"zz", LB_ERR},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Find(list, row.msg, row.start, row.text), row.found);
    }

    EXPECT_EQ(SendMessageW(list, LB_SETITEMDATA, 2, 777), 0);
    // LB_INSERTSTRING puts the item where it is told even in a sorted list, which moves banana
    // from 2 to 3.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(u"zzz")), 0);  // no sorting
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, 3, 0), 777);  // the data went along with its item
    // The reply is the number of items left: five less one.
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 0, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_DELETESTRING, 10, 0), LB_ERR);
    // Only four items are left, so 10 lies past the end and the insertion is refused.
    EXPECT_EQ(SendMessageW(list, LB_INSERTSTRING, 10, reinterpret_cast<LPARAM>(u"x")), LB_ERR);
}

TEST_F(ListCombo, ListSelectionByProgramIsQuietAndByUserNotifies)
{
    HWND parent = MakeParent();
    HWND list = MakeControl(u"ListBox", u"", LBS_NOTIFY, 10, 10, 120, 150, parent, kListId);
    Fill(list, LB_ADDSTRING, {u"one", u"two", u"three"});
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 1, 0), 1);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
    // An index out of range is refused and also clears the selection, as the next line shows.
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 7, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(list, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"th")), 2);
    // Everything up to here came from messages of the program, failed calls included.
    EXPECT_TRUE(notes.empty());

    RECT item{};
    ASSERT_EQ(SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item)), 0);
    // The row's own rectangle is used, so the click lands in the first item whatever the font
    // height is.
    Click(list, {item.left + 3, item.top + 3});
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 0);
    // Only this code is counted, since taking the focus may notify the parent as well.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), LBN_SELCHANGE), 1);
    EXPECT_EQ(GetFocus(), list);
    // The low word is the item's index; a high word of 0 says that the point is inside the client
    // area.
    EXPECT_EQ(SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(item.left + 3, item.top + 3)), MAKELRESULT(0, 0));
}

TEST_F(ListCombo, MultiSelectListsCountTheirSelection)
{
    HWND parent = MakeParent();
    HWND list = MakeControl(u"ListBox", u"", LBS_MULTIPLESEL, 10, 10, 120, 150, parent, kListId);
    Fill(list, LB_ADDSTRING, {u"a", u"b", u"c", u"d"});
    // For LB_SETSEL the state is in wParam and the index in lParam.
    SendMessageW(list, LB_SETSEL, TRUE, 1);
    SendMessageW(list, LB_SETSEL, TRUE, 3);
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2);
    int picked[1] = {-1};
    // Two items are selected but the buffer holds one. The count in wParam limits what is written,
    // and the lowest selected index comes first.
    EXPECT_EQ(SendMessageW(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(picked)), 1);  // no more than asked
    EXPECT_EQ(picked[0], 1);
    // An index of -1 means every item, so all four are selected afterwards.
    SendMessageW(list, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 4);
    EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 0, 0), LB_ERR);  // not for multi-select lists
}

TEST_F(ListCombo, ComboItemsSelectionAndText)
{
    HWND parent = MakeParent();
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWNLIST | CBS_SORT, 10, 10, 150, 200, parent, kListId);
    RECT rc{};
    GetClientRect(combo, &rc);
    EXPECT_LT(rc.bottom, 200);  // the field keeps its own height
    Fill(combo, CB_ADDSTRING, {u"红", u"绿", u"蓝"});
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(SendMessageW(combo, CB_SETCURSEL, 1, 0), 1);
    // The text is read back because the test does not assume how the three characters sort.
    const std::u16string second = ItemText(combo, CB_GETLBTEXT, CB_GETLBTEXTLEN, 1);
    EXPECT_EQ(TextOf(combo), second);
    EXPECT_EQ(SendMessageW(combo, CB_SETITEMDATA, 1, 55), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, 1, 0), 55);
    EXPECT_EQ(Find(combo, CB_FINDSTRINGEXACT, -1, second.c_str()), 1);
    // Deleting an item before the selection keeps the same item selected.
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    // The selected item was at 1 and moves to 0 when the one before it goes.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(TextOf(combo), second);
    // This time the selected item itself is deleted, so both the selection and the shown text go.
    SendMessageW(combo, CB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(TextOf(combo), u"");
    EXPECT_EQ(SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"none")), CB_ERR);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 0);
    EXPECT_TRUE(notes.empty());  // none of this was the user's doing
}

TEST_F(ListCombo, DroppingDownAndChoosingNotifiesInOrder)
{
    HWND parent = MakeParent();
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWNLIST, 10, 10, 150, 200, parent, kListId);
    Fill(combo, CB_ADDSTRING, {u"one", u"two", u"three"});
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(notes, (std::vector<UINT>{CBN_DROPDOWN}));

    // A click on the second item of the dropped list chooses it.
    HWND list = nullptr;
    // The dropped list is not a child of the combo box but a window beside the parent, so it is
    // looked for among the parent's siblings by class name. The visibility check passes over lists
    // that are closed.
    for (HWND h = GetWindow(parent, GW_HWNDFIRST); h; h = GetWindow(h, GW_HWNDNEXT)) {
        char16_t cls[32] = {};
        GetClassNameW(h, cls, 32);
        if (std::u16string(cls) == u"ComboLBox" && IsWindowVisible(h))
            list = h;
    }
    ASSERT_NE(list, nullptr);
    RECT item{};
    ASSERT_EQ(SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item)), 0);
    Click(list, {item.left + 3, item.top + 3});
    EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(TextOf(combo), u"two");
    // The selection change and the confirmation come before CBN_CLOSEUP, so the parent already
    // knows the choice when the list closes.
    EXPECT_EQ(notes, (std::vector<UINT>{CBN_DROPDOWN, CBN_SELCHANGE, CBN_SELENDOK, CBN_CLOSEUP}));

    notes.clear();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    // Closing the list without a choice counts as a cancel, with no selection change.
    EXPECT_EQ(notes, (std::vector<UINT>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));

    // Arrow keys on the closed combo box step through the items.
    notes.clear();
    SetFocus(combo);
    // Taking the focus may notify the parent too, so the notes are emptied again before the key.
    notes.clear();
    Type(combo, Qt::Key_Down);
    // "two" at 1 was chosen above, so one step down gives 2, and the list stays closed.
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(notes, (std::vector<UINT>{CBN_SELCHANGE}));
}

TEST_F(ListCombo, AnEditableComboReportsEditsOfItsEdit)
{
    HWND parent = MakeParent();
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWN, 10, 10, 150, 200, parent, kListId);
    // The edit is a child of the combo box, found by its control id.
    HWND edit = GetDlgItem(combo, 1001);
    ASSERT_NE(edit, nullptr);
    char16_t cls[16] = {};
    GetClassNameW(edit, cls, 16);
    EXPECT_EQ(std::u16string(cls), u"Edit");
    Fill(combo, CB_ADDSTRING, {u"alpha", u"beta"});
    SendMessageW(combo, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(TextOf(edit), u"beta");
    EXPECT_TRUE(notes.empty());  // the program's selection is no edit
    SetFocus(combo);
    // The combo box hands the focus on to its edit, yet the parent hears of it once, from the
    // combo box.
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(std::count(notes.begin(), notes.end(), CBN_SETFOCUS), 1);
    notes.clear();
    TypeText(edit, QStringLiteral("x"));
    EXPECT_EQ(notes, (std::vector<UINT>{CBN_EDITUPDATE, CBN_EDITCHANGE}));
    EXPECT_EQ(TextOf(combo), u"x");  // it replaced the selected text
}

TEST_F(ListCombo, AComboAsksItsParentForTheColoursOfItsChildren)
{
    // This brush differs from the defaults checked below, so the result shows whether the parent
    // or the default handling answered.
    const auto parentBrush = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_HIGHLIGHT));
    Probe& probe = NewProbe();
    probe.handle = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
        // The parent answers only for edits, so the other two messages have to fall back to the
        // default colours.
        if (msg != WM_CTLCOLOREDIT)
            return false;
        *result = parentBrush;
        return true;
    };
    HWND parent = MakeTop(&probe, 300, 300);
    HWND combo = MakeControl(u"ComboBox", u"", CBS_DROPDOWN, 10, 10, 120, 150, parent, kListId);
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    const auto dcParam = reinterpret_cast<WPARAM>(dc);
    // The parent's answer, else the default colours.
    EXPECT_EQ(SendMessageW(combo, WM_CTLCOLOREDIT, dcParam, 0), parentBrush);
    // A list gets the window colour and a static the face colour when the parent does not answer.
    EXPECT_EQ(SendMessageW(combo, WM_CTLCOLORLISTBOX, dcParam, 0),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW)));
    EXPECT_EQ(SendMessageW(combo, WM_CTLCOLORSTATIC, dcParam, 0),
              reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_3DFACE)));
    DeleteDC(dc);
}
