// What the receivables, payables, profit and business performance scenarios share:
// the store's own answers for this month, read as the program reads them (through
// CMVGetJsonData on the GUI thread), a grid's texts and a row's button cell clicked.
#pragma once

#include "ScenarioHarness.h"

#include <platform/CString.h>

#include <json/value.h>

#include <string>
#include <vector>

namespace oxa::scenario::recprofit {

constexpr double kFen = 0.005;

// Two decimals, for failure messages.
std::string Money(double value);
bool Near(double a, double b);

// One partner's line of "rpt.rece.stat" / "rpt.paya.stat" for this month, in the reply's order.
struct OwedLine {
    int id = 0;
    CString name;
    double opening = 0, added = 0, settled = 0;
    double Closing() const { return opening + added - settled; }
};
// Every partner of the report (payable: "rpt.paya.stat"), without a partner text; empty when unread.
std::vector<OwedLine> StoredOwed(Driver& person, bool payable);

// "rpt.fund.stat" for this month; null when unread.
Json::Value StoredFundStat(Driver& person);

// A record's id by its name (0 when none).
int RecordId(Driver& person, const CString& table, const CString& name);

// The texts of a grid column from row first down to the first row whose cell in untilCol is empty
// (GUI thread).
std::vector<CString> ColumnTexts(HWND grid, long col, long first, long untilCol);

// The cell (col, row) clicked where the grid draws it (a 明细 button cell).
void ClickCell(Driver& person, HWND grid, long col, long row);

} // namespace oxa::scenario::recprofit
