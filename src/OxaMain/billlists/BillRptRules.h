// The statistics report's rules without a window: the filter's partner text,
// the date bounds, the report's columns, the reply read into rows and totals,
// the texts handed to the detail page, the export title and the print
// variables. The summary page and its output actions share them.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>
#include <platform/Time.h>

#include <json/value.h>

#include <vector>

namespace billrpt {

// The partner texts that mean every partner: the cue and the "all" entries.
bool IsNoPartnerText(const CString& strText, const CString& strCue);

// A date changed by hand: a year below 2000 (or before 1970) gives 2000-01-01,
// one above 2100 the capped reading of 2099-12-31; then the other date follows
// when the period would run backwards.
void CorrectDates(CTime& changed, CTime& other, bool bChangedIsFrom);

// The grid's columns, by the product-code option.
struct Columns {
    bool prodCode = false;
    long last = 5;  // the last column's index
    long code = -1; // -1: not shown
    long name = 1;
    long unit = 2;
    long qty = 3;
    long amount = 4;
    long action = 5;
    long totalSpan = 2;    // the total line's span from column 1
    long discountSpan = 3; // the discount line's span from column 1
    std::vector<CString> headers;
    std::vector<double> shares;
};
Columns ColumnsFor(bool bProdCode);

// One product of the reply.
struct StatRow {
    int productId = 0;
    CString code;
    CString name;
    CString unit;
    double qty = 0;
    double amount = 0;
};

// The reply of "rpt.sale.stat" / "rpt.pur.stat", its columns found by name.
struct StatReport {
    std::vector<StatRow> rows;
    double discount = 0; // "sum_disc_amt"
    double totalQty = 0;
    double totalAmount = 0;
    double Net() const { return totalAmount - discount; }
};
StatReport ReadReport(const Json::Value& reply);

// The filter of a run.
struct StatQuery {
    CString partner; // cleaned; empty for all partners
    CString from;    // "%Y-%m-%d"
    CString to;
    CString partnerId; // picked in the popup; empty when none
};

// Asks the service for the report of the mode ("销售" or "进货"); false for
// any other mode and for a failed request (the main window told the user).
bool QueryReport(const CString& strMode, const StatQuery& query, Json::Value& reply);

// The StatDetailRequest of a product row.
CString ProductRequest(const StatQuery& query, const StatRow& row);
// The tag of the total line: five fields, no product.
CString TotalTag(const StatQuery& query, const CString& strLastUnit);
// The request of 展开明细: the whole report.
CString WholeReportRequest(const StatQuery& query);

CString ExportTitle(const CString& strMode, const StatQuery& query);

// The options the print variables follow.
struct PrintFormat {
    bool useSymbol = false;
    CString countFormat = u"%.02f";
    CString moneyFormat = u"%.02f";
};
// The variables of the report's templates; answers the item rows put in. A null
// shop leaves the shop's variables out.
int FillReportVariables(const Json::Value& shop, const StatQuery& query, const StatReport& report,
                        const PrintFormat& format, PrintVariableMap& vars);

} // namespace billrpt
