// The print variables of one print run: "row|field" -> "value|type".
#pragma once

#include <platform/CString.h>

#include <map>

using PrintVariableMap = std::map<CString, CString>;
