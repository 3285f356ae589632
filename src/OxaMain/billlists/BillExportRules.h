// The bill list's export of its bills' item lines: the eight layouts, their
// titles and the text of each cell, over plain values and without a window.
// A leading "'" in a cell is part of the value: the sheet keeps the rest as text.
#pragma once

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace billexport {

enum class Column {
    Date,
    Code,
    Partner,
    ProductCode,
    Product,
    Unit,
    Qty,
    ListPrice,
    LineDiscount,
    Price,
    Amount,
    BillDiscount,
    NetAmount,
    Paid,
    LineRemark,
    Account,
    BillRemark,
    OrderCode,
    Salesman
};

// 1 to 4 with product codes (sales with line discounts, sales, purchases with
// line discounts, purchases), 5 to 8 the same without. bSale: sales bills.
int LayoutFor(bool bSale, bool bProdCode, bool bEachDiscount);
// Layouts 1, 2, 5 and 6.
bool IsSaleLayout(int nLayout);

// The columns of a layout in sheet order; empty for a number outside 1 to 8.
std::vector<Column> LayoutColumns(int nLayout);
// The title of a column in a layout.
CString ColumnTitle(Column column, int nLayout);
// The titles of the layout joined by ",".
CString HeaderText(int nLayout);

// What a line's cells are made of besides the bill and the line.
struct CellContext {
    CString strOrderCode; // the sale order's number; empty for none
    int nPriceDecimals = 2;
    int nCountDecimals = 2;
    bool bHasPriceRight = true; // the right "0100": purchase prices and amounts shown
};

// The cells of one item line, column by column of the layout.
std::vector<CString> LineCells(int nLayout, const Json::Value& bill, const Json::Value& line, const CellContext& ctx);

// "%s单明细_%s_从%s至%s" of the mode, the search text and the period, with every
// character that a file name cannot hold replaced by "_".
CString BaseName(const CString& strMode, const CString& strSearch, const CString& strFrom, const CString& strTo);

} // namespace billexport
