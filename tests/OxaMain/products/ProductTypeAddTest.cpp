// The category dialog against a real service, driven from inside its modal loop.
#include "CategoryRig.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "products/ProdTypeSelDlg.h"
#include "products/ProductTypeAdd.h"

#include <gtest/gtest.h>

namespace oxa::test {
namespace {

// The lookup needs a live window, so callers use it from steps that run while DoModal is on the
// stack.
HWND Item(const CWnd& dlg, int id)
{
    return GetDlgItem(dlg.m_hWnd, id);
}

// SendMessageW returns only after the click has been handled, so a caller may read the tip or the
// picker state on its next line.
void Click(const CWnd& dlg, int id)
{
    SendMessageW(Item(dlg, id), BM_CLICK, 0, 0);
}

// The box is emptied first, because typed text would otherwise join what the box already holds.
void Retype(HWND edit, const CString& text)
{
    SetWindowTextW(edit, u"");
    TypeText(edit, text);
}

struct Outcome {
    INT_PTR result = 0;
    std::string tip;
    bool open = false; // refused with a tip, then cancelled
    std::string failure;
};

// Opens the dialog, types the parent and the name (nullptr leaves a box as it
// is), presses OK and, when it stays open, Cancel.
Outcome RunDialog(CProductTypeAdd& dlg, const char16_t* parent, const char16_t* name, bool shot = false)
{
    Outcome out;
    // The callback ends the dialog with IDABORT. No test expects that result, so such a run can be
    // mistaken neither for OK nor for Cancel.
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the dialog is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; })
        .Do([&] {
            // An empty string is not nullptr: it does reach the box and clears a parent name that
            // was set before the dialog opened.
            if (parent != nullptr)
                SetWindowTextW(Item(dlg, CProductTypeAdd::IDC_PARENT), parent);
            if (name != nullptr)
                Retype(Item(dlg, CProductTypeAdd::IDC_NAME), name);
            if (shot)
                SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("pages/category-dialog"));
            Click(dlg, IDOK);
            out.tip = Utf8(dlg.ShownTip());
            // An ended dialog keeps its window until the loop is left: a refusal is
            // told by its tip, and Cancel then proves that OK left the dialog open.
            out.open = !out.tip.empty();
            if (out.open)
                Click(dlg, IDCANCEL);
        });
    // The steps have to be queued before DoModal, which blocks until the dialog ends. They capture
    // locals by reference, and that holds because DoModal returns before this function does.
    script.Start();
    out.result = dlg.DoModal();
    out.failure = script.Failure();
    return out;
}

TEST(ProductTypeAdd, AddsUnderTheNamedParentAndAnEmptyParentBoxMeansTheRoot)
{
    // One rig serves all four cases, so their order matters: the last case names 饮料 as its parent,
    // and that row is stored by the first case.
    CategoryRig rig;
    struct Case {
        const char16_t* parent;
        const char16_t* name;
        const char* stored;
        const char16_t* parentName; // whose id the new row names
    } cases[] = {
        {u"", u"饮料", "饮料", u"全部类别"},
        {u"全部类别", u"零食", "零食", u"全部类别"},
        {u"  其他类别", u"杂项", "杂项", u"其他类别"},
        {u"饮料", u"果汁,汽水", "果汁，汽水", u"饮料"}, // the ASCII comma is stored full width
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        CProductTypeAdd dlg;
        // Only the first case has an empty parent, so the screenshot is taken once.
        const Outcome out = RunDialog(dlg, c.parent, c.name, c.parent[0] == 0);
        EXPECT_EQ(out.failure, "");
        std::string boxes;
        for (const ShownBox& box : ClientHarness::TakeBoxes())
            boxes += Utf8(box.text) + "; ";
        // ASSERT stops the loop here, since a later case may need the row this one should have
        // stored. The tip and the box texts go into the message to show why OK was refused.
        ASSERT_EQ(out.result, IDOK) << out.tip << boxes;
        EXPECT_EQ(Utf8(dlg.m_strTypeName), c.stored);
        // After an add, the parent name holds the new category's own name, not the parent that was
        // typed.
        EXPECT_EQ(Utf8(dlg.m_strParentName), c.stored);
        // The link is checked by id. For the parent typed with two leading spaces, the expected id
        // is that of 其他类别 without them.
        EXPECT_EQ(rig.ParentOf(CString(platform::Utf8ToWide(c.stored).c_str())), rig.IdOf(c.parentName));
    }
}

TEST(ProductTypeAddChecks, RefusalsKeepTheDialogOpenAndStoreNothing)
{
    CategoryRig rig;
    rig.Add(u"Tea", 1);
    struct Case {
        const char16_t* parent;
        const char16_t* name;
        const char* tip;
    } cases[] = {
        {u"", u"   ", "请输入货品类别！"},
        {u"", u"其他类别", "类别名已存在！其他类别"},
        {u"全部类别", u"Tea", "类别名已存在！Tea"},
        {u"没有这个类别", u"新类别", "上级类别不存在！"},
    };
    // Counted after Tea is added, so only a row stored by one of the refused dialogs could change
    // the number.
    const int before = rig.Count();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        CProductTypeAdd dlg;
        // Preset to a non-empty name, so that the empty value checked after Cancel proves it was
        // cleared rather than never set.
        dlg.m_strParentName = u"全部类别";
        const Outcome out = RunDialog(dlg, c.parent, c.name);
        EXPECT_EQ(out.failure, "");
        EXPECT_EQ(out.result, IDCANCEL);
        EXPECT_TRUE(out.open);
        EXPECT_EQ(out.tip, c.tip);
        EXPECT_EQ(Utf8(dlg.m_strParentName), "") << "cancel empties the parent name";
    }
    // Compared before the last dialog, which does store a row.
    EXPECT_EQ(rig.Count(), before);
    // Letter case makes another name.
    CProductTypeAdd dlg;
    EXPECT_EQ(RunDialog(dlg, u"", u"tea").result, IDOK);
}

TEST(ProductTypeAddEdit, ChangesNameAndParentButNeverUnderItselfOrItsDescendants)
{
    // The rows form a chain, 甲 over 乙 over 丙, with 丁 beside it. 丙 is therefore two links below 甲,
    // and 丁 is a parent that 甲 may move to.
    CategoryRig rig;
    const int a = rig.Add(u"甲", 1);
    const int b = rig.Add(u"乙", a);
    rig.Add(u"丙", b);
    const int d = rig.Add(u"丁", 1);
    struct Case {
        const char16_t* parent;
        const char16_t* name;
        const char* tip; // "" when it is saved
    } cases[] = {
        {u"丙", u"甲", "上级类别不能设置为下级类别！"}, // a grandchild
        {u"甲", u"甲", "上级类别不能设置为下级类别！"}, // itself
        {u"丁", u"乙", "类别名已存在！乙"},
        {u"丁", u"甲", ""},    // the unchanged name skips the duplicate check
        {u"丁", u"甲一", ""}, // renamed
    };
    // Follows the name the edited row has now. The fourth case saves it as 甲, the fifth opens on
    // that name and saves 甲一.
    CString current = u"甲";
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.parent) + " " + Utf8(c.name));
        CProductTypeAdd dlg;
        // A type name set before DoModal makes the dialog edit that category instead of adding
        // one.
        dlg.m_strTypeName = current;
        dlg.m_strParentName = u"全部类别";
        const Outcome out = RunDialog(dlg, c.parent, c.name);
        EXPECT_EQ(out.failure, "");
        EXPECT_EQ(out.tip, c.tip);
        if (c.tip[0] == 0) {
            // A failed save must stop the loop, or the next case would open on a name that is not
            // stored.
            ASSERT_EQ(out.result, IDOK);
            current = dlg.m_strTypeName;
        } else {
            EXPECT_TRUE(out.open);
        }
    }
    EXPECT_EQ(Utf8(current), "甲一");
    EXPECT_EQ(rig.ParentOf(u"甲一"), d);
    // The renamed row still has the id of 甲, so the save updated the row and did not insert
    // another.
    EXPECT_EQ(rig.IdOf(u"甲一"), a);
}

TEST(ProductTypeAddEdit, TheDescendantWalkEndsOnLoopsInTheStoredLinks)
{
    CategoryRig rig;
    const int a = rig.Add(u"环甲", 1);
    const int b = rig.Add(u"环乙", a);
    const int self = rig.Add(u"自己", 1);
    const int other = rig.Add(u"别的", 1);
    // The links are written by SQL because the dialog refuses such parents. Now 环甲 names 环乙 as its
    // parent and 环乙 names 环甲, a loop of two. The lambda is called on the spot only to build the
    // string.
    rig.Sql([&] {
        CString sql;
        sql.Format(u"update ptypes set pid=%d where id=%d", b, a);
        return sql;
    }());
    rig.Sql([&] {
        CString sql;
        sql.Format(u"update ptypes set pid=%d where id=%d", self, self);
        return sql;
    }());
    // The walk reads stored links and needs no window, so the dialog is never opened here.
    CProductTypeAdd dlg;
    // The first argument is where the walk starts and the second is the category looked for: the
    // parent of 环乙 is 环甲, found one link up.
    EXPECT_TRUE(dlg.IsDescendant(b, a));
    // The links lead from 环甲 to 环乙 and back without meeting 别的, so the walk has to notice the
    // repeat and answer false instead of running on.
    EXPECT_FALSE(dlg.IsDescendant(a, other)) << "a loop that never meets the category";
    EXPECT_FALSE(dlg.IsDescendant(self, other)) << "a category that is its own parent";
    // A category counts as its own descendant, which is how choosing itself as parent gets
    // refused.
    EXPECT_TRUE(dlg.IsDescendant(self, self));
}

TEST(ProductTypeAdd, ThePickerDropsUnderTheParentBoxAndCancelForgetsItsChoice)
{
    CategoryRig rig;
    rig.Add(u"饮料", 1);
    CProductTypeAdd dlg;
    dlg.m_strParentName = u"全部类别";
    bool pickerShown = false;
    int parentId = 0;
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    script.WaitFor("the dialog is up", [&dlg] { return IsWindowVisible(dlg.m_hWnd) != FALSE; })
        .Do([&] { Click(dlg, CProductTypeAdd::IDC_PARENT_DROP); })
        .WaitFor("the picker is up", [&dlg] {
            return dlg.Picker() != nullptr && IsWindowVisible(dlg.Picker()->m_hWnd) != FALSE;
        })
        .Do([&] {
            pickerShown = true;
            RECT edit{}, popup{};
            GetWindowRect(Item(dlg, CProductTypeAdd::IDC_PARENT), &edit);
            GetWindowRect(dlg.Picker()->m_hWnd, &popup);
            EXPECT_EQ(popup.left, edit.left);
            EXPECT_EQ(popup.top, edit.bottom);
            // What a choice in the picker does: the name into the parent box.
            SetWindowTextW(Item(dlg, CProductTypeAdd::IDC_PARENT), u"饮料");
            // Read while the parent box still holds 饮料; Cancel comes two lines later and forgets
            // the choice.
            parentId = dlg.ParentId();
            // A name is typed so that Cancel has something to discard; the last check finds no row
            // for it.
            Retype(Item(dlg, CProductTypeAdd::IDC_NAME), u"果汁");
            Click(dlg, IDCANCEL);
        });
    script.Start();
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Failure(), "");
    // Guards the checks inside the step, which would be skipped without notice if the picker never
    // came up.
    EXPECT_TRUE(pickerShown);
    EXPECT_EQ(parentId, rig.IdOf(u"饮料"));
    EXPECT_EQ(Utf8(dlg.m_strParentName), "");
    EXPECT_EQ(rig.IdOf(u"果汁"), 0);
}

} // namespace
} // namespace oxa::test
