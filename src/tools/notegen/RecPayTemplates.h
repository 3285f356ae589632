// The receipt's and the payment's templates: "RecAccountBill.ndf" (note type
// "收款单") and "PayAccountBill.ndf" ("付款单").
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends both templates to shipped, in NoteFiles and BackupNoteFiles, citing fields by
// the names of their note types; a code a list lacks goes into missing.
void AddRecPayTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
