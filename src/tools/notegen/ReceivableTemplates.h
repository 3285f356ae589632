// The receivables and payables reports' templates.
#pragma once

#include "BillTemplates.h"

namespace notegen {

void AddReceivableTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
