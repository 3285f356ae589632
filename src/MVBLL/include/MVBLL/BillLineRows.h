// The lines of a bill as its writers receive them: one row of texts a line,
// read by position (each writer lists its positions).
#pragma once

#include <platform/CString.h>

#include <vector>

using BillLineRows = std::vector<std::vector<CString>>;
