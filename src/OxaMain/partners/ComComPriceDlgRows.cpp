// CComComPriceDlg: the product rows — highlighting with the "…" markers, the
// product picker and the unit list, codes and names typed into a row, the
// row's prices, and the keys.
#include "partners/ComComPriceDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "products/PriceEntryGrid.h"
#include "products/ProdUnitDlg.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

// Fills, marks and walks the product rows as the user clicks, types and picks. A click ends in
// HighlightActiveRow, which moves the row marks and opens the product picker or the unit list for
// a marker column; the popups answer by message with text records. A code left in its cell goes
// through CheckProductCode and a picked product through LoadProductRow, and both use FillRow,
// which prices the row for the partner in m_companyId. m_lastSearchKey keeps a key release from
// searching again for a name that was just searched or written by the page. Several methods act on
// the grid's active cell, so it must be set before they are called.
constexpr const char16_t* kProductFields = u"id,name,code,unit,unit2,sale_prc,trade_prc";
constexpr const char16_t* kNoSuchCode = u"该货品代码没有对应的货品，请修改货品代码或在品名规格字段直接录入货品";
constexpr COLORREF kMarkText = RGB(128, 138, 135);

} // namespace

// Leaves the partner list alone, as it belongs to the box above the grid. A popup object may exist
// without a window, hence the handle test.
void CComComPriceDlg::HidePopups()
{
    for (CWnd* pPopup : {static_cast<CWnd*>(m_productPopup), static_cast<CWnd*>(m_unitPopup)})
        if (pPopup != nullptr && pPopup->GetSafeHwnd() != nullptr)
            pPopup->ShowWindow(SW_HIDE);
}

void CComComPriceDlg::HighlightActiveRow(WPARAM wParam)
{
    // The grid's id means that the call comes from a click in the grid or from a product pick, so
    // the partner list is no longer wanted.
    if (wParam == IDC_GRID) {
        if (m_partnerPopup != nullptr && m_partnerPopup->GetSafeHwnd() != nullptr)
            m_partnerPopup->ShowWindow(SW_HIDE);
    } else if (m_productPopup != nullptr && m_productPopup->GetSafeHwnd() != nullptr) {
        m_productPopup->ShowWindow(SW_HIDE);
    } else if (m_unitPopup != nullptr && m_unitPopup->GetSafeHwnd() != nullptr) {
        m_unitPopup->ShowWindow(SW_HIDE);
    }
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    // Row 0 is the header and must not receive the marks.
    if (col < 0 || row <= 0)
        return;
    priceentry::SetMarkerFont(hGrid, COL_UNIT_MARK, -1);
    SSSetData(hGrid, COL_UNIT_MARK, row, u"…");
    // Needs the old m_markRow to find the row that loses its marks, so that field is updated only
    // afterwards.
    priceentry::MoveRowMark(hGrid, m_markRow, row, COL_NAME_MARK, {COL_NAME, COL_UNIT});
    m_markRow = row;
    m_activeRow = row;
    m_activeCol = col;
    SSSetColor(hGrid, COL_UNIT_MARK, row, m_selRowBackColor, kMarkText);
    // The locked price columns pass the active cell on to column 0, while m_activeCol keeps the
    // column clicked: a click on retail leaves 6 there. The marker columns act as buttons for
    // their popups.
    if (col == COL_RETAIL || col == COL_TRADE)
        SSSetActiveCell(hGrid, 0, row);
    else if (col == COL_NAME_MARK)
        ShowProductPicker(CString());
    else if (col == COL_UNIT_MARK)
        ShowUnitList();
}

LRESULT CComComPriceDlg::OnGridClick(WPARAM wParam, LPARAM)
{
    HighlightActiveRow(wParam);
    return 0;
}

// Paints the active row but leaves m_markRow as it is, so the next HighlightActiveRow still knows
// which row carries the marks.
LRESULT CComComPriceDlg::OnGridDblClick(WPARAM, LPARAM)
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (row <= 0)
        return 0;
    m_activeRow = row;
    m_activeCol = col;
    priceentry::PaintRows(hGrid, row);
    if (col == COL_RETAIL || col == COL_TRADE)
        SSSetActiveCell(hGrid, 0, row);
    return 0;
}

void CComComPriceDlg::ShowProductPicker(const CString& strKeyword)
{
    if (!popups::MakeOnce(m_productPopup, this))
        return;
    m_productPopup->ShowForGridCell(strKeyword, Grid(), COL_NAME, g_pMainDlg, 0);
}

LRESULT CComComPriceDlg::OnGridKeyUp(WPARAM, LPARAM lParam)
{
    const int key = LOWORD(lParam);
    // Left and Right change no text, so they must not start a search.
    if (key == VK_LEFT || key == VK_RIGHT)
        return 0;
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (col == COL_NAME) {
        // PreTranslateMessage swallows the key press while the picker is shown, so the grid stays
        // on its row; the selection moves here, on the release.
        if ((key == VK_UP || key == VK_DOWN) && priceentry::Shown(m_productPopup)) {
            m_productPopup->MoveSelection(key == VK_DOWN ? 1 : 0);
            return 0;
        }
        const CString text = CUtils::GetCellText(hGrid, COL_NAME, row);
        CString key2;
        // The row is part of the key: "ab" in row 3 gives "ab_3", so further releases there search
        // nothing, while the same text in row 4 searches again.
        key2.Format(u"%s_%d", text.GetString(), static_cast<int>(row));
        if (key2 == m_lastSearchKey)
            return 0;
        m_lastSearchKey = key2;
        ShowProductPicker(text);
    } else if (col == COL_UNIT_MARK) {
        ShowUnitList();
    }
    return 0;
}

// The picker sends records closed by "~" with fields parted by commas; field 1 is the name and
// field 4 the product id. Each record fills one row, starting at the active one and going down.
LRESULT CComComPriceDlg::OnProductPicked(WPARAM, LPARAM lParam)
{
    const auto* pRecords = reinterpret_cast<const CString*>(lParam);
    if (pRecords == nullptr)
        return 0;
    const HWND hGrid = Grid();
    CStringArray records;
    CUtils::SplitString(*pRecords, u'~', records);
    // The closing "~" leaves an empty last piece: it is no record.
    while (records.GetSize() > 0 && records.GetAt(records.GetSize() - 1).IsEmpty())
        records.RemoveAt(records.GetSize() - 1);
    const long n = static_cast<long>(records.GetSize());
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (row < 1)
        row = 1;
    if (n == 0)
        return 0;
    // Keeps a spare row under the last one filled. Three records from row 12 end in row 14; with a
    // maximum of 14 the grid grows to 15.
    if (row + n - 1 >= SSGetMaxRows(hGrid))
        SSSetMaxRows(hGrid, row + n);
    for (long i = 0; i < n; ++i) {
        const CString record = records.GetAt(i);
        if (!record.IsEmpty()) {
            CStringArray fields;
            CUtils::SplitString(record, u',', fields);
            if (fields.GetSize() >= 1) {
                const CString name = fields.GetSize() > 1 ? fields.GetAt(1) : fields.GetAt(0);
                // The name must be in the cell before LoadProductRow runs, because that method
                // reads it from there and gives up on an empty one.
                SSSetData(hGrid, COL_NAME, row, name);
                // Records the name as already searched, so the next key release in this cell
                // doesn't open the picker again.
                m_lastSearchKey.Format(u"%s_%d", name.GetString(), static_cast<int>(row));
                // A record with fewer than five fields has no id; 0 is passed then and the product
                // is looked up by its name.
                LoadProductRow(fields.GetSize() > 4 ? _wtoi(fields.GetAt(4).GetString()) : 0);
            }
        }
        // LoadProductRow works on the active row, so the active cell moves along with the records.
        // It stops at the last one, which leaves row on the last row filled.
        if (i + 1 < n)
            SSSetActiveCell(hGrid, COL_NAME, ++row);
    }
    // The price is what the user enters next; selecting its text lets typing replace the proposed
    // value.
    SSSetActiveCell(hGrid, COL_PRICE, row);
    SSSetEditSel(hGrid, 0, 100);
    HighlightActiveRow(IDC_GRID);
    return 0;
}

// The wholesale price is the proposal, and the partner's first stored price replaces it. With a
// wholesale price of 12 and a stored 10.5 whose utye is 2, the row shows 10.5 and the second unit,
// if the product has one; with nothing stored it shows 12 and the first unit. The name cell is
// left to the caller, and a failed query returns before a cell is written.
void CComComPriceDlg::FillRow(long nRow, const Json::Value& product, int nCompanyId)
{
    const HWND hGrid = Grid();
    const int nProductId = JsonInt(JsonMember(product, "id"));
    CString unit = JsonText(JsonMember(product, "unit"));
    const CString unit2 = JsonText(JsonMember(product, "unit2"));
    const CString retail = CUtils::FormatNumber(JsonReal(JsonMember(product, "sale_prc")), priceentry::PriceDecimals());
    const CString trade = CUtils::FormatNumber(JsonReal(JsonMember(product, "trade_prc")), priceentry::PriceDecimals());
    double price = JsonReal(JsonMember(product, "trade_prc"));
    CMVGetJsonData data;
    Json::Value stored;
    if (!data.SelectCustomerPrices(nCompanyId, nProductId, stored))
        return;
    const Json::Value& rows = ReplyRows(stored);
    if (!rows.empty()) {
        const CString flds = CMVGetJsonData::JoinFieldNames(stored, u"flds");
        price = JsonReal(RowCell(rows[0], CMVGetJsonData::GetFieldIndex(flds, u"prc")));
        if (JsonInt(RowCell(rows[0], CMVGetJsonData::GetFieldIndex(flds, u"utye"))) == 2 && !unit2.IsEmpty())
            unit = unit2;
    }
    CString id;
    id.Format(u"%d", nProductId);
    SSSetData(hGrid, COL_CODE, nRow, JsonText(JsonMember(product, "code")));
    SSSetData(hGrid, COL_UNIT, nRow, unit);
    SSSetData(hGrid, COL_RETAIL, nRow, retail);
    SSSetData(hGrid, COL_TRADE, nRow, trade);
    SSSetData(hGrid, COL_PRICE, nRow, CUtils::FormatNumber(price, priceentry::PriceDecimals()));
    SSSetData(hGrid, COL_ID, nRow, id);
}

// Takes the name from the active row, with the id to narrow the lookup. A failed read leaves the
// row untouched; a read that finds no product clears the id, so the row no longer points to the
// product it held before.
void CComComPriceDlg::LoadProductRow(int nProductId)
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    CString name = CUtils::GetCellText(hGrid, COL_NAME, row);
    CMVGetJsonData::CleanInputText(name);
    if (name.IsEmpty()) {
        SSSetData(hGrid, COL_ID, row, u"");
        return;
    }
    CMVGetJsonData data;
    Json::Value product;
    if (!data.ReadRecord(u"products", nProductId, name, kProductFields, product))
        return;
    if (JsonInt(JsonMember(product, "id")) > 0) {
        FillRow(row, product, _wtoi(m_companyId.GetString()));
        return;
    }
    // A row that has no price yet is left blank instead of being filled with zeros.
    if (!CUtils::GetCellText(hGrid, COL_PRICE, row).IsEmpty()) {
        SSSetData(hGrid, COL_UNIT, row, u"");
        for (int c : {COL_RETAIL, COL_TRADE, COL_PRICE})
            SSSetData(hGrid, c, row, u"0");
    }
    SSSetData(hGrid, COL_ID, row, u"");
}

// Works on the row passed in, not on the active one, because the active cell may already be
// elsewhere when a code cell is left.
void CComComPriceDlg::CheckProductCode(long nRow)
{
    const HWND hGrid = Grid();
    CString code = CUtils::GetCellText(hGrid, COL_CODE, nRow);
    CMVGetJsonData::CleanInputText(code);
    if (code.IsEmpty())
        return;
    CMVGetJsonData data;
    Json::Value product;
    if (!data.ReadProduct(0, code, u"", kProductFields, product))
        return;
    const int nFound = JsonInt(JsonMember(product, "id"));
    // Filling the row again for the same product would overwrite a price the user has typed, so
    // only a different id goes further.
    if (nFound > 0) {
        // The row already shows that product (a pick wrote its code): it stays as it is.
        if (_wtoi(CUtils::GetCellText(hGrid, COL_ID, nRow).GetString()) == nFound)
            return;
        const CString name = JsonText(JsonMember(product, "name"));
        SSSetData(hGrid, COL_NAME, nRow, name);
        m_lastSearchKey.Format(u"%s_%d", name.GetString(), static_cast<int>(nRow));
        FillRow(nRow, product, _wtoi(m_companyId.GetString()));
        return;
    }
    // The unknown code itself stays in its cell for the user to correct; the rest of the row is
    // reset so that nothing of the former product remains.
    for (int c : {COL_NAME, COL_UNIT, COL_ID})
        SSSetData(hGrid, c, nRow, u"");
    for (int c : {COL_RETAIL, COL_TRADE, COL_PRICE})
        SSSetData(hGrid, c, nRow, u"0");
    RECT cell{};
    SSGetCellRect(hGrid, COL_CODE, nRow, &cell);
    RECT grid{};
    ::GetWindowRect(hGrid, &grid);
    // The cell's rectangle is relative to the grid and the grid's is in screen coordinates, so
    // they are added. A grid at 100, 200 and a cell with right 160 and bottom 50 give the point
    // 235, 240, just inside the cell's lower right corner.
    POINT pt{grid.left + cell.right - 25, grid.top + cell.bottom - 10};
    m_tooltip.SetDirection(16);
    ShowBalloon(pt, kNoSuchCode);
}

// The product is looked up by the name in the row, not by the id cell; an empty or unknown name
// shows no list.
void CComComPriceDlg::ShowUnitList()
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    const CString name = CUtils::GetCellText(hGrid, COL_NAME, row);
    if (!popups::MakeOnce(m_unitPopup, this))
        return;
    if (name.IsEmpty())
        return;
    CMVGetJsonData data;
    Json::Value product;
    if (!data.ReadProduct(0, u"", name, u"id", product))
        return;
    const int nId = JsonInt(JsonMember(product, "id"));
    if (nId <= 0)
        return;
    CString id;
    id.Format(u"%d", nId);
    m_unitPopup->ShowProductUnits(id, hGrid, COL_UNIT, 1);
}

// Only the first field of the first record counts: "箱,12~" puts 箱 into the cell. The row's price
// is not touched by a change of unit.
LRESULT CComComPriceDlg::OnUnitPicked(WPARAM, LPARAM lParam)
{
    const auto* pUnit = reinterpret_cast<const CString*>(lParam);
    if (pUnit == nullptr)
        return 0;
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    CStringArray records;
    CUtils::SplitString(*pUnit, u'~', records);
    CStringArray fields;
    if (records.GetSize() > 0)
        CUtils::SplitString(records.GetAt(0), u',', fields);
    SSSetData(hGrid, COL_UNIT, row, fields.GetSize() > 0 ? fields.GetAt(0) : CString());
    if (CUtils::GetCellText(hGrid, COL_NAME, row).IsEmpty())
        SSSetData(hGrid, COL_ID, row, u"");
    return 0;
}

LRESULT CComComPriceDlg::OnLeaveCell(WPARAM, LPARAM lParam)
{
    const auto* pCells = reinterpret_cast<const SS_LEAVECELL*>(lParam);
    if (pCells == nullptr)
        return 0;
    // Popups close here only on a move to another real cell; otherwise they are left to
    // OnGridKillFocus.
    if (pCells->newCol > 0 && pCells->newRow > 0) {
        HidePopups();
        Invalidate(FALSE);
    }
    const HWND hGrid = Grid();
    // The checks concern the cell being left. A name that was emptied takes the row's id with it,
    // so the id can't outlive its product.
    if (pCells->col == COL_CODE && pCells->row > 0)
        CheckProductCode(pCells->row);
    else if (pCells->col == COL_NAME && pCells->row > 0 && CUtils::GetCellText(hGrid, COL_NAME, pCells->row).IsEmpty())
        SSSetData(hGrid, COL_ID, pCells->row, u"");
    return 0;
}

// A click into a popup also takes the focus from the grid; hiding the popup then would lose the
// pick, so it stays while it is the active window.
void CComComPriceDlg::OnGridKillFocus()
{
    if (priceentry::Shown(m_productPopup) && ::GetActiveWindow() != m_productPopup->m_hWnd)
        m_productPopup->ShowWindow(SW_HIDE);
    else if (priceentry::Shown(m_unitPopup) && ::GetActiveWindow() != m_unitPopup->m_hWnd)
        m_unitPopup->ShowWindow(SW_HIDE);
}

// The step comes first, because HighlightActiveRow marks whatever row is active when it is called.
void CComComPriceDlg::MoveActiveRow(int nStep)
{
    priceentry::StepActiveRow(Grid(), nStep);
    HighlightActiveRow(0);
}

BOOL CComComPriceDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL && priceentry::Shown(m_partnerPopup)) {
        m_partnerPopup->m_list.SetFocus();
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hGrid = Grid();
    const HWND hFocus = ::GetFocus();
    // While a cell is edited the focus is on an editor window that is a child of the grid, not on
    // the grid itself.
    const bool bInEditor = hFocus != nullptr && ::GetParent(hFocus) == hGrid;
    switch (pMsg->wParam) {
    // Escape and Enter are consumed here, so they don't go on to the dialog's default handling of
    // Cancel and OK.
    case VK_ESCAPE:
        return TRUE;
    case VK_RETURN:
        // Enter takes the current entry of an open list only if the focus is in the place that
        // list serves and a row is chosen; -1 means none is.
        if (hFocus == m_dropButton.m_hWnd)
            ShowPartnerList(CString());
        else if (bInEditor && priceentry::Shown(m_productPopup) && m_productPopup->m_nCurRow != -1)
            m_productPopup->ReturnSelection();
        else if (hFocus == m_partnerEdit.m_hWnd && priceentry::Shown(m_partnerPopup) && m_partnerPopup->m_nCurRow != -1)
            m_partnerPopup->ReturnSelection(1);
        if (::GetFocus() == m_saveButton.m_hWnd)
            SaveCustomerPrices();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // The partner list is walked from its edit, as on the screen's own filter box.
        if (hFocus == m_partnerEdit.m_hWnd && priceentry::Shown(m_partnerPopup)) {
            m_partnerPopup->MoveSelection(pMsg->wParam == VK_DOWN ? 1 : 0);
            return TRUE;
        }
        // The press is dropped so that the grid keeps its row; OnGridKeyUp moves the picker's
        // selection on the release.
        if (bInEditor && priceentry::Shown(m_productPopup))
            return TRUE;
        // Up and Down are handled by the page instead of the grid, so that the marks move along
        // with the active row.
        if (pagesteps::FocusInGrid(hGrid)) {
            MoveActiveRow(pMsg->wParam == VK_DOWN ? 1 : -1);
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}
