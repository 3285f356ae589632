// The payment-flow report's template "PosBillRpt.ndf", shipped beside the bill templates.
#pragma once

#include "BillTemplates.h"

#include <functional>

namespace notegen {

// Adds the report's template to NoteFiles and BackupNoteFiles, citing fields by
// the list that citationsOf reads for its note type "收银统计报告".
void AddPosflowTemplates(const CitationReader& citationsOf, std::vector<ShippedTemplate>& shipped,
                         QStringList& missing);

} // namespace notegen
