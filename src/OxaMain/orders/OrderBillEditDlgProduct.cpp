// COrderBillEditDlg: the product of a line and its price for the order's
// customer. A line filled by its name or its code, a new product typed again
// on another line, and a change of the line's unit. The price rules are
// OrderLines' (over billrules); here the service is asked and the cells written.
#include "orders/OrderBillEditDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/Utils.h"
#include "host/MainHost.h"
#include "orders/OrderLineCells.h"
#include "orders/OrderLines.h"

#include <platform/CRuntime.h>
#include <platform/kits/Grid.h>

#include <optional>
#include <vector>

using namespace ordercol;
using namespace ordercells;

namespace {

constexpr const char16_t* kCodeWithoutProduct =
    u"该货品代码没有对应的货品，请修改货品代码\r\n或在品名规格字段直接录入以新增该货品！  \r\n";

// The first other line holding a product the save creates (named, no id)
// whose column matches; 0 for none.
long OtherNewProductLine(HWND grid, long nRow, int nMatchCol, const CString& strValue)
{
    // Rows count from 1, which leaves 0 free to mean that no line matched. The line being edited
    // is skipped, or it would match itself.
    const long rows = SSGetMaxRows(grid);
    for (long other = 1; other <= rows; ++other) {
        if (other != nRow && IsNamed(grid, other) && Text(grid, nMatchCol, other) == strValue &&
            Text(grid, kProductId, other).IsEmpty())
            return other;
    }
    return 0;
}

// Copies cell texts as they are, without formatting them again; columns not listed keep what the
// target line had.
void CopyCells(HWND grid, long nFrom, long nTo, std::initializer_list<int> columns)
{
    for (int col : columns)
        Set(grid, col, nTo, Text(grid, col, nFrom));
}

// All three are set together because the main quantity is quantity times ratio, and 1 = 1 × 1
// holds in either unit.
void CountsOne(HWND grid, long nRow)
{
    for (int col : {kMainQty, kRatio, kQty})
        Set(grid, col, nRow, u"1");
}

} // namespace

// Reads the partner edit at the moment of the call, so a name typed but not picked counts as well.
// The cue goes along so that it can be told from a real name. Without a main window customer
// prices are in use.
billrules::PartnerPricing COrderBillEditDlg::LinePricing()
{
    CString text;
    GetDlgItemText(IDC_PARTNER, text);
    CMVGetJsonData::CleanInputText(text);
    const bool bUseCustomerPrices = !g_pMainDlg || g_pMainDlg->m_nIsUseCustPrice != 0;
    return billrules::DerivePartnerPricing(text, m_strPartnerCue, bUseCustomerPrices);
}

// Turns a line into one whose product the save creates: a name with an empty product id. A line
// that held a listed product loses that product's code and units; on a line that was already new,
// just a zero quantity is filled.
void COrderBillEditDlg::MakeNewProductLine(long nRow, bool bRecalc)
{
    const HWND grid = LineGrid();
    // Writes only where the cell reads as 0, so typed figures survive: a price of 12.5 stays, a
    // zero one becomes 0.0.
    const auto zeroTo = [&](int col, const char16_t* text) {
        if (Number(grid, col, nRow) == 0)
            Set(grid, col, nRow, text);
    };
    if (!Text(grid, kProductId, nRow).IsEmpty()) {
        // The line held a listed product and now names one the save creates.
        Empty(grid, nRow, {kCode, kUnitCopy, kUnit, kRatio});
        Set(grid, kMainQty, nRow, u"1");
        for (int col : {kMainPrice, kAmount, kQty, kPrice})
            zeroTo(col, u"0.0");
        // The purchase price is reset unconditionally, because it came from the listed product and
        // not from the operator.
        Set(grid, kInPrice, nRow, u"0.0");
        if (bRecalc)
            RecalcLineTotals(false);
    } else {
        zeroTo(kQty, u"1");
    }
    // Comes last, since the branch above tests this cell. The empty id is also what
    // OtherNewProductLine looks for.
    Set(grid, kProductId, nRow, CString());
}

// Fills the active line from the product its name or picked id refers to. TRUE means the line took
// over a listed product with new prices; FALSE covers an empty name, a failed request, a new
// product and the product already on the line.
bool COrderBillEditDlg::FillLineFromProduct(bool bRecalc)
{
    const HWND grid = LineGrid();
    long c = 0, r = 0;
    if (!ActiveCell(grid, c, r))
        return false;
    CString name = Text(grid, kName, r);
    const CString strPicked = Text(grid, kPickedId, r);
    CMVGetJsonData::CleanInputText(name);
    if (name.IsEmpty()) {
        Set(grid, kProductId, r, CString());
        return false;
    }
    // Set before the request, so the line counts as changed even when the service does not answer.
    m_bLinesChanged = 1;
    CMVGetJsonData client;
    Json::Value product;
    if (!client.ReadRecord(u"products", _wtoi(strPicked), name,
                           u"id,name,code,unit,pur_prc,sale_prc,trade_prc,cur_stock,remark", product))
        return false;
    const int id = JsonInt(JsonMember(product, "id"));
    // No listed product has this name, so the line becomes a new product and keeps what was typed.
    if (id == 0) {
        MakeNewProductLine(r, bRecalc);
        return false;
    }
    Set(grid, kCode, r, JsonText(JsonMember(product, "code")));
    Set(grid, kPickedId, r, IdText(id));
    // The code is refreshed even for the same product. Without this return, confirming the name
    // again would put the quantity back to 1 and the price back to the listed one.
    if (Text(grid, kProductId, r) == IdText(id))
        return false; // the line keeps its units, prices and quantities

    const billlines::Decimals dec = DecimalsNow();
    const billrules::PartnerPricing pricing = LinePricing();
    const CString unit = JsonText(JsonMember(product, "unit"));
    const CString productName = JsonText(JsonMember(product, "name"));
    orderlines::ProductPrices prices;
    // Prices are rounded before one is chosen, so the choice works with the figures the screen can
    // show.
    prices.purchase = billlines::Round(JsonReal(JsonMember(product, "pur_prc")), dec.nPrice);
    prices.retail = billlines::Round(JsonReal(JsonMember(product, "sale_prc")), dec.nPrice);
    prices.wholesale = billlines::Round(JsonReal(JsonMember(product, "trade_prc")), dec.nPrice);
    const CString stock = billlines::Fmt(JsonReal(JsonMember(product, "cur_stock")), dec.nCount);
    Set(grid, kUnitCopy, r, unit);
    Set(grid, kUnit, r, unit);
    CountsOne(grid, r);

    Json::Value found;
    if (!client.QueryCustomerPricesFuzzy(pricing.namedPartner, name, found))
        return false;
    const std::vector<billrules::CustomerPriceRow> rows = billrules::ReadCustomerPriceRows(found);
    // The search matches names by a part of them: the partner counts by its
    // picked id while the edit shows its name, else by its exact name; the
    // product by the id of the pick that filled this line, and by its name.
    std::optional<double> customerPrice = billrules::MatchCustomerPrice(
        rows, _wtoi(PickedPartnerId()), pricing.namedPartner, m_nPickedProductId, unit, productName);
    // A missing customer price stays unset instead of becoming 0, which leaves FillPrice free to
    // use one of the product's own prices.
    if (customerPrice)
        customerPrice = billlines::Round(*customerPrice, dec.nPrice);
    const double price = billlines::Round(orderlines::FillPrice(pricing, customerPrice, prices), dec.nPrice);
    const CString priceText = billlines::Fmt(price, dec.nPrice);
    Set(grid, kMainPrice, r, priceText);
    Set(grid, kPrice, r, priceText);
    // The price can serve as the amount because CountsOne has just set the quantity to 1.
    Set(grid, kAmount, r, priceText);
    Set(grid, kRemark, r, JsonText(JsonMember(product, "remark")));
    // Written after the price query succeeded. Had it been set earlier, a failed query would leave
    // a line that the same-product test above then refuses to fill.
    Set(grid, kProductId, r, IdText(id));
    Set(grid, kStock, r, stock);
    Set(grid, kInPrice, r, billlines::Fmt(prices.purchase, dec.nPrice));
    ShowStockHint(static_cast<int>(c), static_cast<int>(r));
    ReformatLineNumbers(static_cast<int>(c), static_cast<int>(r));
    // The totals need the price and amount cells written above, so they are added up last.
    if (bRecalc)
        RecalcLineTotals(false);
    return true;
}

// Looks the typed code up first. A known code brings its product, an unknown code with an unlisted
// name goes on as a new product, and an unknown code beside a listed name is refused with a hint
// at the cell.
bool COrderBillEditDlg::LookUpLineCode()
{
    const HWND grid = LineGrid();
    const long row = ActiveRow(grid);
    if (row < 1)
        return false;
    CString code = Text(grid, kCode, row);
    const CString name = Text(grid, kName, row);
    CMVGetJsonData::CleanInputText(code);
    // Without a code there is nothing to look up, and the line stays as it is.
    if (code.IsEmpty())
        return false;
    CMVGetJsonData client;
    Json::Value byCode;
    if (!client.ReadProduct(0, code, u"", u"id,name", byCode))
        return false;
    const int id = JsonInt(JsonMember(byCode, "id"));
    // The name matters here only when the code is unknown, because a known code replaces the name
    // further down.
    if (id < 1 && !name.IsEmpty()) {
        Json::Value byName;
        if (!client.ReadProduct(0, u"", name, u"id,name", byName))
            return false;
        if (JsonInt(JsonMember(byName, "id")) > 0) {
            // The name is a listed product this code does not belong to.
            Empty(grid, row, {kName, kUnitCopy, kProductId, kUnit, kPickedId});
            for (int col : {kMainQty, kRatio, kQty})
                Set(grid, col, row, u"1");
            for (int col : {kMainPrice, kAmount, kPrice})
                Set(grid, col, row, u"0.0");
            RECT gridRect{};
            RECT cell{};
            ::GetWindowRect(grid, &gridRect);
            SSGetCellRect(grid, kCode, row, &cell);
            // The cell rectangle is relative to the grid, so the grid's screen position is added.
            // With the grid at 100, 200 and the cell ending at 180, 60 the hint points to 255,
            // 250, just inside the lower right corner.
            POINT at{gridRect.left + cell.right - 25, gridRect.top + cell.bottom - 10};
            // Created at the first hint and reused for later ones.
            if (!m_tooltip.m_hWnd)
                m_tooltip.Create(this);
            m_tooltip.SetDirection(16);
            m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
            m_tooltip.ShowHelpTooltip(&at, kCodeWithoutProduct);
            // The cursor goes back to the code that has to be changed, and the active row is
            // marked again to match.
            SSSetActiveCell(grid, kCode, row);
            ::SetFocus(grid);
            HighlightActiveRow();
            RecalcLineTotals(false);
            m_bLinesChanged = 1;
            return false;
        }
    }
    if (id > 0) {
        // FillLineFromProduct reads the picked id and the name from the cells of the active row,
        // so both must be in place before it is called.
        Set(grid, kPickedId, row, IdText(id));
        Set(grid, kName, row, JsonText(JsonMember(byCode, "name")));
    }
    const bool bFilled = FillLineFromProduct(true);
    // FillLineFromProduct can return early without adding up, for example when the product is
    // unchanged, so the totals are brought up to date here in any case.
    RecalcLineTotals(false);
    m_bLinesChanged = 1;
    return bFilled;
}

// A product not saved yet is unknown to the service, so another line of the same order is the
// source for its name, unit and price. TRUE means such a line was found and copied.
bool COrderBillEditDlg::CopyNewProductByCode(int, int nRow)
{
    const HWND grid = LineGrid();
    const CString code = Text(grid, kCode, nRow);
    if (code.IsEmpty())
        return false;
    const long other = OtherNewProductLine(grid, nRow, kCode, code);
    if (other == 0)
        return false;
    // The product id found there is empty, and copying it marks this line as holding a new product
    // too.
    CopyCells(grid, other, nRow, {kName, kUnitCopy, kMainPrice, kUnit, kPrice, kProductId, kPickedId});
    CountsOne(grid, nRow);
    RecalcLineTotals(false);
    return true;
}

// Works in two steps: a code that belongs to a differently named new product is taken off this
// line, then a line with the same name is looked for and copied. The first step may clear cells
// even when the method returns FALSE.
bool COrderBillEditDlg::CopyNewProductByName(int, int nRow)
{
    const HWND grid = LineGrid();
    const CString code = Text(grid, kCode, nRow);
    const CString name = Text(grid, kName, nRow);
    if (!code.IsEmpty()) {
        const long rows = SSGetMaxRows(grid);
        for (long other = 1; other <= rows; ++other) {
            if (other == nRow || Text(grid, kCode, other) != code)
                continue;
            // The code is another new product's: it leaves this line.
            if (Text(grid, kName, other) != name && Text(grid, kProductId, other).IsEmpty()) {
                Empty(grid, nRow, {kCode, kUnitCopy, kMainPrice, kAmount, kUnit, kPrice, kProductId, kPickedId});
                CountsOne(grid, nRow);
            }
            // The first other line with this code settles the matter, whether or not it led to
            // clearing.
            break;
        }
    }
    if (name.IsEmpty())
        return false;
    const long other = OtherNewProductLine(grid, nRow, kName, name);
    if (other == 0)
        return false;
    CopyCells(grid, other, nRow,
              {kCode, kUnitCopy, kMainPrice, kUnit, kPrice, kProductId, kAmount, kPickedId});
    CountsOne(grid, nRow);
    RecalcLineTotals(false);
    return true;
}

// Recalculates quantities and prices after the unit cell changed. TRUE includes lines without a
// listed product, which simply get a ratio of 1; FALSE means no grid, no valid row or a failed
// request.
bool COrderBillEditDlg::ApplyLineUnit(int nRow)
{
    const HWND grid = LineGrid();
    if (!grid || nRow < 1)
        return false;
    const billrules::PartnerPricing pricing = LinePricing();
    CString name = Text(grid, kName, nRow);
    CMVGetJsonData::CleanInputText(name);
    if (name.IsEmpty()) {
        Set(grid, kRatio, nRow, u"1");
        return true;
    }
    CMVGetJsonData client;
    Json::Value product;
    // An empty product id reads as 0, which leaves the name to find the product.
    if (!client.ReadRecord(u"products", _wtoi(Text(grid, kProductId, nRow)), name,
                           u"id,code,unit2,ratio,name,unit,pur_prc,sale_prc,trade_prc,cur_stock,remark", product))
        return false;
    const int productId = JsonInt(JsonMember(product, "id"));
    // A product the save will create has no second unit yet, so there is nothing to convert.
    if (productId <= 0) {
        Set(grid, kRatio, nRow, u"1");
        return true;
    }
    const billlines::Decimals dec = DecimalsNow();
    const CString unitText = Text(grid, kUnit, nRow);
    Set(grid, kCode, nRow, JsonText(JsonMember(product, "code")));
    const int unitKind = billrules::UnitKindOf(unitText, JsonText(JsonMember(product, "unit2")));
    const double newRatio = billrules::UnitRatio(unitKind, JsonReal(JsonMember(product, "ratio")));
    // Read before the next line overwrites the cell; the price conversion needs both the old and
    // the new ratio.
    const double oldRatio = Number(grid, kRatio, nRow);
    Set(grid, kRatio, nRow, billlines::Fmt(newRatio, dec.nCount));

    const double q = Number(grid, kQty, nRow);
    CString qtyText;
    qtyText.Format(u"%.08f", q);
    Set(grid, kQty, nRow, qtyText);
    // The main-unit quantity stays quantity × ratio in the new unit too.
    Set(grid, kMainQty, nRow, billlines::Fmt(q * newRatio, dec.nCount));

    orderlines::UnitChange change;
    change.pricing = pricing;
    change.prices.purchase = billlines::Round(JsonReal(JsonMember(product, "pur_prc")), dec.nPrice);
    change.prices.retail = billlines::Round(JsonReal(JsonMember(product, "sale_prc")), dec.nPrice);
    change.prices.wholesale = billlines::Round(JsonReal(JsonMember(product, "trade_prc")), dec.nPrice);
    Set(grid, kUnitCopy, nRow, unitText);
    Set(grid, kUnit, nRow, unitText);

    // Without a named partner there is no customer price to ask for, and customerPrice stays
    // unset.
    if (!pricing.namedPartner.IsEmpty()) {
        // The picked id only while the edit still shows the name it was picked for.
        Json::Value partner;
        if (!client.ReadRecord(u"companies", _wtoi(PickedPartnerId()), pricing.namedPartner, u"id", partner))
            return false;
        const int companyId = JsonInt(JsonMember(partner, "id"));
        if (companyId > 0) {
            Json::Value exact;
            // Unlike the search in FillLineFromProduct, this asks by customer, product and unit
            // kind, so the answer needs no matching by name.
            if (!client.QueryCustomerPriceExact(companyId, productId, unitKind, exact))
                return false;
            // A reply without prc means no price is agreed for this unit; leaving the value unset
            // keeps that apart from a price of 0.
            if (exact.isMember("prc"))
                change.customerPrice = billlines::Round(JsonReal(exact["prc"]), dec.nPrice);
        }
    }
    change.oldRatio = oldRatio;
    change.newRatio = newRatio;
    // Taken from the cell before the results are written back to it below.
    change.mainPrice = Number(grid, kMainPrice, nRow);
    change.qty = q;
    const orderlines::UnitChangeTexts out = orderlines::ApplyUnitChange(change, dec);
    SetIf(grid, kMainPrice, nRow, out.mainPrice);
    SetIf(grid, kPrice, nRow, out.price);
    SetIf(grid, kAmount, nRow, out.amount);
    RecalcLineTotals(false);
    // The purchase price is scaled by the factor ApplyUnitChange worked out, so it refers to the
    // same unit as the line's price.
    Set(grid, kInPrice, nRow, billlines::Fmt(change.prices.purchase * out.scale, dec.nPrice));
    m_bLinesChanged = 1;
    return true;
}
