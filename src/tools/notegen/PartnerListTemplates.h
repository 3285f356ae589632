// The partner lists' templates, "CustListBill.ndf" and "SupListBill.ndf".
#pragma once

#include "BillTemplates.h"

#include <functional>

namespace notegen {

// Appends both templates to shipped, in NoteFiles and BackupNoteFiles, citing fields by the
// names of the note types "应收欠款" and "应付欠款"; a code a list lacks goes into missing.
void AddPartnerListTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
