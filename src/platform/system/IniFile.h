// INI files on disk: read whole, changed whole.
#pragma once

#include "IniDocument.h"

#include <functional>
#include <string>

namespace platform::detail {

// A missing file reads as an empty document.
bool LoadIni(const std::string& native, IniDocument& document);
// Reads, lets edit change the document and, when it says it did, writes the
// file anew (UTF-8, replaced whole). Updates in this process run one at a time,
// so no change of another thread is lost.
bool UpdateIni(const std::string& native, const std::function<bool(IniDocument&)>& edit);

} // namespace platform::detail
