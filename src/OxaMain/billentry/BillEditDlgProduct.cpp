// CBillEditDlg: a line's product and unit, the pickers inside the grid and the
// check of codes, names and units before a save. The price rules themselves
// are in BillProductRules.
#include "billentry/BillEditDlg.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "billentry/BillProductRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdTypeSelDlg.h"
#include "products/ProdUnitDlg.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>

#include <platform/CRuntime.h>
#include <platform/LastError.h>
#include <platform/kits/Grid.h>

#include <exception>
#include <vector>

using billcells::IdText;
using billcells::Number;

namespace {

constexpr const char16_t* kCodeMismatchHint =
    u"该货品代码和名称不匹配，请修改货品代码 \r\n 或在品名规格字段直接录入以新增该货品\r\n";

// Copies cols into row nRow from the other lines not yet saved as products
// whose matchCol reads value, and starts the line's counts afresh; false
// when no line matched.
bool CopyFromUnsavedLine(HWND grid, long nRow, int matchCol, const CString& value, std::initializer_list<int> cols)
{
    // Each matching line is copied in turn, so with several matches the last one wins. The callers
    // refuse an empty value beforehand, because it would match lines where that cell is blank.
    bool copied = false;
    for (long other = 1; other <= billcells::RowCount(grid); ++other) {
        // A line that already has a product id is passed over: its data can be read from the
        // service, while that of an unsaved product stands only in this grid.
        if (other == nRow || billcells::Text(grid, matchCol, other) != value ||
            !billcells::Text(grid, CBillEditDlg::kColProductId, other).IsEmpty())
            continue;
        for (int col : cols)
            billcells::SetText(grid, col, nRow, billcells::Text(grid, col, other));
        copied = true;
    }
    if (!copied)
        return false;
    // These are set after the copying and only when something matched, so a line without a match
    // keeps all its cells.
    for (int col : {CBillEditDlg::kColBaseQty, CBillEditDlg::kColRatio, CBillEditDlg::kColQty})
        billcells::SetText(grid, col, nRow, u"1");
    billcells::SetText(grid, CBillEditDlg::kColRate, nRow, u"100.00");
    billcells::SetText(grid, CBillEditDlg::kColCategory, nRow, u"");
    return true;
}

// The index of the last non-empty record of a picker's answer; -1 for none.
int LastFilledPart(const CStringArray& parts)
{
    // Searching from the end ignores empty records after the last real one: "a", "", "b", "" gives
    // 2. An empty record in the middle stays inside the range, so callers still have to skip it.
    for (int i = static_cast<int>(parts.GetSize()) - 1; i >= 0; --i)
        if (!parts[i].IsEmpty())
            return i;
    return -1;
}

} // namespace

// Reads the control anew on each call, so pricing follows the name on the screen even before the
// partner has been picked.
CString CBillEditDlg::PricingPartnerText()
{
    CString text;
    GetDlgItemText(IDC_PARTNER, text);
    CMVGetJsonData::CleanInputText(text);
    return text;
}

void CBillEditDlg::PricingTerms(CString& strNamedPartner, CString& strPriceClass)
{
    // Customer prices count as switched on when there is no main window to ask.
    const bool useCustomerPrices = !g_pMainDlg || g_pMainDlg->m_nIsUseCustPrice != 0;
    const billrules::PartnerPricing pricing =
        billrules::DerivePartnerPricing(PricingPartnerText(), m_strPartnerPrompt, useCustomerPrices);
    strNamedPartner = pricing.namedPartner;
    strPriceClass = pricing.priceClass;
}

// Takes two reads, the product for its category id and then the category for its name. False means
// a failed read; a product without a category returns true with an empty name.
bool CBillEditDlg::ReadProductCategory(int nProductId, CString& strName)
{
    strName.Empty();
    CMVGetJsonData client;
    Json::Value product;
    if (!client.ReadRecord(u"products", nProductId, u"", u"ptype_id", product))
        return false;
    const int categoryId = JsonInt(JsonMember(product, "ptype_id"));
    if (categoryId == 0)
        return true;
    Json::Value category;
    if (!client.ReadRecord(u"ptypes", categoryId, u"", u"name", category))
        return false;
    strName = JsonText(JsonMember(category, "name"));
    return true;
}

// Turns the line into one for a product that does not exist yet. A line that had a product loses
// that product's data; one that had none keeps its cells and gets only missing defaults. The name
// stays in both cases.
void CBillEditDlg::ClearLineProduct(int nRow, bool bRecalcTotals)
{
    HWND grid = ItemGrid();
    // Touches only cells that read as 0, so a price of 12.5 already in the line survives while a
    // blank one gets a proper zero text.
    auto zeroToText = [&](int col, const char16_t* text) {
        if (Number(grid, col, nRow) == 0)
            billcells::SetText(grid, col, nRow, text);
    };
    if (!billcells::Text(grid, kColProductId, nRow).IsEmpty()) {
        // The line had a product and now names one that does not exist yet.
        for (int col : {kColCode, kColBaseUnit, kColCategory, kColUnit, kColRatio})
            billcells::SetText(grid, col, nRow, u"");
        billcells::SetText(grid, kColBaseQty, nRow, u"1");
        zeroToText(kColBasePrice, u"0.0");
        zeroToText(kColAmount, u"0.0");
        zeroToText(kColQty, u"0.0");
        billcells::SetText(grid, kColInPrice, nRow, u"0.0");
        billcells::SetText(grid, kColListPrice, nRow, u"0.0");
        billcells::SetText(grid, kColRate, nRow, u"100.0000");
        zeroToText(kColPrice, u"0.0");
        // Callers that fill several lines pass false and total once at the end.
        if (bRecalcTotals)
            RecalcTotals(false);
    } else if (Number(grid, kColBaseQty, nRow) == 0) {
        // The line was new before as well. A base quantity of 0 shows that it has not been
        // started, so it gets a quantity of 1.
        billcells::SetText(grid, kColQty, nRow, u"1");
    }
    if (billcells::Text(grid, kColRate, nRow).IsEmpty())
        billcells::SetText(grid, kColRate, nRow, u"100.0000");
    // Cleared last, because the branch above uses this cell to tell whether the line had a
    // product.
    billcells::SetText(grid, kColProductId, nRow, u"");
}

// Looks up the product named in the active row and fills the line from it. True means the line was
// newly filled. False covers an empty name, a failed read, a product the line already carries and
// a name with no product, so it is not an error by itself.
bool CBillEditDlg::FillLineProduct(bool bRecalcTotals)
{
    HWND grid = ItemGrid();
    long col = 0, row = 0;
    SSGetActiveCell(grid, &col, &row);
    try {
        CString name = billcells::Text(grid, kColName, row);
        // Two cells hold ids: kColCustom1 the product to look up, kColProductId the one the line
        // was last filled from. Comparing them further down shows whether there is anything to do.
        CString pid = billcells::Text(grid, kColCustom1, row);
        CMVGetJsonData::CleanInputText(name);
        CMVGetJsonData::CleanInputText(pid);
        if (name.IsEmpty()) {
            // Without a name the line has no product, so the id of an earlier one must not stay
            // behind.
            billcells::SetText(grid, kColProductId, row, u"");
            return false;
        }
        m_bLinesChanged = 1;
        CMVGetJsonData client;
        Json::Value product;
        if (!client.ReadRecord(u"products", _wtoi(pid), name,
                               u"id,name,code,unit,pur_prc,sale_prc,trade_prc,cur_stock,remark", product))
            return false;
        const int id = JsonInt(JsonMember(product, "id"));
        bool filled = false;
        if (id > 0) {
            billcells::SetText(grid, kColCode, row, JsonText(JsonMember(product, "code")));
            billcells::SetText(grid, kColCustom1, row, IdText(id));
            CString category;
            if (!ReadProductCategory(id, category))
                return false;
            // Picking the same product again leaves the line's quantity, unit and prices as the
            // operator has them.
            if (IdText(id) == billcells::Text(grid, kColProductId, row))
                return false; // the line carries the product already

            CString namedPartner, priceClass;
            PricingTerms(namedPartner, priceClass);
            const int P = billcells::DecimalsNow().nPrice;
            const int C = billcells::DecimalsNow().nCount;
            const CString unit = JsonText(JsonMember(product, "unit"));
            billrules::ProductPrices prices;
            prices.purchase = billlines::Round(JsonReal(JsonMember(product, "pur_prc")), P);
            prices.retail = billlines::Round(JsonReal(JsonMember(product, "sale_prc")), P);
            prices.wholesale = billlines::Round(JsonReal(JsonMember(product, "trade_prc")), P);
            const CString stock = billlines::Fmt(JsonReal(JsonMember(product, "cur_stock")), C);

            billcells::SetText(grid, kColBaseUnit, row, unit);
            billcells::SetText(grid, kColUnit, row, unit);
            billcells::SetText(grid, kColQty, row, u"1");
            billcells::SetText(grid, kColBaseQty, row, u"1");
            billcells::SetText(grid, kColRatio, row, u"1");
            billcells::SetText(grid, kColRate, row, u"100");
            billcells::SetText(grid, kColCategory, row, category);

            Json::Value found;
            // On a failed read the line leaves here before kColProductId is written. The
            // comparison above therefore still sees a difference, and the next call fills the line
            // again.
            if (!client.QueryCustomerPricesFuzzy(namedPartner, name, found))
                return false;
            const std::vector<billrules::CustomerPriceRow> rows = billrules::ReadCustomerPriceRows(found);
            const std::optional<double> customerPrice =
                billrules::MatchCustomerPrice(rows, _wtoi(m_strPartnerId), namedPartner, _wtoi(pid), unit, name);
            // The choice is told whether a customer price was found, so the 0 passed on below for
            // a missing one cannot be mistaken for a real price.
            const billrules::PriceSource source =
                billrules::ChooseFillPrice(IsPurchaseMode(), customerPrice.has_value(), {namedPartner, priceClass});
            const double p = billlines::Round(
                billrules::PriceOf(source, prices, customerPrice ? billlines::Round(*customerPrice, P) : 0), P);
            // Quantity and ratio are 1 and the rate is 100, so base price, list price, price and
            // amount all start from the same p; the amount is only written with the decimals for
            // money.
            billcells::SetText(grid, kColBasePrice, row, billlines::Fmt(p, P));
            billcells::SetText(grid, kColListPrice, row, billlines::Fmt(p, P));
            billcells::SetText(grid, kColPrice, row, billlines::Fmt(p, P));
            billcells::SetText(grid, kColAmount, row, billlines::Fmt(p, billcells::DecimalsNow().nMoney));
            billcells::SetText(grid, kColRemark, row, JsonText(JsonMember(product, "remark")));
            billcells::SetText(grid, kColProductId, row, IdText(id));
            billcells::SetText(grid, kColStock, row, stock);
            billcells::SetText(grid, kColInPrice, row, billlines::Fmt(prices.purchase, P));
            ShowStockHint(col, row);
            // Runs on the completed line and ahead of the totals, so that they take in what it
            // changes.
            ApplyReturnSign(col, row);
            if (bRecalcTotals)
                RecalcTotals(false);
            filled = true;
        } else {
            // No product bears this name: the line is kept as one for a new product.
            ClearLineProduct(row, bRecalcTotals);
        }
        // For a walk-in partner the paid amount follows the due amount. The due amount is read
        // back from its control only now, after any recalculation above.
        if (billlines::IsWalkInPartner(PricingPartnerText(), m_strPartnerPrompt, CString())) {
            CString due;
            GetDlgItemText(IDC_DUE, due);
            WritePaidForDue(due);
        }
        return filled;
    } catch (const std::exception&) {
        ShowReadError(u"选择货品名称时，读取Json数据错误!%d");
        return false;
    }
}

// Applies the unit text now in the line: sets ratio and units, then reprices the line from the
// product, the partner's terms and the old ratio. Every failed read returns false; a line without
// a known product returns true with a ratio of 1.
bool CBillEditDlg::ApplyLineUnit(int nRow)
{
    HWND grid = ItemGrid();
    try {
        CString name = billcells::Text(grid, kColName, nRow);
        CString pid = billcells::Text(grid, kColCustom1, nRow);
        CMVGetJsonData::CleanInputText(name);
        CMVGetJsonData::CleanInputText(pid);
        const CString unitText = billcells::Text(grid, kColUnit, nRow);
        CString namedPartner, priceClass;
        PricingTerms(namedPartner, priceClass);

        CMVGetJsonData client;
        Json::Value product;
        int id = 0;
        if (!name.IsEmpty()) {
            if (!client.ReadRecord(u"products", _wtoi(pid), name,
                                   u"id,code,unit2,ratio,name,unit,pur_prc,sale_prc,trade_prc,cur_stock,remark",
                                   product))
                return false;
            id = JsonInt(JsonMember(product, "id"));
        }
        // A blank line or a new product has no second unit to convert to, so whatever unit was
        // entered counts one to one.
        if (id <= 0) {
            billcells::SetText(grid, kColRatio, nRow, u"1");
            return true;
        }
        const int P = billcells::DecimalsNow().nPrice;
        const int C = billcells::DecimalsNow().nCount;
        billcells::SetText(grid, kColCode, nRow, JsonText(JsonMember(product, "code")));
        // The unit text is compared with the product's second unit; the resulting kind decides the
        // ratio and also which customer price is asked for.
        const int unitKind = billrules::UnitKindOf(unitText, JsonText(JsonMember(product, "unit2")));
        const double newRatio = billrules::UnitRatio(unitKind, JsonReal(JsonMember(product, "ratio")));
        double oldRatio = Number(grid, kColRatio, nRow);
        // The repricing relates the new ratio to the old one, so a blank or zero ratio has to
        // count as 1.
        if (oldRatio == 0)
            oldRatio = 1;
        // The old ratio has to be read before this write replaces it.
        billcells::SetText(grid, kColRatio, nRow, billlines::Fmt(newRatio, C));

        // Changing the unit keeps the number entered: a quantity of 3 stays 3 in the new unit, and
        // the prices change instead. Both quantity cells get the same text with eight decimals.
        const double q = Number(grid, kColQty, nRow);
        CString qtyText;
        qtyText.Format(u"%.08f", q);
        billcells::SetText(grid, kColBaseQty, nRow, qtyText);
        billcells::SetText(grid, kColQty, nRow, qtyText);
        // The rate cell holds a percentage: 95 becomes the factor 0.95.
        const double k = Number(grid, kColRate, nRow) / 100;

        billrules::ProductPrices prices;
        prices.purchase = billlines::Round(JsonReal(JsonMember(product, "pur_prc")), P);
        prices.retail = billlines::Round(JsonReal(JsonMember(product, "sale_prc")), P);
        prices.wholesale = billlines::Round(JsonReal(JsonMember(product, "trade_prc")), P);
        // The base unit cell takes the chosen unit too. Printing prefers that cell over kColUnit,
        // so the printed unit is the one chosen here.
        billcells::SetText(grid, kColBaseUnit, nRow, unitText);
        billcells::SetText(grid, kColUnit, nRow, unitText);

        double customerPrice = 0;
        // Only a named partner can have prices of its own. Its id is looked up by name here;
        // without a named partner, or without a price row, customerPrice stays 0.
        if (!namedPartner.IsEmpty()) {
            Json::Value partner;
            if (!client.ReadRecord(u"companies", 0, namedPartner, u"id,name", partner))
                return false;
            Json::Value exact;
            // The query asks for the price of this unit kind. A price of 120 for a unit of ratio
            // 12 is kept as 120 / 12 = 10; if several rows come back, the last one counts.
            if (!client.QueryCustomerPriceExact(JsonInt(JsonMember(partner, "id")), id, unitKind, exact))
                return false;
            // Kept per base unit and unrounded: scaled back by the ratio it
            // gives the second unit's price exactly.
            for (const Json::Value& cells : ReplyRows(exact))
                customerPrice = JsonReal(billrules::ReplyRowField(exact, cells, u"prc")) / newRatio;
        }
        billrules::UnitChangeInput in;
        in.source = billrules::ChooseUnitPrice(IsPurchaseMode(), {namedPartner, priceClass});
        in.listPrice = billrules::PriceOf(in.source, prices, customerPrice);
        in.oldRatio = oldRatio;
        in.newRatio = newRatio;
        in.basePrice = Number(grid, kColBasePrice, nRow);
        in.rate = k;
        const billrules::UnitChangeResult out = billrules::ApplyUnitChange(in);
        // The rule may decide that the line's prices stay as they are; base price, list price,
        // price and amount are then all left alone.
        if (out.pricesWritten) {
            if (out.writeBasePrice)
                billcells::SetText(grid, kColBasePrice, nRow, billlines::Fmt(out.basePrice, P));
            billcells::SetText(grid, kColListPrice, nRow, billlines::Fmt(out.listPrice, P));
            billcells::SetText(grid, kColPrice, nRow, billlines::Fmt(out.price, P));
            // Multiplies the price as written to the cell, not the unrounded one, so the amount
            // agrees with what the operator sees: with two decimals, 3.333 is shown as 3.33, and
            // three of them make 9.99, not 10.00.
            billcells::SetText(grid, kColAmount, nRow, billlines::Fmt(Number(grid, kColPrice, nRow) * q, P));
        }
        RecalcTotals(false);
        // The purchase price follows the unit even when the selling prices were left alone.
        billcells::SetText(grid, kColInPrice, nRow, billlines::Fmt(prices.purchase * out.scale, P));
        m_bLinesChanged = 1;
        return true;
    } catch (const std::exception&) {
        ShowReadError(u"选择单位时，读取Json数据错误!%d");
        return false;
    }
}

// Empties the line's product data and resets counts and prices but leaves the code cell as it is,
// so the operator can correct the code that caused it.
void CBillEditDlg::EmptyLineForCode(int nRow)
{
    HWND grid = ItemGrid();
    for (int col : {kColName, kColBaseUnit, kColProductId, kColUnit, kColCustom1, kColCategory})
        billcells::SetText(grid, col, nRow, u"");
    for (int col : {kColBaseQty, kColRatio, kColQty})
        billcells::SetText(grid, col, nRow, u"1");
    for (int col : {kColBasePrice, kColAmount, kColPrice, kColListPrice})
        billcells::SetText(grid, col, nRow, u"0.0");
    billcells::SetText(grid, kColRate, nRow, u"100.00");
}

void CBillEditDlg::ShowLineHint(int nCol, int nRow, const CString& strText)
{
    HWND grid = ItemGrid();
    RECT gridRect{};
    RECT cell{};
    ::GetWindowRect(grid, &gridRect);
    SSGetCellRect(grid, nCol, nRow, &cell);
    // The cell rectangle is relative to the grid, so the grid's screen position is added. With the
    // grid at (100, 200) and a cell whose right edge is 80 and top is 40, the hint points at (155,
    // 245).
    POINT at{gridRect.left + cell.right - 25, gridRect.top + cell.top + 5};
    // The tooltip window is created on the first hint and reused afterwards.
    if (!m_tooltip.m_hWnd)
        m_tooltip.Create(this);
    m_tooltip.SetDirection(16);
    // The hint closes by itself after 3000 ms.
    m_tooltip.SetDelayTime(PPTOOLTIP_TIME_AUTOPOP, 3000);
    m_tooltip.ShowHelpTooltip(&at, strText);
}

void CBillEditDlg::FocusLineCell(int nCol, int nRow)
{
    HWND grid = ItemGrid();
    SSSetActiveCell(grid, nCol, nRow);
    ::SetFocus(grid);
    HighlightCurrentRow();
}

// Resolves the code typed in the active row. A known code brings its product in. An unknown one is
// accepted for a new product, but not beside a name that already belongs to a product: then the
// line is emptied and the cursor goes back to the code. Returns true only when the line was
// filled.
bool CBillEditDlg::LookupProductByCode()
{
    HWND grid = ItemGrid();
    const long row = billcells::ActiveRow(grid);
    CString code = billcells::Text(grid, kColCode, row);
    CMVGetJsonData::CleanInputText(code);
    const CString name = billcells::Text(grid, kColName, row);
    if (code.IsEmpty())
        return false;
    CMVGetJsonData client;
    Json::Value byCode;
    if (!client.ReadProduct(0, code, u"", u"id,name", byCode))
        return false;
    // An empty answer leaves the line as typed and only marks the bill's lines as changed.
    if (byCode.isNull() || byCode.empty()) {
        m_bLinesChanged = 1;
        return false;
    }
    // FillLineProduct returns early in several cases without totalling, so the totals are worked
    // out here whatever it returns.
    auto fillAndMark = [this]() {
        const bool filled = FillLineProduct(true);
        RecalcTotals(false);
        m_bLinesChanged = 1;
        return filled;
    };
    const int id = JsonInt(JsonMember(byCode, "id"));
    if (id > 0) {
        // Id and name have to be in the cells first, because FillLineProduct takes what it looks
        // up from there and not from parameters.
        billcells::SetText(grid, kColCustom1, row, IdText(id));
        billcells::SetText(grid, kColName, row, JsonText(JsonMember(byCode, "name")));
        return fillAndMark();
    }
    // Without a name FillLineProduct only clears the product id and returns false, so an unknown
    // code alone does not start a product.
    if (name.IsEmpty())
        return fillAndMark();
    Json::Value byName;
    if (!client.ReadProduct(0, u"", name, u"id,name", byName))
        return false;
    if (JsonInt(JsonMember(byName, "id")) <= 0)
        return fillAndMark(); // a new product
    // The name is a product of its own that this code does not belong to.
    EmptyLineForCode(row);
    ShowLineHint(kColCode, row,
                 u"该货品代码没有对应的货品，请修改货品代码\r\n或在品名规格字段直接录入以新增该货品！  \r\n");
    FocusLineCell(kColCode, row);
    RecalcTotals(false);
    m_bLinesChanged = 1;
    return false;
}

// Lets a second line with the code of a product not yet saved take over its name, units and
// prices. An empty code is refused, since it would match lines without a code.
bool CBillEditDlg::CopyLineBySameCode(int nCol, int nRow)
{
    HWND grid = ItemGrid();
    const CString code = billcells::Text(grid, kColCode, nRow);
    if (code.IsEmpty() || !CopyFromUnsavedLine(grid, nRow, kColCode, code,
                                               {kColName, kColBaseUnit, kColBasePrice, kColUnit, kColPrice,
                                                kColListPrice, kColProductId, kColCustom1}))
        return false;
    RecalcTotals(false);
    return true;
}

bool CBillEditDlg::CopyLineBySameName(int nCol, int nRow)
{
    HWND grid = ItemGrid();
    const CString code = billcells::Text(grid, kColCode, nRow);
    const CString name = billcells::Text(grid, kColName, nRow);
    const long rows = billcells::RowCount(grid);
    if (!code.IsEmpty()) {
        for (long other = 1; other <= rows; ++other) {
            if (other == nRow || billcells::Text(grid, kColCode, other) != code ||
                billcells::Text(grid, kColName, other) == name ||
                !billcells::Text(grid, kColProductId, other).IsEmpty())
                continue;
            // The code is another new product's: it leaves this line.
            for (int col : {kColCode, kColBaseUnit, kColBasePrice, kColUnit, kColProductId, kColCustom1, kColCategory})
                billcells::SetText(grid, col, nRow, u"");
            for (int col : {kColBaseQty, kColRatio, kColQty})
                billcells::SetText(grid, col, nRow, u"1");
            for (int col : {kColAmount, kColPrice, kColListPrice})
                billcells::SetText(grid, col, nRow, u"0.0");
            billcells::SetText(grid, kColRate, nRow, u"100.00");
        }
    }
    // Then looks for an unsaved line of the same name. Its code is copied as well, so a code
    // cleared above can be replaced by the one that belongs to this name.
    if (name.IsEmpty() || !CopyFromUnsavedLine(grid, nRow, kColName, name,
                                               {kColCode, kColBaseUnit, kColBasePrice, kColUnit, kColPrice,
                                                kColListPrice, kColProductId, kColAmount, kColCustom1}))
        return false;
    RecalcTotals(false);
    return true;
}

void CBillEditDlg::ShowProductPicker(CString strText)
{
    if (!CSelectDlg::MakeOnce(m_pProductPicker, this))
        return;
    CString seen = strText;
    CMVGetJsonData::CleanInputText(seen);
    // Stored in cleaned form, because ConfirmNewProducts cleans the cell's name the same way
    // before looking it up in this set. An empty search text is not recorded.
    if (!seen.IsEmpty())
        m_pickerSawNames.insert(seen.str());
    m_pProductPicker->ShowForGridCell(strText, ItemGrid(), kColName, MainDlg(), 0);
}

// A line with a product offers that product's units; a line without one offers units filtered by
// the typed text. A picker that is already open is left as it is.
void CBillEditDlg::ShowUnitPicker(CString strText)
{
    HWND grid = ItemGrid();
    const long row = billcells::ActiveRow(grid);
    if (!m_pUnitPicker) {
        auto* picker = new CProdUnitDlg(this);
        // The member is set only after the window exists, so a failed creation leaves it null and
        // the next call tries again.
        if (!picker->Create(CProdUnitDlg::IDD, this)) {
            delete picker;
            return;
        }
        m_pUnitPicker = picker;
    }
    const CString productId = billcells::Text(grid, kColProductId, row);
    if (productId.IsEmpty()) {
        // The typed text is remembered only for a line without a product; the branch below empties
        // it.
        m_strLastSearchKey = strText;
        if (!m_pUnitPicker->IsWindowVisible())
            m_pUnitPicker->ShowFilteredUnits(strText, grid, kColUnit, 1);
        return;
    }
    m_strLastSearchKey.Empty();
    // When the product has no units to offer, the cursor goes on to the quantity. An open picker
    // ends the condition before that, so the cursor stays.
    if (!m_pUnitPicker->IsWindowVisible() && m_pUnitPicker->ShowProductUnits(productId, grid, kColUnit, 1) <= 0)
        SSSetActiveCell(grid, kColQty, row);
}

void CBillEditDlg::ShowCategoryPicker(CString strText)
{
    HWND grid = ItemGrid();
    const long row = billcells::ActiveRow(grid);
    if (!billcells::Text(grid, kColProductId, row).IsEmpty()) {
        SSSetActiveCell(grid, kColQty, row); // a product keeps its category
        return;
    }
    // Unlike the unit picker, this one is built afresh for each opening, so the previous window
    // has to be destroyed and its object deleted first.
    if (m_pCategoryPicker) {
        m_pCategoryPicker->DestroyWindow();
        delete m_pCategoryPicker;
        m_pCategoryPicker = nullptr;
    }
    auto* picker = new CProdTypeSelDlg(this);
    if (!picker->Create(CProdTypeSelDlg::IDD, this)) {
        delete picker;
        return;
    }
    m_pCategoryPicker = picker;
    m_pCategoryPicker->ShowAtGridCell(strText, grid, kColCategory, 1);
}

// Moves on only when the line has a product; for a new product the cursor stays, so that its other
// cells can be entered.
void CBillEditDlg::SkipToQuantity()
{
    UpdateData(TRUE);
    HWND grid = ItemGrid();
    const long row = billcells::ActiveRow(grid);
    if (!billcells::Text(grid, kColProductId, row).IsEmpty())
        SSSetActiveCell(grid, kColQty, row);
}

// Checks each named line against the stored products and against the other lines. The first
// conflict puts the cursor on the offending cell, shows a hint and returns false. Only a bill
// without conflicts goes on to the question about new products.
bool CBillEditDlg::CheckLineProducts()
{
    HWND grid = ItemGrid();
    const long rows = billcells::RowCount(grid);
    // Takes the text by value, so the trimming does not alter the name used in the comparisons
    // below.
    auto blank = [](CString text) {
        text.Trim();
        return text.IsEmpty();
    };
    auto stop = [this](int col, int row, const CString& hint) {
        SSSetActiveCell(ItemGrid(), col, row);
        ShowLineHint(col, row, hint);
        ::SetFocus(ItemGrid());
        HighlightCurrentRow();
        return false;
    };
    CMVGetJsonData client;
    for (long i = 1; i <= rows; ++i) {
        const CString name = billcells::Text(grid, kColName, i);
        if (blank(name))
            continue;
        const CString code = billcells::Text(grid, kColCode, i);
        if (!code.IsEmpty()) {
            // Finds undeleted products that share the name or the code but not both. If "A" is
            // stored with code 7, a line "A" with code 8 finds it and is stopped, while "A" with
            // code 7 is excluded by the last condition and passes.
            const CString sql = u"select id from products where is_del = 0 and (name = " + SqlQuoted(name) +
                                u" or code = " + SqlQuoted(code) + u") and not (name = " + SqlQuoted(name) +
                                u" and code = " + SqlQuoted(code) + u")";
            Json::Value reply;
            if (client.SelectSql(sql, reply) && !ReplyRows(reply).empty())
                return stop(kColCode, i, kCodeMismatchHint);
        }
        const bool newProduct = billcells::Text(grid, kColProductId, i).IsEmpty();
        const CString unit = billcells::Text(grid, kColUnit, i);
        // Compares with the lines above as well as below, because the unit rule applies only when
        // line i is a new product: a conflict between an old and a new line shows from the new
        // one's side.
        for (long j = 1; j <= rows; ++j) {
            if (j == i)
                continue;
            // One code under two names: the cursor goes to the other line, j. For the unit
            // conflict below it stays on line i.
            if (!code.IsEmpty() && billcells::Text(grid, kColCode, j) == code &&
                billcells::Text(grid, kColName, j) != name)
                return stop(kColCode, j, kCodeMismatchHint);
            if (newProduct && billcells::Text(grid, kColName, j) == name && billcells::Text(grid, kColUnit, j) != unit)
                return stop(kColUnit, i, u"同一货品不能有两个单位\r\n");
        }
    }
    return ConfirmNewProducts();
}

// A name no picker took and no product bears becomes a new product on the save. A name typed by hand that
// the picker never saw (its keys went on while a click meant for the grid was lost: a pinyin code left in the
// cell) would make one unasked: the operator says yes first.
bool CBillEditDlg::ConfirmNewProducts()
{
    CMainHost* pMain = MainDlg();
    if (pMain == nullptr || !pMain->HasRight(u"1001"))
        return true; // the save refuses such a line by itself
    HWND grid = ItemGrid();
    const long rows = billcells::RowCount(grid);
    CMVGetJsonData client;
    CString names;
    long first = 0;
    for (long i = 1; i <= rows; ++i) {
        CString name = billcells::Text(grid, kColName, i);
        CMVGetJsonData::CleanInputText(name);
        // Only names that were typed by hand, have no product id and never appeared as a picker's
        // search text are questioned. The name is cleaned first so that it matches the entries in
        // both sets.
        if (name.IsEmpty() || !billcells::Text(grid, kColProductId, i).IsEmpty() ||
            m_handTypedNames.count(name.str()) == 0 || m_pickerSawNames.count(name.str()) > 0)
            continue;
        Json::Value product;
        // Whether the product exists cannot be told after a failed read, so the save stops here
        // instead of risking an unasked new product.
        if (!client.ReadRecord(u"products", 0, name, u"id", product))
            return false;
        // The name does belong to a product, though the line was not filled from it; no new
        // product would arise, so there is nothing to ask.
        if (JsonInt(JsonMember(product, "id")) > 0)
            continue;
        // The search includes the quotation marks, so a name listed once is not repeated, while
        // "A" is still added when only "AB" is in the list.
        if (names.Find(u"“" + name + u"”") < 0)
            names += (names.IsEmpty() ? u"" : u"、") + (u"“" + name + u"”");
        // Remembers the topmost such line for the cursor; 0 means none was found, as grid rows
        // start at 1.
        if (first == 0)
            first = i;
    }
    if (first == 0)
        return true;
    const CString text = u"货品" + names + u"不存在，保存后将新增为新货品。\r\n是否新增并保存单据？";
    // Only the answer 1 lets the save go on. Any other leads back to the first of the names, with
    // its text selected for retyping.
    if (ShowMessageBox(u"保存单据", text, 32, 4, this) == 1)
        return true;
    SSSetActiveCell(grid, kColName, first);
    ::SetFocus(grid);
    SSSetEditSel(grid, 0, -1);
    HighlightCurrentRow();
    return false;
}

// Fills one line for each picked record, starting at the active row. Records are separated by '~'
// and their fields by ','; field 0 is the code, field 1 the name and field 4 the product id.
void CBillEditDlg::ApplyPickedProducts(const CString& strRecords)
{
    HWND grid = ItemGrid();
    CStringArray parts;
    const int n = CUtils::SplitString(strRecords, u'~', parts);
    long row = billcells::ActiveRow(grid);
    if (n > 1) {
        // If the text ends with a separator and the empty piece after it counts, three records
        // give n = 4 and two calls: the active row serves the first record.
        for (int i = 0; i < n - 2; ++i)
            RowCommand(row, 1);
        // Keeps the grid longer than the rows to be filled: starting at row 5 with n = 4 in a grid
        // of 8 rows, 5 + 4 - 1 reaches 8 and the grid grows to 9.
        if (row + n - 1 >= billcells::RowCount(grid))
            SSSetMaxRows(grid, row + n);
    }
    const int lastPart = LastFilledPart(parts);
    bool any = false;
    for (int i = 0; i <= lastPart; ++i) {
        if (parts[i].IsEmpty())
            continue;
        CStringArray fields;
        CUtils::SplitString(parts[i], u',', fields);
        // A record with fewer fields gives empty text for the missing ones instead of reading past
        // the end.
        auto field = [&fields](int index) { return index < fields.GetSize() ? fields[index] : CString(); };
        row = billcells::ActiveRow(grid);
        billcells::SetText(grid, kColCode, row, field(0));
        billcells::SetText(grid, kColName, row, field(1));
        // FillLineProduct looks the product up by this id, so it has to be written before the
        // call.
        billcells::SetText(grid, kColCustom1, row, field(4));
        // Name and row together form the key, for example "Tea_3" for row 3.
        m_strLastSearchKey.Format(u"%s_%d", field(1).GetString(), static_cast<int>(row));
        // The totals are left out here and worked out once after the loop, whatever the number of
        // records.
        FillLineProduct(false);
        any = true;
        // FillLineProduct works on the active cell, so the cursor has to move down before the next
        // record. After the last one it goes to the quantity of the line just filled.
        if (i < lastPart)
            SSSetActiveCell(grid, kColName, row + 1);
        else
            SSSetActiveCell(grid, kColQty, row);
    }
    if (any)
        RecalcTotals(false);
    HighlightCurrentRow();
    SetTimer(kSelectCellTimer, 100);
}

// Applies picked units from the active row downwards, one record to a row. Only the first field of
// a record, the unit's name, is used.
void CBillEditDlg::ApplyPickedUnits(const CString& strRecords)
{
    HWND grid = ItemGrid();
    CStringArray parts;
    CUtils::SplitString(strRecords, u'~', parts);
    const int lastPart = LastFilledPart(parts);
    for (int i = 0; i <= lastPart; ++i) {
        if (parts[i].IsEmpty())
            continue;
        CStringArray fields;
        CUtils::SplitString(parts[i], u',', fields);
        const long row = billcells::ActiveRow(grid);
        // ApplyLineUnit reads the unit from the cell, so the text has to be there first.
        billcells::SetText(grid, kColUnit, row, fields[0]);
        ApplyLineUnit(row);
        // RecalcActiveLine works from the active cell, so the quantity is made current before it
        // runs.
        SSSetActiveCell(grid, kColQty, row);
        RecalcActiveLine();
        RecalcActiveLine();
        // Between records the cursor goes to the name cell of the next row, which the next pass
        // then takes as its active row; after the last one it goes to the category of the same
        // row.
        SSSetActiveCell(grid, i < lastPart ? kColName : kColCategory, i < lastPart ? row + 1 : row);
    }
}

// An empty name leaves the category as it was, but the cursor still moves on to the quantity and
// the line is recalculated.
void CBillEditDlg::ApplyPickedCategory(const CString& strName)
{
    HWND grid = ItemGrid();
    const long row = billcells::ActiveRow(grid);
    if (!strName.IsEmpty())
        billcells::SetText(grid, kColCategory, row, strName);
    SSSetActiveCell(grid, kColQty, row);
    RecalcActiveLine();
    RecalcActiveLine();
    HighlightCurrentRow();
    SetTimer(kSelectCellTimer, 100);
}

LRESULT CBillEditDlg::OnProductPicked(WPARAM, LPARAM lParam)
{
    // The pointer has to be valid while the message is handled. The text is copied into a member
    // before use, and a null pointer gives empty text, which fills no line.
    const auto* records = reinterpret_cast<const CString*>(lParam);
    m_strProductPickText = records ? *records : CString();
    ApplyPickedProducts(m_strProductPickText);
    return 0;
}

LRESULT CBillEditDlg::OnUnitPicked(WPARAM, LPARAM lParam)
{
    // The same hand-over as for products: a CString by pointer in lParam, copied first, with null
    // treated as no pick.
    const auto* records = reinterpret_cast<const CString*>(lParam);
    m_strUnitPickText = records ? *records : CString();
    ApplyPickedUnits(m_strUnitPickText);
    return 0;
}

LRESULT CBillEditDlg::OnCategoryPicked(WPARAM wParam, LPARAM)
{
    // The category picker passes plain characters in wParam, not a CString in lParam as the other
    // two do. Null gives an empty name, which keeps the category in the line.
    const auto* name = reinterpret_cast<const char16_t*>(wParam);
    m_strCategoryPickText = name ? CString(name) : CString();
    ApplyPickedCategory(m_strCategoryPickText);
    return 1;
}
