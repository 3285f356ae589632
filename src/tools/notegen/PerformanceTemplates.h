// The business performance report's templates: the summary "AccReportProfit.ndf"
// (note type "经营业绩报告") and the entries of one item "AccReportProfitList.ndf"
// ("经营业绩报告明细"), laid out as the money reports are.
#pragma once

#include "BillTemplates.h"

namespace notegen {

// Appends both templates to shipped, in NoteFiles and BackupNoteFiles, each citing fields by the names of
// its note type; a code a list lacks goes into missing.
void AddPerformanceTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
