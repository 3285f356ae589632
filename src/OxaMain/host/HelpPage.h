// The help manual's address, as the top bar's help button and the check-up's
// side panel open it.
#pragma once

#include <platform/CString.h>

namespace host {

// [HLEP] URL of "\UserCfg\SysSetting.ini" under the work path, trimmed;
// [OnlineServices] HelpAddress when that is missing or empty.
CString HelpPageAddress();

} // namespace host
