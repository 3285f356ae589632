/*
 * Turns a saved bill and its item lines into the titles and cell texts of an export sheet, steered
 * by one layout number. LayoutFor packs the bill type and two options into that number, and
 * LayoutColumns unpacks it into an ordered column list. HeaderText and LineCells both walk that
 * list, so titles and cells stay in step as long as they get the same number. Nothing is kept
 * between calls: decimals, the order code and the price right come in with the cell context.
 */
#include "billlists/BillExportRules.h"

#include "client/JsonAccess.h"
#include "framework/ExcelFiles.h"
#include "framework/Utils.h"

namespace billexport {

namespace {

bool HasProdCode(int nLayout)
{
    return nLayout >= 1 && nLayout <= 4;
}

// Layouts 1, 3, 5 and 7 carry the list price and the line discount.
bool HasLineDiscounts(int nLayout)
{
    // The upper bound matters: without it an odd number such as 9 would pass as a layout with line
    // discounts.
    return nLayout >= 1 && nLayout <= 8 && nLayout % 2 == 1;
}

// The five cells that a purchase export hides from an operator without "0100".
bool IsPriceColumn(Column column)
{
    // The two discount rates are not in this group, so they stay readable in an export whose
    // amounts are masked.
    switch (column) {
    case Column::ListPrice:
    case Column::Price:
    case Column::Amount:
    case Column::NetAmount:
    case Column::Paid:
        return true;
    default:
        return false;
    }
}

// The apostrophe is added even when the value's text is empty, so a quoted cell has at least that
// one character.
CString Quoted(const Json::Value& value)
{
    return CString(u"'") + JsonText(value);
}

} // namespace

// The base is 1 for sales and 3 for purchases; leaving out line discounts adds 1, leaving out
// product codes adds 4. Purchases with line discounts but no codes give 3 + 0 + 4 = 7.
int LayoutFor(bool bSale, bool bProdCode, bool bEachDiscount)
{
    const int nBase = bSale ? 1 : 3;
    return nBase + (bEachDiscount ? 0 : 1) + (bProdCode ? 0 : 4);
}

bool IsSaleLayout(int nLayout)
{
    return nLayout == 1 || nLayout == 2 || nLayout == 5 || nLayout == 6;
}

// Layout 1 has the full 19 columns, layout 8 the fewest, 14. The order of the insertions is the
// order in the sheet, so a new column has to be added at its place here and also needs a title and
// a cell case.
std::vector<Column> LayoutColumns(int nLayout)
{
    if (nLayout < 1 || nLayout > 8)
        return {};
    std::vector<Column> columns{Column::Date, Column::Code, Column::Partner};
    if (HasProdCode(nLayout))
        columns.push_back(Column::ProductCode);
    columns.insert(columns.end(), {Column::Product, Column::Unit, Column::Qty});
    if (HasLineDiscounts(nLayout))
        columns.insert(columns.end(), {Column::ListPrice, Column::LineDiscount});
    columns.insert(columns.end(), {Column::Price, Column::Amount, Column::BillDiscount, Column::NetAmount, Column::Paid,
                                   Column::LineRemark, Column::Account, Column::BillRemark});
    if (IsSaleLayout(nLayout))
        columns.insert(columns.end(), {Column::OrderCode, Column::Salesman});
    return columns;
}

// The layout changes four titles: partner, net amount and paid follow sale or purchase, and the
// price is called discounted only where a line discount column stands beside it.
CString ColumnTitle(Column column, int nLayout)
{
    const bool bSale = IsSaleLayout(nLayout);
    switch (column) {
    case Column::Date:
        return u"单据日期";
    case Column::Code:
        return u"单据编号";
    case Column::Partner:
        return bSale ? u"客户名称" : u"供应商";
    case Column::ProductCode:
        return u"货品代码";
    case Column::Product:
        return u"品名规格";
    case Column::Unit:
        return u"单位";
    case Column::Qty:
        return u"数量";
    case Column::ListPrice:
        return u"原价";
    case Column::LineDiscount:
        return u"折扣率(%)";
    case Column::Price:
        return HasLineDiscounts(nLayout) ? u"折后价" : u"单价";
    case Column::Amount:
        return u"金额";
    case Column::BillDiscount:
        return u"整单折扣率(%)";
    case Column::NetAmount:
        return bSale ? u"实际应收金额" : u"实际应付金额";
    case Column::Paid:
        return bSale ? u"本次收款" : u"本次付款";
    case Column::LineRemark:
        return u"备注";
    case Column::Account:
        return u"结算账户";
    case Column::BillRemark:
        return u"说明";
    case Column::OrderCode:
        return u"订单编号";
    case Column::Salesman:
        return u"营业员";
    }
    return CString();
}

CString HeaderText(int nLayout)
{
    CString strHeader;
    for (const Column column : LayoutColumns(nLayout)) {
        if (!strHeader.IsEmpty())
            strHeader += u",";
        strHeader += ColumnTitle(column, nLayout);
    }
    return strHeader;
}

namespace {

// Values read from the bill repeat on each of its lines. Paid is the whole bill's payment, so a
// bill of three lines shows it three times.
CString CellOf(Column column, const Json::Value& bill, const Json::Value& line, const CellContext& ctx)
{
    const auto price = [&](double value) { return CUtils::FormatNumber(value, ctx.nPriceDecimals); };
    const auto real = [](const Json::Value& owner, const char* key) { return JsonReal(JsonMember(owner, key)); };
    switch (column) {
    case Column::Date:
        return Quoted(JsonMember(bill, "opt_on"));
    case Column::Code:
        return JsonText(JsonMember(bill, "code"));
    case Column::Partner:
        return Quoted(JsonMember(bill, "company_name"));
    case Column::ProductCode:
        return Quoted(JsonMember(line, "product_code"));
    case Column::Product:
        return Quoted(JsonMember(line, "product_name"));
    case Column::Unit:
        // A "utye" of 1 takes the unit's name from "unit"; any other number takes it from "unit2".
        return Quoted(JsonMember(line, JsonInt(JsonMember(line, "utye")) == 1 ? "unit" : "unit2"));
    case Column::Qty:
        return CUtils::FormatNumber(real(line, "qty"), ctx.nCountDecimals);
    case Column::ListPrice:
        return price(real(line, "oprc"));
    case Column::LineDiscount:
        // Rates are stored as fractions and shown in percent: 0.85 becomes 85.
        return price(real(line, "disc") * 100);
    case Column::Price:
        return price(real(line, "prc"));
    case Column::Amount:
        return price(real(line, "amt"));
    case Column::BillDiscount:
        return price(real(bill, "disc") * 100);
    case Column::NetAmount:
        // The whole-bill rate is spread over the lines: an amount of 200 at a rate of 0.9 gives
        // 180.
        return price(real(line, "amt") * real(bill, "disc"));
    case Column::Paid:
        return price(real(bill, "pay_amt"));
    case Column::LineRemark:
        return Quoted(JsonMember(line, "remark"));
    case Column::Account:
        return Quoted(JsonMember(bill, "acct_name"));
    case Column::BillRemark:
        return Quoted(JsonMember(bill, "remark"));
    case Column::OrderCode:
        // The order code comes from the context, not from the bill. Without an order the cell is
        // truly empty, with no apostrophe.
        return ctx.strOrderCode.IsEmpty() ? CString() : CString(u"'") + ctx.strOrderCode;
    case Column::Salesman:
        return Quoted(JsonMember(bill, "user_name"));
    }
    return CString();
}

} // namespace

std::vector<CString> LineCells(int nLayout, const Json::Value& bill, const Json::Value& line, const CellContext& ctx)
{
    // Only purchase layouts look at the right. A masked cell keeps its place, so the row still has
    // as many cells as the header has titles.
    const bool bHide = !IsSaleLayout(nLayout) && !ctx.bHasPriceRight;
    std::vector<CString> cells;
    for (const Column column : LayoutColumns(nLayout))
        cells.push_back(bHide && IsPriceColumn(column) ? CString(u"***") : CellOf(column, bill, line, ctx));
    return cells;
}

CString BaseName(const CString& strMode, const CString& strSearch, const CString& strFrom, const CString& strTo)
{
    CString strName;
    strName.Format(u"%s单明细_%s_从%s至%s", strMode.GetString(), strSearch.GetString(), strFrom.GetString(),
                   strTo.GetString());
    // Cleaning runs on the finished name because the search text inside it may hold characters
    // such as "/" or "*".
    return excelfiles::SafeFileTitle(strName);
}

} // namespace billexport
