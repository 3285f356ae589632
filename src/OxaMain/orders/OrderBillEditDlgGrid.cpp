// COrderBillEditDlg: the lines grid and its totals row. Their set-up and
// column widths, the grid's notices (clicks, keys, cells left, edits ended,
// the right-click line menu, the lost focus), the active line's highlight,
// the stock hint and the line commands. The arithmetic is OrderLines'; the
// products and prices of a line are in OrderBillEditDlgProduct.cpp.
#include "orders/OrderBillEditDlg.h"

#include "billentry/BillKeyRules.h"
#include "framework/EntryGridLook.h"
#include "framework/GridLineMenu.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderLineCells.h"
#include "orders/OrderLines.h"
#include "products/ProdUnitDlg.h"

#include <MVBLL/SysBLL.h>

#include <platform/kits/Grid.h>
#include <platform/ui/VirtualKeys.h>

using namespace ordercol;
using namespace ordercells;

namespace {

// White hides the line between a cell and its picker cell.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kPickerBorder = 0xBEBEBE;
// The same 11 that m_nVisibleRows starts with, so a new order opens with one grid row for each
// visible row.
constexpr int kInitialRows = 11;

// The pickers start as null pointers and are made when first needed, so a null pointer or a
// missing window counts as hidden.
bool IsShown(CWnd* pWnd)
{
    return pWnd && pWnd->GetSafeHwnd() && pWnd->IsWindowVisible();
}

void Hide(CWnd* pWnd)
{
    if (IsShown(pWnd))
        pWnd->ShowWindow(SW_HIDE);
}

bool IsOneOf(long nValue, std::initializer_list<long> values)
{
    for (long value : values)
        if (value == nValue)
            return true;
    return false;
}

// The width shares of the columns 0 to 22; -1 takes the rest.
void ColumnShares(double* pShares, bool bCodeShown)
{
    // Columns not named below keep share 0. They are working cells such as the kept unit, the
    // picked id, the main-unit numbers, the ratio and the stock, which the code reads and writes
    // like the shown ones.
    for (int i = 0; i <= kCount; ++i)
        pShares[i] = 0;
    pShares[0] = 0.05;
    pShares[kCode] = bCodeShown ? 0.1 : 0;
    // With the code shown the other shares add up to 0.84, which leaves 0.16 for the name; without
    // it they make 0.74 and the name gets 0.26. A share raised elsewhere is taken from the name.
    pShares[kName] = -1;
    pShares[kNamePick] = 0.03;
    pShares[kUnit] = 0.08;
    pShares[kUnitPick] = 0.03;
    pShares[kQty] = 0.1;
    pShares[kPrice] = 0.11;
    pShares[kAmount] = 0.14;
    pShares[kRemark] = 0.1;
    pShares[kShipped] = 0.1;
}

// A line left without a product keeps none of its numbers.
void ResetLine(HWND grid, long nRow, std::initializer_list<int> columns)
{
    Empty(grid, nRow, columns);
    // The ratio goes back to 1 rather than empty, so the next product on this line starts with its
    // unit equal to the main unit.
    Set(grid, kRatio, nRow, u"1");
}

} // namespace

// ---- set-up ----

void COrderBillEditDlg::InitLinesGrid()
{
    const HWND grid = LineGrid();
    const HWND totals = TotalGrid();
    // The two grids are set up together or not at all, since the code below writes to both.
    if (!grid || !totals)
        return;
    // Read once, so the cell types keep these decimals until the set-up runs again, while the line
    // arithmetic asks DecimalsNow() at each calculation.
    const billlines::Decimals dec = DecimalsNow();
    // Both grids get the same column numbers, so a total stands in the column it sums and one set
    // of width shares fits both.
    for (HWND h : {grid, totals}) {
        CUtils::SetGridStandardLook(h, 1, 0);
        SSSetColHeaderRows(h, 1);
        SSSetMaxCols(h, kCount);
    }
    SSSetMaxRows(grid, kInitialRows);
    SSSetMaxRows(totals, 1);
    SSSetRowHeightInPixels(grid, 0, 26);
    SSSetRowHeightInPixels(grid, -1, 22);
    SSSetUserResizeCols(grid, SS_RESIZE_OFF);
    SSSetUserResizeRows(grid, SS_RESIZE_OFF);

    // The texts stand in column order, so a new column needs its text at the same index. Column 5
    // is headed 自定义1 although the code keeps the picked product id there (kPickedId).
    const char16_t* const kHeaders[kCount + 1] = {
        u"行号",    u"货品代码", u"品名规格", u"品名规格", u"单位", u"自定义1", u"自定义2", u"自定义3",
        u"自定义4", u"自定义5", u"数量",     u"单价",     u"单位", u"单位",    u"换算率",  u"数量",
        u"单价",    u"金额",     u"备注",     u"ID",       u"CurStock", u"InPrice", u"发货数量"};
    for (int c = 0; c <= kCount; ++c)
        SSSetData(grid, c, 0, kHeaders[c]);
    // A name or unit and its picker cell read as one cell.
    for (int c : {kName, kUnit}) {
        // The span joins only the header cells. In the lines below, name and picker stay two
        // cells, and the white border hides the line between them; a click can therefore still
        // tell kName from kNamePick.
        SSAddCellSpan(grid, c, 0, 2, 1);
        SSSetBorder(grid, c, -1, SS_BORDER_RIGHT, SS_BORDERSTYLE_SOLID, kWhite);
        SSSetBorder(grid, c + 1, -1, SS_BORDER_TOP | SS_BORDER_BOTTOM, SS_BORDERSTYLE_SOLID, kPickerBorder);
    }

    SS_CELLTYPE type{};
    // Column -1 and row -1 stand for the whole grid, so this plain text type must come first: set
    // later, it would replace the number types of the columns below. The one type struct is
    // refilled for each call.
    SSSetCellType(grid, -1, -1, SSSetTypeEdit(grid, &type, 0, 200));
    for (int c : {kUnitCopy, kUnit})
        SSSetCellType(grid, c, -1, SSSetTypeEdit(grid, &type, 0, 10));
    // Quantities may go below zero, down to -999999.999999, while prices, the ratio and the amount
    // start at 0.
    for (int c : {kMainQty, kQty, kShipped})
        SSSetCellType(grid, c, -1,
                      SSSetTypeFloat(grid, &type, 0, dec.nCount, -999999.999999, 999999.999999, u'.', u',', TRUE));
    for (int c : {kMainPrice, kPrice})
        SSSetCellType(grid, c, -1,
                      SSSetTypeCurrencyEx(grid, &type, 0, dec.nPrice, 0, 999999.999999, u'.', u',', FALSE, TRUE));
    // The ratio has a fixed six decimals and does not follow the decimals settings as quantities,
    // prices and amounts do.
    SSSetCellType(grid, kRatio, -1, SSSetTypeFloat(grid, &type, 0, 6, 0, 999999.999999, u'.', u',', TRUE));
    SSSetCellType(grid, kAmount, -1,
                  SSSetTypeCurrencyEx(grid, &type, 0, dec.nMoney, 0, 1e15, u'.', u',', FALSE, TRUE));

    // The totals row: one static row under the lines, its header hidden.
    SSSetRowHeightInPixels(totals, 0, 0);
    SSSetRowHeightInPixels(totals, -1, 25);
    SSSetCellType(totals, -1, -1,
                  SSSetTypeStaticText(totals, &type, SSS_ALIGN_CENTER | SSS_ALIGN_VCENTER | SSS_WORDWRAP));
    SSSetCellType(totals, kCode, 1,
                  SSSetTypeStaticText(totals, &type, SSS_ALIGN_RIGHT | SSS_ALIGN_VCENTER | SSS_WORDWRAP));
    // The limit is a thousand times that of a line, so a sum over many large lines still fits the
    // cell.
    for (int c : {kMainQty, kQty, kShipped})
        SSSetCellType(totals, c, 1,
                      SSSetTypeFloat(totals, &type, 0, dec.nCount, -999999999.999999, 999999999.999999, u'.', u',',
                                     TRUE));
    SSSetCellType(totals, kAmount, 1,
                  SSSetTypeCurrencyEx(totals, &type, 0, dec.nMoney, 0, 1e15, u'.', u',', FALSE, TRUE));
    SSSetData(totals, 0, 1, u"合计");
    // Nine columns from kCode are 1 to 9, so the joined cell ends just before kMainQty, the first
    // column with a total.
    SSAddCellSpan(totals, kCode, 1, 9, 1);
    SSAddCellSpan(totals, kUnit, 1, 2, 1);
    CUtils::SetGridRowColor(totals, 1, entrygrid::kActiveBack, 0);
}

void COrderBillEditDlg::SizeLinesGridColumns()
{
    const HWND grid = LineGrid();
    if (!grid)
        return;
    // Without a main window the code column counts as switched off.
    const bool bCodeShown = g_pMainDlg && g_pMainDlg->m_nIsProdCode != 0;
    double shares[kCount + 1];
    ColumnShares(shares, bCodeShown);
    CRect rect;
    ::GetClientRect(grid, &rect);
    // Both grids are sized from the width of the lines grid, not each from its own, so the totals
    // stay under their columns.
    for (HWND h : {grid, TotalGrid()})
        if (h)
            CUtils::SetColumnWidthsByShareEx(h, rect.Width(), kCount + 1, shares, 16);
    // The first cell a line is typed in: the code where it is shown, else the name.
    SSSetActiveCell(grid, bCodeShown ? kCode : kName, 1);
}

// ---- the active line ----

void COrderBillEditDlg::HighlightActiveRow()
{
    const HWND grid = LineGrid();
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return;
    entrygrid::LineLook look;
    look.nLastCol = kCount;
    look.nRowTextCol = kCode;
    look.nOwnTextCol = kPrice; // keeps the below-cost mark
    look.textCells = {kName, kUnit};
    look.pickerCells = {kNamePick, kUnitPick};
    look.bClearPickerCells = true;
    entrygrid::PaintActiveLine(grid, m_nPrevActiveRow, r, look);
    // Stored only after the painting, which needs the row highlighted before. OnGridRightClick
    // also returns the cursor to this row.
    m_nPrevActiveRow = static_cast<int>(r);
    for (int id : {IDC_SCROLL_UP, IDC_SCROLL_BAR, IDC_SCROLL_DOWN})
        if (CWnd* pMark = GetDlgItem(id))
            pMark->ShowWindow(SW_SHOW);
}

// The column is not used: the hint depends only on the product id, stock and name cells of the
// row.
void COrderBillEditDlg::ShowStockHint(int, int nRow)
{
    entrygrid::StockCells cells;
    cells.nIdCol = kProductId;
    cells.nStockCol = kStock;
    cells.nNameCol = kName;
    entrygrid::ShowStockHint(LineGrid(), TotalGrid(), nRow, cells, DecimalsNow().nCount);
}

// OnGridClick and OnGridRightClick ask this first and keep the cursor out of such a line, so it is
// not edited or given the line menu.
bool COrderBillEditDlg::IsLineFullyShipped(long nRow)
{
    const HWND grid = LineGrid();
    return orderlines::IsFullyShipped(Text(grid, kProductId, nRow), Text(grid, kQty, nRow),
                                      Text(grid, kShipped, nRow));
}

void COrderBillEditDlg::HideLinePickers()
{
    Hide(m_pProductPicker);
    Hide(m_pUnitPicker);
}

void COrderBillEditDlg::OfferUnitPicker(long nRow)
{
    CString strUnit = Text(LineGrid(), kUnit, nRow);
    CSysBLL::GetSafeString(strUnit);
    if (strUnit.IsEmpty()) {
        // The key is shared with the name search in OnGridKeyDown. Storing the empty unit text
        // here drops the last name and row remembered there.
        m_strLastSearchKey = strUnit;
        ShowUnitPicker(strUnit);
    } else {
        Hide(m_pUnitPicker);
    }
}

// ---- line commands ----

bool COrderBillEditDlg::DoRowCommand(int nRow, int nKind)
{
    const HWND grid = LineGrid();
    if (!grid)
        return false;
    const long rows = SSGetMaxRows(grid);
    if (nRow < 1 || nRow > rows)
        return false;
    // The command works on a copy: the whole grid is read into memory, the rule in OrderLines
    // changes the rows, and the differences are written back. Grid row r is values[r - 1]; columns
    // keep their numbers, so slot 0 of each row stays unused.
    std::vector<orderlines::Row> values(static_cast<std::size_t>(rows));
    for (long r = 1; r <= rows; ++r) {
        orderlines::Row& row = values[static_cast<std::size_t>(r - 1)];
        row.resize(kCount + 1);
        for (int c = 1; c <= kCount; ++c)
            row[static_cast<std::size_t>(c)] = Text(grid, c, r);
    }
    const std::vector<orderlines::Row> before = values;
    orderlines::RowShape shape;
    shape.nColumns = kCount;
    shape.nNameCol = kName;
    // Columns 20 to 22 (stock, in price, shipped quantity) lie beyond this limit.
    shape.nLastCopyCol = kProductId;
    shape.nVisibleRows = m_nVisibleRows;
    const bool bDone = orderlines::ApplyRowCommand(values, nRow, nKind, shape);
    const long newRows = static_cast<long>(values.size());
    // The grid gets its new row count before the write-back, so that added rows exist when their
    // cells are set.
    if (newRows != rows)
        SSSetMaxRows(grid, newRows);
    for (long r = 1; r <= newRows; ++r) {
        const orderlines::Row& row = values[static_cast<std::size_t>(r - 1)];
        // An added row has no entry in the old copy. If 11 rows become 12, row 12 is written in
        // full and the old copy is not read for it; in rows 1 to 11 only the cells whose text
        // changed are set.
        const bool bKnown = r <= rows;
        for (int c = 1; c <= kCount; ++c) {
            const CString& text = row[static_cast<std::size_t>(c)];
            if (!bKnown || before[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c)] != text)
                Set(grid, c, r, text);
        }
    }
    if (bDone)
        HighlightActiveRow();
    return bDone;
}

void COrderBillEditDlg::RunRowCommand(int nKind)
{
    const long row = ActiveRow(LineGrid());
    if (row >= 1)
        DoRowCommand(static_cast<int>(row), nKind);
    // The totals are summed after the rows have moved, so that they count the lines as they now
    // stand.
    RecalcLineTotals(false);
    m_bLinesChanged = 1;
}

void COrderBillEditDlg::OnRowInsert()
{
    RunRowCommand(1);
}

void COrderBillEditDlg::OnRowCopy()
{
    RunRowCommand(2);
}

void COrderBillEditDlg::OnRowDelete()
{
    RunRowCommand(3);
}

void COrderBillEditDlg::OnRowClear()
{
    RunRowCommand(4);
}

// ---- the grid's notices ----

LRESULT COrderBillEditDlg::OnGridDoubleClick(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_TOTAL_GRID) {
        // The quantity and amount totals are number cells that would accept typing, so the cursor
        // is sent to the static cell at the left.
        SSSetActiveCell(TotalGrid(), 1, 1);
    } else if (wParam == IDC_LINE_GRID) {
        long c = 0, r = 0;
        if (ActiveCell(LineGrid(), c, r))
            SSSetActiveCell(LineGrid(), 0, r); // no line cell stays in editing
    }
    return 0;
}

LRESULT COrderBillEditDlg::OnGridEditChange(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_LINE_GRID)
        return 0;
    // The result of the recalculation goes back to the grid as the answer to its notice.
    return RecalcLineFromEdit();
}

LRESULT COrderBillEditDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_TOTAL_GRID) {
        SSSetActiveCell(TotalGrid(), 1, 1);
        return 0;
    }
    const HWND grid = LineGrid();
    if (wParam != IDC_LINE_GRID || !grid) {
        HideLinePickers();
        return 0;
    }
    UpdateData(TRUE);
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return 0;
    if (IsLineFullyShipped(r)) {
        // Column 0 is the row header, so no cell of the shipped line is left open for typing.
        SSSetActiveCell(grid, 0, r);
        return 0;
    }
    // The picker cells open their list with an empty search text; typing in the name cell passes
    // the typed text instead.
    if (c == kNamePick)
        ShowProductPicker(CString());
    else if (c == kUnitPick)
        ShowUnitPicker(CString());
    else if (c == kUnit)
        OfferUnitPicker(r);
    if (c == kUnitCopy || c == kUnit) {
        // A listed product changes its unit through the picker cell; the
        // cursor goes on to the quantity the operator sees.
        if (!Text(grid, kProductId, r).IsEmpty())
            SSSetActiveCell(grid, kQty, r);
    } else if (IsOneOf(c, {kQty, kPrice, kRemark, kAmount})) {
        SSSetEditSel(grid, 0, -1); // typing replaces the whole text
    } else if (c == kShipped) {
        SSSetActiveCell(grid, 0, r); // the shipped quantity is the service's
    }
    // c and r are still the clicked cell, even where the cursor was moved on above.
    ShowStockHint(static_cast<int>(c), static_cast<int>(r));
    HighlightActiveRow();
    return 0;
}

LRESULT COrderBillEditDlg::OnGridRightClick(WPARAM wParam, LPARAM)
{
    const HWND grid = LineGrid();
    if (wParam != IDC_LINE_GRID || !grid)
        return 0;
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return 0;
    if (IsLineFullyShipped(r)) {
        // The cursor goes back to the name cell of the line highlighted last, and no menu opens.
        SSSetActiveCell(grid, kName, m_nPrevActiveRow);
        return 0;
    }
    // A finished or closed order is only viewed.
    if (m_nOrderState == 1 || m_nOrderState == 2)
        return 0;
    ShowGridLineMenu(m_hWnd, {IDC_ROW_INSERT, IDC_ROW_COPY, IDC_ROW_DELETE, IDC_ROW_CLEAR});
    return 0;
}

LRESULT COrderBillEditDlg::OnGridKeyDown(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_LINE_GRID) {
        HideLinePickers();
        return 0;
    }
    const HWND grid = LineGrid();
    UpdateData(TRUE);
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return 0;
    const UINT v = LOWORD(lParam);
    // These keys only move the cursor, so they start no search and no recalculation.
    if (v == VK_LEFT || v == VK_RIGHT)
        return 0;
    if (v == VK_UP || v == VK_DOWN) {
        if (c == kName && IsShown(m_pProductPicker)) {
            // While the product list is open, up and down move its selection (1 down, 0 up) and
            // the name is not searched again. With no picker open they go on to the switch like
            // other keys.
            m_pProductPicker->MoveSelection(v == VK_DOWN ? 1 : 0);
            return 0;
        }
        if (c == kUnit && IsShown(m_pUnitPicker))
            return 0;
    }
    switch (c) {
    case kName: {
        // The grid also reports the key whose press moved the cell here: only
        // typing searches (the bill screen's rule).
        const CString strName = Text(grid, kName, r);
        if (!billkeys::NameKeySearches(v, strName, r, m_strLastSearchKey))
            return 0;
        // The key joins name and row, so the same name typed on another line counts as a new
        // search. It is stored before the picker opens.
        m_strLastSearchKey = billkeys::SearchKey(strName, r);
        ShowProductPicker(strName);
        break;
    }
    case kUnit:
        OfferUnitPicker(r);
        break;
    case kQty:
    case kPrice: {
        // A number typed on a line without a name has no product to belong to, so the line is
        // emptied and nothing is calculated.
        if (!IsNamed(grid, r)) {
            ResetLine(grid, r,
                      {kMainPrice, kMainQty, kAmount, kUnitCopy, kProductId, kName, kCode, kPrice, kQty, kUnit});
            return 0;
        }
        m_bLinesChanged = 1;
        // The four numbers are quantity, price, amount and ratio. The amount is passed as 0
        // because it is a result here.
        orderlines::LineNumbers line{Number(grid, kQty, r), Number(grid, kPrice, r), 0, Number(grid, kRatio, r)};
        const orderlines::LineTexts texts = orderlines::FromQtyOrPrice(line, DecimalsNow(), false);
        SetIf(grid, kMainQty, r, texts.mainQty);
        SetIf(grid, kMainPrice, r, texts.mainPrice);
        SetIf(grid, kAmount, r, texts.amount);
        RecalcLineTotals(false);
        break;
    }
    case kAmount:
        // Typing an amount only marks the order as changed. Quantity and price are worked back
        // from it when the cell is left, so a half-typed amount does not disturb them.
        if (!IsNamed(grid, r))
            Set(grid, kAmount, r, CString());
        else
            m_bLinesChanged = 1;
        break;
    default:
        break;
    }
    return 0;
}

LRESULT COrderBillEditDlg::OnGridLeaveCell(WPARAM wParam, LPARAM lParam)
{
    const HWND grid = LineGrid();
    if (wParam != IDC_LINE_GRID || !grid)
        return 0;
    // The pickers close here only when the cursor goes to a real cell. For a header or a position
    // outside the grid they stay, and OnLineGridKillFocus decides.
    if (const auto* leave = reinterpret_cast<const SS_LEAVECELL*>(lParam);
        leave && leave->newCol > 0 && leave->newRow > 0) {
        HideLinePickers();
        // Repaints the area the pickers covered at once, before the product lookups below run.
        UpdateWindow();
    }
    // The active cell is treated as the one being left; the cell the cursor goes to is only in the
    // notice.
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return 0;
    if (IsOneOf(c, {kUnit, kCode, kName, kQty, kAmount}))
        ReformatLineNumbers(static_cast<int>(c), static_cast<int>(r));
    switch (c) {
    case kCode:
        // An empty code alone does not clear the line, because a product may also be entered by
        // name. Only a line with neither loses its product and numbers.
        if (Text(grid, kCode, r).IsEmpty() && Text(grid, kName, r).IsEmpty()) {
            ResetLine(grid, r, {kMainPrice, kMainQty, kAmount, kUnitCopy, kProductId, kName, kUnit, kPickedId});
            RecalcLineTotals(false);
            return 0;
        }
        // The lookup by code runs only when no new product was copied into the line.
        if (!CopyNewProductByCode(static_cast<int>(c), static_cast<int>(r)))
            LookUpLineCode();
        break;
    case kName:
        if (Text(grid, kName, r).IsEmpty()) {
            // The product id is missing from this list because the test below still has to read
            // it.
            ResetLine(grid, r,
                      {kCode, kMainPrice, kMainQty, kAmount, kUnitCopy, kUnit, kPrice, kQty, kPickedId});
            if (!Text(grid, kProductId, r).IsEmpty()) {
                Set(grid, kProductId, r, CString());
                RecalcLineTotals(false);
            }
            return 0;
        }
        if (!CopyNewProductByName(static_cast<int>(c), static_cast<int>(r))) {
            // An id left from an earlier pick must not stand for a name that has since been
            // retyped, so it is emptied before the product is looked up.
            Set(grid, kPickedId, r, CString());
            FillLineFromProduct(true);
        }
        // Naming the last line adds one below it, so there is a free line to go on with: leaving
        // the name in row 11 of 11 makes 12 rows.
        if (r == SSGetMaxRows(grid))
            SSSetMaxRows(grid, r + 1);
        break;
    case kUnit:
        ApplyLineUnit(static_cast<int>(r));
        break;
    case kQty:
    case kPrice:
        if (!IsNamed(grid, r))
            return 0;
        m_bLinesChanged = 1;
        RecalcLineFromEdit();
        break;
    case kAmount: {
        orderlines::LineNumbers line{Number(grid, kQty, r), Number(grid, kPrice, r), Number(grid, kAmount, r),
                                     Number(grid, kRatio, r)};
        // This works the other way round from a typed quantity or price: the amount is given, and
        // quantity and price, with their main-unit values, are set from it.
        const orderlines::LineTexts texts = orderlines::FromAmount(line, DecimalsNow());
        SetIf(grid, kQty, r, texts.qty);
        SetIf(grid, kMainQty, r, texts.mainQty);
        SetIf(grid, kAmount, r, texts.amount);
        SetIf(grid, kPrice, r, texts.price);
        SetIf(grid, kMainPrice, r, texts.mainPrice);
        RecalcLineTotals(false);
        m_bLinesChanged = 0;
        break;
    }
    default:
        break;
    }
    // Mode 1 only marks this line and asks nothing. The early returns in the switch are for lines
    // without a name, which have no price to compare.
    CheckBelowCost(1, static_cast<int>(r));
    return 0;
}

void COrderBillEditDlg::OnLineGridKillFocus()
{
    // The focus may have gone into the picker itself, which must then stay open or its list could
    // not be used. No active window means the operator went to another program, and the pickers
    // close.
    CWnd* pActive = CWnd::GetActiveWindow();
    for (CWnd* pPicker : {static_cast<CWnd*>(m_pProductPicker), static_cast<CWnd*>(m_pUnitPicker)}) {
        if (IsShown(pPicker) && (!pActive || pActive->GetSafeHwnd() != pPicker->GetSafeHwnd()))
            pPicker->ShowWindow(SW_HIDE);
    }
}
