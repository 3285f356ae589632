// COrderBillListDlg: the row buttons (delete, change, close or reopen), opening
// an order by double click, the execution view, and whether sales bills name an order.
#include "orders/OrderBillListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderListRules.h"
#include "orders/ViewSendCount.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

#include <vector>

namespace {

namespace lc = orderlistcol;

// Without a main window every right counts as missing, so the row actions refuse instead of
// running unchecked.
bool Allowed(const char16_t* code)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(code);
}

} // namespace

// The handler receives no position, so the grid's active cell tells both the row and which of the
// three button columns was pressed.
void COrderBillListDlg::OnListButton()
{
    const HWND hList = ListGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hList, &nCol, &nRow);
    if (nRow > 0)
        HighlightActiveRow();
    const CString strId = nRow > 0 ? CUtils::GetCellText(hList, lc::kId, nRow) : CString();
    // Columns below kDelete (10) hold no button, and a row without an id has no order to act on.
    // Either way the active cell goes to column 0 of the same row.
    if (nCol < lc::kDelete || strId.IsEmpty()) {
        SSSetActiveCell(hList, 0, nRow);
        return;
    }
    const int nId = _wtoi(strId.GetString());
    if (nCol == lc::kDelete)
        DeleteOrder(nRow, nId);
    else if (nCol == lc::kChange)
        ChangeOrder(nRow, nId);
    else if (nCol == lc::kClose)
        CloseOrReopenOrder(nRow, nId);
}

// The refusal note at the top right corner of the pressed cell.
void COrderBillListDlg::ShowRowTip(long nCol, long nRow, const CString& strText)
{
    CRect grid;
    ::GetWindowRect(ListGrid(), &grid);
    RECT cell{};
    // A column hidden for want of the right has no cell to point at: the grid's edge stands in.
    if (!SSGetCellRect(ListGrid(), nCol, nRow, &cell) || cell.right <= cell.left)
        cell = RECT{0, 0, grid.Width(), 0};
    // The cell rectangle is relative to the grid while the tooltip takes screen coordinates, so
    // the grid's window origin is added. With the grid at (200, 300) and a cell whose right is 950
    // and top 40, the note points at (1150, 345).
    CPoint point(grid.left + cell.right, grid.top + cell.top + 5);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.ShowHelpTooltip(&point, strText + u"\r\n");
}

bool COrderBillListDlg::CountSalesOfOrder(int nId)
{
    CString strSql;
    strSql.Format(u"select count(*) as rowcount from sales where sorder_id = %d and is_del=0", nId);
    Json::Value reply;
    CMVGetJsonData client;
    if (!client.SelectSql(strSql, reply))
        return false;
    const Json::Value& rows = JsonMember(reply, "rows");
    if (!rows.isArray() || rows.empty())
        return false;
    const Json::Value& first = rows[0u];
    // A row may arrive as an object keyed by field name or as a plain array. For an array the
    // position comes from the reply's "flds": if rowcount is the first name there, a row [3] gives
    // index 0, and 3 >= 1 yields true.
    if (first.isObject())
        return JsonInt(JsonMember(first, "rowcount")) >= 1;
    const int nIndex = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"rowcount");
    if (!first.isArray() || nIndex < 0 || static_cast<Json::ArrayIndex>(nIndex) >= first.size())
        return false;
    return JsonInt(first[static_cast<Json::ArrayIndex>(nIndex)]) >= 1;
}

// The checks run from state to shipments, right and confirmation, and the delete request goes out
// only after all of them pass. An order in state 2 ends the call without any note.
void COrderBillListDlg::DeleteOrder(long nRow, int nId)
{
    const HWND hList = ListGrid();
    if (CUtils::GetCellText(hList, lc::kState, nRow) == u"2")
        return;
    // The order's own lines decide, whichever lines the grid shows now; any
    // shipped amount at all counts, a half unit as much as a whole one.
    std::vector<double> shipped;
    Json::Value order;
    CMVGetJsonData client;
    if (client.ReadSaleOrder(nId, order)) {
        for (const Json::Value& item : JsonMember(order, "items")) {
            // Lines without a product name are skipped, so their pay_mqty has no say in the
            // refusal.
            if (!JsonText(JsonMember(item, "product_name")).IsEmpty())
                shipped.push_back(JsonReal(JsonMember(item, "pay_mqty")));
        }
    }
    if (orderlist::DeleteRefused(CountSalesOfOrder(nId), shipped)) {
        ShowRowTip(lc::kDelete, nRow, u"该单据已经关联生成销售单，不能删除！");
        return;
    }
    if (!Allowed(u"2702")) {
        ShowRowTip(lc::kDelete, nRow, u"您没有删除单据的权限!");
        return;
    }
    if (ShowMessageBox(u"删除单据", u"您确认要删除该单据吗?", 32, 1) != 1)
        return;
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    // The old cursor is put back before the result is tested, so a failed delete does not leave
    // the wait cursor behind.
    const BOOL bDeleted = client.DeleteSaleOrder(nId);
    ::SetCursor(hOld);
    if (!bDeleted)
        return;
    // The reload may put another order at nRow, so the row number must not be used after this
    // point.
    QueryOrders();
    LoadOrderLines(1);
}

void COrderBillListDlg::ChangeOrder(long nRow, int nId)
{
    if (CUtils::GetCellText(ListGrid(), lc::kState, nRow) == u"2")
        return;
    if (!Allowed(u"2706")) {
        ShowRowTip(lc::kChange, nRow, u"您没有修改单据的权限!");
        return;
    }
    // SendMessage returns only after the page has handled the request. The 2 goes with the order
    // id in lParam, the same request a double click sends.
    if (CWnd* pPage = GetParent())
        pPage->SendMessage(WM_BILL_PAGE, 2, nId);
}

void COrderBillListDlg::CloseOrReopenOrder(long nRow, int nId)
{
    if (!Allowed(u"2708")) {
        ShowRowTip(lc::kClose, nRow, u"您没有关闭订单的权限!");
        return;
    }
    const CString strState = CUtils::GetCellText(ListGrid(), lc::kState, nRow);
    // This default serves the reopen branch. State "0" replaces it with kClosed, "1" returns
    // early, and any other text leads to the reopen question.
    int nNewState = orderlist::kExecuting;
    if (strState == u"0") {
        // Only the answer 1 goes on, here as in the delete question, although the two boxes are
        // opened with different last arguments.
        if (ShowMessageBox(u"关闭订单", u"是否要关闭订单？", 32, 4) != 1)
            return;
        nNewState = orderlist::kClosed;
    } else if (strState == u"1") {
        ShowMessageBox(u"", u"订单已完成，不能关闭！", 64, 0);
        return;
    } else if (ShowMessageBox(u"启用订单", u"是否要启用订单？", 32, 4) != 1) {
        return;
    }
    CMVGetJsonData client;
    if (!client.SetSaleOrderState(nId, nNewState))
        return;
    QueryOrders();
    LoadOrderLines(1);
}

void COrderBillListDlg::OpenOrderOfActiveRow()
{
    const HWND hList = ListGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hList, &nCol, &nRow);
    // Done before the row test, so the active cell leaves its column even when no order gets
    // opened.
    SSSetActiveCell(hList, 0, nRow);
    if (nRow <= 0)
        return;
    const CString strId = CUtils::GetCellText(hList, lc::kId, nRow);
    // A missing right ends the double click silently, unlike the row buttons, which show a note.
    if (strId.IsEmpty() || strId == u"0" || !Allowed(u"2710"))
        return;
    if (CWnd* pPage = GetParent())
        pPage->SendMessage(WM_BILL_PAGE, 2, _wtoi(strId.GetString()));
}

void COrderBillListDlg::ShowExecution()
{
    HidePopups();
    const HWND hList = ListGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hList, &nCol, &nRow);
    const CString strId = nRow > 0 ? CUtils::GetCellText(hList, lc::kId, nRow) : CString();
    if (strId.IsEmpty() || strId == u"0") {
        ShowMessageBox(u"", u"请选择单据！", 96, 0);
        return;
    }
    // The view is not created here; its window must already exist, otherwise the call does
    // nothing.
    if (m_pExecutionView == nullptr || m_pExecutionView->GetSafeHwnd() == nullptr)
        return;
    // ShowForOrder is passed only the grid, so the order's id and code have to be set on the view
    // beforehand.
    m_pExecutionView->m_nOrderId = _wtoi(strId.GetString());
    m_pExecutionView->m_strOrderCode = CUtils::GetCellText(hList, lc::kCode, nRow);
    m_pExecutionView->ShowForOrder(hList);
}
