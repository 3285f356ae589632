#include "ProfitTemplates.h"

namespace notegen {

void AddProfitTemplates(const CitationReader&, std::vector<ShippedTemplate>&, QStringList&) {}

} // namespace notegen
