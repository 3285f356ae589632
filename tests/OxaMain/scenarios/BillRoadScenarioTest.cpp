// The main road on the demo store as scripts/run makes it: a sale to a named
// customer with a line in the product's larger unit, paid in part, previewed,
// stored, reopened from the list and printed to PDF; a purchase from a supplier
// in the larger unit; a sales return. After each the store's stock and balances
// have moved by what the bill says.
#include "BillSteps.h"
#include "PrintDialogs.h"
#include "ScenarioHarness.h"

#include "billlists/BillListDlg.h"
#include "client/MVGetJsonData.h"
#include "client/JsonAccess.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "shell/MVMainDlg.h"

#include <platform/GuiThread.h>
#include <platform/QtText.h>
#include <platform/kits/Note.h>

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

namespace oxa::scenario {
namespace {

using namespace bills;
namespace kit = platform::kits::print;

// The line's price typed where Enter left the active cell after the quantity.
void TypePrice(Driver& person, HWND grid, long row, const QString& price)
{
    // The condition reads the grid through ActiveCellOf, the form for the GUI thread, while the
    // message is built only on a failure. The cast gives the pair the same two long members as the
    // one returned.
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(E::kColPrice), row); }))
        << "Enter did not move to the price of row " << row;
    // A fatal failure inside a helper returns from that helper alone, so each call is wrapped to
    // stop the caller too; without it the script would go on typing into the wrong cell.
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, E::kColPrice, row, price));
    // Unlike TypeQuantity, this does not read the value back. A price that was not taken shows up
    // later, in the supplier's balance after the bill is stored.
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
}

// The three bills share one store and run in this order. Each part reads the figures just before
// its own bill and compares differences, so the demo store's opening amounts do not matter, but a
// figure read too early would include another bill's movement.
TEST(BillRoadScenario, SaleReopenedAndPrintedPurchaseAndReturnMoveStockAndBalances)
{
    ScenarioHarness harness;
    const std::string pdf = harness.Folder() + "/bill-road-sale.pdf";
    // Set before the run, because the wait after 打印 polls this same path for the file.
    kit::SetPdfOutputPath(FromQString(QString::fromStdString(pdf)));
    QtDialogs dialogs(QStringLiteral("bill-road-preview"));
    harness.Run([&](Driver& person) {
        // The driver exists only inside the run, so the dialogs, made outside it, are given the
        // driver here, before any window can ask for them.
        person.OnGui([&] { dialogs.Attach(&person); });
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);

        // ---- a sale to 张记便利店: two bottles, a case of green tea, three packs of biscuits ----
        const CString shop = u"张记便利店";
        // These five figures are the base for the checks after storing: the stocks should fall by
        // 2, 15 and 3, the cash should rise by 20 and the shop's balance by the unpaid rest.
        const double water0 = Stock(person, u"矿泉水 550ml"), tea0 = Stock(person, u"绿茶 500ml"),
                     biscuit0 = Stock(person, u"苏打饼干 400g"), shop0 = Balance(person, shop), cash0 = Cash(person);
        CBillEditDlg* entry = OpenFromHomeTile(person, u"销售单");
        ASSERT_NE(entry, nullptr) << person.DescribeWindows();
        HWND dlg = entry->GetSafeHwnd();
        HWND grid = entry->ItemGrid();
        ASSERT_NO_FATAL_FAILURE(PickPartner(person, entry, QStringLiteral("张记"), shop));
        // The letters are the pinyin initials of the product: kqs for 矿泉水, lc for 绿茶 and sdbg for
        // 苏打饼干.
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, entry, grid, 1, QStringLiteral("kqs")));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(person, grid, 1, QStringLiteral("2")));
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, entry, grid, 2, QStringLiteral("lc")));
        // List rows count from 0, so unit row 1 is the second of the two units. The unit comes
        // before the quantity, because PickUnit ends with a click on the quantity cell, where
        // TypeQuantity expects to start.
        ASSERT_NO_FATAL_FAILURE(PickUnit(person, entry, grid, 2, 1, u"箱"));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(person, grid, 2, QStringLiteral("1")));
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, entry, grid, 3, QStringLiteral("sdbg")));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(person, grid, 3, QStringLiteral("3")));
        double due = 0;
        // The amount due is read from the page and not worked out from prices, so the test holds
        // no sale prices. It must exceed 20 for the payment below to be a part payment.
        person.OnGui([&] { due = Number(ItemText(person, entry, E::IDC_DUE)); });
        ASSERT_GT(due, 20);
        // Twenty paid now; the account follows as 现金.
        Retype(person, person.Item(dlg, E::IDC_PAID), QStringLiteral("20"));
        EXPECT_TRUE(person.WaitFor([&] { return ItemText(person, entry, E::IDC_ACCOUNT) == u"现金"; }))
            << "结算账户 " << Utf8(ItemText(person, entry, E::IDC_ACCOUNT));
        // Copied before storing, because StoreWith ends with another number on the same page, and
        // this one is needed to find the bill in the list and in the PDF.
        const CString saleCode = entry->m_strBillCode;
        person.Shot(main, QStringLiteral("bill-road-sale"));

        // 预览: stored, shown on its template, then a new bill.
        ASSERT_NO_FATAL_FAILURE(StoreWith(person, entry, E::IDC_PREVIEW));
        int pages = 0;
        person.OnGui([&] { pages = dialogs.PreviewPages(); });
        EXPECT_EQ(pages, 1) << "no preview of the stored bill";
        // Bottles are the base unit, so the quantity moves the stock one for one. Stocks are
        // compared to 1e-6, amounts of money to half of the second decimal.
        EXPECT_NEAR(Stock(person, u"矿泉水 550ml"), water0 - 2, 1e-6);
        EXPECT_NEAR(Stock(person, u"绿茶 500ml"), tea0 - 15, 1e-6) << "a case is fifteen bottles";
        EXPECT_NEAR(Stock(person, u"苏打饼干 400g"), biscuit0 - 3, 1e-6);
        // Only the unpaid part is owed: a due amount of 60, for example, would raise the balance
        // by 40 and the cash by 20.
        EXPECT_NEAR(Balance(person, shop), shop0 + due - 20, 0.005);
        EXPECT_NEAR(Cash(person), cash0 + 20, 0.005);

        // 销售单查询 lists it with its number and amounts; a double click opens it; 打印 to PDF.
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单查询"); });
        // The wait's condition fills these three, and the steps after it use what the last try
        // found.
        CBillListDlg* list = nullptr;
        HWND listGrid = nullptr;
        long found = 0;
        ASSERT_TRUE(person.WaitFor([&] {
            list = BillPage() != nullptr ? BillPage()->ListPage() : nullptr;
            if (!Shown(list))
                return false;
            listGrid = ::GetDlgItem(list->GetSafeHwnd(), CBillListDlg::IDC_GRID);
            // Data rows count from 1. Column 2 holds the bill number, and column 3, read below,
            // the partner.
            for (long row = 1; listGrid != nullptr && row <= SSGetMaxRows(listGrid); ++row)
                if (CUtils::GetCellText(listGrid, 2, row) == saleCode)
                    found = row;
            return found > 0;
        })) << "the list does not hold " << Utf8(saleCode);
        EXPECT_EQ(CellText(person, listGrid, 3, found), shop);
        person.Shot(main, QStringLiteral("bill-road-list"));
        person.DoubleClick(listGrid, CellCentre(person, listGrid, 3, found));
        // The query page has an entry page of its own.
        CBillEditDlg* reopened = nullptr;
        // The stored number must be on the page and the IDC_CLEAR button must read 取消(&C) before
        // 打印 is clicked, so the click meets the reopened bill and not a blank one.
        ASSERT_TRUE(person.WaitFor([&] {
            reopened = EntryPage();
            return Shown(reopened) && reopened->m_strBillCode == saleCode &&
                   ItemText(person, reopened, E::IDC_CLEAR) == u"取消(&C)";
        })) << "the bill was not reopened";
        person.Click(person.Item(reopened->GetSafeHwnd(), E::IDC_PRINT));
        // QFile gives size 0 for a file that does not exist, so one test covers both a missing and
        // a still empty PDF.
        ASSERT_TRUE(person.WaitFor([&] { return QFile(QString::fromStdString(pdf)).size() > 0; })) << "no PDF at " << pdf;
        // The dash makes pdftotext write the text to its standard output instead of a file beside
        // the PDF.
        const QString text = RunTool(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
        for (const QString& expected : {ToQString(saleCode), QStringLiteral("矿泉水"), QStringLiteral("绿茶"),
                                        QStringLiteral("苏打饼干")})
            EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " is not in the PDF";
        QFile::copy(QString::fromStdString(pdf), QStringLiteral(SHOTS_DIR "/bill-road-sale.pdf"));
        // If printing had stored the bill a second time, the stock would stand at water0 - 4.
        EXPECT_NEAR(Stock(person, u"矿泉水 550ml"), water0 - 2, 1e-6) << "an untouched bill is not stored again";

        // ---- a purchase from 华联食品批发部: two cases of green tea at 36 a case ----
        const CString supplier = u"华联食品批发部";
        // The tea is read again because the sale has already taken a case from it; tea0 would make
        // the check below wrong by 15.
        const double tea1 = Stock(person, u"绿茶 500ml"), supplier0 = Balance(person, supplier);
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"进货单"); });
        CBillEditDlg* buy = nullptr;
        // The page is opened by a posted call, so the first tries may still see the sale's page.
        // The JHD prefix of the bill number tells the purchase page from it.
        ASSERT_TRUE(person.WaitFor([&] {
            buy = EntryPage();
            return Shown(buy) && buy->m_strBillCode.Left(3) == u"JHD";
        })) << person.DescribeWindows();
        // This page did not come through WaitEntryPage, so the wait for its delayed focus is made
        // here, before anything is typed.
        WaitSettled(person, buy);
        HWND buyGrid = buy->ItemGrid();
        ASSERT_NO_FATAL_FAILURE(PickPartner(person, buy, QStringLiteral("华联"), supplier));
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, buy, buyGrid, 1, QStringLiteral("lc")));
        ASSERT_NO_FATAL_FAILURE(PickUnit(person, buy, buyGrid, 1, 1, u"箱"));
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(person, buyGrid, 1, QStringLiteral("2")));
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, buyGrid, 1, QStringLiteral("36")));
        person.Shot(main, QStringLiteral("bill-road-purchase"));
        ASSERT_NO_FATAL_FAILURE(StoreWith(person, buy, E::IDC_SAVE_NEW));
        // Two cases of fifteen bottles add 30. No payment is typed, so the whole 2 x 36 = 72 goes
        // to the supplier's balance, and the price per bottle becomes 36 / 15 = 2.4.
        EXPECT_NEAR(Stock(person, u"绿茶 500ml"), tea1 + 30, 1e-6);
        EXPECT_NEAR(Balance(person, supplier), supplier0 + 72, 0.005) << "owed to the supplier: two cases at 36";
        EXPECT_NEAR(StoreNumber(person, u"products", u"绿茶 500ml", "pur_prc"), 36.0 / 15, 0.005)
            << "the purchase price is the case's price over its fifteen bottles";

        // ---- a sales return of one bottle from 张记便利店 ----
        const double water1 = Stock(person, u"矿泉水 550ml"), shop1 = Balance(person, shop);
        platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"销售单"); });
        CBillEditDlg* back = nullptr;
        ASSERT_TRUE(person.WaitFor([&] {
            back = EntryPage();
            return Shown(back) && back->m_strBillCode.Left(3) == u"XSD";
        })) << person.DescribeWindows();
        // The sale's tab again, already settled.
        HWND backGrid = back->ItemGrid();
        // The kind is switched and confirmed before the partner and the line are entered, so that
        // both belong to a return.
        person.Click(person.Item(back->GetSafeHwnd(), E::IDC_KIND_RETURN));
        ASSERT_TRUE(person.WaitFor([&] { return back->m_strKind == u"2"; }));
        ASSERT_NO_FATAL_FAILURE(PickPartner(person, back, QStringLiteral("张记"), shop));
        ASSERT_NO_FATAL_FAILURE(PickProduct(person, back, backGrid, 1, QStringLiteral("kqs")));
        // A return is typed as a negative quantity, which makes the amount due negative as well:
        // at a price of 2, say, the refund is -2 and adding it lowers the shop's balance by 2,
        // while the stock rises by one.
        ASSERT_NO_FATAL_FAILURE(TypeQuantity(person, backGrid, 1, QStringLiteral("-1")));
        double refund = 0;
        person.OnGui([&] { refund = Number(ItemText(person, back, E::IDC_DUE)); });
        EXPECT_LT(refund, 0);
        person.Shot(main, QStringLiteral("bill-road-return"));
        ASSERT_NO_FATAL_FAILURE(StoreWith(person, back, E::IDC_SAVE_NEW));
        EXPECT_NEAR(Stock(person, u"矿泉水 550ml"), water1 + 1, 1e-6);
        EXPECT_NEAR(Balance(person, shop), shop1 + refund, 0.005);
    });
    kit::SetPdfOutputPath(CString());
}

} // namespace
} // namespace oxa::scenario
