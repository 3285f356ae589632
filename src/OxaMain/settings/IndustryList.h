// The industries of "\SysCfg\SystemProdType.ini", as the first-run wizard and
// the store information page list them.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>

#include <json/value.h>

namespace settings {

// The name of one element of the file's "Industry" array; a missing or null name is whenNull.
CString IndustryName(const Json::Value& industry, const char16_t* whenNull);
// Every industry's name in the file's order (a nameless one as "1"); FALSE when
// the file cannot be read.
BOOL ReadIndustryNames(CStringArray& names);

} // namespace settings
