// The sale order list's template, "SaleOrderBillList.ndf".
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends the template to shipped, in NoteFiles and BackupNoteFiles, citing fields by
// the names of the note type "销售订单列表"; a code the list lacks goes into missing.
void AddOrderListTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
