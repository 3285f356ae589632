// COrderBillEditDlg: the lines' numbers and the pickers. The totals row, a
// line recomputed after an edit or rewritten rounded, the product, unit and
// partner pickers and what the product and unit pickers answer.
#include "orders/OrderBillEditDlg.h"

#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderLineCells.h"
#include "orders/OrderLines.h"
#include "products/ProdUnitDlg.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

using namespace ordercol;
using namespace ordercells;

namespace {

// The partner list of the order's customer edit: customers first, then suppliers.
constexpr int kPartnerListKind = 5;

// The non-empty records of a picker's answer ("…~…~"), in order.
std::vector<CString> PickedRecords(const CString& strAnswer)
{
    // The text after the closing "~" is empty and is dropped: "a,b~c,d~" gives the two records
    // "a,b" and "c,d". An empty result tells the callers that nothing was picked.
    CStringArray parts;
    CUtils::SplitString(strAnswer, u'~', parts);
    std::vector<CString> records;
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!parts[i].IsEmpty())
            records.push_back(parts[i]);
    return records;
}

// Fields count from 0, and one that the record lacks comes back empty instead of reading past the
// array.
CString Field(const CString& strRecord, int nIndex)
{
    CStringArray fields;
    CUtils::SplitString(strRecord, u',', fields);
    return nIndex < fields.GetSize() ? fields[nIndex] : CString();
}

} // namespace

// Works in two passes: every line is read first, then SumLines computes from the whole set, and
// only then are amounts and totals written back.
void COrderBillEditDlg::RecalcLineTotals(bool bRederive)
{
    const HWND grid = LineGrid();
    if (!grid)
        return;
    const billlines::Decimals dec = DecimalsNow();
    const long rows = SSGetMaxRows(grid);
    // Grid rows count from 1 and the vector from 0, so row r is kept at r - 1 throughout.
    std::vector<orderlines::TotalsLine> lines(static_cast<std::size_t>(rows > 0 ? rows : 0));
    for (long r = 1; r <= rows; ++r) {
        orderlines::TotalsLine& line = lines[static_cast<std::size_t>(r - 1)];
        line.bNamed = IsNamed(grid, r);
        // A line without a name does not count: its number cells are emptied and not read, though
        // it keeps its place so that the indexes still match.
        if (!line.bNamed) {
            Empty(grid, r, {kMainQty, kMainPrice, kQty, kPrice, kAmount});
            continue;
        }
        line.dMainQty = Number(grid, kMainQty, r);
        line.dQty = Number(grid, kQty, r);
        line.dPrice = Number(grid, kPrice, r);
        line.dAmount = Number(grid, kAmount, r);
        line.dShipped = Number(grid, kShipped, r);
    }
    const orderlines::Totals totals = orderlines::SumLines(lines, bRederive, dec);
    // SumLines must answer one entry for each line, since amountFixes is indexed by row here. The
    // lines are written even when there is no totals grid.
    for (long r = 1; r <= rows; ++r)
        SetIf(grid, kAmount, r, totals.amountFixes[static_cast<std::size_t>(r - 1)]);
    const HWND totalsGrid = TotalGrid();
    if (!totalsGrid)
        return;
    SSSetFloat(totalsGrid, kMainQty, 1, totals.dMainQty);
    SSSetFloat(totalsGrid, kQty, 1, totals.dQty);
    SSSetFloat(totalsGrid, kAmount, 1, totals.dAmount);
    SSSetFloat(totalsGrid, kShipped, 1, totals.dShipped);
    // A sum of prices has no meaning, so these two cells of the totals row stay blank.
    Empty(totalsGrid, 1, {kMainPrice, kPrice});
}

// Recomputes the active line from the column just edited. The caller must set m_bLinesChanged and
// make the edited cell active first, as the import does; otherwise the result is 0 and nothing
// changes.
int COrderBillEditDlg::RecalcLineFromEdit()
{
    if (!m_bLinesChanged)
        return 0;
    const HWND grid = LineGrid();
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return 0;
    const billlines::Decimals dec = DecimalsNow();
    // All four numbers are read before any cell is written, so the calculation never mixes old and
    // new values.
    orderlines::LineNumbers line{Number(grid, kQty, r), Number(grid, kPrice, r), Number(grid, kAmount, r),
                                 Number(grid, kRatio, r)};
    // The column decides what is derived. After a quantity or price edit the price cell is left
    // alone and the amount follows; after an amount edit the price is written as well.
    if (c == kQty || c == kPrice) {
        if (!IsNamed(grid, r))
            return 0; // nothing to recompute; the flags stay
        const orderlines::LineTexts texts = orderlines::FromQtyOrPrice(line, dec, true);
        SetIf(grid, kQty, r, texts.qty);
        SetIf(grid, kMainQty, r, texts.mainQty);
        SetIf(grid, kMainPrice, r, texts.mainPrice);
        SetIf(grid, kAmount, r, texts.amount);
        RecalcLineTotals(false);
    } else if (c == kAmount) {
        const orderlines::LineTexts texts = orderlines::FromAmount(line, dec);
        SetIf(grid, kQty, r, texts.qty);
        SetIf(grid, kMainQty, r, texts.mainQty);
        SetIf(grid, kAmount, r, texts.amount);
        SetIf(grid, kPrice, r, texts.price);
        SetIf(grid, kMainPrice, r, texts.mainPrice);
        RecalcLineTotals(false);
    }
    // Edits in other columns arrive here too, without new numbers. The pending line change is
    // passed on to m_bHeaderChanged, so the order still counts as changed.
    m_bLinesChanged = 0;
    m_bHeaderChanged = 1;
    return 1;
}

// The column argument is ignored: the same three cells are rewritten whichever one was left.
// Quantities use the count decimals and the amount uses the price decimals; with nCount 2, a
// quantity of 3.14159 becomes 3.14.
void COrderBillEditDlg::ReformatLineNumbers(int, int nRow)
{
    const HWND grid = LineGrid();
    if (!grid || nRow < 1 || !IsNamed(grid, nRow))
        return;
    const billlines::Decimals dec = DecimalsNow();
    Set(grid, kQty, nRow, billlines::Fmt(Number(grid, kQty, nRow), dec.nCount));
    Set(grid, kMainQty, nRow, billlines::Fmt(Number(grid, kMainQty, nRow), dec.nCount));
    Set(grid, kAmount, nRow, billlines::Fmt(Number(grid, kAmount, nRow), dec.nPrice));
    // Comes after the writes so that the totals add up the rounded values on screen.
    RecalcLineTotals(false);
}

// ---- the pickers ----

void COrderBillEditDlg::ShowProductPicker(CString strText)
{
    // The picker is made on first use and kept in the member; if that fails, nothing opens.
    if (!CSelectDlg::MakeOnce(m_pProductPicker, this))
        return;
    m_pProductPicker->ShowForGridCell(strText, LineGrid(), kName, g_pMainDlg, 0);
}

void COrderBillEditDlg::ShowUnitPicker(CString strText)
{
    const HWND grid = LineGrid();
    const long row = ActiveRow(grid);
    if (!grid || row < 1)
        return;
    if (!m_pUnitPicker) {
        auto* picker = new CProdUnitDlg(this);
        // The member is set only once the window exists, so a failed creation leaves it null and
        // the next call tries again.
        if (!picker->Create(CProdUnitDlg::IDD, this)) {
            delete picker;
            return;
        }
        m_pUnitPicker = picker;
    }
    // A picker already open is not filled again.
    if (m_pUnitPicker->IsWindowVisible())
        return;
    // A line with a product offers that product's units. One without a product searches units by
    // the typed text, which is remembered as the last search key.
    const CString strProductId = Text(grid, kProductId, row);
    if (strProductId.IsEmpty()) {
        m_strLastSearchKey = strText;
        m_pUnitPicker->ShowFilteredUnits(strText, grid, kUnit, 1);
        return;
    }
    m_strLastSearchKey.Empty();
    // A product without units to choose goes on to its quantity.
    if (m_pUnitPicker->ShowProductUnits(strProductId, grid, kUnit, 1) <= 0)
        SSSetActiveCell(grid, kQty, row);
}

void COrderBillEditDlg::ShowPartnerPicker(CString strText)
{
    // A page behind another opens nothing over it.
    if (!IsWindowVisible())
        return;
    if (!CCompSelectDlg::MakeOnce(m_pPartnerPicker, this, this))
        return;
    const HWND edit = ::GetDlgItem(m_hWnd, IDC_PARTNER);
    m_pPartnerPicker->ShowForPartner(strText, kPartnerListKind, edit, g_pMainDlg, 0, 1, 1);
    // The focus goes back to the edit, because the key table acts on the partner picker only while
    // the partner edit has the focus.
    if (edit)
        ::SetFocus(edit);
}

// lParam points to the answer text, which is copied at once; null counts as an empty answer.
// Fields 0, 1 and 4 of each record are the code, the name and the product id.
LRESULT COrderBillEditDlg::OnProductsPicked(WPARAM, LPARAM lParam)
{
    const auto* records = reinterpret_cast<const CString*>(lParam);
    m_strProductPickText = records ? *records : CString();
    const HWND grid = LineGrid();
    const std::vector<CString> picked = PickedRecords(m_strProductPickText);
    long row = ActiveRow(grid);
    if (picked.empty() || row < 1)
        return 0;
    // Room for every picked product from the active line on: the products
    // after the first push the following lines down.
    const long n = static_cast<long>(picked.size());
    // One row command fewer than there are products, since the first uses the active line. Three
    // products picked on row 4 take two commands and fill rows 4 to 6.
    for (long i = 0; i + 1 < n; ++i)
        DoRowCommand(static_cast<int>(row), 1);
    // Keeps a spare row below the last product: row 4 with three products in a grid of 6 rows
    // gives 7.
    if (row + n - 1 >= SSGetMaxRows(grid))
        SSSetMaxRows(grid, row + n);
    for (long i = 0; i < n; ++i) {
        const CString& record = picked[static_cast<std::size_t>(i)];
        // The row is read anew because the previous round moved the active cell down. That move at
        // the end of the loop is what advances the filling.
        row = ActiveRow(grid);
        Set(grid, kCode, row, Field(record, 0));
        Set(grid, kName, row, Field(record, 1));
        Set(grid, kPickedId, row, Field(record, 4));
        m_strLastSearchKey.Format(u"%s_%d", Field(record, 1).GetString(), static_cast<int>(row));
        // The picked id filters the customer prices of this fill only.
        m_nPickedProductId = _wtoi(Field(record, 4));
        FillLineFromProduct(false);
        m_nPickedProductId = 0;
        if (i + 1 < n)
            SSSetActiveCell(grid, kName, row + 1);
        else
            SSSetActiveCell(grid, kQty, row);
    }
    // Once after the loop is enough, as the sums cover the whole grid.
    RecalcLineTotals(false);
    HighlightActiveRow();
    SetTimer(kSelectCellTimer, 100, nullptr);
    return 0;
}

// Works like the product answer, but inserts no rows: each further unit goes to the line below,
// overwriting the unit there.
LRESULT COrderBillEditDlg::OnUnitPicked(WPARAM, LPARAM lParam)
{
    const auto* text = reinterpret_cast<const CString*>(lParam);
    m_strUnitPickText = text ? *text : CString();
    const HWND grid = LineGrid();
    const std::vector<CString> picked = PickedRecords(m_strUnitPickText);
    if (picked.empty() || ActiveRow(grid) < 1)
        return 0;
    for (std::size_t i = 0; i < picked.size(); ++i) {
        const long row = ActiveRow(grid);
        Set(grid, kUnit, row, Field(picked[i], 0));
        // Called after the unit cell is written, so the line already shows the new unit when it is
        // applied.
        ApplyLineUnit(static_cast<int>(row));
        if (i + 1 < picked.size())
            SSSetActiveCell(grid, kName, row + 1);
        else
            SSSetActiveCell(grid, kQty, row);
    }
    // The last round left the cell on the quantity, where entry continues.
    HighlightActiveRow();
    SetTimer(kSelectCellTimer, 100, nullptr);
    return 0;
}
