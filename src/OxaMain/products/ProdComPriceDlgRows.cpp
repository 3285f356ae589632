// CProdComPriceDlg: the partner rows (active row, keys, picks, each row's
// stored price) and the save.
#include "products/ProdComPriceDlg.h"

#include "products/PriceEntryGrid.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/PageSteps.h"
#include "framework/PopupSupport.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

// Cleans a copy of the cell's text, so the grid itself keeps what was typed. The row code uses the
// result to decide whether a partner cell counts as empty.
CString Cleaned(HWND hGrid, long nCol, long nRow)
{
    CString text = CUtils::GetCellText(hGrid, nCol, nRow);
    CMVGetJsonData::CleanInputText(text);
    return text;
}

} // namespace

// Reached by message and by a direct call from MoveActiveRow. wParam decides which picker is
// hidden: IDC_GRID closes the product picker, any other value, such as the 0 from MoveActiveRow,
// closes the partner picker.
LRESULT CProdComPriceDlg::OnActiveCellChanged(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_GRID) {
        if (m_pProductPicker != nullptr && m_pProductPicker->GetSafeHwnd() != nullptr)
            m_pProductPicker->ShowWindow(SW_HIDE);
    } else if (m_pPartnerPicker != nullptr && m_pPartnerPicker->GetSafeHwnd() != nullptr) {
        m_pPartnerPicker->ShowWindow(SW_HIDE);
    }
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    // Column or row 0 is a header. Leaving here keeps m_nActiveRow and m_nActiveCol on the last
    // real cell.
    if (col <= 0 || row <= 0)
        return 0;
    // m_nActiveRow must still hold the previous row at this call, because MoveRowMark gets both
    // the old and the new row. If the assignment below came first, both would be the same and the
    // previous row could not be unmarked.
    priceentry::MoveRowMark(hGrid, m_nActiveRow, row, COL_MARK, {COL_PARTNER});
    m_nActiveRow = row;
    m_nActiveCol = col;
    if (col == COL_MARK)
        ShowPartnerPicker(CString());
    return 0;
}

void CProdComPriceDlg::ShowPartnerPicker(const CString& strKeyword)
{
    if (!popups::MakeOnce(m_pPartnerPicker, this))
        return;
    m_pPartnerPicker->ShowForPartnerList(strKeyword, Grid(), COL_PARTNER, 5, 0, 0, 1);
}

LRESULT CProdComPriceDlg::OnGridKeyDown(WPARAM, LPARAM lParam)
{
    const int key = LOWORD(lParam);
    if (key == VK_LEFT || key == VK_RIGHT)
        return 0;
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (col != COL_PARTNER)
        return 0;
    // Up and Down move the selection inside an open picker. They return before the text
    // comparison, so they do not start a new lookup.
    if (key == VK_UP || key == VK_DOWN) {
        if (priceentry::Shown(m_pPartnerPicker))
            m_pPartnerPicker->MoveSelection(key == VK_DOWN ? 1 : 0);
        return 0;
    }
    const CString text = CUtils::GetCellText(hGrid, COL_PARTNER, row);
    // A key that leaves the name unchanged does not open the picker again. An empty cell is exempt
    // and reaches the picker on each key. FillPickedPartners also sets m_strLastPartnerText, so a
    // name just picked counts as already looked up.
    if (text == m_strLastPartnerText && !text.IsEmpty())
        return 0;
    m_strLastPartnerText = text;
    ShowPartnerPicker(text);
    return 0;
}

// The active cell read here is taken as the one being left, while the target cell comes from the
// structure in lParam. The picker is hidden only for a target inside the grid; with a target of
// zero or less it stays as it is.
LRESULT CProdComPriceDlg::OnLeaveCell(WPARAM, LPARAM lParam)
{
    long col = 0;
    long row = 0;
    SSGetActiveCell(Grid(), &col, &row);
    if (col == COL_PARTNER)
        OnLeavePartnerCell();
    const auto* pCells = reinterpret_cast<const SS_LEAVECELL*>(lParam);
    if (pCells != nullptr && pCells->newCol > 0 && pCells->newRow > 0 && priceentry::Shown(m_pPartnerPicker))
        m_pPartnerPicker->ShowWindow(SW_HIDE);
    return 0;
}

void CProdComPriceDlg::OnLeavePartnerCell()
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    const CString name = Cleaned(hGrid, COL_PARTNER, row);
    if (name.IsEmpty()) {
        SSSetData(hGrid, COL_ID, row, u"");
        return;
    }
    // A name left by the operator is found again by its name at saving.
    if (!CUtils::GetCellText(hGrid, COL_ID, row).IsEmpty()) {
        // Price and id both belong to the earlier pick, so they are dropped together. With the id
        // cell empty, SavePrices passes 0 and the name to ReadRecord.
        SSSetData(hGrid, COL_PRICE, row, u"0");
        SSSetData(hGrid, COL_ID, row, u"");
    }
}

void CProdComPriceDlg::OnGridKillFocus()
{
    // The picker stays when it is itself the active window. Otherwise a click into the list would
    // take the focus from the grid and hide the list before the choice was made.
    if (priceentry::Shown(m_pPartnerPicker) && ::GetActiveWindow() != m_pPartnerPicker->m_hWnd)
        m_pPartnerPicker->ShowWindow(SW_HIDE);
}

LRESULT CProdComPriceDlg::OnPartnerPicked(WPARAM wParam, LPARAM lParam)
{
    const auto* pszNames = reinterpret_cast<const char16_t*>(wParam);
    const auto* pszId = reinterpret_cast<const char16_t*>(lParam);
    FillPickedPartners(pszNames ? CString(pszNames) : CString(), pszId ? CString(pszId) : CString());
    return 1;
}

// Writes a pick into the grid from the active row down. Records are separated by "~" and their
// fields by ","; the first field is the name. An empty pick changes nothing.
void CProdComPriceDlg::FillPickedPartners(const CString& strNames, const CString& strId)
{
    if (strNames.IsEmpty())
        return;
    const HWND hGrid = Grid();
    CStringArray records;
    CUtils::SplitString(strNames, u'~', records);
    const long count = static_cast<long>(records.GetSize());
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (row < 1)
        row = 1;
    // Grows the grid so that an empty row remains below the last record. With 13 rows, three
    // records starting at row 12 end at row 14; 14 >= 13 holds, so the grid gets 15 rows.
    if (row + count - 1 >= SSGetMaxRows(hGrid))
        SSSetMaxRows(hGrid, row + count);
    for (long i = 0; i < count; ++i) {
        const CString record = records.GetAt(i);
        if (!record.IsEmpty()) {
            CStringArray fields;
            CUtils::SplitString(record, u',', fields);
            const CString name = fields.GetSize() > 0 ? fields.GetAt(0) : record;
            SSSetData(hGrid, COL_PARTNER, row, name);
            SSSetData(hGrid, COL_ID, row, strId);
            m_strLastPartnerText = name;
            LoadPartnerPrice(strId);
        }
        // LoadPartnerPrice works on the active cell, so the cursor has to move down before the
        // next record is handled. After the last record the row stays put, and the price cell
        // selected below is on that record's row.
        if (i + 1 < count)
            SSSetActiveCell(hGrid, COL_PARTNER, ++row);
    }
    SSSetActiveCell(hGrid, COL_PRICE, row);
    SSSetEditSel(hGrid, 0, 0);
}

// Fills the price of the active row, so the caller must have placed the cursor and written the
// name first. If the query fails, the row's price and id stay as they were.
void CProdComPriceDlg::LoadPartnerPrice(const CString& strId)
{
    const HWND hGrid = Grid();
    long col = 0;
    long row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    if (Cleaned(hGrid, COL_PARTNER, row).IsEmpty()) {
        SSSetData(hGrid, COL_ID, row, u"");
        return;
    }
    CMVGetJsonData data;
    Json::Value reply;
    if (!data.SelectCustomerPrices(_wtoi(strId.GetString()), _wtoi(m_strProductId.GetString()), reply))
        return;
    const CString flds = CMVGetJsonData::JoinFieldNames(reply, u"flds");
    const int nPrc = CMVGetJsonData::GetFieldIndex(flds, u"prc");
    const Json::Value& rows = ReplyRows(reply);
    // The last row of the reply supplies the price. A reply without rows leaves 0, which is
    // written to the cell like a stored price.
    double price = 0;
    if (!rows.empty())
        price = JsonReal(RowCell(rows[rows.size() - 1], nPrc));
    SSSetData(hGrid, COL_PRICE, row, CUtils::FormatNumber(price, priceentry::PriceDecimals()));
    SSSetData(hGrid, COL_ID, row, strId);
}

void CProdComPriceDlg::MoveActiveRow(int nStep)
{
    priceentry::StepActiveRow(Grid(), nStep);
    // The handler is called directly to repaint the row and refresh the active position. Its 0 is
    // not IDC_GRID, so an open partner picker is hidden as well.
    OnActiveCellChanged(0, 0);
}

BOOL CProdComPriceDlg::PreTranslateMessage(MSG* pMsg)
{
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.RelayEvent(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL && priceentry::Shown(m_pProductPicker)) {
        m_pProductPicker->m_list.SetFocus();
        return TRUE;
    }
    if (pMsg->message != WM_KEYDOWN)
        return CDialog::PreTranslateMessage(pMsg);
    const HWND hGrid = Grid();
    const HWND hFocus = ::GetFocus();
    const bool bInEditor = hFocus != nullptr && ::GetParent(hFocus) == hGrid;
    switch (pMsg->wParam) {
    case VK_ESCAPE:
        return TRUE;
    case VK_RETURN:
        if (hFocus == m_btnDrop.m_hWnd)
            ShowProductPicker(IDC_PRODUCT, CString());
        else if (hFocus == m_edProduct.m_hWnd && priceentry::Shown(m_pProductPicker) &&
                 m_pProductPicker->m_nCurRow != -1)
            m_pProductPicker->ReturnSelection();
        else if (bInEditor && priceentry::Shown(m_pPartnerPicker) && m_pPartnerPicker->m_nCurRow != -1)
            m_pPartnerPicker->ReturnSelection(1);
        // The focus is read again instead of using hFocus, since the picker calls above may have
        // moved it.
        if (::GetFocus() == m_btnSave.m_hWnd)
            SavePrices();
        return TRUE;
    case VK_UP:
    case VK_DOWN:
        // A pick is written to the active row, so the row must not change while the partner picker
        // is open. The key is therefore consumed before MoveActiveRow can run.
        if (bInEditor && priceentry::Shown(m_pPartnerPicker))
            return TRUE;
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

void CProdComPriceDlg::ClearGrid()
{
    priceentry::ClearCells(Grid());
}

// Checks the product, then that some row has a partner, and only then writes the rows one after
// another. FALSE from inside the loop leaves the earlier rows stored and the page filled, so a
// second save sends those rows again.
BOOL CProdComPriceDlg::SavePrices()
{
    const HWND hGrid = Grid();
    const CString product = ProductText();
    CString unit = m_strPickedUnit;
    CMVGetJsonData::CleanInputText(unit);
    CRect edit;
    m_edProduct.GetWindowRect(&edit);
    const POINT atEdit{edit.left + 10, edit.top + 5};
    if (product.IsEmpty()) {
        ShowHelpTip(atEdit, u"请输入货品名称!");
        m_edProduct.SetFocus();
        return FALSE;
    }
    CMVGetJsonData data;
    // A negative result is a failed request and ends the save without a balloon; 0 means the name
    // is unknown and the operator is told.
    const int exists = data.GetProductIdByName(product);
    if (exists < 0)
        return FALSE;
    if (exists == 0) {
        ShowHelpTip(atEdit, u"货品资料不存在！请重新选择！");
        m_edProduct.SetFocus();
        return FALSE;
    }
    const long rows = SSGetMaxRows(hGrid);
    long filled = 0;
    for (long r = 1; r <= rows; ++r)
        if (!CUtils::GetCellText(hGrid, COL_PARTNER, r).IsEmpty())
            ++filled;
    if (filled == 0) {
        ShowHelpTip(priceentry::CellPoint(hGrid, COL_PARTNER, 1, 10, 10), u"请输入往来单位资料!");
        SSSetActiveCell(hGrid, COL_PARTNER, 1);
        return FALSE;
    }
    // The product of the box, found by its name: a name typed after a pick
    // must not save under the product picked before.
    Json::Value productReply;
    if (!data.ReadRecord(u"products", 0, product, u"id,name,unit,unit2", productReply))
        return FALSE;
    const int nProductId = JsonInt(JsonMember(productReply, "id"));
    if (nProductId <= 0) {
        ShowHelpTip(atEdit, u"货品资料不存在！请重新选择！");
        m_edProduct.SetFocus();
        return FALSE;
    }
    // With unit "个" and unit2 "箱", a picked "箱" gives kind 2, and "个" or an empty unit gives 1. If
    // both units are the same text, the kind is also 1.
    const CString unit1 = JsonText(JsonMember(productReply, "unit"));
    const CString unit2 = JsonText(JsonMember(productReply, "unit2"));
    // A unit that names neither unit of the product is its main unit.
    const int nUnitKind = (!unit2.IsEmpty() && unit == unit2 && unit != unit1) ? 2 : 1;
    long written = 0;
    // The loop ends as soon as each filled row is written: with rows 1 and 4 filled out of 13,
    // rows 5 to 13 are not visited.
    for (long r = 1; r <= rows && written < filled; ++r) {
        const CString name = CUtils::GetCellText(hGrid, COL_PARTNER, r);
        // A gap between filled rows is skipped, not a refusal.
        if (name.IsEmpty())
            continue;
        // The name is looked up under both kinds, and being found under either is enough. One
        // failed lookup stops the save, even if the other found the name.
        const int asCustomer = data.FindCompanyByName(1, name, 1);
        const int asSupplier = data.FindCompanyByName(2, name, 1);
        if (asCustomer < 0 || asSupplier < 0)
            return FALSE;
        if (asCustomer == 0 && asSupplier == 0) {
            ShowHelpTip(priceentry::CellPoint(hGrid, COL_PARTNER, r, 20, 25), u"往来单位不存在！请重新输入！");
            SSSetActiveCell(hGrid, COL_PARTNER, r);
            return FALSE;
        }
        double price = 0;
        if (!SSGetFloat(hGrid, COL_PRICE, r, &price))
            price = 0;
        Json::Value partner;
        if (!data.ReadRecord(u"companies", _wtoi(CUtils::GetCellText(hGrid, COL_ID, r).GetString()), name, u"id,name",
                             partner))
            return FALSE;
        const int nCompanyId = JsonInt(JsonMember(partner, "id"));
        if (!data.WriteCustomerPrice(nCompanyId, nProductId, nUnitKind, price, 0))
            return FALSE;
        ++written;
    }
    ClearGrid();
    // Setting the text of an edit box raises its change notification inside the call. The flag
    // must be up before the first write and down after the last.
    m_bWriting = true;
    m_edProduct.SetWindowText(u"");
    m_edProduct.SetTips(m_strHint);
    m_btnInfo.SetWindowText(u"");
    m_bWriting = false;
    return TRUE;
}

void CProdComPriceDlg::OnSaveButton()
{
    // A refused or failed save keeps the page (and its balloon) up.
    if (!SavePrices())
        return;
    if (CWnd* pParent = GetParent()) {
        pParent->SendMessage(WM_SHOW_PAGE, 0, 0);
        pParent->SetFocus();
    }
}

void CProdComPriceDlg::OnCancelButton()
{
    // Nothing is saved here. The cells are emptied before the row count is set anew, and the host
    // is told last.
    ClearGrid();
    const HWND hGrid = Grid();
    SSSetMaxRows(hGrid, priceentry::RowsAfterResize(m_nRowCount, 0));
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.HideTooltip();
    if (CWnd* pParent = GetParent()) {
        pParent->SendMessage(WM_SHOW_PAGE, 1, 0);
        pParent->SetFocus();
    }
}
