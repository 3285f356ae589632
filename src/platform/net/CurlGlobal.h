// The process-wide libcurl set-up, done once before the first easy handle.
#pragma once

namespace platform::net {

// Thread-safe; returns false when libcurl could not be set up.
bool EnsureCurl();

} // namespace platform::net
