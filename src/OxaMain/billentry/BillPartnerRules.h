// The partner's arrears as the bill screen's statement link shows them.
#pragma once

#include <platform/CString.h>

namespace billrules {

// On a sales bill a supplier's balance is what the shop owes, so it shows
// negated; everywhere else the balance shows as it stands.
CString ArrearsCaption(bool bSaleMode, bool bSupplier, double balance);

} // namespace billrules
