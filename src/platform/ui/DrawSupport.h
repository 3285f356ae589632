// How the drawing calls reach a DC's pixels: a QPainter opened for one call,
// or direct access to the 32-bit rows. Internal to the ui module.
#pragma once

#include "DcImpl.h"

#include <QPainter>

#include <cstdint>
#include <optional>

namespace platform::ui::gdi {

// The rows of a surface in device coordinates (top-down even for a flipped one).
class PixelRows {
public:
    explicit PixelRows(Surface surface) : m_surface(surface) {}
    explicit operator bool() const { return static_cast<bool>(m_surface); }
    int Width() const { return m_surface.image->width(); }
    int Height() const { return m_surface.image->height(); }
    std::uint32_t* Row(int y)
    {
        const int row = m_surface.flipped ? Height() - 1 - y : y;
        return reinterpret_cast<std::uint32_t*>(m_surface.image->scanLine(row));
    }
    const std::uint32_t* ConstRow(int y) const
    {
        const int row = m_surface.flipped ? Height() - 1 - y : y;
        return reinterpret_cast<const std::uint32_t*>(m_surface.image->constScanLine(row));
    }
    // A surface without alpha must keep its alpha bytes at 0xFF.
    bool Opaque() const { return m_surface.image->format() == QImage::Format_RGB32; }
    const QImage* Image() const { return m_surface.image; }

private:
    Surface m_surface;
};

// A QPainter on the DC's surface for the length of one drawing call: clipped to
// what the DC may touch and translated so that it takes logical coordinates.
// deviceBounds: the device area the call may change (for a window's update).
class DcPainter {
public:
    DcPainter(DeviceContext& dc, const QRect& deviceBounds);
    ~DcPainter();
    DcPainter(const DcPainter&) = delete;
    DcPainter& operator=(const DcPainter&) = delete;

    bool IsActive() const { return m_painter.has_value(); }
    QPainter& Painter() { return *m_painter; }
    QPainter* operator->() { return &*m_painter; }

private:
    DeviceContext& m_dc;
    QRect m_bounds;
    Surface m_surface;  // keeps a view of a window's client area alive while it is painted
    std::optional<QPainter> m_painter;
};

// Calls f(x, y, pixel) for every drawable pixel of a device rectangle.
template <typename F>
void ForEachPixel(DeviceContext& dc, const QRect& deviceRect, F&& f)
{
    PixelRows rows(dc.GetSurface());
    if (!rows)
        return;
    const QRegion area = dc.DrawableRegion() & deviceRect;
    const std::uint32_t forced = rows.Opaque() ? 0xFF000000u : 0u;
    for (const QRect& part : area) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            std::uint32_t* row = rows.Row(y);
            for (int x = part.left(); x <= part.right(); ++x) {
                f(x, y, row[x]);
                row[x] |= forced;
            }
        }
    }
    dc.MarkDrawn(deviceRect);
}

// Fills a device rectangle with a brush; solid brushes write the pixels exactly.
void FillDeviceRegion(DeviceContext& dc, const QRegion& device, const BrushObject& brush);

// Some pixel of a 32-bit image is not fully opaque.
bool HasAlpha(const QImage& image);

} // namespace platform::ui::gdi
