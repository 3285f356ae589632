// Windows error codes for the OS's errno values.
#pragma once

#include <platform/Types.h>

#include <string>

namespace platform::detail {

// ENOENT becomes ERROR_FILE_NOT_FOUND when the folder of native exists, else
// ERROR_PATH_NOT_FOUND, as Windows tells the two apart.
DWORD ErrorFromErrno(int error, const std::string& native);
// Sets the last error from errno; answers FALSE for the callers' convenience.
BOOL FailWithErrno(const std::string& native);
BOOL Fail(DWORD code);

} // namespace platform::detail
