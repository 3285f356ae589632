// The order road on the demo store: a customer's order taken with a deposit,
// shipped in two sales bills from the order list until it is finished, then
// reopened for viewing and printed; a closed order taken up again and changed;
// the list previewed and exported, and lines brought into an order from a text file.
#include "FileDialogSteps.h"
#include "OrderSteps.h"
#include "PrintDialogs.h"
#include "ReportSteps.h"
#include "ScenarioHarness.h"

#include "framework/Utils.h"
#include "maintenance/DataImprotDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/QtText.h>
#include <platform/kits/Note.h>
#include <platform/kits/WorkbookReader.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace oxa::scenario {
namespace {

using namespace bills;
using namespace orders;
namespace kit = platform::kits::print;

// Grid cells are compared with these texts by equality, so they must match the demo store
// character for character, down to the blank before the size.
const CString kShop = u"张记便利店";
const CString kWater = u"矿泉水 550ml", kTea = u"绿茶 500ml", kBiscuit = u"苏打饼干 400g";

// A window's text, read on the GUI thread.
CString TextOf(HWND hwnd)
{
    // GetWindowTextLengthW leaves out the closing null while GetWindowTextW counts it in the
    // buffer size, so one more unit is reserved. A window without text still gets a valid buffer
    // of one unit.
    std::u16string text(static_cast<size_t>(::GetWindowTextLengthW(hwnd)) + 1, u'\0');
    ::GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    // Built from c_str, the result ends at the first null, so a text that became shorter between
    // the two calls brings no trailing nulls along.
    return CString(text.c_str());
}

// Counts the ids by their closing semicolons: "7;8;9;" gives 3 and an empty list gives 0. A list
// without the semicolon after its last id would count one too few.
int Count(const std::string& ids) { return static_cast<int>(std::count(ids.begin(), ids.end(), ';')); }

// The lines grid of the list shows the names and the numbers of a column, row by row.
bool LinesRead(HWND lines, const std::vector<CString>& names, long col, const std::vector<double>& numbers)
{
    // Grid rows start at 1 and the vectors at 0. The numbers run parallel to the names and must be
    // at least as many. Rows beyond the last name are not looked at, so an additional row does not
    // make this false.
    for (size_t i = 0; i < names.size(); ++i) {
        const long row = static_cast<long>(i) + 1;
        // The name is compared exactly, the number within 1e-6, which lets the rounding of a
        // parsed decimal pass but no real difference in quantity.
        if (CUtils::GetCellText(lines, list::kName, row) != names[i] ||
            std::abs(Number(CUtils::GetCellText(lines, col, row)) - numbers[i]) > 1e-6)
            return false;
    }
    return true;
}

// Serves the failure messages: GoogleTest evaluates what is streamed into an assertion only when
// it fails, so the text shows the grid as it stands after the wait ran out.
std::string DescribeLines(Driver& person, HWND lines, long col)
{
    // Four rows are read although the scenario's order has three lines, so a surplus row shows up
    // in the message too.
    std::string text;
    for (long row = 1; row <= 4; ++row)
        text += Utf8(CellText(person, lines, list::kName, row)) + "=" + Utf8(CellText(person, lines, col, row)) + "; ";
    return text;
}

// The sales bill page that 生成销售单 opened, showing the order's lines to ship.
CBillEditDlg* WaitSaleFromOrder(Driver& person, const CString& orderCode, const std::vector<CString>& names,
                                const std::vector<double>& quantities)
{
    // The predicate asks for the page anew on each poll and leaves it here, because 生成销售单 may
    // still be bringing it up when the wait begins.
    CBillEditDlg* sale = nullptr;
    const bool shown = person.WaitFor([&] {
        sale = EntryPage();
        if (!Shown(sale) || sale->m_strBillCode.Left(3) != u"XSD")
            return false;
        // The grid must hold just the expected lines: each one is compared, and the row after the
        // last must be empty. For {12, 1} row 3 has to be blank, so an order line without a
        // quantity to ship must not come over into the bill.
        HWND grid = sale->ItemGrid();
        for (size_t i = 0; i < names.size(); ++i) {
            const long row = static_cast<long>(i) + 1;
            if (CUtils::GetCellText(grid, E::kColName, row) != names[i] ||
                std::abs(Number(CUtils::GetCellText(grid, E::kColQty, row)) - quantities[i]) > 1e-6)
                return false;
        }
        // The order's number is the last the page writes.
        return CUtils::GetCellText(grid, E::kColName, static_cast<long>(names.size()) + 1).IsEmpty() &&
               TextOf(::GetDlgItem(sale->GetSafeHwnd(), E::IDC_ORDER_CODE)).Find(orderCode) >= 0;
    });
    // A non-fatal check with an explicit null return, because GoogleTest's fatal assertions can
    // only be used in functions returning void. The callers stop on the null themselves.
    EXPECT_TRUE(shown) << "the sales bill did not show the lines to ship under " << Utf8(orderCode) << "; "
                       << person.DescribeWindows();
    if (!shown)
        return nullptr;
    return sale;
}

// A row button of the orders grid pressed on the order's row.
void PressRowButton(Driver& person, HWND grid, const CString& code, long col)
{
    // The predicate stores the row it finds here, and 0 means not found, so after the assertion
    // the row is valid for the click. A fatal failure leaves only this function, which is why
    // callers wrap it in ASSERT_NO_FATAL_FAILURE.
    long row = 0;
    ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfCode(grid, code)) > 0; })) << "the list lost " << Utf8(code);
    person.Click(grid, CellCentre(person, grid, col, row));
}

// Follows one order of 24 bottles, 2 cases and 5 packs through two shipments, 12/1/0 and then
// 12/1/5, and compares the screens with the store after each step. The steps build on each other:
// the refused deletion needs the first bill, the refused closing and the view-only reopening need
// the second.
TEST(OrderRoadScenario, TakeShipTwiceAndFinish)
{
    ScenarioHarness harness;
    const std::string pdf = harness.Folder() + "/order-road-order.pdf";
    // This setting belongs to the print kit and not to the harness, so it outlives the steps and
    // is set once more after the run.
    kit::SetPdfOutputPath(FromQString(QString::fromStdString(pdf)));
    QtDialogs dialogs(QStringLiteral("order-road-preview"));
    harness.Run([&](Driver& person) {
        // Both are captured by reference: the preview callback is registered while the entry page
        // does not exist yet, hence its null check. It takes the number from the page during the
        // preview, since afterwards the page goes on to a new order.
        CString previewCode;
        COrderBillEditDlg* entry = nullptr;
        person.OnGui([&] {
            dialogs.Attach(&person);
            dialogs.OnPreview([&] { previewCode = entry != nullptr ? entry->m_strBillCode : CString(); });
        });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Opening values read before anything is entered. All later checks of stock, cash and
        // balance are differences from these, so they do not depend on the amounts the demo store
        // starts with.
        const double shop0 = Balance(person, kShop), cash0 = Cash(person), water0 = Stock(person, kWater),
                     tea0 = Stock(person, kTea), biscuit0 = Stock(person, kBiscuit);

        // ---- the order: 24 bottles of water, two cases of green tea, five packs of biscuits, 50 down ----
        entry = OpenOrderTile(person);
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND grid = entry->LineGrid();
        // A fatal assertion inside a step helper returns only from that helper. The wrapper ends
        // the scenario here as well, instead of letting it go on with a half-filled order.
        ASSERT_NO_FATAL_FAILURE(PickCustomer(person, entry, QStringLiteral("张"), kShop));
        // The products are searched by the pinyin initials of their names: kqs for 矿泉水, lc for 绿茶,
        // sdbg for 苏打饼干. The names are checked after all three are entered.
        ASSERT_NO_FATAL_FAILURE(PickOrderProduct(person, entry, 1, QStringLiteral("kqs")));
        ASSERT_NO_FATAL_FAILURE(TypeOrderQuantity(person, entry, 1, QStringLiteral("24")));
        ASSERT_NO_FATAL_FAILURE(PickOrderProduct(person, entry, 2, QStringLiteral("lc")));
        ASSERT_NO_FATAL_FAILURE(PickOrderUnit(person, entry, 2, 1, u"箱"));
        ASSERT_NO_FATAL_FAILURE(TypeOrderQuantity(person, entry, 2, QStringLiteral("2")));
        ASSERT_NO_FATAL_FAILURE(PickOrderProduct(person, entry, 3, QStringLiteral("sdbg")));
        ASSERT_NO_FATAL_FAILURE(TypeOrderQuantity(person, entry, 3, QStringLiteral("5")));
        EXPECT_EQ(CellText(person, grid, ordercol::kName, 1), kWater);
        EXPECT_EQ(CellText(person, grid, ordercol::kName, 2), kTea);
        EXPECT_EQ(CellText(person, grid, ordercol::kName, 3), kBiscuit);
        // The expected total is added up from the amounts the grid shows, so the check holds
        // whatever prices the demo store has.
        double lines = 0;
        for (long row = 1; row <= 3; ++row)
            lines += Number(CellText(person, grid, ordercol::kAmount, row));
        EXPECT_NEAR(Number(CellText(person, entry->TotalGrid(), ordercol::kAmount, 1)), lines, 0.005)
            << "合计 is not the sum of the lines";
        EXPECT_NEAR(Number(CellText(person, grid, ordercol::kRatio, 2)), 15, 1e-6) << "a case is fifteen bottles";
        // The account is not picked by hand: entering the deposit has to bring up 现金 by itself.
        // The cash check after storing relies on it.
        Retype(person, person.Item(entry->GetSafeHwnd(), O::IDC_DEPOSIT), QStringLiteral("50"));
        EXPECT_TRUE(person.WaitFor([&] { return ItemText(person, entry, O::IDC_ACCOUNT) == u"现金"; }))
            << "结算账户 reads " << Utf8(ItemText(person, entry, O::IDC_ACCOUNT));
        person.Shot(main, QStringLiteral("order-road-entry"));

        // 预览 stores it, shows it with the stored number, and a new order follows.
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_PREVIEW));
        ASSERT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview; " << person.DescribeWindows();
        ASSERT_TRUE(WaitNewOrder(person, entry, previewCode)) << "no new order after the preview of " << Utf8(previewCode);
        // The later steps find the order by this number in the list and in the store, so a wrong
        // or empty one ends the scenario here.
        ASSERT_EQ(previewCode.Left(4), u"XSDD") << "the preview showed " << Utf8(previewCode);
        const StoredOrder placed = ReadStoredOrder(person, previewCode);
        ASSERT_GT(placed.id, 0) << "the store has no order " << Utf8(previewCode);
        EXPECT_EQ(Count(placed.itemIds), 3);
        // State 0 is an order in execution; the same field reads 1 once everything has been
        // shipped.
        EXPECT_EQ(placed.state, 0);
        EXPECT_NEAR(placed.deposit, 50, 0.005);
        // The 50 is booked on both sides: cash rises by 50 and the customer's balance falls by 50,
        // before any goods have moved.
        EXPECT_NEAR(Cash(person), cash0 + 50, 0.005) << "the deposit went into 现金";
        EXPECT_NEAR(Balance(person, kShop), shop0 - 50, 0.005) << "the deposit lowers what the customer owes";

        // ---- 查看全部订单: the order in execution, nothing shipped yet ----
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_ALL_ORDERS));
        COrderBillListDlg* list = WaitOrderList(person);
        ASSERT_NE(list, nullptr) << person.DescribeWindows();
        HWND orders = ListItem(person, list, list::kGrid);
        HWND items = ListItem(person, list, list::kLines);
        // The row is looked up by the order's number again before later clicks, since the order's
        // place may change when the list is filled anew.
        long row = 0;
        ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfCode(orders, previewCode)) > 0; }))
            << "the list does not hold " << Utf8(previewCode);
        EXPECT_EQ(CellText(person, orders, list::kState, row), u"执行中");
        EXPECT_EQ(CellText(person, orders, list::kCustomer, row), kShop);
        // Selecting the order fills the lines grid below. The click goes to the customer column
        // because other columns of the row hold the buttons for changing, closing and deleting.
        person.Click(orders, CellCentre(person, orders, list::kCustomer, row));
        // The quantities stand in each line's own unit: the tea reads 2 cases here, not 30
        // bottles.
        EXPECT_TRUE(person.WaitFor([&] { return LinesRead(items, {kWater, kTea, kBiscuit}, list::kUnshipped, {24, 2, 5}); }))
            << "未发货数量: " << DescribeLines(person, items, list::kUnshipped);
        person.Shot(main, QStringLiteral("order-road-list"));

        // 本次发货 12 bottles and one case; 生成销售单 opens 销售单 with the two lines under the order's number.
        person.Click(items, CellCentre(person, items, list::kShipNow, 1));
        ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, items, list::kShipNow, 1, QStringLiteral("12")));
        person.Click(items, CellCentre(person, items, list::kShipNow, 2));
        ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, items, list::kShipNow, 2, QStringLiteral("1")));
        EXPECT_TRUE(person.WaitFor([&] { return Number(CUtils::GetCellText(items, list::kShipNow, 1)) == 12; }))
            << "本次发货 of line 1 reads " << Utf8(CellText(person, items, list::kShipNow, 1));
        person.Click(ListItem(person, list, list::kMakeSale));
        // The biscuits got no quantity in 本次发货, so the bill must show two lines, and row 3 has to
        // be empty.
        CBillEditDlg* sale = WaitSaleFromOrder(person, previewCode, {kWater, kTea}, {12, 1});
        ASSERT_NE(sale, nullptr);
        EXPECT_EQ(CellText(person, sale->ItemGrid(), E::kColUnit, 2), u"箱");
        person.Shot(main, QStringLiteral("order-road-sale"));
        // Kept before the save, because the store lookup and the execution view further down
        // search for the bill by this number.
        const CString saleCode = sale->m_strBillCode;
        ASSERT_NO_FATAL_FAILURE(StoreWith(person, sale, E::IDC_SAVE_NEW));
        EXPECT_NEAR(Stock(person, kWater), water0 - 12, 1e-6);
        // Stock is kept in bottles while the bill says 1 箱, so the tea falls by 1 x 15.
        EXPECT_NEAR(Stock(person, kTea), tea0 - 15, 1e-6) << "one case is fifteen bottles";
        EXPECT_EQ(SaleOrderIdOf(person, saleCode), placed.id) << "the bill does not carry the order";

        // Back on the order's tab: shipped 12 and 1.
        ASSERT_TRUE(ClickTab(person, u"销售订单")) << person.DescribeWindows();
        // The tab must bring back the very same list object. The window handles taken from it
        // earlier, orders and items, are used again below and belong to that object.
        ASSERT_EQ(WaitOrderList(person), list);
        // Shipped and unshipped must add up to the order on each line: 12 + 12 = 24, 1 + 1 = 2, 0
        // + 5 = 5.
        EXPECT_TRUE(person.WaitFor([&] { return LinesRead(items, {kWater, kTea, kBiscuit}, list::kShipped, {12, 1, 0}); }))
            << "发货数量: " << DescribeLines(person, items, list::kShipped);
        EXPECT_TRUE(person.WaitFor([&] { return LinesRead(items, {kWater, kTea, kBiscuit}, list::kUnshipped, {12, 1, 5}); }))
            << "未发货数量: " << DescribeLines(person, items, list::kUnshipped);
        person.Shot(main, QStringLiteral("order-road-shipped"));

        // 查看订单执行 lists the bill; a double click on it opens it in 销售单.
        ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfCode(orders, previewCode)) > 0; }));
        person.Click(orders, CellCentre(person, orders, list::kCustomer, row));
        person.Click(ListItem(person, list, list::kExecution));
        HWND view = person.WaitWindow(u"订单执行情况");
        ASSERT_NE(view, nullptr) << person.DescribeWindows();
        HWND bills = person.Item(view, execution::kGrid);
        EXPECT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(bills, execution::kCode, 2) == saleCode; }))
            << "the view lists " << Utf8(CellText(person, bills, execution::kCode, 2));
        person.Shot(main, QStringLiteral("order-road-execution"), {view});
        person.DoubleClick(bills, CellCentre(person, bills, execution::kCode, 2));
        EXPECT_TRUE(person.WaitFor([&] {
            CBillEditDlg* shown = EntryPage();
            return Shown(shown) && shown->m_strBillCode == saleCode;
        })) << "the bill was not opened; " << person.DescribeWindows();
        EXPECT_TRUE(person.WaitGone(view)) << "the view stayed open";

        // 删除 is refused while a bill delivers the order.
        ASSERT_TRUE(ClickTab(person, u"销售订单"));
        ASSERT_EQ(WaitOrderList(person), list);
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, orders, previewCode, list::kDelete));
        EXPECT_TRUE(person.WaitFor([] { return ShownTip().Find(u"该单据已经关联生成销售单，不能删除！") >= 0; }))
            << "the tip reads " << Utf8(ShownTip());
        // The tip alone does not prove that nothing happened, so the line ids in the store are
        // compared with those from the first save.
        EXPECT_EQ(ReadStoredOrder(person, previewCode).itemIds, placed.itemIds) << "the order was touched";

        // 全部发货 fills what is left; its bill finishes the order.
        person.Click(ListItem(person, list, list::kShipAll));
        // The button fills in the remainder, not the ordered quantity: 24 - 12 = 12, 2 - 1 = 1, 5
        // - 0 = 5.
        EXPECT_TRUE(person.WaitFor([&] { return LinesRead(items, {kWater, kTea, kBiscuit}, list::kShipNow, {12, 1, 5}); }))
            << "本次发货: " << DescribeLines(person, items, list::kShipNow);
        person.Click(ListItem(person, list, list::kMakeSale));
        sale = WaitSaleFromOrder(person, previewCode, {kWater, kTea, kBiscuit}, {12, 1, 5});
        ASSERT_NE(sale, nullptr);
        ASSERT_NO_FATAL_FAILURE(StoreWith(person, sale, E::IDC_SAVE_NEW));
        // Measured against the opening stock, so both bills count together: 12 + 12 bottles of
        // water, 15 + 15 of tea, and the 5 packs from the second bill alone.
        EXPECT_NEAR(Stock(person, kWater), water0 - 24, 1e-6);
        EXPECT_NEAR(Stock(person, kTea), tea0 - 30, 1e-6);
        EXPECT_NEAR(Stock(person, kBiscuit), biscuit0 - 5, 1e-6);
        ASSERT_TRUE(ClickTab(person, u"销售订单"));
        ASSERT_EQ(WaitOrderList(person), list);
        // Row and state are read in the same poll. While the list is being refilled the order may
        // be absent, and the test for a row above 0 then just keeps the wait going.
        EXPECT_TRUE(person.WaitFor([&] {
            const long at = RowOfCode(orders, previewCode);
            return at > 0 && CUtils::GetCellText(orders, list::kState, at) == u"已完成";
        })) << "the order does not read 已完成";
        EXPECT_EQ(ReadStoredOrder(person, previewCode).state, 1);

        // 关闭 is refused on a finished order.
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, orders, previewCode, list::kClose));
        HWND refusal = person.WaitMessageBox(u"订单已完成，不能关闭！");
        ASSERT_NE(refusal, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(refusal);
        EXPECT_TRUE(person.WaitGone(refusal));
        // Read again after the message is answered, to show that the refused closing left the
        // stored state alone.
        EXPECT_EQ(ReadStoredOrder(person, previewCode).state, 1);

        // Reopened by a double click: view-only; 打印 prints it to PDF and stores nothing.
        ASSERT_TRUE(person.WaitFor([&] { return (row = RowOfCode(orders, previewCode)) > 0; }));
        person.DoubleClick(orders, CellCentre(person, orders, list::kCustomer, row));
        CString idText;
        // The page keeps the order's id as text, so the stored number is formatted the same way
        // for the comparison.
        idText.Format(u"%d", placed.id);
        // The page is the one the order was entered on. Besides id and number the wait wants the
        // name in row 3, so that the checks below do not meet a grid that is still filling.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(entry) && entry->m_strOrderId == idText && entry->m_strBillCode == previewCode &&
                   CUtils::GetCellText(grid, ordercol::kName, 3) == kBiscuit;
        })) << "the order was not reopened; " << person.DescribeWindows();
        EXPECT_TRUE(person.WaitFor([&] { return ::GetFocus() == ::GetDlgItem(entry->GetSafeHwnd(), O::IDC_PARTNER); }))
            << "the loaded order's caret never came";
        HWND notice = person.Item(entry->GetSafeHwnd(), O::IDC_VIEW_STATE);
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowVisible(notice) != FALSE; }));
        EXPECT_EQ(person.Text(notice), u"订单已完成，只能以查看状态打开");
        EXPECT_FALSE(::IsWindowEnabled(person.Item(entry->GetSafeHwnd(), O::IDC_PARTNER)));
        EXPECT_FALSE(::IsWindowEnabled(person.Item(entry->GetSafeHwnd(), O::IDC_SAVE_NEW)));
        // The order page shows the sum of both deliveries, 12 + 12.
        EXPECT_NEAR(Number(CellText(person, grid, ordercol::kShipped, 1)), 24, 1e-6);
        person.Shot(main, QStringLiteral("order-road-finished"));
        // Taken right before printing as the reference for the checks after it: storing the order
        // again would show in the line ids or in reviseAt.
        const StoredOrder finished = ReadStoredOrder(person, previewCode);
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_PRINT));
        // A file that is not there yet has size 0, so this waits both for the file to appear and
        // for its first bytes.
        ASSERT_TRUE(person.WaitFor([&] { return QFile(QString::fromStdString(pdf)).size() > 0; }))
            << "no PDF at " << pdf << "; " << person.DescribeWindows();
        // The dash makes pdftotext write to standard output, so the text comes back without a
        // second file.
        const QString text = RunTool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        for (const CString& expected : {previewCode, kWater, kTea, kBiscuit})
            EXPECT_TRUE(text.contains(ToQString(expected))) << Utf8(expected) << " is not in the PDF";
        // QFile::copy does not overwrite, so the copy left by an earlier run has to go first.
        QFile::remove(QStringLiteral(SHOTS_DIR "/order-road-order.pdf"));
        QFile::copy(QString::fromStdString(pdf), QStringLiteral(SHOTS_DIR "/order-road-order.pdf"));
        const StoredOrder after = ReadStoredOrder(person, previewCode);
        EXPECT_EQ(after.itemIds, finished.itemIds) << "the print stored the order again";
        EXPECT_EQ(after.reviseAt, finished.reviseAt);
        // Unlike the preview of the newly entered order, which was followed by an empty one,
        // printing a reopened order must leave it on the page.
        EXPECT_EQ(entry->m_strOrderId, idText) << "the printed order left the screen";
    });
    // Runs after a failed step too: a fatal assertion inside the lambda returns only from the
    // lambda, so the path is not left set for the tests that follow.
    kit::SetPdfOutputPath(CString());
}

// Takes a closed order from the demo store back into execution, raises its first quantity by one,
// and then saves it again without a change. The first save must alter the stored line ids; the
// second must leave ids and reviseAt as they are, which is how the two are told apart.
TEST(OrderRoadScenario, ReopenChangeAndUnchangedSave)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        OpenReport(u"销售订单查询");
        COrderBillListDlg* list = WaitOrderList(person);
        ASSERT_NE(list, nullptr) << person.DescribeWindows();
        HWND orders = ListItem(person, list, list::kGrid);

        // This month's orders first.
        ASSERT_TRUE(person.WaitFor([&] { return !CUtils::GetCellText(orders, list::kCode, 1).IsEmpty(); }))
            << "the list shows no order";
        // The closed demo order is last month's: the start date a year back (its year part, Down), then 查询.
        HWND from = ListItem(person, list, list::kFrom);
        const RECT field = person.Rect(from);
        // An x of 10 keeps the click at the left end of the field, where the year stands, at half
        // its height. On another part the Down key would step the month or the day, and last
        // month's order might stay outside the period.
        person.Click(from, QPoint(10, (field.bottom - field.top) / 2));
        // The key is meant for the picker, so the click must have given it the focus first.
        ASSERT_TRUE(person.WaitFor([&] { return ::GetFocus() == from; })) << "the click left the focus elsewhere";
        KeyInDatePicker(from, Qt::Key_Down);
        // The period box leaving its preset shows that the list noticed the new date, before the
        // query is started with it.
        EXPECT_TRUE(person.WaitFor([&] { return ItemText(person, list, list::kPeriodBox) == u"自定义"; }))
            << "the period reads " << Utf8(ItemText(person, list, list::kPeriodBox));
        person.Click(ListItem(person, list, list::kQuery));
        // The loop does not stop at a match, so with several closed orders the lowest one in the
        // list is taken: closed orders in rows 3 and 5 give the one in row 5.
        CString code;
        ASSERT_TRUE(person.WaitFor([&] {
            for (long row = 1; row <= SSGetMaxRows(orders); ++row)
                if (CUtils::GetCellText(orders, list::kState, row) == u"已关闭")
                    code = CUtils::GetCellText(orders, list::kCode, row);
            return !code.IsEmpty();
        })) << "the list shows no closed order";

        // 启用: asked, then in execution again.
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, orders, code, list::kClose));
        // The same button column closes or reopens depending on the order's state, so on this
        // closed order it asks whether to take it up again.
        HWND question = person.WaitMessageBox(u"是否要启用订单？");
        ASSERT_NE(question, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(question);
        EXPECT_TRUE(person.WaitFor([&] {
            const long at = RowOfCode(orders, code);
            return at > 0 && CUtils::GetCellText(orders, list::kState, at) == u"执行中";
        })) << "the order was not taken up again";
        // Read after the order is in execution again, so any difference found later comes from the
        // change of quantity and not from the reopening.
        const StoredOrder before = ReadStoredOrder(person, code);
        EXPECT_EQ(before.state, 0);

        // 修改: one more of its first line, stored with "sorder.u".
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, orders, code, list::kChange));
        // No order page has been opened in this run yet, so the wait below looks it up on each
        // poll and then checks id, number and first line.
        COrderBillEditDlg* entry = nullptr;
        CString idText;
        idText.Format(u"%d", before.id);
        ASSERT_TRUE(person.WaitFor([&] {
            entry = OrderEntry();
            return Shown(entry) && entry->m_strOrderId == idText && entry->m_strBillCode == code &&
                   !CUtils::GetCellText(entry->LineGrid(), ordercol::kName, 1).IsEmpty();
        })) << "the order was not opened for change; " << person.DescribeWindows();
        // A loaded order puts the caret into 客户名称 a moment later, which a person sees before clicking on.
        EXPECT_TRUE(person.WaitFor([&] { return ::GetFocus() == ::GetDlgItem(entry->GetSafeHwnd(), O::IDC_PARTNER); }));
        // For a loaded order the clear button reads 取消, and the notice for view-only orders stays
        // hidden because this order is in execution.
        EXPECT_EQ(ItemText(person, entry, O::IDC_CLEAR), u"取消(&C)");
        EXPECT_FALSE(person.IsVisible(person.Item(entry->GetSafeHwnd(), O::IDC_VIEW_STATE)));
        HWND grid = entry->LineGrid();
        // The starting quantity comes from the grid, so the test is not tied to the demo order's
        // figure. The text typed is also what the store must hold later: 10 becomes "11".
        const double qty = Number(CellText(person, grid, ordercol::kQty, 1));
        const QString more = QString::number(qty + 1);
        person.Click(grid, CellCentre(person, grid, ordercol::kQty, 1));
        ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, ordercol::kQty, 1, more));
        ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
        // The save must not start before the grid itself holds the new number, so the cell is
        // waited for after Return has ended the typing.
        ASSERT_TRUE(person.WaitFor([&] { return Number(CUtils::GetCellText(grid, ordercol::kQty, 1)) == qty + 1; }));
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_SAVE_NEW));
        ASSERT_TRUE(WaitNewOrder(person, entry, code)) << "no new order after the save; " << person.DescribeWindows();
        const StoredOrder changed = ReadStoredOrder(person, code);
        // A stored change gives the order new line ids. The unchanged save further down relies on
        // this when it takes equal ids as proof that nothing was sent.
        EXPECT_NE(changed.itemIds, before.itemIds) << "the change was not stored";
        EXPECT_EQ(changed.quantities.substr(0, changed.quantities.find(';')), more.toStdString());
        // New ids but the same number of them: the change neither dropped nor doubled a line.
        EXPECT_EQ(Count(changed.itemIds), Count(before.itemIds));

        // Opened again and saved unchanged: nothing is sent, a new order follows.
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_ALL_ORDERS));
        ASSERT_EQ(WaitOrderList(person), list);
        ASSERT_NO_FATAL_FAILURE(PressRowButton(person, orders, code, list::kChange));
        // Waiting for the raised quantity shows that the page loaded the stored change. The page
        // and grid from the first opening are used again.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(entry) && entry->m_strOrderId == idText &&
                   Number(CUtils::GetCellText(grid, ordercol::kQty, 1)) == qty + 1;
        })) << "the order was not opened again";
        EXPECT_TRUE(person.WaitFor([&] { return ::GetFocus() == ::GetDlgItem(entry->GetSafeHwnd(), O::IDC_PARTNER); }));
        // Read before the save, because afterwards the page carries the number of the new order.
        const CString reopenedCode = entry->m_strBillCode;
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_SAVE_NEW));
        EXPECT_TRUE(WaitNewOrder(person, entry, code)) << "no new order after the unchanged save; "
                                                       << person.DescribeWindows();
        const StoredOrder untouched = ReadStoredOrder(person, code);
        EXPECT_EQ(untouched.itemIds, changed.itemIds) << "an unchanged order was sent again";
        EXPECT_EQ(untouched.reviseAt, changed.reviseAt);
        EXPECT_EQ(reopenedCode, code);
    });
}

// The name the file dialog proposes, as it came up.
QString ProposedName(Driver& person, const QString& title)
{
    // Stays empty when the wait runs out, since its result is not checked here. The caller
    // compares the name and has a fallback for an empty one.
    QString name;
    person.WaitFor([&] {
        // Only a visible dialog with the given title counts, so other windows are passed over.
        // fileNameEdit is the object name Qt gives the name field in its own widget-based file
        // dialog.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* files = qobject_cast<QFileDialog*>(window); files && files->isVisible() &&
                                                                    files->windowTitle() == title)
                if (auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name = edit->text();
        return !name.isEmpty();
    });
    return name;
}

// A text file of order lines as a shop writes one: UTF-16 with its mark, the template's header line,
// a line with a code and one without.
bool WriteLinesFile(const QString& path)
{
    // The second data line has no code and begins with the name, so it has three fields where the
    // first has four. The import has to cope with both forms.
    const QString text = QStringLiteral("货品代码,品名规格(必填),数量,单价\r\n"
                                        "6901001,矿泉水 550ml,3,2.5\r\n"
                                        "苏打饼干 400g,2,9.9\r\n");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // FF FE marks little-endian UTF-16. The length is given so that exactly these two bytes are
    // taken.
    QByteArray bytes("\xFF\xFE", 2);
    // utf16() delivers the units in the machine's byte order, which agrees with the mark on a
    // little-endian machine. Each unit takes two bytes, hence the doubled size.
    bytes.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // write returns the number of bytes taken or -1, so a partial write counts as failure too. The
    // file is closed when the QFile goes out of scope.
    return file.write(bytes) == bytes.size();
}

// Uses one demo order to check the list's preview and its export, then builds a new order from a
// text file and stores it. The demo order's number serves twice: to pick its rows out of the
// workbook and to tell the stored order from it.
TEST(OrderRoadScenario, ListOutputAndImport)
{
    ScenarioHarness harness;
    const QString folder = QString::fromStdString(harness.Folder());
    const QString linesFile = folder + QStringLiteral("/订单明细.txt");
    ASSERT_TRUE(WriteLinesFile(linesFile));
    QtDialogs dialogs(QStringLiteral("order-road-list-preview"));
    OpenedFiles opened;
    harness.Run([&](Driver& person) {
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        OpenReport(u"销售订单查询");
        COrderBillListDlg* list = WaitOrderList(person);
        ASSERT_NE(list, nullptr) << person.DescribeWindows();
        HWND orders = ListItem(person, list, list::kGrid);
        // This month's demo order of 张记便利店.
        CString code;
        // The number is accepted only when row 1 also belongs to the expected customer, because
        // the export check further down counts on that order's lines.
        ASSERT_TRUE(person.WaitFor([&] {
            code = CUtils::GetCellText(orders, list::kCode, 1);
            return !code.IsEmpty() && CUtils::GetCellText(orders, list::kCustomer, 1) == kShop;
        })) << "the list shows no order; " << person.DescribeWindows();

        // 预览 of the list.
        person.Click(ListItem(person, list, list::kPreview));
        EXPECT_TRUE(person.WaitFor([&] { return dialogs.PreviewPages() > 0; })) << "no preview of the list";

        // 导出 under the name it proposes; read back: the order's lines under its number.
        person.Click(ListItem(person, list, list::kExport));
        const QString title = QStringLiteral("请选择文件保存位置");
        const QString proposed = ProposedName(person, title);
        const QDate today = QDate::currentDate();
        // The proposed name carries the list's untouched period, from the first of the current
        // month to today. On the 15th of a month it runs from the 1st to the 15th.
        const QString span = QStringLiteral("从%1至%2").arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
                                                        today.toString(Qt::ISODate));
        EXPECT_EQ(proposed, QStringLiteral("销售订单明细__") + span + QStringLiteral(".xlsx"));
        // The check of the name is not fatal, so if no name was read the export still goes on
        // under a plain one and its content is tested.
        const QString exported = folder + QStringLiteral("/") +
                                 (proposed.isEmpty() ? QStringLiteral("销售订单明细.xlsx") : proposed);
        ASSERT_TRUE(ChooseInFileDialog(person, title, exported));
        ASSERT_TRUE(person.WaitFor([&] { return opened.Holds(exported); }))
            << "the export was not opened: " << opened.Paths().join(u',').toStdString();
        platform::kits::WorkbookSheet sheet;
        CString reason;
        ASSERT_TRUE(platform::kits::ReadWorkbook(FromQString(exported), sheet, reason)) << Utf8(reason);
        EXPECT_EQ(sheet.Text(1, 1), u"单据日期");
        EXPECT_EQ(sheet.Text(1, 2), u"单据编号");
        EXPECT_EQ(sheet.Text(1, 3), u"客户名称");
        // Columns count from 1, so 0 stands for a heading that was not found. The heading is
        // searched for in the first 12 columns, so its place among them may change without
        // breaking the test.
        int nameCol = 0;
        for (int col = 1; col <= 12; ++col)
            if (sheet.Text(1, col) == u"品名规格")
                nameCol = col;
        ASSERT_GT(nameCol, 0) << "no 品名规格 column";
        std::vector<std::u16string> names;
        // Row 1 holds the headings and column 2 the order's number, so the lines of other orders
        // in the period are passed over. What remains must be the two products in this order.
        for (int r = 2; r <= sheet.LastRow(); ++r)
            if (sheet.Text(r, 2) == std::u16string(code.GetString()))
                names.push_back(sheet.Text(r, nameCol));
        EXPECT_EQ(names, (std::vector<std::u16string>{kWater.GetString(), kBiscuit.GetString()}));

        // 返回: a new order; its lines from the text file through 导入.
        person.Click(ListItem(person, list, list::kBack));
        COrderBillEditDlg* entry = nullptr;
        ASSERT_TRUE(person.WaitFor([&] { return Shown(entry = OrderEntry()); })) << person.DescribeWindows();
        ASSERT_TRUE(WaitNewOrder(person, entry, CString()));
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_IMPORT));
        HWND dialog = person.WaitWindow(u"销售资料导入");
        ASSERT_NE(dialog, nullptr) << person.DescribeWindows();
        person.Click(person.Item(dialog, CDataImprotDlg::IDC_TXT));
        person.Click(person.Item(dialog, CDataImprotDlg::IDC_BROWSE));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件"), linesFile));
        ASSERT_TRUE(person.WaitFor([&] {
            // The dialog may show the path with backslashes while Qt writes slashes, so both are
            // brought to one form. The import is started only once the path has arrived.
            return ToQString(person.Text(person.Item(dialog, CDataImprotDlg::IDC_PATH))).replace(u'\\', u'/') == linesFile;
        }));
        person.Click(person.Item(dialog, CDataImprotDlg::IDC_IMPORT));
        EXPECT_TRUE(person.WaitGone(dialog));
        HWND grid = entry->LineGrid();
        // The lines are entered one after the other, each as a person would; the last one's amount ends it.
        ASSERT_TRUE(person.WaitFor([&] {
            // Water in row 1 shows that the header line was not entered as a product, biscuits in
            // row 2 that a line without a code is found by its name. The empty row 3 shows that
            // nothing was entered beyond the two lines.
            return CUtils::GetCellText(grid, ordercol::kName, 1) == kWater &&
                   CUtils::GetCellText(grid, ordercol::kName, 2) == kBiscuit &&
                   CUtils::GetCellText(grid, ordercol::kName, 3).IsEmpty() &&
                   Number(CUtils::GetCellText(grid, ordercol::kQty, 1)) == 3 &&
                   Number(CUtils::GetCellText(grid, ordercol::kQty, 2)) == 2 &&
                   Number(CUtils::GetCellText(grid, ordercol::kAmount, 2)) > 0;
        })) << "the grid shows " << Utf8(CellText(person, grid, ordercol::kName, 1)) << " x "
            << Utf8(CellText(person, grid, ordercol::kQty, 1)) << " / " << Utf8(CellText(person, grid, ordercol::kName, 2))
            << " x " << Utf8(CellText(person, grid, ordercol::kQty, 2));
        // The file has no column for the unit, so 瓶 must have come with the product.
        EXPECT_EQ(CellText(person, grid, ordercol::kUnit, 1), u"瓶");
        // The price is read from the grid, so this tests the multiplication and not where the
        // price came from. With the file's prices the amounts would be 3 x 2.5 = 7.5 and 2 x 9.9 =
        // 19.8.
        for (long row = 1; row <= 2; ++row)
            EXPECT_NEAR(Number(CellText(person, grid, ordercol::kAmount, row)),
                        Number(CellText(person, grid, ordercol::kQty, row)) *
                            Number(CellText(person, grid, ordercol::kPrice, row)),
                        0.005);

        // Stored for the customer with its two lines.
        ASSERT_NO_FATAL_FAILURE(PickCustomer(person, entry, QStringLiteral("张"), kShop));
        // The number on the page before the save. The save counts as done when the page shows
        // another number and its first line is empty, which together mean a new order.
        const CString typed = entry->m_strBillCode;
        person.Click(person.Item(entry->GetSafeHwnd(), O::IDC_SAVE_NEW));
        ASSERT_TRUE(person.WaitFor([&] {
            return entry->m_strBillCode != typed && CUtils::GetCellText(grid, ordercol::kName, 1).IsEmpty();
        })) << "the imported order was not stored; " << person.DescribeWindows();
        const CString stored = NewestOrderCode(person);
        // If nothing had been stored, the newest order could still be the demo one; this check and
        // the count of two lines are meant to tell them apart.
        EXPECT_NE(stored, code);
        EXPECT_EQ(Count(ReadStoredOrder(person, stored).itemIds), 2);
    });
}

} // namespace
} // namespace oxa::scenario
