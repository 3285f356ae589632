// The steps of a person at the sale order page, shared by the order scenarios: open
// the page from its home tile, write an order's lines, find an order in the list,
// click a tab, and read what the store holds of an order.
#pragma once

#include "BillSteps.h"
#include "ScenarioHarness.h"

#include "orders/OrderBillEditDlg.h"
#include "orders/OrderBillListDlg.h"
#include "orders/ViewSendCount.h"

#include <QPoint>
#include <QString>

#include <string>

namespace oxa::scenario::orders {

using O = COrderBillEditDlg;

// The controls and columns of the order list and of the execution view that a person uses.
namespace list {
using L = COrderBillListDlg;
constexpr int kPeriodBox = L::IDC_PERIOD, kFrom = L::IDC_FROM, kQuery = L::IDC_QUERY, kBack = L::IDC_BACK,
              kPreview = L::IDC_PREVIEW, kExport = L::IDC_EXPORT, kExecution = L::IDC_EXECUTION,
              kMakeSale = L::IDC_MAKE_SALE, kShipAll = L::IDC_SHIP_ALL, kGrid = L::IDC_LIST_GRID,
              kLines = L::IDC_DETAIL_GRID;
// The orders grid.
constexpr long kCode = orderlistcol::kCode, kCustomer = orderlistcol::kPartner, kState = orderlistcol::kStateText,
               kDelete = orderlistcol::kDelete, kChange = orderlistcol::kChange, kClose = orderlistcol::kClose;
// The lines grid.
constexpr long kName = orderlinecol::kName, kShipped = orderlinecol::kShipped,
               kUnshipped = orderlinecol::kUnshipped, kShipNow = orderlinecol::kShipNow;
} // namespace list
namespace execution {
constexpr int kGrid = CViewSendCount::IDC_GRID;
constexpr long kCode = 2; // 单据编号
} // namespace execution

// The order page's screens in the active tab (GUI thread), null when it shows another page.
COrderBillEditDlg* OrderEntry();
COrderBillListDlg* OrderList();
// The order page of the 销售订单 home tile, its entry screen settled on a new order; null when it never showed.
COrderBillEditDlg* OpenOrderTile(Driver& person);
// The entry screen shown on a new order (a fresh code, no line) with the caret in the customer's name.
bool WaitNewOrder(Driver& person, COrderBillEditDlg* entry, const CString& previousCode);
// The list shown in the active tab; null after the time.
COrderBillListDlg* WaitOrderList(Driver& person);
HWND ListItem(Driver& person, COrderBillListDlg* list, int id);

// The customer by a part of the name: Down, Enter; the edit then reads fullName.
void PickCustomer(Driver& person, COrderBillEditDlg* entry, const QString& part, const CString& fullName);
// A product by a part of its pinyin in 品名规格 of the row, taken with Enter from the picker.
void PickOrderProduct(Driver& person, COrderBillEditDlg* entry, long row, const QString& pinyin);
// The quantity typed where the pick left the active cell, then Enter.
void TypeOrderQuantity(Driver& person, COrderBillEditDlg* entry, long row, const QString& qty);
// The line's unit from its unit drop-down (row unitRow of the list, double-clicked).
void PickOrderUnit(Driver& person, COrderBillEditDlg* entry, long row, int unitRow, const CString& unit);

// The tab of the title clicked on the tab strip; true once its page is the active one.
bool ClickTab(Driver& person, const CString& title);
// A key pressed in a date picker, where a keyboard's key arrives: at its field, which the click before
// placed on a part of the date.
void KeyInDatePicker(HWND picker, int qtKey);
// The row of the orders grid whose 单据编号 is code (0 when none); GUI thread.
long RowOfCode(HWND grid, const CString& code);
// The text of a help balloon shown now, empty when none (GUI thread).
CString ShownTip();

// What the store holds of an order, read as the program reads it.
struct StoredOrder {
    int id = 0;
    int state = -1;
    double deposit = 0;
    std::string itemIds;  // the ids of its lines, in order: a "sorder.u" writes them anew
    std::string quantities;
    std::string reviseAt;
};
StoredOrder ReadStoredOrder(Driver& person, const CString& code);
// The code of the order stored last.
CString NewestOrderCode(Driver& person);
// The order that a stored sales bill delivers ("sorder_id"), -1 when unreadable.
int SaleOrderIdOf(Driver& person, const CString& saleCode);

} // namespace oxa::scenario::orders
