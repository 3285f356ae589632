// The steps of a person at the sale order page.
#include "OrderSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "orders/OrderBillMainDlg.h"
#include "products/ProdUnitDlg.h"
#include "shell/MVMainDlg.h"

// The window core's own map from a widget to its window (internal header).
#include "HostAccess.h"

#include <platform/GuiThread.h>
#include <platform/kits/PPToolTip.h>
#include <platform/ui/ListView.h>

#include <QApplication>
#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace oxa::scenario::orders {

using namespace bills;

namespace {

// The order page in the active tab, or null.
COrderBillMainDlg* OrderPage()
{
    // The null test runs before MainWindow() is used. The cast gives null for an active page of
    // another class and also when no page is active.
    return g_pMainDlg != nullptr ? dynamic_cast<COrderBillMainDlg*>(MainWindow()->m_tabCtrl.GetActivePage()) : nullptr;
}

} // namespace

// The page is looked up anew on each call, so a caller that polls follows a change of tab instead
// of holding an old pointer.
COrderBillEditDlg* OrderEntry() { return OrderPage() != nullptr ? OrderPage()->EntryScreen() : nullptr; }
COrderBillListDlg* OrderList() { return OrderPage() != nullptr ? OrderPage()->ListScreen() : nullptr; }

bool WaitNewOrder(Driver& person, COrderBillEditDlg* entry, const CString& previousCode)
{
    const HWND customer = person.Item(entry->GetSafeHwnd(), O::IDC_PARTNER);
    return person.WaitFor([&] {
        // previousCode keeps the screen from passing while it still shows the order just saved; an
        // empty one lets through whatever code starts with XSDD. An id that is empty or "0" marks
        // an order not stored yet. The enabled save button and the caret in the customer edit show
        // that the screen is ready for typing.
        return Shown(entry) && entry->m_strBillCode.Left(4) == u"XSDD" && entry->m_strBillCode != previousCode &&
               (entry->m_strOrderId.IsEmpty() || entry->m_strOrderId == u"0") &&
               CUtils::GetCellText(entry->LineGrid(), ordercol::kName, 1).IsEmpty() &&
               ::IsWindowEnabled(::GetDlgItem(entry->GetSafeHwnd(), O::IDC_SAVE_NEW)) && ::GetFocus() == customer;
    });
}

COrderBillEditDlg* OpenOrderTile(Driver& person)
{
    if (!ClickHomeTile(person, u"销售订单"))
        return nullptr;
    COrderBillEditDlg* entry = nullptr;
    // The assignment inside the condition refreshes entry on each poll, since the page may appear
    // only after some of them. On a timeout entry can still point at a hidden screen, so null is
    // returned explicitly.
    if (!person.WaitFor([&] { return Shown(entry = OrderEntry()); }))
        return nullptr;
    // ASSERT_ macros cannot be used in a function that returns a value. A new order that does not
    // settle therefore marks the test failed, yet the caller still gets the screen.
    EXPECT_TRUE(WaitNewOrder(person, entry, CString()))
        << "the page shows " << Utf8(entry->m_strBillCode) << " and the caret is not in 客户名称";
    return entry;
}

COrderBillListDlg* WaitOrderList(Driver& person)
{
    COrderBillListDlg* list = nullptr;
    // The result of the wait decides, not the pointer: after a timeout list may hold a screen that
    // exists but is not shown.
    return person.WaitFor([&] { return Shown(list = OrderList()); }) ? list : nullptr;
}

HWND ListItem(Driver& person, COrderBillListDlg* list, int id) { return person.Item(list->GetSafeHwnd(), id); }

void PickCustomer(Driver& person, COrderBillEditDlg* entry, const QString& part, const CString& fullName)
{
    // The picker goes in as a function, so the member is read when it is asked for rather than
    // before the typing starts.
    PickPartnerIn(person, person.Item(entry->GetSafeHwnd(), O::IDC_PARTNER),
                  [entry] { return entry->m_pPartnerPicker; }, part, fullName);
}

// A failed ASSERT_ leaves only this function. A scenario that must stop there has to wrap the call
// in ASSERT_NO_FATAL_FAILURE, as is done below for the nested steps.
void PickOrderProduct(Driver& person, COrderBillEditDlg* entry, long row, const QString& pinyin)
{
    HWND grid = entry->LineGrid();
    person.Click(grid, CellCentre(person, grid, ordercol::kName, row));
    // Typing goes to the active cell, so the click must have taken effect first. The cast to long
    // makes both pairs the same type.
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(ordercol::kName), row); }))
        << "the click did not make 品名规格 of row " << row << " active";
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, ordercol::kName, row, pinyin));
    // Enter takes the highlighted row, so it waits until the picker has one; rows count from 0 and
    // a negative value means none.
    ASSERT_TRUE(person.WaitFor([&] { return Shown(entry->m_pProductPicker) && entry->m_pProductPicker->m_nCurRow >= 0; }))
        << "the product picker never came with a highlighted product for " << pinyin.toStdString();
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    // The name cell already holds the typed pinyin, so only the product id shows that a product
    // was really taken.
    ASSERT_TRUE(person.WaitFor([&] { return !CUtils::GetCellText(grid, ordercol::kProductId, row).IsEmpty(); }))
        << "Enter took no product into row " << row << "; 品名规格 reads "
        << Utf8(CellText(person, grid, ordercol::kName, row));
}

void TypeOrderQuantity(Driver& person, COrderBillEditDlg* entry, long row, const QString& qty)
{
    HWND grid = entry->LineGrid();
    // There is no click here: the step before must leave the cursor in the quantity cell, as
    // PickOrderUnit does.
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(ordercol::kQty), row); }))
        << "the cursor did not reach 数量 of row " << row << "; active column " << ActiveCell(person, grid).first;
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, ordercol::kQty, row, qty));
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    // The quantities are compared as numbers, so a typed 3 matches a cell that reads 3.00. The
    // move to the price column shows that Enter was handled.
    ASSERT_TRUE(person.WaitFor([&] {
        return Number(CUtils::GetCellText(grid, ordercol::kQty, row)) == qty.toDouble() &&
               ActiveCellOf(grid).first == ordercol::kPrice;
    })) << "数量 of row " << row << " reads " << Utf8(CellText(person, grid, ordercol::kQty, row))
        << "; active column " << ActiveCell(person, grid).first;
}

void PickOrderUnit(Driver& person, COrderBillEditDlg* entry, long row, int unitRow, const CString& unit)
{
    HWND grid = entry->LineGrid();
    person.Click(grid, CellCentre(person, grid, ordercol::kUnitPick, row));
    // The product must have exactly two units, otherwise this wait runs out.
    ASSERT_TRUE(person.WaitFor([&] { return Shown(entry->m_pUnitPicker) && entry->m_pUnitPicker->m_nItemCount == 2; }))
        << "the unit drop-down did not show the product's two units";
    HWND units = entry->m_pUnitPicker->m_list.GetSafeHwnd();
    RECT rect{};
    person.OnGui([&] {
        // LVM_GETITEMRECT reads from rect.left which part of the item is wanted, then overwrites
        // the whole rectangle, so this must be set before the message. unitRow counts from 0.
        rect.left = LVIR_BOUNDS;
        ::SendMessageW(units, LVM_GETITEMRECT, unitRow, reinterpret_cast<LPARAM>(&rect));
    });
    person.DoubleClick(units, CentreOf(rect));
    // Taking a unit also moves the cursor to the quantity, so TypeOrderQuantity can follow
    // directly.
    ASSERT_TRUE(person.WaitFor([&] {
        return CUtils::GetCellText(grid, ordercol::kUnit, row) == unit &&
               ActiveCellOf(grid) == std::make_pair(long(ordercol::kQty), row);
    })) << "单位 reads " << Utf8(CellText(person, grid, ordercol::kUnit, row)) << ", active column "
        << ActiveCell(person, grid).first;
    EXPECT_TRUE(person.WaitFor([&] { return !Shown(entry->m_pUnitPicker); })) << "the unit list stayed open";
}

bool ClickTab(Driver& person, const CString& title)
{
    HWND strip = nullptr;
    CRect rect;
    person.OnGui([&] {
        CMainTabCtrl& tabs = MainWindow()->m_tabCtrl;
        strip = tabs.GetSafeHwnd();
        for (int i = 0; i < tabs.GetTabCount(); ++i)
            if (MainTabNode* node = tabs.GetTabAt(i); node != nullptr && node->strTitle == title)
                rect = node->rcItem;
    });
    // The rectangle stays empty when no tab has the title, and then nothing is clicked.
    if (rect.IsRectEmpty())
        return false;
    person.Click(strip, CentreOf(rect));
    return person.WaitFor([&] {
        CWnd* page = MainWindow()->m_tabCtrl.FindPage(title);
        return page != nullptr && MainWindow()->m_tabCtrl.GetActivePage() == page && page->IsWindowVisible();
    });
}

void KeyInDatePicker(HWND picker, int qtKey)
{
    // The task may run after this function has returned, hence the captures by value; the caller
    // has to wait for the effect of the key.
    platform::PostToGuiThread([picker, qtKey] {
        QWidget* host = platform::ui::WidgetOfWindow(picker);
        // The spin field itself holds the keyboard (its line edit hands the focus on to it).
        QWidget* field = host != nullptr ? host->findChild<QAbstractSpinBox*>() : nullptr;
        if (field == nullptr)
            return;
        // sendEvent delivers at once and takes no ownership, so the events can live on the stack.
        // They carry no text, which suits arrow keys but not typed digits.
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &release);
    });
}

long RowOfCode(HWND grid, const CString& code)
{
    // Grid rows count from 1, which leaves 0 free to mean not found.
    for (long row = 1; grid != nullptr && row <= SSGetMaxRows(grid); ++row)
        if (CUtils::GetCellText(grid, list::kCode, row) == code)
            return row;
    return 0;
}

CString ShownTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        HWND hwnd = platform::ui::WindowOfQtWidget(widget);
        if (hwnd == nullptr)
            continue;
        // FromHandlePermanent returns only objects already attached to a window, never a temporary
        // wrapper, so the cast sees the real class.
        if (auto* tip = dynamic_cast<CPPToolTip*>(CWnd::FromHandlePermanent(hwnd)))
            if (!tip->GetShownText().IsEmpty())
                return tip->GetShownText();
    }
    return CString();
}

StoredOrder ReadStoredOrder(Driver& person, const CString& code)
{
    StoredOrder order;
    const Json::Value head = Select(
        person, u"select id, state, pay_amt, revise_at from sorders where is_del = 0 and code = " + SqlQuoted(code));
    // An unknown or deleted code gives back the defaults, id 0 and state -1.
    if (head.size() != 1)
        return order;
    order.id = JsonInt(RowCell(head[0], 0));
    order.state = JsonInt(RowCell(head[0], 1));
    order.deposit = JsonReal(RowCell(head[0], 2));
    order.reviseAt = Utf8(JsonText(RowCell(head[0], 3)));
    CString sql;
    sql.Format(u"select id, qty from sorderitems where sorder_id = %d order by id", order.id);
    for (const Json::Value& row : Select(person, sql)) {
        // Two lines with ids 7 and 8 give "7;8;". The sort by id keeps the ids and quantities in
        // step and comparable between two reads.
        order.itemIds += Utf8(JsonText(RowCell(row, 0))) + ";";
        order.quantities += Utf8(JsonText(RowCell(row, 1))) + ";";
    }
    return order;
}

CString NewestOrderCode(Driver& person)
{
    // The highest id counts as the newest; with no order left the code is empty.
    const Json::Value rows = Select(person, u"select code from sorders where is_del = 0 order by id desc limit 1");
    return rows.size() == 1 ? JsonText(RowCell(rows[0], 0)) : CString();
}

int SaleOrderIdOf(Driver& person, const CString& saleCode)
{
    const Json::Value rows =
        Select(person, u"select sorder_id from sales where is_del = 0 and code = " + SqlQuoted(saleCode));
    return rows.size() == 1 ? JsonInt(RowCell(rows[0], 0)) : -1;
}

} // namespace oxa::scenario::orders
