// Internal: which file a program name given in the system's form names.
#pragma once

#include <platform/CString.h>

#include <string>

namespace platform::detail {

// A bare name (no separator) stays as it is, for the PATH search. A path may be
// in Windows form; "x.exe" that does not exist while "x" does names "x", as our
// programs carry no ".exe" here.
std::string ProgramPath(const CString& executable);

} // namespace platform::detail
