// The block transfers as the layer first made them, one pixel at a time through
// the DC's drawable region: the reference the row-wise transfers are held to.
#include "BlitReference.h"

#include "DrawSupport.h"

#include <platform/ui/GdiDraw.h>

#include <QPainter>

#include <algorithm>

using namespace platform::ui::gdi;

namespace blitref {
namespace {

using Pixel = std::uint32_t;

bool UsesSource(BYTE rop) { return ((rop ^ (rop >> 2)) & 0x33) != 0; }
bool UsesPattern(BYTE rop) { return ((rop ^ (rop >> 4)) & 0x0F) != 0; }

// A ternary raster operation: bit i of the code is the result for pattern, source
// and destination bits (i >> 2, i >> 1, i) & 1.
Pixel Rop3(BYTE code, Pixel p, Pixel s, Pixel d)
{
    switch (code) {
    case 0xCC: return s;
    case 0x88: return s & d;
    case 0xEE: return s | d;
    case 0x66: return s ^ d;
    case 0xF0: return p;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFFu;
    case 0x55: return ~d;
    case 0x33: return ~s;
    default: break;
    }
    Pixel result = 0;
    for (int i = 0; i < 8; ++i) {
        if (code & (1 << i))
            result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result;
}

Pixel Combine(BYTE code, Pixel p, Pixel s, Pixel d)
{
    if (code == 0xCC)
        return s;  // a plain copy keeps the source's alpha
    return 0xFF000000u | (Rop3(code, p, s, d) & 0x00FFFFFFu);
}

// The DC's brush as pixels over one device rectangle.
class PatternPixels {
public:
    PatternPixels(const DeviceContext& dc, const QRect& area) : m_origin(area.topLeft())
    {
        const BrushObject* brush = dc.State().brush.get();
        if (!brush || brush->IsNull())
            return;
        m_valid = true;
        if (brush->IsSolid()) {
            m_solid = ToPixel(brush->log.lbColor);
            return;
        }
        m_image = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&m_image);
        painter.setBrushOrigin(dc.State().brushOrg - area.topLeft());
        if (brush->log.lbStyle == BS_HATCHED)
            painter.fillRect(m_image.rect(), dc.State().bkMode == OPAQUE ? ToQColor(dc.State().bkColor) : Qt::black);
        painter.fillRect(m_image.rect(), brush->ToQBrush());
    }
    bool Valid() const { return m_valid; }
    Pixel At(int x, int y) const
    {
        if (m_image.isNull())
            return m_solid;
        return reinterpret_cast<const Pixel*>(m_image.constScanLine(y - m_origin.y()))[x - m_origin.x()];
    }

private:
    QPoint m_origin;
    bool m_valid = false;
    Pixel m_solid = 0;
    QImage m_image;
};

// A device rectangle of a surface as a top-down image; pixels outside are 0.
QImage CopyDeviceRect(const PixelRows& rows, const QRect& rect)
{
    QImage copy(rect.size(), QImage::Format_ARGB32_Premultiplied);
    if (copy.isNull())
        return copy;
    copy.fill(0);
    const QRect inside = rect & QRect(0, 0, rows.Width(), rows.Height());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const Pixel* from = rows.ConstRow(y) + inside.left();
        Pixel* to = reinterpret_cast<Pixel*>(copy.scanLine(y - rect.top())) + (inside.left() - rect.left());
        std::copy(from, from + inside.width(), to);
    }
    return copy;
}

// A destination rectangle and where its pixels come from. Opposite signs mirror.
struct Mapping {
    QRect dest;         // device
    QRect source;       // device, normalised
    bool mirrorX = false;
    bool mirrorY = false;
};

bool MakeMapping(const DeviceContext& dst, int x, int y, int w, int h, const DeviceContext* src, int xs, int ys,
                 int ws, int hs, Mapping& out)
{
    if (w == 0 || h == 0 || ws == 0 || hs == 0)
        return false;
    out.mirrorX = (w < 0) != (ws < 0);
    out.mirrorY = (h < 0) != (hs < 0);
    // A negative extent runs back from its start pixel, which it includes.
    auto normalise = [](int& start, int& extent) {
        if (extent < 0) {
            start += extent + 1;
            extent = -extent;
        }
    };
    normalise(x, w);
    normalise(y, h);
    normalise(xs, ws);
    normalise(ys, hs);
    out.dest = QRect(dst.ToDevice(x, y), QSize(w, h));
    out.source = src ? QRect(src->ToDevice(xs, ys), QSize(ws, hs)) : QRect(xs, ys, ws, hs);
    return true;
}

// Where the source pixel of a destination pixel lies (nearest pixel), relative to source.topLeft.
int SourceOffset(int u, int destSize, int sourceSize, bool mirror)
{
    const int offset = static_cast<int>((2LL * u + 1) * sourceSize / (2LL * destSize));
    return mirror ? sourceSize - 1 - offset : offset;
}

// The source pixels of a transfer: straight from the surface, or from a copy when
// source and destination share pixels or when the source is smoothed to size.
class SourcePixels {
public:
    SourcePixels(const DeviceContext& dst, const DeviceContext& src, const Mapping& map, bool smooth)
        : m_rows(src.ReadSurface()), m_map(map)
    {
        if (!m_rows)
            return;
        const bool resized = map.source.size() != map.dest.size();
        // Smoothing works on whole images; sizes beyond any screen fall back to the nearest pixel.
        constexpr long long kSmoothLimit = 1LL << 24;
        const bool small = static_cast<long long>(map.source.width()) * map.source.height() <= kSmoothLimit
            && static_cast<long long>(map.dest.width()) * map.dest.height() <= kSmoothLimit;
        if (smooth && resized && small) {
            QImage part = CopyDeviceRect(m_rows, map.source)
                              .scaled(map.dest.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            m_copy = part.mirrored(map.mirrorX, map.mirrorY);
            m_scaled = !m_copy.isNull();
        } else if (SharePixels(m_rows.Image(), dst.GetSurface().image)) {
            // The same pixels are read and written: read a copy of what the source covers.
            m_copyOrigin = (map.source & QRect(0, 0, m_rows.Width(), m_rows.Height())).topLeft();
            m_copy = CopyDeviceRect(m_rows, map.source & QRect(0, 0, m_rows.Width(), m_rows.Height()));
        }
    }
    explicit operator bool() const { return static_cast<bool>(m_rows); }

    // The source pixel for a destination pixel; false when it lies outside the source.
    bool At(int dx, int dy, Pixel& out) const
    {
        const int u = dx - m_map.dest.left();
        const int v = dy - m_map.dest.top();
        if (m_scaled) {
            out = reinterpret_cast<const Pixel*>(m_copy.constScanLine(v))[u];
            return true;
        }
        const int su = SourceOffset(u, m_map.dest.width(), m_map.source.width(), m_map.mirrorX);
        const int sv = SourceOffset(v, m_map.dest.height(), m_map.source.height(), m_map.mirrorY);
        const int sx = m_map.source.left() + su;
        const int sy = m_map.source.top() + sv;
        if (sx < 0 || sy < 0 || sx >= m_rows.Width() || sy >= m_rows.Height())
            return false;
        out = m_copy.isNull()
            ? m_rows.ConstRow(sy)[sx]
            : reinterpret_cast<const Pixel*>(m_copy.constScanLine(sy - m_copyOrigin.y()))[sx - m_copyOrigin.x()];
        return true;
    }

private:
    PixelRows m_rows;
    Mapping m_map;
    QImage m_copy;
    QPoint m_copyOrigin;  // device position of the copy's first pixel
    bool m_scaled = false;
};

BOOL RasterBlit(HDC dest, int x, int y, int w, int h, HDC src, int xs, int ys, int ws, int hs, DWORD rop)
{
    const auto dst = DcOf(dest);
    if (!dst)
        return FALSE;
    const BYTE code = static_cast<BYTE>((rop >> 16) & 0xFF);
    const std::shared_ptr<DeviceContext> source = UsesSource(code) ? DcOf(src) : nullptr;
    if (UsesSource(code) && !source)
        return FALSE;
    Mapping map;
    if (!MakeMapping(*dst, x, y, w, h, source.get(), xs, ys, ws, hs, map))
        return TRUE;
    const PatternPixels pattern(*dst, map.dest);
    if (UsesPattern(code) && !pattern.Valid())
        return TRUE;
    if (!source) {
        ForEachPixel(*dst, map.dest, [&](int px, int py, Pixel& d) {
            d = Combine(code, UsesPattern(code) ? pattern.At(px, py) : 0, 0, d);
        });
        return TRUE;
    }
    const SourcePixels pixels(*dst, *source, map, dst->State().stretchMode == HALFTONE);
    if (!pixels)
        return TRUE;  // the screen and windows without pixels give nothing
    ForEachPixel(*dst, map.dest, [&](int px, int py, Pixel& d) {
        Pixel s = 0;
        if (pixels.At(px, py, s))
            d = Combine(code, UsesPattern(code) ? pattern.At(px, py) : 0, s, d);
    });
    return TRUE;
}

// x * a / 255, rounded
inline int Scale255(int x, int a) { return (x * a + 127) / 255; }

} // namespace

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop)
{
    return RasterBlit(dest, x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop)
{
    return RasterBlit(dest, x, y, width, height, src, xSrc, ySrc, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (UsesSource(static_cast<BYTE>((rop >> 16) & 0xFF)))
        return FALSE;
    return RasterBlit(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, UINT keyColor)
{
    const auto dst = DcOf(dest);
    const auto source = DcOf(src);
    if (!dst || !source || width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0)
        return FALSE;
    Mapping map;
    if (!MakeMapping(*dst, x, y, width, height, source.get(), xSrc, ySrc, srcWidth, srcHeight, map))
        return TRUE;
    const SourcePixels pixels(*dst, *source, map, false);
    if (!pixels)
        return TRUE;
    const Pixel key = ToPixel(keyColor) & 0x00FFFFFFu;
    ForEachPixel(*dst, map.dest, [&](int px, int py, Pixel& d) {
        Pixel s = 0;
        if (pixels.At(px, py, s) && (s & 0x00FFFFFFu) != key)
            d = s;
    });
    return TRUE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, int srcWidth,
                int srcHeight, BLENDFUNCTION blend)
{
    const auto dst = DcOf(dest);
    const auto source = DcOf(src);
    if (!dst || !source || blend.BlendOp != AC_SRC_OVER || width < 0 || height < 0 || srcWidth < 0
        || srcHeight < 0)
        return FALSE;
    Mapping map;
    if (!MakeMapping(*dst, x, y, width, height, source.get(), xSrc, ySrc, srcWidth, srcHeight, map))
        return TRUE;
    // Windows refuses a source rectangle that leaves the source surface.
    const QRect sourceSurface = source->SurfaceRect();
    if (!sourceSurface.isEmpty() && !sourceSurface.contains(map.source))
        return FALSE;
    const SourcePixels pixels(*dst, *source, map, false);
    if (!pixels)
        return TRUE;
    const int constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    ForEachPixel(*dst, map.dest, [&](int px, int py, Pixel& d) {
        Pixel s = 0;
        if (!pixels.At(px, py, s))
            return;
        Pixel result = 0;
        if (perPixel) {
            const int sa = Scale255(static_cast<int>(s >> 24), constant);
            for (int shift = 0; shift < 32; shift += 8) {
                const int sc = shift == 24 ? sa : Scale255(static_cast<int>((s >> shift) & 0xFF), constant);
                const int dc = static_cast<int>((d >> shift) & 0xFF);
                result |= static_cast<Pixel>(std::min(255, sc + Scale255(dc, 255 - sa))) << shift;
            }
        } else {
            for (int shift = 0; shift < 32; shift += 8) {
                const int sc = static_cast<int>((s >> shift) & 0xFF);
                const int dc = static_cast<int>((d >> shift) & 0xFF);
                result |= static_cast<Pixel>((sc * constant + dc * (255 - constant) + 127) / 255) << shift;
            }
        }
        d = result;
    });
    return TRUE;
}

} // namespace blitref
