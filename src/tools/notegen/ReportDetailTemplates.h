// The statistics report detail's templates, one per mode.
#pragma once

#include "BillTemplates.h"

namespace notegen {

void AddReportDetailTemplates(const CitationReader& read, std::vector<ShippedTemplate>& out, QStringList& missing);

} // namespace notegen
