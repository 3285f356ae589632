/*
 * Formats an amount with its decimals, or masks it for operators without the right.
 */
#include "stock/StockRights.h"

#include "framework/Utils.h"

namespace stock {

CString AmountText(double dValue, int nDecimals, bool bMayShowAmounts)
{
    if (!bMayShowAmounts)
        return kHiddenAmount;
    return CUtils::FormatNumber(dValue, nDecimals);
}

} // namespace stock
