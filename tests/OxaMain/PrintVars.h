#pragma once
// A print's variables as the tests read them: what was handed over for "row|name"
// ("value|type", UTF-8), "(none)" when the print handed no such variable over.
#include "client/PrintVariableMap.h"

#include <platform/CodePage.h>

#include <string>

namespace oxa::test {

inline std::string PrintVar(const PrintVariableMap& vars, const std::string& key)
{
    const auto it = vars.find(CString(platform::Utf8ToWide(key)));
    return it == vars.end() ? std::string("(none)") : platform::WideToUtf8(it->second.str());
}

} // namespace oxa::test
