#pragma once
// A print variable as the tests read it: its "text|type" in UTF-8, "<none>" when
// the page handed no such variable to the print designer.
#include "client/PrintVariableMap.h"

#include <platform/CodePage.h>

#include <string>

namespace oxa::test {

inline std::string PrintVarText(const PrintVariableMap& vars, const std::string& key)
{
    const auto found = vars.find(CString(platform::Utf8ToWide(key).c_str()));
    return found == vars.end() ? std::string("<none>") : platform::WideToUtf8(found->second.str());
}

} // namespace oxa::test
