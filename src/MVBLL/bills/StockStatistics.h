// The stock statistics statement shared by the statistics, the short form and the
// rankings: one row per product, opening from its latest row before the range.
#pragma once

#include "StockReportSteps.h"

#include <platform/CString.h>

#include <vector>

namespace mvbll::stockreports {

struct StatisticsFilter {
    CString key;                // contained in name, code or search code; empty for none
    bool typed = false;         // restrict to `types`
    std::vector<CString> types;
    bool enabledOnly = false;   // without a key: only rows of enabled products (of their own type)
    bool leaveOutEmpty = false; // leave out products whose only row is an empty one
    bool rounded = false;       // the rankings' amounts: rounded to 2 decimals per row
};

// The rows as "s" with the twelve statistics columns; the caller adds "WHERE ..." and order.
BoundSql StatisticsSql(const StatisticsFilter& filter, const CString& fromDate, const CString& toDate);

} // namespace mvbll::stockreports
