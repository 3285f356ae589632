// COrderBillEditDlg: the key table of the screen and the grid's Enter walk, so
// that an order can be written without the mouse.
#include "orders/OrderBillEditDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/ProdUnitDlg.h"

#include <platform/kits/Grid.h>

namespace {

// The pickers can still be null, so the pointer is tested first, then the window handle, and
// visibility is asked only of a window that exists.
bool IsShown(CWnd* pWnd)
{
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->IsWindowVisible();
}

// Both ranges count, because the tooltip is handed keyboard messages as well as mouse messages.
bool IsMouseOrKey(UINT nMessage)
{
    return (nMessage >= WM_MOUSEFIRST && nMessage <= WM_MOUSELAST) || (nMessage >= WM_KEYFIRST && nMessage <= WM_KEYLAST);
}

} // namespace

// This column is the left edge of the arrow walk and the cell where Enter starts the next line.
// Without a main dialog it is the name column.
int COrderBillEditDlg::FirstEntryColumn() const
{
    const bool bProdCode = MainDlg() != nullptr && MainDlg()->m_nIsProdCode != 0;
    return bProdCode ? ordercol::kCode : ordercol::kName;
}

// The key reaches the grid's cell editor; with the grid window itself focused
// the arrows are the grid's own.
bool COrderBillEditDlg::IsGridFocus(HWND hFocus) const
{
    const HWND hGrid = LineGrid();
    return hFocus != nullptr && hGrid != nullptr && hFocus != hGrid && ::GetParent(hFocus) == hGrid;
}

// Call this before moving to nRow + 1, or the target row may not exist. With 10 rows, nRow 10
// grows the grid to 11 and nRow 9 changes nothing.
void COrderBillEditDlg::AddRowIfLast(long nRow)
{
    const HWND hGrid = LineGrid();
    if (nRow >= SSGetMaxRows(hGrid))
        SSSetMaxRows(hGrid, nRow + 1);
}

// The first picker found visible takes the focus: partner, then product, unit and account. The
// wheel message in hand is already addressed to its window, so the new focus counts from the next
// one.
void COrderBillEditDlg::FocusFirstVisiblePicker()
{
    for (CCompSelectDlg* pPicker : {m_pPartnerPicker})
        if (IsShown(pPicker)) {
            pPicker->m_list.SetFocus();
            return;
        }
    for (CWnd* pPicker : {static_cast<CWnd*>(m_pProductPicker), static_cast<CWnd*>(m_pUnitPicker)})
        if (IsShown(pPicker)) {
            pPicker->SetFocus();
            return;
        }
    if (IsShown(m_pAccountPicker))
        m_pAccountPicker->m_list.SetFocus();
}

// Every path returns TRUE, so Enter never reaches the dialog's default handling, which would press
// the default button.
BOOL COrderBillEditDlg::OnEnterKey(HWND hFocus)
{
    // The null test matters: without focus and without an edit window both handles would be null
    // and compare equal.
    if (hFocus != nullptr && hFocus == m_edPartner.GetSafeHwnd()) {
        // A picker with no current row returns nothing, but the key is still swallowed.
        if (IsShown(m_pPartnerPicker) && m_pPartnerPicker->m_nCurRow >= 0)
            m_pPartnerPicker->ReturnSelection(1);
        return TRUE;
    }
    if (hFocus != nullptr && hFocus == m_edAccount.GetSafeHwnd()) {
        if (IsShown(m_pAccountPicker) && m_pAccountPicker->m_nCurRow >= 0)
            m_pAccountPicker->ReturnSelection(1);
        return TRUE;
    }
    // The buttons are direct children of the dialog. The grid's editor has the grid as its parent,
    // so it falls through to the walk below.
    if (hFocus != nullptr && ::GetParent(hFocus) == m_hWnd) {
        switch (::GetDlgCtrlID(hFocus)) {
        case IDC_PARTNER_PICK: ShowPartnerPicker(CString()); return TRUE;
        case IDC_SAVE_NEW: SaveAndNew(); return TRUE;
        case IDC_CLEAR: ClearOrder(); return TRUE;
        case IDC_PRINT: OnPrint(); return TRUE;
        case IDC_PREVIEW: OnPreview(); return TRUE;
        case IDC_ALL_ORDERS: ShowAllOrders(); return TRUE;
        default: break;
        }
    }
    if (IsGridFocus(hFocus)) {
        GridEnterWalk();
        // The timer starts even when the walk returned early because the unit picker is open.
        SetTimer(kSelectCellTimer, 100, nullptr);
    }
    return TRUE;
}

// Walks one line from left to right: code, name, unit, quantity, price, then the next line. Amount
// leads to remark, and remark also ends the line. A step is skipped when the code or the product
// already settles it.
void COrderBillEditDlg::GridEnterWalk()
{
    const HWND hGrid = LineGrid();
    // The column as it was when Enter came decides, before a pick moves the cell.
    long c = 0;
    long r = 0;
    SSGetActiveCell(hGrid, &c, &r);
    if (m_pProductPicker != nullptr) {
        m_tooltip.HideTooltip();
        if (IsShown(m_pProductPicker) && m_pProductPicker->m_nCurRow >= 0)
            m_pProductPicker->ReturnSelection();
    }
    if (m_pUnitPicker != nullptr) {
        m_tooltip.HideTooltip();
        if (IsShown(m_pUnitPicker))
            return; // the release of the key takes the unit
    }
    using namespace ordercol;
    if (c == kCode) {
        // A code that was found finishes the line, so entry goes on in the code column of the next
        // row. Otherwise the name has to be typed in the same row.
        if (LookUpLineCode()) {
            AddRowIfLast(r);
            SSSetActiveCell(hGrid, kCode, r + 1);
            HighlightActiveRow();
        } else {
            SSSetActiveCell(hGrid, kName, r);
        }
    } else if (c == kName) {
        FillLineFromProduct(true);
        // Read after the fill, which may have set the product id. With a product the unit is
        // passed over; without one it is asked for.
        const bool bProduct = !CUtils::GetCellText(hGrid, kProductId, r).IsEmpty();
        SSSetActiveCell(hGrid, bProduct ? kQty : kUnit, r);
        // An empty name adds no row, so pressing Enter on a blank last line does not lengthen the
        // grid.
        if (!CUtils::GetCellText(hGrid, kName, r).IsEmpty())
            AddRowIfLast(r);
    } else if (c == kUnit) {
        SSSetActiveCell(hGrid, kQty, r);
    } else if (c == kQty) {
        SSSetActiveCell(hGrid, kPrice, r);
    } else if (c == kAmount) {
        SSSetActiveCell(hGrid, kRemark, r);
    } else if (c == kPrice || c == kRemark) {
        // The totals are brought up to date before the line is left. This also blanks the numbers
        // of lines without a name.
        RecalcLineTotals(false);
        AddRowIfLast(r);
        SSSetActiveCell(hGrid, FirstEntryColumn(), r + 1);
        HighlightActiveRow();
    }
}

// Moves the active cell for one arrow key and wraps at the edges of the grid, staying in the same
// row for Left and Right.
BOOL COrderBillEditDlg::OnGridArrow(UINT nKey)
{
    if (IsShown(m_pProductPicker))
        return TRUE; // the picker follows the grid's own key notice
    if (nKey == VK_UP || nKey == VK_DOWN) {
        // With the unit picker open, Up and Down move through its list, while Left and Right still
        // move the cell.
        if (IsShown(m_pUnitPicker)) {
            m_pUnitPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
            return TRUE;
        }
    }
    const HWND hGrid = LineGrid();
    long c = 0;
    long r = 0;
    SSGetActiveCell(hGrid, &c, &r);
    const long nRows = SSGetMaxRows(hGrid);
    const long nFirst = FirstEntryColumn();
    const long nRemark = ordercol::kRemark;
    if (nKey == VK_LEFT) {
        // Columns of zero width are hidden and stepped over. If columns 4 and 5 are hidden, Left
        // from 6 lands on 3, provided 3 is not before the first entry column.
        do
            --c;
        while (c >= nFirst && SSGetColWidthInPixels(hGrid, c) == 0);
        if (c < nFirst)
            c = nRemark;
    } else if (nKey == VK_RIGHT) {
        do
            ++c;
        while (c <= nRemark && SSGetColWidthInPixels(hGrid, c) == 0);
        if (c > nRemark)
            c = nFirst;
    } else if (nKey == VK_UP) {
        // With 10 rows, Up from row 1 goes to row 10, and Down from row 10 goes to row 1.
        r = r <= 1 ? nRows : r - 1;
    } else {
        r = r >= nRows ? 1 : r + 1;
    }
    SSSetActiveCell(hGrid, c, r);
    // Setting a timer under the same id replaces the pending one, so quick arrow presses leave a
    // single timer running.
    if (c == ordercol::kQty || c == ordercol::kPrice)
        SetTimer(kSelectCellTimer, 100, nullptr);
    HighlightActiveRow();
    ShowStockHint(c, r);
    return TRUE;
}

BOOL COrderBillEditDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd() != nullptr && IsMouseOrKey(pMsg->message))
        m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL)
        FocusFirstVisiblePicker();
    const HWND hFocus = ::GetFocus();
    const bool bGrid = IsGridFocus(hFocus);
    if (pMsg->message == WM_KEYUP) {
        // The key press left the open unit picker alone in GridEnterWalk, so the unit is taken
        // here on release.
        if (pMsg->wParam == VK_RETURN && bGrid && IsShown(m_pUnitPicker)) {
            m_pUnitPicker->CommitSelection();
            return TRUE;
        }
        return CDialog::PreTranslateMessage(pMsg);
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);

    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    switch (nKey) {
    case VK_TAB:
        // The switch breaks afterwards, so Tab still gets the dialog's usual handling.
        pagesteps::TabFromDateIntoGrid(hFocus, m_dtDate.GetSafeHwnd(), LineGrid(), ordercol::kProductId, ordercol::kName);
        break;
    case VK_RETURN:
        return OnEnterKey(hFocus);
    case VK_ESCAPE:
        // Swallowed, because CDialog would turn Escape into a cancel and close the screen.
        return TRUE;
    case VK_LEFT:
    case VK_RIGHT:
        if (bGrid)
            return OnGridArrow(nKey);
        break;
    case VK_UP:
    case VK_DOWN:
        // The focus stays in the edit while the picker's selection moves, so typing can go on.
        // MoveSelection takes 1 for down and 0 for up.
        if (hFocus != nullptr && hFocus == m_edPartner.GetSafeHwnd() && IsShown(m_pPartnerPicker)) {
            m_pPartnerPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
            return TRUE;
        }
        if (hFocus != nullptr && hFocus == m_edAccount.GetSafeHwnd() && IsShown(m_pAccountPicker)) {
            m_pAccountPicker->MoveSelection(nKey == VK_DOWN ? 1 : 0);
            return TRUE;
        }
        if (bGrid)
            return OnGridArrow(nKey);
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
