// CBillListDlg: opening, deleting and changing a bill from its row, the back
// button, and printing the list.
#include "billlists/BillListDlg.h"

#include "billlists/BillMainDlg.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/DateListDlg.h"
#include "framework/Utils.h"
#include "print/PrintDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>

namespace {

// Falls back to 2 places while there is no main window to hold the setting.
int MoneyDecimals()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->m_nMoneyDecimals : 2;
}

// With no main window every right counts as refused, so the guarded action does not start.
bool Allowed(const CString& strRight)
{
    return g_pMainDlg != nullptr && g_pMainDlg->HasRight(strRight);
}

} // namespace

// Picks one of two right codes by the list's mode. Anything that is not sale mode gets the
// purchase code.
CString CBillListDlg::RightCode(const char16_t* sale, const char16_t* purchase) const
{
    return IsSaleMode() ? CString(sale) : CString(purchase);
}

// Reached from OnGridActivate. It opens the bill only from a cell between COL_DATE and COL_ID on a
// row that holds a bill id, and only if the user has the open right of the current mode.
void CBillListDlg::OpenBillOfActiveRow()
{
    const HWND hGrid = BillGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    // The position has already been read, so parking the active cell in column 0 does not affect
    // the column test below.
    SSSetActiveCell(hGrid, 0, nRow);
    if (nCol < COL_DATE || nCol > COL_ID || nRow <= 0)
        return;
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    if (strId.IsEmpty() || !Allowed(RightCode(u"0307", u"0407")))
        return;
    // SendMessage waits until the parent has handled the switch. The last argument is the bill's
    // id; OnBack sends -1 in its place.
    GetParent()->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 2, _wtoi(strId.GetString()));
}

// Sorts a click by its column: the delete and change cells start their action, and other cells up
// to COL_SALESMAN only park the active cell. A padding row has an empty id cell, so nothing is
// deleted or changed there.
void CBillListDlg::OnGridButton()
{
    const HWND hGrid = BillGrid();
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(hGrid, &nCol, &nRow);
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, nRow);
    if (nRow > 0)
        HighlightCurrentRow();
    if (nCol > COL_SALESMAN && !strId.IsEmpty()) {
        if (nCol == COL_DELETE)
            DeleteBill(nRow, _wtoi(strId.GetString()));
        else if (nCol == COL_CHANGE)
            ChangeBill(nRow, _wtoi(strId.GetString()));
        // Leaves before the parking below, because DeleteBill may have reloaded the list and
        // picked a new active row, while nRow here still holds the old one.
        return;
    }
    SSSetActiveCell(hGrid, 0, nRow);
}

// The refusal note at the top right corner of the row's button cell.
void CBillListDlg::ShowRightTip(long nCol, long nRow, const char16_t* text)
{
    // Without a rectangle for the cell there is no place to point at, so no note is shown.
    RECT cell{};
    if (!SSGetCellRect(BillGrid(), nCol, nRow, &cell))
        return;
    CRect grid;
    ::GetWindowRect(BillGrid(), &grid);
    // The cell rectangle counts from the grid's corner and the window rectangle from the screen's,
    // so the sum is a screen point. A grid at (200, 150) with a cell whose right is 900 and top is
    // 44 gives (1100, 194).
    CPoint point(grid.left + cell.right, grid.top + cell.top);
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.ShowHelpTooltip(&point, CString(text) + u"\r\n");
}

// A sales bill booked at the cash register is the till's to change.
bool CBillListDlg::IsLinkedToCashRegister(int nId)
{
    Json::Value reply;
    CMVGetJsonData client;
    if (!client.ReadSaleBill(nId, reply))
        return false;
    const Json::Value& bill = JsonMember(reply, "bill");
    // Both fields must be non-zero. A bill with trade_type 1 and trade_src 0 does not count as
    // linked.
    return JsonInt(JsonMember(bill, "trade_type")) != 0 && JsonInt(JsonMember(bill, "trade_src")) != 0;
}

// Runs its checks in order: the right, the link to the cash register, then the user's
// confirmation. Only after all three is the delete request sent, and only a successful one reloads
// the list.
void CBillListDlg::DeleteBill(long nRow, int nId)
{
    if (!Allowed(RightCode(u"0302", u"0402"))) {
        ShowRightTip(COL_DELETE, nRow, u"您没有删除单据的权限!");
        return;
    }
    // The link is looked up with a request of its own, and only for sales bills; purchase bills go
    // straight to the question.
    if (IsSaleMode() && IsLinkedToCashRegister(nId)) {
        ShowMessageBox(u"提示", u"该单据已经关联POS收银，不能修改、删除", 64, 0);
        return;
    }
    // Only the answer 1 goes on; closing or declining the box leaves the bill alone.
    if (ShowMessageBox(u"删除单据", u"您确认要删除该单据吗?", 32, 1) != 1)
        return;
    const HCURSOR hOld = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    CMVGetJsonData client;
    const BOOL bDeleted = IsSaleMode() ? client.DeleteSaleBill(nId) : client.DeletePurchaseBill(nId);
    ::SetCursor(hOld);
    // The cursor is already restored here, so a failed delete leaves neither a wait cursor nor a
    // changed list.
    if (!bDeleted)
        return;
    // Queries again with the filter as it now stands in the controls, and the rows below the
    // deleted bill move up by one.
    LoadList();
    const HWND hGrid = BillGrid();
    // The same row number normally shows the next bill. After deleting row 5 of 5, row 5 is empty
    // and the selection steps back to 4; after deleting row 3 it stays on 3, the former row 4. Row
    // 1 is kept even when the list is now empty.
    if (CUtils::GetCellText(hGrid, COL_ID, nRow).IsEmpty() && nRow > 1)
        --nRow;
    SSSetActiveCell(hGrid, 0, nRow);
    HighlightCurrentRow();
}

// Leads to the same page as OpenBillOfActiveRow but asks for a different right, so a user may be
// able to open bills without being able to change them.
void CBillListDlg::ChangeBill(long nRow, int nId)
{
    if (!Allowed(RightCode(u"0306", u"0406"))) {
        ShowRightTip(COL_CHANGE, nRow, u"您没有修改单据的权限!");
        return;
    }
    GetParent()->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 2, nId);
}

// Both pop-ups are hidden before the page changes. Each is created on first use, so its pointer
// may still be null.
void CBillListDlg::OnBack()
{
    HidePartnerPicker();
    if (m_pDateList != nullptr && m_pDateList->GetSafeHwnd() != nullptr)
        m_pDateList->ShowWindow(SW_HIDE);
    GetParent()->SendMessage(CBillMainDlg::WM_PAGE_SWITCH, 2, -1);
}

// ---- printing ----

void CBillListDlg::OnPrint()
{
    PrintList(2);
}

void CBillListDlg::OnPreview()
{
    PrintList(4);
}

// Shared by print and preview, which differ only in the start mode. The rows come from the grid as
// it is shown, not from a new query.
void CBillListDlg::PrintList(int nStartMode)
{
    HidePartnerPicker();
    ReadFilter();
    const bool bSale = IsSaleMode();
    const CString strTitle = bSale ? u"销售单列表" : u"进货单列表";
    const CString strCaption = bSale ? u"销售单列表打印" : u"进货单列表打印";
    PrintVariableMap vars;
    int nRows = 0;
    // A failed read of the shop data or a list without bills ends here, before any dialog appears.
    if (!FillPrintVariables(m_strFromText, m_strToText, vars, nRows) || nRows == 0)
        return;
    CPrintDlg dlg(nullptr);
    dlg.m_copies = 1;
    dlg.m_entryCount = nRows;
    dlg.m_noteTypeName = strTitle;
    dlg.m_printVars = vars;
    dlg.m_noteFileName = bSale ? u"SaleBillList.ndf" : u"PurBillList.ndf";
    dlg.m_startMode = nStartMode;
    dlg.m_title = strCaption;
    dlg.DoModal();
}

// Collects the values for the print form. Values for the whole list go under the key "-1"; those
// of a bill go under its row number, "1" for the first.
BOOL CBillListDlg::FillPrintVariables(const CString& strFrom, const CString& strTo, PrintVariableMap& vars, int& nRows)
{
    // Reset first, so the early return below reports no rows.
    nRows = 0;
    CMVGetJsonData client;
    Json::Value shop;
    if (!client.ReadShopInfo(shop))
        return FALSE;
    if (!shop.isNull()) {
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreName", JsonText(JsonMember(shop, "name")), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreAddr", JsonText(JsonMember(shop, "addr")), u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(u"-1", u"StoreLink", JsonText(JsonMember(shop, "contact")), u"varchar", vars);
    }
    CMVGetJsonData::SetPrintVariable(u"-1", u"StartDate", strFrom, u"varchar", vars);
    CMVGetJsonData::SetPrintVariable(u"-1", u"EndDate", strTo, u"varchar", vars);

    // When set, each amount and sum is replaced by asterisks, so the totals cannot give away what
    // the rows hide.
    const bool bMasked = AmountsHidden();
    const CString strMoneyType =
        g_pMainDlg != nullptr && g_pMainDlg->m_nIsUseSymbol != 0 ? u"varMoneyfloat" : u"varchar";
    const HWND hGrid = BillGrid();
    const long nGridRows = SSGetMaxRows(hGrid);
    double sums[3] = {0, 0, 0};
    const char16_t* const amountNames[3] = {u"BillAmount", u"DiscountAmount", u"GetAmount"};
    // The list ends at the first row without a bill; a bill without a partner
    // name is still one of the list.
    for (long nRow = 1; nRow <= nGridRows; ++nRow) {
        if (CUtils::GetCellText(hGrid, COL_ID, nRow).IsEmpty())
            break;
        ++nRows;
        CString strRow;
        strRow.Format(u"%d", nRows);
        auto put = [&](const char16_t* name, const CString& value, const CString& type) {
            CMVGetJsonData::SetPrintVariable(strRow, name, value, type, vars);
        };
        put(u"RowNo", strRow, u"varchar");
        put(u"BillDate", CUtils::GetCellText(hGrid, COL_DATE, nRow), u"varchar");
        put(u"BillCode", CUtils::GetCellText(hGrid, COL_CODE, nRow), u"varchar");
        put(u"CompanyName", CUtils::GetCellText(hGrid, COL_PARTNER, nRow), u"varchar");
        for (int i = 0; i < 3; ++i) {
            // Relies on the bill, discounted and paid columns being adjacent and in the order of
            // amountNames.
            const CString strAmount = CUtils::GetCellFloatText(hGrid, COL_BILL_AMT + i, nRow, MoneyDecimals());
            if (bMasked) {
                put(amountNames[i], u"***", u"varchar");
            } else {
                put(amountNames[i], strAmount, strMoneyType);
                // Adds up the text handed to the print form, not the server's raw value, so the
                // totals follow the printed rows.
                sums[i] += _wtof(strAmount.GetString());
            }
        }
        put(u"Remark", CUtils::GetCellText(hGrid, COL_REMARK, nRow), u"varchar");
        put(u"SettleAcct", CUtils::GetCellText(hGrid, COL_ACCOUNT, nRow), u"varchar");
        put(u"SaleOrderCode", CUtils::GetCellText(hGrid, COL_ORDER_CODE, nRow), u"varchar");
    }

    const char16_t* const sumNames[3] = {u"SumInAmount", u"SumDiscountAmount", u"SumOutAmount"};
    const CString strFormat = g_pMainDlg != nullptr ? g_pMainDlg->m_strMoneyFormat : CString(u"%.02f");
    for (int i = 0; i < 3; ++i) {
        if (bMasked) {
            CMVGetJsonData::SetPrintVariable(u"-1", sumNames[i], u"***", u"varchar", vars);
        } else {
            CString strSum;
            // The format comes from the main window's settings and must take exactly one double.
            strSum.Format(strFormat, sums[i]);
            CMVGetJsonData::SetPrintVariable(u"-1", sumNames[i], strSum, u"varMoneyfloat", vars);
        }
    }
    return TRUE;
}
