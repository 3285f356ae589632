// The profit report's templates.
#pragma once

#include "BillTemplates.h"

namespace notegen {

void AddProfitTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
