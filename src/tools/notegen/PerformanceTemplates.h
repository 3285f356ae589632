// The business performance report's templates.
#pragma once

#include "BillTemplates.h"

namespace notegen {

void AddPerformanceTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
