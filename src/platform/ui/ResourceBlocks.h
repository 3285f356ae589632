// The resource blocks that LockResource hands out (Resources.h).
#pragma once

#include <cstddef>
#include <optional>

namespace platform::ui {

// The size of the block whose bytes start at data, if data is one.
std::optional<std::size_t> ResourceBlockSize(const void* data);

} // namespace platform::ui
