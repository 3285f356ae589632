// CBillEditDlg: the keys that make the grid usable without a mouse, the layout
// on every resize, and the button states by rights and by a linked order.
#include "billentry/BillEditDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/LastError.h>
#include <platform/kits/Grid.h>

#include <exception>

namespace {

// A picker pointer can be null or have no window yet; both count as not shown, so callers need no
// test of their own before asking.
bool IsShown(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

using pagesteps::Place;
using pagesteps::Show;

} // namespace

// The code column when product codes are switched on, otherwise the name column, also when there
// is no main dialog. Enter, Tab and the right arrow's wrap all start a line here.
int CBillEditDlg::FirstInputColumn()
{
    const bool bProdCode = MainDlg() != nullptr && MainDlg()->m_nIsProdCode != 0;
    return bProdCode ? m_nCol[kColCode] : m_nCol[kColName];
}

// The state of a linked order comes first, and the rights are looked at only while no reason has
// been found. A finished order therefore shows its own text even to a user who also lacks the
// right to edit.
void CBillEditDlg::ApplyEditState()
{
    int nReason = 0;
    // A bill without a linked order skips the request and is judged by the rights alone.
    if (!IsNewBillId(m_strOrderId)) {
        try {
            Json::Value reply;
            CMVGetJsonData data;
            if (!data.ReadSaleOrder(_wtoi(m_strOrderId.GetString()), reply))
                return;
            if (!reply.isNull())
                nReason = JsonInt(JsonMember(JsonMember(reply, "bill"), "state"));
        } catch (const std::exception&) {
            // A reply that cannot be read is reported but does not end the method: the reason is
            // still 0, so the rights are checked next.
            ShowReadError(u"设置按钮状态时，读取Json数据失败!%d");
        }
    }
    if (nReason == 0 && MainDlg() != nullptr) {
        const bool bSale = IsSaleMode();
        if (IsNewBillId(m_strBillId)) {
            if (!MainDlg()->HasRight(bSale ? u"0301" : u"0401"))
                nReason = 4;
        } else if (!MainDlg()->HasRight(bSale ? u"0306" : u"0406")) {
            nReason = 3;
        }
    }
    const char16_t* pszReason = nullptr;
    if (nReason == 1)
        pszReason = u"关联的订单已完成，只能以查看状态打开";
    else if (nReason == 2)
        pszReason = u"关联的订单已关闭，只能以查看状态打开";
    else if (nReason == 3)
        pszReason = u"没有单据修改权限，只能以查看状态打开";
    const bool bViewOnly = pszReason != nullptr;
    if (bViewOnly)
        m_btnViewState.SetWindowText(pszReason);
    Show(m_btnViewState, bViewOnly);

    // The statement link follows the partner choice, not the editing state.
    const BOOL bStatement = m_btnStatement.IsWindowEnabled();
    pagesteps::SetChildrenViewOnly(m_hWnd, bViewOnly);
    // A view-only bill can still be printed, previewed and left.
    for (int id : {IDC_HISTORY, IDC_VIEW_STATE, IDC_TITLE, IDC_PRINT, IDC_PREVIEW, IDC_TEMPLATES})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
    if (!bViewOnly)
        m_btnStatement.EnableWindow(bStatement);
}

// Counterpart of DisableImportButtons: OnImport calls it when the chooser is cancelled,
// ImportLinesFrom when the import has ended.
void CBillEditDlg::RestoreButtons()
{
    for (int id : {IDC_TEMPLATES, IDC_IMPORT, IDC_PRINT, IDC_SAVE_NEW, IDC_PREVIEW, IDC_CLEAR, IDC_HISTORY})
        ::EnableWindow(::GetDlgItem(m_hWnd, id), TRUE);
    m_strPartnerId.Empty();
    m_strSalesmanId.Empty();
    m_strAccountId.Empty();
}

void CBillEditDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    const HWND hGrid = ItemGrid();
    const HWND hTotals = TotalGrid();
    // Size messages can come while the dialog is still being created, before its children exist,
    // and a minimized window has no useful area. Without this test the layout would work on
    // missing windows.
    if (nType == SIZE_MINIMIZED || m_btnClear.GetSafeHwnd() == nullptr || hGrid == nullptr || hTotals == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int R = client.right;
    const int B = client.bottom;
    const bool bSale = IsSaleMode();
    ::ShowWindow(hGrid, SW_HIDE);
    ::ShowWindow(hTotals, SW_HIDE);

    Place(m_btnTitle, 20, 5, 120, 29);
    Place(m_btnViewState, 120, 5, 370, 29);
    Place(m_lblCode, R - 200, 5, R - 130, 29);
    Place(m_stCode, R - 129, 5, R - 29, 29);
    Place(m_lblOrderCode, 610, 6, 760, 26);

    Place(m_rdoOut, 20, 49, 100, 67);
    Place(m_rdoReturn, 105, 49, 185, 67);
    Place(m_lblDate, R - 200, 44, R - 130, 68);
    Place(m_dtDate, R - 129, 44, R - 19, 68);
    Place(m_lblPartner, 190, 44, 265, 68);
    Place(m_edPartner, 268, 44, 468, 68);
    Place(m_btnPartnerPick, 468, 44, 493, 68);
    Place(m_btnStatement, 503, 44, 643, 68);

    m_nGridTop = 80;
    const int nHeader = SSGetRowHeightInPixels(hGrid, 0);
    // The height left after the fixed parts is divided by 22 pixels a row. With B = 700 and a
    // header of 24 this is (700 - 130 - 80 - 24) / 22 = 21 whole rows. A low window still gets
    // m_nMinRows.
    m_nVisibleRows = std::max(m_nMinRows, (B - 130 - m_nGridTop - nHeader) / 22);
    // The row count only grows here. A smaller window keeps the rows it had, so lines already
    // entered are not cut off.
    if (m_nVisibleRows >= SSGetMaxRows(hGrid))
        SSSetMaxRows(hGrid, m_nVisibleRows);
    // Follows from whole rows, not from the window height: 80 + 24 + 22 * 21 = 566 in the same
    // example. The totals grid and the two rows of fields below hang on this value.
    const int nGridBottom = m_nGridTop + nHeader + 22 * m_nVisibleRows;
    ::MoveWindow(hGrid, 0, m_nGridTop, client.Width(), nGridBottom - m_nGridTop, TRUE);
    ::MoveWindow(hTotals, 0, nGridBottom, client.Width(), 25, TRUE);
    // Has to be set before ApplyColumnWidths, which divides this width among the columns of both
    // grids.
    m_nGridWidth = client.Width();
    ApplyColumnWidths();
    Place(m_btnScrollUp, R - 15, m_nGridTop, R, m_nGridTop + 18);
    Place(m_btnScrollBar, R - 15, m_nGridTop + 18, R, nGridBottom - 18);
    Place(m_btnScrollDown, R - 15, nGridBottom - 18, R, nGridBottom);
    for (CSkinBtn* pMark : {&m_btnScrollUp, &m_btnScrollBar, &m_btnScrollDown})
        Show(*pMark, true);

    const int y3 = nGridBottom + 25 + 8;
    Place(m_lblRemark, 5, y3, 60, y3 + 25);
    int x = bSale ? R - 520 : R - 230;
    Place(m_edRemark, 60, y3, x, y3 + 25);
    const struct {
        CWnd* pWnd;
        int nGap;
        int nWidth;
    } row3[] = {{&m_lblTracking, 10, 60}, {&m_edTracking, 0, 80},       {&m_lblCourier, 10, 60},
                {&m_edCourier, 0, 70},    {&m_btnSalesmanCaption, 25, 70}, {&m_edSalesman, 0, 100},
                {&m_btnSalesmanPick, 0, 25}};
    // Each item starts where the one before it ended, plus its own gap. For a sale, x starts at R
    // - 520 and the first four items use 290, so the salesman caption begins at R - 205, in line
    // with the account label one row below.
    for (const auto& item : row3) {
        x += item.nGap;
        Place(*item.pWnd, x, y3, x + item.nWidth, y3 + 25);
        x += item.nWidth;
    }
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_lblTracking), static_cast<CWnd*>(&m_edTracking),
                       static_cast<CWnd*>(&m_lblCourier), static_cast<CWnd*>(&m_edCourier)})
        Show(*pWnd, bSale);

    const int y4 = y3 + 25 + 8;
    Place(m_lblDue, 5, y4, 90, y4 + 25);
    Place(m_edDue, 90, y4, 195, y4 + 25);
    // The mask gets exactly the rectangle of the field, as does the one of the paid amount further
    // down. A field that is moved or widened needs the same change on its mask.
    Place(m_edDueMask, 90, y4, 195, y4 + 25);
    Place(m_lblRate, 210, y4, 290, y4 + 25);
    Place(m_edRate, 290, y4, 395, y4 + 25);
    Place(m_lblRatePercent, 397, y4, 417, y4 + 25);
    Place(m_btnPartnerHint, 419, y4, 619, y4 + 25);
    Place(m_btnPayFull, R - 388, y4, R - 334, y4 + 25);
    Place(m_edPaid, R - 335, y4, R - 230, y4 + 25);
    Place(m_edPaidMask, R - 335, y4, R - 230, y4 + 25);
    Place(m_lblAccount, R - 205, y4, R - 135, y4 + 25);
    Place(m_edAccount, R - 135, y4, R - 35, y4 + 25);
    Place(m_btnAccountPick, R - 35, y4, R - 10, y4 + 25);

    CMainHost* pMain = MainDlg();
    // Without a main dialog no right is granted, so the buttons that depend on one are hidden.
    auto may = [pMain](const char16_t* pszCode) { return pMain != nullptr && pMain->HasRight(pszCode); };
    const int yb = B - 25;
    Place(m_btnHistory, 5, yb, 125, B);
    Place(m_btnImport, 135, yb, 215, B);
    Show(m_btnImport, may(bSale ? u"0305" : u"0405"));
    const int x0 = R - 390;
    Place(m_chkPrintAfterSave, x0, yb, x0, B);
    Place(m_btnSaveNew, x0 + 10, yb, x0 + 105, B);
    // Either right is enough, because the same button saves a new bill and a changed one.
    Show(m_btnSaveNew, may(bSale ? u"0301" : u"0401") || may(bSale ? u"0306" : u"0406"));
    const bool bPrint = may(bSale ? u"0303" : u"0403");
    if (bPrint) {
        Place(m_btnPrint, R - 275, yb, R - 215, B);
        Place(m_btnPreview, R - 215, yb, R - 175, B);
        Place(m_btnTemplates, R - 165, yb, R - 105, B);
        Place(m_btnClear, R - 95, yb, R - 20, B);
    } else {
        // Without the print right three buttons drop out of the row, so save and clear move into
        // their space. This second placement of the save button replaces the one made above.
        Place(m_btnSaveNew, R - 270, yb, R - 175, B);
        Place(m_btnClear, R - 165, yb, R - 90, B);
    }
    for (CWnd* pWnd : {&m_btnPrint, &m_btnPreview, &m_btnTemplates})
        Show(*pWnd, bPrint);
    Show(m_btnClear, true);

    ::ShowWindow(hGrid, SW_SHOW);
    ::ShowWindow(hTotals, SW_SHOW);
    Invalidate(FALSE);
}

void CBillEditDlg::OnLButtonUp(UINT nFlags, CPoint point)
{
    FreePickers(true);
    CDialog::OnLButtonUp(nFlags, point);
}

// A direct child of the grid counts as the grid, so keys are still treated as grid keys while the
// focus sits in a window the grid has opened inside itself.
bool CBillEditDlg::IsGridFocus(HWND hFocus)
{
    const HWND hGrid = ItemGrid();
    return hFocus != nullptr && hGrid != nullptr && (hFocus == hGrid || ::GetParent(hFocus) == hGrid);
}

// Makes sure a row exists below nRow before the caller moves there: row 20 of 20 makes 21 rows,
// row 5 of 20 changes nothing.
void CBillEditDlg::AddRowIfLast(long nRow)
{
    const HWND hGrid = ItemGrid();
    if (nRow >= SSGetMaxRows(hGrid))
        SSSetMaxRows(hGrid, nRow + 1);
}

// If several pickers are open, the order of the array decides and only the first one gets the
// focus. PreTranslateMessage calls this on a wheel turn, before the message goes on.
void CBillEditDlg::FocusFirstVisiblePicker()
{
    CWnd* const pickers[] = {m_pPartnerPicker, m_pProductPicker, m_pUnitPicker, m_pAccountPicker, m_pSalesmanPicker};
    for (CWnd* pPicker : pickers)
        if (IsShown(pPicker)) {
            pPicker->SetFocus();
            return;
        }
}

// Each path returns TRUE, so Enter never reaches the dialog's own handling, where it would press
// the default button. First come the two header fields with pickers, then the buttons, then the
// grid.
BOOL CBillEditDlg::OnEnterKey(HWND hFocus)
{
    if (hFocus == m_edPartner.GetSafeHwnd()) {
        // A row must be marked in the picker; with no current row Enter is swallowed and the
        // picker stays as it is.
        if (IsShown(m_pPartnerPicker) && m_pPartnerPicker->m_nCurRow >= 0)
            m_pPartnerPicker->ReturnSelection(0);
        return TRUE;
    }
    if (hFocus == m_edAccount.GetSafeHwnd()) {
        if (IsShown(m_pAccountPicker) && m_pAccountPicker->m_nCurRow >= 0)
            m_pAccountPicker->ReturnSelection(0);
        return TRUE;
    }
    const int nId = hFocus != nullptr ? ::GetDlgCtrlID(hFocus) : 0;
    // The ids are compared only for direct children of the dialog, because a window deeper inside
    // a control could carry the same number. An id not handled here goes on to the grid test.
    if (hFocus != nullptr && ::GetParent(hFocus) == m_hWnd) {
        switch (nId) {
        case IDC_PARTNER_PICK: ShowPartnerPicker(CString()); return TRUE;
        case IDC_PAY_FULL: OnPayFullClicked(); return TRUE;
        case IDC_SAVE_NEW: OnSaveNewClicked(); return TRUE;
        case IDC_CLEAR: OnClearClicked(); return TRUE;
        case IDC_PRINT: OnPrintClicked(); return TRUE;
        case IDC_PREVIEW: OnPreviewClicked(); return TRUE;
        case IDC_TEMPLATES: OnTemplatesClicked(); return TRUE;
        case IDC_HISTORY: OnHistoryClicked(); return TRUE;
        default: break;
        }
    }
    if (!IsGridFocus(hFocus))
        return TRUE;

    // The column decides the move as it was when Enter came, before a pick moves the cell.
    const HWND hGrid = ItemGrid();
    long c = 0;
    long r = 0;
    SSGetActiveCell(hGrid, &c, &r);
    // Takes the value just typed into the line while its cell is still the active one; after the
    // move the recalculation would look at another column.
    RecalcActiveLine();
    if (m_pProductPicker != nullptr) {
        m_tooltip.HideTooltip();
        // After a product is picked the method goes on to the move below, whereas a unit pick ends
        // it right after CommitSelection.
        if (IsShown(m_pProductPicker) && m_pProductPicker->m_nCurRow >= 0)
            m_pProductPicker->ReturnSelection();
    }
    if (m_pUnitPicker != nullptr) {
        m_tooltip.HideTooltip();
        if (IsShown(m_pUnitPicker)) {
            m_pUnitPicker->CommitSelection();
            return TRUE;
        }
    }
    // With prices hidden, Enter goes from quantity to rate, then to the remark, then to the next
    // line. Otherwise both quantity and rate lead to the price, and the price ends the line.
    const bool bNoPrices = HidesPurchasePrices();
    if (c == m_nCol[kColCode]) {
        // A code that is found completes the line, so the next code can be entered directly below.
        // One that is not found sends the operator to the name in the same row.
        if (LookupProductByCode()) {
            AddRowIfLast(r);
            SSSetActiveCell(hGrid, m_nCol[kColCode], r + 1);
            HighlightCurrentRow();
        } else {
            SSSetActiveCell(hGrid, m_nCol[kColName], r);
        }
    } else if (c == m_nCol[kColName]) {
        FillLineProduct(true);
        // Tested after FillLineProduct, which may have supplied the id. A line with a product goes
        // straight to the quantity; a name without one still needs its unit.
        const bool bProduct = !CUtils::GetCellText(hGrid, m_nCol[kColProductId], r).IsEmpty();
        SSSetActiveCell(hGrid, bProduct ? m_nCol[kColQty] : m_nCol[kColUnit], r);
        if (!CUtils::GetCellText(hGrid, m_nCol[kColName], r).IsEmpty())
            AddRowIfLast(r);
    } else if (c == m_nCol[kColCategory] || c == m_nCol[kColUnit]) {
        SSSetActiveCell(hGrid, m_nCol[kColQty], r);
    } else if (c == m_nCol[kColQty]) {
        SSSetActiveCell(hGrid, bNoPrices ? m_nCol[kColRate] : m_nCol[kColPrice], r);
    } else if (c == m_nCol[kColRate]) {
        SSSetActiveCell(hGrid, bNoPrices ? m_nCol[kColRemark] : m_nCol[kColPrice], r);
    } else if (c == m_nCol[kColPrice] || c == m_nCol[kColRemark]) {
        RecalcTotals(false);
        AddRowIfLast(r);
        SSSetActiveCell(hGrid, FirstInputColumn(), r + 1);
        HighlightCurrentRow();
    }
    SetTimer(kSelectCellTimer, 100, nullptr);
    return TRUE;
}

BOOL CBillEditDlg::OnGridArrow(UINT nKey)
{
    if (IsShown(m_pProductPicker))
        return TRUE;
    if ((nKey == VK_UP || nKey == VK_DOWN) && IsShown(m_pUnitPicker)) {
        m_pUnitPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
        return TRUE;
    }
    // Must run before the active cell moves, since it picks its rule by the column that is active.
    RecalcActiveLine();
    const HWND hGrid = ItemGrid();
    long c = 0;
    long r = 0;
    SSGetActiveCell(hGrid, &c, &r);
    const long nRows = SSGetMaxRows(hGrid);
    const long nRemark = m_nCol[kColRemark];
    const bool bProdCode = MainDlg() != nullptr && MainDlg()->m_nIsProdCode != 0;
    if (nKey == VK_LEFT) {
        // Columns of zero width are hidden and are stepped over. The loop runs at least once, so a
        // press always leaves the present column.
        do
            --c;
        while (c >= 1 && SSGetColWidthInPixels(hGrid, c) == 0);
        // Going past the left edge wraps to the remark. Without product codes column 1 counts as
        // past the edge too, so the arrow does not stop there.
        if (c < 1 || (c < 2 && !bProdCode))
            c = nRemark;
    } else if (nKey == VK_RIGHT) {
        do
            ++c;
        while (c <= nRemark && SSGetColWidthInPixels(hGrid, c) == 0);
        // The remark is the last stop: the next press to the right returns to the first input
        // column of the same row.
        if (c > nRemark)
            c = FirstInputColumn();
    } else if (nKey == VK_UP) {
        // Rows wrap as well: with 20 rows, up from row 1 goes to 20, and down from row 20 goes to
        // 1. Neither direction adds a row.
        r = r - 1 < 1 ? nRows : r - 1;
    } else {
        r = r + 1 > nRows ? 1 : r + 1;
    }
    SSSetActiveCell(hGrid, c, r);
    if (c == m_nCol[kColQty] || c == m_nCol[kColPrice] || c == m_nCol[kColListPrice])
        SetTimer(kSelectCellTimer, 100, nullptr);
    HighlightCurrentRow();
    ShowStockHint(c, r);
    return TRUE;
}

// Copies the active cell's value to each named line from the active row downwards. Unnamed rows
// are skipped and do not end the copy. The column may be remark, quantity, list price, price or
// rate; another one does nothing.
void CBillEditDlg::CopyDown()
{
    const HWND hGrid = ItemGrid();
    long c = 0;
    long r = 0;
    SSGetActiveCell(hGrid, &c, &r);
    CMainHost* pMain = MainDlg();
    const int nCount = pMain != nullptr ? pMain->m_nCountDecimals : 2;
    const int nPrice = pMain != nullptr ? pMain->m_nPriceDecimals : 2;
    CString strValue;
    if (c == m_nCol[kColRemark]) {
        // Copied as text, because the number path below would turn words into 0.
        strValue = CUtils::GetCellText(hGrid, c, r);
    } else {
        int nDecimals = 0;
        if (c == m_nCol[kColQty])
            nDecimals = nCount;
        else if (c == m_nCol[kColListPrice] || c == m_nCol[kColPrice])
            nDecimals = nPrice;
        else if (c == m_nCol[kColRate])
            nDecimals = 2;
        else
            return;
        // Formatted once, so all the lines get the same text. An empty cell counts as 0 and is
        // copied as such.
        strValue = CUtils::FormatNumber(wcstod(CUtils::GetCellNumberText(hGrid, c, r).GetString(), nullptr), nDecimals);
    }
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = r; row <= nRows; ++row) {
        if (CUtils::GetCellText(hGrid, m_nCol[kColName], row).IsEmpty())
            continue;
        SSSetData(hGrid, c, row, strValue);
        // RecalcActiveLine works on the active cell and only with the change mark set, so each row
        // is made active and marked before its turn. The last named row is the active one when the
        // copy ends.
        SSSetActiveCell(hGrid, c, row);
        m_bLinesChanged = 1;
        RecalcActiveLine();
    }
    if (c == m_nCol[kColQty] || c == m_nCol[kColPrice] || c == m_nCol[kColListPrice])
        SetTimer(kSelectCellTimer, 100, nullptr);
}

// Sees each message before the focused control does. A key that is fully handled returns TRUE and
// goes no further; a break hands it on to the dialog.
BOOL CBillEditDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL)
        FocusFirstVisiblePicker();
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    const HWND hFocus = ::GetFocus();
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    const bool bGrid = IsGridFocus(hFocus);
    switch (nKey) {
    case VK_TAB:
        pagesteps::TabFromDateIntoGrid(hFocus, m_dtDate.GetSafeHwnd(), ItemGrid(), m_nCol[kColProductId],
                                       FirstInputColumn());
        break;
    case VK_RETURN:
        return OnEnterKey(hFocus);
    case VK_ESCAPE:
        // Swallowed, because the dialog would otherwise take Escape as cancel and close the bill.
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
        // Outside the grid the key goes on to the focused control, where it moves the caret of an
        // edit field as usual.
        if (bGrid)
            return OnGridArrow(nKey);
        break;
    case VK_UP:
    case VK_DOWN:
        // The open picker of the focused header field has first claim on the key, and the grid is
        // asked only after both header fields.
        if (hFocus == m_edPartner.GetSafeHwnd() && IsShown(m_pPartnerPicker)) {
            m_pPartnerPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
            return TRUE;
        }
        if (hFocus == m_edAccount.GetSafeHwnd() && IsShown(m_pAccountPicker)) {
            m_pAccountPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
            return TRUE;
        }
        if (bGrid)
            return OnGridArrow(nKey);
        break;
    case VK_F6:
        if (bGrid)
            CopyDown();
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
