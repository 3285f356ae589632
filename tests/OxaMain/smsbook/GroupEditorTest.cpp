// The group editor against a real service, driven from inside its modal loop,
// with the address book open behind it as its owner.
#include "AddressBookRig.h"

#include "sms/GroupAddDlg.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

struct Outcome {
    INT_PTR result = 0;
    std::vector<std::string> tips;  // after each save, "" when none showed
    std::vector<std::string> edits; // the edit's text after each save
    std::string caption;
    std::string failure;
};

// Types each name in turn and saves; then Cancel unless a save ended the dialog.
Outcome RunEditor(CGroupAddDlg& dlg, const std::vector<const char16_t*>& names)
{
    Outcome out;
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the editor is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }).Do([&] {
        out.caption = TextOf(dlg.m_hWnd);
        for (const char16_t* name : names) {
            SetWindowTextW(Item(dlg, CGroupAddDlg::IDC_NAME), name);
            Click(dlg, CGroupAddDlg::IDC_SAVE);
            out.tips.push_back(Utf8(dlg.ShownTip()));
            out.edits.push_back(TextOf(Item(dlg, CGroupAddDlg::IDC_NAME)));
            // An ended dialog keeps its window until its loop is left: a rename saved
            // without a tip has ended it.
            if (!dlg.m_strGroupName.IsEmpty() && out.tips.back().empty())
                return;
        }
        Click(dlg, CGroupAddDlg::IDC_CANCEL);
    });
    script.Start();
    out.result = dlg.DoModal();
    out.failure = script.Failure();
    return out;
}

TEST(SmsGroupEditor, AddsGroupsOneAfterTheOtherRefreshingTheBookAndCancelEnds)
{
    AddressBookRig rig;
    CSmsContactsDlg& book = rig.OpenBook();
    CGroupAddDlg dlg(&book);
    dlg.m_nGroupId = -1;
    const Outcome out = RunEditor(dlg, {u"老客户", u"  VIP "});
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(out.result, IDCANCEL);
    EXPECT_EQ(out.caption, "通讯录-新增联系人组");
    EXPECT_EQ(out.tips, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(out.edits, (std::vector<std::string>{"", ""}));
    EXPECT_NE(rig.GroupId("老客户"), 0);
    EXPECT_NE(rig.GroupId("VIP"), 0); // trimmed
    const auto tree = TreeGroups(book);
    EXPECT_NE(std::find(tree.begin(), tree.end(), "老客户"), tree.end());
    EXPECT_NE(std::find(tree.begin(), tree.end(), "VIP"), tree.end());
}

TEST(SmsGroupEditor, RefusesEmptyBlankAndTheRootNameWithoutAskingAndShowsTheServicesRefusal)
{
    AddressBookRig rig;
    CSmsContactsDlg& book = rig.OpenBook();
    rig.AddGroup("老客户");
    const size_t before = rig.Groups().size();
    CGroupAddDlg dlg(&book);
    const Outcome out = RunEditor(dlg, {u"", u"   ", u"全部", u"老客户", u"老客户"});
    EXPECT_EQ(out.failure, "");
    EXPECT_EQ(out.result, IDCANCEL);
    ASSERT_EQ(out.tips.size(), 5u);
    EXPECT_EQ(out.tips[0], "组名不可以为空！");
    EXPECT_EQ(out.tips[1], "组名不可以为空！");
    EXPECT_EQ(out.tips[2], "组名已经存在，请重新输入！");
    EXPECT_EQ(out.tips[3], "组名已经存在，请重新输入！"); // the service's own words for a duplicate
    EXPECT_EQ(out.edits[3], "老客户");                   // kept for correction
    EXPECT_EQ(rig.Groups().size(), before);
}

TEST(SmsGroupEditor, RenameEndsWithOkAndARefusedRenameStaysOpen)
{
    AddressBookRig rig;
    CSmsContactsDlg& book = rig.OpenBook();
    const int id = rig.AddGroup("老客户");
    rig.AddGroup("VIP");
    {
        CGroupAddDlg dlg(&book);
        dlg.m_strGroupName = u"老客户";
        dlg.m_nGroupId = id;
        const Outcome out = RunEditor(dlg, {u"vip", u"熟客"});
        EXPECT_EQ(out.failure, "");
        EXPECT_EQ(out.caption, "通讯录-新增联系人组"); // also while renaming
        EXPECT_EQ(out.result, IDOK) << (out.tips.size() > 1 ? out.tips[1] : std::string());
        ASSERT_EQ(out.tips.size(), 2u);
        EXPECT_EQ(out.tips[0], "组名已经存在，请重新输入！"); // names are unique ignoring case
        EXPECT_EQ(rig.GroupId("熟客"), id);
        EXPECT_EQ(rig.GroupId("老客户"), 0);
    }
    {
        // The built-in groups keep their names: the service says why.
        CGroupAddDlg dlg(&book);
        dlg.m_strGroupName = u"客户";
        dlg.m_nGroupId = rig.GroupId("客户");
        const Outcome out = RunEditor(dlg, {u"顾客"});
        EXPECT_EQ(out.result, IDCANCEL);
        ASSERT_EQ(out.tips.size(), 1u);
        EXPECT_EQ(out.tips[0], "系统自置分组，不允许被修改！");
        EXPECT_NE(rig.GroupId("客户"), 0);
    }
}

} // namespace
} // namespace oxa::test
