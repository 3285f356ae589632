/*
 * Builds the arrears caption with two decimals, choosing the sign by bill mode and partner kind.
 */
#include "billentry/BillPartnerRules.h"

#include <cmath>

namespace billrules {

CString ArrearsCaption(bool bSaleMode, bool bSupplier, double balance)
{
    CString caption;
    if (bSaleMode && bSupplier) {
        // A balance of exactly 0 takes the other branch, so it shows no minus.
        if (balance > 0)
            caption.Format(u"欠款：-%.02f", balance);
        else
            caption.Format(u"欠款：%.02f", std::fabs(balance));
    } else {
        caption.Format(u"欠款：%.02f", balance);
    }
    return caption;
}

} // namespace billrules
