// The control wrappers send their controls' messages with the arguments in the
// right places; DDX_CBString reads and writes both kinds of combo box.
#include "MfcTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Builds real combo box, list box, edit, button and static controls under a top window and checks
// each wrapper by reading its effect back through another call. The fixture supplies the parent
// and a common rectangle, and each test creates its own controls. Steps within a test build on
// each other, so an index or text holds only after the calls before it. The last test instead
// fills two combo boxes in a dialog and runs the string exchange in both directions through
// UpdateData.
class ControlsTest : public ::testing::Test {
protected:
    mfctest::TopWindow parent;
    const RECT place{10, 10, 160, 120};
};

TEST_F(ControlsTest, ComboBoxItemsTextsAndData)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, place, &parent, 40));
    EXPECT_EQ(combo.AddString(u"苹果"), 0);
    EXPECT_EQ(combo.AddString(u"香蕉"), 1);
    // Inserting at 0 moves the others down: 橙子 is 0, 苹果 1 and 香蕉 2 for the checks that follow.
    EXPECT_EQ(combo.InsertString(0, u"橙子"), 0);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.SetItemData(2, 0xABCD), CB_OKAY);
    int marker = 0;
    combo.SetItemDataPtr(1, &marker);

    CString text;
    combo.GetLBText(2, text);
    EXPECT_EQ(text, u"香蕉");
    EXPECT_EQ(combo.GetLBTextLen(2), 2);
    // text still holds 香蕉 here, so the empty result shows that a failed read clears it.
    combo.GetLBText(7, text);  // no such item
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(combo.GetItemData(2), 0xABCDu);
    EXPECT_EQ(combo.GetItemDataPtr(1), &marker);

    // A start index of -1 searches from the first item.
    EXPECT_EQ(combo.FindStringExact(-1, u"苹果"), 1);
    EXPECT_EQ(combo.FindString(-1, u"香"), 2);
    EXPECT_EQ(combo.SelectString(-1, u"橙"), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.SetCurSel(2), 2);
    // The result is the number of items left. The selected 香蕉 moves from 2 to 1, and the selection
    // has to move with it.
    EXPECT_EQ(combo.DeleteString(0), 2);
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(ControlsTest, ListBoxSelectionAndItems)
{
    CListBox list;
    // SetSel, GetSelCount and GetSelItems need a multiple-selection list, which LBS_EXTENDEDSEL
    // makes this one.
    ASSERT_TRUE(list.Create(LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VISIBLE, place, &parent, 41));
    for (const char16_t* item : {u"一", u"二", u"三", u"四"})
        list.AddString(item);
    EXPECT_EQ(list.GetCount(), 4);
    // Success is 0, not the index, and the next call adds item 3 without dropping item 1.
    EXPECT_EQ(list.SetSel(1), 0);
    EXPECT_EQ(list.SetSel(3), 0);
    EXPECT_EQ(list.GetSelCount(), 2);
    int chosen[4] = {};
    ASSERT_EQ(list.GetSelItems(4, chosen), 2);
    EXPECT_EQ(chosen[0], 1);
    EXPECT_EQ(chosen[1], 3);
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.SetSel(3, FALSE), 0);
    EXPECT_EQ(list.GetSel(3), 0);

    CString text;
    list.GetText(2, text);
    EXPECT_EQ(text, u"三");
    list.GetText(-1, text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(list.FindStringExact(-1, u"四"), 3);
    EXPECT_EQ(list.SetItemData(0, 77), LB_OKAY);
    EXPECT_EQ(list.GetItemData(0), 77u);

    CRect item;
    ASSERT_NE(list.GetItemRect(1, item), LB_ERR);
    // Starts as TRUE so that the check below proves the call wrote it.
    BOOL outside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(item.CenterPoint(), outside), 1u);
    EXPECT_FALSE(outside);
}

TEST_F(ControlsTest, EditSelectionLimitAndFlags)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(ES_AUTOHSCROLL | WS_VISIBLE, place, &parent, 42));
    edit.SetWindowText(u"你好世界");
    // The end is exclusive: 1 to 3 covers 好世, which ReplaceSel then swaps for 们, leaving 你们界.
    edit.SetSel(1, 3);
    int start = -1;
    int end = -1;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    // The form without arguments packs the start into the low word and the end into the high word,
    // here 0x00030001.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(1, 3)));
    edit.ReplaceSel(u"们");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, u"你们界");
    // An end of -1 means the whole text; it reads back as the real length, 3.
    edit.SetSel(0, -1);
    edit.GetSel(start, end);
    EXPECT_EQ(end, 3);

    edit.SetLimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    EXPECT_TRUE(edit.SetReadOnly());
    EXPECT_NE(edit.GetStyle() & ES_READONLY, 0u);
    edit.SetPasswordChar(u'*');
    EXPECT_EQ(edit.GetPasswordChar(), u'*');
    EXPECT_EQ(edit.GetLineCount(), 1);
}

TEST_F(ControlsTest, ButtonCheckStateAndStyle)
{
    CButton box;
    ASSERT_TRUE(box.Create(u"选项", BS_AUTOCHECKBOX | WS_VISIBLE, place, &parent, 43));
    EXPECT_EQ(box.GetCheck(), BST_UNCHECKED);
    box.SetCheck(BST_CHECKED);
    EXPECT_EQ(box.GetCheck(), BST_CHECKED);
    EXPECT_EQ(box.GetButtonStyle() & BS_TYPEMASK, BS_AUTOCHECKBOX);
    box.SetButtonStyle(BS_PUSHBUTTON);
    EXPECT_EQ(box.GetButtonStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
    EXPECT_EQ(box.GetDlgCtrlID(), 43);

    CStatic picture;
    ASSERT_TRUE(picture.Create(u"", SS_BITMAP | WS_VISIBLE, place, &parent, 44));
    HBITMAP bitmap = ::CreateBitmap(4, 4, 1, 32, nullptr);
    // The previous bitmap is returned, and a new control has none.
    EXPECT_EQ(picture.SetBitmap(bitmap), nullptr);
    EXPECT_EQ(picture.GetBitmap(), bitmap);
    // Taken out of the control first, so that it holds no deleted handle.
    picture.SetBitmap(nullptr);
    ::DeleteObject(bitmap);
}

constexpr int kList = 1101;
constexpr int kEditable = 1102;

class ComboDialog : public CDialog {
public:
    CString m_strList;
    CString m_strEditable;

protected:
    // One function serves both directions: UpdateData(FALSE) writes the members to the controls,
    // UpdateData(TRUE) reads them back.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_CBString(pDX, kList, m_strList);
        DDX_CBString(pDX, kEditable, m_strEditable);
    }
};

TEST(ComboStringExchangeTest, SelectsThePrefixedItemOrShowsTheText)
{
    ComboDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect({WS_POPUP, 0, 0, 0, 200, 100, u"", u"", 0,
                                       {{kList, u"COMBOBOX", u"", CBS_DROPDOWNLIST | WS_VISIBLE, 0, 4, 4, 80, 60},
                                        {kEditable, u"COMBOBOX", u"", CBS_DROPDOWN | WS_VISIBLE, 0, 4, 24, 80, 60}}},
                                      nullptr));
    // The controls exist only once the dialog is created, so the items are added here; 银行卡 gets
    // index 1 in both.
    for (int id : {kList, kEditable})
        for (const char16_t* item : {u"现金", u"银行卡", u"微信"})
            dialog.SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));

    dialog.m_strList = u"银行";  // a prefix of an item: that item is selected
    dialog.m_strEditable = u"支付宝";  // no item: an editable combo box shows the text
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(dialog.SendDlgItemMessage(kList, CB_GETCURSEL), 1);
    EXPECT_EQ(dialog.SendDlgItemMessage(kEditable, CB_GETCURSEL), CB_ERR);

    ASSERT_TRUE(dialog.UpdateData(TRUE));
    // Reading back gives the full item text, not the prefix that selected it.
    EXPECT_EQ(dialog.m_strList, u"银行卡");
    EXPECT_EQ(dialog.m_strEditable, u"支付宝");

    // Clears the selection; the member must then become empty rather than keep 银行卡.
    dialog.SendDlgItemMessage(kList, CB_SETCURSEL, static_cast<WPARAM>(-1));
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_TRUE(dialog.m_strList.IsEmpty());
    dialog.DestroyWindow();
}

} // namespace
