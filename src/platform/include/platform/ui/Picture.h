// Pictures decoded from files: the stand-in for the imaging library that the
// skins were drawn with.
//
// A Picture decodes BMP, PNG, JPEG, GIF (its first frame) and ICO files, by a
// given format or by what the file holds, keeps their alpha channel, can leave
// out one key colour, take a uniform alpha, be cut to a rectangle, be drawn onto
// a DC at a point or stretched (smoothly, alpha kept), and become an HBITMAP.
// Copies are cheap and independent.
#pragma once

#include <platform/CString.h>
#include <platform/ui/GdiTypes.h>

#include <cstddef>
#include <memory>

namespace platform::ui {

class Picture {
public:
    // The numbers the skins' code passes for the first four.
    enum class Format { Unknown = 0, Bmp = 1, Gif = 2, Jpeg = 3, Png = 4, Ico = 5 };

    Picture();
    ~Picture();
    Picture(const Picture& other);
    Picture& operator=(const Picture& other);
    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;

    // Tries the given format first, then whatever the data turns out to be.
    // A failed load leaves the picture empty.
    bool Load(const CString& path, Format format = Format::Unknown);
    bool LoadFromMemory(const void* data, std::size_t size, Format format = Format::Unknown);
    bool CreateFromBitmap(HBITMAP bitmap);  // a copy of the bitmap's pixels, opaque
    void Clear();

    bool IsValid() const;
    int GetWidth() const;
    int GetHeight() const;
    bool HasAlpha() const;  // some pixel is not fully opaque
    COLORREF GetPixelColor(int x, int y) const;  // CLR_INVALID outside

    // Pixels of exactly this colour are left out when drawn.
    void SetTransparentColor(COLORREF color);
    void ClearTransparentColor();
    bool HasTransparentColor() const;
    // Every pixel's alpha becomes alpha.
    void SetAlpha(BYTE alpha);
    // The part inside rect (cut to the picture); empty when nothing is left.
    Picture Crop(const RECT& rect) const;

    bool Draw(HDC dc, int x, int y) const;      // natural size
    bool Draw(HDC dc, const RECT& dest) const;  // stretched into dest
    // A new 32-bit bitmap (premultiplied alpha) owned by the caller; null when empty.
    HBITMAP MakeBitmap(HDC compatible = nullptr) const;

    // Writes the picture as BMP, JPEG or PNG (quality 0-100 for JPEG, -1 the
    // encoder's default), replacing the file only once it is written whole.
    // JPEG and BMP keep no alpha: such pixels are put on white.
    bool Save(const CString& path, Format format, int quality = -1) const;

private:
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace platform::ui
