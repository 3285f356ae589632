// The drawing objects behind the handles. Internal to the ui module.
#pragma once

#include "GdiHandles.h"
#include "FontFace.h"

#include <platform/ui/GdiTypes.h>

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace platform::ui::gdi {

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// An opaque 32-bit pixel (0xAARRGGBB, i.e. bytes blue, green, red, alpha).
inline std::uint32_t ToPixel(COLORREF c)
{
    return 0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ToColorRef(std::uint32_t pixel)
{
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

struct PenObject final : GdiObject {
    static constexpr Kind kKind = Kind::Pen;
    PenObject() : GdiObject(kKind) {}
    LOGPEN log;

    int Style() const { return static_cast<int>(log.lopnStyle) & PS_STYLE_MASK; }
    bool IsNull() const { return Style() == PS_NULL; }
    int Width() const { return log.lopnWidth.x < 1 ? 1 : log.lopnWidth.x; }
    // A solid pen of one pixel is drawn by our own pixel rules; others through QPen.
    bool IsThinSolid() const { return (Style() == PS_SOLID || Style() == PS_INSIDEFRAME) && Width() == 1; }
    QPen ToQPen() const;
};

struct BrushObject final : GdiObject {
    static constexpr Kind kKind = Kind::Brush;
    BrushObject() : GdiObject(kKind) {}
    LOGBRUSH log;
    QImage pattern;  // BS_PATTERN: a copy of the bitmap's pixels

    bool IsNull() const { return log.lbStyle == BS_NULL; }
    bool IsSolid() const { return log.lbStyle == BS_SOLID; }
    QBrush ToQBrush() const;
};

struct FontObject final : GdiObject {
    static constexpr Kind kKind = Kind::Font;
    FontObject() : GdiObject(kKind) {}
    LOGFONTW log;
    FontFace face;
};

// 32 bits a pixel, premultiplied alpha. A bottom-up DIB section stores its
// bottom row first, so its pixels are where the caller's bits pointer says.
struct BitmapObject final : GdiObject {
    static constexpr Kind kKind = Kind::Bitmap;
    BitmapObject() : GdiObject(kKind) {}
    QImage image;
    int bitsPixel = 32;  // what GetObject and the bits calls show: 1, 24 or 32
    bool dibSection = false;
    bool bottomUp = false;

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    int WidthBytes() const { return ((Width() * bitsPixel + 15) / 16) * 2; }
    // The pixels top-down, as a fresh image.
    QImage TopDownCopy() const { return bottomUp ? image.mirrored(false, true) : image.copy(); }
};

// fill: the first pixel value of every pixel.
std::shared_ptr<BitmapObject> NewBitmap(int width, int height, int bitsPixel, std::uint32_t fill);
// A bitmap holding a copy of image, as 32-bit premultiplied pixels.
std::shared_ptr<BitmapObject> BitmapFromImage(const QImage& image, int bitsPixel);

struct RegionObject final : GdiObject {
    static constexpr Kind kKind = Kind::Region;
    RegionObject() : GdiObject(kKind) {}
    QRegion region;
};

struct IconObject final : GdiObject {
    static constexpr Kind kKind = Kind::Icon;
    IconObject() : GdiObject(kKind) {}
    QImage image;  // ARGB32 premultiplied
    QPoint hotspot;
    bool cursor = false;
};

struct PaletteObject final : GdiObject {
    static constexpr Kind kKind = Kind::Palette;
    PaletteObject() : GdiObject(kKind) {}
    std::vector<PALETTEENTRY> entries;
};

int RegionKind(const QRegion& region);

} // namespace platform::ui::gdi
