// One UTF-8 sequence read by its leading bits, shared by utf8_decode and UrlDecode.
#pragma once

#include <cstddef>

namespace widgetry {

// Returns the code point of the sequence at pos and moves pos past it. The
// following bytes are not checked for the 10xxxxxx pattern; a bad leading byte
// gives '?'. A sequence cut short by the end of the data also gives '?' and
// moves pos to the end, so nothing past size is ever read.
inline unsigned DecodeUtf8Sequence(const unsigned char* data, std::size_t size, std::size_t& pos)
{
    if (pos >= size)
        return 0;
    const unsigned lead = data[pos];
    std::size_t length = 1;
    unsigned value = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2; value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3; value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4; value = lead & 0x07;
    } else if ((lead & 0xFC) == 0xF8) {
        length = 5; value = lead & 0x03;
    } else if ((lead & 0xFE) == 0xFC) {
        length = 6; value = lead & 0x01;
    } else {
        ++pos;
        return '?';
    }
    if (size - pos < length) {
        pos = size;
        return '?';
    }
    for (std::size_t i = 1; i < length; ++i)
        value = (value << 6) | (data[pos + i] & 0x3Fu);
    pos += length;
    return value;
}

} // namespace widgetry
