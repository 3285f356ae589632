// The sale order's template "SaleOrderBill.ndf" (note type "销售订单").
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends the template to shipped, in NoteFiles and BackupNoteFiles, citing fields by
// the names of its note type; a code the list lacks goes into missing.
void AddOrderBillTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
