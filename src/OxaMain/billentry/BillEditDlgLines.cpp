// CBillEditDlg: the lines in the item grid. The grid's notifications, the
// line recalculation of the active cell, the totals row and what follows it
// in the header, the current row's highlight and the stock hint. The sums
// themselves are BillLines' plain functions; here the cells are read and written.
#include "billentry/BillEditDlg.h"

#include "billentry/BillKeyRules.h"
#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/CompSelectDlg.h"
#include "framework/EntryGridLook.h"
#include "framework/GridLineMenu.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace billcells;

namespace {

// The tests run in this order so that visibility is asked only of a picker that exists and has a
// window.
bool IsShown(CWnd* pWnd)
{
    return pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible();
}

void Hide(CWnd* pWnd)
{
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->ShowWindow(SW_HIDE);
}

bool IsOneOf(long nValue, std::initializer_list<long> values)
{
    for (long value : values)
        if (value == nValue)
            return true;
    return false;
}

} // namespace

// The active column decides which values lead: list price or rate, quantity or price, or the
// amount. Returns 0 when nothing could be worked on: no change mark, no active cell, a row below 1
// or an unnamed line. For other columns it returns 1 and leaves the line and totals alone.
int CBillEditDlg::RecalcActiveLine()
{
    if (!m_bLinesChanged)
        return 0;
    const HWND grid = ItemGrid();
    long c = 0, r = 0;
    if (!grid || !SSGetActiveCell(grid, &c, &r) || r < 1 || !IsNamed(grid, r))
        return 0;
    const billlines::LineNumbers line = ReadLine(grid, r);
    const billlines::LineRules rules = RulesOf(*this);
    if (c == kColListPrice || c == kColRate)
        WriteLine(grid, r, billlines::FromListPrice(line, rules));
    else if (c == kColQty || c == kColPrice)
        WriteLine(grid, r, billlines::FromQtyOrPrice(line, rules));
    else if (c == kColAmount)
        WriteLine(grid, r, billlines::FromAmount(line, rules));
    else
        return 1;
    RecalcTotals(false);
    return 1;
}

// Reads all rows, lets SumLines add them up, then writes back the corrections and the totals. The
// header is touched only if the total changed, so amounts typed there survive a recalculation with
// the same result.
void CBillEditDlg::RecalcTotals(bool bFixPrices)
{
    const HWND grid = ItemGrid();
    const HWND totalsGrid = TotalGrid();
    if (!grid)
        return;
    const billlines::Decimals dec = DecimalsNow();
    // The old total has to be taken before the new sums are written, because the comparison
    // further down needs both.
    const std::optional<double> oldValue = NumberIfAny(totalsGrid, kColAmount, 1);
    const CString strOldTotal = oldValue ? billlines::Fmt(*oldValue, dec.nMoney) : CString(u"0.00");

    const long rows = SSGetMaxRows(grid);
    std::vector<billlines::TotalsLine> lines(static_cast<std::size_t>(rows > 0 ? rows : 0));
    for (long r = 1; r <= rows; ++r) {
        billlines::TotalsLine& line = lines[static_cast<std::size_t>(r - 1)];
        line.bNamed = IsNamed(grid, r);
        if (!line.bNamed) {
            // An unnamed row must not hold numbers, so its remains are wiped; its entry in lines
            // stays at the defaults with bNamed false.
            Empty(grid, r, {kColBaseQty, kColBasePrice, kColQty, kColListPrice, kColRate, kColPrice, kColAmount});
            continue;
        }
        line.dBaseQty = Number(grid, kColBaseQty, r);
        line.dQty = Number(grid, kColQty, r);
        line.dListPrice = Number(grid, kColListPrice, r);
        // Kept optional, so that an empty rate stays distinct from a rate of 0.
        line.ratePercent = NumberIfAny(grid, kColRate, r);
        line.dPrice = Number(grid, kColPrice, r);
        line.dAmount = Number(grid, kColAmount, r);
    }
    const billlines::Totals totals = billlines::SumLines(lines, bFixPrices, dec);
    for (long r = 1; r <= rows; ++r) {
        // Grid rows count from 1 and the vector from 0: the correction for row 1 is fixes[0]. Only
        // cells with a correction are written.
        const billlines::TotalsFix& fix = totals.fixes[static_cast<std::size_t>(r - 1)];
        if (fix.price)
            SetText(grid, kColPrice, r, *fix.price);
        if (fix.amount)
            SetText(grid, kColAmount, r, *fix.amount);
    }
    if (!totalsGrid)
        return;
    SSSetFloat(totalsGrid, kColBaseQty, 1, totals.dBaseQty);
    SSSetFloat(totalsGrid, kColQty, 1, totals.dQty);
    SSSetFloat(totalsGrid, kColAmount, 1, totals.dAmount);
    Empty(totalsGrid, 1, {kColListPrice, kColRate, kColPrice, kColBasePrice});

    // Read back from the grid and formatted like the old total, so both are compared at the money
    // decimals: 100.001 and 100.004 are both 100.00 with two decimals and leave the header alone.
    const CString strNewTotal = billlines::Fmt(Number(totalsGrid, kColAmount, 1), dec.nMoney);
    if (strNewTotal == strOldTotal)
        return;
    CString strRate, strPartner;
    GetDlgItemText(IDC_RATE, strRate);
    GetDlgItemText(IDC_PARTNER, strPartner);
    // The totals take the walk-in partners of either mode.
    const bool bWalkIn = billlines::IsWalkInPartner(strPartner, m_strPartnerPrompt, CString());
    // A paid amount the bill carried or the operator typed is the bill's: changed lines only cut it to the due.
    const billlines::HeaderAfterTotal header = m_bPaidKept ? billlines::HeaderForKeptPaid(strNewTotal, strRate, m_strKeptPaid)
                                                           : billlines::HeaderForTotal(strNewTotal, strRate, bWalkIn);
    // These writes are the screen's own: the header rules of the due and rate
    // fields are for the operator's typing.
    if (header.rate)
        SetHeaderText(IDC_RATE, *header.rate);
    SetHeaderText(IDC_DUE, header.due);
    SetHeaderText(IDC_PAID, header.paid);
    if (header.bCashAccount)
        SetHeaderText(IDC_ACCOUNT, u"现金");
}

void CBillEditDlg::HighlightCurrentRow()
{
    const HWND grid = ItemGrid();
    long c = 0, r = 0;
    if (!grid || !SSGetActiveCell(grid, &c, &r) || r < 1)
        return;
    entrygrid::LineLook look;
    look.nLastCol = kColProductId;
    look.nRowTextCol = kColCode;
    look.nOwnTextCol = kColPrice; // keeps the purchase-price mark
    look.textCells = {kColName, kColUnit, kColCategory};
    look.pickerCells = {kColNamePick, kColUnitPick, kColCategoryPick};
    // Gets the row painted last time as well as the new one, so m_nHighlightedRow may be updated
    // only after this call.
    entrygrid::PaintActiveLine(grid, m_nHighlightedRow, r, look);
    m_nHighlightedRow = static_cast<int>(r);
    for (int id : {IDC_SCROLL_UP, IDC_SCROLL_BAR, IDC_SCROLL_DOWN})
        if (CWnd* pMark = GetDlgItem(id))
            pMark->ShowWindow(SW_SHOW);
}

// The column argument is ignored: the hint depends only on the row, so callers may pass the column
// they have at hand.
void CBillEditDlg::ShowStockHint(int, int nRow)
{
    entrygrid::StockCells cells;
    cells.nIdCol = kColProductId;
    cells.nStockCol = kColStock;
    cells.nNameCol = kColName;
    entrygrid::ShowStockHint(ItemGrid(), TotalGrid(), nRow, cells, DecimalsNow().nCount);
}

void CBillEditDlg::HidePopups()
{
    Hide(m_pProductPicker);
    Hide(m_pPartnerPicker);
    Hide(m_pUnitPicker);
    Hide(m_pCategoryPicker);
}

// Both grids get the same width and shares, which keeps each total under its column. m_nGridWidth
// must be set beforehand. The active cell goes back to the first input column of row 1.
void CBillEditDlg::ApplyColumnWidths()
{
    double shares[kColumnCount];
    ColumnShares(shares);
    for (HWND grid : {ItemGrid(), TotalGrid()})
        CUtils::SetColumnWidthsByShareEx(grid, m_nGridWidth, kColumnCount, shares, 16);
    if (const HWND grid = ItemGrid())
        SSSetActiveCell(grid, FirstInputColumn(), 1);
}

LRESULT CBillEditDlg::OnGridDoubleClick(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_TOTAL_GRID) {
        SSSetActiveCell(TotalGrid(), 1, 1);
    } else if (wParam == IDC_ITEM_GRID) {
        long c = 0, r = 0;
        if (SSGetActiveCell(ItemGrid(), &c, &r))
            SSSetActiveCell(ItemGrid(), 0, r); // no line cell stays in editing
    }
    return 0;
}

// A name typed by hand is remembered in cleaned form, and an empty one is not. Changes in other
// columns go straight to the recalculation.
LRESULT CBillEditDlg::OnGridEditChange(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_ITEM_GRID)
        return 0;
    long c = 0, r = 0;
    if (SSGetActiveCell(ItemGrid(), &c, &r) && c == kColName && r >= 1) {
        CString name = Text(ItemGrid(), kColName, r);
        CMVGetJsonData::CleanInputText(name);
        if (!name.IsEmpty())
            m_handTypedNames.insert(name.str());
    }
    return RecalcActiveLine();
}

// Finishes the cell being left, which is still the active one here: first the sign for a return,
// then the rule of its column, then the price check. Paths that return early skip the price check.
LRESULT CBillEditDlg::OnGridLeaveCell(WPARAM wParam, LPARAM lParam)
{
    const HWND grid = ItemGrid();
    if (wParam != IDC_ITEM_GRID || !grid)
        return 0;
    if (const auto* leave = reinterpret_cast<const SS_LEAVECELL*>(lParam);
        leave && leave->newCol > 0 && leave->newRow > 0) {
        Hide(m_pProductPicker);
        Hide(m_pUnitPicker);
        Hide(m_pCategoryPicker);
        UpdateWindow();
    }
    long c = 0, r = 0;
    if (!SSGetActiveCell(grid, &c, &r) || r < 1)
        return 0;
    // Comes before the column rules, so they already calculate with the adjusted values.
    if (IsOneOf(c, {kColUnit, kColCategory, kColCode, kColName, kColQty, kColAmount}))
        ApplyReturnSign(c, r);

    const bool bNamed = IsNamed(grid, r);
    switch (c) {
    case kColCode:
        // Only a line with neither code nor name is reset. If just the code was removed, the named
        // line is kept and goes through the lookups below.
        if (Text(grid, kColCode, r).IsEmpty() && Text(grid, kColName, r).IsEmpty()) {
            Empty(grid, r,
                  {kColBasePrice, kColBaseQty, kColAmount, kColBaseUnit, kColProductId, kColName, kColUnit, kColPrice,
                   kColQty, kColListPrice, kColRate, kColCustom1, kColCategory});
            // A cleared line gets the ratio 1 and not an empty cell, so the next product in this
            // row starts from a neutral factor.
            SetText(grid, kColRatio, r, u"1");
            RecalcTotals(false);
            return 0;
        }
        // A line of this bill with the same code is tried first; the product lookup runs only if
        // no line was copied.
        if (!CopyLineBySameCode(c, r))
            LookupProductByCode();
        break;
    case kColName:
        if (Text(grid, kColName, r).IsEmpty()) {
            Empty(grid, r,
                  {kColCode, kColBasePrice, kColBaseQty, kColAmount, kColBaseUnit, kColUnit, kColPrice, kColQty,
                   kColListPrice, kColRate, kColCustom1, kColCategory});
            SetText(grid, kColRatio, r, u"1");
            if (!Text(grid, kColProductId, r).IsEmpty()) {
                SetText(grid, kColProductId, r, CString());
                RecalcTotals(false);
            }
            return 0;
        }
        if (!CopyLineBySameName(c, r)) {
            // Emptied before the product is filled in, so the value belonging to the previous name
            // does not carry over.
            SetText(grid, kColCustom1, r, CString());
            FillLineProduct(true);
        }
        // Leaving a name in the last row adds one below it, so there is always room for a further
        // line.
        if (r == SSGetMaxRows(grid))
            SSSetMaxRows(grid, r + 1);
        break;
    case kColUnit:
        ApplyLineUnit(r);
        break;
    case kColRate:
    case kColQty:
    case kColPrice:
        if (bNamed) {
            // The mark must be set first, because RecalcActiveLine does nothing without it. An
            // unnamed line is left alone.
            m_bLinesChanged = 1;
            RecalcActiveLine();
        }
        break;
    case kColAmount: {
        bool bZeroQty = false;
        const billlines::LineTexts texts = billlines::LeaveAmount(ReadLine(grid, r), RulesOf(*this), &bZeroQty);
        WriteLine(grid, r, texts);
        // LeaveAmount has already settled a line whose quantity is zero. Only the totals are
        // renewed then; a recalculation from the amount would work on the line a second time.
        if (bZeroQty) {
            RecalcTotals(false);
            return 0;
        }
        RecalcActiveLine();
        // The mark stays set: a typed amount is a change like any other, for
        // the close and history questions.
        break;
    }
    case kColListPrice:
        RecalcActiveLine();
        break;
    default:
        break;
    }
    CheckSalePrices(1, r);
    return 0;
}

LRESULT CBillEditDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_TOTAL_GRID) {
        SSSetActiveCell(TotalGrid(), 1, 1);
        return 0;
    }
    // Any open picker is hidden before the clicked column may open its own, so two are not left
    // open side by side.
    Hide(m_pProductPicker);
    Hide(m_pUnitPicker);
    Hide(m_pCategoryPicker);
    const HWND grid = ItemGrid();
    if (wParam != IDC_ITEM_GRID || !grid)
        return 0;
    UpdateData(TRUE);
    long c = 0, r = 0;
    if (!SSGetActiveCell(grid, &c, &r) || r < 1)
        return 0;
    if (c == kColNamePick)
        ShowProductPicker(CString());
    else if (c == kColUnitPick)
        ShowUnitPicker(CString());
    else if (c == kColCategoryPick)
        ShowCategoryPicker(CString());
    if (c == kColUnit)
        OfferUnitPicker(r);
    // Unit and category cells pass the operator on to the quantity. The row read above stays in
    // use for the hint and the highlight.
    if (IsOneOf(c, {kColBaseUnit, kColUnit, kColCategory}))
        SkipToQuantity();
    else if (IsOneOf(c, {kColQty, kColPrice, kColListPrice, kColRate, kColRemark, kColAmount}))
        SSSetEditSel(grid, 0, -1); // typing replaces the whole text
    ShowStockHint(c, r);
    HighlightCurrentRow();
    return 0;
}

LRESULT CBillEditDlg::OnGridRightClick(WPARAM, LPARAM)
{
    // Without the right to edit, no menu appears at all. Otherwise its commands are sent to this
    // dialog.
    if (!MayEditLines())
        return 0;
    ShowGridLineMenu(m_hWnd, {IDC_ROW_INSERT, IDC_ROW_COPY, IDC_ROW_DELETE, IDC_ROW_CLEAR});
    return 0;
}

LRESULT CBillEditDlg::OnGridKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_ITEM_GRID) {
        Hide(m_pProductPicker);
        Hide(m_pUnitPicker);
        Hide(m_pCategoryPicker);
        return 0;
    }
    const HWND grid = ItemGrid();
    if (!grid)
        return 0;
    UpdateData(TRUE);
    long c = 0, r = 0;
    if (!SSGetActiveCell(grid, &c, &r) || r < 1)
        return 0;
    const UINT v = LOWORD(lParam);
    // Sideways moves type nothing, so they must neither open a picker nor change an amount.
    if (v == VK_LEFT || v == VK_RIGHT)
        return 0;
    if (v == VK_UP || v == VK_DOWN) {
        // With the product picker open the arrows move its selection, and the key ends here so
        // that it does not start a new search.
        if (c == kColName && IsShown(m_pProductPicker)) {
            m_pProductPicker->MoveSelection(v == VK_DOWN ? 1 : 0);
            return 0;
        }
        // Moving the selection in the unit picker is left to OnGridArrow, so here the key is only
        // kept from the column rules.
        if (c == kColUnit && IsShown(m_pUnitPicker))
            return 0;
    }
    const billlines::Decimals dec = DecimalsNow();
    switch (c) {
    case kColName: {
        // Only typing opens the picker: the key that moved the cell here comes up in it too.
        const CString strName = Text(grid, kColName, r);
        if (!billkeys::NameKeySearches(v, strName, r, m_strLastSearchKey))
            return 0;
        // Stored before the picker opens. The key is made of name and row, so the next key press
        // can be told apart from one that left the text in this row unchanged.
        m_strLastSearchKey = billkeys::SearchKey(strName, r);
        ShowProductPicker(strName);
        break;
    }
    case kColUnit:
        OfferUnitPicker(r);
        break;
    case kColQty:
    case kColPrice:
        // A quantity or price without a product name has no meaning, so the whole row is emptied
        // and gets the ratio 1 again.
        if (!IsNamed(grid, r)) {
            Empty(grid, r,
                  {kColBasePrice, kColBaseQty, kColAmount, kColBaseUnit, kColProductId, kColName, kColCode, kColPrice,
                   kColQty, kColUnit, kColListPrice, kColRate, kColCategory});
            SetText(grid, kColRatio, r, u"1");
            return 0;
        }
        m_bLinesChanged = 1;
        // Gives the operator a running amount and total while typing; the full rules of the line
        // follow when the cell is left.
        SetText(grid, kColAmount, r, billlines::KeyAmount(Number(grid, kColQty, r), Number(grid, kColPrice, r), dec));
        RecalcTotals(false);
        break;
    case kColAmount:
        // A typed amount on a named line only sets the change mark here. The other values are
        // derived from it on leaving the cell, since a half-typed number would give wrong ones.
        if (!IsNamed(grid, r))
            SetText(grid, kColAmount, r, CString());
        else
            m_bLinesChanged = 1;
        break;
    default:
        break;
    }
    return 0;
}

// A picker stays open only while it is itself the active window. If this thread has no active
// window, as when another program is in front, all three are hidden.
void CBillEditDlg::HideUnfocusedPopups()
{
    CWnd* pActive = CWnd::GetActiveWindow();
    for (CWnd* pPicker : {static_cast<CWnd*>(m_pProductPicker), static_cast<CWnd*>(m_pUnitPicker),
                          static_cast<CWnd*>(m_pCategoryPicker)}) {
        if (IsShown(pPicker) && (!pActive || pActive->GetSafeHwnd() != pPicker->GetSafeHwnd()))
            pPicker->ShowWindow(SW_HIDE);
    }
}

// The picker is offered only for an empty unit; as soon as there is text it is hidden, so a unit
// can also be typed freely. The search key is shared with the name column, so emptying it also
// drops the last name searched there.
void CBillEditDlg::OfferUnitPicker(long nRow)
{
    CString strUnit = Text(ItemGrid(), kColUnit, nRow);
    CSysBLL::GetSafeString(strUnit);
    if (strUnit.IsEmpty()) {
        m_strLastSearchKey = strUnit;
        ShowUnitPicker(strUnit);
    } else {
        Hide(m_pUnitPicker);
    }
}

// A new bill needs the right to add and a saved one the right to change, with separate codes for
// sale and purchase. Other modes are not restricted. In sale and purchase mode a missing main
// dialog counts as no right.
bool CBillEditDlg::MayEditLines() const
{
    CString strRight;
    if (IsSaleMode())
        strRight = IsNewBillId(m_strBillId) ? u"0301" : u"0306";
    else if (IsPurchaseMode())
        strRight = IsNewBillId(m_strBillId) ? u"0401" : u"0406";
    else
        return true;
    return g_pMainDlg && g_pMainDlg->HasRight(strRight);
}
