// The statistics report detail's templates, one per mode.
#pragma once

#include "BillTemplates.h"

namespace notegen {

QStringList ReportDetailNoteTypes();
void AddReportDetailTemplates(const QHash<QString, Citations>& citations, std::vector<ShippedTemplate>& out,
                              QStringList& missing);

} // namespace notegen
