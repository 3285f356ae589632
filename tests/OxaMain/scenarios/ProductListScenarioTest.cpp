// The owner keeps the product list "货品库存" on the demo store: browses a
// category, searches, adds a product with its category, units and prices, finds
// it at once in the bill screen's picker, and works the rows and the categories.
#include "BillSteps.h"
#include "ProductListSteps.h"
#include "ScenarioHarness.h"

#include "client/MVGetJsonData.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProductTypeAdd.h"
#include "products/ProdUnitDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>

#include <gtest/gtest.h>

namespace oxa::scenario {
namespace {

using namespace products;
using bills::CellText;
using bills::CentreOf;
using bills::Number;
using bills::Retype;
using bills::Shown;
using bills::Utf8;

const CString kNewName = u"青禾测试本";
// The initials of kNewName: qing he ce shi ben. They are never typed as the product's own field;
// the scenario expects them in the stored record and then searches by them, both times in upper
// case.
const QString kNewPinyin = QStringLiteral("qhcsb");

// Looks the control up by its id at every call, so callers need to keep a handle only for the
// boxes they use repeatedly.
HWND ItemOf(Driver& person, CProdListDlg* page, int id)
{
    return person.Item(page->GetSafeHwnd(), id);
}

// The id of the control with the keyboard's focus, for failure messages.
int FocusId(Driver& person)
{
    int id = 0;
    // Win32 answers GetFocus for the calling thread, so the question has to be put on the GUI
    // thread.
    person.OnGui([&] { id = ::GetDlgCtrlID(::GetFocus()); });
    return id;
}

// A row of a list control, double-clicked where it is drawn.
void DoubleClickListRow(Driver& person, CListCtrl& list, int row)
{
    RECT rect{};
    person.OnGui([&] {
        // LVM_GETITEMRECT reads the wanted kind of rectangle from rect.left before it overwrites
        // the whole structure with the result. Without this line the message would get whatever
        // left held, here 0.
        rect.left = LVIR_BOUNDS;
        ::SendMessageW(list.GetSafeHwnd(), LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    });
    person.DoubleClick(list.GetSafeHwnd(), CentreOf(rect));
}

// Follows one product from the list into a bill, each step building on the one before. The search
// is cleared before the product is added, the unit picked from the drop-down is remembered for the
// grid check, and the name saved last is what the bill's picker must find.
TEST(ProductListScenario, BrowseSearchAddAndFindInTheBillPicker)
{
    ScenarioHarness harness;
    // A failed ASSERT returns from this lambda only, which skips the remaining steps of the
    // scenario.
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr);
        person.Shot(main, QStringLiteral("product-list"));

        // A category narrows the grid to its products.
        ASSERT_TRUE(SelectCategory(person, page, u"碳酸饮料")) << "碳酸饮料 was not loaded";
        EXPECT_GT(WaitRow(person, page, u"可乐 330ml"), 0) << "可乐 330ml is not listed under 碳酸饮料";
        // Grid rows count from 1 up to and including m_nWrittenRows. An empty grid would pass this
        // loop unnoticed, which is why the wait for 可乐 330ml comes first.
        person.OnGui([&] {
            for (long row = 1; row <= page->m_nWrittenRows; ++row)
                EXPECT_EQ(CUtils::GetCellText(page->Grid(), P::COL_CATEGORY, row), CString(u"碳酸饮料"));
        });
        // Leaves 碳酸饮料 again, so that the search below and the return to the whole list do not
        // start from a narrowed grid.
        ASSERT_TRUE(SelectCategory(person, page, u"全部类别"));

        // Pinyin initials drop the picker; 查找 narrows the grid.
        HWND search = ItemOf(person, page, P::IDC_SEARCH);
        // The letters are the initials of 矿泉水, kuang quan shui.
        Retype(person, search, QStringLiteral("kqs"));
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(page->m_pProductPicker) && page->m_pProductPicker->ShownCount() >= 1;
        })) << "the search picker never dropped";
        person.Shot(main, QStringLiteral("product-search"), {page->m_pProductPicker->GetSafeHwnd()});
        person.Click(ItemOf(person, page, P::IDC_FIND));
        // All three conditions have to hold at once: the page has taken over the typed text, one
        // row is left, and that row is the expected product. A count of 1 alone would also accept
        // a wrong product.
        ASSERT_TRUE(person.WaitFor([&] {
            return page->m_strSearch == u"kqs" && page->m_nWrittenRows == 1 && RowOf(page, u"矿泉水 550ml") == 1;
        })) << "查找 did not narrow the grid to 矿泉水 550ml; rows " << page->m_nWrittenRows;
        // The box has to be empty before 查找 is clicked again; with kqs still in it the grid would
        // stay at its single row.
        Retype(person, search, QString());
        person.Key(search, Qt::Key_Backspace);
        person.Click(ItemOf(person, page, P::IDC_FIND));
        // The search left exactly one row, so more than one is enough to show that it was lifted.
        // The size of the demo stock is not fixed here.
        ASSERT_TRUE(person.WaitFor([&] { return page->m_nWrittenRows > 1; })) << "the whole list did not come back";

        // 新增货品: without a name the save is refused at the name.
        person.Click(ItemOf(person, page, P::IDC_NEW_PRODUCT));
        HWND name = ItemOf(person, page, P::IDC_NAME);
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(name) && ::GetFocus() == name; }))
            << "the edit panel did not open with the caret in 品名规格: shown " << person.IsVisible(name) << ", focus on "
            << FocusId(person) << ", picker " << Shown(page->m_pProductPicker) << " " << person.DescribeWindows();
        // The name box is still empty at this click. The refusal has to show twice: in the
        // balloon's text and in the focus, which must be at the name box although another control
        // was clicked.
        person.Click(ItemOf(person, page, P::IDC_SAVE));
        std::string balloon;
        EXPECT_TRUE(WaitBalloon(person, page->m_tooltip, u"请输入品名规格！", &balloon)) << "balloon: " << balloon;
        EXPECT_TRUE(person.WaitFor([&] { return ::GetFocus() == name; })) << "the focus left 品名规格";

        // The refused save left the box empty and focused, so the name is simply typed in, with
        // nothing to replace.
        person.TypeText(name, QString::fromUtf16(kNewName.GetString(), kNewName.GetLength()));
        // The category from the picker.
        person.Click(ItemOf(person, page, P::IDC_CATEGORY_DROP));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_pCategoryPicker); })) << "no category picker";
        // The picker pointer is followed only after the wait above has found the picker shown;
        // before that it may not point to a window.
        CTreeCtrl& types = page->m_pCategoryPicker->m_tree;
        // The pick counts as done when the category box on the panel reads the chosen name, so the
        // condition handed over looks at the panel and not at the tree.
        ASSERT_TRUE(PickNodeUnderPointer(person, types, u"文具办公", [&] {
            return person.Text(ItemOf(person, page, P::IDC_CATEGORY)) == u"文具办公";
        }))
            << "类别 reads " << Utf8(person.Text(ItemOf(person, page, P::IDC_CATEGORY)));

        // The main unit from the drop-down.
        person.Click(ItemOf(person, page, P::IDC_UNIT_DROP));
        // Being shown is not enough: the next step reads row 0, so the list must hold at least one
        // unit.
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_pUnitDropDown) && page->m_pUnitDropDown->m_nItemCount > 0; }))
            << "the unit drop-down did not open";
        CString unit;
        // The scenario does not fix which unit comes first. It remembers the text of row 0 and
        // compares it with the panel's box and later with the grid's unit column.
        person.OnGui([&] { unit = page->m_pUnitDropDown->m_list.GetItemText(0, 0); });
        person.Shot(main, QStringLiteral("product-unit-dropdown"), {page->m_pUnitDropDown->GetSafeHwnd()});
        DoubleClickListRow(person, page->m_pUnitDropDown->m_list, 0);
        HWND unitEdit = ItemOf(person, page, P::IDC_UNIT);
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(unitEdit) == unit; }))
            << "单位 reads " << Utf8(person.Text(unitEdit)) << ", not " << Utf8(unit);

        // A new auxiliary unit, its ratio, prices and limits.
        HWND unit2 = ItemOf(person, page, P::IDC_UNIT2);
        // The fields unlock one after the other: the auxiliary unit is awaited after the main unit
        // is in, and the ratio after the auxiliary unit is typed. Typing earlier would go to a
        // disabled box.
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(unit2) != FALSE; })) << "辅单位 stayed locked";
        Retype(person, unit2, QStringLiteral("捆册"));
        HWND ratio = ItemOf(person, page, P::IDC_RATIO);
        ASSERT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(ratio) != FALSE; })) << "换算率 stayed locked";
        Retype(person, ratio, QStringLiteral("10"));
        Retype(person, ItemOf(person, page, P::IDC_PUR_PRICE), QStringLiteral("3.5"));
        Retype(person, ItemOf(person, page, P::IDC_SALE_PRICE), QStringLiteral("6"));
        Retype(person, ItemOf(person, page, P::IDC_TRADE_PRICE), QStringLiteral("5"));
        Retype(person, ItemOf(person, page, P::IDC_MAX_STOCK), QStringLiteral("100"));
        Retype(person, ItemOf(person, page, P::IDC_MIN_STOCK), QStringLiteral("5"));
        // The box is expected to turn the bare 10 into a longer text that contains "=10". Find
        // gives the position of the match, 0 or higher, and -1 when there is none.
        EXPECT_TRUE(person.WaitFor([&] { return person.Text(ratio).Find(u"=10") >= 0; }))
            << "换算率 reads " << Utf8(person.Text(ratio));
        person.Shot(main, QStringLiteral("product-edit-new"));
        // A save that goes through takes the name out of the box, which is what the next wait
        // looks for. A refused one would leave kNewName there until the wait runs out.
        person.Click(ItemOf(person, page, P::IDC_SAVE));

        // The grid shows it under its category; the panel is ready for the next one.
        ASSERT_TRUE(person.WaitFor([&] { return person.Text(name).IsEmpty() || person.Text(name) != kNewName; }))
            << "the save did not go through";
        // The grid is narrowed to the category picked on the panel, so finding the row also shows
        // that the product was filed there.
        ASSERT_TRUE(SelectCategory(person, page, u"文具办公"));
        const long row = WaitRow(person, page, kNewName);
        ASSERT_GT(row, 0) << "the new product is not in the grid";
        const HWND grid = page->Grid();
        EXPECT_EQ(CellText(person, grid, P::COL_CATEGORY, row), CString(u"文具办公"));
        EXPECT_EQ(CellText(person, grid, P::COL_UNIT, row), unit);
        EXPECT_EQ(CellText(person, grid, P::COL_UNIT2, row), CString(u"捆册"));
        // Compared as numbers, so the way a cell writes its decimals does not matter.
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, P::COL_RATIO, row)), 10);
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, P::COL_SALE_PRICE, row)), 6);
        EXPECT_DOUBLE_EQ(Number(CellText(person, grid, P::COL_PUR_PRICE, row)), 3.5);
        Json::Value stored;
        // The record is read by name, with 0 in the place of an id. Only the name was typed on the
        // panel, so the initials found in the record were made by the program: QHCSB.
        person.OnGui([&] { CMVGetJsonData().ReadRecord(u"products", 0, kNewName, u"id,pinyin,is_stop", stored); });
        EXPECT_EQ(stored["pinyin"].asString(), kNewPinyin.toUpper().toStdString()) << stored.toStyledString();
        // The main window's mark that products changed has to be set by the save, before the bill
        // page is opened.
        EXPECT_EQ(g_pMainDlg->m_bProductsChanged, 1);

        // The bill screen's picker finds it at once, by its initials as stored (the picker
        // matches the typed text and its lower-case copy).
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单"); });
        // The page is opened by a posted call that returns at once, so the page has to be awaited
        // before its grid is used.
        CBillEditDlg* entry = bills::WaitEntryPage(person);
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND lines = entry->ItemGrid();
        // A failed ASSERT inside a helper returns from the helper only. The wrapper passes the
        // failure on and stops the scenario here.
        ASSERT_NO_FATAL_FAILURE(bills::PickProduct(person, entry, lines, 1, kNewPinyin.toUpper()));
        EXPECT_EQ(CellText(person, lines, bills::E::kColName, 1), kNewName);
    });
}

} // namespace
} // namespace oxa::scenario

namespace oxa::scenario {
namespace {

using namespace products;
using bills::CellText;
using bills::Number;
using bills::Retype;
using bills::Shown;
using bills::Utf8;

// Added to the store before the program starts, then moved to another category and at last removed
// by the batch delete.
const CString kSpare = u"批删测试夹";

// Reads the button in the stop column. The button names what a click would do, not the present
// state: 停用 stands on a product in use and 启用 on a stopped one.
CString Caption(Driver& person, HWND grid, long row)
{
    CString caption;
    person.OnGui([&] { caption = ButtonCaption(grid, P::COL_STOP, row); });
    return caption;
}

// The check box of a row, clicked until it holds want.
void CheckRow(Driver& person, CProdListDlg* page, long row)
{
    // Clicks once and waits for the cell to read 1, so the row has to be unchecked when this is
    // called. The wait matters because the batch commands work on the rows checked at that time.
    ClickCell(person, page, P::COL_CHECK, row);
    ASSERT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(page->Grid(), P::COL_CHECK, row) == u"1"; }))
        << "row " << row << " was not checked";
}

// Works through the row buttons and then the batch commands on one store. Each action may refill
// the grid, so a row number is good only until the next change and is looked up again by product
// name. The order counts: 橙汁 1L is stopped and enabled before it is deleted, and the spare product
// is moved before it is removed.
TEST(ProductListScenario, RowActionsStopEnableEditDeleteBatchDeleteAndMove)
{
    ScenarioHarness harness;
    // A product without business: the one a batch delete may remove.
    harness.PrepareStore([](const auto& request) {
        // Goes to the store as a request and not through the screen, so the initials are given
        // here explicitly. A reply with rst 1 means the product was added.
        Json::Value add;
        add["cmd"] = "product.i";
        add["name"] = Utf8(kSpare);
        add["pinyin"] = "PSCSJ";
        add["unit"] = "个";
        add["ptype_id"] = 2;
        const Json::Value added = request(add);
        ASSERT_EQ(added["rst"].asInt(), 1) << added.toStyledString();
    });
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr);
        const HWND grid = page->Grid();

        // 停用 is refused while the product has stock.
        long row = WaitRow(person, page, u"矿泉水 550ml");
        ASSERT_GT(row, 0);
        ClickCell(person, page, P::COL_STOP, row);
        std::string balloon;
        EXPECT_TRUE(WaitBalloon(person, page->m_tooltip, u"该货品的库存不为零，不能停用!", &balloon)) << balloon;
        // An unchanged caption shows that the refusal left the product in use, beyond the balloon
        // having appeared.
        EXPECT_EQ(Caption(person, grid, row), CString(u"停用"));

        // 橙汁 1L has none: 启用, then 停用 again.
        row = WaitRow(person, page, u"橙汁 1L");
        ASSERT_GT(row, 0);
        EXPECT_EQ(Caption(person, grid, row), CString(u"启用"));
        ClickCell(person, page, P::COL_STOP, row);
        // The row is searched anew at each try, because enabling may refill the grid and move the
        // product. RowOf gives 0 for a product that is not listed, hence the test before the
        // caption is read.
        EXPECT_TRUE(person.WaitFor([&] {
            const long r = RowOf(page, u"橙汁 1L");
            return r > 0 && ButtonCaption(grid, P::COL_STOP, r) == u"停用";
        })) << "橙汁 1L was not enabled";
        row = WaitRow(person, page, u"橙汁 1L");
        ClickCell(person, page, P::COL_STOP, row);
        EXPECT_TRUE(person.WaitFor([&] {
            const long r = RowOf(page, u"橙汁 1L");
            return r > 0 && ButtonCaption(grid, P::COL_STOP, r) == u"启用";
        })) << "橙汁 1L at zero stock was not stopped";

        // 修改: the panel shows the product; the new price reaches the grid.
        row = WaitRow(person, page, u"笔记本 A5");
        ASSERT_GT(row, 0);
        ClickCell(person, page, P::COL_EDIT, row);
        HWND name = person.Item(page->GetSafeHwnd(), P::IDC_NAME);
        // Visible alone could be true before the fields are filled. Waiting for the name as well
        // makes sure the new price is typed over the right product.
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(name) && person.Text(name) == u"笔记本 A5"; }))
            << "the panel did not show 笔记本 A5";
        Retype(person, person.Item(page->GetSafeHwnd(), P::IDC_SALE_PRICE), QStringLiteral("5.5"));
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_SAVE));
        // The panel is not asked; the price must come back through the grid. 5.5 has an exact
        // binary form, so comparing with == holds.
        EXPECT_TRUE(person.WaitFor([&] {
            const long r = RowOf(page, u"笔记本 A5");
            return r > 0 && Number(CUtils::GetCellText(grid, P::COL_SALE_PRICE, r)) == 5.5;
        })) << "零售价 of 笔记本 A5 did not change";
        // The emptied panel stays for the next change; 取消 gives the grid its room back.
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_CANCEL_EDIT));
        ASSERT_TRUE(person.WaitFor([&] { return !person.IsVisible(name); })) << "the panel stayed open";

        // 删除 asks first.
        row = WaitRow(person, page, u"橙汁 1L");
        ClickCell(person, page, P::COL_DELETE, row);
        HWND box = person.WaitMessageBox(u"您确认删除当前选中的货品吗？");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        // While the grid is being refilled it may hold no rows, and any product would then seem
        // deleted. Asking for at least one written row rules that moment out.
        EXPECT_TRUE(person.WaitFor([&] { return RowOf(page, u"橙汁 1L") == 0 && page->m_nWrittenRows > 0; }))
            << "橙汁 1L is still listed";

        // 修改类别至: the spare product moves to 日用百货.
        row = WaitRow(person, page, kSpare);
        ASSERT_GT(row, 0);
        // The category change applies to checked rows, so the box is ticked before a target is
        // chosen.
        ASSERT_NO_FATAL_FAILURE(CheckRow(person, page, row));
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_TARGET_CATEGORY_DROP));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_pCategoryPicker); })) << "no category picker";
        CTreeCtrl& types = page->m_pCategoryPicker->m_tree;
        ASSERT_TRUE(PickNodeUnderPointer(person, types, u"日用百货", [&] {
            return person.Text(person.Item(page->GetSafeHwnd(), P::IDC_TARGET_CATEGORY)) == u"日用百货";
        }));
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_CHANGE_CATEGORY));
        // Looks the product up again, since the change may move its row, and reads the category
        // from the grid and not from the target box.
        EXPECT_TRUE(person.WaitFor([&] {
            const long r = RowOf(page, kSpare);
            return r > 0 && CUtils::GetCellText(grid, P::COL_CATEGORY, r) == u"日用百货";
        })) << "the category did not change";

        // 批量删除: the product with business and stock stays; the message counts both.
        ASSERT_NO_FATAL_FAILURE(CheckRow(person, page, WaitRow(person, page, kSpare)));
        // The spare product is checked once more because CheckRow expects an unchecked row after
        // the move. With this second row the batch holds two products: kSpare can go and 矿泉水 550ml
        // cannot, which gives the 2, 1 and 1 in the message below.
        ASSERT_NO_FATAL_FAILURE(CheckRow(person, page, WaitRow(person, page, u"矿泉水 550ml")));
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_BATCH_DELETE));
        box = person.WaitMessageBox(u"您确认删除选中的货品资料吗？");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        // A second box follows the confirmation and reports the outcome, so both have to be
        // answered in this order.
        box = person.WaitMessageBox(u"本次操作只处理2个货品，其中删除1个货品资料，1个货品不允许删除");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        // The product that stays must be listed in the same look that misses the spare one, so an
        // emptied grid cannot pass.
        EXPECT_TRUE(person.WaitFor([&] { return RowOf(page, kSpare) == 0 && RowOf(page, u"矿泉水 550ml") > 0; }));
    });
}

} // namespace
} // namespace oxa::scenario

namespace oxa::scenario {
namespace {

using namespace products;
using bills::Retype;
using bills::Utf8;

// The values are the items' positions in the menu, counted from 0, and go to MenuItemCentre as
// they are. A change in the menu's order has to be followed here.
enum MenuItem { kAddType = 0, kModifyType = 1, kDeleteType = 2 };

// The tree's menu on a category, one of its items chosen; with a shot name the open menu is photographed.
void ChooseTypeMenu(Driver& person, HWND main, CProdListDlg* page, const CString& category, MenuItem item,
                    const QString& shot = QString())
{
    CTreeCtrl& tree = page->m_treeType;
    RightClickUnderPointer(person, tree.GetSafeHwnd(), NodeCentre(person, tree, category));
    HWND menu = person.WaitMenu();
    ASSERT_NE(menu, nullptr) << "no menu on " << Utf8(category) << ": " << person.DescribeWindows();
    // The picture is taken before an item is clicked, while the menu is still open.
    if (!shot.isEmpty())
        person.Shot(main, shot, {menu});
    const QPoint at = MenuItemCentre(person, menu, item);
    // The point (-1, -1) stands for an item that was not found; a click there would miss the menu.
    ASSERT_NE(at, QPoint(-1, -1));
    person.MoveMouse(menu, at);
    person.Click(menu, at);
}

// Searches below the tree's root on the GUI thread and hands back a plain bool, so no tree handle
// leaves that thread.
bool HasNode(Driver& person, CProdListDlg* page, const CString& name)
{
    bool found = false;
    person.OnGui([&] { found = page->FindTypeNode(page->m_hRootType, name) != nullptr; });
    return found;
}

// The category dialog: a name typed, 确定.
void SaveTypeDialog(Driver& person, const CString& title, const QString& name, const QString& shot = QString())
{
    HWND dlg = person.WaitWindow(title);
    ASSERT_NE(dlg, nullptr) << person.DescribeWindows();
    // Replaces whatever the box holds, so the same steps serve a new category with an empty name
    // and an existing one with its old name.
    Retype(person, person.Item(dlg, CProductTypeAdd::IDC_NAME), name);
    if (!shot.isEmpty())
        person.Shot(dlg, shot);
    person.Click(person.Item(dlg, IDOK));
    // The dialog closing is the sign that the name was accepted; callers still wait for the tree
    // to show it.
    ASSERT_TRUE(person.WaitGone(dlg)) << "the category dialog stayed";
}

// Tries the two refused deletions first and then takes one category through its life: added,
// renamed, deleted. Each step waits until the tree shows the last one, because the next menu is
// opened on that very node.
TEST(ProductListScenario, CategoriesAreAddedModifiedAndDeletedFromTheTreeMenu)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr);
        std::string tip;

        // Refused: a category with a sub-category, one with products.
        ASSERT_NO_FATAL_FAILURE(
            ChooseTypeMenu(person, main, page, u"饮料", kDeleteType, QStringLiteral("category-menu")));
        EXPECT_TRUE(WaitBalloon(person, page->m_typeTip, u"您需要删除的货品类别下存在子类别，请先删除子类别！", &tip))
            << tip;
        ASSERT_NO_FATAL_FAILURE(ChooseTypeMenu(person, main, page, u"文具办公", kDeleteType));
        EXPECT_TRUE(WaitBalloon(person, page->m_typeTip, u"您需要删除的货品类别下存在货品，不允许被删除！", &tip))
            << tip;
        // A balloon alone does not prove that nothing was deleted, so both nodes are looked up
        // again.
        EXPECT_TRUE(HasNode(person, page, u"饮料") && HasNode(person, page, u"文具办公"));

        // Added under 饮料, renamed, deleted once it is empty.
        ASSERT_NO_FATAL_FAILURE(ChooseTypeMenu(person, main, page, u"饮料", kAddType));
        ASSERT_NO_FATAL_FAILURE(SaveTypeDialog(person, u"货品类别 - 新增", QStringLiteral("果汁"),
                                               QStringLiteral("category-edit")));
        ASSERT_TRUE(person.WaitFor([&] { return HasNode(person, page, u"果汁"); })) << "果汁 is not in the tree";
        ASSERT_NO_FATAL_FAILURE(ChooseTypeMenu(person, main, page, u"果汁", kModifyType));
        ASSERT_NO_FATAL_FAILURE(SaveTypeDialog(person, u"货品类别 - 修改", QStringLiteral("果蔬汁")));
        // Asks for the new name and the absence of the old one together; a second category added
        // beside 果汁 would fail.
        ASSERT_TRUE(person.WaitFor([&] { return HasNode(person, page, u"果蔬汁") && !HasNode(person, page, u"果汁"); }))
            << "the tree does not show the new name";
        ASSERT_NO_FATAL_FAILURE(ChooseTypeMenu(person, main, page, u"果蔬汁", kDeleteType));
        // An empty category is not refused but asked about, so a message box comes here where the
        // two earlier deletions brought a balloon.
        HWND box = person.WaitMessageBox(u"您确认删除当前选中的货品类别吗？");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitFor([&] { return !HasNode(person, page, u"果蔬汁"); })) << "果蔬汁 stayed";
        // This scenario touches no product, so the mark shows that category changes set it too.
        EXPECT_EQ(g_pMainDlg->m_bProductsChanged, 1);
    });
}

} // namespace
} // namespace oxa::scenario

namespace oxa::scenario {
namespace {

using namespace products;
using bills::CentreOf;
using bills::Shown;
using bills::Utf8;

// Registered as a unit on its own and given to no product, which is what allows its deletion.
const CString kLooseUnit = u"测删单位";

// The row of the unit drop-down that shows unit (-1 when none). GUI thread.
int UnitRow(CProdUnitDlg* drop, const CString& unit)
{
    // List rows count from 0, unlike the product grid's, so -1 and not 0 means not found.
    for (int i = 0; i < drop->m_list.GetItemCount(); ++i)
        if (drop->m_list.GetItemText(i, 0) == unit)
            return i;
    return -1;
}

// A click on the delete button of the unit's row.
void ClickDeleteButton(Driver& person, CProdUnitDlg* drop, const CString& unit)
{
    // The row and its button rectangle are read in one call on the GUI thread, so both belong to
    // the same state of the list. The check on row waits until after the call, because an ASSERT
    // inside the inner lambda would leave only that lambda.
    int row = -1;
    CRect button;
    person.OnGui([&] {
        row = UnitRow(drop, unit);
        CRect bounds;
        if (row >= 0 && drop->m_list.GetItemRect(row, &bounds, LVIR_BOUNDS))
            button = CProdUnitDlg::DeleteButtonRect(bounds);
    });
    ASSERT_GE(row, 0) << Utf8(unit) << " is not in the drop-down";
    person.Click(drop->m_list.GetSafeHwnd(), CentreOf(button));
}

// Deletes two units from the drop-down, one named by products and one that is not, and checks each
// result in the list and at the service. It ends in the bill screen, where a product's units must
// still be on offer.
TEST(ProductListScenario, AUnitIsDeletedFromTheDropDownOnlyWhenNoProductNamesItAndBillUnitsStillWork)
{
    ScenarioHarness harness;
    harness.PrepareStore([](const auto& request) {
        Json::Value add;
        add["cmd"] = "punit.i";
        add["name"] = Utf8(kLooseUnit);
        add["pinyin"] = "CSDW";
        ASSERT_EQ(request(add)["rst"].asInt(), 1);
    });
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CProdListDlg* page = OpenFromBaseData(person);
        ASSERT_NE(page, nullptr);
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_NEW_PRODUCT));
        ASSERT_TRUE(person.WaitFor([&] { return person.IsVisible(person.Item(page->GetSafeHwnd(), P::IDC_NAME)); }));
        person.Click(person.Item(page->GetSafeHwnd(), P::IDC_UNIT_DROP));
        // Waits for the unit itself and not only for the window, since the list may be filled
        // after it is shown.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(page->m_pUnitDropDown) && UnitRow(page->m_pUnitDropDown, kLooseUnit) >= 0;
        })) << "the drop-down does not list " << Utf8(kLooseUnit);
        CProdUnitDlg* drop = page->m_pUnitDropDown;

        // 瓶 is named by products: refused, and it stays.
        ASSERT_NO_FATAL_FAILURE(ClickDeleteButton(person, drop, u"瓶"));
        HWND box = person.WaitMessageBox(u"该计量单位已经使用过，不允许删除！");
        ASSERT_NE(box, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(box);
        EXPECT_TRUE(person.WaitGone(box));
        bool kept = false;
        // The pointer is compared first: if the page has dropped or replaced the drop-down, the
        // old one is not read.
        person.OnGui([&] { kept = page->m_pUnitDropDown == drop && UnitRow(drop, u"瓶") >= 0; });
        EXPECT_TRUE(kept) << "瓶 left the drop-down";

        // The unit nothing names goes, row and all.
        if (!Shown(page->m_pUnitDropDown)) {
            // The drop-down may have closed when the message box took over. It is opened again and
            // the pointer fetched anew, as the page may have made another window.
            person.Click(person.Item(page->GetSafeHwnd(), P::IDC_UNIT_DROP));
            ASSERT_TRUE(person.WaitFor([&] { return Shown(page->m_pUnitDropDown); }));
            drop = page->m_pUnitDropDown;
        }
        ASSERT_NO_FATAL_FAILURE(ClickDeleteButton(person, drop, kLooseUnit));
        // A drop-down that is gone also ends this wait, so it does not prove the deletion; the
        // service is asked next for that.
        EXPECT_TRUE(person.WaitFor([&] {
            return page->m_pUnitDropDown == nullptr || UnitRow(page->m_pUnitDropDown, kLooseUnit) < 0;
        })) << Utf8(kLooseUnit) << " is still listed";
        // Both start at -1, which is neither of the expected answers: 1 for a unit the service has
        // and 0 for one it has not.
        int keptUsed = -1, gone = -1;
        person.OnGui([&] {
            keptUsed = CMVGetJsonData().UnitExists(u"瓶");
            gone = CMVGetJsonData().UnitExists(kLooseUnit);
        });
        EXPECT_EQ(keptUsed, 1) << "the service lost 瓶";
        EXPECT_EQ(gone, 0) << "the service still has " << Utf8(kLooseUnit);

        // The bill line's unit cell still offers the product's two units: 可乐's, whose id has three digits.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单"); });
        CBillEditDlg* entry = bills::WaitEntryPage(person);
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND lines = entry->ItemGrid();
        // The letters are the initials of 可乐, ke le; the name check that follows makes sure the
        // right product was taken.
        ASSERT_NO_FATAL_FAILURE(bills::PickProduct(person, entry, lines, 1, QStringLiteral("kl")));
        EXPECT_EQ(CellText(person, lines, bills::E::kColName, 1), CString(u"可乐 330ml"));
        ASSERT_NO_FATAL_FAILURE(bills::PickUnit(person, entry, lines, 1, 1, u"箱"));
    });
}

} // namespace
} // namespace oxa::scenario
