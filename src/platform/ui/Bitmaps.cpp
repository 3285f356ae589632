// Bitmaps: creation, DIB sections and the bits going in and out.
#include "BitmapBits.h"
#include "DcImpl.h"
#include "GdiInternal.h"

#include <platform/ui/GdiObjects.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::ui::gdi {

// Holds bitmaps as 32-bit images whatever their nominal depth and converts at the edges. PackRow
// and UnpackRow translate one row between those pixels and the 1, 24 or 32-bit layout, and the
// functions that copy bits in or out run through them row by row. Creation builds a bitmap object
// and registers it for a handle; the other calls look the object up by that handle and fail if it
// is not a bitmap. A bottomUp bitmap stores its last row first, so row numbers are mirrored when
// bits are copied.
void PackRow(const std::uint32_t* pixels, int width, int bitsPixel, unsigned char* out)
{
    switch (bitsPixel) {
    case 32: std::memcpy(out, pixels, static_cast<std::size_t>(width) * 4); break;
    case 24:
        for (int x = 0; x < width; ++x) {
            // Blue goes first: pixel 0xFF112233 becomes the bytes 33 22 11, and the alpha is
            // dropped.
            out[3 * x] = static_cast<unsigned char>(pixels[x] & 0xFF);
            out[3 * x + 1] = static_cast<unsigned char>((pixels[x] >> 8) & 0xFF);
            out[3 * x + 2] = static_cast<unsigned char>((pixels[x] >> 16) & 0xFF);
        }
        break;
    case 1:
        // Cleared first because the loop only sets bits for light pixels.
        std::memset(out, 0, static_cast<std::size_t>((width + 7) / 8));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[x];
            const int level = static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
            // A pixel turns white when its three channels average at least 128: 200 + 100 + 84 =
            // 384 is white, 127 three times is 381 and black.
            if (level >= 3 * 128)
                out[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
        }
        break;
    default: break;
    }
}

void UnpackRow(const unsigned char* in, int width, int bitsPixel, std::uint32_t* pixels)
{
    switch (bitsPixel) {
    case 32: std::memcpy(pixels, in, static_cast<std::size_t>(width) * 4); break;
    case 24:
        for (int x = 0; x < width; ++x)
            pixels[x] = 0xFF000000u | (std::uint32_t(in[3 * x + 2]) << 16) | (std::uint32_t(in[3 * x + 1]) << 8)
                | in[3 * x];
        break;
    case 1:
        // The leftmost pixel is the highest bit, so pixel 9 is read from byte 1 with mask 0x40.
        for (int x = 0; x < width; ++x)
            pixels[x] = (in[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFFFFu : 0xFF000000u;
        break;
    default: break;
    }
}

} // namespace platform::ui::gdi

using namespace platform::ui::gdi;

namespace {

// 32-bit data whose alpha bytes are all 0 is plain GDI colour: shown opaque.
void OpaqueWhenAlphaUnused(QImage& image)
{
    // One pixel with a non-zero alpha byte is enough to leave the whole image untouched. This pass
    // uses constScanLine, which does not make QImage detach shared data.
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] >> 24)
                return;
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xFF000000u;
    }
}

// Takes rows top-down, bmWidthBytes each, into the bitmap.
LONG StoreBits(BitmapObject& bitmap, const unsigned char* bits, std::size_t bytes)
{
    const int stride = bitmap.WidthBytes();
    // Only whole rows are taken: 10 bytes at a stride of 4 fill two rows and the last 2 bytes are
    // ignored. Rows beyond the bitmap's height are ignored too.
    const int rows = std::min<int>(bitmap.Height(), static_cast<int>(bytes / static_cast<std::size_t>(stride)));
    for (int y = 0; y < rows; ++y) {
        const int row = bitmap.bottomUp ? bitmap.Height() - 1 - y : y;
        UnpackRow(bits + static_cast<std::size_t>(y) * stride, bitmap.Width(), bitmap.bitsPixel,
                  reinterpret_cast<std::uint32_t*>(bitmap.image.scanLine(row)));
    }
    // Runs after all rows are in, because the decision depends on the alpha of the entire image.
    if (bitmap.bitsPixel == 32)
        OpaqueWhenAlphaUnused(bitmap.image);
    return static_cast<LONG>(rows * stride);
}

HBITMAP OneByOne() { return Register<HBITMAP>(NewBitmap(1, 1, 1, 0xFF000000u)); }

} // namespace

namespace platform::ui {

QImage BitmapImage(HBITMAP handle)
{
    const auto bitmap = FindAs<BitmapObject>(handle);
    return bitmap ? bitmap->TopDownCopy() : QImage();
}

HBITMAP CreateBitmapFromImage(const QImage& image) { return Register<HBITMAP>(BitmapFromImage(image, 32)); }

} // namespace platform::ui

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
    // The DC only has to exist; its own depth is not consulted and the bitmap gets 32 bits a
    // pixel.
    if (!DcOf(dc) || width < 0 || height < 0)
        return nullptr;
    if (width == 0 || height == 0)
        return OneByOne();  // Windows gives a 1 x 1 bitmap for an empty size
    return Register<HBITMAP>(NewBitmap(width, height, 32, 0xFF000000u));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    // Planes and bits are multiplied, so 3 planes of 8 bits count as a depth of 24.
    const int depth = static_cast<int>(planes * bitsPerPixel);
    if (width < 0 || height < 0 || !SupportedDepth(depth))
        return nullptr;
    if (width == 0 || height == 0)
        return OneByOne();
    auto bitmap = NewBitmap(width, height, depth, 0xFF000000u);
    if (!bitmap)
        return nullptr;
    // No length comes with the data, so the caller must supply WidthBytes() times height bytes.
    if (bits)
        StoreBits(*bitmap, static_cast<const unsigned char*>(bits),
                  static_cast<std::size_t>(bitmap->WidthBytes()) * static_cast<std::size_t>(height));
    return Register<HBITMAP>(std::move(bitmap));
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT, void** bits, HANDLE, DWORD)
{
    // Cleared before any check, so each failure leaves the caller with a null pointer.
    if (bits)
        *bits = nullptr;
    if (!info)
        return nullptr;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    const bool plain = header.biCompression == BI_RGB || header.biCompression == BI_BITFIELDS;
    if (header.biBitCount != 32 || !plain || header.biWidth <= 0 || header.biHeight == 0)
        return nullptr;
    // A negative height marks a top-down section; the size is its absolute value and the sign is
    // kept in bottomUp.
    const int height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    auto bitmap = NewBitmap(header.biWidth, height, 32, 0u);
    if (!bitmap)
        return nullptr;
    bitmap->dibSection = true;
    bitmap->bottomUp = header.biHeight > 0;
    // The caller gets the image's own memory, not a copy, so what it writes there is in the bitmap
    // at once. The pointer must not be used after the bitmap is gone.
    if (bits)
        *bits = bitmap->image.bits();
    return Register<HBITMAP>(std::move(bitmap));
}

LONG GetBitmapBits(HBITMAP handle, LONG bytes, LPVOID bits)
{
    const auto bitmap = FindAs<BitmapObject>(handle);
    if (!bitmap)
        return 0;
    const int stride = bitmap->WidthBytes();
    // A null buffer asks for the size needed.
    if (!bits)
        return stride * bitmap->Height();
    if (bytes <= 0)
        return 0;
    std::vector<unsigned char> row(static_cast<std::size_t>(stride), 0);
    auto* out = static_cast<unsigned char*>(bits);
    LONG copied = 0;
    for (int y = 0; y < bitmap->Height() && copied < bytes; ++y) {
        const int source = bitmap->bottomUp ? bitmap->Height() - 1 - y : y;
        PackRow(reinterpret_cast<const std::uint32_t*>(bitmap->image.constScanLine(source)), bitmap->Width(),
                bitmap->bitsPixel, row.data());
        // The last row may be cut: with a stride of 8 and 12 bytes asked for, 8 are copied and
        // then 4.
        const LONG take = std::min<LONG>(stride, bytes - copied);
        std::memcpy(out + copied, row.data(), static_cast<std::size_t>(take));
        copied += take;
    }
    return copied;
}

LONG SetBitmapBits(HBITMAP handle, DWORD bytes, const void* bits)
{
    const auto bitmap = FindAs<BitmapObject>(handle);
    if (!bitmap || !bits)
        return 0;
    return StoreBits(*bitmap, static_cast<const unsigned char*>(bits), bytes);
}

int GetDIBits(HDC dc, HBITMAP handle, UINT startLine, UINT lines, LPVOID bits, BITMAPINFO* info, UINT)
{
    const auto bitmap = FindAs<BitmapObject>(handle);
    if (!DcOf(dc) || !bitmap || !info)
        return 0;
    BITMAPINFOHEADER& header = info->bmiHeader;
    // Without a buffer the call only describes the bitmap. A bit count the caller has set is kept
    // and used for the image size; 0 is replaced by the bitmap's own depth.
    if (!bits) {
        header.biWidth = bitmap->Width();
        header.biHeight = bitmap->Height();
        header.biPlanes = 1;
        if (header.biBitCount == 0)
            header.biBitCount = static_cast<WORD>(bitmap->bitsPixel == 1 ? 1 : bitmap->bitsPixel);
        header.biCompression = BI_RGB;
        // Rows are padded to 4 bytes: 5 pixels at 24 bits are 15 bytes and take 16.
        header.biSizeImage = static_cast<DWORD>(DwordStride(bitmap->Width(), header.biBitCount) * bitmap->Height());
        return bitmap->Height();
    }
    const int depth = header.biBitCount;
    if (!SupportedDepth(depth) || header.biWidth <= 0 || header.biHeight == 0)
        return 0;
    // Only the sign of biHeight matters here; the number of rows comes from the bitmap.
    const bool bottomUp = header.biHeight > 0;
    const int width = header.biWidth;
    const int stride = DwordStride(width, depth);
    const int height = bitmap->Height();
    // A top-down copy lets the loop ignore how the bitmap itself is stored.
    const QImage image = bitmap->TopDownCopy();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width), 0);
    auto* out = static_cast<unsigned char*>(bits);
    int copied = 0;
    for (UINT i = 0; i < lines; ++i) {
        const int scan = static_cast<int>(startLine + i);  // counted from the first row of the output
        if (scan >= height)
            break;
        // For bottom-up output of a bitmap 10 rows high, scan 0 is image row 9.
        const int row = bottomUp ? height - 1 - scan : scan;
        // Pixels to the right of the bitmap stay 0 when the header asks for a wider row.
        std::fill(pixels.begin(), pixels.end(), 0u);
        std::memcpy(pixels.data(), image.constScanLine(row),
                    static_cast<std::size_t>(std::min(width, image.width())) * 4);
        // Indexed by i, not scan, so the first row asked for lands at the start of the buffer
        // whatever startLine is.
        unsigned char* line = out + static_cast<std::size_t>(i) * stride;
        // Also clears the padding bytes, which PackRow does not write.
        std::memset(line, 0, static_cast<std::size_t>(stride));
        PackRow(pixels.data(), width, depth, line);
        ++copied;
    }
    header.biSizeImage = static_cast<DWORD>(stride * copied);
    return copied;
}

BOOL GetBitmapDimensionEx(HBITMAP handle, SIZE* size)
{
    if (!FindAs<BitmapObject>(handle) || !size)
        return FALSE;
    *size = SIZE{};  // no dimension is ever set here
    return TRUE;
}
