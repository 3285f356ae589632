// Block transfers: BitBlt, StretchBlt, PatBlt, TransparentBlt, AlphaBlend and GradientFill.
//
// Pixels are combined by our own loops, a row at a time, so copies are exact:
// what a blit writes is the source's 32 bits (raster operations act on red,
// green and blue and leave the pixel opaque). A plain one-to-one copy moves whole
// runs of a row; other transfers map each destination column once per call.
#include "DrawSupport.h"

#include <platform/ui/GdiDraw.h>

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

using namespace platform::ui::gdi;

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
    // The brush's pixels along device row y, read by device x through At.
    const Pixel* Row(int y) const
    {
        return m_image.isNull() ? nullptr : reinterpret_cast<const Pixel*>(m_image.constScanLine(y - m_origin.y()));
    }
    Pixel At(const Pixel* row, int x) const { return row ? row[x - m_origin.x()] : m_solid; }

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
// They are read a destination row at a time: the row, and for each destination
// column the index of its pixel in that row (-1 outside the source).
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

    // The indices for the destination columns of span (device x), -1 outside the source.
    std::vector<int> Columns(int left, int right) const
    {
        std::vector<int> columns(static_cast<std::size_t>(std::max(0, right - left + 1)), -1);
        for (int x = left; x <= right; ++x) {
            const int u = x - m_map.dest.left();
            int& index = columns[static_cast<std::size_t>(x - left)];
            if (m_scaled) {
                index = u;
                continue;
            }
            const int sx = m_map.source.left() + SourceOffset(u, m_map.dest.width(), m_map.source.width(), m_map.mirrorX);
            if (sx >= 0 && sx < m_rows.Width())
                index = m_copy.isNull() ? sx : sx - m_copyOrigin.x();
        }
        return columns;
    }
    // The source row for destination row dy; null when it lies outside the source.
    const Pixel* Row(int dy) const
    {
        const int v = dy - m_map.dest.top();
        if (m_scaled)
            return reinterpret_cast<const Pixel*>(m_copy.constScanLine(v));
        const int sy = m_map.source.top() + SourceOffset(v, m_map.dest.height(), m_map.source.height(), m_map.mirrorY);
        if (sy < 0 || sy >= m_rows.Height())
            return nullptr;
        return m_copy.isNull() ? m_rows.ConstRow(sy)
                               : reinterpret_cast<const Pixel*>(m_copy.constScanLine(sy - m_copyOrigin.y()));
    }

private:
    PixelRows m_rows;
    Mapping m_map;
    QImage m_copy;
    QPoint m_copyOrigin;  // device position of the copy's first pixel
    bool m_scaled = false;
};

// Calls f(y, row, left, right) for every drawable span of a device rectangle; then
// forces the pixels opaque on a surface without alpha, and notes the change.
template <typename F>
void ForEachSpan(DeviceContext& dc, const QRect& deviceRect, F&& f)
{
    PixelRows rows(dc.GetSurface());
    if (!rows)
        return;
    const QRegion area = dc.DrawableRegion() & deviceRect;
    const bool opaque = rows.Opaque();
    for (const QRect& part : area) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            Pixel* row = rows.Row(y);
            f(y, row, part.left(), part.right());
            if (opaque)
                for (int x = part.left(); x <= part.right(); ++x)
                    row[x] |= 0xFF000000u;
        }
    }
    dc.MarkDrawn(deviceRect);
}

// Writes op(pattern, source, destination) into every drawable destination pixel whose
// source lies inside the source surface. op returns false to leave the pixel.
template <typename Op>
void TransferPixels(DeviceContext& dst, const Mapping& map, const SourcePixels& source, const PatternPixels* pattern,
                    Op&& op)
{
    const QRect bounds = dst.DrawableRegion().boundingRect() & map.dest;
    if (bounds.isEmpty()) {
        ForEachSpan(dst, map.dest, [](int, Pixel*, int, int) {});
        return;
    }
    const std::vector<int> columns = source.Columns(bounds.left(), bounds.right());
    ForEachSpan(dst, map.dest, [&](int y, Pixel* row, int left, int right) {
        const Pixel* from = source.Row(y);
        if (!from)
            return;
        const Pixel* brush = pattern ? pattern->Row(y) : nullptr;
        const int* index = columns.data() - bounds.left();
        for (int x = left; x <= right; ++x) {
            if (index[x] >= 0)
                op(pattern ? pattern->At(brush, x) : 0, from[index[x]], row[x]);
        }
    });
}

// The source's run of columns when it maps one to one onto the destination:
// destination x reads source row index x + shift. False when the mapping stretches or mirrors.
bool StraightShift(const Mapping& map, bool smoothed, int& shift)
{
    if (smoothed || map.mirrorX || map.mirrorY || map.source.size() != map.dest.size())
        return false;
    shift = map.source.left() - map.dest.left();
    return true;
}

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
    // The brush is drawn out only for the operations that read it.
    std::optional<PatternPixels> pattern;
    if (UsesPattern(code)) {
        pattern.emplace(*dst, map.dest);
        if (!pattern->Valid())
            return TRUE;
    }
    const PatternPixels* brush = pattern ? &*pattern : nullptr;
    if (!source) {
        ForEachSpan(*dst, map.dest, [&](int py, Pixel* row, int left, int right) {
            const Pixel* brushRow = brush ? brush->Row(py) : nullptr;
            for (int px = left; px <= right; ++px)
                row[px] = Combine(code, brush ? brush->At(brushRow, px) : 0, 0, row[px]);
        });
        return TRUE;
    }
    const bool smooth = dst->State().stretchMode == HALFTONE;
    const SourcePixels pixels(*dst, *source, map, smooth);
    if (!pixels)
        return TRUE;  // the screen and windows without pixels give nothing
    const bool smoothed = smooth && map.source.size() != map.dest.size();
    int shift = 0;
    if (code == 0xCC && StraightShift(map, smoothed, shift)) {
        // A plain copy one to one: whole runs of each row. The source row is a copy
        // of the surface when the two share pixels, so the columns give its start.
        const QRect bounds = dst->DrawableRegion().boundingRect() & map.dest;
        if (bounds.isEmpty()) {
            ForEachSpan(*dst, map.dest, [](int, Pixel*, int, int) {});
            return TRUE;
        }
        const std::vector<int> columns = pixels.Columns(bounds.left(), bounds.right());
        ForEachSpan(*dst, map.dest, [&](int py, Pixel* row, int left, int right) {
            const Pixel* from = pixels.Row(py);
            if (!from)
                return;
            const int* index = columns.data() - bounds.left();
            // Inside the source the indices run on by one: skip the outside ends, copy the rest.
            while (left <= right && index[left] < 0)
                ++left;
            while (right >= left && index[right] < 0)
                --right;
            if (left <= right)
                std::memcpy(row + left, from + index[left], sizeof(Pixel) * static_cast<std::size_t>(right - left + 1));
        });
        return TRUE;
    }
    switch (code) {
    case 0xCC:
        TransferPixels(*dst, map, pixels, nullptr, [](Pixel, Pixel s, Pixel& d) { d = s; });
        break;
    case 0x88:
        TransferPixels(*dst, map, pixels, nullptr, [](Pixel, Pixel s, Pixel& d) { d = 0xFF000000u | (s & d); });
        break;
    case 0xEE:
        TransferPixels(*dst, map, pixels, nullptr, [](Pixel, Pixel s, Pixel& d) { d = 0xFF000000u | (s | d); });
        break;
    case 0x66:
        TransferPixels(*dst, map, pixels, nullptr,
                       [](Pixel, Pixel s, Pixel& d) { d = 0xFF000000u | ((s ^ d) & 0x00FFFFFFu); });
        break;
    default:
        TransferPixels(*dst, map, pixels, brush, [code](Pixel p, Pixel s, Pixel& d) { d = Combine(code, p, s, d); });
        break;
    }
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
    TransferPixels(*dst, map, pixels, nullptr, [key](Pixel, Pixel s, Pixel& d) {
        if ((s & 0x00FFFFFFu) != key)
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
    if (blend.AlphaFormat & AC_SRC_ALPHA) {
        TransferPixels(*dst, map, pixels, nullptr, [constant](Pixel, Pixel s, Pixel& d) {
            const int sa = Scale255(static_cast<int>(s >> 24), constant);
            Pixel result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int sc = shift == 24 ? sa : Scale255(static_cast<int>((s >> shift) & 0xFF), constant);
                const int dc = static_cast<int>((d >> shift) & 0xFF);
                result |= static_cast<Pixel>(std::min(255, sc + Scale255(dc, 255 - sa))) << shift;
            }
            d = result;
        });
    } else {
        TransferPixels(*dst, map, pixels, nullptr, [constant](Pixel, Pixel s, Pixel& d) {
            Pixel result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int sc = static_cast<int>((s >> shift) & 0xFF);
                const int dc = static_cast<int>((d >> shift) & 0xFF);
                result |= static_cast<Pixel>((sc * constant + dc * (255 - constant) + 127) / 255) << shift;
            }
            d = result;
        });
    }
    return TRUE;
}

BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG vertexCount, void* mesh, ULONG meshCount, ULONG mode)
{
    const auto target = DcOf(dc);
    if (!target || !vertices || !mesh || (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V))
        return FALSE;
    const auto* rects = static_cast<const GRADIENT_RECT*>(mesh);
    for (ULONG i = 0; i < meshCount; ++i) {
        if (rects[i].UpperLeft >= vertexCount || rects[i].LowerRight >= vertexCount)
            return FALSE;
        const TRIVERTEX& a = vertices[rects[i].UpperLeft];
        const TRIVERTEX& b = vertices[rects[i].LowerRight];
        const TRIVERTEX& first = (mode == GRADIENT_FILL_RECT_H ? a.x <= b.x : a.y <= b.y) ? a : b;
        const TRIVERTEX& last = &first == &a ? b : a;
        const QRect logical = ToQRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        if (logical.isEmpty())
            continue;
        const QRect device = target->ToDevice(logical);
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        const int steps = (horizontal ? device.width() : device.height()) - 1;
        auto channel = [steps](COLOR16 from, COLOR16 to, int at) {
            const int value = steps <= 0 ? from : from + (static_cast<int>(to) - static_cast<int>(from)) * at / steps;
            return static_cast<Pixel>(value >> 8);
        };
        // The vertices' alpha is left out: GDI surfaces here stay opaque.
        ForEachPixel(*target, device, [&](int px, int py, Pixel& d) {
            const int at = horizontal ? px - device.left() : py - device.top();
            d = 0xFF000000u | (channel(first.Red, last.Red, at) << 16) | (channel(first.Green, last.Green, at) << 8)
                | channel(first.Blue, last.Blue, at);
        });
    }
    return TRUE;
}
