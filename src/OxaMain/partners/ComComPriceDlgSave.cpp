// CComComPriceDlg: saving the rows, the duplicate check, cancelling and the
// balloons.
#include "partners/ComComPriceDlg.h"

#include "partners/CustPriceRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/Utils.h"
#include "products/PriceEntryGrid.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <vector>

// The point is in screen coordinates: SaveCustomerPrices passes a corner taken from GetWindowRect.
// The delay is set again on each call, ahead of showing the text.
void CComComPriceDlg::ShowBalloon(POINT pt, const CString& strText)
{
    m_tooltip.SetDelayTime(2, 3000);
    m_tooltip.ShowHelpTooltip(&pt, strText);
    m_tooltip.SetDirection(0);
}

// The two offsets place the balloon relative to the cell's right and top edges through CellPoint.
// The cell then becomes the active one, so the operator can correct it straight away.
void CComComPriceDlg::ShowCellBalloon(long nCol, long nRow, int nFromRight, int nFromTop, const CString& strText)
{
    ShowBalloon(priceentry::CellPoint(Grid(), nCol, nRow, nFromRight, nFromTop), strText);
    SSSetActiveCell(Grid(), nCol, nRow);
}

// Rows are compared by product id and unit, not by the name shown. FindDuplicateRow answers 0 for
// none; any other answer is used directly as a grid row, counted from 1 although the vector starts
// at 0.
BOOL CComComPriceDlg::CheckDuplicateRows()
{
    const HWND hGrid = Grid();
    std::vector<custprice::EntryRow> rows;
    const long count = SSGetMaxRows(hGrid);
    for (long r = 1; r <= count; ++r)
        rows.push_back({CUtils::GetCellText(hGrid, COL_ID, r), CUtils::GetCellText(hGrid, COL_UNIT, r)});
    const long duplicate = custprice::FindDuplicateRow(rows);
    if (duplicate == 0)
        return TRUE;
    ShowCellBalloon(COL_NAME, duplicate, 10, 10, u"货品资料不能重复!");
    return FALSE;
}

// Returns TRUE only when every filled row was written. Rows are written one by one, so if row 3
// fails, rows 1 and 2 have already been sent and the grid keeps its text.
BOOL CComComPriceDlg::SaveCustomerPrices()
{
    const HWND hGrid = Grid();
    const CString partner = PartnerText();
    CRect edit;
    m_partnerEdit.GetWindowRect(&edit);
    const POINT atEdit{edit.left + 10, edit.top + 5};
    if (partner.IsEmpty()) {
        ShowBalloon(atEdit, u"请输入往来单位名称！");
        m_partnerEdit.SetFocus();
        return FALSE;
    }
    CMVGetJsonData data;
    const int asCustomer = data.FindCompanyByName(1, partner, 1);
    if (asCustomer < 0)
        return FALSE;
    // A negative answer ends the save without a balloon. The second lookup, with kind 2, runs only
    // when the first did not answer 1; the partner counts as unknown only when both answers are 0.
    const int asSupplier = asCustomer == 1 ? 1 : data.FindCompanyByName(2, partner, 1);
    if (asSupplier < 0)
        return FALSE;
    if (asCustomer == 0 && asSupplier == 0) {
        ShowBalloon(atEdit, u"往来单位不存在！请重新输入！");
        m_partnerEdit.SetFocus();
        return FALSE;
    }
    Json::Value company;
    if (!data.ReadRecord(u"companies", custprice::LeadingInt(m_companyId), partner, u"id,name", company))
        return FALSE;
    const int nCompanyId = JsonInt(JsonMember(company, "id"));
    if (!CheckDuplicateRows())
        return FALSE;
    const long rows = SSGetMaxRows(hGrid);
    // Counting the named rows first lets the write loop stop early: with rows 1 and 4 filled out
    // of 20, filled is 2 and the loop ends after row 4.
    long filled = 0;
    for (long r = 1; r <= rows; ++r)
        if (!CUtils::GetCellText(hGrid, COL_NAME, r).IsEmpty())
            ++filled;
    if (filled == 0) {
        ShowCellBalloon(COL_NAME, 1, 10, 10, u"请输入货品资料");
        return FALSE;
    }
    long written = 0;
    for (long r = 1; r <= rows && written < filled; ++r) {
        const CString name = CUtils::GetCellText(hGrid, COL_NAME, r);
        if (name.IsEmpty())
            continue;
        const int exists = data.GetProductIdByName(name);
        if (exists < 0)
            return FALSE;
        if (exists == 0) {
            ShowCellBalloon(COL_NAME, r, 20, 25, u"货品资料不存在！请重新选择！");
            return FALSE;
        }
        const CString unit = CUtils::GetCellText(hGrid, COL_UNIT, r);
        double price = 0;
        if (!SSGetFloat(hGrid, COL_PRICE, r, &price))
            price = 0; // an empty price cell is a price of 0
        // An empty id cell gives 0, and the product is then read by its name; a positive id is
        // used alone, with an empty name.
        const int nProductId = _wtoi(CUtils::GetCellText(hGrid, COL_ID, r).GetString());
        Json::Value product;
        if (!data.ReadRecord(u"products", nProductId, nProductId > 0 ? CString() : name, u"id,name,unit,unit2",
                             product))
            return FALSE;
        const int nUnitKind =
            custprice::UnitKindFor(unit, JsonText(JsonMember(product, "unit")), JsonText(JsonMember(product, "unit2")));
        if (!data.WriteCustomerPrice(nCompanyId, JsonInt(JsonMember(product, "id")), nUnitKind, price, 0))
            return FALSE;
        ++written;
    }
    ClearGridCells();
    // An edit control reports a text change before SetWindowText returns, so the flag must be up
    // before the first write and down only after the last.
    m_bWriting = true;
    m_partnerEdit.SetWindowText(u"");
    m_partnerEdit.SetTips(m_tipText);
    m_bWriting = false;
    return TRUE;
}

// A failed save leaves the page open with its rows. After a good one, wParam 0 makes the parent
// run its search again before showing the list.
void CComComPriceDlg::OnSave()
{
    if (!SaveCustomerPrices())
        return;
    if (CWnd* pParent = GetParent()) {
        pParent->SendMessage(WM_SHOW_PAGE, 0, 0);
        pParent->SetFocus();
    }
}

// Nothing is written: the cells are emptied and the grid goes back to m_rowCount rows. wParam 1
// tells the parent to show the list without a new search.
void CComComPriceDlg::OnCancelButton()
{
    ClearGridCells();
    const HWND hGrid = Grid();
    SSSetMaxRows(hGrid, m_rowCount);
    if (m_tooltip.GetSafeHwnd() != nullptr)
        m_tooltip.HideTooltip();
    if (CWnd* pParent = GetParent()) {
        pParent->SendMessage(WM_SHOW_PAGE, 1, 0);
        pParent->SetFocus();
    }
}
