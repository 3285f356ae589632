// Placeholder formatting: copies the format text until the engine lands.
#include <platform/Format.h>

namespace platform {

std::u16string FormatWide(std::u16string_view fmt, const FormatArg*, std::size_t) { return std::u16string(fmt); }
std::string FormatNarrow(std::string_view fmt, const FormatArg*, std::size_t) { return std::string(fmt); }

} // namespace platform
