// The receivables and payables reports' templates: "RecBill.ndf" (note type
// "应收欠款报告") and "PayBill.ndf" ("应付欠款报告"), one line per partner with
// its opening balance, what was added, what was received or paid and the
// closing balance, the sums under their columns.
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends the two templates to shipped, in NoteFiles and BackupNoteFiles, each citing fields by the names
// of its note type; a code a list lacks goes into missing.
void AddReceivableTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
