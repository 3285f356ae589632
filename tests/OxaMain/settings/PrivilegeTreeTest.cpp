// The privilege dialog against a real service with the shipped privilege file:
// the check rules, the save and its refusals, the cash-register functions, and
// that the file carries every right the program checks.
#include "ClientHarness.h"
#include "ModalScript.h"
#include "WindowShots.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "settings/PrivilegeDlg.h"
#include "settings/RightCodes.h"
#include "shell/ScreenTable.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace oxa::test {
namespace {

// The same kind of helper as in the operators test, kept in this file's unnamed namespace so that
// the two don't clash at link time.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

// The dialog's tree and rules in reach.
class Probe : public CPrivilegeDlg {
  public:
    using CPrivilegeDlg::CPrivilegeDlg;
    // Hands out the base class's tree, which code outside the class cannot reach directly.
    CTreeCtrl& Tree() { return m_tree; }
    HTREEITEM Find(const CString& path) // "销售单" or "销售单/新增"
    {
        // Without a slash Find returns -1 and the whole path names a function. In "销售单/新增" the
        // slash is at 3, so Left gives "销售单" and Mid(4) the operation "新增".
        const int slash = path.Find(u'/');
        const CString top = slash < 0 ? path : path.Left(slash);
        for (HTREEITEM at = m_tree.GetRootItem(); at; at = m_tree.GetNextSiblingItem(at)) {
            if (m_tree.GetItemText(at) != top)
                continue;
            if (slash < 0)
                return at;
            for (HTREEITEM leaf = m_tree.GetChildItem(at); leaf; leaf = m_tree.GetNextSiblingItem(leaf))
                if (m_tree.GetItemText(leaf) == path.Mid(slash + 1))
                    return leaf;
        }
        // Null means no such node. Some callers assert on it, and the cash-register test takes it
        // as a valid answer.
        return nullptr;
    }
    // A click on the item's box as the mouse gives it: the dialog reads the cursor.
    void ClickBox(HTREEITEM item)
    {
        // Opens and scrolls the tree as needed. GetItemRect fails for an item inside a collapsed
        // parent.
        m_tree.EnsureVisible(item);
        CRect label;
        // TRUE asks for the rectangle of the text alone, from which the place of the box is worked
        // out.
        ASSERT_TRUE(m_tree.GetItemRect(item, &label, TRUE));
        // The check box stands just left of the text. A label starting at 60, with its top at 20
        // and a height of 16, gives the point (53, 28).
        CPoint at(label.left - 7, label.top + label.Height() / 2);
        CPoint screen = at;
        m_tree.ClientToScreen(&screen);
        // The cursor is placed in screen coordinates and the messages carry client ones. Both must
        // name the same point for the click to count as one on the box.
        SetCursorPos(screen.x, screen.y);
        const LPARAM lp = MAKELPARAM(at.x, at.y);
        m_tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lp);
        m_tree.SendMessage(WM_LBUTTONUP, 0, lp);
    }
    // Lists the functions only, in tree order, without their operations.
    std::vector<std::string> TopLevel()
    {
        std::vector<std::string> names;
        for (HTREEITEM at = m_tree.GetRootItem(); at; at = m_tree.GetNextSiblingItem(at))
            names.push_back(Utf8(m_tree.GetItemText(at)));
        return names;
    }
    CString SelectAllCaption() { return WindowTextOf(IDC_SELECT_ALL); }
    CString WindowTextOf(int id)
    {
        CString text;
        GetDlgItem(id)->GetWindowText(text);
        return text;
    }
};

// Prepares a service with the shipped privilege file. The harness is a member, so it is up before
// the constructor's body runs and its work folder can be written to.
class PrivilegeRig {
  public:
    PrivilegeRig()
    {
        const std::filesystem::path file =
            std::filesystem::path(m_harness.NativeWorkPath()) / "SysCfg" / "Resourse.ini";
        // Must happen before a dialog reads the file. This overload throws when the copy fails, so
        // a test can't carry on with a different file.
        std::filesystem::copy_file(OXA_SHIPPED_RESOURSE, file, std::filesystem::copy_options::overwrite_existing);
        ClientHarness::AnswerBoxesWith(1);
        ClientHarness::TakeBoxes();
    }
    ClientHarness& Harness() { return m_harness; }
    // Writes the list straight to the service, not through the dialog, so it may hold codes the
    // dialog would never save, such as "9999" or "abc". The returned id is the key for AuthOf.
    CString AddOperator(const CString& name, const CString& auth)
    {
        Json::Value reply;
        EXPECT_TRUE(CMVGetJsonData().AddUser(name, reply));
        CString id, usr, isMgr, old, isStop;
        EXPECT_TRUE(CMVGetJsonData().FindUser(name, id, usr, isMgr, old, isStop));
        EXPECT_TRUE(CMVGetJsonData().WriteUserAuth(id, auth));
        return id;
    }
    // Asks the service again, so it shows what was really saved and not what the dialog has
    // ticked.
    std::string AuthOf(const CString& id)
    {
        CString auth, isMgr;
        EXPECT_TRUE(CMVGetJsonData().ReadUserAuth(auth, isMgr, id));
        return Utf8(auth);
    }

  private:
    ClientHarness m_harness;
};

// Runs the dialog for the operator; steps run inside its modal loop once the tree is there.
void RunDialog(Probe& dlg, const CString& name, const std::function<void()>& steps)
{
    // Has to be set before DoModal, because the dialog loads the tree for this operator.
    dlg.m_strUserName = name;
    // The way out when the script fails: ending the dialog lets DoModal return.
    ModalScript script([&dlg] { dlg.EndDialog(IDABORT); });
    // An ASSERT inside the steps leaves only that function. The last step still closes the dialog
    // and the test goes on after DoModal.
    script.WaitFor("the tree is loaded", [&dlg] { return IsWindowVisible(dlg.m_hWnd) && dlg.Tree().GetCount() > 0; })
        .Do(steps)
        .Do([&dlg] { dlg.EndDialog(IDCANCEL); });
    // Started before DoModal, which blocks until one of the steps ends the dialog.
    script.Start();
    dlg.DoModal();
    EXPECT_EQ(script.Failure(), "");
}

} // namespace

// ParseCode gives 0 for anything that isn't entirely a number, and FormatCode turns 0 into an
// empty string, so a malformed code comes out as no code at all.
TEST(PrivilegeTreeCodes, FourDigitsAndOneListInTextOrder)
{
    EXPECT_EQ(Utf8(rights::FormatCode(301)), "0301");
    EXPECT_EQ(Utf8(rights::FormatCode(2801)), "2801");
    EXPECT_EQ(Utf8(rights::FormatCode(0)), "") << "a code that is not a number grants nothing";
    EXPECT_EQ(rights::ParseCode(u"0300"), 300);
    EXPECT_EQ(rights::ParseCode(u"12ab"), 0);
    EXPECT_EQ(rights::ParseCode(u""), 0);
    // With four digits each, text order is also number order, which gives the saved lists one
    // fixed form.
    EXPECT_EQ(Utf8(rights::JoinCodes({u"2801", u"0301", u"0300"})), "0300,0301,2801");
    EXPECT_TRUE(rights::ListHolds(u"0300,0301", u"0301"));
    // Only whole entries count: "0301" is the beginning of "03011" but not the same code.
    EXPECT_FALSE(rights::ListHolds(u"0300,03011", u"0301"));
    EXPECT_FALSE(rights::ListHolds(u"", u""));
}

TEST(PrivilegeTree, ClicksFollowTheRulesAndTheSaveWritesWhatIsChecked)
{
    struct Case {
        const char* what;
        // The list stored before the dialog opens. In the third case it lacks the view code 0307,
        // so 0301 is the only ticked operation, and unticking it clears the function too.
        const char16_t* auth;
        // Paths for Find, clicked in order. An empty list tests loading and saving alone, as where
        // "0100,9999,2801,abc" comes back as "0100".
        std::vector<const char16_t*> clicks;
        // The exact list expected at the service, sorted. Ticking "新增" from nothing adds 0301, its
        // function 0300 and the view 0307.
        const char* saved;
    } cases[] = {
        {"an operation checks its function and its view", u"", {u"销售单/新增"}, "0300,0301,0307"},
        {"one of several unchecked leaves the function", u"0300,0301,0307", {u"销售单/新增"}, "0300,0307"},
        {"the last operation unchecked unchecks the function", u"0300,0301", {u"销售单/新增"}, ""},
        {"view unchecked takes every operation", u"0300,0301,0306,0307", {u"销售单/查看"}, ""},
        {"view checked checks the function", u"", {u"销售单/查看"}, "0300,0307"},
        {"a function takes its operations", u"", {u"收款单"}, "2200,2201,2202,2203,2204,2205"},
        {"codes the tree lacks are dropped", u"0100,9999,2801,abc", {}, "0100"},
        {"nothing checked writes an empty list", u"0100", {u"查看进价"}, ""},
    };
    PrivilegeRig rig;
    // Gives each case an operator of its own, from "店员1" to "店员8", so all of them can share one
    // service.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString name;
        name.Format(u"店员%d", ++index);
        const CString id = rig.AddOperator(name, c.auth);
        Probe dlg;
        RunDialog(dlg, name, [&] {
            for (const char16_t* path : c.clicks) {
                HTREEITEM item = dlg.Find(path);
                // On a failure the save below is skipped too, so the stored list stays as it was.
                ASSERT_NE(item, nullptr) << Utf8(path);
                dlg.ClickBox(item);
            }
            dlg.SavePrivileges();
        });
        EXPECT_EQ(rig.AuthOf(id), c.saved);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // One box per save. Taking it here also keeps it out of the next case's count.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].text), "权限设置完毕!");
    }
}

TEST(PrivilegeTree, SelectAllGrantsEveryShownCodeAndResetsWithTheOperator)
{
    PrivilegeRig rig;
    const CString first = rig.AddOperator(u"甲", u"");
    const CString second = rig.AddOperator(u"乙", u"0300");
    Probe dlg;
    // Filled while the dialog is open and checked afterwards, when its controls no longer exist.
    std::string afterSwitch;
    RunDialog(dlg, u"甲", [&] {
        dlg.OnSelectAll();
        EXPECT_EQ(Utf8(dlg.SelectAllCaption()), "全不选");
        dlg.SavePrivileges();
        // Row 3 is "乙", after "老板" and "甲". Moving the active cell is the first half of the
        // switch, and OnOperatorSelected below makes the dialog act on it.
        SSSetActiveCell(GetDlgItem(dlg.m_hWnd, CPrivilegeDlg::IDC_GRID), 1, 3);
        dlg.OnOperatorSelected();
        afterSwitch = Utf8(dlg.SelectAllCaption());
        dlg.SavePrivileges();
        SaveShot(dlg.m_hWnd, QStringLiteral(OXA_SHOTS_DIR "/pages"), QStringLiteral("privileges"));
    });
    EXPECT_EQ(afterSwitch, "全选");
    const std::string all = rig.AuthOf(first);
    // The codes can be looked for as one run of text because the saved list is sorted.
    EXPECT_NE(all.find("0100,0200,0300,0301"), std::string::npos) << all;
    EXPECT_EQ(all.find("2801"), std::string::npos) << "the cash register is hidden without its accounts";
    EXPECT_EQ(rig.AuthOf(second), "0300") << "the second save writes the second operator's own ticks";
}

TEST(PrivilegeTree, CashRegisterFunctionsShowOnlyWithTheirAccounts)
{
    PrivilegeRig rig;
    // The right is granted from the start, so the passes differ only in whether an account exists.
    // Neither pass saves: without the account a save would drop 2801, and the second pass would
    // find nothing ticked.
    rig.AddOperator(u"收银员", u"2801");
    // The pass without an account has to come first, because the one added afterwards stays.
    for (bool withAccount : {false, true}) {
        SCOPED_TRACE(withAccount);
        if (withAccount) {
            Json::Value reply;
            ASSERT_TRUE(CMVGetJsonData().AddAccount(u"拉卡拉", u"lkl", u"", u"", 0, reply));
        }
        Probe dlg;
        std::vector<std::string> names;
        // Stays false when the node is missing, so it can be compared with withAccount in both
        // passes.
        bool checked = false;
        RunDialog(dlg, u"收银员", [&] {
            names = dlg.TopLevel();
            if (HTREEITEM item = dlg.Find(u"收银统计报告"))
                checked = dlg.Tree().GetCheck(item) != FALSE;
        });
        const bool shown = std::find(names.begin(), names.end(), "收银统计报告") != names.end();
        EXPECT_EQ(shown, withAccount);
        EXPECT_EQ(std::find(names.begin(), names.end(), "POS收银") != names.end(), withAccount);
        EXPECT_EQ(checked, withAccount);
    }
}

TEST(PrivilegeTree, AdministratorsAndOtherSessionsAreRefused)
{
    PrivilegeRig rig;
    const CString clerk = rig.AddOperator(u"店员", u"0300");
    // The administrator's own tree: a click shows the box checked and changes nothing.
    {
        Probe dlg;
        bool shownChecked = false;
        RunDialog(dlg, u"老板", [&] {
            HTREEITEM item = dlg.Find(u"销售单/新增");
            ASSERT_NE(item, nullptr);
            dlg.ClickBox(item);
            shownChecked = dlg.Tree().GetCheck(item) != FALSE;
            dlg.ClickBox(item);
            // Clicked twice because a single click could leave the box ticked simply by toggling
            // it. After two refusals it must still be ticked.
            shownChecked = shownChecked && dlg.Tree().GetCheck(item) != FALSE;
            dlg.OnSelectAll();
            dlg.SavePrivileges();
        });
        EXPECT_TRUE(shownChecked);
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // Two clicks, the select-all and the save are each refused with a box of their own.
        ASSERT_EQ(boxes.size(), 4u);
        for (const ShownBox& box : boxes)
            EXPECT_EQ(Utf8(box.text), "无法修改管理员权限");
    }
    // A session without the administrator flag sends nothing.
    {
        // Changes only the program's idea of the session. It is set back right after the dialog,
        // as the harness belongs to the whole test.
        rig.Harness().Main().m_bIsAdmin = 0;
        Probe dlg;
        RunDialog(dlg, u"店员", [&] {
            dlg.OnSelectAll();
            dlg.SavePrivileges();
        });
        rig.Harness().Main().m_bIsAdmin = 1;
        const std::vector<ShownBox> boxes = ClientHarness::TakeBoxes();
        // Selecting all passes without a box here. Only the save is refused, and the stored list
        // below stays at "0300".
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Utf8(boxes[0].text), "非管理员无法修改！");
        EXPECT_EQ(rig.AuthOf(clerk), "0300");
    }
}

// Every right the program checks can be granted: the literal codes of the
// right checks in src/ and the rights of the dispatcher's screens.
TEST(PrivilegeTreeFile, CarriesEveryRightTheProgramChecks)
{
    std::ifstream in(OXA_SHIPPED_RESOURSE);
    std::stringstream text;
    text << in.rdbuf();
    Json::Value file;
    ASSERT_TRUE(CMVGetJsonData().ParseJsonFile(CString(platform::Utf8ToWide(OXA_SHIPPED_RESOURSE).c_str()), file));
    std::set<std::string> granted;
    // Collects the codes of both levels: a function's under "ResCode", and an operation's as the
    // second element of its array in "Children".
    for (const Json::Value& function : JsonMember(file, "Resourse")) {
        granted.insert(Utf8(JsonText(JsonMember(function, "ResCode"))));
        for (const Json::Value& operation : JsonMember(function, "Children"))
            granted.insert(Utf8(JsonText(operation[1])));
    }
    // Guards the comparison at the end: if the file's layout changed and few codes were found, the
    // failure shows up here and not as a long list of missing rights.
    ASSERT_GT(granted.size(), 100u);

    std::set<std::string> checked;
    // A screen whose right is null or empty needs none and is passed over.
    for (const ScreenRow& row : ScreenRows())
        if (row.right && *row.right)
            checked.insert(platform::WideToUtf8(std::u16string_view(row.right)));
    // A right check with its codes on the line: HasRight, CheckRight, RightCode and the screens' wrappers.
    const std::regex check(R"((HasRight|CheckRight|RightCode|Allowed|may|kCashierRight)\b)");
    // Takes only UTF-16 literals of exactly four digits and captures the digits without the
    // quotes.
    const std::regex code(R"(u\"([0-9]{4})\")");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(OXA_SOURCE_DIR "/src/OxaMain")) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::ifstream source(entry.path());
        for (std::string line; std::getline(source, line);) {
            // Keeps out four-digit literals on lines that name none of these checks.
            if (!std::regex_search(line, check))
                continue;
            // A line may hold several codes: HasRight(u"0301") || HasRight(u"0307") adds both.
            for (std::sregex_iterator it(line.begin(), line.end(), code), end; it != end; ++it)
                checked.insert((*it)[1].str());
        }
    }
    // An empty or nearly empty set would let the loop below pass without testing anything, for
    // instance if the patterns no longer matched the source.
    ASSERT_GT(checked.size(), 30u);
    // Goes one way only: a granted code that nothing checks is accepted.
    for (const std::string& right : checked)
        EXPECT_TRUE(granted.count(right)) << right << " is checked but no node grants it";
}

} // namespace oxa::test
