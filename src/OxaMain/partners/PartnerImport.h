// The partner import from a chosen workbook, for the list pages and the tests.
#pragma once

#include "partners/PartnerTransfer.h"

namespace partners {

// The rows of the workbook at strPath into the store for the view's kind, the
// summary and the offer to export the rejected rows. FALSE when the workbook
// could not be read (after its message; nothing is written then).
BOOL ImportPartnersFromFile(const PartnerListView& view, const CString& strPath);

} // namespace partners
