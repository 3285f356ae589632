// COrderBillListDlg: shipping — 全部发货 fills what is still open, 生成销售单
// hands the typed quantities to the 销售单 page, which makes the bill of them.
#include "orders/OrderBillListDlg.h"

#include "billlists/SaleOrderHandover.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderListRules.h"
#include "print/PrintFieldFeed.h"

#include <Widgetry/MessageBox.h>

#include <vector>

namespace {

namespace dc = orderlinecol;

} // namespace

void COrderBillListDlg::ShipAll()
{
    // The handler flips the check itself and then acts on the new state, so a second flip
    // elsewhere would reverse the meaning of a click.
    m_chkShipAll.SetCheck(m_chkShipAll.GetCheck() != 0 ? 0 : 1);
    const HWND hDetail = DetailGrid();
    const long nRows = SSGetMaxRows(hDetail);
    if (m_chkShipAll.GetCheck() == 0) {
        // Taking the check off empties the whole column, including quantities typed by hand.
        SSClearDataRange(hDetail, dc::kShipNow, 1, dc::kShipNow, nRows);
        return;
    }
    for (long row = 1; row <= nRows; ++row) {
        const CString strLeft = CUtils::GetCellText(hDetail, dc::kUnshipped, row);
        // Only lines with something left are filled, and a typed quantity there is replaced: with
        // 6 left and 2 typed, the cell becomes 6. Other lines keep what they hold.
        if (orderlist::CleanPrice(strLeft, CString()) > 0)
            SSSetData(hDetail, dc::kShipNow, row, strLeft);
    }
}

Json::Value COrderBillListDlg::ShipmentItems(int nOrderId) const
{
    const HWND hDetail = DetailGrid();
    const int nCount = g_pMainDlg != nullptr ? g_pMainDlg->m_nCountDecimals : 2;
    const int nPrice = g_pMainDlg != nullptr ? g_pMainDlg->m_nPriceDecimals : 2;
    const CString strSymbol = print::SystemCurrencySymbol().Left(10);
    Json::Value items(Json::arrayValue);
    const long nRows = SSGetMaxRows(hDetail);
    for (long row = 1; row <= nRows; ++row) {
        orderlist::PushLine line;
        line.strProductName = CUtils::GetCellText(hDetail, dc::kName, row);
        // The grid has blank rows below the lines, and a row without a product name counts as
        // blank. Lines without a quantity in 本次发货 are still passed to PushItem.
        if (line.strProductName.IsEmpty())
            continue;
        line.strShipNow = CUtils::GetCellText(hDetail, dc::kShipNow, row);
        line.strProductId = CUtils::GetCellText(hDetail, dc::kProductId, row);
        line.strProductCode = CUtils::GetCellText(hDetail, dc::kProductCode, row);
        line.strUnit = CUtils::GetCellText(hDetail, dc::kUnit, row);
        line.strPrice = CUtils::GetCellNumberText(hDetail, dc::kPrice, row);
        items.append(orderlist::PushItem(line, nOrderId, nCount, nPrice, strSymbol));
    }
    return items;
}

// Checks the right, the order and the typed quantities, then opens the sales page and passes the
// items to it. Each failed check returns before the page is opened.
void COrderBillListDlg::MakeSalesBill()
{
    // A missing main window is refused like a missing right, so the code below can use g_pMainDlg
    // without testing it again.
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(u"2709")) {
        ShowMessageBox(u"", u"对不起，您没有生成销售单权限！", 96, 0);
        return;
    }
    const int nOrderId = ActiveOrderId();
    if (nOrderId == 0)
        return;
    const HWND hDetail = DetailGrid();
    std::vector<CString> shipNow;
    // Every grid row is collected, blank ones too, so that position i in the vector is always grid
    // row i + 1.
    for (long row = 1; row <= SSGetMaxRows(hDetail); ++row)
        shipNow.push_back(CUtils::GetCellText(hDetail, dc::kShipNow, row));
    const int nNegative = orderlist::FirstNegativeShipping(shipNow);
    if (nNegative >= 0 || !orderlist::AnyShipping(shipNow)) {
        // The tooltip points to the first negative quantity, or to row 1 when nothing was typed.
        // Index 2 means grid row 3.
        const long nRow = nNegative >= 0 ? nNegative + 1 : 1;
        RECT cell{};
        if (SSGetCellRect(hDetail, dc::kShipNow, nRow, &cell)) {
            CRect grid;
            ::GetWindowRect(hDetail, &grid);
            // The cell rectangle counts from the grid, so the grid's screen position is added.
            // With the grid at 100, 200 and a cell whose right is 300 and top 40, the tooltip
            // points to 375, 245.
            CPoint point(grid.left + cell.right - 25, grid.top + cell.top + 5);
            m_tooltip.SetDirection(16);
            m_tooltip.SetDelayTime(2, 3000);
            m_tooltip.ShowHelpTooltip(&point, nNegative >= 0 ? u"本次发货不能为负数，退货请开销售退货单！\r\n"
                                                             : u"请输入发货数量！\r\n");
        }
        return;
    }
    // The items first: the page may take the focus and a reload of the list with it.
    const Json::Value items = ShipmentItems(nOrderId);
    g_pMainDlg->OpenPageByTitle(u"销售单");
    // Not painted at once: a page made just now is not laid out yet, and its labels
    // would keep the picture of that first paint.
    g_pMainDlg->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    // Looked up only after OpenPageByTitle, because the page may not have existed before that
    // call.
    CWnd* pPage = g_pMainDlg->FindPage(u"销售单");
    Json::Value& handover = SaleOrderHandover();
    // The handover is a shared value, so it is reset to an empty object and nothing of an earlier
    // order stays in it. It must be filled before the message below, since SendMessage returns
    // only after the page has handled it.
    handover = Json::Value(Json::objectValue);
    handover["items"] = items;
    if (pPage != nullptr && pPage->GetSafeHwnd() != nullptr)
        pPage->SendMessage(WM_BILL_PAGE, 3, nOrderId);
}
