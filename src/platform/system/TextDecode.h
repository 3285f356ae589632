// The text of a settings file, whichever of its usual encodings it is in.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

bool IsValidUtf8(std::string_view bytes);
// UTF-8 with or without BOM, UTF-16LE with BOM, else code page 936.
std::u16string DecodeText(std::string_view bytes);

} // namespace platform::detail
