// The partner ledgers' templates: "RecItemBill.ndf" (note type "应收欠款明细"), the
// ledger of one customer, and "PayItemBill.ndf" ("应付欠款明细"), of one supplier.
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends both templates to shipped, in NoteFiles and BackupNoteFiles, each citing fields by the
// names of its note type; a code a list lacks goes into missing.
void AddLedgerTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
