// The product list's export and print rules, kept free of windows: the search
// text rule, the workbook's column descriptions, and the print variables of
// the rows the grid shows.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace prodexport {

// The search text counts as no search when it equals the edit's hint or "全部货品".
bool IsNoSearch(const CString& strText, const CString& strHint);

// The four comma-separated descriptions the workbook writer takes; the column
// order is the import's, so that an exported workbook imports again.
struct ExportColumns {
    CString strHeaders;
    CString strFields;
    CString strKinds;
    CString strDecimals;
};
ExportColumns Columns(int nCountDecimals, int nPriceDecimals);

// "货品资料_%s" of the category filter.
CString ExportTitle(const CString& strCategory);

// One grid row as the print reads it, numbers already at their decimals.
struct PrintRow {
    CString strName, strCode, strUnit, strCategory, strStock, strPurPrice, strSalePrice, strTradePrice;
};

struct PrintContext {
    const Json::Value* pShop = nullptr; // the shop record; null or empty leaves the store variables out
    bool bMayShowCosts = false;         // right "0100"
    bool bUseSymbol = false;            // option cfg.IsUseSymbol
};

// The store variables and one set per row from row 1, up to the first row
// without a name. Answers the number of rows put in.
int FillPrintVariables(const PrintContext& ctx, const std::vector<PrintRow>& rows, PrintVariableMap& vars);

} // namespace prodexport
