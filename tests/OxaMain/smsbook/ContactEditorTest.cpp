// The contact editor against a real service, driven from inside its modal loop,
// with the address book open behind it as its owner.
#include "AddressBookRig.h"

#include "sms/SmsContactsAddDlg.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace oxa::test {
namespace {

// One round of input for RunEditor. An empty string, unlike null, is typed and so clears the box,
// which the refusal cases below rely on.
struct Entry {
    const char16_t* group; // nullptr leaves the box as it is
    const char16_t* name;
    const char16_t* mobile;
};

// What one click on save left behind, taken before the next entry overwrites the boxes.
struct Saved {
    std::string tip;
    std::string group, name, mobile; // the boxes after the save
    int bookRows = 0;
};

// The changed field starts at -1, so a 0 or 1 in it has come from the dialog's m_nChanged.
struct Outcome {
    INT_PTR result = 0;
    std::string caption;
    std::vector<Saved> saves;
    int changed = -1;
    std::string failure;
};

void Put(CSmsContactsAddDlg& dlg, int id, const char16_t* text)
{
    if (text != nullptr)
        SetWindowTextW(Item(dlg, id), text);
}

// Fills and saves each entry in turn; then Cancel unless a save ended the dialog.
Outcome RunEditor(CSmsContactsDlg& book, CSmsContactsAddDlg& dlg, const std::vector<Entry>& entries)
{
    // DoModal blocks until the dialog ends, so all steps are handed to the script beforehand and
    // run inside the loop. They capture locals of this frame by reference, which outlive the
    // DoModal call below.
    Outcome out;
    // IDABORT is neither of the results the tests expect, so a dialog ended this way can't pass
    // for a save or a cancel.
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the editor is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }).Do([&] {
        out.caption = TextOf(dlg.m_hWnd);
        for (const Entry& e : entries) {
            Put(dlg, CSmsContactsAddDlg::IDC_GROUP, e.group);
            Put(dlg, CSmsContactsAddDlg::IDC_NAME, e.name);
            Put(dlg, CSmsContactsAddDlg::IDC_MOBILE, e.mobile);
            Click(dlg, CSmsContactsAddDlg::IDC_SAVE);
            // Nothing waits between the click and these reads, so a save has to be finished when
            // Click returns.
            out.saves.push_back({Utf8(dlg.ShownTip()), TextOf(Item(dlg, CSmsContactsAddDlg::IDC_GROUP)),
                                 TextOf(Item(dlg, CSmsContactsAddDlg::IDC_NAME)),
                                 TextOf(Item(dlg, CSmsContactsAddDlg::IDC_MOBILE)), book.RowCount()});
            // An ended dialog keeps its window until its loop is left: a change saved
            // without a tip has ended it.
            if (dlg.m_nContactId > 0 && out.saves.back().tip.empty())
                return;
        }
        // Reached with new contacts, with refused saves and with an empty list of entries; without
        // it DoModal would not return.
        Click(dlg, CSmsContactsAddDlg::IDC_CANCEL);
    });
    // Has to come before DoModal, which returns only once the dialog has ended.
    script.Start();
    out.result = dlg.DoModal();
    out.changed = dlg.m_nChanged;
    out.failure = script.Failure();
    return out;
}

// A saved new contact clears the name and mobile but keeps the group, so the second entry can
// leave the group alone and still land in VIP.
TEST(SmsContactEditor, NewContactsSaveOneAfterTheOtherIntoTheSameGroupAndTheBookFollows)
{
    AddressBookRig rig;
    const int group = rig.AddGroup("VIP");
    CSmsContactsDlg& book = rig.OpenBook();
    // RowCount is that of the list on show, so with the empty VIP group selected it runs 1, 2, 3.
    SelectGroup(book, "VIP");
    CSmsContactsAddDlg dlg(&book);
    dlg.m_strGroupName = u"VIP";
    const Outcome out = RunEditor(book, dlg,
                            {{nullptr, u"张三", u"13800000001"},
                             {nullptr, u"李四,小李", u"13800000002,13800000003"},
                             {u"vip", u"O'Neil", u"13800000004"}}); // a group typed in another case
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(out.caption, "通讯录－新增联系人");
    EXPECT_EQ(out.result, IDCANCEL);
    // Three contacts were added and this is still 0: additions don't count as a change.
    EXPECT_EQ(out.changed, 0);
    ASSERT_EQ(out.saves.size(), 3u);
    for (size_t i = 0; i < out.saves.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.saves[i].tip, "");
        EXPECT_EQ(out.saves[i].name, "");
        EXPECT_EQ(out.saves[i].mobile, "");
        EXPECT_EQ(out.saves[i].bookRows, static_cast<int>(i) + 1); // refreshed after each save
    }
    EXPECT_EQ(out.saves[0].group, "VIP");
    // The cleaning: "," becomes "，", an apostrophe "*".
    std::vector<std::string> stored = rig.Contacts();
    // Sorting makes the check independent of the store's order. By UTF-8 bytes "O" comes first,
    // then 张 (E5...), then 李 (E6...).
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(stored, (std::vector<std::string>{"VIP/O*Neil/13800000004/0", "VIP/张三/13800000001/0",
                                                "VIP/李四，小李/13800000002，13800000003/0"}));
    EXPECT_NE(group, 0);
}

// Each entry breaks one rule, so the tip shows which check refused it: no group, a name of blanks
// only, no mobile, and last a complete entry whose group doesn't exist.
TEST(SmsContactEditor, EmptyFieldsAndAnUnknownGroupAreRefusedAtTheirEditAndNothingIsSaved)
{
    AddressBookRig rig;
    rig.AddGroup("VIP");
    CSmsContactsDlg& book = rig.OpenBook();
    CSmsContactsAddDlg dlg(&book);
    const Outcome out = RunEditor(book, dlg,
                            {{u"", u"张三", u"13800000001"},
                             {u"VIP", u"  ", u"13800000001"},
                             {u"VIP", u"张三", u""},
                             {u"熟客", u"张三", u"13800000001"}});
    EXPECT_EQ(out.failure, "");
    // Stops the test here if a save is missing, as the indexing below would run past the vector's
    // end.
    ASSERT_EQ(out.saves.size(), 4u);
    EXPECT_EQ(out.saves[0].tip, "组名不能为空！");
    EXPECT_EQ(out.saves[1].tip, "姓名不可以为空！");
    EXPECT_EQ(out.saves[2].tip, "手机号码不可以为空！");
    // A contact of no group would belong to no group's list: refused, not saved as group 0.
    EXPECT_EQ(out.saves[3].tip, "该联系人组不存在，请从列表中选择！");
    // A refusal leaves the boxes as typed, where a successful save would have cleared them.
    EXPECT_EQ(out.saves[3].name, "张三");
    EXPECT_TRUE(rig.Contacts().empty());
}

// The entry passes the dialog's own checks, since its fields are filled and its group exists; the
// refusal comes back from the service.
TEST(SmsContactEditor, TheServicesRefusalOfADuplicateIsShownAndTheDialogStaysOpen)
{
    AddressBookRig rig;
    const int group = rig.AddGroup("VIP");
    rig.AddContact(group, "张三", "13800000001");
    CSmsContactsDlg& book = rig.OpenBook();
    CSmsContactsAddDlg dlg(&book);
    dlg.m_strGroupName = u"VIP";
    const Outcome out = RunEditor(book, dlg, {{nullptr, u"张三", u"13800000001"}});
    ASSERT_EQ(out.saves.size(), 1u);
    EXPECT_EQ(out.saves[0].tip, "该组已有同名同号码的联系人");
    EXPECT_EQ(out.saves[0].name, "张三"); // kept for retyping
    EXPECT_EQ(out.result, IDCANCEL);
    EXPECT_EQ(rig.Contacts().size(), 1u);
}

// The cases build on each other through one stored contact: unchanged, then a new mobile, then a
// move to the other group with that new mobile. Their order matters.
TEST(SmsContactEditor, AChangeEndsWithOkAndTellsWhetherAnythingDiffers)
{
    AddressBookRig rig;
    const int vip = rig.AddGroup("VIP");
    rig.AddGroup("熟客");
    const int id = rig.AddContact(vip, "张三", "13800000001");
    CSmsContactsDlg& book = rig.OpenBook();
    struct Case {
        Entry entry;
        int changed;
        const char* stored;
    } cases[] = {
        {{nullptr, nullptr, nullptr}, 0, "VIP/张三/13800000001/0"}, // still sent, nothing differs
        {{nullptr, nullptr, u"13900000009"}, 1, "VIP/张三/13900000009/0"},
        {{u"熟客", nullptr, nullptr}, 1, "熟客/张三/13900000009/0"},
    };
    const char16_t* group = u"VIP";
    const char16_t* mobile = u"13800000001";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CSmsContactsAddDlg dlg(&book);
        // An id above 0 makes this a change: the caption differs, and a save without a tip ends
        // the dialog with IDOK.
        dlg.m_nContactId = id;
        // The presets mirror the stored contact, so a null in the entry sends the stored value
        // back.
        dlg.m_strGroupName = group;
        dlg.m_strName = u"张三";
        dlg.m_strMobile = mobile;
        const Outcome out = RunEditor(book, dlg, {c.entry});
        EXPECT_EQ(out.failure, "");
        EXPECT_EQ(out.caption, "通讯录－修改联系人");
        // The list is empty if the script never got to a save, hence the check before its tip is
        // printed.
        EXPECT_EQ(out.result, IDOK) << (out.saves.empty() ? std::string() : out.saves[0].tip);
        EXPECT_EQ(out.changed, c.changed);
        EXPECT_EQ(rig.Contacts(), (std::vector<std::string>{c.stored}));
        // Carries the saved values into the next case's presets.
        if (c.entry.mobile)
            mobile = c.entry.mobile;
        if (c.entry.group)
            group = c.entry.group;
    }
}

// With no entries RunEditor just opens and cancels the dialog; FocusTimer can still be read after
// the window has gone.
TEST(SmsContactEditor, StartUpFocusTimerFollowsWhatItOpensWith)
{
    AddressBookRig rig;
    CSmsContactsDlg& book = rig.OpenBook();
    struct Case {
        const char16_t* group;
        const char16_t* name;
        int timer;
    } cases[] = {{u"", u"", 0}, {u"客户", u"", 2}, {u"客户", u"张三", 3}};
    for (const Case& c : cases) {
        CSmsContactsAddDlg dlg(&book);
        dlg.m_strGroupName = c.group;
        dlg.m_strName = c.name;
        // Only the case with a name opens as a change. Nothing is saved, so no contact with id 5
        // has to exist.
        dlg.m_nContactId = c.name[0] ? 5 : 0;
        RunEditor(book, dlg, {});
        EXPECT_EQ(dlg.FocusTimer(), c.timer) << Utf8(c.group) << "/" << Utf8(c.name);
    }
}

} // namespace
} // namespace oxa::test
