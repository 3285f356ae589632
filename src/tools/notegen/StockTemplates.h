// The stock reports' templates and the product list's: "CostList.ndf",
// "CostListItem.ndf", "StockWarning.ndf" and "ProdStockBill.ndf".
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends the four templates to shipped, in NoteFiles and BackupNoteFiles, each citing
// fields by the names of its note type; a code a list lacks goes into missing.
void AddStockTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
