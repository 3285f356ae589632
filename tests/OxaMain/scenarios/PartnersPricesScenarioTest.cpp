// The owner keeps the wholesale prices "客户报价" on the demo store: opens the
// screen from its home tile on the by-product page, gives one product prices
// for two partners, gives one partner prices for three products (one in 箱)
// and is refused a repeated row, narrows the list to a picked partner, changes
// and deletes a price from its row links and exports the list.
#include "BillSteps.h"
#include "FileDialogSteps.h"
#include "ProductListSteps.h"
#include "PythonScript.h"
#include "ScenarioHarness.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "partners/ComComPriceDlg.h"
#include "partners/CustPriceMainDlg.h"
#include "partners/CustomerPriceDlg.h"
#include "products/ProdComPriceDlg.h"
#include "products/ProdUnitDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/kits/Grid.h>

#include <QFile>

#include <gtest/gtest.h>

#include <mutex>

namespace oxa::scenario {
namespace {

using bills::CellCentre;
using bills::CentreOf;
using bills::KeyToFocus;
using bills::Retype;
using bills::Shown;
using bills::TypeIntoActiveCell;
using bills::Utf8;
using products::WaitBalloon;
using M = CCustPriceMainDlg;
using L = CCustomerPriceDlg;
using P = CProdComPriceDlg;
using E = CComComPriceDlg;

// Gives null both when the main window is missing and when the active tab is a page of another
// type, because the cast then fails. Callers poll it until the price screen comes to the front.
CCustPriceMainDlg* PriceScreen()
{
    return g_pMainDlg != nullptr ? dynamic_cast<CCustPriceMainDlg*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

// Declared ahead because OpenFromTile waits on this count, while the definition sits beside
// ListRow, which walks the same grid.
long ListedRows(CCustPriceMainDlg* screen);

// The screen from its tile in the base-data row of the home page.
CCustPriceMainDlg* OpenFromTile(Driver& person)
{
    if (!products::ClickBaseDataTile(person, u"客户报价"))
        return nullptr;
    // The base-data row opens its titles with page 0: the price list, read.
    CCustPriceMainDlg* screen = nullptr;
    // The screen is looked up afresh at each poll, since the click may take a while to bring its
    // tab forward. The order of the tests matters: m_pListPage is read after the null test, and
    // the rows are counted once the list page shows.
    const bool open = person.WaitFor([&] {
        screen = PriceScreen();
        return screen != nullptr && Shown(screen->m_pListPage) && ListedRows(screen) > 0;
    });
    // A function that returns a value can't use ASSERT, so the failure is recorded here and the
    // null result lets the caller's ASSERT_NE end the scenario.
    EXPECT_TRUE(open) << "the screen never showed its price list: " << person.DescribeWindows();
    return open ? screen : nullptr;
}

// The grid row of a price in the list, 0 when it is not listed. GUI thread.
long ListRow(CCustPriceMainDlg* screen, const CString& partner, const CString& product, const CString& unit)
{
    const HWND grid = screen->m_pListPage->Grid();
    // Grid rows count from 1, which leaves 0 free to mean "not listed". Partner, product and unit
    // must all agree, because one partner may hold prices for the same product in two units.
    for (long r = 1; r <= SSGetMaxRows(grid); ++r)
        if (CUtils::GetCellText(grid, L::COL_PARTNER, r) == partner &&
            CUtils::GetCellText(grid, L::COL_PRODUCT, r) == product &&
            CUtils::GetCellText(grid, L::COL_UNIT, r) == unit)
            return r;
    return 0;
}

// Counts the filled rows from the top down to the first blank partner cell, as the grid may have
// more rows than prices. With two prices listed, rows stops at 2 because row 3 is blank. The bound
// is tested first, so rows + 1 stays inside the grid.
long ListedRows(CCustPriceMainDlg* screen)
{
    const HWND grid = screen->m_pListPage->Grid();
    long rows = 0;
    while (rows < SSGetMaxRows(grid) && !CUtils::GetCellText(grid, L::COL_PARTNER, rows + 1).IsEmpty())
        ++rows;
    return rows;
}

// The live price of a partner, product and unit kind through the client; -1 when none.
double StoredPrice(Driver& person, const CString& partner, const CString& product, int utye)
{
    // Stays -1 if the query fails or no row matches. Callers compare with -1 to show that a price
    // was not written or has gone.
    double price = -1;
    // The closure fills price by reference and the value is returned right after, so this relies
    // on OnGui finishing the closure before it comes back. The return inside leaves the closure,
    // not StoredPrice.
    person.OnGui([&] {
        Json::Value reply;
        if (!CMVGetJsonData().QueryCustomerPricesFuzzy(partner, product, reply))
            return;
        // Cells are found by field name through the reply's own field list, so the check does not
        // depend on the order of the columns.
        const CString flds = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        for (const Json::Value& row : ReplyRows(reply)) {
            const auto cell = [&](const char16_t* name) {
                return RowCell(row, CMVGetJsonData::GetFieldIndex(flds, name));
            };
            // The query is a fuzzy one and may bring back similar names, so partner, product and
            // unit kind are compared exactly here. In these scenarios utye 2 goes with 可乐 in 箱 and
            // utye 1 with 矿泉水 in 瓶.
            if (JsonText(cell(u"company_name")) == partner && JsonText(cell(u"product_name")) == product &&
                JsonInt(cell(u"utye")) == utye)
                price = JsonReal(cell(u"prc"));
        }
    });
    return price;
}

// A partner typed into a grid's name cell and taken with Enter from the picker that drops under it.
void PickPartnerInCell(Driver& person, CProdComPriceDlg* page, HWND grid, long row, const QString& pinyin,
                       const CString& name)
{
    // The click makes the cell the active one; TypeIntoActiveCell types into whichever cell is
    // active.
    person.Click(grid, CellCentre(person, grid, P::COL_PARTNER, row));
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, P::COL_PARTNER, row, pinyin));
    // Enter takes whatever the picker has highlighted, so the keys wait until exactly one partner
    // is left. Sent earlier, they could take a partner from the list before it narrowed.
    ASSERT_TRUE(person.WaitFor([&] {
        CCompSelectDlg* picker = page->m_pPartnerPicker;
        return Shown(picker) && picker->m_list.GetItemCount() == 1 && picker->m_nCurRow == 0;
    })) << "the partner picker did not narrow to "
        << Utf8(name);
    // Down highlights the one partner listed, Enter takes it.
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Down));
    // Waits for the highlight before Enter is sent, so that Enter finds a selected partner to
    // take.
    ASSERT_TRUE(person.WaitFor([&] { return page->m_pPartnerPicker->m_list.GetSelectedCount() == 1; }))
        << "Down highlighted no partner";
    // Focus and selection are noted before Enter, because taking the partner can close the picker
    // and move the focus. The text serves the failure message below and decides nothing.
    std::string before;
    person.OnGui([&] {
        const HWND focus = ::GetFocus();
        before = "focus in editor " + std::to_string(focus != nullptr && ::GetParent(focus) == grid) + ", focus id " +
                 std::to_string(::GetDlgCtrlID(focus)) + ", selected " +
                 std::to_string(page->m_pPartnerPicker->m_list.GetSelectedCount());
    });
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    // The cell held the typed pinyin, so the full name shows that the pick replaced it, and the
    // filled id cell shows that a partner record stands behind the name.
    ASSERT_TRUE(person.WaitFor([&] {
        return CUtils::GetCellText(grid, P::COL_PARTNER, row) == name &&
               !CUtils::GetCellText(grid, P::COL_ID, row).IsEmpty();
    })) << "Enter took no partner into row "
        << row << " (" << before << "); the cell reads " << Utf8(CUtils::GetCellText(grid, P::COL_PARTNER, row))
        << ", id " << Utf8(CUtils::GetCellText(grid, P::COL_ID, row)) << ", picker " << Shown(page->m_pPartnerPicker);
}

// A product typed into 品名规格 of a row and taken with Enter from the picker.
void PickProductInCell(Driver& person, CComComPriceDlg* page, HWND grid, long row, const QString& pinyin)
{
    person.Click(grid, CellCentre(person, grid, E::COL_NAME, row));
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, E::COL_NAME, row, pinyin));
    // No Down is needed here, unlike for partners: the wait asks for a current row in the picker,
    // and Enter takes that one. The list need not narrow to a single product, so the pinyin passed
    // in has to bring the wanted product to the current row.
    ASSERT_TRUE(person.WaitFor([&] {
        return Shown(page->m_productPopup) && page->m_productPopup->ShownCount() >= 1 &&
               page->m_productPopup->m_nCurRow >= 0;
    })) << "the product picker never came for "
        << pinyin.toStdString();
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    // A filled id shows that some product was taken. Which one it was is proved later, when the
    // saved prices are looked up by product name.
    ASSERT_TRUE(person.WaitFor([&] { return !CUtils::GetCellText(grid, E::COL_ID, row).IsEmpty(); }))
        << "Enter took no product into row " << row;
}

// A price typed into the price cell of a row.
void TypePrice(Driver& person, HWND grid, long col, long row, const QString& price)
{
    person.Click(grid, CellCentre(person, grid, col, row));
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, col, row, price));
    // The cell is compared as a number, so a price typed as 58 also matches a cell that shows it
    // with decimals.
    ASSERT_TRUE(person.WaitFor([&] { return bills::Number(CUtils::GetCellText(grid, col, row)) == price.toDouble(); }))
        << "the price of row " << row << " reads " << Utf8(CUtils::GetCellText(grid, col, row));
}

// A name typed into a filter or partner box and taken with Down and Enter from its picker.
void PickInBox(Driver& person, HWND box, CCompSelectDlg*& picker, const QString& pinyin, const CString& name)
{
    Retype(person, box, pinyin);
    // picker is a reference to the page's own pointer, so each poll reads the member again and
    // sees a picker that is created after typing starts. A plain copy of the pointer would keep
    // its old value.
    ASSERT_TRUE(person.WaitFor([&] { return Shown(picker) && picker->m_list.GetItemCount() == 1; }))
        << "the partner picker did not narrow to " << Utf8(name);
    // Both keys go to the box, where the typing took place, and not to the picker's list: Down
    // highlights the one partner left, Enter takes it.
    person.Key(box, Qt::Key_Down);
    person.Key(box, Qt::Key_Return);
    // The box held pinyin until now, so the full name in it, together with the closed picker,
    // shows that the partner was taken and not just typed.
    ASSERT_TRUE(person.WaitFor([&] { return !Shown(picker) && person.Text(box) == name; }))
        << "no partner taken; the box reads " << Utf8(person.Text(box));
}

// The shop's price workbook: a price for a listed partner, one in a second unit.
bool MakePriceWorkbook(const QString& path)
{
    // The path travels as an argument and is read from sys.argv, so it needs no quoting inside the
    // script. The two data rows are the two records the import summary has to report further down.
    testpython::Run(QStringLiteral("import sys, openpyxl\n"
                                   "wb = openpyxl.Workbook()\n"
                                   "ws = wb.active\n"
                                   "ws.append(['往来单位名称','品名规格','单位','大客户批发价'])\n"
                                   "ws.append(['张记便利店','绿茶 500ml','瓶',3.1])\n"
                                   "ws.append(['刘记早餐店','可乐 330ml','箱',59])\n"
                                   "wb.save(sys.argv[1])\n"),
                    {path});
    // The file on disk is the sign of success: a script that stops early, for instance because
    // openpyxl is not installed, leaves none.
    return QFile::exists(path);
}

// The steps share one store and build on each other, so their order matters. The by-product entry
// replaces a demo price, which keeps the narrowed list at two rows; the filter on 张记便利店 then stays
// in force through the edit, the delete and the import.
TEST(PartnersScenario, WholesalePricesEnteredImportedExported)
{
    ScenarioHarness harness;
    const QString book = QString::fromStdString(harness.Folder()) + QStringLiteral("/大客户批发价.xlsx");
    ASSERT_TRUE(MakePriceWorkbook(book)) << "openpyxl did not make the workbook";
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        CCustPriceMainDlg* screen = OpenFromTile(person);
        ASSERT_NE(screen, nullptr);
        // Finds controls of the screen itself, such as its filters and buttons. Controls inside an
        // entry page are looked up through that page's own window handle instead.
        const auto item = [&](int id) { return person.Item(screen->GetSafeHwnd(), id); };
        // Later steps stand on these two demo prices: the one in 箱 is edited, the one in 瓶 is
        // replaced and then deleted.
        person.OnGui([&] {
            EXPECT_GT(ListRow(screen, u"张记便利店", u"可乐 330ml", u"箱"), 0) << "the demo's price in 箱";
            EXPECT_GT(ListRow(screen, u"张记便利店", u"矿泉水 550ml", u"瓶"), 0);
        });
        person.Click(item(M::IDC_ADD_BY_PRODUCT));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(screen->m_pProductEntryPage); }))
            << "按货品新增 did not open the by-product page";
        EXPECT_FALSE(::IsWindowEnabled(item(M::IDC_FIND))) << "the filters rest while an entry page shows";

        // ---- by product: 矿泉水 550ml for 张记便利店 and 华联食品批发部 ----
        CProdComPriceDlg* byProduct = screen->m_pProductEntryPage;
        HWND productBox = person.Item(byProduct->GetSafeHwnd(), P::IDC_PRODUCT);
        // The text joins the pinyin initials of 矿泉水 with the start of its size: kqs and 550.
        Retype(person, productBox, QStringLiteral("kqs550"));
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(byProduct->m_pProductPicker) && byProduct->m_pProductPicker->m_nCurRow >= 0;
        })) << "the product picker never dropped";
        person.Key(productBox, Qt::Key_Return);
        ASSERT_TRUE(person.WaitFor([&] { return !byProduct->m_strProductId.IsEmpty(); })) << "no product taken";
        // The info line confirms that the product taken is the intended one. It also gives its own
        // wholesale price of 1.50, which differs from both partner prices entered below.
        EXPECT_EQ(Utf8(person.Text(person.Item(byProduct->GetSafeHwnd(), P::IDC_INFO))),
                  "单位：瓶，零售价：2.00，批发价：1.50");
        const HWND productGrid = byProduct->Grid();
        ASSERT_NO_FATAL_FAILURE(
            PickPartnerInCell(person, byProduct, productGrid, 1, QStringLiteral("zjbld"), u"张记便利店"));
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, productGrid, P::COL_PRICE, 1, QStringLiteral("1.7")));
        ASSERT_NO_FATAL_FAILURE(
            PickPartnerInCell(person, byProduct, productGrid, 2, QStringLiteral("hlsppfb"), u"华联食品批发部"));
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, productGrid, P::COL_PRICE, 2, QStringLiteral("1.3")));
        person.Shot(main, QStringLiteral("partners-prices-by-product"));
        person.Click(person.Item(byProduct->GetSafeHwnd(), P::IDC_SAVE));
        // The wait looks for 华联食品批发部 because 张记便利店 already had a price for this product before the
        // save; its row would prove nothing.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(screen->m_pListPage) && ListRow(screen, u"华联食品批发部", u"矿泉水 550ml", u"瓶") > 0;
        })) << "the saved prices are not listed";
        // Read through the client and not from the grid, so it shows what was stored. 张记便利店 had a
        // demo price here, so 1.7 also proves that the new entry replaced it.
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"张记便利店", u"矿泉水 550ml", 1), 1.7);
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"华联食品批发部", u"矿泉水 550ml", 1), 1.3);

        // ---- by partner: 阳光小学小卖部 gets 可乐 330ml in 箱, 绿茶 500ml and 苏打饼干 400g ----
        person.Click(item(M::IDC_ADD_BY_PARTNER));
        // The page and its grid are kept for the rest of the run: 修改 in the list opens this same
        // page further down.
        CComComPriceDlg* byPartner = screen->m_pPartnerEntryPage;
        ASSERT_TRUE(person.WaitFor([&] { return Shown(byPartner); })) << "the by-partner page did not open";
        HWND partnerBox = person.Item(byPartner->GetSafeHwnd(), E::IDC_PARTNER);
        ASSERT_NO_FATAL_FAILURE(
            PickInBox(person, partnerBox, byPartner->m_partnerPopup, QStringLiteral("ygxx"), u"阳光小学小卖部"));
        const HWND entryGrid = byPartner->Grid();
        ASSERT_NO_FATAL_FAILURE(PickProductInCell(person, byPartner, entryGrid, 1, QStringLiteral("kl330")));
        // 可乐 in 箱 from the unit list.
        person.Click(entryGrid, CellCentre(person, entryGrid, E::COL_UNIT_MARK, 1));
        // Waits for both units to be in the list, so the search for 箱 below does not run over a
        // half-filled one.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(byPartner->m_unitPopup) && byPartner->m_unitPopup->m_nItemCount == 2;
        })) << "the unit list did not show 可乐's two units";
        // The unit name is looked for in the first two columns, so the match holds whichever of
        // them shows it. -1 survives when 箱 is missing and stops the run before a rectangle is
        // asked for row -1.
        int boxRow = -1;
        person.OnGui([&] {
            for (int i = 0; i < byPartner->m_unitPopup->m_list.GetItemCount(); ++i)
                if (byPartner->m_unitPopup->m_list.GetItemText(i, 1) == u"箱" ||
                    byPartner->m_unitPopup->m_list.GetItemText(i, 0) == u"箱")
                    boxRow = i;
        });
        ASSERT_GE(boxRow, 0) << "箱 is not offered";
        // LVM_GETITEMRECT reads from the left field which rectangle is wanted, then overwrites the
        // structure with the result. LVIR_BOUNDS asks for the whole row, in the client coordinates
        // of the list, which is why the double-click below goes to the list's own handle.
        RECT unitRect{};
        person.OnGui([&] {
            unitRect.left = LVIR_BOUNDS;
            ::SendMessageW(byPartner->m_unitPopup->m_list.GetSafeHwnd(), LVM_GETITEMRECT, boxRow,
                           reinterpret_cast<LPARAM>(&unitRect));
        });
        person.DoubleClick(byPartner->m_unitPopup->m_list.GetSafeHwnd(), CentreOf(unitRect));
        ASSERT_TRUE(person.WaitFor([&] { return CUtils::GetCellText(entryGrid, E::COL_UNIT, 1) == u"箱"; }))
            << "单位 reads " << Utf8(CUtils::GetCellText(entryGrid, E::COL_UNIT, 1));
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, entryGrid, E::COL_PRICE, 1, QStringLiteral("58")));
        // Rows 2 and 3 keep the unit the product comes with, which is why their prices are read
        // back with utye 1 and that of 可乐 with utye 2.
        ASSERT_NO_FATAL_FAILURE(PickProductInCell(person, byPartner, entryGrid, 2, QStringLiteral("lc500")));
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, entryGrid, E::COL_PRICE, 2, QStringLiteral("2.8")));
        ASSERT_NO_FATAL_FAILURE(PickProductInCell(person, byPartner, entryGrid, 3, QStringLiteral("sdbg")));
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, entryGrid, E::COL_PRICE, 3, QStringLiteral("8")));
        // 绿茶 once more in its 瓶: refused at the later row.
        ASSERT_NO_FATAL_FAILURE(PickProductInCell(person, byPartner, entryGrid, 4, QStringLiteral("lc500")));
        person.Shot(main, QStringLiteral("partners-prices-by-partner"));
        person.Click(person.Item(byPartner->GetSafeHwnd(), E::IDC_SAVE));
        std::string balloon;
        // Row 4 now repeats the product and unit of row 2. No price is typed into it, yet the
        // refusal expected is the one about the repeated product.
        EXPECT_TRUE(WaitBalloon(person, byPartner->m_tooltip, u"货品资料不能重复!", &balloon))
            << "balloon: " << balloon;
        // Row 2 was valid by itself with 2.8, so finding no price for 绿茶 shows that the refusal
        // stopped the whole save and not just the repeated row.
        EXPECT_EQ(StoredPrice(person, u"阳光小学小卖部", u"绿茶 500ml", 1), -1) << "nothing written";
        // The range runs from column 1 of row 4 to the last column of row 4. Emptying that row
        // removes the repetition, and the three good rows above it stay for the second save.
        person.OnGui([&] { SSClearDataRange(entryGrid, 1, 4, E::COL_COUNT, 4); });
        person.Click(person.Item(byPartner->GetSafeHwnd(), E::IDC_SAVE));
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(screen->m_pListPage) && ListRow(screen, u"阳光小学小卖部", u"可乐 330ml", u"箱") > 0;
        })) << "the partner's prices are not listed";
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"阳光小学小卖部", u"可乐 330ml", 2), 58);
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"阳光小学小卖部", u"绿茶 500ml", 1), 2.8);
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"阳光小学小卖部", u"苏打饼干 400g", 1), 8);
        person.Shot(main, QStringLiteral("partners-prices-list"));

        // ---- the list narrowed to a picked partner ----
        HWND filter = item(M::IDC_PARTNER);
        ASSERT_NO_FATAL_FAILURE(
            PickInBox(person, filter, screen->m_pPartnerPicker, QStringLiteral("zjbld"), u"张记便利店"));
        person.Click(item(M::IDC_FIND));
        // Until the list is read again it still shows other partners, so the loop returns false
        // and the wait goes on. A grid that is empty for a moment would pass the loop, which is
        // why the count must be 2 as well.
        ASSERT_TRUE(person.WaitFor([&] {
            const HWND grid = screen->m_pListPage->Grid();
            const long rows = ListedRows(screen);
            for (long r = 1; r <= rows; ++r)
                if (CUtils::GetCellText(grid, L::COL_PARTNER, r) != u"张记便利店")
                    return false;
            return rows == 2; // 可乐 in 箱, and 矿泉水 whose price the by-product entry replaced
        })) << "查找 listed "
            << ListedRows(screen) << " rows";

        // ---- 修改 from the row's link: 可乐 330ml in 箱 at 62 becomes 60 ----
        const HWND listGrid = screen->m_pListPage->Grid();
        long colaRow = 0;
        // The row is found by its content, as nothing here fixes the order of the list. The check
        // for 0 matters because 0 is no price row and must not be clicked.
        person.OnGui([&] { colaRow = ListRow(screen, u"张记便利店", u"可乐 330ml", u"箱"); });
        ASSERT_GT(colaRow, 0) << "the demo's price in 箱 is not listed";
        person.Click(listGrid, CellCentre(person, listGrid, L::COL_EDIT, colaRow));
        // This grid was last filled with 可乐 in 箱 at 58 for another partner, so product and unit
        // alone would not show that the clicked price has loaded. The 62 does, and typing before
        // it arrives could be overwritten by the load.
        ASSERT_TRUE(person.WaitFor([&] {
            return Shown(byPartner) && CUtils::GetCellText(entryGrid, E::COL_UNIT, 1) == u"箱" &&
                   bills::Number(CUtils::GetCellText(entryGrid, E::COL_PRICE, 1)) == 62;
        })) << "修改 did not open the price";
        ASSERT_NO_FATAL_FAILURE(TypePrice(person, entryGrid, E::COL_PRICE, 1, QStringLiteral("60")));
        person.Click(person.Item(byPartner->GetSafeHwnd(), E::IDC_SAVE));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(screen->m_pListPage); })) << "the list did not come back";
        // The store is asked directly: the list page showing again does not by itself prove that
        // its rows already carry the new price.
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"张记便利店", u"可乐 330ml", 2), 60);

        // ---- 删除 from the row's link, confirmed ----
        long waterRow = 0;
        // Looked up after the edit has been saved, since a list that is read again may place its
        // rows differently.
        person.OnGui([&] { waterRow = ListRow(screen, u"张记便利店", u"矿泉水 550ml", u"瓶"); });
        ASSERT_GT(waterRow, 0);
        person.Click(listGrid, CellCentre(person, listGrid, L::COL_DELETE, waterRow));
        HWND box = person.WaitMessageBox(u"您确认删除当前选中的客户价格资料吗？");
        ASSERT_NE(box, nullptr) << "no question before the delete: " << person.DescribeWindows();
        person.AnswerMessageBox(box);
        // ListRow gives 0 once the row has left the list; the store is then asked separately, so a
        // row that vanished from the grid alone would not pass.
        ASSERT_TRUE(person.WaitFor([&] { return ListRow(screen, u"张记便利店", u"矿泉水 550ml", u"瓶") == 0; }))
            << "the deleted price is still listed";
        EXPECT_EQ(StoredPrice(person, u"张记便利店", u"矿泉水 550ml", 1), -1);

        // ---- 导入: the workbook's prices; the list is read again with its filter ----
        person.Click(item(M::IDC_IMPORT));
        HWND dialog = person.WaitWindow(u"大客户批发价");
        ASSERT_NE(dialog, nullptr) << person.DescribeWindows();
        person.Click(person.Item(dialog, 1192));
        ASSERT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件"), book));
        // The box may show the path with backslashes while book is built with forward slashes, so
        // the separators are made alike before comparing.
        auto chosen = [&] {
            return QString::fromStdU16String(std::u16string(person.Text(person.Item(dialog, 1671)).GetString()))
                .replace(u'\\', u'/');
        };
        ASSERT_TRUE(person.WaitFor([&] { return chosen() == book; })) << chosen().toStdString();
        person.Click(person.Item(dialog, 1667));
        // Two added and none updated: neither price existed before. The narrowed list above showed
        // 张记便利店 with 可乐 and 矿泉水 but no 绿茶, so an update here would mean that an earlier step left
        // something behind.
        HWND summary = person.WaitMessageBox(u"您共处理2条记录,其中：2条增加，0条更新！");
        ASSERT_NE(summary, nullptr) << person.DescribeWindows();
        person.AnswerMessageBox(summary);
        // The filter still holds 张记便利店, so of the two imported prices this is the one that can
        // appear in the list. The price of 刘记早餐店 is filtered out and is checked in the store
        // instead.
        ASSERT_TRUE(person.WaitFor([&] { return ListRow(screen, u"张记便利店", u"绿茶 500ml", u"瓶") > 0; }))
            << "the imported price is not listed";
        EXPECT_DOUBLE_EQ(StoredPrice(person, u"刘记早餐店", u"可乐 330ml", 2), 59);

        // ---- 导出: the listed prices into a workbook ----
        std::mutex mutex;
        // Filled by the hook when the program opens a file and polled by the wait below; the two
        // may run on different threads, hence the lock around both.
        QStringList opened;
        platform::SetShellOpenHook([&](const CString& path) {
            std::lock_guard<std::mutex> lock(mutex);
            opened.push_back(QString::fromStdU16String(std::u16string(path.GetString())));
            return true;
        });
        // In the test's own folder: a name in the shared temp folder may be left by an earlier run.
        const QString file = QString::fromStdString(harness.Folder()) + QStringLiteral("/客户价格导出.xls");
        person.Click(item(M::IDC_EXPORT));
        // From here until the hook is removed the checks are EXPECT, not ASSERT: a fatal one would
        // return at once and leave the hook holding references to mutex and opened after both are
        // gone.
        EXPECT_TRUE(ChooseInFileDialog(person, QStringLiteral("请选择文件保存位置"), file));
        EXPECT_TRUE(person.WaitFor([&] {
            std::lock_guard<std::mutex> lock(mutex);
            return !opened.isEmpty();
        })) << "the workbook was never opened; windows: " << person.DescribeWindows();
        // Removed while mutex and opened still exist, because the hook refers to both. With the
        // hook gone nothing adds to opened any more, so the next line reads it without the lock.
        platform::SetShellOpenHook({});
        // front() must not be called on an empty list, so a workbook that was never opened gives
        // an empty path and the check below reports it.
        const QString written = opened.isEmpty() ? QString() : opened.front();
        // Either path counts: the one the program opened or the one typed into the dialog.
        EXPECT_TRUE(QFile::exists(written) || QFile::exists(file))
            << "asked for " << file.toStdString() << ", opened " << written.toStdString();
    });
}

// The main menu's 客户报价 (command 1045) opens the screen on its by-product page;
// 取消 shows the list without reading it, 查找 reads it.
TEST(PartnersScenario, WholesalePricesFromTheMenuOpenOnTheByProductPage)
{
    ScenarioHarness harness;
    harness.Run([&](Driver& person) {
        HWND main = person.SignIn();
        ASSERT_NE(main, nullptr);
        // Posted and not sent, so the closure returns at once and the screen opens from the
        // message loop, while the wait below polls for it.
        person.OnGui([] { g_pMainDlg->PostMessage(WM_COMMAND, MAKEWPARAM(1045, BN_CLICKED), 0); });
        CCustPriceMainDlg* screen = nullptr;
        // The page asked for differs from the one in OpenFromTile: the tile leads to the list,
        // this command to the by-product entry. PriceScreen is null until the tab is active, so
        // that is tested first.
        ASSERT_TRUE(person.WaitFor([&] {
            screen = PriceScreen();
            return screen != nullptr && Shown(screen->m_pProductEntryPage);
        })) << "the menu did not open the by-product page: "
            << person.DescribeWindows();
        const auto item = [&](int id) { return person.Item(screen->GetSafeHwnd(), id); };
        person.Click(person.Item(screen->m_pProductEntryPage->GetSafeHwnd(), P::IDC_CANCEL_BTN));
        ASSERT_TRUE(person.WaitFor([&] { return Shown(screen->m_pListPage); })) << "取消 did not show the list";
        // The store does hold prices, as the 查找 below shows, so a count of 0 means that 取消 did not
        // read them.
        person.OnGui([&] { EXPECT_EQ(ListedRows(screen), 0) << "the list is shown as it was: never read"; });
        // The filters rest while an entry page shows and may wake a little after the list appears.
        // Without this wait the click on 查找 could land on a disabled button.
        EXPECT_TRUE(person.WaitFor([&] { return ::IsWindowEnabled(item(M::IDC_FIND)) != FALSE; }));
        person.Click(item(M::IDC_FIND));
        // These are the demo store's own two prices, the pair the first scenario checks at its
        // start. The count holds as long as this run starts from the demo data, without prices
        // left by other scenarios.
        EXPECT_TRUE(person.WaitFor([&] { return ListedRows(screen) == 2; })) << "查找 listed " << ListedRows(screen);
    });
}

} // namespace
} // namespace oxa::scenario
