// Rows of pixels in the byte layouts Windows hands out: 1, 24 or 32 bits a
// pixel, blue first. Internal to the ui module.
#pragma once

#include <cstdint>

namespace platform::ui::gdi {

void PackRow(const std::uint32_t* pixels, int width, int bitsPixel, unsigned char* out);
// Pixels read without alpha come out opaque.
void UnpackRow(const unsigned char* in, int width, int bitsPixel, std::uint32_t* pixels);
inline int DwordStride(int width, int bitsPixel) { return ((width * bitsPixel + 31) / 32) * 4; }
inline bool SupportedDepth(int bitsPixel) { return bitsPixel == 1 || bitsPixel == 24 || bitsPixel == 32; }

} // namespace platform::ui::gdi
