/*
 * Compares a typed stock with the one shown as scaled whole numbers, and asks the service whether
 * the product has bills.
 */
#include "products/StockByBills.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <cmath>
#include <platform/CRuntime.h>

namespace stockbybills {

bool Retyped(const CString& strTyped, const CString& strShown, int nDecimals)
{
    // The decimals are held to 0 to 8; at 2, "1.5" and "1.50" both scale to 150 and match.
    const double scale = std::pow(10.0, nDecimals < 0 ? 0 : nDecimals > 8 ? 8 : nDecimals);
    return std::llround(wcstod(strTyped.GetString(), nullptr) * scale) !=
           std::llround(wcstod(strShown.GetString(), nullptr) * scale);
}

BOOL AskHasBills(int nProductId, BOOL& bHasBills)
{
    bHasBills = FALSE;
    Json::Value reply;
    if (!CMVGetJsonData().ReadProduct(nProductId, CString(), CString(), u"id,has_bills", reply))
        return FALSE;
    bHasBills = JsonInt(JsonMember(reply, "has_bills")) != 0;
    return TRUE;
}

} // namespace stockbybills
