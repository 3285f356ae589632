// Right codes as the rights list writes them: four digits, joined by ",".
#pragma once

#include <platform/CString.h>

#include <set>

namespace rights {

// A code's text read as a whole decimal number; anything else is 0 (no right).
int ParseCode(const CString& strText);
// 301 is "0301", 2801 is "2801"; empty for a code that grants nothing (0 or less).
CString FormatCode(int nCode);
// The codes in ascending text order, each once, joined by "," without blanks.
CString JoinCodes(const std::set<CString>& codes);
// Whether the list holds the code as one of its parts, exactly.
bool ListHolds(const CString& strList, const CString& strCode);

} // namespace rights
