// The stock warning report's rules without a window: the warning rule, the
// reply read into warning rows, the column shares by the product-code option,
// the place of the print button and the print variables.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>

#include <json/value.h>

#include <array>
#include <vector>

namespace prewarn {

enum Column { COL_ROW = 0, COL_CODE, COL_NAME, COL_UNIT, COL_MAX, COL_MIN, COL_CUR, COL_STATUS, COL_QTY, COL_COUNT };

enum class Kind { None, Excess, Shortage };

struct Warning {
    Kind kind = Kind::None;
    double qty = 0; // by how much the stock exceeds or falls short
};

// A limit of 0 is no limit. Excess above a set highest stock; shortage below a
// set lowest stock or below zero; stock on hand without limits is no warning.
Warning Classify(double dCurrent, double dHighest, double dLowest);
// "超" or "短"; empty for no warning.
CString StatusText(Kind kind);

// One product of the reply that is a warning.
struct Row {
    CString code;
    CString name;
    CString unit;
    double maxStock = 0;
    double minStock = 0;
    double curStock = 0;
    Warning warning;
};
// The warnings of a "rpt.stock.alarm" reply in reply order; the reply's rows
// that are no warnings are left out. replyRows: how many rows the reply held.
std::vector<Row> ReadWarnings(const Json::Value& reply, int* pReplyRows = nullptr);

// The column shares of the grid (columns 0 to 8), by "cfg.IsProdCode".
std::array<double, COL_COUNT> ColumnShares(bool bShowCode);

// The print button's left edge: 10 right of the export button, or 15 when export is hidden.
int PrintButtonLeft(bool bExportShown);

// The print variables of the warnings; the number of rows put in.
int FillWarningVariables(const Json::Value& shop, const std::vector<Row>& rows, const CString& strCountFormat,
                         PrintVariableMap& vars);

} // namespace prewarn
