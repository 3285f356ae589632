// The library's frame: its application object and the settings it reads once.
#pragma once

#include <platform/CString.h>

namespace widgetry {

// The default title of the message box: "ProductName" of section "SysSetting"
// in "\SysCfg\SysSetting.ini" under the work path, read on first use.
CString ProductName();

} // namespace widgetry
