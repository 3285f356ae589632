// COrderBillEditDlg: putting an order on the screen (a new one or a stored
// one), the view-only rule, the bill code and the date rule that keeps it, clear,
// save-and-new, the way to the list and the close question.
#include "orders/OrderBillEditDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderFrameRules.h"
#include "products/ProdUnitDlg.h"

#include <Widgetry/MessageBox.h>

#include <platform/kits/Grid.h>

namespace {

// The range starts at column 1, row 1, so whatever stands in row 0 or column 0, such as headings,
// is outside it.
void ClearCells(HWND hGrid)
{
    SSClearDataRange(hGrid, 1, 1, SSGetMaxCols(hGrid), SSGetMaxRows(hGrid));
}

// A picker pointer may still be null or its window not yet created, so both are tested before the
// window is asked whether it is visible.
void Hide(CWnd* pWnd)
{
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible())
        pWnd->ShowWindow(SW_HIDE);
}

// An id of 0 becomes the text "0", not an empty string, so a later IsEmpty test does not take it
// for a missing id.
CString IdText(int nId)
{
    CString strText;
    strText.Format(u"%d", nId);
    return strText;
}

// A number rounded as the screen shows it.
double Rounded(double dValue, int nDecimals)
{
    // The value goes through its own screen text, so sums add what the operator sees: two
    // quantities of 1.004 at two decimals add up to 2.00, not 2.008.
    return wcstod(CUtils::FormatNumber(dValue, nDecimals).GetString(), nullptr);
}

} // namespace

void COrderBillEditDlg::ShowScrollButtons()
{
    // Equality counts: a new order has exactly m_nVisibleRows rows and therefore shows the
    // buttons.
    const bool bShow = SSGetMaxRows(LineGrid()) >= m_nVisibleRows;
    for (CSkinBtn* pButton : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        if (pButton->GetSafeHwnd() != nullptr)
            pButton->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// m_strOrderId alone decides between an empty order and a stored one, so callers that want a new
// order empty it before the call. Both branches set m_nOrderState, which ApplyOrderState then
// reads; it has to run after them.
void COrderBillEditDlg::LoadOrder()
{
    if (IsNewOrderId(m_strOrderId)) {
        ResetToNewOrder();
    } else {
        CMVGetJsonData data;
        Json::Value reply;
        // The request layer has told the operator; the screen keeps what it showed.
        if (!data.ReadSaleOrder(_wtoi(m_strOrderId.GetString()), reply))
            return;
        // A null reply fills nothing in, yet the steps below still run on the order state already
        // held.
        if (!reply.isNull())
            ShowOrderReply(reply);
        ShowScrollButtons();
        SetDlgItemText(IDC_CLEAR, u"取消(&C)");
    }
    HighlightActiveRow();
    ApplyOrderState();
    ShowScrollButtons();
    // Another load within the 200 ms restarts this timer instead of adding a second one, because
    // the id is the same.
    SetTimer(kFocusTimer, 200, nullptr);
    // Brings the members bound to controls in line with what the loading wrote to the screen.
    UpdateData(TRUE);
}

// Sets up dates, bill code, rows and state for an order without an id. The picked partner and
// account ids are not touched here; ClearOrder empties those itself.
void COrderBillEditDlg::ResetToNewOrder()
{
    const HWND hGrid = LineGrid();
    // A longer order shown before may have grown the grid, so it goes back to the visible row
    // count first. The grid stays hidden until the end, so the operator does not see the steps
    // between.
    SSSetMaxRows(hGrid, m_nVisibleRows);
    ::ShowWindow(hGrid, SW_HIDE);
    ClearCells(hGrid);
    ClearCells(TotalGrid());
    for (CWnd* pEdit : {static_cast<CWnd*>(&m_edPartner), static_cast<CWnd*>(&m_edDiscountAmount),
                        static_cast<CWnd*>(&m_edDiscountRate), static_cast<CWnd*>(&m_edDeposit),
                        static_cast<CWnd*>(&m_edRemark)})
        if (pEdit->GetSafeHwnd() != nullptr)
            SetEditText(*pEdit, CString());
    m_tmBillDate = CTime::GetCurrentTime();
    // The base date and the base code belong together: ApplyDateChange compares against the date
    // and can put the code back.
    m_strBaseDate = m_sysBll.CTime2CString(m_tmBillDate);
    m_strCodeDate = m_strBaseDate;
    if (m_edAccount.GetSafeHwnd() != nullptr) {
        SetEditText(m_edAccount, CString());
        m_edAccount.SetTips(m_strAccountCue);
    }
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.SetTime(m_tmBillDate);
    RefreshBillCode(m_tmBillDate);
    // Taken after the request, since this is the number restored when the date rule answers
    // RestoreBase. If the request failed, it is whatever m_strBillCode held before.
    m_strBaseBillCode = m_strBillCode;
    ShowScrollButtons();
    ::ShowWindow(hGrid, SW_SHOW);
    // The stored-order branch of LoadOrder gives this button another caption, so it has to be set
    // back here.
    SetDlgItemText(IDC_CLEAR, u"清空(&C)");
    m_nOrderState = 0;
}

// Fills header, lines and totals from one reply. The amount total is the stored bill_amt, while
// the quantity and shipped totals are added up from the lines.
void COrderBillEditDlg::ShowOrderReply(const Json::Value& reply)
{
    const HWND hGrid = LineGrid();
    const HWND hTotals = TotalGrid();
    ClearCells(hGrid);
    ClearCells(hTotals);
    // Without a main window both prices and counts are shown with two decimals.
    const int P = MainDlg() != nullptr ? MainDlg()->m_nPriceDecimals : 2;
    const int C = MainDlg() != nullptr ? MainDlg()->m_nCountDecimals : 2;
    const Json::Value& bill = JsonMember(reply, "bill");

    const CString strDate = JsonText(JsonMember(bill, "opt_on"));
    // Both dates start as the order's own date, and the base code below as its own number, so the
    // stored number can be put back after the date was moved away and returned.
    m_strBaseDate = strDate;
    m_strCodeDate = strDate;
    // The stored date as it stands: a year past 2038 is no reason to rewrite it.
    m_tmBillDate = orderframe::DateFromOrderText(strDate);
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.SetTime(m_tmBillDate);
    m_strBillCode = JsonText(JsonMember(bill, "code"));
    m_strBaseBillCode = m_strBillCode;
    ShowBillCode();
    SSSetData(hTotals, ordercol::kAmount, 1, CUtils::FormatNumber(JsonReal(JsonMember(bill, "bill_amt")), P));
    m_nOrderState = JsonInt(JsonMember(bill, "state"));
    SetEditText(m_edRemark, JsonText(JsonMember(bill, "remark")));
    SetEditText(m_edDeposit, CUtils::FormatNumber(JsonReal(JsonMember(bill, "pay_amt")), P));
    const CString strPartner = JsonText(JsonMember(bill, "company_name"));
    const CString strAccount = JsonText(JsonMember(bill, "acct_name"));
    SetEditText(m_edPartner, strPartner);
    SetEditText(m_edAccount, strAccount);
    m_strAccountId = IdText(JsonInt(JsonMember(bill, "acct_id")));
    m_strPartnerId = IdText(JsonInt(JsonMember(bill, "company_id")));
    // The stored ids hold while the edits show the stored names.
    m_strPickedPartnerName = strPartner;
    m_strPickedAccountName = strAccount;

    const Json::Value& items = JsonMember(reply, "items");
    double dQtySum = 0;
    double dShippedSum = 0;
    // The isArray test comes first, so a reply without items simply leaves the grid empty. Items
    // count from 0 and grid rows from 1.
    for (Json::ArrayIndex i = 0; items.isArray() && i < items.size(); ++i) {
        const Json::Value& item = items[i];
        const long nRow = static_cast<long>(i) + 1;
        // Lines within the visible rows do not resize the grid. With 10 visible rows and 12 items,
        // row 11 makes it 12 rows and row 12 makes it 13.
        if (nRow > m_nVisibleRows)
            SSSetMaxRows(hGrid, nRow + 1); // one empty row follows the last line
        const int nUnitKind = JsonInt(JsonMember(item, "utye"));
        const double dRatio = JsonReal(JsonMember(item, "ratio"));
        const double dQty = JsonReal(JsonMember(item, "qty"));
        double dShipped = JsonReal(JsonMember(item, "pay_mqty"));
        // For a line in the second unit, pay_mqty is divided by the ratio so that it compares with
        // the line's own quantity: 24 with a ratio of 12 shows as 2. A ratio of 0 leaves the
        // figure undivided.
        if (nUnitKind == 2 && dRatio != 0)
            dShipped /= dRatio;
        const CString strUnit = JsonText(JsonMember(item, nUnitKind == 2 ? "unit2" : "unit"));
        const CString strPrice = CUtils::FormatNumber(JsonReal(JsonMember(item, "prc")), P);
        const CString strQty = CUtils::FormatNumber(dQty, C);
        using namespace ordercol;
        SSSetData(hGrid, kProductId, nRow, IdText(JsonInt(JsonMember(item, "product_id"))));
        SSSetData(hGrid, kCode, nRow, JsonText(JsonMember(item, "product_code")));
        SSSetData(hGrid, kName, nRow, JsonText(JsonMember(item, "product_name")));
        SSSetData(hGrid, kUnit, nRow, strUnit);
        SSSetData(hGrid, kUnitCopy, nRow, strUnit);
        // The ratio keeps its own six places: 0.333333 cut to the price decimals would change the order.
        SSSetData(hGrid, kRatio, nRow, CUtils::FormatNumber(dRatio, 6));
        SSSetData(hGrid, kPrice, nRow, strPrice);
        SSSetData(hGrid, kMainPrice, nRow, strPrice);
        SSSetData(hGrid, kQty, nRow, strQty);
        SSSetData(hGrid, kMainQty, nRow, strQty);
        SSSetData(hGrid, kAmount, nRow, CUtils::FormatNumber(JsonReal(JsonMember(item, "amt")), P));
        SSSetData(hGrid, kRemark, nRow, JsonText(JsonMember(item, "remark")));
        SSSetData(hGrid, kShipped, nRow, CUtils::FormatNumber(dShipped, C));
        // Adding the rounded figures keeps the total equal to the sum of the column as displayed.
        dQtySum += Rounded(dQty, C);
        dShippedSum += Rounded(dShipped, C);
    }
    SSSetData(hTotals, ordercol::kQty, 1, CUtils::FormatNumber(dQtySum, C));
    SSSetData(hTotals, ordercol::kMainQty, 1, CUtils::FormatNumber(dQtySum, C));
    SSSetData(hTotals, ordercol::kShipped, 1, CUtils::FormatNumber(dShippedSum, C));
}

void COrderBillEditDlg::ApplyOrderState()
{
    // Rights are asked for state 0 alone, so a finished or closed order keeps its state and its
    // own notice. A new order needs 2701 and a stored one 2706, the same pair SaveAndNew checks.
    if (m_nOrderState == 0 && MainDlg() != nullptr &&
        !MainDlg()->HasRight(IsNewOrderId(m_strOrderId) ? u"2701" : u"2706"))
        m_nOrderState = 4;
    const char16_t* pszNotice = nullptr;
    if (m_nOrderState == 1)
        pszNotice = u"订单已完成，只能以查看状态打开";
    else if (m_nOrderState == 2)
        pszNotice = u"订单已关闭，只能以查看状态打开";
    // The notice doubles as the decision: a state that has a text is view-only.
    const bool bViewOnly = pszNotice != nullptr;
    if (m_btnViewState.GetSafeHwnd() != nullptr) {
        if (bViewOnly)
            m_btnViewState.SetWindowText(pszNotice);
        m_btnViewState.ShowWindow(bViewOnly ? SW_SHOW : SW_HIDE);
    }
    // Also called with false, because the same dialog may have shown a view-only order before. The
    // buttons enabled below must come after this call, or it would take them away again.
    pagesteps::SetChildrenViewOnly(m_hWnd, bViewOnly);
    // A finished or closed order can still be printed and left.
    for (int id : {IDC_ALL_ORDERS, IDC_VIEW_STATE, IDC_TITLE, IDC_PRINT, IDC_PREVIEW, IDC_TEMPLATES})
        if (HWND hItem = ::GetDlgItem(m_hWnd, id))
            ::EnableWindow(hItem, TRUE);
}

void COrderBillEditDlg::ShowBillCode()
{
    // m_strBillCode is kept even without the control, so the number is not lost, just not drawn.
    if (m_stCode.GetSafeHwnd() == nullptr)
        return;
    m_stCode.SetWindowText(m_strBillCode);
    if (CMainHost* pMain = MainDlg())
        pMain->PostRedrawControl(this, &m_stCode);
}

void COrderBillEditDlg::RefreshBillCode(CTime tmDate)
{
    CMVGetJsonData data;
    CString strCode;
    // A failed request keeps the code shown; the request layer has told the operator.
    if (!data.PrepareBillCode(u"XSDD", m_sysBll.CTime2CString(tmDate), strCode))
        return;
    m_strBillCode = strCode;
    ShowBillCode();
}

void COrderBillEditDlg::OnDateChange(NMHDR* /*pNMHDR*/, LRESULT* pResult)
{
    if (pResult != nullptr)
        *pResult = 0;
    ApplyDateChange();
}

// Limits the picked date to the allowed span, then lets the date rule decide whether the bill code
// stays, returns to the base code or is requested anew.
void COrderBillEditDlg::ApplyDateChange()
{
    UpdateData(TRUE);
    CTime tmPicked = m_tmBillDate;
    // If the picker gives no valid date, the date held so far goes through the rule.
    if (m_dtDate.GetSafeHwnd() != nullptr && m_dtDate.GetTime(tmPicked) != GDT_VALID)
        tmPicked = m_tmBillDate;
    const orderframe::DateStep step = orderframe::ApplyDateRule(tmPicked.GetYear(), tmPicked.GetMonth(),
                                                                tmPicked.GetDay(), m_strCodeDate, m_strBaseDate);
    if (step.nClamp != 0) {
        // Written as the date itself: read back through a text it would come back as 2038.
        tmPicked = step.nClamp < 0 ? CTime(2000, 1, 1, 0, 0, 0) : CTime(2099, 12, 31, 0, 0, 0);
        if (m_dtDate.GetSafeHwnd() != nullptr)
            m_dtDate.SetTime(tmPicked);
        // Setting the picker does not change the member, which serves as the fallback date here
        // and in the save.
        m_tmBillDate = tmPicked;
    }
    // By now a date out of range has already been corrected; with Keep the code and the changed
    // flag stay as they are.
    if (step.step == orderframe::CodeStep::Keep)
        return;
    // A clamped date is noted with midnight as its time, matching the CTime just written to the
    // picker.
    m_strCodeDate = step.nClamp != 0 ? step.strDate + u" 00:00:00" : step.strDate;
    if (step.step == orderframe::CodeStep::RestoreBase) {
        // The order gets its first number back without asking the service for another one.
        m_strBillCode = m_strBaseBillCode;
        ShowBillCode();
    } else {
        RefreshBillCode(tmPicked);
    }
    m_bHeaderChanged = 1;
}

// A row counts as a line once it has a name; a code or a quantity alone does not make one.
BOOL COrderBillEditDlg::HasLines()
{
    const HWND hGrid = LineGrid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long r = 1; r <= nRows; ++r)
        if (!CUtils::GetCellText(hGrid, ordercol::kName, r).IsEmpty())
            return TRUE;
    return FALSE;
}

void COrderBillEditDlg::HidePickers()
{
    Hide(m_pProductPicker);
    Hide(m_pPartnerPicker);
    Hide(m_pUnitPicker);
}

// Emptying the id sends LoadOrder down the new-order branch, and emptying the bill code keeps the
// old number from staying on if the request for a new one fails. Nothing is asked before the order
// is dropped.
void COrderBillEditDlg::ClearOrder()
{
    m_strOrderId.Empty();
    m_strBillCode.Empty();
    m_tmBillDate = CTime::GetCurrentTime();
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.SetTime(m_tmBillDate);
    // ResetToNewOrder empties the edits but not these, and a leftover id would belong to the
    // previous order's customer or account.
    m_strPartnerId.Empty();
    m_strAccountId.Empty();
    m_strPickedPartnerName.Empty();
    m_strPickedAccountName.Empty();
    LoadOrder();
    SSSetActiveCell(LineGrid(), 1, 1);
    m_edPartner.SetSel(0, -1);
    for (CSkinBtn* pButton : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        pButton->ShowWindow(SW_SHOW);
    m_edAccount.SetSel(0, -1);
}

void COrderBillEditDlg::OnClearClicked()
{
    ClearOrder();
}

BOOL COrderBillEditDlg::SaveAndNew()
{
    CTime tmDate = m_tmBillDate;
    if (m_dtDate.GetSafeHwnd() != nullptr)
        m_dtDate.GetTime(tmDate);
    const CString strDate = m_sysBll.CTime2CString(tmDate);
    CMainHost* pMain = MainDlg();
    // The right is checked before anything is stored; on a refusal the order stays on the screen
    // as it is.
    if (pMain != nullptr && !pMain->CheckRight(IsNewOrderId(m_strOrderId) ? u"2701" : u"2706"))
        return FALSE;
    if (!SaveOrder(strDate))
        return FALSE;
    // Reached after a successful save, so clearing the number and the id cannot lose an unsaved
    // order.
    m_strBillCode.Empty();
    m_strOrderId.Empty();
    LoadOrder();
    SSSetActiveCell(LineGrid(), FirstEntryColumn(), 1);
    HighlightActiveRow();
    return TRUE;
}

void COrderBillEditDlg::ShowAllOrders()
{
    // The question comes up for an editable order with changes and at least one named line; a
    // changed header over an empty grid is left without asking.
    if ((m_bLinesChanged || m_bHeaderChanged) && m_nOrderState == 0 && HasLines()) {
        if (ShowMessageBox(u"保存提示", u"单据内容已修改，是否放弃编辑？", 96, 4, this) != 1)
            return;
        // With the flags down, DestroyWindow does not ask the same question again later.
        m_bLinesChanged = 0;
        m_bHeaderChanged = 0;
    }
    // The pickers are windows of their own and are hidden before the page under them changes.
    HidePickers();
    if (CWnd* pPage = GetParent())
        pPage->SendMessage(WM_PAGE_SWITCH, 1, 0);
}

void COrderBillEditDlg::OnAllOrdersClicked()
{
    ShowAllOrders();
}

// Only 确 定 lets a changed order go: 取 消 and the close box keep it.
BOOL COrderBillEditDlg::DestroyWindow()
{
    // Destroying the dialog while a save is running would take its controls and members away from
    // that save.
    if (m_bSaving)
        return FALSE;
    // The message box is the last operand, so it appears when all earlier tests hold; a view-only
    // order closes without a question.
    if ((m_bLinesChanged || m_bHeaderChanged) && m_nOrderState == 0 && HasLines() &&
        ShowMessageBox(u"关闭窗口", u"当前数据已修改，是否确认关闭窗口！", 32, 1, this) != 1)
        return FALSE;
    return CDialog::DestroyWindow();
}
