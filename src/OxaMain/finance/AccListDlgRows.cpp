// CAccListDlg: the bills behind the rows. 修改 opens a row's bill in its own
// page or loads an entry or a transfer into the panel; 删除 deletes it after the
// right and the question, and reloads. The grid's events lead to both.
#include "finance/AccListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "finance/MoneyFlowRules.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

// The grid's columns that this file reads.
enum Column : long {
    kColDate = 1,
    kColNumber = 2,
    kColRemark = 3,
    kColPartner = 4,
    kColItem = 5,
    kColIn = 6,
    kColOut = 7,
    kColBalance = 8,
    kColId = 9,
    kColDirection = 11,
    kColAccount = 12,
    kColDelete = 13,
    kColModify = 14,
};

// Row 1 holds the totals. TakeRow lets neither 修改 nor 删除 act on it, and HighlightRow starts its
// colouring at the row after it, 2.
constexpr long kTotalsRow = 1;

// A click there leaves the row header active: amounts and buttons take no typing.
bool ParksOnHeader(long nCol)
{
    return nCol == kColDelete || nCol == kColModify || nCol == kColIn || nCol == kColOut || nCol == kColBalance;
}

// The symbols have to go before the conversion, because wcstod stops at the first character that
// is not part of a number and a leading currency sign would give 0. An empty cell also gives 0.
double CellNumber(HWND hGrid, long nCol, long nRow)
{
    CString text = CUtils::GetCellText(hGrid, nCol, nRow);
    CUtils::StripMoneySymbols(text);
    return wcstod(text.GetString(), nullptr);
}

// The bill's own id by its number; FALSE when the request failed. With several
// rows the last counts; with none the id stays.
BOOL LookUpOwnId(const CString& strTable, const CString& strNumber, CString& strId)
{
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.SelectSql(moneyflow::OwnIdSql(strTable, strNumber), reply))
        return FALSE;
    // The position is needed only for rows that come as arrays; rows that come as objects are read
    // by the member name instead.
    const int nIndex = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), u"id");
    for (const Json::Value& row : ReplyRows(reply)) {
        const Json::Value& id = row.isObject() ? JsonMember(row, "id") : RowCell(row, nIndex);
        // A null id is passed over, so it does not overwrite the id that the caller read from the
        // grid.
        if (!id.isNull())
            strId.Format(u"%d", JsonInt(id));
    }
    return TRUE;
}

// The "md" of a movement's funds row; FALSE when the request failed.
BOOL ReadBillKey(int nRowId, CString& strKey)
{
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.ReadRecord(u"funds", nRowId, CString(), u"md", reply))
        return FALSE;
    // The key is taken as text. It may be empty although the request succeeded, so OnDeleteRow
    // tests it separately for the bills that are deleted by key.
    strKey = JsonText(JsonMember(reply, "md"));
    return TRUE;
}

// The command text of the action picks the request. Payments and transfers are deleted by the bill
// key, the other four kinds by the row id. An unknown command sends nothing and returns FALSE,
// which ends OnDeleteRow before its reload.
BOOL SendDelete(const moneyflow::DeleteAction& action, int nRowId, const CString& strKey)
{
    CMVGetJsonData client;
    // Held as a CString so that the comparisons below compare the text and not the pointers.
    const CString command = action.pszCommand;
    if (command == u"fund.szd.d")
        return client.DeleteIncomeExpense(nRowId);
    if (command == u"fund.payment.d")
        return client.DeletePayment(strKey);
    if (command == u"fund.zkd.d")
        return client.DeleteTransfer(strKey);
    if (command == u"sorder.d")
        return client.DeleteSaleOrder(nRowId);
    if (command == u"sale.d")
        return client.DeleteSaleBill(nRowId);
    if (command == u"pur.d")
        return client.DeletePurchaseBill(nRowId);
    return FALSE;
}

} // namespace

// The common start of 修改 and 删除: FALSE when the action ends here.
static BOOL TakeRow(CAccListDlg& dlg, HWND hGrid, const CString& strRefusal, long& nCol, long& nRow)
{
    nCol = 0;
    nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // The row is tested first, so no cell is read for the header. A row without a number gets the
    // refusal balloon and the active cell is moved to its number column.
    if (nRow < 1 || CUtils::GetCellText(hGrid, kColNumber, nRow).IsEmpty()) {
        dlg.ShowCellBalloon(strRefusal, kColNumber, nRow);
        SSSetActiveCell(hGrid, kColNumber, nRow);
        return FALSE;
    }
    dlg.m_balloon.HideTooltip();
    // The totals row and the row header column end the action without a balloon. Row 2 with column
    // 2 goes on; row 1, or column 0 of any row, does not.
    return nCol > 0 && nRow > kTotalsRow;
}

// Works in three steps: settle which id stands for the row, find the action for its number and
// direction and check its rights, then open a page or fill a panel. The id is settled first
// because the pages and panels are all handed that one value.
void CAccListDlg::OnModifyRow()
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return;
    UpdateData(TRUE);
    long nCol = 0;
    long nRow = 0;
    const BOOL bGoOn = TakeRow(*this, hGrid, u"请选择一条单据！\r\n", nCol, nRow);
    // TakeRow fills the row even when it returns FALSE, so the current row follows the active cell
    // also after a refusal.
    m_nCurRow = nRow;
    if (!bGoOn)
        return;

    // This starts as the id in the grid. For numbers that have a table of their own, LookUpOwnId
    // replaces it with the bill's id there; if that table has no such row, the grid's id stays in
    // use.
    CString strId = CUtils::GetCellText(hGrid, kColId, nRow);
    const CString strNumber = CUtils::GetCellText(hGrid, kColNumber, nRow);
    const CString strDirection = CUtils::GetCellText(hGrid, kColDirection, nRow);
    const CString strTable = moneyflow::OwnIdTable(strNumber);
    if (!strTable.IsEmpty() && !LookUpOwnId(strTable, strNumber, strId))
        return;
    // A row with a number but no id from either source goes to the income entry instead of to a
    // bill.
    if (strId.IsEmpty()) {
        OnRecordIncome();
        return;
    }

    // Null means that this number and direction have nothing to open, and the click ends without a
    // message.
    const moneyflow::ModifyAction* pAction = moneyflow::ModifyActionFor(strNumber, strDirection);
    CMainHost* pMain = MainDlg();
    if (pAction == nullptr || pMain == nullptr)
        return;
    if (!pMain->HasAllRights(pAction->pszRights)) {
        ShowCellBalloon(pAction->pszRefusal, kColNumber, nRow);
        SSSetActiveCell(hGrid, kColNumber, nRow);
        return;
    }
    const int nId = _wtoi(strId.GetString());
    CSysBLL sys;
    switch (pAction->opens) {
    case moneyflow::ModifyOpens::BillPage: {
        // The order matters: the page is opened, then looked up, then told the id, and only then
        // is its tab activated. SendMessage returns after the page has handled the id, so the page
        // has taken it before the tab is chosen. If the page cannot be found, no message is sent.
        pMain->OpenPageByTitle(pAction->pszPage, 0);
        if (CWnd* pPage = pMain->FindPage(pAction->pszPage); pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
            pPage->SendMessage(WM_BILL_PAGE, 0, static_cast<LPARAM>(nId));
            pMain->ActivateTab(pAction->pszPage);
        }
        if (pAction->bill == moneyflow::FlowBill::SaleOrder) {
            // The order page takes the window: the book steps aside until its tab is chosen.
            pMain->LayoutControls();
            // Parks the active cell on the row header before the window is hidden.
            SSSetActiveCell(hGrid, 0, nRow);
            ShowWindow(SW_HIDE);
        }
        return;
    }
    case moneyflow::ModifyOpens::MoneyPage: {
        // The message sent below carries only 2 and 1 and nothing about the row. The row's id,
        // number, partner, amount and account are therefore put into these members before the page
        // is opened.
        m_nSelFlowId = nId;
        m_strSelBillCode = strNumber;
        m_strSelPartner = CUtils::GetCellText(hGrid, kColPartner, nRow);
        // A flow has its amount in either the income or the expense column, and the action's
        // direction says which. The amount is then formatted with the main window's money format.
        m_strSelAmount = moneyflow::FlowAmountText(CellNumber(hGrid, pAction->bMoneyIn ? kColIn : kColOut, nRow),
                                                   pMain->m_strMoneyFormat);
        m_strSelAccount = CUtils::GetCellText(hGrid, kColAccount, nRow);
        pMain->OpenPageByTitle(pAction->pszPage, 0);
        if (CWnd* pPage = pMain->FindPage(pAction->pszPage); pPage != nullptr && pPage->GetSafeHwnd() != nullptr) {
            pPage->SendMessage(WM_PAGE_LINK, 2, 1);
            pMain->ActivateTab(pAction->pszPage);
        }
        pMain->SetHotKeysActive(1);
        return;
    }
    case moneyflow::ModifyOpens::EntryPanel: {
        // Mode 3 is the transfer panel. This test has to come before the mode is overwritten,
        // otherwise the transfer controls would stay visible over the entry panel.
        if (m_nEntryMode == 3)
            ShowTransferControls(FALSE);
        m_nEntryMode = pAction->nEntryMode;
        // Only the button of the entry's own side stays enabled: mode 1 leaves income enabled and
        // disables expense, while another mode does the reverse.
        const bool bIncome = pAction->nEntryMode == 1;
        if (m_btnIncome.GetSafeHwnd() != nullptr)
            m_btnIncome.EnableWindow(bIncome ? TRUE : FALSE);
        if (m_btnExpense.GetSafeHwnd() != nullptr)
            m_btnExpense.EnableWindow(bIncome ? FALSE : TRUE);
        m_strKind = strDirection;
        // Holds the id of the record being changed, as opposed to a new one. OnDeleteRow sets it
        // back to 0 after its reload.
        m_nChangeId = nId;
        const CString strAmount =
            moneyflow::RowAmountText(CUtils::GetCellText(hGrid, pAction->bMoneyIn ? kColIn : kColOut, nRow));
        LoadEntryPanel(sys.CString2CTime(CUtils::GetCellText(hGrid, kColDate, nRow)), strAmount,
                       CUtils::GetCellText(hGrid, kColItem, nRow), CUtils::GetCellText(hGrid, kColPartner, nRow),
                       CUtils::GetCellText(hGrid, kColRemark, nRow), CUtils::GetCellText(hGrid, kColAccount, nRow));
        return;
    }
    case moneyflow::ModifyOpens::TransferPanel: {
        // A transfer is neither income nor expense, so both buttons are disabled.
        if (m_btnIncome.GetSafeHwnd() != nullptr)
            m_btnIncome.EnableWindow(FALSE);
        if (m_btnExpense.GetSafeHwnd() != nullptr)
            m_btnExpense.EnableWindow(FALSE);
        ShowTransferControls(TRUE);
        m_strKind = strDirection;
        m_nEntryMode = 3;
        m_nChangeId = nId;
        const CString strDate = CUtils::GetCellText(hGrid, kColDate, nRow);
        m_strMonthSeen = strDate;
        CString strKey;
        // The transfer is stored under its bill key, not under the row id, so the key is fetched
        // first and then used for ReadTransfer.
        if (!ReadBillKey(nId, strKey))
            return;
        CMVGetJsonData client;
        Json::Value reply;
        if (!client.ReadTransfer(strKey, reply))
            return;
        const CString fields = CMVGetJsonData::JoinFieldNames(reply, u"flds");
        const int nInAmt = CMVGetJsonData::GetFieldIndex(fields, u"in_amt");
        const int nOutAmt = CMVGetJsonData::GetFieldIndex(fields, u"out_amt");
        const int nName = CMVGetJsonData::GetFieldIndex(fields, u"acct_name");
        CString strInAccount, strOutAccount;
        double dAmount = 0;
        // The two sides of a transfer come as separate amounts. A row with in_amt 500 for account
        // A and a row with out_amt 500 for account B give A as the receiving account, B as the
        // paying one and 500 as the amount. If several rows have a nonzero amount on the same
        // side, the last one counts.
        for (const Json::Value& row : ReplyRows(reply)) {
            const double dIn = JsonReal(RowCell(row, nInAmt));
            const double dOut = JsonReal(RowCell(row, nOutAmt));
            // A zero marks the side that the row does not describe, so its account name must not
            // be taken for that side.
            if (dIn != 0) {
                strInAccount = JsonText(RowCell(row, nName));
                dAmount = dIn;
            }
            if (dOut != 0) {
                strOutAccount = JsonText(RowCell(row, nName));
                dAmount = dOut;
            }
        }
        LoadTransferPanel(sys.CString2CTime(strDate), CUtils::FormatNumber(dAmount, pMain->m_nMoneyDecimals),
                          strInAccount, strOutAccount, CUtils::GetCellText(hGrid, kColRemark, nRow));
        return;
    }
    }
}

// The checks run from cheap to costly and all come before the question: row, id, key, right, and
// for an order its sales. The grid is reloaded from the service afterwards instead of having the
// row removed in place.
void CAccListDlg::OnDeleteRow()
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return;
    UpdateData(TRUE);
    long nCol = 0;
    long nRow = 0;
    if (!TakeRow(*this, hGrid, u"请选择一条单据！", nCol, nRow))
        return;

    const CString strNumber = CUtils::GetCellText(hGrid, kColNumber, nRow);
    const CString strId = CUtils::GetCellText(hGrid, kColId, nRow);
    // Without an id there is nothing to ask the service for. The cell goes to the number column
    // and no request is sent.
    if (strId.IsEmpty()) {
        SSSetActiveCell(hGrid, kColNumber, nRow);
        return;
    }
    const int nId = _wtoi(strId.GetString());
    CString strKey;
    // The key is read for every kind of bill, including those deleted by row id, so a failed read
    // stops any deletion here.
    if (!ReadBillKey(nId, strKey))
        return;
    const CString strDirection = CUtils::GetCellText(hGrid, kColDirection, nRow);

    CMainHost* pMain = MainDlg();
    if (pMain == nullptr)
        return;
    // When no action fits the number and direction, nothing is deleted and control goes straight
    // on to the reload.
    if (const moneyflow::DeleteAction* pAction = moneyflow::DeleteActionFor(strNumber, strDirection)) {
        if (!pMain->HasAllRights(pAction->pszRights)) {
            ShowCellBalloon(pAction->pszRefusal, kColNumber, nRow);
            SSSetActiveCell(hGrid, kColNumber, nRow);
            return;
        }
        const bool bOrder = pAction->bill == moneyflow::FlowBill::SaleOrder;
        // The sales are asked for only when the bill is an order, which spares the other kinds a
        // request. An order that already has sales is refused with a balloon.
        if (bOrder && CountSalesOfOrder(strId)) {
            ShowCellBalloon(moneyflow::kOrderHasSales, kColNumber, nRow);
            SSSetActiveCell(hGrid, kColNumber, nRow);
            return;
        }
        // A bill kept by its key cannot be deleted without it: the row is stale.
        if (pAction->key == moneyflow::DeleteKey::BillKey && strKey.IsEmpty()) {
            SSSetActiveCell(hGrid, kColNumber, nRow);
            return;
        }
        const int nAnswer = ShowMessageBox(pAction->pszCaption, pAction->pszQuestion, 32, 289, nullptr);
        // Only the answer 1 sends the deletion. After any other answer an order returns at once,
        // while the other kinds still reload the grid.
        if (nAnswer == 1) {
            // A failed deletion leaves the grid, the panel and the current row as they were.
            if (!SendDelete(*pAction, nId, strKey))
                return;
        } else if (bOrder) {
            SSSetActiveCell(hGrid, kColNumber, nRow);
            return;
        }
    }

    QueryFlows(m_tmStart, m_tmEnd);
    // The record loaded for changing may be the one just deleted, so the panel must not keep its
    // id.
    m_nChangeId = 0;
    // nCol and nRow are still those from before the reload. A result of 0 or less means there is
    // no row to move to, and the active cell stays where the reload left it.
    if (const long nUp = moneyflow::ActiveRowAfterDelete(nRow); nUp > 0)
        SSSetActiveCell(hGrid, nCol, nUp);
    long nNowCol = 0;
    long nNowRow = 0;
    // The cell is read back instead of being taken from nUp, because nUp may not have been used. A
    // position in a header leaves the current row and its highlight alone.
    SSGetActiveCell(hGrid, &nNowCol, &nNowRow);
    if (nNowCol > 0 && nNowRow > 0) {
        m_nCurCol = nNowCol;
        m_nCurRow = nNowRow;
        HighlightRow(nNowRow);
    }
    UpdateData(FALSE);
    Invalidate();
}

// The result is a yes or no and not a count: only a reply of exactly 1 gives TRUE.
BOOL CAccListDlg::CountSalesOfOrder(const CString& strOrderId)
{
    return CMVGetJsonData().OrderHasSales(_wtoi(strOrderId.GetString())) == 1 ? TRUE : FALSE;
}

void CAccListDlg::HighlightRow(long nRow)
{
    // The totals line keeps its own look; the lines from the opening one on take the colours.
    if (const HWND hGrid = FlowGrid())
        pagesteps::PaintHighlightRow(hGrid, nRow, m_crActiveBack, m_crActiveText, m_crLineBack, m_crLineText,
                                     kTotalsRow + 1);
}

LRESULT CAccListDlg::OnGridDoubleClick(WPARAM, LPARAM)
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return 0;
    UpdateData(TRUE);
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    m_nCurRow = nRow;
    // OnModifyRow reads the active cell again, so the move to the number column has to happen
    // before the call.
    if (ParksOnHeader(nCol))
        SSSetActiveCell(hGrid, kColNumber, nRow);
    OnModifyRow();
    return 0;
}

LRESULT CAccListDlg::OnGridCellChange(WPARAM, LPARAM)
{
    // The account list belongs to the cell that was active before, so it is hidden before anything
    // can return early.
    if (m_pBookAccountDrop != nullptr && m_pBookAccountDrop->GetSafeHwnd() != nullptr)
        m_pBookAccountDrop->ShowWindow(SW_HIDE);
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return 0;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // A header position has no row to highlight. Parking the cell in column 0 below also ends here
    // if it is reported as a change, so the column stored for the real click is kept.
    if (nCol < 1 || nRow < 1)
        return 0;
    // Stored before the cell is parked on the header, since OnGridKey needs the column that was
    // really chosen.
    m_nCurRow = nRow;
    m_nCurCol = nCol;
    HighlightRow(nRow);
    if (ParksOnHeader(nCol))
        SSSetActiveCell(hGrid, 0, nRow);
    return 0;
}

LRESULT CAccListDlg::OnGridKey(WPARAM, LPARAM lParam)
{
    if (LOWORD(lParam) != VK_RETURN)
        return 0;
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return 0;
    const long nRows = SSGetMaxRows(hGrid);
    // Enter goes one row down and stops at the last one: with 20 rows, 19 leads to 20 and 20 stays
    // at 20. It counts from the stored position because the active cell may be parked in column 0.
    const long nNext = m_nCurRow + 1 <= nRows ? m_nCurRow + 1 : nRows;
    SSSetActiveCell(hGrid, m_nCurCol, nNext);
    return 0;
}

void CAccListDlg::OnGridButton()
{
    const HWND hGrid = FlowGrid();
    if (hGrid == nullptr)
        return;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    if (nCol == kColDelete && nRow > 0)
        OnDeleteRow();
    else if (nCol == kColModify && nRow > 0)
        OnModifyRow();
    // The action may have shown a message box or opened another page, and messages ran meanwhile.
    // The handle is tested again before it is used.
    if (!::IsWindow(hGrid))
        return;
    // The row the action left active (a delete moves it one up).
    SSGetActiveCell(hGrid, &nCol, &nRow);
    SSSetActiveCell(hGrid, 0, nRow);
}

void CAccListDlg::OnGridKillFocus()
{
    m_balloon.HideTooltip();
}
