// The wholesale price import from a chosen workbook, for the screen and the tests.
#pragma once

#include "partners/PriceTransfer.h"

namespace partners {

// The rows of the workbook at strPath written as partner prices, the summary
// and the offer to export the rejected rows. FALSE when the workbook could not
// be read (after its message; nothing is written then).
BOOL ImportPricesFromFile(const PriceScreenView& view, const CString& strPath);

} // namespace partners
