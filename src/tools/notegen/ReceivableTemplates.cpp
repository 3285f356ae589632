#include "ReceivableTemplates.h"

namespace notegen {

void AddReceivableTemplates(const CitationReader&, std::vector<ShippedTemplate>&, QStringList&) {}

} // namespace notegen
