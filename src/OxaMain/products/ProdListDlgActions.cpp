// CProdListDlg: actions on grid rows: edit, stop and re-enable, delete, batch
// delete, select all, and moving the checked products to another category.
#include "products/ProdListDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/ExcelSheetSave.h"
#include "framework/Utils.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

namespace {

// DeleteActiveProduct passes this when no category filter is set. It has to equal the root name
// LoadProductPage uses for an empty category, or that load would take it for a different category
// and jump back to page 1.
constexpr const char16_t* kAllCategories = u"全部类别";

// Without a main dialog the test stops at the null pointer and the right counts as refused.
bool HasRight(const char16_t* pszCode)
{
    return g_pMainDlg && g_pMainDlg->HasRight(pszCode);
}

// The pair is column first, then row, and the structured bindings in the click handlers rely on
// that order. Both values start at 0, which OnGridButtonClick rejects as no cell.
std::pair<long, long> ActiveCell(HWND hGrid)
{
    long col = 0, row = 0;
    SSGetActiveCell(hGrid, &col, &row);
    return {col, row};
}

} // namespace

// The cell rectangle counts from the grid's corner while the tooltip wants screen coordinates, so
// the grid's window origin is added: a grid at x 200 and a cell ending at 150 put the tip at 350.
// Setting m_bTooltipShown lets OnLButtonUp and OnTreeKillFocus take the tip down again.
void CProdListDlg::ShowCellTip(const CString& strText, long nCol, long nRow)
{
    if (!m_tooltip.m_hWnd)
        return;
    const HWND hGrid = Grid();
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    RECT cell{};
    SSGetCellRect(hGrid, nCol, nRow, &cell);
    POINT at{grid.left + cell.right, grid.top + cell.top};
    m_tooltip.SetDirection(16);
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tooltip.ShowHelpTooltip(&at, strText);
    m_bTooltipShown = TRUE;
}

// Unlike ShowCellTip, this anchors on the active row, so a caller must have the right row active
// before the call. The tip points 20 pixels in from the left of the COL_ROW cell and 10 above its
// bottom edge.
void CProdListDlg::ShowRowTip(const CString& strText)
{
    if (!m_tooltip.m_hWnd)
        return;
    const HWND hGrid = Grid();
    m_tooltip.HideTooltip();
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tooltip.SetCallbackHyperlink(nullptr, 0);
    CRect grid;
    ::GetWindowRect(hGrid, &grid);
    RECT cell{};
    SSGetCellRect(hGrid, COL_ROW, ActiveCell(hGrid).second, &cell);
    POINT at{grid.left + cell.left + 20, grid.top + cell.bottom - 10};
    m_tooltip.ShowHelpTooltip(&at, strText);
    m_bTooltipShown = TRUE;
}

// The active cell tells which button was pressed: its column picks the action and its row the
// product.
void CProdListDlg::OnGridButtonClick()
{
    // LoadProductPage holds this flag while it writes rows and swaps cell types; a click handled
    // in between could act on a half-filled row.
    if (m_bLoading)
        return;
    const HWND hGrid = Grid();
    const auto [col, row] = ActiveCell(hGrid);
    if (m_tooltip.m_hWnd)
        m_tooltip.HideTooltip();
    if (col <= 0 || row <= 0)
        return;
    if (col == COL_DELETE) {
        if (!HasRight(u"1003")) {
            ShowCellTip(u"您没有删除货品权限!\r\n", col, row);
            return;
        }
        // A successful deletion has already reloaded the grid, so from here on the row may show
        // another product. Only the outcome and the row number are still used.
        const BOOL bDeleted = DeleteActiveProduct(row);
        SSSetActiveCell(hGrid, 0, row);
        if (bDeleted)
            SetProductsChanged();
    } else if (col == COL_EDIT) {
        if (!HasRight(u"1002")) {
            ShowCellTip(u"您没有编辑货品权限!\r\n", col, row);
            return;
        }
        ShowProductInPanel(row);
        SSSetActiveCell(hGrid, 0, row);
        if (CWnd* pName = GetDlgItem(IDC_NAME))
            ::SendMessageW(pName->m_hWnd, EM_SETSEL, 0, -1);
    } else if (col == COL_STOP) {
        // No right is tested here, unlike the other two buttons.
        ToggleProductStop(row);
    }
}

// The present state comes from the stored record, not from the button's caption, so a row that
// went stale on screen still toggles the right way.
void CProdListDlg::ToggleProductStop(long nRow)
{
    const HWND hGrid = Grid();
    const int nId = _wtoi(CUtils::GetCellText(hGrid, COL_ID, nRow).GetString());
    CMVGetJsonData client;
    Json::Value reply;
    if (!client.ReadRecord(u"products", nId, CString(), u"id,is_stop", reply))
        return;
    // A reply without an id yields 0 and is handled like a product in use, which then has to pass
    // the stock test.
    const int nIsStop = reply.isObject() && reply.isMember("id") ? JsonInt(reply["is_stop"]) : 0;
    if (nIsStop == 1) {
        if (!client.SetProductStopped(nId, 0))
            return;
    } else {
        // Stock at the shown decimals: 0.50 is stock and keeps the product in use.
        const double dStock = wcstod(CUtils::GetCellNumberText(hGrid, COL_STOCK, nRow).GetString(), nullptr);
        if (!IsStockZero(dStock)) {
            ShowRowTip(u"该货品的库存不为零，不能停用!\r\n");
            SSSetActiveCell(hGrid, 0, nRow);
            m_nEditedProductId = 0;
            m_strGridProductName.Empty();
            return;
        }
        if (!client.SetProductStopped(nId, 1))
            return;
    }
    SetProductsChanged();
    // OnFind reads the search box again and returns to page 1, so the list may not stay on the
    // page where the product was toggled.
    OnFind();
}

// TRUE comes back only after the product is deleted and the page reloaded. A missing row or id, a
// declined question and a failed request all give FALSE and leave the grid's contents as they
// were.
BOOL CProdListDlg::DeleteActiveProduct(long nRow)
{
    const HWND hGrid = Grid();
    if (nRow <= 0)
        return FALSE;
    const int nId = _wtoi(CUtils::GetCellText(hGrid, COL_ID, nRow).GetString());
    if (nId <= 0)
        return FALSE;
    if (ShowMessageBox(u"删除货品", u"您确认删除当前选中的货品吗？", 32, 289) != 1)
        return FALSE;
    Json::Value reply;
    if (!CMVGetJsonData().DeleteProduct(nId, 1, reply)) {
        ShowCellTip(JsonText(JsonMember(reply, "errmsg")) + u"\r\n", COL_ROW, nRow);
        return FALSE;
    }
    // The picture goes after the product, so a refused deletion keeps it.
    DeleteProductPicture(nId);
    // Set before the reload because LoadProductPage finishes by selecting m_nHighlightRow.
    // Deleting row 5 highlights row 4; deleting row 1 leaves the old value in place.
    if (nRow > 1)
        m_nHighlightRow = nRow - 1;
    ::SetFocus(hGrid);
    SSSetActiveCell(hGrid, COL_ROW, m_nHighlightRow);
    // This reload keeps the current page as long as the category is the one loaded last, whereas
    // OnFind would go back to page 1.
    LoadProductPage(m_strCategoryFilter.IsEmpty() ? CString(kAllCategories) : m_strCategoryFilter);
    m_nEditedProductId = 0;
    m_strGridProductName.Empty();
    return TRUE;
}

// The step OnBatchDelete repeats for each checked row: it asks nothing and does not reload,
// because a reload would move the rows the caller is still walking through. An id of 0 or less
// sends no request, and the reply must also confirm the result.
BOOL CProdListDlg::DeleteCheckedProduct(long nRow)
{
    const int nId = _wtoi(CUtils::GetCellText(Grid(), COL_ID, nRow).GetString());
    if (m_tooltip.m_hWnd)
        m_tooltip.HideTooltip();
    Json::Value reply;
    return nId > 0 && CMVGetJsonData().DeleteProduct(nId, 1, reply) && IsRstOne(reply);
}

void CProdListDlg::OnGridDblClick()
{
    const HWND hGrid = Grid();
    const auto [col, row] = ActiveCell(hGrid);
    // These two columns do not open the panel; the active cell just moves to column 0.
    if (col == COL_STOCK || col == COL_SALE_PRICE) {
        SSSetActiveCell(hGrid, 0, row);
        return;
    }
    // The range test depends on the order of the column constants: only columns from COL_ROW
    // through COL_UNIT react.
    if (col < COL_ROW || col > COL_UNIT || row <= 0)
        return;
    const CString strId = CUtils::GetCellText(hGrid, COL_ID, row);
    SSSetActiveCell(hGrid, 0, row);
    // The grid is padded with empty rows up to m_nRowsPerPage; a double click on one of them
    // starts a new product.
    if (strId.IsEmpty()) {
        OnNewProduct();
        SSSetActiveCell(hGrid, 0, row);
        return;
    }
    if (!HasRight(u"1002"))
        return;
    ShowProductInPanel(row);
    SSSetActiveCell(hGrid, 0, row);
}

void CProdListDlg::OnSelectAll()
{
    // The handler flips the box itself: a checked box gives 0, an unchecked one gives 1, and the
    // rows then take the same value.
    const int nCheck = m_chkSelectAll.GetCheck() ? 0 : 1;
    m_chkSelectAll.SetCheck(nCheck);
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    for (long row = 1; row <= nRows; ++row) {
        // Padding rows have no id and no check box cell, so they get no value.
        if (!CUtils::GetCellText(hGrid, COL_ID, row).IsEmpty())
            SSSetData(hGrid, COL_CHECK, row, nCheck ? u"1" : u"0");
    }
}

void CProdListDlg::OnBatchDelete()
{
    if (!HasRight(u"1003"))
        return;
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    bool bAnyChecked = false;
    // The scan ends at the first checked row, since one is enough to go on to the question.
    for (long row = 1; row <= nRows && !bAnyChecked; ++row)
        bAnyChecked = CUtils::GetCellText(hGrid, COL_CHECK, row) == u"1";
    if (!bAnyChecked) {
        // Data rows start at 1, so row 0 puts the tip at the header.
        ShowCellTip(u"请勾选将要删除的货品\r\n", COL_ROW, 0);
        return;
    }
    if (ShowMessageBox(u"货品", u"您确认删除选中的货品资料吗？其中已发生业务且库存不为零的货品不会被删除！", 32, 289) != 1)
        return;
    int nDeleted = 0, nRefused = 0;
    {
        // The inner block ends the wait cursor's life before the closing message box appears.
        excelsheet::WaitCursor wait;
        for (long row = 1; row <= nRows; ++row) {
            // LoadProductPage fills rows from 1 without gaps, so the first row without an id ends
            // the list.
            if (CUtils::GetCellText(hGrid, COL_ID, row).IsEmpty())
                break;
            if (CUtils::GetCellText(hGrid, COL_CHECK, row) != u"1")
                continue;
            if (DeleteCheckedProduct(row))
                ++nDeleted;
            else
                ++nRefused;
        }
        // One reload after the loop keeps the row numbers valid while it runs; when nothing was
        // deleted, the grid and its check marks stay for the moment.
        if (nDeleted > 0) {
            SetProductsChanged();
            SSSetActiveCell(hGrid, 0, 1);
            OnFind();
        }
    }
    CString strText;
    // With five rows checked and two not deleted, the text reports 5 handled, 3 deleted and 2 not
    // allowed.
    if (nRefused == 0)
        strText.Format(u"本次操作共删除%d个货品资料！", nDeleted);
    else
        strText.Format(u"本次操作只处理%d个货品，其中删除%d个货品资料，%d个货品不允许删除（发生业务且库存不为零）！",
                       nDeleted + nRefused, nDeleted, nRefused);
    m_chkSelectAll.SetCheck(0);
    ShowMessageBox(u"货品", strText, 96, 0);
}

void CProdListDlg::OnChangeCategory()
{
    if (!HasRight(u"1007"))
        return;
    CString strTarget;
    GetDlgItemText(IDC_TARGET_CATEGORY, strTarget);
    // The same kind of tip as ShowCellTip, but hung from the lower left corner of the category
    // drop button.
    const auto showAtDrop = [this](const char16_t* pszText) {
        CWnd* pDrop = GetDlgItem(IDC_TARGET_CATEGORY_DROP);
        if (!m_tooltip.m_hWnd || !pDrop)
            return;
        CRect rect;
        pDrop->GetWindowRect(&rect);
        POINT at{rect.left, rect.bottom};
        m_tooltip.SetDirection(16);
        m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
        m_tooltip.ShowHelpTooltip(&at, pszText);
        m_bTooltipShown = TRUE;
    };
    if (strTarget.IsEmpty()) {
        showAtDrop(u"请选择货品类别\r\n");
        return;
    }
    excelsheet::WaitCursor wait;
    // Counts the products moved in this run and decides at the end between a reload and the tip
    // asking for check marks.
    m_nChangedProducts = 0;
    // The target is looked up once: a name no category bears moves nothing.
    int nTypeId = 0;
    // A failed lookup ends the run without a tip, while a lookup that finds no such name leaves
    // the id at 0 and is answered below.
    if (!FindCategoryId(strTarget, nTypeId))
        return;
    if (nTypeId <= 0) {
        showAtDrop(u"请选择货品类别\r\n");
        return;
    }
    const HWND hGrid = Grid();
    const long nRows = SSGetMaxRows(hGrid);
    const int nCount = CountDecimals(), nPrice = PriceDecimals();
    // Numbers shown in the grid are parsed and formatted again with the decimals the update call
    // is given for that field.
    const auto number = [hGrid](long col, long row, int nDecimals) {
        return CUtils::FormatNumber(wcstod(CUtils::GetCellNumberText(hGrid, col, row).GetString(), nullptr),
                                    nDecimals);
    };
    CMVGetJsonData client;
    for (long row = 1; row <= nRows; ++row) {
        if (_wtoi(CUtils::GetCellText(hGrid, COL_CHECK, row).GetString()) != 1)
            continue;
        const CString strId = CUtils::GetCellText(hGrid, COL_ID, row);
        if (strId.IsEmpty())
            continue;
        const int nId = _wtoi(strId.GetString());
        Json::Value stored;
        // UpdateProduct takes the whole product, not just its category. The grid has no columns
        // for these four fields, so they are read first and sent back with the rest.
        if (!client.ReadRecord(u"products", nId, CString(), u"min_stock,max_stock,has_pic,init_prc", stored))
            return; // a failed read ends the run, as a failed change does
        // Values that were not read for this product are never sent for it.
        if (!stored.isObject() || !stored.isMember("min_stock"))
            continue;
        const CString strName = CUtils::GetCellText(hGrid, COL_NAME, row);
        CString strPinyin;
        // GetFirstPY works on a copy, so strName goes into the update exactly as the grid showed
        // it.
        CString strPyName = strName;
        CSysBLL().GetFirstPY(strPyName, strPinyin);
        Json::Value reply;
        if (!client.UpdateProduct(
                nId, strName, CUtils::GetCellText(hGrid, COL_CODE, row), strPinyin,
                CUtils::GetCellText(hGrid, COL_UNIT, row), CUtils::GetCellText(hGrid, COL_UNIT2, row),
                number(COL_RATIO, row, nCount), nTypeId, number(COL_PUR_PRICE, row, nPrice),
                number(COL_SALE_PRICE, row, nPrice), number(COL_TRADE_PRICE, row, nPrice),
                number(COL_STOCK, row, nCount), CUtils::FormatNumber(JsonReal(stored["min_stock"]), nCount),
                CUtils::FormatNumber(JsonReal(stored["max_stock"]), nCount),
                CUtils::GetCellText(hGrid, COL_REMARK, row), CUtils::FormatNumber(JsonReal(stored["init_prc"]), nPrice),
                JsonInt(stored["has_pic"]), 0, reply))
            return;
        ++m_nChangedProducts;
        // Reported after each product, so a run that stops halfway has still announced the ones
        // already moved.
        SetProductsChanged();
    }
    if (m_nChangedProducts >= 1) {
        SetDlgItemText(IDC_TARGET_CATEGORY, CString());
        OnFind();
    } else {
        ShowCellTip(u"请勾选需要修改类别的货品\r\n", COL_ROW, 0);
    }
}
