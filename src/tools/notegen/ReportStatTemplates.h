// The templates of the sales and purchase statistics reports.
#pragma once

#include "BillTemplates.h"

#include <functional>

namespace notegen {


// Appends "SaleBillRpt.ndf" and "PurBillRpt.ndf" for NoteFiles and BackupNoteFiles.
void AppendStatReportTemplates(const CitationReader& read, std::vector<ShippedTemplate>& out, QStringList& missing);

} // namespace notegen
