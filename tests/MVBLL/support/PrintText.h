// Readable texts in the tests' failure messages (found by the test framework
// next to CString, in the global namespace).
#pragma once

#include <platform/CString.h>

#include <ostream>

void PrintTo(const CString& text, std::ostream* out);
