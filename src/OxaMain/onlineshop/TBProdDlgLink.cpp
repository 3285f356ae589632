// CTBProdDlg: the links of the mirrored items to local products: the automatic
// match, the product picker, the grid's cross-row rules, the copy of titles and
// the save worker that makes missing products and writes the links.
#include "onlineshop/TBProdDlg.h"

#include "onlineshop/TBMenuWnd.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <platform/kits/Grid.h>

namespace {

CString Pinyin(CString strName)
{
    CSysBLL sys;
    CString strCode;
    sys.GetFirstPY(strName, strCode);
    return strCode;
}

} // namespace

// An existing link wins over the seller code: the code is tried only when no link is recorded for
// the item and SKU. If the count query fails, or there is neither link nor seller code, reply is
// left untouched, so the caller should pass in an empty one.
void CTBProdDlg::FindLocalProduct(CString strItemId, CString strSkuId, CString strSellerCode, Json::Value& reply)
{
    Json::Value count;
    if (!m_data.SelectSql(tbitem::LinkCountSql(strItemId, strSkuId), count))
        return;
    const int nLinks = ReplyRows(count).empty() ? 0 : JsonInt(RowCell(ReplyRows(count)[0], 0));
    if (nLinks < 1) {
        if (!strSellerCode.IsEmpty())
            m_data.SelectSql(tbitem::ProductByCodeSql(strSellerCode), reply);
        return;
    }
    m_data.SelectSql(tbitem::ProductByLinkSql(strItemId, strSkuId), reply);
}

// Creates the picker on first use and places it by the name column, whichever cell was clicked. If
// it can't be made, the call simply does nothing.
void CTBProdDlg::ShowProductPicker(CString strSearch)
{
    if (!CSelectDlg::MakeOnce(m_pPicker, this) || m_pPicker == nullptr)
        return;
    m_pPicker->ShowForGridCell(strSearch, m_hGrid, COL_NAME, g_pMainDlg, 0);
}

LRESULT CTBProdDlg::OnGridKeyUp(WPARAM wParam, LPARAM lParam)
{
    if (m_bBusy.load())
        return 0;
    if (static_cast<int>(wParam) != IDC_GRID) {
        if (m_pPicker != nullptr)
            m_pPicker->ShowWindow(SW_HIDE);
        return 0;
    }
    const UINT nKey = LOWORD(lParam);
    // Left and Right only move the caret within the text, so they start no search.
    if (nKey == VK_LEFT || nKey == VK_RIGHT)
        return 0;
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (nCol != COL_NAME)
        return 0;
    // With the picker open, Up and Down move its selection, 0 for up and 1 for down, and don't
    // count as typing.
    if ((nKey == VK_UP || nKey == VK_DOWN) && m_pPicker != nullptr && ::IsWindowVisible(m_pPicker->GetSafeHwnd())) {
        m_pPicker->MoveSelection(nKey == VK_UP ? 0 : 1);
        return 0;
    }
    const CString strText = CellText(COL_NAME, nRow);
    CString strKey;
    // Releasing Shift or another key that leaves the text alone gives the same key and stops here.
    // Typing "tea" in row 4 gives "tea_4"; the same word in row 5 gives "tea_5" and searches
    // again.
    strKey.Format(u"%s_%d", strText.GetString(), static_cast<int>(nRow));
    if (strKey == m_strLastSearchKey)
        return 0;
    m_strLastSearchKey = strKey;
    ShowProductPicker(strText);
    return 0;
}

// Puts the picked product into the active row. From "12,Tea~13,Cup" only the first record is used,
// and its second field, "Tea", is looked up for the stored code and name. Empty records change no
// cell and only refresh the highlight.
void CTBProdDlg::TakePickedProducts(const CString& strRecords)
{
    long nCol = 0;
    long nRow = 0;
    SSGetActiveCell(m_hGrid, &nCol, &nRow);
    if (!strRecords.IsEmpty() && nRow > 0) {
        CStringArray records;
        CUtils::SplitString(strRecords, u'~', records);
        CStringArray fields;
        if (records.GetSize() > 0 && CUtils::SplitString(records[0], u',', fields) >= 2) {
            const CString strName = fields[1];
            // Written before the lookup, so the picked name stays in the row even if the product
            // can't be read.
            SetCellText(COL_NAME, nRow, strName);
            Json::Value product;
            if (m_data.ReadProduct(0, CString(), strName, u"name, code", product)) {
                SetCellText(COL_CODE, nRow, JsonText(JsonMember(product, "code")));
                SetCellText(COL_NAME, nRow, JsonText(JsonMember(product, "name")));
                // The old state has to go: SaveProdRow skips a row still marked as linked, and the
                // new choice would never be written.
                SetCellText(COL_LINK, nRow, CString());
                SetCellText(COL_PRODUCT_ID, nRow, CString());
            }
            // Records the picked name as already searched, so the next key release in this cell
            // doesn't open the picker again.
            m_strLastSearchKey.Format(u"%s_%d", strName.GetString(), static_cast<int>(nRow));
            SSSetActiveCell(m_hGrid, COL_NAME, nRow);
        }
    }
    HighlightActiveRow();
}

LRESULT CTBProdDlg::OnProductsPicked(WPARAM, LPARAM lParam)
{
    const auto* pRecords = reinterpret_cast<const CString*>(lParam);
    TakePickedProducts(pRecords != nullptr ? *pRecords : CString());
    return 0;
}

// Copies the grid into rows indexed like the grid. Three listed items give 5 grid rows, so the
// vector has 5 elements: 0 stays empty and 1 to 4 are read. An empty grid still gives one element,
// which keeps index 0 valid.
std::vector<tbitem::LinkRow> CTBProdDlg::ReadLinkRows() const
{
    const long nRows = SSGetMaxRows(m_hGrid);
    std::vector<tbitem::LinkRow> rows(static_cast<std::size_t>(std::max<long>(nRows, 1)));
    for (long r = 1; r < nRows; ++r) {
        tbitem::LinkRow& row = rows[static_cast<std::size_t>(r)];
        row.itemId = CellText(COL_ITEM, r);
        row.sellerCode = CellText(COL_SELLER_CODE, r);
        row.title = CellText(COL_TITLE, r);
        row.code = CellText(COL_CODE, r);
        row.name = CellText(COL_NAME, r);
        row.picker = CellText(COL_PICKER, r);
        row.state = CellText(COL_LINK, r);
        row.productId = CellText(COL_PRODUCT_ID, r);
        row.skuId = CellText(COL_SKU_ID, r);
        row.value = CellText(COL_VALUE, r);
    }
    return rows;
}

// Writes back only the columns on the local product's side. Item id, seller code, title and SKU id
// come from the mirror and are left alone.
void CTBProdDlg::WriteLinkRow(long nRow, const tbitem::LinkRow& row)
{
    SetCellText(COL_CODE, nRow, row.code);
    SetCellText(COL_NAME, nRow, row.name);
    SetCellText(COL_PICKER, nRow, row.picker);
    SetCellText(COL_LINK, nRow, row.state);
    SetCellText(COL_PRODUCT_ID, nRow, row.productId);
    SetCellText(COL_VALUE, nRow, row.value);
}

// The rules get all rows, since they may compare the active one with others, but only the active
// row is written back. Header rows and the grid's last row are refused by the range test.
void CTBProdDlg::ApplyCellRules(long nActiveCol, long nActiveRow)
{
    std::vector<tbitem::LinkRow> rows = ReadLinkRows();
    if (nActiveRow <= 0 || nActiveRow >= static_cast<long>(rows.size()))
        return;
    tbitem::ApplyLeaveRules(rows, static_cast<int>(nActiveRow), static_cast<int>(nActiveCol));
    WriteLinkRow(nActiveRow, rows[static_cast<std::size_t>(nActiveRow)]);
}

LRESULT CTBProdDlg::OnGridLeaveCell(WPARAM wParam, LPARAM lParam)
{
    const auto* pLeave = reinterpret_cast<const SS_LEAVECELL*>(lParam);
    if (m_bBusy.load() || static_cast<int>(wParam) != IDC_GRID || pLeave == nullptr)
        return 0;
    // The picker closes only when the move goes to a real data cell; a target column or row of 0
    // or below leaves it open.
    if (m_pPicker != nullptr && pLeave->newCol > 0 && pLeave->newRow > 0) {
        m_pPicker->ShowWindow(SW_HIDE);
        Invalidate(FALSE);
    }
    ApplyCellRules(pLeave->col, pLeave->row);
    return 0;
}

void CTBProdDlg::OnCopyNames()
{
    if (m_bBusy.load())
        return;
    std::vector<tbitem::LinkRow> rows = ReadLinkRows();
    tbitem::CopyTitles(rows);
    // Starts at 1 because element 0 stands for no grid row.
    for (long r = 1; r < static_cast<long>(rows.size()); ++r)
        WriteLinkRow(r, rows[static_cast<std::size_t>(r)]);
}

void CTBProdDlg::OnSaveButton()
{
    if (GetParent() == nullptr || shoppage::CheckReady(this, 1) == 0)
        return;
    // One worker at a time: a save or read still running takes no second one.
    if (m_worker.Running() || m_bBusy.load())
        return;
    StartSave();
}

// The flag is set before the thread starts, so the user can't edit the grid between the click and
// the worker's first step. The stop request is cleared first; otherwise a save after a cancelled
// run would end at once.
void CTBProdDlg::StartSave()
{
    m_worker.ResetStop();
    m_nSaved = 0;
    m_nFailed = 0;
    m_bBusy = true;
    m_worker.Start([this] { SaveTBProdData(); });
}

// Runs on the worker thread. It goes through the rows one at a time, checks for a stop before
// each, and finishes with WORKER_DONE or WORKER_STOPPED; either one makes the page release m_bBusy
// and reload the list.
void CTBProdDlg::SaveTBProdData()
{
    shoppage::OnPageThread(this, [] { ::SetCursor(::LoadCursor(nullptr, IDC_WAIT)); });
    m_nSaved = 0;
    m_nFailed = 0;
    long nRows = 0;
    // The row count is used right after this call, so the code relies on OnPageThread returning
    // only when the step has run. The same holds for every lambda here that captures locals by
    // reference.
    shoppage::OnPageThread(this, [this, &nRows] { nRows = SSGetMaxRows(m_hGrid); });
    for (long r = 1; r <= nRows && !m_worker.Stopped(); ++r) {
        CString strItem;
        shoppage::OnPageThread(this, [this, &strItem, r] { strItem = CellText(COL_ITEM, r); });
        // Blank rows are skipped rather than ending the loop, since the list is followed by two
        // empty rows.
        if (strItem.IsEmpty())
            continue;
        CString strStatus;
        strStatus.Format(u"正在处理第%d行商品信息...", static_cast<int>(r));
        Tell(shopgw::kCodeStatus, &strStatus);
        if (SaveProdRow(r) == -1)
            break;
    }
    if (!m_worker.Stopped()) {
        CString strDone;
        strDone.Format(u"同步成功！本次您共同步了%d条销售中的淘宝商品信息到青禾簿中", m_nSaved.load());
        Tell(shopgw::kCodeStatus, &strDone);
        Tell(WORKER_DONE);
        shoppage::OnPageThread(this, [] { ::SetCursor(::LoadCursor(nullptr, IDC_ARROW)); });
    } else {
        Tell(WORKER_STOPPED);
    }
}

// Takes the row from the grid, fills in missing names, makes the product if needed, links it and
// writes the state back. Only the short grid steps run on the page's thread, so the window stays
// responsive during requests.
int CTBProdDlg::SaveProdRow(long nRow)
{
    if (m_worker.Stopped())
        return -1;
    // The grid is read and written on the page's thread; the requests run here.
    tbitem::LinkRow row;
    bool bSkip = false;
    shoppage::OnPageThread(this, [this, nRow, &row, &bSkip] {
        std::vector<tbitem::LinkRow> rows = ReadLinkRows();
        if (nRow >= static_cast<long>(rows.size()) || rows[static_cast<std::size_t>(nRow)].itemId.IsEmpty()) {
            bSkip = true;
            return;
        }
        // SpreadCode may change the codes of rows further down, so those are written back to the
        // grid now and found there when their turn comes. This row is copied after the spread.
        tbitem::SpreadCode(rows, static_cast<int>(nRow));
        for (long r = nRow + 1; r < static_cast<long>(rows.size()); ++r)
            SetCellText(COL_CODE, r, rows[static_cast<std::size_t>(r)].code);
        row = rows[static_cast<std::size_t>(nRow)];
    });
    if (bSkip)
        return 1;
    // Already linked rows send no request but count as saved, so the closing message gives the
    // total of linked rows, not just the new ones.
    if (row.state == tbitem::kLinked) {
        ++m_nSaved;
        return 1;
    }
    // A row without a local name takes the shop's title and seller code, which are shown in the
    // grid before the product is made.
    if (row.name.IsEmpty()) {
        row.code = row.sellerCode;
        row.name = row.title;
        shoppage::OnPageThread(this, [this, nRow, &row] {
            SetCellText(COL_CODE, nRow, row.code);
            SetCellText(COL_NAME, nRow, row.name);
        });
    }
    CString strState;
    // An id of 0 means no product has this name yet, so one is added first; LinkLocalProduct then
    // looks the name up again and needs to find it.
    if (m_data.GetProductIdByName(row.name) == 0) {
        int nNewId = 0;
        Json::Value added;
        if (!m_data.AddProduct(row.name, row.code, Pinyin(row.name), CString(), CString(), u"0", 2, u"0", u"0", u"0",
                               u"0", u"0", u"0", CString(), u"0", 0, &nNewId, 1, added))
            strState = tbitem::kFailed;
    }
    // The result of the link decides the state shown for the row, whatever happened while adding
    // the product.
    if (LinkLocalProduct(row.itemId, row.skuId, row.code, row.name) < 0) {
        strState = tbitem::kFailed;
        ++m_nFailed;
    } else {
        strState = tbitem::kLinked;
        ++m_nSaved;
    }
    shoppage::OnPageThread(this, [this, nRow, &strState] { SetCellText(COL_LINK, nRow, strState); });
    return 1;
}

// Finds the product by exact name among those not deleted and links the first match to the item
// and SKU. The name goes through SqlQuoted because titles may contain quotes.
int CTBProdDlg::LinkLocalProduct(CString strItemId, CString strSkuId, CString, CString strName)
{
    try {
        Json::Value reply;
        if (!m_data.SelectSql(u"SELECT * FROM products WHERE is_del = 0 AND name=" + SqlQuoted(strName), reply))
            return -1;
        // A product the service did not make is not made here behind its back.
        if (ReplyRows(reply).empty())
            return -1;
        const ReplyColumns col(reply);
        CString strProductId;
        strProductId.Format(u"%d", JsonInt(RowCell(ReplyRows(reply)[0], col(u"id"))));
        const CStringArray sqls = tbitem::LinkStatements(strItemId, strSkuId, strProductId);
        Json::Value done;
        // The old link and the new one in one request.
        return m_data.ExecSqls(CString(), done, static_cast<int>(sqls.GetSize()), sqls) ? 1 : -1;
    } catch (...) {
        return 1;
    }
}
