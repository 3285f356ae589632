// The rows an import reads of a workbook's sheet, shared by the import screens:
// from the used range's first row (row 2 when that is row 1, the titles) to its
// last row, cells taken from the used range's first column on.
#pragma once

#include <platform/kits/WorkbookReader.h>

namespace importsheet {

struct Rows {
    long nFirst = 0, nLast = -1, nColumn = 1; // nLast < nFirst: nothing to read
};

inline Rows UsedRows(const platform::kits::WorkbookSheet& sheet)
{
    Rows rows;
    if (sheet.RowCount() <= 0)
        return rows;
    rows.nFirst = sheet.FirstRow() == 1 ? 2 : sheet.FirstRow();
    rows.nLast = sheet.FirstRow() + sheet.RowCount() - 1;
    rows.nColumn = sheet.FirstColumn();
    return rows;
}

} // namespace importsheet
