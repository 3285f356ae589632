// The wholesale price pages' rules that need no window: the handed-over price
// record, the unit kind of a unit name, the duplicate rows of an entry and the
// price list's row counts.
#pragma once

#include <platform/CString.h>

#include <vector>

namespace custprice {

// A stored price handed to the by-partner page: five fields, each ended by "~".
struct PriceRecord {
    CString partner;
    CString product;
    CString unit;
    CString priceId;
    CString partnerId; // everything after the fourth "~", the closing "~" included
};
// Split at the first four "~"; no "~" at all, or one at the start: every field empty.
PriceRecord SplitPriceRecord(const CString& strRecord);
// The partner id of a handed-over field, read from its leading digits.
int LeadingInt(const CString& strText);

// 1 the product's main unit, 2 its second unit; a name matching neither is the main unit.
int UnitKindFor(const CString& strUnit, const CString& strMain, const CString& strSecond);

// One row of an entry grid as the duplicate check sees it.
struct EntryRow {
    CString productId; // empty: the row holds no product
    CString unit;
};
// The 1-based row that repeats an earlier row's product in the same unit, 0 when none.
long FindDuplicateRow(const std::vector<EntryRow>& rows);

// The price list's rows at a page height.
struct ListRows {
    long pageRows = 16;    // data rows that fit
    long gridRows = 16;    // the grid's row count
    bool showStrip = true; // the drawn scroll bar stands while all rows fit
};
ListRows LayoutListRows(int nPageHeight, long nDataRows, long nMinPageRows, long nPresentRows);

} // namespace custprice
