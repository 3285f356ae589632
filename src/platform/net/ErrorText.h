// The texts of the internet error codes, as CInternetException reports them.
#pragma once

#include <platform/Types.h>

#include <string>

namespace platform::net {

std::u16string ErrorText(DWORD error);

} // namespace platform::net
