// Internal codecs behind the code page functions; each appends to its output.
#pragma once

#include <string>
#include <string_view>

namespace platform::codec {

// Decoders return false when the input held bytes they replaced with U+FFFD.
bool DecodeUtf8(std::string_view in, std::u16string& out);
// Returns false when the input held lone surrogates (written as U+FFFD).
bool EncodeUtf8(std::u16string_view in, std::string& out);

enum class Chinese { Gbk936, Gb18030 };
bool DecodeChinese(Chinese page, std::string_view in, std::u16string& out);
// Characters the page cannot hold become defaultChar; usedDefault is set then.
void EncodeChinese(Chinese page, std::u16string_view in, std::string& out, std::string_view defaultChar,
                   bool& usedDefault);

} // namespace platform::codec
