// COrderBillListDlg: the query, the selected order's lines, the highlight, the
// filters (search, state, period and dates), the grids' clicks and the keys.
#include "orders/OrderBillListDlg.h"

#include "billentry/BillLineCells.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ResultTable.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderListRules.h"
#include "orders/ViewSendCount.h"

#include <platform/CRuntime.h>

#include <algorithm>
#include <vector>

namespace {

namespace lc = orderlistcol;
namespace dc = orderlinecol;

// A COLORREF holds blue, green and red from the high byte down, so 0x6F5033 is red 51, green 80,
// blue 111.
constexpr COLORREF kButtonText = 0x6F5033;
constexpr COLORREF kGreyText = 0x828282;

// The reply's columns the list reads, looked up once per query.
enum Field { F_DATE, F_CODE, F_PARTNER, F_AMOUNT, F_DEPOSIT, F_REMARK, F_STATE, F_PARTNER_ID, F_ID, F_COUNT };
// The names stand in the order of the enum, because QueryOrders looks up kOrderFields[i] for field
// i. A new field needs its entry at the same place in both, before F_COUNT.
const char16_t* const kOrderFields[F_COUNT] = {u"opt_on",  u"code",   u"company_name", u"bill_amt", u"pay_amt",
                                               u"remark",  u"state",  u"company_id",   u"id"};

// The grid keeps formatted text, so a quantity is cleaned back to a number before LoadOrderLines
// and OnDetailClick compare it.
double CellNumber(HWND hGrid, long nCol, long nRow)
{
    return orderlist::CleanPrice(CUtils::GetCellText(hGrid, nCol, nRow), CString());
}

} // namespace

// ---- reading the filters ----

bool COrderBillListDlg::IsNoSearchText(const CString& strText) const
{
    // The cue and the captions that stand for everyone count as no search, otherwise they would be
    // sent to the query as a customer's name.
    return strText == m_strCue || strText == u"全部供应商" || strText == u"全部客户" || strText == u"全部往来单位" ||
           strText == u"全部";
}

void COrderBillListDlg::ReadFilters()
{
    // UpdateData brings the date controls into m_tmFrom and m_tmTo, so it has to run before the
    // two are formatted below.
    UpdateData(TRUE);
    CString strText;
    m_editSearch.GetWindowText(strText);
    CMVGetJsonData::CleanInputText(strText);
    m_strSearch = IsNoSearchText(strText) ? CString() : strText;
    m_strFrom = m_tmFrom.Format(u"%Y-%m-%d");
    m_strTo = m_tmTo.Format(u"%Y-%m-%d");
    CString strState;
    m_editState.GetWindowText(strState);
    m_nStateFilter = orderlist::StateFilterOf(strState);
}

// ---- the query ----

void COrderBillListDlg::QueryOrders()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const HWND hList = ListGrid();
    const HWND hTotal = TotalGrid();
    const HWND hDetail = DetailGrid();
    // The grids stay hidden while rows, cell types and cells change, and are shown again at the
    // very end. A return added in between would leave them hidden and the wait cursor set.
    for (HWND hGrid : {hList, hTotal, hDetail})
        ::ShowWindow(hGrid, SW_HIDE);
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    ReadFilters();

    SSClearDataRange(hList, 1, 1, lc::kCount, SSGetMaxRows(hList));
    SSClearDataRange(hTotal, 1, 1, lc::kCount, 1);

    Json::Value reply;
    ResultTable orders;
    CMVGetJsonData client;
    const bool bQueried =
        client.QuerySaleOrders(m_strFrom, m_strTo, m_strSearch, m_nStateFilter, reply, orders) != FALSE;
    // A failed query counts as no orders for the list, but bQueried keeps it apart from a true
    // empty result further down.
    const long nOrders = bQueried && orders.HasRows() ? static_cast<long>(orders.RowCount()) : 0;

    // The rows once, then the cell types by ranges, then the cells.
    const long nRows = std::max<long>(nOrders, m_nListRows);
    SetGridRows(hList, nRows);
    // m_cellType is one shared buffer that each SSSetType call fills anew, so a type must be
    // applied to its range before the next one is made. Static text goes over all the rows first,
    // which also replaces the buttons an earlier, longer result had put there.
    SSSetTypeStaticText(hList, &m_cellType, 73);
    SSSetCellTypeRange(hList, 1, 1, lc::kCount, nRows, &m_cellType);
    if (nOrders > 0) {
        SSSetTypeCurrencyEx(hList, &m_cellType, 0x10C20000, billcells::DecimalsNow().nMoney, -999999999999.0, 999999999999.0, u'.',
                            u',', FALSE, TRUE);
        SSSetCellTypeRange(hList, lc::kAmount, 1, lc::kDeposit, nOrders, &m_cellType);
        // One call over the whole range serves the usual state, and WriteOrderRow then changes
        // single rows only for closed orders. This must come before the rows are written, or it
        // would undo their buttons.
        SetRowButtons(1, nOrders, orderlist::kExecuting); // every order row first, closed ones below
    }
    double dAmount = 0;
    double dDeposit = 0;
    if (nOrders > 0) {
        const CString strFields = orders.JoinedFieldNames();
        int nFields[F_COUNT];
        // Positions are looked up by name, so the order of the reply's columns does not matter to
        // the list.
        for (int i = 0; i < F_COUNT; ++i)
            nFields[i] = CMVGetJsonData::GetFieldIndex(strFields, kOrderFields[i]);
        // Orders count from 0 in the result table and from 1 in the grid, so order 0 goes to grid
        // row 1.
        for (int nOrder = 0; nOrder < orders.RowCount(); ++nOrder)
            WriteOrderRow(nOrder + 1, orders, nOrder, nFields, dAmount, dDeposit);
    }
    NumberRows(hList);

    // After a failed query the buttons, the lines grid and m_nShownOrderId stay as they were, and
    // the cleared total row stays blank rather than showing zeros.
    if (bQueried) {
        for (CWnd* pButton : {static_cast<CWnd*>(&m_btnPrint), static_cast<CWnd*>(&m_btnPreview),
                              static_cast<CWnd*>(&m_btnExport), static_cast<CWnd*>(&m_btnExecution)})
            pButton->EnableWindow(nOrders > 0 ? TRUE : FALSE);
        if (nOrders == 0) {
            SSClearDataRange(hDetail, 1, 1, dc::kCount, SSGetMaxRows(hDetail));
            // With the lines gone no order is shown any more, and LoadOrderLines must not take
            // typed quantities as belonging to the earlier one.
            m_nShownOrderId = 0;
        }
    }
    if (bQueried) {
        SSSetData(hTotal, lc::kAmount, 1, CUtils::FormatNumber(dAmount, billcells::DecimalsNow().nMoney));
        SSSetData(hTotal, lc::kDeposit, 1, CUtils::FormatNumber(dDeposit, billcells::DecimalsNow().nMoney));
    }
    LayoutStrips();

    // A row position: after a reload it may hold another order.
    const long nActive = std::min<long>(std::max<long>(m_nHighlightRow, 1), SSGetMaxRows(hList));
    SSSetActiveCell(hList, 1, nActive);
    HighlightActiveRow();

    ::SetCursor(hOld);
    const int nPrint = g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"2703") ? SW_SHOW : SW_HIDE;
    m_btnPrint.ShowWindow(nPrint);
    m_btnPreview.ShowWindow(nPrint);
    m_btnExport.ShowWindow(g_pMainDlg != nullptr && g_pMainDlg->HasRight(u"2704") ? SW_SHOW : SW_HIDE);
    for (HWND hGrid : {hList, hTotal, hDetail})
        ::ShowWindow(hGrid, SW_SHOW);
}

// Writes the three button cells of the rows nFirst to nLast for one state. Grey affects only the
// texts of 删除 and 修改; the third button keeps its normal colour and takes its caption from the
// state.
void COrderBillListDlg::SetRowButtons(long nFirst, long nLast, int nState)
{
    const HWND hList = ListGrid();
    const orderlist::RowButtons buttons = orderlist::ButtonsOf(nState);
    const COLORREF crText = buttons.bGrey ? kGreyText : kButtonText;
    SSSetTypeButton(hList, &m_cellType, SSB_PUSH, u"删除", 0xFFFFFF, 0xB2B2B2, 0xB2B2B2, 0xFFFFFF, crText);
    SSSetCellTypeRange(hList, lc::kDelete, nFirst, lc::kDelete, nLast, &m_cellType);
    SSSetTypeButton(hList, &m_cellType, SSB_PUSH, u"修改", 0xFFFFFF, 0xB2B2B2, 0xB2B2B2, 0xFFFFFF, crText);
    SSSetCellTypeRange(hList, lc::kChange, nFirst, lc::kChange, nLast, &m_cellType);
    SSSetTypeButton(hList, &m_cellType, SSB_PUSH, buttons.strClose.GetString(), 0xFFFFFF, 0xB2B2B2, 0xB2B2B2,
                    0xFFFFFF, kButtonText);
    SSSetCellTypeRange(hList, lc::kClose, nFirst, lc::kClose, nLast, &m_cellType);
}

void COrderBillListDlg::WriteOrderRow(long nRow, const ResultTable& orders, int nOrder, const int* nFields,
                                      double& dAmount, double& dDeposit)
{
    const HWND hList = ListGrid();
    const auto text = [&](Field f) { return orders.Text(nOrder, nFields[f]); };
    const auto number = [&](Field f) { return orders.Int(nOrder, nFields[f]); };
    // Both amounts are written with the price decimals, while the total row uses the money
    // decimals.
    const CString strAmount =
        CUtils::FormatNumber(orders.Real(nOrder, nFields[F_AMOUNT]), billcells::DecimalsNow().nPrice);
    const CString strDeposit =
        CUtils::FormatNumber(orders.Real(nOrder, nFields[F_DEPOSIT]), billcells::DecimalsNow().nPrice);
    const int nState = number(F_STATE);
    SSSetData(hList, lc::kDate, nRow, text(F_DATE));
    SSSetData(hList, lc::kCode, nRow, text(F_CODE));
    SSSetData(hList, lc::kPartner, nRow, text(F_PARTNER));
    SSSetData(hList, lc::kAmount, nRow, strAmount);
    SSSetData(hList, lc::kDeposit, nRow, strDeposit);
    SSSetData(hList, lc::kRemark, nRow, text(F_REMARK));
    SSSetData(hList, lc::kStateText, nRow, orderlist::StateText(nState));
    SSSetData(hList, lc::kState, nRow, billcells::IdText(nState));
    SSSetData(hList, lc::kPartnerId, nRow, billcells::IdText(number(F_PARTNER_ID)));
    SSSetData(hList, lc::kId, nRow, billcells::IdText(number(F_ID)));
    // The row already has the buttons of an order in progress from QueryOrders, so only a closed
    // one needs its own.
    if (nState == orderlist::kClosed)
        SetRowButtons(nRow, nRow, nState);
    double dValue = 0;
    CString strText = strAmount;
    // The totals add up what the cells show. With two decimals, 10.004 is written as 10.00 and
    // adds 10, so the total row matches the column. A text that does not parse adds nothing. The
    // parse gets a copy, since strAmount and strDeposit are const.
    if (CUtils::ParseMoney(strText, dValue))
        dAmount += dValue;
    strText = strDeposit;
    if (CUtils::ParseMoney(strText, dValue))
        dDeposit += dValue;
}

// Gives 0 when no row is active or the row holds no order, since _wtoi turns an empty text into 0.
// Callers take 0 as no order.
int COrderBillListDlg::ActiveOrderId() const
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(ListGrid(), &nCol, &nRow);
    if (nRow < 1)
        return 0;
    return _wtoi(CUtils::GetCellText(ListGrid(), lc::kId, nRow).GetString());
}

int COrderBillListDlg::ActiveOrderState() const
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(ListGrid(), &nCol, &nRow);
    const CString strState = nRow >= 1 ? CUtils::GetCellText(ListGrid(), lc::kState, nRow) : CString();
    // An empty cell gives -1, because _wtoi would turn it into 0 and a blank row would look like
    // an order in state 0.
    return strState.IsEmpty() ? -1 : _wtoi(strState.GetString());
}

// ---- the selected order's lines ----

void COrderBillListDlg::LoadOrderLines(int nKeepShipping)
{
    if (GetSafeHwnd() == nullptr)
        return;
    const HWND hDetail = DetailGrid();
    const long nMax = SSGetMaxRows(hDetail);
    const int nOrderId = ActiveOrderId();
    // Typed quantities belong to the order whose lines they were typed on.
    int nKeep = orderlist::KeepsTypedShipping(nKeepShipping, m_nShownOrderId, nOrderId, true) ? 1 : 0;
    // The first clear leaves out the columns from shipped to 本次发货. The typed quantities must stay,
    // and the old shipped quantities are needed in the loop to see whether anything was shipped
    // meanwhile.
    if (nKeep == 1) {
        SSClearDataRange(hDetail, 1, 1, dc::kRemark, nMax);
        SSClearDataRange(hDetail, dc::kBillId, 1, dc::kProductId, nMax);
    } else {
        SSClearDataRange(hDetail, 1, 1, dc::kCount, nMax);
    }
    m_chkShipAll.SetCheck(0);
    long nLines = 0;
    if (nOrderId > 0) {
        Json::Value reply;
        CMVGetJsonData client;
        if (client.ReadSaleOrder(nOrderId, reply) && !reply.isNull()) {
            const Json::Value& bill = JsonMember(reply, "bill");
            const Json::Value& items = JsonMember(reply, "items");
            nLines = items.isArray() ? static_cast<long>(items.size()) : 0;
            const bool bClosed = ActiveOrderState() == orderlist::kClosed;
            // The rows must exist before types and cells are written to them. The final row count
            // is set after the loop.
            if (nLines > SSGetMaxRows(hDetail))
                SetGridRows(hDetail, nLines);
            if (nLines > 0) {
                SSSetTypeCheckBox(hDetail, &m_cellType);
                SSSetCellTypeRange(hDetail, dc::kCheck, 1, dc::kCheck, nLines, &m_cellType);
                SSSetTypeCurrencyEx(hDetail, &m_cellType, 0x10C20000, billcells::DecimalsNow().nPrice, 0, 999999.999999, u'.', u',',
                                    FALSE, TRUE);
                SSSetCellTypeRange(hDetail, dc::kPrice, 1, dc::kPrice, nLines, &m_cellType);
                SSSetTypeCurrencyEx(hDetail, &m_cellType, 0x10C20000, billcells::DecimalsNow().nMoney, -999999999999.0,
                                    999999999999.0, u'.', u',', FALSE, TRUE);
                SSSetCellTypeRange(hDetail, dc::kAmount, 1, dc::kAmount, nLines, &m_cellType);
                SSSetTypeFloat(hDetail, &m_cellType, 0x00C00000, billcells::DecimalsNow().nCount, -1e15, 1e15, u'.', u',', FALSE);
                // The float type made above serves two ranges, the quantity here and then the run
                // from shipped to 本次发货, so no other type may be made between these calls.
                SSSetCellTypeRange(hDetail, dc::kQty, 1, dc::kQty, nLines, &m_cellType);
                SSSetCellTypeRange(hDetail, dc::kShipped, 1, dc::kShipNow, nLines, &m_cellType);
            }
            const CString strDate = JsonText(JsonMember(bill, "opt_on"));
            const CString strCode = JsonText(JsonMember(bill, "code"));
            const CString strBillId = billcells::IdText(JsonInt(JsonMember(bill, "id")));
            long nRow = 1;
            for (const Json::Value& item : items) {
                const int nUnitType = JsonInt(JsonMember(item, "utye"));
                SSSetData(hDetail, dc::kDate, nRow, strDate);
                SSSetData(hDetail, dc::kCode, nRow, strCode);
                SSSetData(hDetail, dc::kProductCode, nRow, JsonText(JsonMember(item, "product_code")));
                SSSetData(hDetail, dc::kName, nRow, JsonText(JsonMember(item, "product_name")));
                // The unit type also goes into ShippedQty below, so the unit named here and the
                // shipped quantity beside it follow the same choice.
                SSSetData(hDetail, dc::kUnit, nRow, JsonText(JsonMember(item, nUnitType == 2 ? "unit2" : "unit")));
                SSSetData(hDetail, dc::kPrice, nRow,
                          CUtils::FormatNumber(JsonReal(JsonMember(item, "prc")), billcells::DecimalsNow().nPrice));
                const double dQty = JsonReal(JsonMember(item, "qty"));
                SSSetData(hDetail, dc::kQty, nRow, CUtils::FormatNumber(dQty, billcells::DecimalsNow().nCount));
                SSSetData(hDetail, dc::kAmount, nRow,
                          CUtils::FormatNumber(JsonReal(JsonMember(item, "amt")), billcells::DecimalsNow().nMoney));
                SSSetData(hDetail, dc::kRemark, nRow, JsonText(JsonMember(item, "remark")));
                SSSetData(hDetail, dc::kBillId, nRow, strBillId);
                SSSetData(hDetail, dc::kProductId, nRow, billcells::IdText(JsonInt(JsonMember(item, "product_id"))));

                // The old shipped cell is read before the new value replaces it. Its text is also
                // tested for being empty, so that a blank cell is not mistaken for a shipped
                // quantity of 0.
                const double dBefore = CellNumber(hDetail, dc::kShipped, nRow);
                const bool bHadShipped = !CUtils::GetCellText(hDetail, dc::kShipped, nRow).IsEmpty();
                // Rounded to the decimals the cell shows, because the value is compared with one
                // read back from a cell. With two decimals, 3.333333 becomes 3.33 and equals the
                // 3.33 on screen; unrounded it would differ on every reload and the typed
                // quantities would be lost.
                const double dShipped = billlines::Round(
                    orderlist::ShippedQty(JsonReal(JsonMember(item, "pay_mqty")), JsonReal(JsonMember(item, "ratio")),
                                          nUnitType),
                    billcells::DecimalsNow().nCount);
                SSSetData(hDetail, dc::kShipped, nRow, CUtils::FormatNumber(dShipped, billcells::DecimalsNow().nCount));
                // A closed order has nothing left to ship, so the cell is blanked and ShipAll
                // finds no quantity there to copy. For an open order the text is written with up
                // to 8 decimals, and ShipAll copies just that text.
                if (bClosed)
                    SSClearDataRange(hDetail, dc::kUnshipped, nRow, dc::kUnshipped, nRow);
                else
                    SSSetData(hDetail, dc::kUnshipped, nRow,
                              CUtils::FormatNumber(orderlist::UnshippedQty(dQty, dShipped), 8));
                // One changed line drops the typed quantities of all lines. If a line showed 4
                // shipped and now has 6, what was typed against the 4 no longer fits.
                if (nKeep == 1 && (!bHadShipped || dBefore != dShipped))
                    nKeep = 0;
                // Only 本次发货 takes typing, and only while something is left to ship.
                for (long col : {dc::kQty, dc::kShipped, dc::kUnshipped})
                    SSSetLock(hDetail, col, nRow, TRUE);
                // Set for each line both ways, since the lock of an earlier order stays on the
                // cell otherwise. With 10 ordered, 4 shipped leaves the cell open and 10 shipped
                // locks it.
                SSSetLock(hDetail, dc::kShipNow, nRow, bClosed || dShipped >= dQty ? TRUE : FALSE);
                ++nRow;
            }
        }
    }
    // The grid keeps at least m_nDetailRows rows, and it shrinks back here after an order that
    // needed more.
    SetGridRows(hDetail, std::max<long>(m_nDetailRows, nLines));
    if (nLines == 0)
        nKeep = 0;
    NumberRows(hDetail);
    LayoutStrips();
    // Cleared only now, because nKeep may have turned 0 at the last line.
    if (nKeep == 0)
        SSClearDataRange(hDetail, dc::kShipNow, 1, dc::kShipNow, SSGetMaxRows(hDetail));
    // The clear that keeps typed quantities left the shipped column alone, so values of lines that
    // no longer exist are removed below the last line.
    if (nLines < SSGetMaxRows(hDetail))
        SSClearDataRange(hDetail, dc::kShipped, nLines + 1, dc::kShipped, SSGetMaxRows(hDetail));
    // Remembered for the next call, which compares it with the order to be loaded. An order
    // without lines counts as none shown.
    m_nShownOrderId = nLines > 0 ? nOrderId : 0;
}

// ---- the highlight ----

void COrderBillListDlg::HighlightActiveRow()
{
    const long nRow = pagesteps::HighlightActiveRow(ListGrid(), m_crHighlightBack, m_crHighlightText,
                                                    m_crNormalBack, m_crNormalText);
    // Without an active row the remembered one stays, so QueryOrders still has a row to return to.
    if (nRow > 0)
        m_nHighlightRow = nRow;
}

void COrderBillListDlg::HighlightDetailRow()
{
    const long nRow = pagesteps::HighlightActiveRow(DetailGrid(), m_crHighlightBack, m_crHighlightText,
                                                    m_crNormalBack, m_crNormalText);
    if (nRow > 0)
        m_nDetailHighlightRow = nRow;
}

// ---- the grids' clicks ----

LRESULT COrderBillListDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    // The grid's control id arrives in wParam, which lets one handler serve the three grids.
    switch (static_cast<int>(wParam)) {
    case IDC_LIST_GRID:
        OnListClick();
        break;
    case IDC_DETAIL_GRID:
        OnDetailClick();
        break;
    case IDC_TOTAL_GRID:
        SSSetActiveCell(TotalGrid(), 0, 1);
        break;
    default:
        break;
    }
    return 0;
}

void COrderBillListDlg::OnListClick()
{
    const HWND hList = ListGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hList, &nCol, &nRow);
    HighlightActiveRow();
    // The lines are read for the active row, so this relies on the clicked row still being the
    // active one.
    if (nRow > 0)
        LoadOrderLines(0);
    const bool bOrderRow = nRow > 0 && !CUtils::GetCellText(hList, lc::kId, nRow).IsEmpty();
    // Parking the active cell in column 0 takes it off the data cells but keeps the row, which
    // ActiveOrderId and ActiveOrderState depend on. Only the delete cell of a real order stays
    // active.
    if (!(nCol == lc::kDelete && bOrderRow))
        SSSetActiveCell(hList, 0, nRow);
}

void COrderBillListDlg::OnDetailClick()
{
    const HWND hDetail = DetailGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hDetail, &nCol, &nRow);
    HighlightDetailRow();
    // The check column and those before it keep the active cell where the click put it.
    if (nCol <= dc::kCheck)
        return;
    if (nCol == dc::kShipNow && nRow > 0) {
        const bool bClosed = ActiveOrderState() == orderlist::kClosed;
        CString strShipped = CUtils::GetCellText(hDetail, dc::kShipped, nRow);
        strShipped.Remove(u',');
        const bool bLine = !CUtils::GetCellText(hDetail, dc::kName, nRow).IsEmpty();
        // The same condition that unlocks the cell in LoadOrderLines: an open order and less
        // shipped than ordered. With 10 ordered and 4 shipped the cell stays active for typing;
        // with 10 shipped the active cell is parked in column 0.
        if (!bClosed && bLine &&
            orderlist::CleanPrice(strShipped, CString()) < CellNumber(hDetail, dc::kQty, nRow))
            return;
    }
    SSSetActiveCell(hDetail, 0, nRow);
}

LRESULT COrderBillListDlg::OnGridDblClk(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != IDC_LIST_GRID) {
        const HWND hGrid = ::GetDlgItem(m_hWnd, static_cast<int>(wParam));
        if (hGrid != nullptr)
            SSSetActiveCell(hGrid, 0, 1);
        return 0;
    }
    OpenOrderOfActiveRow();
    return 0;
}

// ---- popups ----

void COrderBillListDlg::HidePopups()
{
    for (CWnd* pPopup : {static_cast<CWnd*>(m_pCompSelect), static_cast<CWnd*>(m_pPeriodList),
                         static_cast<CWnd*>(m_pStateList), static_cast<CWnd*>(m_pExecutionView)}) {
        // A popup may not have been made yet or may have lost its window, so both the pointer and
        // the handle are tested.
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->ShowWindow(SW_HIDE);
    }
}

void COrderBillListDlg::ShowPartnerPicker(const CString& strText)
{
    // The picker is made at its first use and kept; if it cannot be made, the search box works on
    // without it.
    if (!CCompSelectDlg::MakeOnce(m_pCompSelect, this))
        return;
    m_pCompSelect->ShowForPartner(strText, 5, m_editSearch.GetSafeHwnd(), g_pMainDlg, 0, 1, 1);
}

void COrderBillListDlg::OnSearchChange()
{
    if (m_editSearch.GetSafeHwnd() == nullptr)
        return;
    CString strText;
    m_editSearch.GetWindowText(strText);
    CMVGetJsonData::CleanInputText(strText);
    // A text the program set (the cue) opens nothing.
    if (popups::TypedInto(m_editSearch) && strText != m_strCue)
        ShowPartnerPicker(strText);
}

void COrderBillListDlg::OnSearchPick()
{
    ShowPartnerPicker(CString());
    // The focus returns to the search box, because PreTranslateMessage passes the arrow keys and
    // Enter to the picker only while the box has it.
    m_editSearch.SetFocus();
}

void COrderBillListDlg::OnSearchKillFocus()
{
    if (m_pCompSelect == nullptr || m_pCompSelect->GetSafeHwnd() == nullptr || !m_pCompSelect->IsWindowVisible())
        return;
    const HWND hFocus = ::GetFocus();
    // Moving into the picker also takes the focus from the search box. Hiding it then would close
    // it under the user's click, so it stays while it is active or holds the focus.
    if (::GetActiveWindow() == m_pCompSelect->GetSafeHwnd() || hFocus == m_editSearch.GetSafeHwnd() ||
        (hFocus != nullptr && ::IsChild(m_pCompSelect->GetSafeHwnd(), hFocus)))
        return;
    m_pCompSelect->ShowWindow(SW_HIDE);
}

void COrderBillListDlg::ShowPeriodList()
{
    HidePopups();
    if (!CDateListDlg::MakeOnce(m_pPeriodList, this))
        return;
    m_pPeriodList->ShowDropDown(m_editPeriod.GetSafeHwnd(), m_dtFrom.GetSafeHwnd(), m_dtTo.GetSafeHwnd(), g_pMainDlg,
                                0);
}

void COrderBillListDlg::ShowStateList()
{
    HidePopups();
    if (!CDateListDlg::MakeOnce(m_pStateList, this))
        return;
    m_pStateList->ShowChoiceList(m_editState.GetSafeHwnd(), 5, 5);
}

void COrderBillListDlg::OnPeriodPick()
{
    ShowPeriodList();
}

void COrderBillListDlg::OnPeriodSetFocus()
{
    ShowPeriodList();
}

void COrderBillListDlg::OnStatePick()
{
    ShowStateList();
}

void COrderBillListDlg::OnStateSetFocus()
{
    ShowStateList();
}

// The new period counts from the next query on.
LRESULT COrderBillListDlg::OnPeriodChosen(WPARAM, LPARAM)
{
    return 0;
}

void COrderBillListDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    HidePopups();
    CDialog::OnLButtonUp(nFlags, point);
}

void COrderBillListDlg::OnQuery()
{
    HidePopups();
    QueryOrders();
    // Must follow QueryOrders, which sets the active row whose order is loaded here.
    LoadOrderLines(0);
}

void COrderBillListDlg::OnBack()
{
    HidePopups();
    if (CWnd* pPage = GetParent())
        pPage->SendMessage(WM_BILL_PAGE, 2, static_cast<LPARAM>(-1));
}

// ---- the dates ----

void COrderBillListDlg::OnDateChange(bool bFrom)
{
    if (m_pExecutionView != nullptr && m_pExecutionView->GetSafeHwnd() != nullptr)
        m_pExecutionView->ShowWindow(SW_HIDE);
    UpdateData(TRUE);
    CTime& changed = bFrom ? m_tmFrom : m_tmTo;
    CTime& other = bFrom ? m_tmTo : m_tmFrom;
    // Both dates are remembered so that only a control whose value really changed is set again
    // below.
    const CTime before = changed;
    const CTime otherBefore = other;
    // An unset date or a year before 2000 becomes the first day of 2000, and a year after 2100 the
    // last day of 2099, so the query gets a usable date.
    if (changed.GetTime() <= 0 || changed.GetYear() < 2000)
        changed = CTime(2000, 1, 1, 0, 0, 0);
    else if (changed.GetYear() > 2100)
        changed = CTime(2099, 12, 31, 0, 0, 0);
    // The date just changed wins and pulls the other along. With a period from day 5 to day 8,
    // setting the start to day 10 moves the end to day 10 too.
    if (bFrom ? changed > other : other > changed)
        other = changed;
    if (changed != before)
        (bFrom ? m_dtFrom : m_dtTo).SetTime(changed);
    if (other != otherBefore)
        (bFrom ? m_dtTo : m_dtFrom).SetTime(other);
    // A date picked by hand no longer matches a named period, so the caption changes to 自定义.
    m_editPeriod.SetWindowText(u"自定义");
}

void COrderBillListDlg::OnFromDateChange(NMHDR*, LRESULT* pResult)
{
    OnDateChange(true);
    *pResult = 0;
}

void COrderBillListDlg::OnToDateChange(NMHDR*, LRESULT* pResult)
{
    OnDateChange(false);
    *pResult = 0;
}

// ---- keys ----

BOOL COrderBillListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hFocus = ::GetFocus();
    const bool bInSearch = hFocus == m_editSearch.GetSafeHwnd();
    const bool bPicker = m_pCompSelect != nullptr && m_pCompSelect->GetSafeHwnd() != nullptr;
    // The arrow keys and the pick by Enter need a visible picker with a current row; a hidden
    // picker may still have one from its last use.
    const bool bPickerRow = bPicker && m_pCompSelect->IsWindowVisible() && m_pCompSelect->m_nCurRow >= 0;
    switch (pMsg->wParam) {
    case VK_RETURN:
        if (bInSearch) {
            // The pick comes before the query, so that OnQuery reads the search box as the pick
            // has left it.
            if (bPickerRow)
                m_pCompSelect->ReturnSelection(1);
            if (bPicker)
                m_btnQuery.SetFocus();
            OnQuery();
        } else if (hFocus == m_btnPeriodPick.GetSafeHwnd()) {
            ShowPeriodList();
        } else if (hFocus == m_btnQuery.GetSafeHwnd()) {
            OnQuery();
        } else if (hFocus == m_btnMakeSale.GetSafeHwnd()) {
            MakeSalesBill();
        } else if (pagesteps::FocusInGrid(DetailGrid())) {
            const HWND hDetail = DetailGrid();
            long nCol = 0;
            long nRow = 0;
            SSGetActiveCell(hDetail, &nCol, &nRow);
            if (nCol == dc::kShipNow) {
                // In the last row a new one is added first, so that the step down has a row to go
                // to.
                if (nRow >= SSGetMaxRows(hDetail)) {
                    SetGridRows(hDetail, nRow + 1);
                    NumberRows(hDetail);
                }
                if (g_pMainDlg != nullptr && g_pMainDlg->m_nIsProdCode != 0)
                    SSSetActiveCell(hDetail, dc::kShipNow, nRow + 1);
            }
        }
        // Enter ends here wherever the focus is, since the dialog would otherwise treat it as a
        // press of its default button.
        return TRUE;
    case VK_ESCAPE:
        // Swallowed, because CDialog turns Escape into a cancel, which would close the list inside
        // its page.
        return TRUE;
    case VK_UP:
    case VK_DOWN: {
        const bool bDown = pMsg->wParam == VK_DOWN;
        if (bInSearch && bPickerRow) {
            m_pCompSelect->MoveSelection(bDown ? 1 : -1);
            return TRUE;
        }
        const HWND hList = ListGrid();
        if (pagesteps::FocusInGrid(hList)) {
            long nCol = 0;
            long nRow = 0;
            SSGetActiveCell(hList, &nCol, &nRow);
            const long nLast = SSGetMaxRows(hList);
            long nNext = bDown ? nRow + 1 : nRow - 1;
            // The selection wraps around: down from the last row goes to row 1, and up from row 1
            // goes to the last.
            if (nNext > nLast)
                nNext = 1;
            if (nNext < 1)
                nNext = nLast;
            SSSetActiveCell(hList, nCol, nNext);
            m_tooltip.HideTooltip();
            HighlightActiveRow();
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
