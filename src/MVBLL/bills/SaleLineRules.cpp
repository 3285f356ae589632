// A sales bill's line row by position.
#include "SaleLineRules.h"

#include <MVBLL/SysBLL.h>

namespace mvbll::sales {

// Checks that the rows are long enough for fixed positions and turns one row into a SaleLine.
// LinesComplete must pass first, because ReadLine indexes without a check; a count of 0 or less
// passes with no row looked at.
bool LinesComplete(const std::vector<std::vector<CString>>& rows, int count)
{
    if (count > 0 && static_cast<std::size_t>(count) > rows.size())
        return false;
    for (int i = 0; i < count; ++i) {
        if (rows[static_cast<std::size_t>(i)].size() < kLineTexts)
            return false;
    }
    return true;
}

SaleLine ReadLine(const std::vector<CString>& row)
{
    // Position 7 is skipped, and the order must match the fields of SaleLine.
    SaleLine line{row[0], row[1], row[2], row[3], row[4], row[5], row[6],
                  row[8], row[9], row[10], row[11], row[12], row[13]};
    for (CString* text : {&line.code, &line.name, &line.unit, &line.remark, &line.enteredUnit, &line.coefficient})
        CSysBLL::GetSafeString(*text);
    return line;
}

} // namespace mvbll::sales
