// The money books' templates: the money-flow book "AccItemBill.ndf" (note type
// "资金流水") and the receipt and payment lists "RecBillList.ndf" ("收款单列表")
// and "PayBillList.ndf" ("付款单列表").
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends the three templates to shipped, in NoteFiles and BackupNoteFiles, each citing
// fields by the names of its note type; a code a list lacks goes into missing.
void AddMoneyListTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
