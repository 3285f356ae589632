// The panel's units (lock of the auxiliary unit, the unit checks, the ratio
// text) and the unit drop-down under an edit and under a grid cell, against a
// real service, in the screen's own window with its panel shown.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "ProdListWindow.h"
#include "WindowShots.h"

#include "products/ProdListDlg.h"
#include "products/ProdUnitDlg.h"

#include <platform/afxwin.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using oxa::test::ClientHarness;
using oxa::test::ProdListWindow;
using oxa::test::Settle;

namespace {

// The handlers are the screen's own; the test calls them as its messages would.
class PanelUnits : public CProdListDlg {
  public:
    using CProdListDlg::OnAuxUnitKillFocus;
    using CProdListDlg::OnMainUnitChange;
    using CProdListDlg::OnMainUnitKillFocus;
    using CProdListDlg::OnRatioChange;
    using CProdListDlg::OnRatioKillFocus;
    using CProdListDlg::OnRatioSetFocus;
};

// Runs SQL straight on the service and takes a reply whose rst is 1 as success. ASSERT_EQ needs a
// void function and on failure leaves only Exec, so a caller's next statement still runs. A
// failure during SetUp nevertheless keeps the test body from starting. One string may hold several
// statements split by semicolons, as the main-unit case below does.
void Exec(ClientHarness& harness, const std::string& sql)
{
    Json::Value exec;
    exec["cmd"] = "exec_sql";
    exec["sql"] = sql;
    ASSERT_EQ(harness.Raw(exec)["rst"].asInt(), 1) << sql;
}

// Returns the first cell of the first row as an int. A reply without rows gives -1, which lets a
// caller tell "not found" from a count of 0 or a real id.
int SelectInt(ClientHarness& harness, const std::string& sql)
{
    Json::Value select;
    select["cmd"] = "sele_sql";
    select["sql"] = sql;
    const Json::Value rows = harness.Raw(select)["rows"];
    return rows.isArray() && !rows.empty() ? rows[0][0].asInt() : -1;
}

// One harness serves the whole suite, while the screen, its window and the stored rows are made
// anew for each test. The test rows are recognised by their name prefixes, so SetUp can clear what
// an interrupted run left behind.
class ProdUnit : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { harness = new ClientHarness(); }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
    }
    void SetUp() override
    {
        ClientHarness::AnswerBoxesWith(1);
        // Drops the boxes recorded so far, so that the box counts in a test start at zero.
        ClientHarness::TakeBoxes();
        // The bill lines go before the products: they are found through the product's name, and
        // once the products were deleted the inner select would match nothing.
        Exec(*harness, "DELETE FROM saleitems WHERE product_id IN (SELECT id FROM products WHERE name LIKE '单位测试%')");
        Exec(*harness, "DELETE FROM puritems WHERE product_id IN (SELECT id FROM products WHERE name LIKE '单位测试%')");
        Exec(*harness, "DELETE FROM products WHERE name LIKE '单位测试%'");
        Exec(*harness, "DELETE FROM punits WHERE name LIKE '测单位%'");
        Exec(*harness, "INSERT INTO products(name, unit, unit2, ratio) VALUES ('单位测试两单位', '瓶', '箱', 12)");
        product = SelectInt(*harness, "SELECT id FROM products WHERE name = '单位测试两单位'");
        // SelectInt gives -1 when the insert left no row. A fatal failure here skips the test
        // body, but TearDown still runs.
        ASSERT_GT(product, 0);
        ASSERT_TRUE(window.Open(screen, 700, 420));
        ProdListWindow::ShowPanel(screen);
        // Taken a second time because opening the window and laying out the panel may have shown
        // boxes too.
        ClientHarness::TakeBoxes();
    }
    void TearDown() override
    {
        // The window goes first, so the screen no longer exists while the rows it displayed are
        // deleted.
        window.Close();
        Exec(*harness, "DELETE FROM saleitems WHERE product_id = " + std::to_string(product));
        Exec(*harness, "DELETE FROM puritems WHERE product_id = " + std::to_string(product));
        Exec(*harness, "DELETE FROM products WHERE name LIKE '单位测试%'");
        Exec(*harness, "DELETE FROM punits WHERE name LIKE '测单位%'");
    }
    // The panel shows the product: its name (and id when editing), its units.
    void ShowProduct(int editedId, const char16_t* name = u"单位测试两单位")
    {
        // Id 0 stands for a new product, where only the typed name can lead to a stored one. A
        // real id means that product is being edited.
        screen.m_nEditedProductId = editedId;
        screen.m_editName.SetWindowTextW(name);
        screen.m_editUnit.SetWindowTextW(u"瓶");
        screen.m_editUnit2.SetWindowTextW(u"箱");
        // Both edits start disabled, so finding one enabled later proves that the called handler
        // enabled it.
        screen.m_editUnit2.EnableWindow(FALSE);
        screen.m_editRatio.EnableWindow(FALSE);
    }
    std::u16string Text(const CWnd& wnd) const
    {
        // Copied into a u16string so that EXPECT_EQ compares the characters with a u"" literal and
        // not two pointers.
        return std::u16string(ProdListWindow::Text(wnd).GetString());
    }
    void AddUnit(const std::string& name)
    {
        // Doubles every apostrophe for the SQL literal: 测单位'丙 becomes 测单位''丙. Going byte by byte
        // is sound for UTF-8, as the bytes of a multi-byte character all lie at 0x80 or above and
        // cannot equal an apostrophe.
        std::string quoted;
        for (char c : name)
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        Exec(*harness, "INSERT INTO punits(name, pinyin) VALUES ('" + quoted + "', 'c')");
    }
    // Looks the unit up in column 1, where the list keeps the names, and returns -1 when no row
    // has exactly that text.
    int RowOf(CProdUnitDlg& drop, const char16_t* unit) const
    {
        for (int i = 0; i < drop.m_list.GetItemCount(); ++i)
            if (drop.m_list.GetItemText(i, 1) == CString(unit))
                return i;
        return -1;
    }
    // Clicks a row by sending the mouse messages to the list itself. A double click sends
    // WM_LBUTTONDBLCLK in place of the first button-down, so no single click comes before it.
    void Click(CProdUnitDlg& drop, int row, bool onDelete, bool dbl = false)
    {
        CRect rc;
        drop.m_list.GetItemRect(row, &rc, LVIR_BOUNDS);
        drop.m_list.EnsureVisible(row, FALSE);
        // Measured after EnsureVisible, because scrolling moves the row and an older rectangle
        // would put the click on another one.
        drop.m_list.GetItemRect(row, &rc, LVIR_BOUNDS);
        // Aims 10 pixels inside the right edge to delete and 20 pixels inside the left edge to
        // choose, at half the row's height. A row with top 40 and height 20 is hit at y = 50.
        const LPARAM at = MAKELPARAM(onDelete ? rc.right - 10 : rc.left + 20, rc.top + rc.Height() / 2);
        ::SendMessageW(drop.m_list.m_hWnd, dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(drop.m_list.m_hWnd, WM_LBUTTONUP, 0, at);
        Settle();
    }

    static ClientHarness* harness;
    // Declared before the window on purpose: members are destroyed in reverse order, so the
    // window's destructor, which calls Close() and reaches the screen through a pointer, still
    // finds the screen alive.
    PanelUnits screen;
    oxa::test::ProdListWindow window;
    int product = 0;
};

ClientHarness* ProdUnit::harness = nullptr;

// Each case puts its own bill lines into the store and asks for the lock anew. In the lines utye 2
// is the auxiliary unit and 1 the main unit, and is_del 1 marks a deleted line. Only a live line
// with utye 2 may lock, and the main unit stays editable in every case.
TEST_F(ProdUnit, OnlyLiveAuxiliaryUnitLinesLockTheAuxiliaryUnitAndTheRatio)
{
    struct Case {
        const char* what;
        std::string lines; // statements run before the panel shows the product
        bool byName;       // a new product whose typed name is the product's
        bool locked;
    };
    const std::string id = std::to_string(product);
    const Case cases[] = {
        {"no bill lines", "", false, false},
        {"a live sales line in the auxiliary unit",
         "INSERT INTO saleitems(product_id, utye, is_del) VALUES (" + id + ", 2, 0)", false, true},
        {"a live purchase line in the auxiliary unit",
         "INSERT INTO puritems(product_id, utye, is_del) VALUES (" + id + ", 2, 0)", false, true},
        {"main-unit lines only",
         "INSERT INTO saleitems(product_id, utye, is_del) VALUES (" + id + ", 1, 0);"
         "INSERT INTO puritems(product_id, utye, is_del) VALUES (" + id + ", 1, 0)",
         false, false},
        {"deleted auxiliary-unit lines",
         "INSERT INTO saleitems(product_id, utye, is_del) VALUES (" + id + ", 2, 1)", false, false},
        {"found by the typed name", "INSERT INTO saleitems(product_id, utye, is_del) VALUES (" + id + ", 2, 0)", true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the lines of the case before. Otherwise the live line of the second case would
        // still lock the product in the cases that expect it to be free.
        Exec(*harness, "DELETE FROM saleitems WHERE product_id = " + id);
        Exec(*harness, "DELETE FROM puritems WHERE product_id = " + id);
        if (!c.lines.empty())
            Exec(*harness, c.lines);
        // With id 0 the lock has to find the product through the name in the edit.
        ShowProduct(c.byName ? 0 : product);
        screen.RefreshAuxUnitLock();
        EXPECT_EQ(screen.m_editUnit2.IsWindowEnabled(), !c.locked);
        EXPECT_EQ(screen.m_editRatio.IsWindowEnabled(), !c.locked);
        EXPECT_TRUE(screen.m_editUnit.IsWindowEnabled());
        EXPECT_EQ(Text(screen.m_editUnit2), u"箱"); // a lock keeps the text
    }
}

// The same handler runs twice: first with no bill lines and an emptied main unit, then with a live
// auxiliary-unit line and the main unit changed to another one. The line in the store makes the
// second run keep 箱 and leave the edit disabled.
TEST_F(ProdUnit, EmptyingTheMainUnitEmptiesTheAuxiliaryUnitUnlessItIsInUse)
{
    ShowProduct(product);
    screen.m_editUnit.SetWindowTextW(u"");
    screen.OnMainUnitChange();
    EXPECT_EQ(Text(screen.m_editUnit2), u"");
    EXPECT_FALSE(screen.m_editUnit2.IsWindowEnabled());
    EXPECT_FALSE(screen.m_btnUnit2Drop.IsWindowEnabled());

    Exec(*harness, "INSERT INTO saleitems(product_id, utye, is_del) VALUES (" + std::to_string(product) + ", 2, 0)");
    ShowProduct(product);
    screen.m_editUnit.SetWindowTextW(u"个");
    screen.OnMainUnitChange();
    EXPECT_EQ(Text(screen.m_editUnit2), u"箱");
    EXPECT_FALSE(screen.m_editUnit2.IsWindowEnabled());
}

// The handler that runs decides which edit loses its text: leaving the main unit empties the main
// unit, leaving the auxiliary unit empties that one. The other edit keeps its 瓶 both times.
TEST_F(ProdUnit, TheSameUnitInBothEditsEmptiesTheEditThatWasLeft)
{
    ShowProduct(product);
    screen.m_editUnit2.SetWindowTextW(u"瓶");
    screen.OnMainUnitKillFocus();
    EXPECT_EQ(Text(screen.m_editUnit), u"");
    EXPECT_EQ(Text(screen.m_editUnit2), u"瓶");

    // Puts back the text the first half emptied, so the two edits are equal again for the opposite
    // direction.
    screen.m_editUnit.SetWindowTextW(u"瓶");
    screen.OnAuxUnitKillFocus();
    EXPECT_EQ(Text(screen.m_editUnit2), u"");
    EXPECT_EQ(Text(screen.m_editUnit), u"瓶");

    // Different units stay.
    screen.m_editUnit2.SetWindowTextW(u"箱");
    screen.OnAuxUnitKillFocus();
    screen.OnMainUnitKillFocus();
    EXPECT_EQ(Text(screen.m_editUnit), u"瓶");
    EXPECT_EQ(Text(screen.m_editUnit2), u"箱");
}

TEST_F(ProdUnit, TheRatioEditShowsTheBareValueWhileFocusedAndTheRatioTextOtherwise)
{
    screen.m_strRatioValue.Empty();
    EXPECT_EQ(std::u16string(screen.RatioText().GetString()), u"1辅=()主"); // both edits show their hints

    ShowProduct(product);
    screen.m_strRatioValue = u"5";
    // ShowProduct disabled the edit, and a disabled window cannot take the focus.
    screen.m_editRatio.EnableWindow(TRUE);
    screen.m_editRatio.SetFocus(); // the edit's own messages run the handlers from here on
    EXPECT_EQ(Text(screen.m_editRatio), u"5");
    int start = -1;
    int end = -1;
    screen.m_editRatio.GetSel(start, end);
    // The whole value is selected when the focus arrives. "5" is one character, hence 0 to 1, and
    // typing would replace it.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
    // Setting the text makes the edit send its change notification. As it has the focus,
    // m_strRatioValue follows to "12".
    screen.m_editRatio.SetWindowTextW(u"12");
    EXPECT_EQ(std::u16string(screen.m_strRatioValue.GetString()), u"12");
    // Moving the focus away runs the kill-focus handler, which replaces the bare 12 with the text
    // built from both units.
    screen.m_editName.SetFocus();
    EXPECT_EQ(Text(screen.m_editRatio), u"1箱=12瓶");
    // The text written into the unfocused edit is no ratio value.
    screen.OnRatioChange();
    EXPECT_EQ(std::u16string(screen.m_strRatioValue.GetString()), u"12");
}

TEST_F(ProdUnit, TheDropDownUnderAnEditWrapsAndWritesTheChosenUnit)
{
    AddUnit("测单位甲");
    ShowProduct(product);
    screen.m_editUnit.SetWindowTextW(u"");
    // The first argument picks the edit: 0 is the main unit, 1 the auxiliary unit.
    screen.OpenUnitDropDown(0, TRUE);
    CProdUnitDlg* drop = screen.m_pUnitDropDown;
    ASSERT_NE(drop, nullptr);
    ASSERT_TRUE(drop->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), screen.m_editUnit.m_hWnd);
    EXPECT_EQ(drop->GetTargetWindow()->GetSafeHwnd(), screen.m_editUnit.m_hWnd);
    CRect edit;
    screen.m_editUnit.GetWindowRect(&edit);
    CRect placed;
    drop->GetWindowRect(&placed);
    // The drop-down hangs from the edit's lower left corner, 25 pixels wider than the edit and as
    // high as the edit is wide. An edit 100 wide with left 50 and bottom 200 gives (50, 200, 175,
    // 300), and column 1 is then 92 wide.
    EXPECT_EQ(placed, CRect(edit.left, edit.bottom, edit.left + edit.Width() + 25, edit.bottom + edit.Width()));
    EXPECT_EQ(drop->m_list.GetColumnWidth(1), edit.Width() - 8);
    oxa::test::SaveShotWithPopups(screen.m_hWnd, {drop->m_hWnd}, QStringLiteral(OXA_SHOTS_DIR),
                                  QStringLiteral("pages/unit-dropdown-edit"));

    const int count = drop->m_list.GetItemCount();
    // The checks below use count - 1 and row 0, which an empty list does not have.
    ASSERT_GT(count, 0);
    EXPECT_EQ(drop->MoveSelection(FALSE), count - 1); // up from the first: the last
    EXPECT_EQ(drop->MoveSelection(TRUE), 0);          // down from the last: the first
    drop->CommitSelection();                          // Enter
    // The two moves ended on row 0, so its name is what the commit writes. The commit also hides
    // the window and lets go of the target edit.
    EXPECT_EQ(Text(screen.m_editUnit), std::u16string(drop->m_list.GetItemText(0, 1).GetString()));
    EXPECT_FALSE(drop->IsWindowVisible());
    EXPECT_EQ(drop->GetTargetWindow(), nullptr);

    // A single click writes and stays open, a double click writes and closes.
    // The second edit takes another unit than the first: equal units would be
    // emptied when the edit is left.
    screen.m_editUnit.SetWindowTextW(u"瓶");
    // The pointer fetched for the first edit is used again here: the test relies on one drop-down
    // object serving both edits, hidden in between and not destroyed.
    screen.OpenUnitDropDown(1, FALSE);
    ASSERT_TRUE(drop->IsWindowVisible());
    const int row = RowOf(*drop, u"测单位甲");
    ASSERT_GE(row, 0);
    Click(*drop, row, false);
    EXPECT_EQ(Text(screen.m_editUnit2), u"测单位甲");
    EXPECT_TRUE(drop->IsWindowVisible());
    Click(*drop, 0, false, true);
    EXPECT_EQ(Text(screen.m_editUnit2), std::u16string(drop->m_list.GetItemText(0, 1).GetString()));
    EXPECT_FALSE(drop->IsWindowVisible());

    // Escape cancels.
    screen.OpenUnitDropDown(1, FALSE);
    ASSERT_TRUE(drop->IsWindowVisible());
    // IDCANCEL as a command is what a dialog receives when Escape is pressed.
    drop->SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_FALSE(drop->IsWindowVisible());
}

TEST_F(ProdUnit, AUnitIsDeletedFromTheDropDownOnlyWhileNoProductNamesIt)
{
    AddUnit("测单位甲");
    AddUnit("测单位乙");
    AddUnit("测单位'丙");
    // The product names 测单位甲 only as its auxiliary unit, so the refusal shows that unit2 counts as
    // well as unit.
    Exec(*harness, "INSERT INTO products(name, unit, unit2) VALUES ('单位测试用甲', '瓶', '测单位甲')");
    ShowProduct(product);
    screen.OpenUnitDropDown(0, FALSE);
    CProdUnitDlg* drop = screen.m_pUnitDropDown;
    ASSERT_NE(drop, nullptr);
    const int count = drop->m_list.GetItemCount();

    // Named by a product: refused, the list unchanged, the unit still written.
    Click(*drop, RowOf(*drop, u"测单位甲"), true);
    auto boxes = ClientHarness::TakeBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(u"该计量单位已经使用过，不允许删除！"));
    EXPECT_EQ(drop->m_list.GetItemCount(), count);
    EXPECT_EQ(Text(screen.m_editUnit), u"测单位甲");
    EXPECT_TRUE(drop->IsWindowVisible());

    // Bills alone do not hold a unit; a quote in the name is only a character.
    for (const char16_t* unit : {u"测单位乙", u"测单位'丙"}) {
        SCOPED_TRACE(std::string(CStringA(unit)));
        const int row = RowOf(*drop, unit);
        ASSERT_GE(row, 0);
        // Counted inside the loop, since the first deletion has already shortened the list for the
        // second.
        const int before = drop->m_list.GetItemCount();
        Click(*drop, row, true);
        EXPECT_TRUE(ClientHarness::TakeBoxes().empty());
        EXPECT_EQ(drop->m_list.GetItemCount(), before - 1);
        EXPECT_EQ(RowOf(*drop, unit), -1);
        // After the deletion the last index is before - 2. With 6 rows, deleting row 2 leaves row
        // 2 selected, now the unit that moved up, while deleting row 5 selects row 4.
        const int selected = std::min(row, before - 2);
        EXPECT_EQ(drop->m_nCurRow, selected);
        EXPECT_EQ(Text(screen.m_editUnit), std::u16string(drop->m_list.GetItemText(selected, 1).GetString()));
    }
    // Three units were added and two deleted. The one left is 测单位甲, which the product still names.
    EXPECT_EQ(SelectInt(*harness, "SELECT count(*) FROM punits WHERE name LIKE '测单位%'"), 1);
}

TEST_F(ProdUnit, TheBillLinesUnitCellStillWorksUnderAGridCell)
{
    HWND grid = CreateWindowExW(0, u"fpUSpread70", u"", WS_CHILD | WS_VISIBLE, 10, 100, 600, 280, window.Owner(),
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(2001)), nullptr, nullptr);
    ASSERT_NE(grid, nullptr);
    SSSetData(grid, 4, 2, u"瓶");
    SSSetActiveCell(grid, 4, 2);
    CProdUnitDlg drop(nullptr, FALSE);
    ASSERT_TRUE(drop.Create(CProdUnitDlg::IDD, CWnd::FromHandle(window.Owner())));
    CString id;
    id.Format(u"%d", product);
    // The result is the number of units listed: the product's own two, main unit first, and not
    // the whole unit table.
    ASSERT_EQ(drop.ShowProductUnits(id, grid, 4, 1), 2);
    Settle();
    EXPECT_EQ(drop.m_list.GetItemText(0, 1), CString(u"瓶"));
    EXPECT_EQ(drop.m_list.GetItemText(1, 1), CString(u"箱"));
    CRect placed;
    drop.GetWindowRect(&placed);
    // Under a grid cell the size is fixed, whereas under an edit it follows the edit's width.
    EXPECT_EQ(placed.Size(), CSize(171, 200));
    oxa::test::SaveShotWithPopups(window.Owner(), {drop.m_hWnd}, QStringLiteral(OXA_SHOTS_DIR),
                                  QStringLiteral("pages/unit-dropdown-grid"));
    // The dialog object is local and its owner window is destroyed only in TearDown, so the window
    // has to go before the object leaves its scope.
    drop.DestroyWindow();
}

} // namespace
