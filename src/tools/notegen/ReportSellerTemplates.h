// The salesperson report's template, "SellerList.ndf", shipped beside the bill templates.
#pragma once

#include "BillTemplates.h"

#include <functional>

namespace notegen {


// Appends the report's template to shipped, in NoteFiles and BackupNoteFiles, citing
// fields by the names of the note type "营业员销售统计"; a code its list lacks goes into missing.
void AddSellerTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
