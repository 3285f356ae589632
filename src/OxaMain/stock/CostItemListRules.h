// The stock ledger's rules without a window: the ledger reply read into lines,
// the grid's texts of the totals row, the opening line and the movements, the
// stepping through the report's product ids, the period repair, the rows that
// fit and the print variables.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

#include <array>
#include <vector>

namespace ledger {

// The grid's columns (column 0 is the row-header column).
enum Column {
    COL_ROW = 0,
    COL_KIND,
    COL_DATE,
    COL_COMPANY,
    COL_IN_QTY,
    COL_IN_PRICE,
    COL_IN_AMOUNT,
    COL_OUT_QTY,
    COL_OUT_PRICE,
    COL_OUT_AMOUNT,
    COL_LAST_QTY,
    COL_LAST_PRICE,
    COL_LAST_AMOUNT,
    COL_PRODUCT_ID,
    COL_COUNT
};

// One movement of the reply.
struct Movement {
    int type = 0; // "tye": 1 opening, 2 purchase, 3 going out
    CString date;
    CString company;
    double inQty = 0, inPrice = 0, inAmount = 0;
    double outQty = 0, costPrice = 0, costAmount = 0;
    double lastQty = 0, lastPrice = 0, lastAmount = 0;
};

// The reply of "rpt.stock.stat.detail"; isNull for a null reply.
struct Ledger {
    bool isNull = true;
    double initQty = 0, initPrice = 0, initAmount = 0;
    std::vector<Movement> movements;
};
Ledger ReadLedger(const Json::Value& reply);

// "期初", "进货", "出货" for "tye" 1, 2, 3; any other keeps the kind before.
CString KindText(int nType, const CString& strPrevious);

// The number formats of the main window and the operator's right "0100".
struct Formats {
    CString count = u"%.02f";
    CString price = u"%.02f";
    CString money = u"%.02f";
    bool mayShowAmounts = true;
};

// Texts of one grid row, columns 0 to 12 (column 0 is left to the row numbers
// except in the totals row).
using RowTexts = std::array<CString, COL_PRODUCT_ID>;

// The grid's rows: [0] the totals row (grid row 1), [1] the opening line
// (grid row 2), then one per movement (grid rows 3, ...). A null ledger gives
// the totals row of zeros only.
std::vector<RowTexts> GridRows(const Ledger& ledger, const Formats& formats);

// The id that "上一货品(&B)" (nStep -1) or "下一货品(&N)" (nStep 1) loads: the
// neighbour in the list, the current id at an end, the last id when the
// current one is not in the list, the current id for an empty list.
int SteppedId(const std::vector<int>& ids, int nCurrent, int nStep);
// Whether "上一货品(&B)" and "下一货品(&N)" are enabled.
struct ProductButtons {
    bool prev = false;
    bool next = false;
};
ProductButtons ButtonsFor(const std::vector<int>& ids, int nCurrent);

// A start changed by hand: before the time value 0 it becomes now, after the
// end it becomes the end. The end changed by hand: before 0 it becomes now,
// before the start it becomes the start.
void RepairFrom(CTime& from, const CTime& to, const CTime& now);
void RepairTo(CTime& to, const CTime& from, const CTime& now);

// The rows the layout keeps: v fits the page's height (at least 15); the
// visible rows take one more when the grid already holds more and v is above 15.
struct RowFit {
    int minRows = 15;
    int visibleRows = 15;
};
RowFit FitRows(int nPageHeight, long nGridRows);

// The print variables of the ledger; the number of detail lines (0 for a
// null ledger, else 1 + the movements).
struct PrintFormats {
    Formats numbers;
    bool useSymbol = false;
};
int FillLedgerVariables(const Json::Value& shop, const CString& strFrom, const CString& strTo,
                        const CString& strProductName, const Ledger& ledger, const PrintFormats& formats,
                        PrintVariableMap& vars);

} // namespace ledger
