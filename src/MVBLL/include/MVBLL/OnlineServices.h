// The addresses of the maker's online services, read from [OnlineServices] of
// "\SysCfg\SysSetting.ini" under the work path. The shipped file leaves every
// key empty; an empty address means nothing is sent or offered.
#pragma once

#include <platform/CString.h>

namespace mvbll {

// The key's address, trimmed and without a trailing "/"; empty when the key is
// missing, empty, or not an http:// or https:// address.
CString OnlineServiceAddress(const char16_t* key);

// The folder whose "\SysCfg\SysSetting.ini" is read: the program's folder
// unless set (tests point it at a folder of their own). Answers the folder it
// replaced; an empty folder restores the program's.
CString SetSettingsWorkPath(const CString& folder);

} // namespace mvbll
