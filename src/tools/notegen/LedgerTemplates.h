// The partner ledgers' templates.
#pragma once

#include "BillTemplates.h"

namespace notegen {

void AddLedgerTemplates(const CitationReader& read, std::vector<ShippedTemplate>& shipped, QStringList& missing);

} // namespace notegen
