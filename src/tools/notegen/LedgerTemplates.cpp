#include "LedgerTemplates.h"

namespace notegen {

void AddLedgerTemplates(const CitationReader&, std::vector<ShippedTemplate>&, QStringList&) {}

} // namespace notegen
