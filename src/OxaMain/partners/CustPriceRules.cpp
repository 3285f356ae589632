// The wholesale price pages' plain rules.
#include "partners/CustPriceRules.h"

#include <platform/CRuntime.h>

namespace custprice {

// Holds the text and row-count rules of the price pages as free functions without shared state, so
// each result depends on the arguments alone. CCustomerPriceDlg builds the kind of record that
// SplitPriceRecord cuts apart, and its LayoutGrid takes the row counts from LayoutListRows.
PriceRecord SplitPriceRecord(const CString& strRecord)
{
    PriceRecord record;
    if (strRecord.IsEmpty() || strRecord[0] == u'~' || strRecord.Find(u'~') < 0)
        return record;
    CString* const fields[] = {&record.partner, &record.product, &record.unit, &record.priceId};
    int start = 0;
    for (CString* field : fields) {
        const int end = strRecord.Find(u'~', start);
        // A record that ends early keeps what was read: "A~B" gives partner A, product B and empty
        // fields after that.
        if (end < 0) {
            *field = strRecord.Mid(start);
            return record;
        }
        *field = strRecord.Mid(start, end - start);
        start = end + 1;
    }
    // From "A~B~kg~12~7~" this leaves "7~", from which LeadingInt reads 7.
    record.partnerId = strRecord.Mid(start);
    return record;
}

int LeadingInt(const CString& strText)
{
    return _wtoi(strText.GetString());
}

int UnitKindFor(const CString& strUnit, const CString& strMain, const CString& strSecond)
{
    if (strUnit == strMain)
        return 1;
    // Without the empty check, a blank unit name would count as the second unit of a product that
    // has none.
    if (!strSecond.IsEmpty() && strUnit == strSecond)
        return 2;
    return 1;
}

long FindDuplicateRow(const std::vector<EntryRow>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].productId.IsEmpty())
            continue;
        for (size_t j = i + 1; j < rows.size(); ++j) {
            // Every later row counts: a third row of the product in the first
            // row's unit would otherwise overwrite its price unseen.
            if (rows[j].productId == rows[i].productId && rows[j].unit == rows[i].unit)
                return static_cast<long>(j + 1);
        }
    }
    return 0;
}

ListRows LayoutListRows(int nPageHeight, long nDataRows, long nMinPageRows, long nPresentRows)
{
    ListRows rows;
    // Height 600 leaves 558, so 24 rows of 23; with 30 data rows and a minimum of 16 the page gets
    // 25 rows and the grid 30.
    const long available = nPageHeight - 15 - 1 - 26;
    rows.pageRows = available / 23;
    if (rows.pageRows < 16)
        rows.pageRows = 16;
    if (rows.pageRows < nDataRows && rows.pageRows > nMinPageRows)
        ++rows.pageRows;
    rows.gridRows = rows.pageRows < nDataRows ? nDataRows : rows.pageRows;
    rows.showStrip = !(nPresentRows > rows.pageRows);
    return rows;
}

} // namespace custprice
