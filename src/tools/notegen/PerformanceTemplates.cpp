#include "PerformanceTemplates.h"

namespace notegen {

void AddPerformanceTemplates(const CitationReader&, std::vector<ShippedTemplate>&, QStringList&) {}

} // namespace notegen
