#pragma once
// Text the program packs for the service: UTF-8 bytes compressed with zlib, then
// written in Base64 (standard alphabet, padded, no line breaks).
#include <cstddef>
#include <string>
#include <string_view>

namespace msbd {

enum class Unpacked {
    Ok,
    Malformed, // not such a packing; the reason is in error
    TooLarge,  // would unpack to more than the limit; stopped there
};

// Unpacks into text, never holding more than limit bytes of it.
Unpacked UnpackText(std::string_view packed, std::size_t limit, std::string* text, std::string* error);

}  // namespace msbd
