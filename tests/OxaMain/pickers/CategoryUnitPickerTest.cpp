// The category tree picker (CProdTypeSelDlg) and the unit drop-down
// (CProdUnitDlg), against a real service, under an edit box and a grid cell.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "PickerTestSupport.h"
#include "WindowShots.h"

#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using oxa::test::ClientHarness;
using oxa::test::Settle;
using oxa::test::TextOf;
using oxa::test::WindowRectOf;

namespace {

// OwnerProc fills one of these for each picker message it handles, and the tests look them up
// afterwards through Last and Count.
struct Received {
    UINT msg;
    std::u16string text; // copied during the call, as the receivers do
};

// The window procedure is a plain function with no fixture to reach, so the list is shared through
// this static. It outlives the single test, which is why PickerFixture::SetUp clears it.
std::vector<Received>& Inbox()
{
    static std::vector<Received> inbox;
    return inbox;
}

// The two pickers carry their text differently: the category comes as a character pointer in
// wParam, the unit as a CString pointer in lParam. A null pointer is stored as "<null>", so a test
// can tell it from an empty text, which is the category picker's answer for the root.
LRESULT OwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == CProdTypeSelDlg::WM_CATEGORY_PICKED) {
        Inbox().push_back({msg, wParam ? reinterpret_cast<const char16_t*>(wParam) : u"<null>"});
        return 1;
    }
    if (msg == CProdUnitDlg::WM_UNIT_PICKED) {
        Inbox().push_back({msg, lParam ? reinterpret_cast<const CString*>(lParam)->GetString() : u"<null>"});
        return 0;
    }
    // Other messages need the default handling, those sent during creation included; without it
    // CreateWindowExW would return null.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const char16_t* OwnerClass()
{
    // Win32 refuses a second registration of the same class name in a process, so the static runs
    // it on the first call and later calls reuse the name.
    static const char16_t* const name = oxa::test::RegisterOwnerClass(u"PickerTestOwner", OwnerProc);
    return name;
}

void Exec(ClientHarness& harness, const std::string& sql)
{
    oxa::test::ExecSql(harness, sql);
}

// Reads the first column of the first row. A reply without rows gives -1, so a caller looking for
// an id checks for a value above 0.
int SelectInt(ClientHarness& harness, const std::string& sql)
{
    Json::Value select;
    select["cmd"] = "sele_sql";
    select["sql"] = sql;
    const Json::Value reply = harness.Raw(select);
    const Json::Value& rows = reply["rows"];
    return rows.isArray() && !rows.empty() ? rows[0][0].asInt() : -1;
}

// One signed-in service for the suite; an owner window with an edit box
// (id 1234) and a grid (id 2001, 10 x 10) as its children.
class PickerFixture : public ::testing::Test {
  protected:
    // Both derived fixtures inherit this pair, so it runs once for each of them: the service of
    // the first suite is gone before the second makes its own.
    static void SetUpTestSuite() { harness = new ClientHarness(); }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    void SetUp() override
    {
        Inbox().clear();
        ClientHarness::AnswerBoxesWith(2);
        // The result is dropped on purpose: a later TakeBoxes().empty() then speaks only of boxes
        // raised since this point.
        ClientHarness::TakeBoxes();
        // A popup without a frame puts the client area exactly at (100, 100), so child positions
        // simply add up: the edit box at (10, 10), 120 by 24, covers (110, 110) to (230, 134) on
        // the screen.
        owner = CreateWindowExW(0, OwnerClass(), u"owner", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, nullptr, nullptr,
                                nullptr, nullptr);
        ASSERT_NE(owner, nullptr);
        edit = CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 10, 10, 120, 24, owner,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1234)), nullptr, nullptr);
        grid = CreateWindowExW(0, u"fpUSpread70", u"", WS_CHILD | WS_VISIBLE, 20, 60, 560, 300, owner,
                               reinterpret_cast<HMENU>(static_cast<std::intptr_t>(2001)), nullptr, nullptr);
        ASSERT_NE(grid, nullptr);
        Settle();
    }
    void TearDown() override
    {
        // Destroying the owner takes the edit box and the grid with it, so they need no calls of
        // their own.
        if (IsWindow(owner))
            DestroyWindow(owner);
        Settle();
    }
    // Searches from the newest record back. The pointer leads into the inbox vector, so it must be
    // used before another message is recorded. It is null when no such message came, hence the
    // ASSERT_NE ahead of each first use.
    static const Received* Last(UINT msg)
    {
        for (auto it = Inbox().rbegin(); it != Inbox().rend(); ++it)
            if (it->msg == msg)
                return &*it;
        return nullptr;
    }
    static int Count(UINT msg)
    {
        int n = 0;
        for (const Received& r : Inbox())
            n += r.msg == msg;
        return n;
    }

    static ClientHarness* harness;
    HWND owner = nullptr;
    HWND edit = nullptr;
    HWND grid = nullptr;
};

ClientHarness* PickerFixture::harness = nullptr;

// ---- the category picker ----

class CategoryPicker : public PickerFixture {
  protected:
    void SetUp() override
    {
        // The base set-up comes first because it makes the owner window that Make passes as the
        // dialog's parent.
        PickerFixture::SetUp();
        // 食品 (501) > 饮料 (502) > 果汁 (503); 日用 (504); 自指 (505) names itself as parent.
        Exec(*harness, "DELETE FROM ptypes WHERE id >= 500");
        // The rows must be stored before Make, because creating the dialog already fills the tree.
        // The delete just above removes leftovers, so these fixed ids are the only rows from 500
        // up.
        Exec(*harness, "INSERT INTO ptypes(id, pid, name) VALUES (501, 1, '测试食品'), (502, 501, '测试饮料'),"
                       " (503, 502, '测试果汁'), (504, 1, '测试日用'), (505, 505, '测试自指')");
    }
    void TearDown() override
    {
        // The dialog goes before its owner: destroying the owner first would take the dialog's
        // window away while the C++ object still holds it.
        picker.reset();
        Exec(*harness, "DELETE FROM ptypes WHERE id >= 500");
        // The loop test gives category 1 another parent, and the store is shared by the suite, so
        // the row is put back after each test.
        Exec(*harness, "UPDATE ptypes SET pid = 0 WHERE id = 1");
        PickerFixture::TearDown();
    }
    // Call this once the category rows are as the test wants them. The picker stays hidden until
    // LoadTypeTree or ShowAtGridCell places it.
    void Make()
    {
        picker = std::make_unique<CProdTypeSelDlg>();
        ASSERT_TRUE(picker->Create(CProdTypeSelDlg::IDD, CWnd::FromHandle(owner)));
    }
    HTREEITEM Find(const CString& name) const { return FindAmong(name, picker->m_tree.GetRootItem()); }
    // Looks at a node, then at everything below it, then at its next sibling, so the first match
    // in display order wins. A null start, as a leaf's child gives, skips the loop and returns
    // null, which ends the recursion.
    HTREEITEM FindAmong(const CString& name, HTREEITEM first) const
    {
        CTreeCtrl& tree = picker->m_tree;
        for (HTREEITEM at = first; at; at = tree.GetNextSiblingItem(at)) {
            if (tree.GetItemText(at) == name)
                return at;
            if (HTREEITEM below = FindAmong(name, tree.GetChildItem(at)))
                return below;
        }
        return nullptr;
    }
    CString ParentName(HTREEITEM item) const
    {
        HTREEITEM parent = picker->m_tree.GetParentItem(item);
        return parent ? picker->m_tree.GetItemText(parent) : CString(u"<none>");
    }
    // The pointer over a node's label, as a double click leaves it.
    void PointAt(HTREEITEM item)
    {
        // TRUE asks for the rectangle of the text alone, in the tree's client coordinates;
        // SetCursorPos wants screen coordinates, hence the conversion.
        CRect label;
        ASSERT_TRUE(picker->m_tree.GetItemRect(item, &label, TRUE));
        picker->m_tree.ClientToScreen(&label);
        // Three pixels in from the left edge is inside even a short label.
        SetCursorPos(label.left + 3, label.CenterPoint().y);
    }
    void DoubleClick(HTREEITEM item)
    {
        CRect label;
        ASSERT_TRUE(picker->m_tree.GetItemRect(item, &label, TRUE));
        PointAt(item);
        // The message carries client coordinates, while PointAt has moved the real cursor in
        // screen coordinates. Both are needed: the tree control reads the message, and in edit
        // mode the answer depends on where the cursor stands.
        const LPARAM at = MAKELPARAM(label.left + 3, label.CenterPoint().y);
        ::SendMessageW(picker->m_tree.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        ::SendMessageW(picker->m_tree.m_hWnd, WM_LBUTTONUP, 0, at);
        Settle();
    }
    // The key is posted, not sent, so it passes through the message loop as a typed key does.
    // Settle lets it be handled before the caller checks the result.
    void PressEnter()
    {
        ::PostMessageW(picker->m_tree.m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
        Settle();
    }

    std::unique_ptr<CProdTypeSelDlg> picker;
};

// Creating the dialog is enough here; no show call is made. Category 505 names itself as parent
// and would have no way up to the root, so it is expected directly below it.
TEST_F(CategoryPicker, RowsNestByParentAndASelfParentHangsUnderCategoryOne)
{
    Make();
    CTreeCtrl& tree = picker->m_tree;
    ASSERT_NE(picker->m_hRoot, nullptr);
    EXPECT_EQ(tree.GetItemText(picker->m_hRoot), u"全部类别");
    EXPECT_EQ(tree.GetRootItem(), picker->m_hRoot);
    EXPECT_EQ(tree.GetNextSiblingItem(picker->m_hRoot), nullptr); // one top-level node
    HTREEITEM juice = Find(u"测试果汁");
    ASSERT_NE(juice, nullptr);
    EXPECT_EQ(ParentName(juice), u"测试饮料");
    EXPECT_EQ(ParentName(Find(u"测试饮料")), u"测试食品");
    EXPECT_EQ(ParentName(Find(u"测试食品")), u"全部类别");
    EXPECT_EQ(ParentName(Find(u"测试自指")), u"全部类别");
    // Every node is open at once: the deepest shows as a row.
    CRect rc;
    // GetItemRect fails for an item below a collapsed parent, so success means that each ancestor
    // is expanded.
    EXPECT_TRUE(tree.GetItemRect(juice, &rc, TRUE));
    EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
}

TEST_F(CategoryPicker, AParentLoopInTheReplyIsWalkedOnce)
{
    // The root hangs below its own grandchild: walking the parents would never end.
    Exec(*harness, "UPDATE ptypes SET pid = 502 WHERE id = 1");
    // The parents now run 1 > 502 > 501 > 1. The first thing proved is that Create returns at all.
    Make();
    CTreeCtrl& tree = picker->m_tree;
    EXPECT_EQ(ParentName(Find(u"测试果汁")), u"测试饮料");
    int roots = 0;
    // Walks the tree with a stack of sibling chains instead of recursion. A leaf pushes a null
    // child, which the inner loop skips when it is popped.
    std::vector<HTREEITEM> pending{tree.GetRootItem()};
    while (!pending.empty()) {
        HTREEITEM at = pending.back();
        pending.pop_back();
        for (; at; at = tree.GetNextSiblingItem(at)) {
            roots += tree.GetItemText(at) == u"全部类别";
            pending.push_back(tree.GetChildItem(at));
        }
    }
    EXPECT_EQ(roots, 1);
    // An upper bound rather than an exact count, since the store may hold other categories; a tree
    // that repeated the loop would grow past it.
    EXPECT_LT(tree.GetCount(), 100u);
}

TEST_F(CategoryPicker, EditModeWritesTheNameUnderThePointerAndTheRootAsEmptyText)
{
    Make();
    picker->LoadTypeTree(CWnd::FromHandle(edit));
    Settle();
    ASSERT_TRUE(picker->IsWindowVisible());
    const CRect anchor = WindowRectOf(edit);
    const CRect popup = WindowRectOf(picker->m_hWnd);
    // With the edit box at (110, 110) to (230, 134), the popup covers (110, 134) to (300, 299):
    // left edges in line, its top on the box's bottom, and a fixed size of 190 by 165.
    EXPECT_EQ(popup, CRect(anchor.left, anchor.bottom, anchor.left + 190, anchor.bottom + 165));
    oxa::test::SaveShot(picker->m_hWnd, QStringLiteral(OXA_SHOTS_DIR), QStringLiteral("category-picker"));

    HTREEITEM drinks = Find(u"测试饮料");
    // Selection and pointer name the same node here; the next case pulls them apart.
    picker->m_tree.SelectItem(drinks);
    DoubleClick(drinks);
    EXPECT_EQ(TextOf(edit), u"测试饮料");
    EXPECT_FALSE(picker->IsWindowVisible());
    // In edit mode the answer is the text written into the box, and the owner gets no message.
    EXPECT_EQ(Count(CProdTypeSelDlg::WM_CATEGORY_PICKED), 0);

    // Enter with the pointer away from the nodes hands nothing back.
    picker->LoadTypeTree(CWnd::FromHandle(edit));
    Settle();
    picker->m_tree.SelectItem(Find(u"测试日用"));
    // The selection is on 测试日用 but the pointer is 50 pixels outside the popup. The box keeping
    // 测试饮料 shows that the pointer decides in edit mode, not the selection.
    SetCursorPos(popup.right + 50, popup.bottom + 50);
    PressEnter();
    EXPECT_EQ(TextOf(edit), u"测试饮料");

    // The root comes back as an empty text.
    picker->LoadTypeTree(CWnd::FromHandle(edit));
    Settle();
    picker->m_tree.SelectItem(picker->m_hRoot);
    PointAt(picker->m_hRoot);
    PressEnter();
    // The box still held 测试饮料 before this, so an empty text proves that something was written.
    EXPECT_EQ(TextOf(edit), u"");
    EXPECT_FALSE(picker->IsWindowVisible());
}

TEST_F(CategoryPicker, GridModeSendsTheNameToTheGridsParentAndSitsUnderTheCell)
{
    // The arguments are column, then row. The active cell is set before the call because the popup
    // is placed by it: the 1 passed last to ShowAtGridCell is not row 2, yet the expected place is
    // under row 2.
    SSSetActiveCell(grid, 3, 2);
    Make();
    // Without a grid window nothing is shown. The result is 0 here and in the successful call
    // below, so only the visibility tells the two apart.
    EXPECT_EQ(picker->ShowAtGridCell(u"", nullptr, 3, 1), 0);
    EXPECT_FALSE(picker->IsWindowVisible());

    EXPECT_EQ(picker->ShowAtGridCell(u"ignored", grid, 3, 1), 0);
    Settle();
    ASSERT_TRUE(picker->IsWindowVisible());
    RECT cell{};
    ASSERT_TRUE(SSGetCellRect(grid, 3, 2, &cell));
    const CRect g = WindowRectOf(grid);
    // The cell rectangle is relative to the grid, so the grid's screen corner is added. The size
    // is 250 by 200, larger than the popup under an edit box.
    EXPECT_EQ(WindowRectOf(picker->m_hWnd),
              CRect(g.left + cell.left, g.top + cell.bottom, g.left + cell.left + 250, g.top + cell.bottom + 200));
    long col = 0;
    long row = 0;
    SSGetActiveCell(grid, &col, &row);
    // Showing the popup must leave the active cell where it was.
    EXPECT_EQ(col, 3);
    EXPECT_EQ(row, 2);

    // Enter hands the selected node back wherever the pointer is.
    picker->m_tree.SelectItem(Find(u"测试果汁"));
    SetCursorPos(0, 0);
    PressEnter();
    ASSERT_NE(Last(CProdTypeSelDlg::WM_CATEGORY_PICKED), nullptr);
    EXPECT_EQ(Last(CProdTypeSelDlg::WM_CATEGORY_PICKED)->text, u"测试果汁");
    EXPECT_FALSE(picker->IsWindowVisible());
    EXPECT_EQ(TextOf(edit), u""); // no edit box is touched in grid mode

    picker->ShowAtGridCell(u"", grid, 3, 1);
    Settle();
    picker->m_tree.SelectItem(picker->m_hRoot);
    DoubleClick(picker->m_hRoot);
    // One message from the Enter above and one from this double click. A double click that
    // answered twice would give 3.
    EXPECT_EQ(Count(CProdTypeSelDlg::WM_CATEGORY_PICKED), 2);
    // The root arrives as a real pointer to an empty text; a null pointer would have read
    // "<null>".
    EXPECT_EQ(Last(CProdTypeSelDlg::WM_CATEGORY_PICKED)->text, u"");
}

TEST_F(CategoryPicker, LosingTheFocusHidesWithoutAnswer)
{
    Make();
    picker->LoadTypeTree(CWnd::FromHandle(edit));
    Settle();
    ASSERT_TRUE(picker->IsWindowVisible());
    ::SetFocus(edit);
    // The checks wait until messages caused by the focus change have been handled.
    Settle();
    EXPECT_FALSE(picker->IsWindowVisible());
    EXPECT_TRUE(::IsWindow(picker->m_hWnd)); // hidden, not destroyed
    EXPECT_EQ(TextOf(edit), u"");
    // Neither way of answering was used: the edit box is unchanged and the owner heard nothing.
    EXPECT_TRUE(Inbox().empty());
}

// ---- the unit drop-down ----

class UnitDropDown : public PickerFixture {
  protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        Exec(*harness, "DELETE FROM products WHERE name LIKE '单位测试%'");
        // The unit is added only when no row has its name, so repeated set-ups don't pile up
        // copies. Tear-down leaves the units in place and removes only the products.
        Exec(*harness, "INSERT OR IGNORE INTO punits(name, pinyin) SELECT '瓶', 'p' WHERE NOT EXISTS"
                       " (SELECT 1 FROM punits WHERE name = '瓶')");
        Exec(*harness, "INSERT OR IGNORE INTO punits(name, pinyin) SELECT '箱', 'x' WHERE NOT EXISTS"
                       " (SELECT 1 FROM punits WHERE name = '箱')");
        Exec(*harness, "INSERT INTO products(name, unit, unit2, ratio) VALUES ('单位测试两单位', '瓶', '箱', 12),"
                       " ('单位测试一单位', '瓶', '', 0)");
        // The service hands out the ids, so they are read back by name. SelectInt gives -1 when
        // the insert did not work, which the asserts below catch.
        twoUnits = SelectInt(*harness, "SELECT id FROM products WHERE name = '单位测试两单位'");
        oneUnit = SelectInt(*harness, "SELECT id FROM products WHERE name = '单位测试一单位'");
        ASSERT_GT(twoUnits, 0);
        ASSERT_GT(oneUnit, 0);
        // A cell with text in the grid's active cell.
        SSSetData(grid, 10, 3, u"瓶");
        // The drop-down stands under the active cell, column 10 and row 3, and the cell's text is
        // what the editor test selects.
        SSSetActiveCell(grid, 10, 3);
        drop = std::make_unique<CProdUnitDlg>(nullptr, FALSE);
        ASSERT_TRUE(drop->Create(CProdUnitDlg::IDD, CWnd::FromHandle(owner)));
    }
    void TearDown() override
    {
        // A failed assertion in SetUp still leads here, so both the dialog and its window may be
        // missing.
        if (drop && drop->m_hWnd)
            drop->DestroyWindow();
        drop.reset();
        Exec(*harness, "DELETE FROM products WHERE name LIKE '单位测试%'");
        PickerFixture::TearDown();
    }
    // ShowProductUnits takes the product id as text.
    static CString Id(int id)
    {
        CString text;
        text.Format(u"%d", id);
        return text;
    }
    std::vector<std::u16string> Units() const
    {
        std::vector<std::u16string> units;
        for (int i = 0; i < drop->m_list.GetItemCount(); ++i)
            units.push_back(std::u16string(drop->m_list.GetItemText(i, 1).GetString()));
        return units;
    }
    // Returns -1 when no row is selected.
    int SelectedRow() const
    {
        POSITION pos = drop->m_list.GetFirstSelectedItemPosition();
        return pos ? drop->m_list.GetNextSelectedItem(pos) : -1;
    }
    // Sends the press and release straight to the list, at a point 20 pixels in and halfway down
    // the row. A double click sends only the double-click message, without the first press a real
    // mouse would add.
    void ClickRow(int row, bool dbl)
    {
        CRect rc;
        drop->m_list.GetItemRect(row, &rc, LVIR_BOUNDS);
        const LPARAM at = MAKELPARAM(rc.left + 20, rc.top + rc.Height() / 2);
        ::SendMessageW(drop->m_list.m_hWnd, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(drop->m_list.m_hWnd, WM_LBUTTONUP, 0, at);
        Settle();
    }

    std::unique_ptr<CProdUnitDlg> drop;
    int twoUnits = 0;
    int oneUnit = 0;
};

TEST_F(UnitDropDown, AProductsTwoUnitsShowMainFirstUnderTheCell)
{
    // A product with one unit leaves nothing to choose, so the call returns 0 and the window stays
    // hidden.
    EXPECT_EQ(drop->ShowProductUnits(Id(oneUnit), grid, 10, 1), 0);
    EXPECT_FALSE(drop->IsWindowVisible());

    ASSERT_EQ(drop->ShowProductUnits(Id(twoUnits), grid, 10, 1), 2);
    Settle();
    // The order is the product's unit, then its unit2.
    EXPECT_EQ(Units(), (std::vector<std::u16string>{u"瓶", u"箱"}));
    EXPECT_EQ(drop->m_nCurRow, 0);
    EXPECT_EQ(SelectedRow(), 0);
    ASSERT_TRUE(drop->IsWindowVisible());
    RECT cell{};
    ASSERT_TRUE(SSGetCellRect(grid, 10, 3, &cell));
    const CRect g = WindowRectOf(grid);
    EXPECT_EQ(WindowRectOf(drop->m_hWnd),
              CRect(g.left + cell.left, g.top + cell.bottom, g.left + cell.left + 171, g.top + cell.bottom + 200));
    EXPECT_EQ(drop->m_list.GetColumnWidth(1), 138);
    // The grid is remembered as the target while the list is open; the commit test expects it to
    // be dropped again.
    EXPECT_EQ(drop->GetTargetWindow()->GetSafeHwnd(), grid);
    oxa::test::SaveShotWithPopups(owner, {drop->m_hWnd}, QStringLiteral(OXA_SHOTS_DIR),
                                  QStringLiteral("unit-dropdown"));
}

// The id comes as text: ids of every length read whole.
TEST_F(UnitDropDown, ProductIdsOfOneTwoAndThreeDigitsOfferTheirUnits)
{
    // The two products from the set-up go first, which leaves twoUnits and oneUnit without rows.
    // The new names share the same beginning, so TearDown removes them too.
    Exec(*harness, "DELETE FROM products WHERE name LIKE '单位测试%'");
    // Product 123 has other units on purpose: if its id were cut to 12, the list would show 瓶 and
    // 箱 instead of 包 and 盒.
    Exec(*harness, "INSERT INTO products(id, name, unit, unit2, ratio) VALUES (7, '单位测试七', '瓶', '箱', 6),"
                   " (12, '单位测试十二', '瓶', '箱', 12), (123, '单位测试一二三', '包', '盒', 10)");
    struct Case {
        int id;
        std::vector<std::u16string> units;
    };
    for (const Case& c : {Case{7, {u"瓶", u"箱"}}, Case{12, {u"瓶", u"箱"}}, Case{123, {u"包", u"盒"}}}) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(drop->ShowProductUnits(Id(c.id), grid, 10, 1), 2);
        EXPECT_EQ(Units(), c.units);
        EXPECT_TRUE(drop->IsWindowVisible());
        // Showing highlights row 0, so one step down reaches the second unit, which the commit
        // must then send.
        ASSERT_EQ(drop->MoveSelection(1), 1);
        drop->CommitSelection();
        ASSERT_NE(Last(CProdUnitDlg::WM_UNIT_PICKED), nullptr);
        EXPECT_EQ(Last(CProdUnitDlg::WM_UNIT_PICKED)->text, c.units[1]);
    }
}

TEST_F(UnitDropDown, FilteredUnitsListEveryUnitWhateverTheText)
{
    Json::Value query;
    query["cmd"] = "punit.q";
    query["flds"] = "name";
    const int known = static_cast<int>(harness->Raw(query)["rows"].size());
    // The expected number comes from the service itself. It must be above 1, otherwise a list
    // filtered down to 瓶 alone would look the same as a full one.
    ASSERT_GT(known, 1);
    // One text that names a unit, one that matches none, an empty one and 全部单位: the count must not
    // change between them.
    for (const char16_t* text : {u"全部单位", u"瓶", u"", u"没有这个单位"}) {
        EXPECT_EQ(drop->ShowFilteredUnits(text, grid, 10, 1), known) << std::string(CStringA(text));
        EXPECT_EQ(static_cast<int>(Units().size()), known);
        EXPECT_TRUE(drop->IsWindowVisible());
    }
}

TEST_F(UnitDropDown, MovingWrapsAtBothEndsAndCommitSendsTheRowToTheGridsParent)
{
    ASSERT_EQ(drop->ShowProductUnits(Id(twoUnits), grid, 10, 1), 2);
    // The argument is a direction, 0 for up and 1 for down. The result is the new row.
    EXPECT_EQ(drop->MoveSelection(0), 1); // up from the first: the last
    EXPECT_EQ(SelectedRow(), 1);
    EXPECT_EQ(drop->MoveSelection(1), 0); // down from the last: the first
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_EQ(drop->MoveSelection(1), 1);
    // Committing does three things checked below: it sends the highlighted unit, hides the list
    // and forgets the target grid.
    drop->CommitSelection();
    ASSERT_NE(Last(CProdUnitDlg::WM_UNIT_PICKED), nullptr);
    EXPECT_EQ(Last(CProdUnitDlg::WM_UNIT_PICKED)->text, u"箱");
    EXPECT_FALSE(drop->IsWindowVisible());
    EXPECT_EQ(drop->GetTargetWindow(), nullptr);
}

TEST_F(UnitDropDown, AClickHandsOverAndStaysOpenADoubleClickCloses)
{
    ASSERT_EQ(drop->ShowProductUnits(Id(twoUnits), grid, 10, 1), 2);
    Settle();
    ClickRow(1, false);
    // Exactly one message for the press and release together.
    ASSERT_EQ(Count(CProdUnitDlg::WM_UNIT_PICKED), 1);
    EXPECT_EQ(Last(CProdUnitDlg::WM_UNIT_PICKED)->text, u"箱");
    // The click also moves the current row, so a later commit or move starts from the clicked one.
    EXPECT_EQ(drop->m_nCurRow, 1);
    EXPECT_TRUE(drop->IsWindowVisible());
    ClickRow(0, true);
    EXPECT_EQ(Last(CProdUnitDlg::WM_UNIT_PICKED)->text, u"瓶");
    EXPECT_FALSE(drop->IsWindowVisible());
}

TEST_F(UnitDropDown, TheCellEditorKeepsItsSelectionWhileTheUnitComesBack)
{
    SSSetEditSel(grid, 0, 100); // the whole text of the cell selected in its editor
    Settle();
    // The cell's editor is the grid's child with control id 1. It is fetched again after the list
    // is shown, in case the grid has replaced it.
    HWND editor = ::GetDlgItem(grid, 1);
    ASSERT_NE(editor, nullptr);
    DWORD start = 0;
    DWORD end = 0;
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ASSERT_GT(drop->ShowFilteredUnits(u"", grid, 10, 1), 0);
    editor = ::GetDlgItem(grid, 1);
    ASSERT_NE(editor, nullptr);
    // The start value 9 can't pass for a match by accident: the cell holds one character, so a
    // real selection ends at 1 at most.
    DWORD start2 = 9;
    DWORD end2 = 9;
    ::SendMessageW(editor, EM_GETSEL, reinterpret_cast<WPARAM>(&start2), reinterpret_cast<LPARAM>(&end2));
    EXPECT_EQ(start2, start);
    EXPECT_EQ(end2, end);
    drop->CommitSelection();
    ASSERT_NE(Last(CProdUnitDlg::WM_UNIT_PICKED), nullptr);
    // Only a non-empty text is asked for, because the order of the full unit list is not fixed by
    // this test.
    EXPECT_FALSE(Last(CProdUnitDlg::WM_UNIT_PICKED)->text.empty());
}

} // namespace
