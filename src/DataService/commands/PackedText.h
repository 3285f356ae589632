#pragma once
// Text the program packs for the service: UTF-8 bytes compressed with zlib, then
// written in Base64 (standard alphabet, padded, no line breaks).
#include <cstddef>
#include <string>
#include <string_view>

namespace msbd {

// Unpacks into text; false with a Chinese reason for anything that is not such a
// packing or that would unpack to more than limit bytes.
bool UnpackText(std::string_view packed, std::size_t limit, std::string* text, std::string* error);

}  // namespace msbd
